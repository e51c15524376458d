#pragma once
#include "controls/grid.h"
#include "sheet/chart.h"

#include <string_view>

namespace pesavia {

// What the sheet's chart and the report's picture build alike from the sheet: series and axis limits.

// One line series per point of the envelope grid (rows 1 to n, arm in column 1, mass in column 2) whose
// cells read: the point, then the next point (the first one after the last) when that one reads too.
void AjouteAretes(Chart& chart, const Grid& envelope);

// The loaded aircraft, from the last row of the load sheet (arm in column 1, total mass in column 2) when
// the grid has a line below its header and both cells read: a disc whose radius is the vertical span / 50,
// rounded to the nearest integer, halves to even.
void AjoutePointCharge(Chart& chart, const Grid& devis, long double verticalSpan);

// One axis's limits, when both texts read: the axis becomes manual with that range (a minimum above the
// maximum fails with Error("Axis Maximum Value must be >= Minimum")) and, with a division count above 0,
// its label step becomes TruncToFirstDigit(|maximum - minimum| / divisions); equal limits give a step of
// 0, which keeps the step the axis had.
void AppliqueLimites(ChartAxis& axis, std::string_view minimum, std::string_view maximum, int divisions);

} // namespace pesavia
