#pragma once
#include "sheet/chart.h"
#include "sheet/pesee.h"

namespace pesavia {

// The report's picture of the envelope chart: the sheet's chart settings at the picture's 411 x 332
// pixels, its series rebuilt from the weighing's envelope and totals and its axes from its limits. An axis
// whose minimum is above its maximum fails with Error("Axis Maximum Value must be >= Minimum").
Chart ReportChart(const Pesee& pesee);

} // namespace pesavia
