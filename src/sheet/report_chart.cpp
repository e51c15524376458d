/*
 * Rebuilds the sheet's envelope chart for the report from the Pesee alone, at a fixed size, with
 * the same axes, series and limits.
 */
#include "sheet/report_chart.h"

#include "sheet/envelope_series.h"

namespace pesavia {

Chart ReportChart(const Pesee& p) {
    Chart chart;
    chart.bottom = p.axeX;
    chart.left = p.axeY;
    chart.setSize(411, 332);
    chart.setVisible(true);

    AjouteAretes(chart, p.enveloppe);
    AjoutePointCharge(chart, p.totaux, p.etendueVerticale);
    AppliqueLimites(chart.bottom, p.xMin, p.xMax, p.divisionsX);
    AppliqueLimites(chart.left, p.yMin, p.yMax, p.divisionsY);
    return chart;
}

} // namespace pesavia
