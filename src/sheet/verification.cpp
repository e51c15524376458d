/*
 * Reads a Pesee's texts into a LoadingInput, runs CheckLoading, and derives the sheet's two
 * verdicts and the chart series from the result. A text that does not read leaves its part of the
 * input unset instead of failing.
 */
#include "sheet/verification.h"

#include "store/numbers.h"

#include <utility>

namespace pesavia {

LoadingInput EntreeDuChargement(const Pesee& p, CasLimites cas) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Pesee::Point& point : p.enveloppe)
        rows.emplace_back(point.bras, point.masse);
    LoadingInput input{Envelope::FromTexts(rows)};
    // An MTOW that does not read becomes 0.
    input.mtow = LitNombre(p.mtow).value_or(0);
    const auto arm = LitNombre(p.totaux.bras), mass = LitNombre(p.totaux.masse);
    // The loaded point is set only when both the arm and the mass read.
    if (arm && mass) input.loaded = CgPoint{*arm, *mass};

    // The item lines follow the empty aircraft; a line that does not read leaves the totals, and so the
    // whole check of the load, empty.
    if (p.devis.empty()) return input;
    std::vector<ItemLine> items;
    for (size_t i = 1; i < p.devis.size(); ++i) {
        const auto lineArm = LitNombre(p.devis[i].bras), lineMass = LitNombre(p.devis[i].masse);
        // Returning here also leaves the fuel lines and the ranges unset.
        if (!lineArm || !lineMass) return input;
        items.push_back({p.devis[i].libelle, *lineArm, *lineMass});
    }
    input.fuel = FuelLinesOf(items);
    const auto emptyArm = LitNombre(p.devis[0].bras), emptyMass = LitNombre(p.devis[0].masse);
    // With SiDefinis, ranges are built only when the aircraft has stored limit cases.
    if (emptyArm && emptyMass && (cas == CasLimites::Toujours || p.limitesDefinies))
        input.ranges = RangesFor({*emptyArm, *emptyMass}, items, p.limites);
    return input;
}

VerificationChargement VerifieChargement(const Pesee& pesee, CasLimites cas) {
    VerificationChargement v{CheckLoading(EntreeDuChargement(pesee, cas))};
    v.chargement = LoadVerdict(v.check);
    v.limites = LimitsVerdict(v.check);
    return v;
}

LoadingSeries SeriesDuChargement(const LoadingCheck& check) {
    LoadingSeries series;
    const auto point = [](CgPoint p) { return ChartPoint{p.arm, p.mass}; };
    if (check.fuel) {
        series.zeroFuel = point(check.fuel->path.zeroFuel);
        // The zero-fuel point is always copied when there are fuel lines; the curve is copied only
        // when it is computable.
        if (check.fuel->path.computable()) series.fuelPath = check.fuel->path.curve;
    }
    if (check.limits && check.limits->loadings.computable()) {
        series.loadings = check.limits->loadings.region();
        series.forwardMost = point(check.limits->forwardMost->loading.point);
        series.aftMost = point(check.limits->aftMost->loading.point);
    }
    return series;
}

} // namespace pesavia
