#include "sheet/cg_polyline.h"

#include <cmath>

namespace pesavia {
namespace {

struct Pixel {
    long double x = 0, y = 0;
};

class Tracer {
  public:
    Tracer(const CgCurve& curve, const AxisMap& arms, const AxisMap& masses, long double tolerance,
           std::vector<CgPoint>& out)
        : curve_(curve), arms_(arms), masses_(masses), tolerance_(tolerance), out_(out) {}

    // Appends the points after the one at mass m0, up to the one at m1.
    void trace(long double m0, long double m1, int depth) {
        // The curve is convex and turns by less than a right angle, so its farthest point from the chord is
        // where its tangent runs parallel to it: at the geometric mean of the masses, whatever the mappings.
        const long double mid = std::sqrt(m0 * m1);
        if (depth < kMaxDepth && Deviation(pixel(m0), pixel(m1), pixel(mid)) > tolerance_) {
            trace(m0, mid, depth + 1);
            trace(mid, m1, depth + 1);
            return;
        }
        out_.push_back({curve_.armAt(m1), m1});
    }

  private:
    // The chord's distance falls fourfold with each halving, so a curve bowing a thousand pixels needs a
    // depth of about 7. The bound keeps an absurd mapping (axis limits a hair apart) to a finite drawing.
    static constexpr int kMaxDepth = 16;

    Pixel pixel(long double mass) const { return {arms_.pixelOf(curve_.armAt(mass)), masses_.pixelOf(mass)}; }

    static long double Deviation(Pixel a, Pixel b, Pixel p) {
        const long double dx = b.x - a.x, dy = b.y - a.y;
        const long double length = std::hypot(dx, dy);
        if (length == 0) return std::hypot(p.x - a.x, p.y - a.y);
        return std::fabs(dx * (p.y - a.y) - dy * (p.x - a.x)) / length;
    }

    const CgCurve& curve_;
    const AxisMap &arms_, &masses_;
    long double tolerance_;
    std::vector<CgPoint>& out_;
};

} // namespace

AxisMap AxisMap::Through(long double v0, long double p0, long double v1, long double p1) {
    const long double scale = (p1 - p0) / (v1 - v0);
    return {p0 - v0 * scale, scale};
}

std::vector<CgPoint> CurvePolyline(const CgCurve& curve, const AxisMap& arms, const AxisMap& masses,
                                   long double tolerance) {
    std::vector<CgPoint> points{{curve.armAt(curve.from), curve.from}};
    if (curve.to > curve.from) Tracer(curve, arms, masses, tolerance, points).trace(curve.from, curve.to, 0);
    return points;
}

std::vector<CgPoint> RegionOutline(const CgRegion& region, const AxisMap& arms, const AxisMap& masses,
                                   long double tolerance) {
    std::vector<CgPoint> outline;
    for (const CgCurve& c : region.aft) {
        const std::vector<CgPoint> piece = CurvePolyline(c, arms, masses, tolerance);
        // Each piece starts where the previous one ended.
        outline.insert(outline.end(), outline.empty() ? piece.begin() : piece.begin() + 1, piece.end());
    }
    // Both curves meet at the heaviest loading, drawn once, and at the lightest, which closes the outline.
    for (auto c = region.forward.rbegin(); c != region.forward.rend(); ++c) {
        const std::vector<CgPoint> piece = CurvePolyline(*c, arms, masses, tolerance);
        outline.insert(outline.end(), piece.rbegin() + 1, piece.rend());
    }
    return outline;
}

} // namespace pesavia
