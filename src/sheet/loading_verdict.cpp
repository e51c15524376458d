/*
 * Turns the result of a loading check into the French sentences that appear under the load sheet.
 * Masses are written with two decimals and arms with four. PointText, LoadingText and CheckText
 * build on those formatters, and CheckText describes one checked point from its placement and its
 * excess over the MTOW. LoadVerdict and LimitsVerdict walk a LoadingCheck through a fixed order of
 * cases. Each returns the text of the first case that fails, or the passing text, together with
 * whether it holds.
 */
#include "sheet/loading_verdict.h"

#include "store/numbers.h"

namespace pesavia {
namespace {

std::string Kg(long double mass) {
    return FormatNombre(mass, 2) + " kg";
}
std::string Metres(long double arm) {
    return FormatNombre(arm, 4) + " m";
}

// For a mass outside the envelope, the envelope's mass span is quoted with the unit only after the
// upper bound, e.g. "(250.00 à 450.00 kg)".
std::string PlacementText(const Envelope& envelope, const Placement& placement) {
    switch (placement.side) {
    case Side::Inside:
        return "dans l'enveloppe";
    case Side::TooFarForward:
        return "trop avant de " + Metres(placement.distance);
    case Side::TooFarAft:
        return "trop arrière de " + Metres(placement.distance);
    case Side::MassOutside:
        return "masse hors de l'enveloppe (" + FormatNombre(envelope.lowestMass(), 2) + " à " +
               Kg(envelope.highestMass()) + ")";
    }
    // Reached only for a side value that none of the cases names; it yields an empty text.
    return {};
}

} // namespace

std::string PointText(CgPoint point) {
    return Metres(point.arm) + ", " + Kg(point.mass);
}

std::string LoadingText(const LoadingRanges& ranges, const Loading& loading) {
    std::string text;
    for (size_t i = 0; i < ranges.lines.size(); ++i)
        text += (i ? ", " : "") + ranges.lines[i].label + " " + Kg(loading.masses[i]);
    return text + " → " + PointText(loading.point);
}

std::string CheckText(const Envelope& envelope, const PointCheck& check) {
    // Without a placement the point could not be placed at all, so the envelope's own message says
    // why.
    if (!check.placement) return envelope.message();
    const bool outside = check.placement->side != Side::Inside;
    // The placement is named when the point is outside or when there is no MTOW excess. An inside
    // point with overMtow 10.2 gives only "MTOW dépassée de 10.20 kg".
    std::string text = outside || check.overMtow == 0 ? PlacementText(envelope, *check.placement) : "";
    // The comma is added only when a placement text precedes the excess.
    if (check.overMtow > 0) text += (outside ? ", " : "") + ("MTOW dépassée de " + Kg(check.overMtow));
    return text;
}

VerdictText LoadVerdict(const LoadingCheck& check) {
    // No loaded point gives an empty verdict, which holds by the VerdictText default.
    if (!check.loaded) return {};
    if (!check.envelope.valid()) return {check.envelope.message(), false};
    const PointCheck& loaded = *check.loaded;
    // The loaded point is judged first; the fuel path is examined only once it holds.
    if (!loaded.holds())
        return {"Hors limites : " + PointText(loaded.point) + ", " + CheckText(check.envelope, loaded),
                false};
    if (!check.fuel) return {"Dans l'enveloppe : " + PointText(loaded.point), true};

    const FuelCheck& fuel = *check.fuel;
    if (!fuel.path.computable())
        return {"Trajet du carburant non calculable : masse sans carburant nulle ou négative", false};
    if (fuel.worst) {
        // The worst point along the fuel path is rebuilt with no MTOW excess, so only its
        // placement is reported.
        const PointCheck worst{fuel.worst->point, fuel.worst->placement, 0};
        return {"Hors limites en consommant le carburant : " + PointText(worst.point) + ", " +
                    CheckText(check.envelope, worst),
                false};
    }
    // When the whole path stays inside, the zero-fuel point is still judged, with its own MTOW
    // figure.
    if (!fuel.holds())
        return {"Hors limites sans carburant : " + PointText(fuel.zeroFuel.point) + ", " +
                    CheckText(check.envelope, fuel.zeroFuel),
                false};
    return {"Dans l'enveloppe : " + PointText(loaded.point) + " → sans carburant " +
                PointText(fuel.zeroFuel.point),
            true};
}

VerdictText LimitsVerdict(const LoadingCheck& check) {
    if (!check.limits) return {};
    const LimitCheck& limits = *check.limits;
    // Here computability is reported before the envelope's validity, the reverse of LoadVerdict's
    // order.
    if (!limits.loadings.computable())
        return {"Cas limites non calculables : masse totale nulle ou négative", false};
    if (!check.envelope.valid()) return {check.envelope.message(), false};
    const LoadingRanges& ranges = limits.loadings.ranges();
    std::string text;
    if (limits.worst) {
        text = "Chargement le plus défavorable : " + LoadingText(ranges, limits.worst->loading) + " : " +
               CheckText(check.envelope, limits.worst->check);
    } else {
        // The mass span runs from the lightest loading to the heaviest, and the arm span from the
        // forward-most loading to the aft-most.
        const CgPoint lightest = limits.loadings.lightest().point, heaviest = limits.heaviest->loading.point;
        text = "Tous les chargements sont dans l'enveloppe : de " +
               Metres(limits.forwardMost->loading.point.arm) + " à " +
               Metres(limits.aftMost->loading.point.arm) + ", de " + Kg(lightest.mass) + " à " +
               Kg(heaviest.mass);
    }
    // The heaviest loading is named unless it is the worst one, already named.
    if (limits.overMtow > 0 &&
        !(limits.worst && limits.worst->loading.masses == limits.heaviest->loading.masses))
        text += "\nChargement le plus lourd : " + LoadingText(ranges, limits.heaviest->loading) + " : " +
                CheckText(check.envelope, limits.heaviest->check);
    // The colour comes from limits.holds(), not from which texts were written.
    return {text, limits.holds()};
}

} // namespace pesavia
