/*
 * Checks loadings against the envelope and the MTOW: the loaded point, the fuel path down to zero
 * fuel, and every loading of the limit ranges. CheckLoading runs each part only when its input is
 * present. A part leaves its inside verdicts empty when the envelope is not valid or no CG can be
 * computed.
 */
#include "sheet/loading_check.h"

namespace pesavia {
namespace {

long double Above(long double mass, long double mtow) {
    // A mass above the MTOW by kMassTolerance or less counts as 0 kg over.
    return mass - mtow > kMassTolerance ? mass - mtow : 0;
}

FuelCheck CheckFuel(const Envelope& envelope, const FuelPath& path, long double mtow) {
    // The zero-fuel point is checked whatever the envelope; the whole path only when the envelope
    // is valid and the path computable.
    FuelCheck check{path, CheckPoint(envelope, path.zeroFuel, mtow)};
    if (envelope.valid() && path.computable()) {
        check.worst = WorstExcursion(envelope, path.region());
        check.inside = !check.worst;
    }
    return check;
}

LimitCheck CheckLimits(const Envelope& envelope, const LoadingRanges& ranges, long double mtow) {
    LimitCheck check{LimitLoadings(ranges)};
    const LimitLoadings& loadings = check.loadings;
    if (!loadings.computable()) return check;
    const auto checked = [&](Loading loading) {
        const PointCheck point = CheckPoint(envelope, loading.point, mtow);
        return CheckedLoading{std::move(loading), point};
    };
    check.forwardMost = checked(loadings.forwardMost());
    check.aftMost = checked(loadings.aftMost());
    check.heaviest = checked(loadings.heaviest());
    // No loading weighs more than the heaviest, so its excess stands for the whole set.
    check.overMtow = check.heaviest->check.overMtow;
    if (!envelope.valid()) return check;
    const std::optional<Excursion> worst = WorstExcursion(envelope, loadings.region());
    check.allInside = !worst;
    if (worst) {
        Loading loading = loadings.at(worst->point.mass, worst->aftShare);
        // The placement is the excursion's own, not placed again, while the excess is taken from
        // the rebuilt loading's mass.
        PointCheck point{loading.point, worst->placement, Above(loading.point.mass, mtow)};
        check.worst = CheckedLoading{std::move(loading), point};
    }
    return check;
}

} // namespace

PointCheck CheckPoint(const Envelope& envelope, CgPoint point, long double mtow) {
    return {point, envelope.place(point), Above(point.mass, mtow)};
}

LoadingCheck CheckLoading(const LoadingInput& input) {
    LoadingCheck check{input.envelope};
    if (input.loaded) {
        check.loaded = CheckPoint(input.envelope, *input.loaded, input.mtow);
        if (const auto path = FuelPath::Of(*input.loaded, input.fuel))
            check.fuel = CheckFuel(input.envelope, *path, input.mtow);
    }
    if (input.ranges) check.limits = CheckLimits(input.envelope, *input.ranges, input.mtow);
    return check;
}

} // namespace pesavia
