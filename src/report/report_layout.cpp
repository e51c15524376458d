#include "report/report_layout.h"

#include "report/qrep_form.h"

#include <algorithm>
#include <cmath>

namespace pesavia {

namespace {

// Rounding slack, so that a box of exactly n lines holds n lines.
constexpr double Epsilon = 1e-6;

// The lines of a memo that its box can hold.
std::size_t LinesThatFit(const ReportElement& memo) {
    return static_cast<std::size_t>(std::floor(memo.box.h / memo.lineHeight() + Epsilon));
}

class Generator {
  public:
    explicit Generator(ReportDocument& doc) : doc_(doc) {}

    void Section(ReportSection& section) {
        section_ = &section;
        section.NewPage = [this] { NewPage(); };
        if (doc_.pages.empty()) NewPage();
        for (auto& band : section.bands)
            if (band.kind == BandKind::Title) Print(band);
        PrintColumnHeaders();
        // The summaries kept with the detail follow it directly: the detail's last piece keeps room for them.
        double summary = 0;
        for (const auto& band : section.bands)
            if (band.kind == BandKind::Summary && band.enabled && band.keepsWithDetail)
                summary += band.height;
        // The data callback runs at the start of the section and after each detail band; the detail band
        // is printed while it asks for more.
        bool more = true;
        if (section.NeedData) section.NeedData(more);
        while (more) {
            for (auto& band : section.bands)
                if (band.kind == BandKind::Detail) PrintDetail(band, summary);
            more = false;
            if (section.NeedData)
                section.NeedData(more);
            else
                break;
        }
        for (auto& band : section.bands)
            if (band.kind == BandKind::Summary) Print(band);
        section.NewPage = nullptr;
    }

  private:
    double PageBottom() const { return section_->paperHeight - section_->margins.bottom; }
    double Room() const { return PageBottom() - y_; }

    void NewPage() {
        doc_.pages.push_back({section_->paperWidth, section_->paperHeight, {}});
        y_ = section_->margins.top;
        for (auto& band : section_->bands)
            if (band.kind == BandKind::PageHeader && band.enabled) Place(band, band.height, nullptr);
    }

    void ContinueOnNewPage() {
        NewPage();
        PrintColumnHeaders();
    }

    void PrintColumnHeaders() {
        for (auto& band : section_->bands)
            if (band.kind == BandKind::ColumnHeader) Print(band);
    }

    // A band of fixed height, on the next page when it does not fit on this one.
    void Print(ReportBand& band) {
        bool print = true;
        if (band.BeforePrint) band.BeforePrint(band, print);
        if (!print || !band.enabled) return;
        if (band.height > Room() + Epsilon && y_ > section_->margins.top + Epsilon) NewPage();
        Place(band, band.height, nullptr);
    }

    // The detail band grows with its longest memo; what does not fit on the page goes on the next, below
    // the column headings printed again. Its last piece leaves room for the `after` millimetres of bands
    // that follow it, or leaves at least its last line to go with them on the next page: the totals never
    // start a page alone, without headings.
    void PrintDetail(ReportBand& band, double after) {
        bool print = true;
        if (band.BeforePrint) band.BeforePrint(band, print);
        if (!print || !band.enabled) return;
        std::size_t total = 0;
        double lineHeight = 0, baseLines = 1;
        for (const auto& e : band.elements) {
            if (e.kind != ElementKind::Memo) continue;
            total = std::max(total, e.lines.size());
            lineHeight = std::max(lineHeight, e.lineHeight());
            baseLines = std::max(baseLines, std::floor(e.box.h / e.lineHeight() + Epsilon));
        }
        // The band's height for n lines keeps the space the design leaves around one line.
        const double around = band.height - baseLines * lineHeight;
        auto heightFor = [&](std::size_t n) {
            return around + std::max<double>(static_cast<double>(n), baseLines) * lineHeight;
        };
        std::size_t first = 0;
        bool freshPage = false; // a page that holds nothing of this band yet, below its headings
        for (;;) {
            const std::size_t rest = total - first;
            std::size_t n = rest;
            if (heightFor(rest) + after > Room() + Epsilon) {
                const double fit = std::floor((Room() - around) / lineHeight + Epsilon);
                // The lines that fit here, one fewer when they would be all that is left.
                const double here = fit >= static_cast<double>(rest) ? static_cast<double>(rest) - 1 : fit;
                if (here < 1 && !freshPage) {
                    ContinueOnNewPage();
                    freshPage = true;
                    continue;
                }
                // At least one line per page, so that even a page too small for a line ends.
                n = std::min(rest, static_cast<std::size_t>(std::max(here, 1.0)));
            }
            const std::pair<std::size_t, std::size_t> range{first, first + n};
            Place(band, heightFor(n), &range);
            first += n;
            if (first >= total) break;
            ContinueOnNewPage();
            freshPage = true;
        }
    }

    // Draws a band at the current position and moves below it. `lines` limits the memos of a growing band
    // to a range of their lines.
    void Place(const ReportBand& band, double height, const std::pair<std::size_t, std::size_t>* lines) {
        auto& items = doc_.pages.back().items;
        const double left = section_->margins.left, top = y_, width = section_->bandWidth;
        if (band.blackBackground)
            items.push_back({.kind = DrawItem::FillBlack, .box = {left, top, width, height}});
        const BandOutline& o = band.outline;
        auto line = [&](double x1, double y1, double x2, double y2) {
            items.push_back({.kind = DrawItem::Line, .box = {x1, y1, x2 - x1, y2 - y1}});
        };
        if (o.top) line(left, top, left + width, top);
        if (o.bottom) line(left, top + height, left + width, top + height);
        if (o.left) line(left, top, left, top + height);
        if (o.right) line(left + width, top, left + width, top + height);

        auto absolute = [&](const MmRect& r) { return MmRect{left + r.x, top + r.y, r.w, r.h}; };
        for (const auto& e : band.elements) {
            if (!e.enabled) continue;
            if (e.kind == ElementKind::Frame)
                items.push_back({.kind = DrawItem::Frame, .name = e.name, .box = absolute(e.box)});
            if (e.kind == ElementKind::BlackFrame)
                items.push_back({.kind = DrawItem::FillBlack, .name = e.name, .box = absolute(e.box)});
            if (e.kind == ElementKind::VerticalLine)
                items.push_back({.kind = DrawItem::Line,
                                 .name = e.name,
                                 .box = absolute({e.box.x, e.box.y, 0, e.box.h})});
        }
        for (const auto& e : band.elements)
            if (e.enabled && e.kind == ElementKind::Picture) PlacePicture(items, e, absolute(e.box));
        for (const auto& e : band.elements) {
            if (!e.enabled || !e.isText()) continue;
            MmRect box = absolute(e.box);
            TextAnchor anchor = e.anchor;
            if (anchor == TextAnchor::BandCentre) {
                box.x = left + (width - e.box.w) / 2;
                anchor = TextAnchor::Centre;
            }
            DrawItem text{.kind = DrawItem::Text,
                          .name = e.name,
                          .box = box,
                          .text = e.text,
                          .font = e.font,
                          .anchor = anchor,
                          .white = e.white,
                          .fitsText = e.fitsText,
                          .wraps = e.wraps};
            if (e.kind == ElementKind::Label) {
                items.push_back(std::move(text));
                continue;
            }
            // A memo: its box filled white, then one text per line; a fixed memo cuts what its box cannot
            // hold, a growing one shows its range of lines.
            std::size_t from = 0, to = std::min(e.lines.size(), LinesThatFit(e));
            if (band.grows) {
                from = lines ? std::min(lines->first, e.lines.size()) : 0;
                to = lines ? std::min(lines->second, e.lines.size()) : e.lines.size();
                box.h = std::max(box.h, static_cast<double>(to - from) * e.lineHeight());
            }
            items.push_back({.kind = DrawItem::FillWhite, .name = e.name, .box = box});
            for (std::size_t i = from; i < to; ++i) {
                DrawItem row = text;
                row.text = e.lines[i];
                row.box = {box.x, box.y + static_cast<double>(i - from) * e.lineHeight(), box.w,
                           e.lineHeight()};
                row.clip = row.box;
                items.push_back(std::move(row));
            }
        }
        y_ = top + height;
    }

    static void PlacePicture(std::vector<DrawItem>& items, const ReportElement& e, MmRect box) {
        if (e.chart) {
            items.push_back({.kind = DrawItem::ChartPicture, .name = e.name, .box = box, .chart = e.chart});
            return;
        }
        if (!e.picture) return;
        DrawItem item{.kind = DrawItem::Picture, .name = e.name, .box = box, .picture = e.picture};
        const double w = e.picture->width * MmPerDesignPixel, h = e.picture->height * MmPerDesignPixel;
        // The landing-gear picture's box takes the picture's size; the logo is cut to its box.
        if (e.fit == PictureFit::TopLeft) item.box = {box.x, box.y, w, h};
        if (e.fit == PictureFit::CentredCut) {
            item.box = {box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h};
            item.clip = box;
        }
        items.push_back(std::move(item));
    }

    ReportDocument& doc_;
    ReportSection* section_ = nullptr;
    double y_ = 0;
};

} // namespace

ReportDocument GenereRapport(TFormQRep& form) {
    ReportDocument doc;
    doc.title = TFormQRep::Titre;
    form.QRCompositeReport1AddReports();
    Generator generator(doc);
    for (ReportSection* section : form.QRCompositeReport1)
        generator.Section(*section);
    return doc;
}

} // namespace pesavia
