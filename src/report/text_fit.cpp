#include "report/text_fit.h"

#include <algorithm>
#include <vector>

namespace pesavia {

namespace {

constexpr std::string_view Ellipsis = "…";
// Rounding slack, in the box's unit: a text exactly as wide as its box fits.
constexpr double Slack = 1e-6;

// The byte offsets where the text may be cut: the end of each character.
std::vector<std::size_t> CharacterEnds(std::string_view text) {
    std::vector<std::size_t> ends;
    for (std::size_t i = 1; i <= text.size(); ++i)
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ends.push_back(i);
    return ends;
}

// The text cut after `end` bytes, without the blanks left before the cut, and marked as cut.
std::string Cut(std::string_view text, std::size_t end) {
    std::string_view kept = text.substr(0, end);
    while (!kept.empty() && kept.back() == ' ')
        kept.remove_suffix(1);
    return std::string(kept) + std::string(Ellipsis);
}

} // namespace

FittedText FitText(const std::string& text, double points, double width, const TextWidth& measure) {
    double wide = measure(text, points);
    if (wide <= width + Slack) return {text, points};
    // Outline fonts scale with their size: the size that fits is nearly proportional; a few rounds absorb
    // what kerning and rounding add.
    const double floor = std::min(points, MinimumTextPoints);
    double size = points;
    for (int round = 0; round < 4 && size > floor; ++round) {
        size = std::max(floor, size * width / wide * (round == 0 ? 1 : 0.999));
        wide = measure(text, size);
        if (wide <= width + Slack) return {text, size};
    }
    // At the smallest size: the longest start that fits with its mark, found by halving.
    const std::vector<std::size_t> ends = CharacterEnds(text);
    std::size_t fits = 0, tooLong = ends.size(); // how many characters are kept
    while (tooLong - fits > 1) {
        const std::size_t middle = (fits + tooLong) / 2;
        if (measure(Cut(text, ends[middle - 1]), floor) <= width + Slack)
            fits = middle;
        else
            tooLong = middle;
    }
    return {Cut(text, fits == 0 ? 0 : ends[fits - 1]), floor};
}

double FitWrappedPoints(double points, double height, const WrappedHeight& measure) {
    if (measure(points) <= height + Slack) return points;
    const double floor = std::min(points, MinimumTextPoints);
    if (measure(floor) > height + Slack) return floor;
    // A text wraps onto whole lines, so its height falls in steps as it shrinks: halve the interval between
    // a size that fits and one that does not, to a tenth of a point.
    double fits = floor, tooBig = points;
    while (tooBig - fits > 0.1) {
        const double middle = (fits + tooBig) / 2;
        (measure(middle) <= height + Slack ? fits : tooBig) = middle;
    }
    return fits;
}

} // namespace pesavia
