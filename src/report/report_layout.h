#pragma once
#include "report/page.h"

#include <optional>
#include <string>
#include <vector>

namespace pesavia {

class TFormQRep;

// One thing to draw on a page, in millimetres from the page's top-left corner.
struct DrawItem {
    enum Kind { FillWhite, FillBlack, Frame, Line, Text, Picture, ChartPicture } kind = Text;
    std::string name; // the element it comes from (empty for band decorations)
    MmRect box;       // a line runs from (x, y) to (x + w, y + h)
    std::optional<MmRect> clip;
    // Texts.
    std::string text;
    ReportFont font;
    TextAnchor anchor = TextAnchor::Left; // Left, Right or Centre in the box
    bool white = false, fitsText = false, wraps = false;
    // Pictures.
    std::shared_ptr<const Image> picture;
    std::shared_ptr<const Chart> chart;
};

struct ReportPage {
    double width = 210, height = 297;
    std::vector<DrawItem> items;
};

struct ReportDocument {
    std::string title;
    std::vector<ReportPage> pages;
};

// Generates the composite report: its sections in order, bands stacked from the top margin, the page
// header on every page of its section, the detail band grown with its memos and continued on the next
// page (with its column headings again) when it does not fit, the summary directly below it.
ReportDocument GenereRapport(TFormQRep& form);

} // namespace pesavia
