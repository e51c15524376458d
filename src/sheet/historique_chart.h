#pragma once
#include "sheet/chart.h"
#include "sheet/historique_pesees.h"

#include <vector>

namespace pesavia {

// The history's two small plots over the years, drawn by the envelope chart's painter: the corrected empty
// mass, and its arm.
enum class CourbeHistorique { Masse, Bras };

// Rebuilds the chart: the weighings of `chrono` (oldest first) whose date and value read, joined in that
// order and each marked, over an axis of years; the weighing `choisie` (an index of `chrono`, -1 for none)
// marked larger in green. With nothing to draw, the chart is hidden.
void TraceHistorique(Chart& chart, CourbeHistorique courbe, const std::vector<PeseeHistorique>& chrono,
                     int choisie);

} // namespace pesavia
