#pragma once
#include "controls/picture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pesavia {

class Chart;

// A report page described in millimetres; a painter only draws what it says.

struct ReportFont {
    std::string family = "Arial";
    double points = 9;
    bool bold = false, italic = false, underline = false;
    friend bool operator==(const ReportFont&, const ReportFont&) = default;
};

enum class ElementKind { Frame, BlackFrame, VerticalLine, Label, Memo, Picture };

// Where a text is anchored in its box: left at x, right at x + w, centred on x + w/2, or centred on the
// band's width whatever x is.
enum class TextAnchor { Left, Right, Centre, BandCentre };

// How a picture meets its box: at its own size (one picture pixel per design pixel) centred and cut to
// the box; at its own size from the box's top-left corner; or stretched to the box.
enum class PictureFit { CentredCut, TopLeft, Stretch };

// Design pixels of 96 per inch.
inline constexpr double MmPerDesignPixel = 25.4 / 96;

struct MmRect {
    double x = 0, y = 0, w = 0, h = 0;
    double right() const { return x + w; }
    double bottom() const { return y + h; }
};

struct ReportElement {
    std::string name;
    ElementKind kind = ElementKind::Label;
    MmRect box;
    ReportFont font;
    bool white = false; // white text (on a black band or frame) instead of black
    TextAnchor anchor = TextAnchor::Left;
    bool fitsText = false; // the box is as wide as the text, anchored as above
    bool wraps = false;    // the text wraps onto several lines within the box
    bool enabled = true;
    std::string text;               // labels
    std::vector<std::string> lines; // memos, one line per item
    PictureFit fit = PictureFit::Stretch;
    std::shared_ptr<const Image> picture;
    std::shared_ptr<const Chart> chart; // a chart picture, laid out at the box's design-pixel size

    bool isText() const { return kind == ElementKind::Label || kind == ElementKind::Memo; }
    // The height of one memo line: 3.7 mm at 7 points, in proportion for other sizes.
    double lineHeight() const { return font.points * 3.7 / 7; }
};

struct BandOutline {
    bool top = false, bottom = false, left = false, right = false;
};

// What a band does in its section: the page header tops every page, the title bands and the summary are
// printed once, the column headings above the detail and again on each page the detail continues on.
enum class BandKind { PageHeader, Title, ColumnHeader, Detail, Summary };

struct ReportBand {
    std::string name;
    BandKind kind = BandKind::Title;
    double height = 0; // mm, before growing
    bool blackBackground = false;
    BandOutline outline;
    bool grows = false; // grows downwards with its memos
    bool enabled = true;
    // A summary that must share the detail's last page: the detail leaves it room there, or takes its last
    // line over to the next page with it. Any other summary starts a new page when it does not fit.
    bool keepsWithDetail = true;
    std::vector<ReportElement> elements;
    // Called before the band is printed; may ask for a new page and may cancel the band.
    std::function<void(ReportBand&, bool& print)> BeforePrint;

    ReportElement& element(const std::string& name);
    const ReportElement& element(const std::string& name) const;
};

struct Margins {
    double top = 0, bottom = 0, left = 0, right = 0;
};

// One section: its paper, margins and bands; `NeedData` is its data callback.
struct ReportSection {
    std::string name;
    double paperWidth = 210, paperHeight = 297;
    Margins margins;
    double bandWidth = 0;
    std::vector<ReportBand> bands;
    std::function<void(bool& moreData)> NeedData;
    // Set by the generator while the section is generated: ends the current page.
    std::function<void()> NewPage;

    ReportBand& band(const std::string& name);
    const ReportBand& band(const std::string& name) const;
};

} // namespace pesavia
