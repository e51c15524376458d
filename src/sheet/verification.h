#pragma once
#include "sheet/loading_check.h"
#include "sheet/loading_verdict.h"
#include "sheet/pesee.h"

#include <string>

namespace pesavia {

// The loading check of a weighing as the sheet shows it: the envelope's points, the load sheet's totals and
// item lines, the MTOW and the limit cases, read from their texts.
enum class CasLimites {
    SiDefinis, // only when the aircraft has limit cases (the sheet, the report)
    Toujours,  // also without: each line from 0 to its mass in the load sheet (the check of a fleet)
};
LoadingInput EntreeDuChargement(const Pesee& pesee, CasLimites cas);

// Every verdict of a weighing, with the two lines the sheet shows under its load sheet: the example load
// with its fuel path, and the limit cases.
struct VerificationChargement {
    LoadingCheck check;
    VerdictText chargement, limites;
};
VerificationChargement VerifieChargement(const Pesee& pesee, CasLimites cas);

// What the loading check draws on the chart: the fuel path and its zero-fuel point, the set of loadings of
// the limit cases with its forward-most and aft-most loadings.
LoadingSeries SeriesDuChargement(const LoadingCheck& check);

} // namespace pesavia
