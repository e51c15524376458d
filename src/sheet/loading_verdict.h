#pragma once
#include "sheet/loading_check.h"

#include <string>

namespace pesavia {

// A verdict as the operator reads it: green when it holds, red when it does not.
struct VerdictText {
    std::string text; // lines separated by "\n"; empty when there is nothing to judge
    bool holds = true;
};

// "1.3412 m, 356.20 kg"
std::string PointText(CgPoint point);
// "Pilote 55.00 kg, Passager 0.00 kg → 1.3412 m, 356.20 kg": every line of the load sheet in its order.
std::string LoadingText(const LoadingRanges& ranges, const Loading& loading);
// What holds or does not for one loading: "dans l'enveloppe", "trop arrière de 0.0112 m",
// "masse hors de l'enveloppe (250.00 à 450.00 kg), MTOW dépassée de 10.20 kg"… or why the envelope is not
// valid.
std::string CheckText(const Envelope& envelope, const PointCheck& check);

// The line under the load sheet: the loaded aircraft, and its fuel path when it has fuel lines.
VerdictText LoadVerdict(const LoadingCheck& check);
// The limit cases: every loading inside, or the worst one line by line; then the heaviest loading when it
// exceeds the MTOW. Empty without limit cases.
VerdictText LimitsVerdict(const LoadingCheck& check);

} // namespace pesavia
