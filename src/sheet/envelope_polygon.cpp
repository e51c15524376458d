#include "sheet/envelope_polygon.h"

#include "store/numbers.h"

#include <algorithm>
#include <cmath>

namespace pesavia {
namespace {

// Orientation and overlap are judged in units of the shown decimals (0.0001 m by 0.01 kg), where both axes
// weigh alike and the tolerance is a millionth of a unit on each.
constexpr long double kArmUnit = 1e4L, kMassUnit = 1e2L;
constexpr long double kUnitTolerance = 1e-6L;

// -1, 0 or 1: c to the right of, on, or to the left of the line through a and b (0 when a and b coincide).
int Orientation(CgPoint a, CgPoint b, CgPoint c) {
    const long double bx = (b.arm - a.arm) * kArmUnit, by = (b.mass - a.mass) * kMassUnit;
    const long double cx = (c.arm - a.arm) * kArmUnit, cy = (c.mass - a.mass) * kMassUnit;
    // c within the tolerance of the line: |cross| / |b − a| ≤ tolerance, squared to spare a root.
    const long double cross = bx * cy - by * cx;
    if (cross * cross <= kUnitTolerance * kUnitTolerance * (bx * bx + by * by)) return 0;
    return cross > 0 ? 1 : -1;
}

bool WithinBox(CgPoint a, CgPoint b, CgPoint p) {
    return p.arm >= std::min(a.arm, b.arm) - kArmTolerance &&
           p.arm <= std::max(a.arm, b.arm) + kArmTolerance &&
           p.mass >= std::min(a.mass, b.mass) - kMassTolerance &&
           p.mass <= std::max(a.mass, b.mass) + kMassTolerance;
}

bool OnSegment(CgPoint a, CgPoint b, CgPoint p) {
    return Orientation(a, b, p) == 0 && WithinBox(a, b, p);
}

// Whether the closed segments [a, b] and [c, d] have a point in common.
bool SegmentsMeet(CgPoint a, CgPoint b, CgPoint c, CgPoint d) {
    // Most pairs of sides lie apart: their boxes tell at once.
    if (std::max(a.arm, b.arm) < std::min(c.arm, d.arm) - kArmTolerance ||
        std::max(c.arm, d.arm) < std::min(a.arm, b.arm) - kArmTolerance ||
        std::max(a.mass, b.mass) < std::min(c.mass, d.mass) - kMassTolerance ||
        std::max(c.mass, d.mass) < std::min(a.mass, b.mass) - kMassTolerance)
        return false;
    const int o1 = Orientation(a, b, c), o2 = Orientation(a, b, d);
    const int o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
    if (o1 * o2 < 0 && o3 * o4 < 0) return true;
    return OnSegment(a, b, c) || OnSegment(a, b, d) || OnSegment(c, d, a) || OnSegment(c, d, b);
}

bool SamePlace(CgPoint a, CgPoint b) {
    return std::fabs(a.arm - b.arm) <= kArmTolerance && std::fabs(a.mass - b.mass) <= kMassTolerance;
}

// Sides [u, v] and [v, w] meet beyond v when they fold back on each other along a length.
bool FoldsBack(CgPoint u, CgPoint v, CgPoint w) {
    if (SamePlace(u, v) || SamePlace(v, w) || Orientation(u, v, w) != 0) return false;
    const long double dot = (u.arm - v.arm) * (w.arm - v.arm) * kArmUnit * kArmUnit +
                            (u.mass - v.mass) * (w.mass - v.mass) * kMassUnit * kMassUnit;
    return dot > 0;
}

// Twice the signed area, in shown units.
long double DoubleArea(const std::vector<CgPoint>& p) {
    long double sum = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        const CgPoint a = p[i], b = p[(i + 1) % p.size()];
        sum += (a.arm - p[0].arm) * (b.mass - p[0].mass) * kArmUnit * kMassUnit -
               (b.arm - p[0].arm) * (a.mass - p[0].mass) * kArmUnit * kMassUnit;
    }
    return sum;
}

// The first pair of sides (0-based) that meet where they should not.
std::optional<std::pair<int, int>> FirstCrossing(const std::vector<CgPoint>& p) {
    const int n = static_cast<int>(p.size());
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            const bool next = j == i + 1, wraps = i == 0 && j == n - 1;
            bool meet;
            if (next)
                meet = FoldsBack(p[i], p[j], p[(j + 1) % n]);
            else if (wraps)
                meet = FoldsBack(p[1], p[0], p[n - 1]);
            else
                meet = SegmentsMeet(p[i], p[i + 1], p[j], p[(j + 1) % n]);
            if (meet) return std::pair{i, j};
        }
    }
    // Only three points in one place escape the rule above; such an envelope holds nothing.
    if (std::fabs(DoubleArea(p)) <= kUnitTolerance) return std::pair{0, 1};
    return std::nullopt;
}

} // namespace

Placement PlaceInSlice(const std::vector<ArmRange>& slice, long double arm) {
    if (slice.empty()) return {Side::MassOutside, 0};
    Placement best{Side::MassOutside, 0};
    bool found = false;
    for (const ArmRange& r : slice) {
        if (arm >= r.forward - kArmTolerance && arm <= r.aft + kArmTolerance) return {Side::Inside, 0};
        const Placement p = arm < r.forward ? Placement{Side::TooFarForward, r.forward - arm}
                                            : Placement{Side::TooFarAft, arm - r.aft};
        // Midway between two ranges, the forward one is named: the same distance either way.
        if (!found || p.distance < best.distance - kArmTolerance) best = p;
        found = true;
    }
    return best;
}

Envelope Envelope::FromTexts(const std::vector<std::pair<std::string, std::string>>& rows) {
    std::vector<CgPoint> points;
    for (const auto& [armText, massText] : rows) {
        const auto arm = LitNombre(armText), mass = LitNombre(massText);
        if (arm && mass) points.push_back({*arm, *mass});
    }
    return Envelope(std::move(points));
}

Envelope::Envelope(std::vector<CgPoint> points) : points_(std::move(points)) {
    if (points_.size() < 3) {
        message_ = "Enveloppe incomplète : 3 points au moins";
        return;
    }
    crossing_ = FirstCrossing(points_);
    if (crossing_) {
        crossing_->first += 1;
        crossing_->second += 1;
        message_ = "Enveloppe incorrecte : les côtés n°" + std::to_string(crossing_->first) + " et n°" +
                   std::to_string(crossing_->second) + " se croisent";
        return;
    }
    const auto [low, high] = std::minmax_element(points_.begin(), points_.end(),
                                                 [](CgPoint a, CgPoint b) { return a.mass < b.mass; });
    lowest_ = low->mass;
    highest_ = high->mass;
}

std::vector<ArmRange> Envelope::slice(long double mass) const {
    std::vector<ArmRange> ranges;
    if (!valid() || mass < lowest_ - kMassTolerance || mass > highest_ + kMassTolerance) return ranges;
    // The closed slice is the inside just above the mass together with the boundary at the mass itself (its
    // level sides and corners): what lies inside just below is either inside just above too, or on the
    // boundary. A corner within the tolerance of the mass counts as at it.
    const auto level = [&](long double m) { return std::fabs(m - mass) <= kMassTolerance ? mass : m; };
    std::vector<long double> above;
    const size_t n = points_.size();
    for (size_t i = 0; i < n; ++i) {
        const CgPoint p = points_[i], q = points_[(i + 1) % n];
        const long double py = level(p.mass), qy = level(q.mass);
        if (py == mass && qy == mass) {
            ranges.push_back({std::min(p.arm, q.arm), std::max(p.arm, q.arm)});
            continue;
        }
        if ((py - mass) * (qy - mass) > 0) continue;
        const long double x = py == mass   ? p.arm
                              : qy == mass ? q.arm
                                           : p.arm + (mass - py) * (q.arm - p.arm) / (qy - py);
        ranges.push_back({x, x});
        if ((py > mass) != (qy > mass)) above.push_back(x);
    }
    std::sort(above.begin(), above.end());
    for (size_t i = 0; i + 1 < above.size(); i += 2)
        ranges.push_back({above[i], above[i + 1]});
    std::sort(ranges.begin(), ranges.end(), [](ArmRange a, ArmRange b) { return a.forward < b.forward; });
    std::vector<ArmRange> merged;
    for (const ArmRange& r : ranges) {
        if (!merged.empty() && r.forward <= merged.back().aft + kArmTolerance)
            merged.back().aft = std::max(merged.back().aft, r.aft);
        else
            merged.push_back(r);
    }
    return merged;
}

std::optional<Placement> Envelope::place(CgPoint point) const {
    if (!valid()) return std::nullopt;
    return PlaceInSlice(slice(point.mass), point.arm);
}

} // namespace pesavia
