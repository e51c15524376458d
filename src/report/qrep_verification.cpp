// The loading check's page: filled from the same verdicts as the sheet's, for an aircraft with limit cases.
#include "report/qrep_form.h"

#include "sheet/load_lines.h"
#include "sheet/report_chart.h"
#include "sheet/verification.h"
#include "store/numbers.h"

#include <iterator>
#include <memory>
#include <optional>
#include <utility>

namespace pesavia {

namespace {

// Masses in the check's columns are shown with two decimals; arms, through Bras below, are shown
// with four.
std::string Masse(long double mass) {
    return FormatNombre(mass, 2);
}
std::string Bras(long double arm) {
    return FormatNombre(arm, 4);
}

} // namespace

// verification_ is set from limitesDefinies before any return, so a weighing without limit cases
// leaves the page unprinted and its elements untouched.
void TFormQRep::RemplitVerification(const Pesee& p) {
    verification_ = p.limitesDefinies;
    if (!verification_) return;
    const VerificationChargement v = VerifieChargement(p, CasLimites::SiDefinis);
    const LoadingCheck& check = v.check;

    element("VerifAppareil").text = "Appareil : " + p.typeAvion + "    Immatriculation : " + p.immat +
                                    "    Pesée du " + p.date + " à " + p.lieu +
                                    "    Masse maxi au décollage : " + p.mtow + " kg";
    // When the check has no loaded total, the example's verdict is replaced by a sentence saying
    // that nothing is checked.
    element("VerifExemple").text =
        check.loaded ? v.chargement.text : "Aucun total dans le devis de chargement : rien n'est vérifié.";

    // The chart is built before the limits test, so even an incomplete loading check shows the
    // envelope with the loadings at the page's larger size.
    Chart chart = ReportChart(p);
    chart.setSize(VerificationChartWidth, VerificationChartHeight);
    chart.loading = SeriesDuChargement(check);
    element("VerifGraphique").chart = std::make_shared<const Chart>(std::move(chart));

    // Without limits, only the conclusion is filled, and the range and extreme-case memos stay
    // empty.
    if (!check.limits) {
        element("VerifConclusion").text =
            "Devis de chargement incomplet : les cas limites ne peuvent pas être vérifiés.";
        return;
    }
    const LimitCheck& limits = *check.limits;
    const LoadingRanges& ranges = limits.loadings.ranges();
    // Each line's mass in the extreme loadings, in the columns' order.
    const std::pair<const char*, const std::optional<CheckedLoading>*> extremes[] = {
        {"VerifAvant", &limits.forwardMost},
        {"VerifArriere", &limits.aftMost},
        {"VerifLourd", &limits.heaviest},
        {"VerifPire", &limits.worst},
    };
    // Every memo receives exactly one entry per load line, and an absent extreme loading gives an
    // empty entry, so the rows of all columns stay aligned.
    for (size_t i = 0; i < ranges.lines.size(); ++i) {
        const LoadLine& line = ranges.lines[i];
        element("VerifLignes").lines.push_back(line.label);
        element("VerifBras").lines.push_back(Bras(line.arm));
        element("VerifMini").lines.push_back(Masse(line.minimum));
        element("VerifMaxi").lines.push_back(Masse(line.maximum));
        // "saisie" is shown when a range was saved for that label in the weighing's limits;
        // otherwise the line's range runs from 0 to the loading's mass.
        element("VerifPlage")
            .lines.push_back(SavedRangeOf(line.label, p.limites) ? "saisie" : "0 à la masse du devis");
        for (const auto& [memo, loading] : extremes)
            element(memo).lines.push_back(*loading ? Masse((*loading)->loading.masses[i]) : "");
    }

    // names[row] labels extremes[row], so both arrays must keep the same order; row 3 is the worst
    // case.
    const char* names[] = {"Le plus avant", "Le plus arrière", "Le plus lourd", "Le plus défavorable"};
    for (size_t row = 0; row < std::size(names); ++row) {
        const std::optional<CheckedLoading>& loading = *extremes[row].second;
        element("VerifCas").lines.push_back(names[row]);
        element("VerifCasBras").lines.push_back(loading ? Bras(loading->loading.point.arm) : "");
        element("VerifCasMasse").lines.push_back(loading ? Masse(loading->loading.point.mass) : "");
        std::string verdict = loading ? CheckText(check.envelope, loading->check) : "";
        // A missing worst case while every loading lies inside the envelope is stated rather than
        // left blank; an unknown allInside counts as false.
        if (!loading && row == 3 && limits.allInside.value_or(false))
            verdict = "aucun : tous les chargements sont dans l'enveloppe";
        element("VerifCasVerdict").lines.push_back(verdict);
    }
    element("VerifConclusion").text = v.limites.text;
}

} // namespace pesavia
