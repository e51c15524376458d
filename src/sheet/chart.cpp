#include "chart.h"

#include "base/error.h"
#include "sheet/cg_polyline.h"
#include "store/numbers.h"

#include <algorithm>
#include <cmath>

namespace pesavia {

namespace {

// Vertical room of one line of each font, and the room around the drawing.
constexpr double kLabelLinePixels = 12, kTitleLinePixels = 13;
constexpr double kMarginPixels = 4;
// Clear space kept between two neighbouring labels of the horizontal axis; the vertical axis's labels
// may touch but not overlap.
constexpr double kLabelGapPixels = 4;
// Steps closer than this get no marks of their own: they would merge into a bar.
constexpr double kMinTickPitchPixels = 3;
// More decimals than this would show noise, not a step an operator chose.
constexpr int kMaxDecimals = 6;
// More labels or marks than an axis has pixels for is a step out of proportion with the range.
constexpr std::size_t kMaxMarks = 2000;
// Slack on the label indices, so that a limit that is a multiple of the step keeps its label.
constexpr long double kIndexSlack = 1e-9L;

// The smallest of 1, 2 or 5 times a power of ten that gives at most ten steps over the span.
long double AutomaticStep(long double span) {
    const long double rough = span / 10;
    const long double power = std::pow(10.0L, std::floor(std::log10(rough)));
    for (long double f : {1.0L, 2.0L, 5.0L})
        if (f * power >= rough * (1 - kIndexSlack)) return f * power;
    return 10 * power;
}

// The decimals that show every multiple of the step exactly.
int DecimalsOf(long double step) {
    for (int n = 0; n < kMaxDecimals; ++n) {
        const long double scaled = step * std::pow(10.0L, n);
        if (std::fabs(scaled - std::round(scaled)) <= 1e-9L * std::max(1.0L, std::fabs(scaled))) return n;
    }
    return kMaxDecimals;
}

// What an axis shows before it is given its pixels: the range, the step and the widest label text.
struct AxisPlan {
    long double minimum = 0, maximum = 0, step = 0;
    int decimals = 0;
    double widestLabel = 0;
};

AxisPlan PlanAxis(const ChartAxis& axis, std::pair<long double, long double> range) {
    AxisPlan p;
    p.minimum = range.first;
    p.maximum = range.second;
    if (!(p.maximum > p.minimum)) { // equal limits: a range of no width cannot be drawn
        p.minimum -= 1;
        p.maximum += 1;
    }
    const long double span = p.maximum - p.minimum;
    p.step = axis.increment > 0 && std::isfinite(axis.increment) ? axis.increment : AutomaticStep(span);
    p.decimals = DecimalsOf(p.step);
    // The labels lie between the limits, so none has more digits or signs than the limits' texts.
    p.widestLabel = std::max(ChartLayout::LabelWidth(FormatNombre(p.minimum, p.decimals)),
                             ChartLayout::LabelWidth(FormatNombre(p.maximum, p.decimals)));
    return p;
}

// Lays an axis along its pixels. Every step is marked when the marks stay apart; labels go on every
// `every`-th step, `every` being the smallest count for which neighbouring labels, each `labelPixels`
// long along the axis, do not overlap.
AxisLayout LayAxis(const AxisPlan& p, double startPixel, double endPixel, double labelPixels) {
    AxisLayout a;
    a.minimum = p.minimum;
    a.maximum = p.maximum;
    a.step = p.step;
    a.decimals = p.decimals;
    a.startPixel = startPixel;
    a.endPixel = endPixel;
    const long double span = p.maximum - p.minimum;
    const double length = std::fabs(endPixel - startPixel);
    if (!std::isfinite(span) || !(length > 0)) return a;
    const double pitch = static_cast<double>(length * (p.step / span));
    if (!(pitch > 0) || !std::isfinite(pitch)) return a;

    const double every = std::max(1.0, std::ceil(labelPixels / pitch));
    if (every > 1e15) return a; // a step far too fine for any label to be shown
    a.every = static_cast<long long>(every);
    const long double labelStep = p.step * a.every;
    const long double first = std::ceil(p.minimum / labelStep - kIndexSlack);
    const long double last = std::floor(p.maximum / labelStep + kIndexSlack);
    // The counts bound the loops too: far from zero, adding 1 to an index no longer changes it.
    for (long double i = first; i <= last && a.labels.size() < kMaxMarks; ++i) {
        long double v = i * labelStep;
        if (i == 0) v = 0;
        a.labels.push_back({v, FormatNombre(v, p.decimals), a.pixelOf(v)});
    }
    if (pitch >= kMinTickPitchPixels) {
        const long double from = std::ceil(p.minimum / p.step - kIndexSlack);
        const long double to = std::floor(p.maximum / p.step + kIndexSlack);
        for (long double i = from; i <= to && a.ticks.size() < kMaxMarks; ++i)
            a.ticks.push_back(a.pixelOf(i * p.step));
    }
    return a;
}

} // namespace

double AxisLayout::pixelOf(long double value) const {
    const long double span = maximum - minimum;
    if (!(span > 0)) return startPixel;
    return startPixel + static_cast<double>((value - minimum) / span * (endPixel - startPixel));
}

long double AxisLayout::valueAt(double pixel) const {
    const double length = endPixel - startPixel;
    if (length == 0) return minimum;
    return minimum + static_cast<long double>(pixel - startPixel) / length * (maximum - minimum);
}

double ChartLayout::LabelWidth(std::string_view text) {
    double em = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            em += 0.556;
        else if (c == '.' || c == ',' || c == ' ')
            em += 0.278;
        else if (c == '-')
            em += 0.333;
        else
            em += 0.667; // letters do not occur in labels; a generous width if they ever do
    }
    return em * kLabelFontPixels;
}

Chart::Chart() {
    bottom.title = "Bras de levier (m)";
    left.title = "Masse (kg)";
    setVisible(false);
}

void Chart::clearSeries() {
    lines.clear();
    bubble.reset();
    loading = {};
}

void Chart::setRange(ChartAxis& axis, long double minimum, long double maximum) {
    if (maximum < minimum) throw Error("Axis Maximum Value must be >= Minimum");
    axis.automatic = false;
    axis.minimum = minimum;
    axis.maximum = maximum;
}

std::pair<long double, long double> Chart::range(const ChartAxis& axis) const {
    if (!axis.automatic) return {axis.minimum, axis.maximum};
    const bool horizontal = &axis == &bottom;
    bool any = false;
    long double lo = 0, hi = 0;
    const auto take = [&](long double v) {
        lo = any ? std::min(lo, v) : v;
        hi = any ? std::max(hi, v) : v;
        any = true;
    };
    for (const auto& s : lines)
        for (const auto& p : s.points)
            take(horizontal ? p.x : p.y);
    if (bubble) take(horizontal ? bubble->centre.x : bubble->centre.y);
    return {lo, hi};
}

ChartLayout Chart::layout(double width, double height) const {
    using Align = ChartText::Align;
    ChartLayout out;
    out.width = width;
    out.height = height;
    const AxisPlan px = PlanAxis(bottom, range(bottom));
    const AxisPlan py = PlanAxis(left, range(left));

    // From the bottom up: the title, the labels, the marks, then the plot. The top keeps room for half of
    // the highest label.
    PixelRect& plot = out.plot;
    plot.top = std::max(kMarginPixels, kLabelLinePixels / 2 + 1);
    const double plotBottom =
        height - kMarginPixels - kTitleLinePixels - 2 - kLabelLinePixels - ChartLayout::kTickPixels - 1;
    plot.height = std::max(0.0, std::floor(plotBottom) - plot.top);
    out.left = LayAxis(py, plot.bottom() - left.startOffset, plot.top + left.endOffset, kLabelLinePixels);

    // From the left: the turned title, the widest label shown, the marks, then the plot. The right keeps
    // room for half of the last label.
    double leftLabels = 0;
    for (const AxisLabel& l : out.left.labels)
        leftLabels = std::max(leftLabels, ChartLayout::LabelWidth(l.text));
    // The frame lies on whole pixels: its lines stay sharp and the axes' ends fall on pixels.
    plot.left = std::ceil(kMarginPixels + kTitleLinePixels + 3 + leftLabels + 2 + ChartLayout::kTickPixels);
    const double rightRoom = std::max(2 * kMarginPixels, px.widestLabel / 2 + 2 - bottom.endOffset);
    plot.width = std::max(0.0, std::floor(width - rightRoom) - plot.left);
    out.bottom = LayAxis(px, plot.left + bottom.startOffset, plot.right() - bottom.endOffset,
                         px.widestLabel + kLabelGapPixels);

    for (const AxisLabel& l : out.bottom.labels)
        out.texts.push_back({l.text,
                             {l.pixel, plot.bottom() + ChartLayout::kTickPixels + 1},
                             Align::Centre,
                             Align::Start,
                             ChartLayout::kLabelFontPixels,
                             false});
    for (const AxisLabel& l : out.left.labels)
        out.texts.push_back({l.text,
                             {plot.left - ChartLayout::kTickPixels - 2, l.pixel},
                             Align::End,
                             Align::Centre,
                             ChartLayout::kLabelFontPixels,
                             false});
    out.texts.push_back({bottom.title,
                         {plot.left + plot.width / 2, height - kMarginPixels},
                         Align::Centre,
                         Align::End,
                         ChartLayout::kTitleFontPixels,
                         false});
    out.texts.push_back({left.title,
                         {kMarginPixels, plot.top + plot.height / 2},
                         Align::Centre,
                         Align::Start,
                         ChartLayout::kTitleFontPixels,
                         true});

    const auto at = [&](const ChartPoint& p) {
        return PixelPoint{out.bottom.pixelOf(p.x), out.left.pixelOf(p.y)};
    };
    for (const LineSeries& s : lines) {
        // An edge whose other end did not read holds one point, or one point twice: it draws nothing.
        const bool drawn = std::any_of(s.points.begin(), s.points.end(),
                                       [&](const ChartPoint& p) { return !(p == s.points.front()); });
        if (!drawn && !(s.markerPixels > 0)) continue;
        ChartLayout::Line line{{}, s.color, static_cast<double>(s.penWidth), s.markerPixels};
        for (const ChartPoint& p : s.points)
            line.points.push_back(at(p));
        out.lines.push_back(std::move(line));
    }
    if (bubble) {
        // Round: its radius is measured on the vertical scale, in both directions.
        const double perUnit = std::fabs(out.left.pixelOf(1) - out.left.pixelOf(0));
        out.bubble = ChartLayout::Disc{at(bubble->centre), static_cast<double>(bubble->radius) * perUnit,
                                       bubble->color};
    }
    LayLoading(out, at);
    return out;
}

void Chart::LayLoading(ChartLayout& out, const std::function<PixelPoint(const ChartPoint&)>& at) const {
    using Align = ChartText::Align;
    // Curves are drawn through the axes' own mapping, close enough to the real curve at this size.
    const auto map = [](const AxisLayout& axis) {
        return AxisMap::Through(axis.minimum, axis.pixelOf(axis.minimum), axis.maximum,
                                axis.pixelOf(axis.maximum));
    };
    const AxisMap arms = map(out.bottom), masses = map(out.left);
    const auto line = [&](const std::vector<CgPoint>& points, Rgb color, double width, bool dashed) {
        ChartLayout::Line l{{}, color, width, dashed};
        for (const CgPoint& p : points)
            l.points.push_back(at({p.arm, p.mass}));
        out.lines.push_back(std::move(l));
    };
    if (loading.loadings)
        line(RegionOutline(*loading.loadings, arms, masses), LoadingSeries::kLoadingsColor, 1, true);
    const auto mark = [&](const ChartPoint& p, const char* text, bool before) {
        constexpr double arm = 4;
        const PixelPoint c = at(p);
        out.lines.push_back(
            {{{c.x - arm, c.y - arm}, {c.x + arm, c.y + arm}}, LoadingSeries::kLoadingsColor, 1.5});
        out.lines.push_back(
            {{{c.x - arm, c.y + arm}, {c.x + arm, c.y - arm}}, LoadingSeries::kLoadingsColor, 1.5});
        out.texts.push_back({text,
                             {before ? c.x - arm - 2 : c.x + arm + 2, c.y},
                             before ? Align::End : Align::Start,
                             Align::Centre,
                             ChartLayout::kLabelFontPixels,
                             false});
    };
    if (loading.forwardMost) mark(*loading.forwardMost, "AV", true);
    if (loading.aftMost) mark(*loading.aftMost, "AR", false);
    if (loading.fuelPath)
        line(CurvePolyline(*loading.fuelPath, arms, masses), LoadingSeries::kFuelColor, 2, false);
    if (loading.zeroFuel) {
        const double radius = out.bubble && out.bubble->radius > 0 ? out.bubble->radius : 4;
        out.ring = ChartLayout::Disc{at(*loading.zeroFuel), radius, LoadingSeries::kFuelColor};
    }
}

long double Chart::valueAtX(int px) const {
    return layout().bottom.valueAt(px);
}

long double Chart::valueAtY(int py) const {
    return layout().left.valueAt(py);
}

} // namespace pesavia
