#include "sheet/report_chart.h"

#include "sheet/envelope_series.h"

namespace pesavia {

Chart ReportChart(const TFormFiche& f) {
    // A new chart takes over the settings, not the sheet chart's observers or pointer handler.
    Chart chart;
    chart.bottom = f.Chart1.bottom;
    chart.left = f.Chart1.left;
    chart.setSize(411, 332);
    chart.setVisible(true);

    AjouteAretes(chart, f.AdvStringGrid2);
    const auto [lo, hi] = f.Chart1.range(f.Chart1.left);
    AjoutePointCharge(chart, f.AdvStringGridDevis, hi - lo);
    AppliqueLimites(chart.bottom, f.EditXmin.text(), f.EditXmax.text(), f.SpinEditXMineur.value());
    AppliqueLimites(chart.left, f.EditYmin.text(), f.EditYmax.text(), f.SpinEditYMineur.value());
    return chart;
}

} // namespace pesavia
