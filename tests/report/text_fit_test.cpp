#include "report/text_fit.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pesavia::test {
namespace {

// Every character half as wide as the size in points: widths in points, easy to work out.
double CharacterCount(std::string_view text) {
    double n = 0;
    for (char c : text)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}
double HalfEm(std::string_view text, double points) {
    return CharacterCount(text) * points / 2;
}

TEST(TextFitTest, shrinksDownToTheMinimumThenCutsTheEnd) {
    const struct {
        const char* what;
        std::string text;
        double points, width;
        FittedText expected;
    } cases[] = {
        {"fits as it is", "12.50", 7, 20, {"12.50", 7}},
        {"exactly as wide as its box", "12.50", 8, 20, {"12.50", 8}},
        {"empty", "", 7, 0, {"", 7}},
        {"smaller, whole, with its sign", "-12345678.00", 7, 36, {"-12345678.00", 6}},
        {"smaller, not down to the minimum", "-1234.00", 8, 30, {"-1234.00", 7.5}},
        // At 6 points a character is 3 wide: 36 holds eleven characters and the mark; the blank before the
        // cut goes.
        {"cut after a word", "env. 298,6 kg (pesée club)", 8, 36, {"env. 298,6…", 6}},
        {"cut in a word", "env. 298,6 kg (pesée club)", 8, 40, {"env. 298,6 k…", 6}},
        {"an accented letter kept whole", "pesée club", 8, 15, {"pesé…", 6}},
        {"a text already small is not made larger", "abcdefghij", 5, 20, {"abcdefg…", 5}},
        {"a box too narrow for anything but the mark", "abc", 9, 2, {"…", 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const FittedText fitted = FitText(c.text, c.points, c.width, HalfEm);
        EXPECT_EQ(fitted.text, c.expected.text);
        EXPECT_NEAR(fitted.points, c.expected.points, 1e-9);
    }
}

// Real fonts do not scale exactly: kerning and rounding make a smaller size a little wider than its share.
TEST(TextFitTest, findsASizeThatFitsWhenWidthsDoNotScaleExactly) {
    const TextWidth rounded = [](std::string_view text, double points) { return HalfEm(text, points) + 0.4; };
    const FittedText fitted = FitText("-12345678.00", 7, 38, rounded);
    EXPECT_EQ(fitted.text, "-12345678.00");
    EXPECT_LE(rounded(fitted.text, fitted.points), 38);
    EXPECT_GT(fitted.points, 6.2);
}

// A text of 100 characters half an em wide, wrapped in a box 100 points wide, in lines 1.2 em high: the
// height falls in steps as the size shrinks and a line more fits.
double Wrapped(double points) {
    const double perLine = std::floor(100 / (points / 2));
    return std::ceil(100 / perLine) * points * 1.2;
}

TEST(TextFitTest, aWrappedTextTallerThanItsBoxIsDrawnSmallerDownToTheMinimum) {
    // At 10 points: 20 characters a line, 5 lines, 60 high.
    EXPECT_EQ(FitWrappedPoints(10, 60, Wrapped), 10);
    EXPECT_EQ(FitWrappedPoints(10, 200, Wrapped), 10);
    // 50 high: five lines fit up to 50 / 6 points (8.33), the largest size found within a tenth.
    const double points = FitWrappedPoints(10, 50, Wrapped);
    EXPECT_LE(Wrapped(points), 50);
    EXPECT_GT(points, 50.0 / 6 - 0.1);
    // Too tall even at 6 points: 6 points, cut at the bottom.
    EXPECT_EQ(FitWrappedPoints(10, 10, Wrapped), MinimumTextPoints);
    // A text already smaller than the minimum is not made larger.
    EXPECT_EQ(FitWrappedPoints(5, 1, Wrapped), 5);
}

} // namespace
} // namespace pesavia::test
