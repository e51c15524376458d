/*
 * Builds the fuel-burn path of the loaded aircraft from its fuel lines: their summed mass and
 * moment give the zero-fuel point and the curve between the two masses.
 */
#include "sheet/fuel_path.h"

#include <algorithm>

namespace pesavia {

std::optional<FuelPath> FuelPath::Of(CgPoint loaded, const std::vector<FuelLine>& fuel) {
    if (fuel.empty()) return std::nullopt;
    FuelPath path;
    path.loaded = loaded;
    long double fuelMoment = 0;
    for (const FuelLine& line : fuel) {
        path.fuelMass += line.mass;
        fuelMoment += line.arm * line.mass;
    }
    if (path.fuelMass == 0) {
        path.zeroFuel = loaded;
        path.curve = {loaded.mass, loaded.mass, loaded.arm, 0};
        return path;
    }
    const long double moment = loaded.mass * loaded.arm;
    const long double zeroMass = loaded.mass - path.fuelMass;
    path.zeroFuel = {zeroMass != 0 ? (moment - fuelMoment) / zeroMass : loaded.arm, zeroMass};
    // Example: 800 kg at 0.5 with 100 kg of fuel at 0.6 gives a zero-fuel point of 700 kg at
    // 0.4857, on the curve a = 0.6 with 400 − 480 = −80.
    const long double a = fuelMoment / path.fuelMass;
    path.curve = {std::min(zeroMass, loaded.mass), std::max(zeroMass, loaded.mass), a,
                  moment - a * loaded.mass};
    return path;
}

} // namespace pesavia
