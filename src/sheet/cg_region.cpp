#include "sheet/cg_region.h"

#include <algorithm>
#include <cmath>

namespace pesavia {
namespace {

// A side of the envelope that crosses a band of masses, as the line arm = intercept + slope × mass.
struct SideLine {
    CgPoint p, q;
    long double slope = 0, intercept = 0;

    SideLine(CgPoint from, CgPoint to) : p(from), q(to) {
        slope = (q.arm - p.arm) / (q.mass - p.mass);
        intercept = p.arm - p.mass * slope;
    }
    // Interpolated from the side's own corners, which stays exact at them even for a side nearly level.
    long double armAt(long double mass) const {
        return p.arm + (mass - p.mass) * (q.arm - p.arm) / (q.mass - p.mass);
    }
};

// The real roots of A·M² + B·M + C = 0, computed without cancellation.
void AddRoots(long double A, long double B, long double C, std::vector<long double>& out) {
    if (A == 0) {
        if (B != 0) out.push_back(-C / B);
        return;
    }
    const long double discriminant = B * B - 4 * A * C;
    if (discriminant < 0) return;
    const long double q = -0.5L * (B + std::copysign(std::sqrt(discriminant), B));
    if (q == 0) return; // a double root at 0, never a mass
    out.push_back(q / A);
    out.push_back(C / q);
}

// Where the curve meets the line arm = intercept + slope × M: slope·M² + (intercept − a)·M − b = 0.
void AddCrossings(const CgCurve& c, long double intercept, long double slope, std::vector<long double>& out) {
    AddRoots(slope, intercept - c.a, -c.b, out);
}

// Where the distance between the curve and the line stops growing: slope + b / M² = 0.
void AddTurningPoint(const CgCurve& c, long double slope, std::vector<long double>& out) {
    if (slope == 0) return;
    const long double square = -c.b / slope;
    if (square > 0) out.push_back(std::sqrt(square));
}

const CgCurve& PieceAt(const std::vector<CgCurve>& pieces, long double mass) {
    for (const CgCurve& c : pieces)
        if (mass <= c.to) return c;
    return pieces.back();
}

class Search {
  public:
    std::optional<Excursion> worst;

    // The loadings at one mass against the arms inside at that mass: the farthest one is at the forward or
    // the aft end of the region's arms, or in the middle of a notch of the envelope that lies between them.
    void measure(long double mass, const std::vector<ArmRange>& slice, long double forwardArm,
                 long double aftArm) {
        const long double lo = std::min(forwardArm, aftArm), hi = std::max(forwardArm, aftArm);
        const auto share = [&](long double arm) {
            return hi > lo ? (arm - forwardArm) / (aftArm - forwardArm) : 0;
        };
        consider({forwardArm, mass}, slice, 0);
        consider({aftArm, mass}, slice, 1);
        for (size_t i = 0; i + 1 < slice.size(); ++i) {
            const long double middle = (slice[i].aft + slice[i + 1].forward) / 2;
            if (middle > lo && middle < hi) consider({middle, mass}, slice, share(middle));
        }
    }

  private:
    void consider(CgPoint point, const std::vector<ArmRange>& slice, long double aftShare) {
        const Placement placement = PlaceInSlice(slice, point.arm);
        if (placement.side == Side::Inside) return;
        if (!worst || placement.distance > worst->placement.distance)
            worst = Excursion{point, placement, aftShare};
    }
};

} // namespace

long double CgRegion::forwardArm(long double mass) const {
    return PieceAt(forward, mass).armAt(mass);
}
long double CgRegion::aftArm(long double mass) const {
    return PieceAt(aft, mass).armAt(mass);
}

std::optional<Excursion> WorstExcursion(const Envelope& envelope, const CgRegion& region) {
    const long double lightest = region.lightest(), heaviest = region.heaviest();
    const long double above = heaviest - envelope.highestMass(), below = envelope.lowestMass() - lightest;
    if (above > kMassTolerance || below > kMassTolerance) {
        const long double mass = above >= below ? heaviest : lightest;
        return Excursion{{region.forwardArm(mass), mass}, {Side::MassOutside, 0}, 0};
    }
    const long double from = std::max(lightest, envelope.lowestMass());
    const long double to = std::min(heaviest, envelope.highestMass());

    Search search;
    if (to - from <= kMassTolerance) {
        // One mass, or masses too close to tell apart: the envelope's own slice there.
        for (const long double mass : {from, to})
            search.measure(mass, envelope.slice(mass), region.forwardArm(mass), region.aftArm(mass));
        return search.worst;
    }

    // Bands of mass in which the same sides cross, in the same order, and each curve is one piece.
    std::vector<long double> cuts{from, to};
    const auto cutAt = [&](long double mass) {
        if (mass > from && mass < to) cuts.push_back(mass);
    };
    for (const CgPoint& p : envelope.points())
        cutAt(p.mass);
    for (const auto* pieces : {&region.forward, &region.aft})
        for (const CgCurve& c : *pieces)
            cutAt(c.to);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    const std::vector<CgPoint>& points = envelope.points();
    std::vector<SideLine> sides;
    std::vector<long double> masses;
    std::vector<ArmRange> slice;
    for (size_t band = 0; band + 1 < cuts.size(); ++band) {
        const long double low = cuts[band], high = cuts[band + 1], middle = (low + high) / 2;
        sides.clear();
        for (size_t i = 0; i < points.size(); ++i) {
            const CgPoint p = points[i], q = points[(i + 1) % points.size()];
            if (std::min(p.mass, q.mass) < middle && middle < std::max(p.mass, q.mass))
                sides.emplace_back(p, q);
        }
        std::sort(sides.begin(), sides.end(),
                  [&](const SideLine& s, const SideLine& t) { return s.armAt(middle) < t.armAt(middle); });
        const CgCurve& forward = PieceAt(region.forward, middle);
        const CgCurve& aft = PieceAt(region.aft, middle);

        masses.assign({low, high});
        // Within the band the distance outside of a curve's loading is that to the nearest side, or to the
        // nearer of the two sides of a notch, and the notch's half-width for a loading in its middle. Its
        // largest value lies at an end of the band, where a curve runs parallel to a side, or where a curve
        // crosses the middle of a notch. (Where a curve crosses a side the distance is 0: never the largest.)
        for (const CgCurve* c : {&forward, &aft}) {
            for (const SideLine& s : sides)
                AddTurningPoint(*c, s.slope, masses);
            for (size_t i = 1; i + 1 < sides.size(); i += 2)
                AddCrossings(*c, (sides[i].intercept + sides[i + 1].intercept) / 2,
                             (sides[i].slope + sides[i + 1].slope) / 2, masses);
        }
        for (const long double mass : masses) {
            if (!(mass >= low && mass <= high)) continue;
            // The sides as they run through the band, also at its ends: the limit from inside the band.
            slice.clear();
            for (size_t i = 0; i + 1 < sides.size(); i += 2) {
                const long double x = sides[i].armAt(mass), y = sides[i + 1].armAt(mass);
                slice.push_back({std::min(x, y), std::max(x, y)});
            }
            search.measure(mass, slice, forward.armAt(mass), aft.armAt(mass));
        }
    }
    return search.worst;
}

} // namespace pesavia
