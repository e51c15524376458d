#pragma once
#include "sheet/cg_region.h"

#include <optional>
#include <vector>

namespace pesavia {

// A fuel line of the load sheet: its arm and its mass.
struct FuelLine {
    long double arm = 0, mass = 0;
};

// The loaded aircraft burning its fuel. Several fuel lines burn together, in proportion, so the fuel keeps
// its combined arm a and the CG follows arm(M) = a + (moment − a·M₀) / M from the loaded point (M₀, with
// moment = M₀ × its arm) down to the zero-fuel mass.
struct FuelPath {
    CgPoint loaded, zeroFuel;
    long double fuelMass = 0;
    CgCurve curve; // over the masses between the two points (none when there is no fuel to burn)

    // Nothing without a fuel line.
    static std::optional<FuelPath> Of(CgPoint loaded, const std::vector<FuelLine>& fuel);
    // The CG is defined along the whole path only when the aircraft without fuel weighs more than 0.
    bool computable() const { return curve.from > 0; }
    // The path as a region whose two curves are the same.
    CgRegion region() const { return {{curve}, {curve}}; }
};

} // namespace pesavia
