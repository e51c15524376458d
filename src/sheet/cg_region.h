#pragma once
#include "sheet/envelope_polygon.h"

#include <optional>
#include <vector>

namespace pesavia {

// The CG of a loading whose mass changes at one arm a, from a loading of moment b + a × M:
// arm(M) = a + b / M over the masses [from, to]. Filling a line or burning fuel moves the CG along such a
// curve, not along a straight line.
struct CgCurve {
    long double from = 0, to = 0;
    long double a = 0, b = 0;
    long double armAt(long double mass) const { return a + b / mass; }
};

// A set of loadings: at each mass from the lightest to the heaviest, every arm from the forward curve to the
// aft curve. Both curves are pieces in increasing mass over the same masses (a single loading is one piece
// of no length). Masses must be above 0.
struct CgRegion {
    std::vector<CgCurve> forward, aft;
    long double lightest() const { return forward.front().from; }
    long double heaviest() const { return forward.back().to; }
    // The arms at a mass within the region's masses.
    long double forwardArm(long double mass) const;
    long double aftArm(long double mass) const;
};

// The loading of a region farthest outside the envelope: one whose mass lies outside the envelope's range
// first (the mass farthest from it), otherwise the one farthest along the arm axis at its mass.
struct Excursion {
    CgPoint point;
    Placement placement;
    long double aftShare = 0; // where its arm lies at its mass: 0 on the forward curve, 1 on the aft curve
};

// Nothing when every loading of the region lies inside, its boundary included. The search is exact: the
// farthest loading lies at a mass of a corner of the envelope, of a joint of a curve, where a curve runs
// parallel to a side, or where it crosses the middle of a notch between two sides; each such mass is
// measured, at the region's forward and aft ends and in the middle of every notch between them. At the mass
// of a level side the envelope is wider than just beside it: the distance just beside counts. The envelope
// must be valid.
std::optional<Excursion> WorstExcursion(const Envelope& envelope, const CgRegion& region);

} // namespace pesavia
