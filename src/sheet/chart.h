#pragma once
#include "controls/control.h"
#include "sheet/cg_region.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pesavia {

struct ChartPoint {
    long double x = 0, y = 0;
    friend bool operator==(const ChartPoint&, const ChartPoint&) = default;
};

// One envelope edge: one or two points, drawn as a line.
struct LineSeries {
    std::vector<ChartPoint> points;
    Rgb color{0, 0, 255};
    int penWidth = 3;
    double markerPixels = 0; // the radius of a disc drawn at every point; 0 for none
};

// The loaded aircraft: a round disc whose radius is given in units of the vertical axis.
struct BubbleSeries {
    ChartPoint centre;
    long double radius = 0;
    Rgb color{0, 128, 0};
};

// What the loading check adds: the fuel burnt from the loaded aircraft down to its zero-fuel point (a curve
// and a ring), and the set of every loading of the limit cases (its outline, thin and dashed) with its
// forward-most and aft-most loadings marked.
struct LoadingSeries {
    std::optional<CgCurve> fuelPath;
    std::optional<ChartPoint> zeroFuel;
    std::optional<CgRegion> loadings;
    std::optional<ChartPoint> forwardMost, aftMost;
    static constexpr Rgb kFuelColor{0, 128, 0}, kLoadingsColor{200, 0, 160};
};

struct ChartAxis {
    std::string title;
    bool automatic = true;                // range taken from the series
    long double minimum = 0, maximum = 0; // the range when manual
    long double increment = 0;            // the label step; 0 or less: a step chosen from the range
    int startOffset = 0, endOffset = 0;   // pixels kept free inside each end of the axis
    bool minorGrid = true;
    bool minorTicks = true;
};

// Positions in the chart's own pixels, y downwards.
struct PixelPoint {
    double x = 0, y = 0;
};

struct PixelRect {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// One text to draw: anchored at a point, aligned around it, optionally turned a quarter anticlockwise
// (then the alignment applies to the turned text).
struct ChartText {
    enum class Align { Start, Centre, End };
    std::string text;
    PixelPoint at;
    Align horizontal = Align::Centre, vertical = Align::Centre;
    double fontPixels = 0;
    bool turned = false;
};

struct AxisLabel {
    long double value = 0;
    std::string text;
    double pixel = 0; // along the axis: x for the horizontal axis, y for the vertical one
};

// One axis laid out along a length of pixels.
struct AxisLayout {
    long double minimum = 0, maximum = 0; // the range drawn (equal limits widened by 1 each way)
    long double step = 0;                 // the label step
    long long every = 1;                  // one step in `every` carries a label: the thinning
    int decimals = 0;                     // of every label's text
    double startPixel = 0, endPixel = 0;  // where the minimum and the maximum lie
    std::vector<double> ticks;            // one mark per step, when the steps are far enough apart
    std::vector<AxisLabel> labels;

    double pixelOf(long double value) const;
    long double valueAt(double pixel) const;
};

// The whole chart in pixels for one size: what a painter draws and what the pointer read-out inverts.
struct ChartLayout {
    // Fonts of the chart, in pixels at the laid-out size, and the widths the layout assumes for their
    // characters (those of a Helvetica-metric sans such as Liberation Sans, the family the painters use).
    static constexpr double kLabelFontPixels = 10, kTitleFontPixels = 11;
    static constexpr double kTickPixels = 4;
    // The estimated width of a label text in the label font.
    static double LabelWidth(std::string_view text);

    double width = 0, height = 0;
    PixelRect plot; // the frame of the plotting area
    AxisLayout bottom, left;
    std::vector<ChartText> texts; // axis labels and axis titles

    struct Line {
        std::vector<PixelPoint> points;
        Rgb color;
        double penWidth = 1;
        bool dashed = false;
        double markerPixels = 0;
    };
    // Series that draw something: an edge to a point that did not read does not, unless its points are
    // marked; then the loading check's curves and marks.
    std::vector<Line> lines;
    struct Disc {
        PixelPoint centre;
        double radius = 0;
        Rgb color;
    };
    std::optional<Disc> bubble; // drawn over the lines
    std::optional<Disc> ring;   // the zero-fuel point: a circle of the bubble's size, not filled
};

// The envelope chart as a description: series, axes and its size in pixels. Its layout decides every
// pixel, so the screen, the report and the pointer read-out agree.
class Chart : public Control {
  public:
    Chart();

    std::vector<LineSeries> lines;
    std::optional<BubbleSeries> bubble;
    LoadingSeries loading;
    ChartAxis bottom, left;
    bool tracking = false; // whether pointer moves update the read-out

    int width() const { return width_; }
    int height() const { return height_; }
    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    void clearSeries();
    // Makes the axis manual with the range [minimum, maximum]; a maximum below the minimum fails with
    // Error("Axis Maximum Value must be >= Minimum"). Equal limits are allowed.
    static void setRange(ChartAxis& axis, long double minimum, long double maximum);
    // The range in force: the manual one, or the extent of the series when automatic.
    std::pair<long double, long double> range(const ChartAxis& axis) const;
    // The chart laid out at a size in pixels; layout() at its own size.
    ChartLayout layout(double width, double height) const;
    ChartLayout layout() const { return layout(width_, height_); }
    // The axis values under a pixel of the chart at its own size.
    long double valueAtX(int px) const;
    long double valueAtY(int py) const;
    // Tells the views that the description was rebuilt.
    void redrawn() { changed(); }

    std::function<void(int x, int y)> OnMouseMove;
    // The pointer moves over the chart, at a pixel of the chart at its own size.
    void mouseMove(int x, int y) {
        if (OnMouseMove) OnMouseMove(x, y);
    }

  private:
    // The loading check's curves, marks and ring, at the layout's scale.
    void LayLoading(ChartLayout& out, const std::function<PixelPoint(const ChartPoint&)>& at) const;

    int width_ = 298, height_ = 274; // the sheet's chart
};

} // namespace pesavia
