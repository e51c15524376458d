/*
 * Turns a weighing's envelope points, load-sheet totals and axis limit texts into chart series and
 * axis settings. Each function reads its texts through LitNombre and skips quietly whatever does
 * not read, so a partly filled grid still gives a chart.
 */
#include "sheet/envelope_series.h"

#include "store/numbers.h"

#include <cmath>
#include <optional>

namespace pesavia {

void AjouteAretes(Chart& chart, const std::vector<Pesee::Point>& envelope) {
    const size_t n = envelope.size();
    // Reads point i on demand, so each point is parsed twice: once as the start of its own edge
    // and once as the end of the previous one.
    const auto point = [&](size_t i) -> std::optional<ChartPoint> {
        const auto arm = LitNombre(envelope[i].bras), mass = LitNombre(envelope[i].masse);
        if (!arm || !mass) return std::nullopt;
        return ChartPoint{*arm, *mass};
    };
    for (size_t i = 0; i < n; ++i) {
        const auto from = point(i);
        if (!from) continue;
        LineSeries edge;
        edge.points.push_back(*from);
        // The last point's edge goes back to point 0, which closes the polygon.
        if (const auto to = point(i + 1 < n ? i + 1 : 0)) edge.points.push_back(*to);
        chart.lines.push_back(std::move(edge));
    }
}

void AjoutePointCharge(Chart& chart, const Pesee::LigneDevis& totaux, long double verticalSpan) {
    const auto arm = LitNombre(totaux.bras), mass = LitNombre(totaux.masse);
    if (!arm || !mass) return;
    BubbleSeries bubble;
    bubble.centre = {*arm, *mass};
    bubble.radius = std::nearbyint(verticalSpan / 50); // the default rounding: halves to even
    chart.bubble = bubble;
}

void AppliqueLimites(ChartAxis& axis, std::string_view minimum, std::string_view maximum, int divisions) {
    const auto lo = LitNombre(minimum), hi = LitNombre(maximum);
    if (!lo || !hi) return;
    // When setRange throws on a reversed range, the function leaves before the increment is
    // touched, so the step the axis had stays as it was.
    Chart::setRange(axis, *lo, *hi);
    if (divisions <= 0) return;
    if (const long double step = TruncToFirstDigit(std::fabs(*hi - *lo) / divisions); step > 0)
        axis.increment = step;
}

} // namespace pesavia
