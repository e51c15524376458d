#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace pesavia {

// The smallest size a text is drawn at to fit its box: below 6 points a printed figure is no longer read
// with certainty.
inline constexpr double MinimumTextPoints = 6;

// The width of a text drawn at a size in points, in the same unit as the box's width.
using TextWidth = std::function<double(std::string_view text, double points)>;

struct FittedText {
    std::string text;
    double points = 0;
};

// A one-line text in a box `width` wide: as it is when it fits; otherwise drawn smaller until it fits, down
// to MinimumTextPoints (or its own size when that is smaller); and only then cut at its end, where "…"
// shows the cut. Its start is never lost, whatever its alignment.
FittedText FitText(const std::string& text, double points, double width, const TextWidth& measure);

// The height of a text wrapped within its box's width when drawn at a size in points.
using WrappedHeight = std::function<double(double points)>;

// The size of a text wrapped within a box `height` high: its own size when it fits; otherwise the largest
// smaller size at which it fits, down to MinimumTextPoints (or its own size when that is smaller), below
// which what does not fit is cut at the box's bottom.
double FitWrappedPoints(double points, double height, const WrappedHeight& measure);

} // namespace pesavia
