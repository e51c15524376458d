#pragma once
#include "sheet/chart.h"
#include "sheet/pesee.h"

#include <string_view>
#include <vector>

namespace pesavia {

// What the sheet's chart and the report's picture build alike from a weighing: series and axis limits.

// One line series per envelope point whose arm and mass read: the point, then the next point (the first
// one after the last) when that one reads too.
void AjouteAretes(Chart& chart, const std::vector<Pesee::Point>& envelope);

// The loaded aircraft, from the load sheet's totals when their arm and mass read: a disc whose radius is
// the vertical span / 50, rounded to the nearest integer, halves to even.
void AjoutePointCharge(Chart& chart, const Pesee::LigneDevis& totaux, long double verticalSpan);

// One axis's limits, when both texts read: the axis becomes manual with that range (a minimum above the
// maximum fails with Error("Axis Maximum Value must be >= Minimum")) and, with a division count above 0,
// its label step becomes TruncToFirstDigit(|maximum - minimum| / divisions); equal limits give a step of
// 0, which keeps the step the axis had.
void AppliqueLimites(ChartAxis& axis, std::string_view minimum, std::string_view maximum, int divisions);

} // namespace pesavia
