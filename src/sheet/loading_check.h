#pragma once
#include "sheet/envelope_polygon.h"
#include "sheet/fuel_path.h"
#include "sheet/limit_loadings.h"

#include <optional>
#include <vector>

namespace pesavia {

// One loading against the envelope and the MTOW.
struct PointCheck {
    CgPoint point;
    std::optional<Placement> placement; // nothing when the envelope is not valid
    long double overMtow = 0;           // kg above the MTOW; 0 when not above

    std::optional<bool> inside() const {
        return placement ? std::optional(placement->side == Side::Inside) : std::nullopt;
    }
    bool holds() const { return inside().value_or(false) && overMtow == 0; }
};
PointCheck CheckPoint(const Envelope& envelope, CgPoint point, long double mtow);

// The fuel path of the loaded aircraft, from the loaded point to the zero-fuel point, curve and ends.
struct FuelCheck {
    FuelPath path;
    PointCheck zeroFuel;
    std::optional<bool> inside;     // the whole path; nothing when the envelope is not valid or the path has
                                    // no CG (no mass left without fuel)
    std::optional<Excursion> worst; // the point of the path farthest outside

    bool holds() const { return inside.value_or(false) && zeroFuel.overMtow == 0; }
};

// A loading of the limit cases with its check.
struct CheckedLoading {
    Loading loading;
    PointCheck check;
};

// Every loading of the limit cases against the envelope and the MTOW.
struct LimitCheck {
    LimitLoadings loadings;
    // Only when the loadings are computable.
    std::optional<CheckedLoading> forwardMost, aftMost, heaviest;
    std::optional<bool> allInside;       // nothing when the envelope is not valid or nothing is computable
    std::optional<CheckedLoading> worst; // the loading farthest outside; its placement gives the distance
    long double overMtow = 0;            // of the heaviest loading

    bool holds() const { return allInside.value_or(false) && overMtow == 0; }
};

// What the sheet knows at a redraw.
struct LoadingInput {
    Envelope envelope;
    std::optional<CgPoint> loaded; // the load sheet's totals (arm, mass) read from their texts; nothing
                                   // when there are none yet
    long double mtow = 0;
    std::vector<FuelLine> fuel;          // the load sheet's fuel lines
    std::optional<LoadingRanges> ranges; // the limit cases, when there are some to check
};

// Every verdict of one redraw.
struct LoadingCheck {
    Envelope envelope;
    std::optional<PointCheck> loaded;
    std::optional<FuelCheck> fuel;    // with the loaded point and at least one fuel line
    std::optional<LimitCheck> limits; // with the ranges
};

LoadingCheck CheckLoading(const LoadingInput& input);

} // namespace pesavia
