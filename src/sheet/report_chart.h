#pragma once
#include "sheet/chart.h"
#include "sheet/fiche.h"

namespace pesavia {

// The report's picture of the envelope chart: the sheet's chart settings at the picture's 411 x 332
// pixels, its series rebuilt from the sheet's grids and its axes from the sheet's limit fields. An axis
// whose minimum is above its maximum fails with Error("Axis Maximum Value must be >= Minimum").
Chart ReportChart(const TFormFiche& fiche);

} // namespace pesavia
