#include "sheet/historique_chart.h"

#include "store/dates.h"
#include "store/numbers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace pesavia {

namespace {

constexpr double kPointPixels = 3, kChoisiePixels = 5;

bool Bissextile(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The date as a year and the part of it gone by at its midday.
long double AnneeDecimale(const Date& d) {
    static constexpr int kCumul[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool bissextile = Bissextile(d.year);
    const int jour = kCumul[d.month - 1] + (d.month > 2 && bissextile ? 1 : 0) + d.day - 1;
    return d.year + (jour + 0.5L) / (bissextile ? 366 : 365);
}

std::optional<long double> Annee(const PeseeHistorique& p) {
    const auto date = LitDate(p[Champ::Date]);
    if (!date) return std::nullopt;
    return AnneeDecimale(*date);
}

std::optional<ChartPoint> Point(const PeseeHistorique& p, CourbeHistorique courbe) {
    const auto annee = Annee(p);
    const auto valeur = LitNombre(p[courbe == CourbeHistorique::Masse ? Champ::MasseVide : Champ::BrasVide]);
    if (!annee || !valeur) return std::nullopt;
    return ChartPoint{*annee, *valeur};
}

} // namespace

void TraceHistorique(Chart& chart, CourbeHistorique courbe, const std::vector<PeseeHistorique>& chrono,
                     int choisie) {
    chart.clearSeries();
    chart.bottom.title = "Année";
    chart.left.title = courbe == CourbeHistorique::Masse ? "Masse à vide (kg)" : "Bras de levier (m)";

    LineSeries serie{.penWidth = 2, .markerPixels = kPointPixels};
    std::optional<ChartPoint> marquee;
    for (std::size_t i = 0; i < chrono.size(); ++i) {
        const auto point = Point(chrono[i], courbe);
        if (!point) continue;
        serie.points.push_back(*point);
        if (static_cast<int>(i) == choisie) marquee = point;
    }
    if (serie.points.empty()) {
        chart.setVisible(false);
        chart.redrawn();
        return;
    }

    // Both plots span the same whole years, those of every dated weighing with a quarter of a year at least
    // beyond the first and the last, so that they line up and no mark sits on the frame.
    long double premiere = serie.points.front().x, derniere = premiere;
    for (const PeseeHistorique& p : chrono)
        if (const auto annee = Annee(p)) {
            premiere = std::min(premiere, *annee);
            derniere = std::max(derniere, *annee);
        }
    Chart::setRange(chart.bottom, std::floor(premiere - 0.25L), std::ceil(derniere + 0.25L));
    chart.bottom.increment = 1;
    const auto [yMin, yMax] = std::minmax_element(serie.points.begin(), serie.points.end(),
                                                  [](const auto& a, const auto& b) { return a.y < b.y; });
    // The values with a margin above and below, never less than a kilogram or a centimetre, so that a single
    // weighing or equal ones sit in the middle.
    const long double marge =
        std::max((yMax->y - yMin->y) / 8, courbe == CourbeHistorique::Masse ? 1.0L : 0.01L);
    Chart::setRange(chart.left, yMin->y - marge, yMax->y + marge);
    chart.left.increment = 0;
    chart.lines.push_back(std::move(serie));

    if (marquee) {
        // The disc's radius is counted on the vertical scale: so many pixels at the chart's size.
        const AxisLayout vertical = chart.layout().left;
        const long double parUnite = std::fabs(vertical.pixelOf(1) - vertical.pixelOf(0));
        if (parUnite > 0)
            chart.bubble = BubbleSeries{.centre = *marquee, .radius = kChoisiePixels / parUnite};
    }
    chart.setVisible(true);
    chart.redrawn();
}

} // namespace pesavia
