#include "sheet/envelope_series.h"

#include "sheet/grid_cells.h"
#include "store/numbers.h"

#include <cmath>
#include <optional>

namespace pesavia {

void AjouteAretes(Chart& chart, const Grid& g) {
    const int n = g.rowCount() - 1;
    const auto point = [&](int row) -> std::optional<ChartPoint> {
        const auto arm = LitCellule(g, 1, row), mass = LitCellule(g, 2, row);
        if (!arm || !mass) return std::nullopt;
        return ChartPoint{*arm, *mass};
    };
    for (int i = 1; i <= n; ++i) {
        const auto from = point(i);
        if (!from) continue;
        LineSeries edge;
        edge.points.push_back(*from);
        if (const auto to = point(i < n ? i + 1 : 1)) edge.points.push_back(*to);
        chart.lines.push_back(std::move(edge));
    }
}

void AjoutePointCharge(Chart& chart, const Grid& devis, long double verticalSpan) {
    if (devis.rowCount() <= 1) return;
    const int total = devis.rowCount() - 1;
    const auto arm = LitCellule(devis, 1, total), mass = LitCellule(devis, 2, total);
    if (!arm || !mass) return;
    BubbleSeries bubble;
    bubble.centre = {*arm, *mass};
    bubble.radius = std::nearbyint(verticalSpan / 50); // the default rounding: halves to even
    chart.bubble = bubble;
}

void AppliqueLimites(ChartAxis& axis, std::string_view minimum, std::string_view maximum, int divisions) {
    const auto lo = LitNombre(minimum), hi = LitNombre(maximum);
    if (!lo || !hi) return;
    Chart::setRange(axis, *lo, *hi);
    if (divisions <= 0) return;
    if (const long double step = TruncToFirstDigit(std::fabs(*hi - *lo) / divisions); step > 0)
        axis.increment = step;
}

} // namespace pesavia
