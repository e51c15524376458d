// The loading check against brute force: random envelopes (simple polygons, often not convex, some with
// level sides) and random line ranges, compared with every loading of a dense enumeration of line masses
// and with a plain measure of the distance outside written here on its own.
#include "sheet/cg_polyline.h"
#include "sheet/fuel_path.h"
#include "sheet/limit_loadings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <random>

namespace pesavia::test {
namespace {

constexpr long double kOutsideByMass = std::numeric_limits<long double>::infinity();

long double Round(long double v, int decimals) {
    const long double scale = std::pow(10.0L, decimals);
    return std::round(v * scale) / scale;
}

// The distance along the arm axis from a point to the closed polygon: 0 inside or on its boundary, infinite
// when its mass lies outside the polygon's masses. Outside, the nearest arm inside at that mass is where a
// side crosses it, so the nearest crossing gives the distance.
long double BruteDistance(const std::vector<CgPoint>& polygon, CgPoint q) {
    const auto [low, high] = std::minmax_element(polygon.begin(), polygon.end(),
                                                 [](CgPoint a, CgPoint b) { return a.mass < b.mass; });
    if (q.mass < low->mass - 1e-9L || q.mass > high->mass + 1e-9L) return kOutsideByMass;
    bool inside = false;
    long double nearest = kOutsideByMass;
    for (size_t i = 0; i < polygon.size(); ++i) {
        const CgPoint a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if ((a.mass > q.mass) != (b.mass > q.mass)) {
            const long double x = a.arm + (q.mass - a.mass) * (b.arm - a.arm) / (b.mass - a.mass);
            if (x > q.arm) inside = !inside;
        }
        const long double lo = std::min(a.mass, b.mass), hi = std::max(a.mass, b.mass);
        if (q.mass < lo - 1e-9L || q.mass > hi + 1e-9L) continue;
        if (hi - lo < 1e-9L) {
            const long double x0 = std::min(a.arm, b.arm), x1 = std::max(a.arm, b.arm);
            nearest = std::min(nearest, q.arm < x0 ? x0 - q.arm : q.arm > x1 ? q.arm - x1 : 0);
        } else {
            const long double t = std::clamp((q.mass - a.mass) / (b.mass - a.mass), 0.0L, 1.0L);
            nearest = std::min(nearest, std::fabs(q.arm - (a.arm + t * (b.arm - a.arm))));
        }
    }
    return inside ? 0 : nearest;
}

// The distance the module reports, in the same terms.
long double Distance(const std::optional<Excursion>& e) {
    if (!e) return 0;
    return e->placement.side == Side::MassOutside ? kOutsideByMass : e->placement.distance;
}

// The largest distance at a mass or within a hair of it: at a level side the envelope is wider at its mass
// than just beside it, and the module reports the loadings just beside.
long double BruteDistanceAround(const std::vector<CgPoint>& polygon, CgPoint q) {
    long double d = BruteDistance(polygon, q);
    for (const long double dm : {-1e-7L, 1e-7L})
        d = std::max(d, BruteDistance(polygon, {q.arm, q.mass + dm}));
    return d;
}

class Random {
  public:
    explicit Random(unsigned seed) : engine_(seed) {}
    long double uniform(long double a, long double b) {
        return std::uniform_real_distribution<long double>(a, b)(engine_);
    }
    int integer(int a, int b) { return std::uniform_int_distribution<int>(a, b)(engine_); }

    // A star-shaped polygon around (1.25 m, 350 kg) typed with 4 and 2 decimals: simple, and not convex as
    // soon as its radii differ. Its masses sometimes snapped to 10 kg, which gives level sides; its points
    // listed one way round or the other.
    std::vector<CgPoint> envelope() {
        const int n = integer(3, 20);
        std::vector<long double> angles;
        for (int i = 0; i < n; ++i)
            angles.push_back(uniform(0, 2 * std::numbers::pi_v<long double>));
        std::sort(angles.begin(), angles.end());
        const bool level = integer(0, 3) == 0;
        std::vector<CgPoint> points;
        for (const long double angle : angles) {
            const long double radius = uniform(0.2L, 1.0L);
            long double mass = 350 + 130 * radius * std::sin(angle);
            mass = level ? Round(mass / 10, 0) * 10 : Round(mass, 2);
            points.push_back({Round(1.25L + 0.3L * radius * std::cos(angle), 4), mass});
        }
        if (integer(0, 1)) std::reverse(points.begin(), points.end());
        return points;
    }

    // One to three lines with whole ranges of up to 40 kg, behind an empty aircraft of 250 to 330 kg.
    LoadingRanges ranges() {
        LoadingRanges r{{Round(uniform(1.1L, 1.4L), 4), Round(uniform(250, 330), 2)}, {}};
        const int lines = integer(1, 3);
        for (int i = 0; i < lines; ++i) {
            const int minimum = integer(0, 30);
            r.lines.push_back({"L" + std::to_string(i), Round(uniform(0.6L, 2.2L), 4),
                               static_cast<long double>(minimum),
                               static_cast<long double>(minimum + integer(0, 40))});
        }
        return r;
    }

  private:
    std::mt19937 engine_;
};

// The part of a region between two masses within it.
CgRegion Window(const CgRegion& region, long double from, long double to) {
    const auto clip = [&](const std::vector<CgCurve>& pieces) {
        std::vector<CgCurve> out;
        for (CgCurve c : pieces) {
            c.from = std::max(c.from, from);
            c.to = std::min(c.to, to);
            if (c.from < c.to || (c.from == c.to && out.empty() && from == to)) out.push_back(c);
        }
        return out;
    };
    return {clip(region.forward), clip(region.aft)};
}

// Every loading with whole kilograms in each line.
std::vector<Loading> Enumerate(const LoadingRanges& r) {
    std::vector<Loading> out;
    std::vector<long double> masses;
    for (const LoadLine& line : r.lines)
        masses.push_back(line.minimum);
    while (true) {
        long double total = r.empty.mass, moment = r.empty.mass * r.empty.arm;
        for (size_t i = 0; i < masses.size(); ++i) {
            total += masses[i];
            moment += masses[i] * r.lines[i].arm;
        }
        out.push_back({masses, {moment / total, total}});
        size_t i = 0;
        for (; i < masses.size(); ++i) {
            if (masses[i] < r.lines[i].maximum) {
                masses[i] += 1;
                break;
            }
            masses[i] = r.lines[i].minimum;
        }
        if (i == masses.size()) return out;
    }
}

// The forward-most and aft-most CG at each mass, the extremes of all, and the set's verdict, against every
// loading of the enumeration. The greedy fill at a whole number of kilograms above the minima fills whole
// kilograms, so the enumeration holds the exact extremes and must meet them. The verdict is compared over the
// whole set and over narrow windows of mass, where a loading farthest out between two joints is the worst of
// its window rather than hidden by a worse one elsewhere.
TEST(LoadingBruteForceTest, limitCasesMatchADenseEnumerationOfLineMasses) {
    Random random(20240521);
    int checked = 0, outsideByArm = 0, outsideByMass = 0, inside = 0;
    for (int run = 0; run < 300; ++run) {
        const std::vector<CgPoint> polygon = random.envelope();
        const Envelope envelope(polygon);
        if (!envelope.valid()) continue; // typing to 4 and 2 decimals may make a star touch itself
        const LoadingRanges ranges = random.ranges();
        SCOPED_TRACE("run " + std::to_string(run));
        const LimitLoadings limits(ranges);
        ASSERT_TRUE(limits.computable());
        const CgRegion& region = limits.region();
        const std::vector<Loading> all = Enumerate(ranges);

        // The curves bound every loading and are reached at every whole mass.
        const size_t masses =
            static_cast<size_t>(std::lround(static_cast<double>(region.heaviest() - region.lightest()))) + 1;
        std::vector<long double> lowest(masses, kOutsideByMass), highest(masses, -kOutsideByMass);
        std::vector<long double> farthest(masses, 0); // the enumeration's largest distance at each whole mass
        long double smallest = kOutsideByMass, largest = -kOutsideByMass;
        for (const Loading& l : all) {
            const size_t k =
                static_cast<size_t>(std::lround(static_cast<double>(l.point.mass - region.lightest())));
            lowest[k] = std::min(lowest[k], l.point.arm);
            highest[k] = std::max(highest[k], l.point.arm);
            farthest[k] = std::max(farthest[k], BruteDistance(polygon, l.point));
            smallest = std::min(smallest, l.point.arm);
            largest = std::max(largest, l.point.arm);
        }
        for (size_t k = 0; k < masses; ++k) {
            const long double mass = region.lightest() + static_cast<long double>(k);
            ASSERT_NEAR(static_cast<double>(region.forwardArm(mass)), static_cast<double>(lowest[k]), 1e-12);
            ASSERT_NEAR(static_cast<double>(region.aftArm(mass)), static_cast<double>(highest[k]), 1e-12);
        }
        ASSERT_NEAR(static_cast<double>(limits.forwardMost().point.arm), static_cast<double>(smallest),
                    1e-12);
        ASSERT_NEAR(static_cast<double>(limits.aftMost().point.arm), static_cast<double>(largest), 1e-12);

        // The whole set, then windows of 1 to 6 kg.
        std::vector<std::pair<size_t, size_t>> windows{{0, masses - 1}};
        for (int w = 0; w < 12 && masses > 1; ++w) {
            const size_t first = static_cast<size_t>(random.integer(0, static_cast<int>(masses) - 2));
            windows.emplace_back(first,
                                 std::min(masses - 1, first + static_cast<size_t>(random.integer(1, 6))));
        }
        for (const auto& [first, last] : windows) {
            const long double from = region.lightest() + static_cast<long double>(first);
            const long double to =
                last == masses - 1 ? region.heaviest() : region.lightest() + static_cast<long double>(last);
            const CgRegion window = Window(region, from, to);
            const std::optional<Excursion> worst = WorstExcursion(envelope, window);
            const long double exact = Distance(worst);
            const long double enumerated = *std::max_element(farthest.begin() + static_cast<long>(first),
                                                             farthest.begin() + static_cast<long>(last) + 1);
            const bool whole = first == 0 && last == masses - 1;
            if (whole) ++checked;
            if (exact == kOutsideByMass) {
                if (whole) ++outsideByMass;
                ASSERT_EQ(enumerated, kOutsideByMass) << "a loading outside by its mass is enumerated";
                continue;
            }
            ASSERT_NE(enumerated, kOutsideByMass);
            // No enumerated loading lies farther out than the exact worst...
            ASSERT_LE(enumerated, exact + 1e-12L);
            if (!worst) {
                if (whole) ++inside;
                continue;
            }
            if (whole) ++outsideByArm;
            // ...which is a loading of the set, as far out as reported.
            const Loading loading = limits.at(worst->point.mass, worst->aftShare);
            ASSERT_NEAR(static_cast<double>(loading.point.arm), static_cast<double>(worst->point.arm), 1e-12);
            for (size_t i = 0; i < ranges.lines.size(); ++i) {
                ASSERT_GE(loading.masses[i], ranges.lines[i].minimum - 1e-12L);
                ASSERT_LE(loading.masses[i], ranges.lines[i].maximum + 1e-12L);
            }
            ASSERT_NEAR(static_cast<double>(BruteDistanceAround(polygon, worst->point)),
                        static_cast<double>(exact), 1e-6);
        }
    }
    // The runs must have exercised every outcome.
    EXPECT_GT(checked, 250);
    EXPECT_GT(inside, 10);
    EXPECT_GT(outsideByArm, 50);
    EXPECT_GT(outsideByMass, 10);
}

// The distance of a single point, against the plain measure.
TEST(LoadingBruteForceTest, pointsArePlacedAsThePlainMeasurePlacesThem) {
    Random random(7);
    for (int run = 0; run < 200; ++run) {
        const std::vector<CgPoint> polygon = random.envelope();
        const Envelope envelope(polygon);
        if (!envelope.valid()) continue;
        SCOPED_TRACE("run " + std::to_string(run));
        for (int i = 0; i < 200; ++i) {
            // Half the points on a vertex's mass, where the slice changes.
            const CgPoint corner = polygon[static_cast<size_t>(random.integer(0, int(polygon.size()) - 1))];
            const CgPoint q{Round(random.uniform(0.9L, 1.6L), 4),
                            i % 2 ? corner.mass : Round(random.uniform(200, 500), 2)};
            const Placement p = *envelope.place(q);
            const long double brute = BruteDistance(polygon, q);
            if (brute == kOutsideByMass) {
                ASSERT_EQ(p.side, Side::MassOutside);
            } else {
                ASSERT_NE(p.side, Side::MassOutside);
                ASSERT_NEAR(static_cast<double>(p.distance), static_cast<double>(brute), 1e-12);
                ASSERT_EQ(p.side == Side::Inside, brute == 0);
            }
        }
    }
}

// The fuel path against the path sampled every 2 grams.
TEST(LoadingBruteForceTest, theFuelPathMatchesTheCurveSampledDensely) {
    Random random(99);
    int outside = 0;
    for (int run = 0; run < 200; ++run) {
        const std::vector<CgPoint> polygon = random.envelope();
        const Envelope envelope(polygon);
        if (!envelope.valid()) continue;
        SCOPED_TRACE("run " + std::to_string(run));
        const CgPoint loaded{Round(random.uniform(1.05L, 1.45L), 4), Round(random.uniform(300, 470), 2)};
        std::vector<FuelLine> fuel;
        for (int i = random.integer(1, 2); i > 0; --i)
            fuel.push_back({Round(random.uniform(0.8L, 1.8L), 4), Round(random.uniform(0, 40), 2)});
        const FuelPath path = *FuelPath::Of(loaded, fuel);
        const std::optional<Excursion> worst = WorstExcursion(envelope, path.region());
        const long double exact = Distance(worst);

        long double sampled = 0;
        const long double from = path.curve.from, to = path.curve.to;
        const int steps = std::max(1, static_cast<int>((to - from) * 500));
        for (int s = 0; s <= steps; ++s) {
            const long double m = from + (to - from) * s / steps;
            sampled = std::max(sampled, BruteDistance(polygon, {path.curve.armAt(m), m}));
        }
        if (exact == kOutsideByMass) {
            ASSERT_EQ(sampled, kOutsideByMass);
            continue;
        }
        ASSERT_LE(sampled, exact + 1e-12L);
        ASSERT_GE(sampled, exact - 1e-4L);
        if (worst) {
            ++outside;
            ASSERT_NEAR(static_cast<double>(BruteDistanceAround(polygon, worst->point)),
                        static_cast<double>(exact), 1e-6);
        }
    }
    EXPECT_GT(outside, 30);
}

// Drawn through a chart's mappings, the polyline stays within 0.1 pixel of the curve, and its points are
// points of the curve.
TEST(LoadingBruteForceTest, theDrawnCurveStaysWithinATenthOfAPixel) {
    Random random(3);
    for (int run = 0; run < 100; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const long double from = random.uniform(150, 400);
        const CgCurve curve{from, from + random.uniform(1, 150), random.uniform(0.5L, 2.5L),
                            random.uniform(-300, 300)};
        // A chart 200 to 2000 pixels on a side, arms and masses each over some range; y downwards.
        const long double width = random.uniform(200, 2000), height = random.uniform(200, 2000);
        const AxisMap arms =
            AxisMap::Through(random.uniform(0.5L, 1.0L), 10, random.uniform(1.5L, 2.5L), width);
        const AxisMap masses = AxisMap::Through(100, height, random.uniform(450, 600), 10);
        const std::vector<CgPoint> line = CurvePolyline(curve, arms, masses);
        ASSERT_GE(line.size(), 2u);
        EXPECT_EQ(line.front().mass, curve.from);
        EXPECT_EQ(line.back().mass, curve.to);
        for (const CgPoint& p : line)
            ASSERT_NEAR(static_cast<double>(p.arm), static_cast<double>(curve.armAt(p.mass)), 1e-15);

        const auto pixel = [&](CgPoint p) { return std::pair{arms.pixelOf(p.arm), masses.pixelOf(p.mass)}; };
        // The distance in pixels from a point to the polyline.
        const auto away = [&](CgPoint q) {
            const auto [qx, qy] = pixel(q);
            long double best = kOutsideByMass;
            for (size_t i = 0; i + 1 < line.size(); ++i) {
                const auto [ax, ay] = pixel(line[i]);
                const auto [bx, by] = pixel(line[i + 1]);
                const long double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
                const long double t =
                    length2 > 0 ? std::clamp(((qx - ax) * dx + (qy - ay) * dy) / length2, 0.0L, 1.0L) : 0;
                best = std::min(best, std::hypot(qx - (ax + t * dx), qy - (ay + t * dy)));
            }
            return best;
        };
        long double farthest = 0;
        for (int s = 0; s <= 4000; ++s) {
            const long double m = curve.from + (curve.to - curve.from) * s / 4000;
            farthest = std::max(farthest, away({curve.armAt(m), m}));
        }
        ASSERT_LE(farthest, kCurvePixelTolerance + 1e-9L);
    }
    // Both axes' limits a hair apart give a curve billions of pixels across: drawn coarser, but drawn.
    const CgCurve curve{300, 400, 2, -300};
    const std::vector<CgPoint> absurd = CurvePolyline(curve, AxisMap::Through(1.2L, 0, 1.2L + 1e-12L, 300),
                                                      AxisMap::Through(300, 300, 300 + 1e-10L, 0));
    EXPECT_EQ(absurd.size(), (1u << 16) + 1);
    EXPECT_EQ(absurd.back().mass, 400);
}

} // namespace
} // namespace pesavia::test
