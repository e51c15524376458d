#pragma once
#include "sheet/cg_region.h"

#include <vector>

namespace pesavia {

// One axis's value-to-pixel mapping: pixel = offset + scale × value.
struct AxisMap {
    long double offset = 0, scale = 1;
    // The mapping that puts value v0 at pixel p0 and v1 at p1 (v0 ≠ v1), as a chart axis lays out its range.
    static AxisMap Through(long double v0, long double p0, long double v1, long double p1);
    long double pixelOf(long double value) const { return offset + scale * value; }
};

// How far a drawn curve may stray from the real one, in pixels.
inline constexpr long double kCurvePixelTolerance = 0.1L;

// Points of the curve (arm, mass) from its lightest to its heaviest mass, such that the straight lines
// between them, drawn through the two axis mappings, lie within `tolerance` pixels of the curve drawn the
// same way. Both ends are points of the polyline.
std::vector<CgPoint> CurvePolyline(const CgCurve& curve, const AxisMap& arms, const AxisMap& masses,
                                   long double tolerance = kCurvePixelTolerance);

// The outline of a region as one closed polyline: up the aft curve, down the forward curve, back to the
// first point.
std::vector<CgPoint> RegionOutline(const CgRegion& region, const AxisMap& arms, const AxisMap& masses,
                                   long double tolerance = kCurvePixelTolerance);

} // namespace pesavia
