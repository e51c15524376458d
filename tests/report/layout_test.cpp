#include "report/report_fixture.h"
#include "report/report_layout.h"

#include <cmath>

namespace pesavia::test {
namespace {

// The text items drawn for an element, page by page.
std::vector<const DrawItem*> TextsOf(const ReportPage& page, const std::string& name) {
    std::vector<const DrawItem*> found;
    for (const DrawItem& item : page.items)
        if (item.kind == DrawItem::Text && item.name == name) found.push_back(&item);
    return found;
}

const DrawItem* FirstText(const ReportPage& page, const std::string& name) {
    const auto found = TextsOf(page, name);
    return found.empty() ? nullptr : found.front();
}

class LayoutTest : public ReportTest {
  protected:
    ReportDocument Genere() { return GenereRapport(*Remplit()); }
};

TEST_F(LayoutTest, putsTheWeighingAloneOnPageOneAndTheInventoryAtTheTopOfPageTwo) {
    SauveInventaire(3);
    const ReportDocument doc = Genere();
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_EQ(doc.title, "Rapport de pesée et de centrage avion");
    for (const ReportPage& page : doc.pages) {
        EXPECT_EQ(page.width, 210);
        EXPECT_EQ(page.height, 297);
    }
    // Section 1: top margin 5, left margin 9; the title band below the 26.7 mm page header.
    const DrawItem* type = FirstText(doc.pages[0], "QRLabel1");
    ASSERT_TRUE(type);
    EXPECT_NEAR(type->box.x, 9 + 3.4, 1e-9);
    EXPECT_NEAR(type->box.y, 5 + 26.7 + 3.7, 1e-9);
    EXPECT_FALSE(FirstText(doc.pages[0], "QRLabel44"));
    // Section 2: margins of 10; the title band first, then the headings, the lines and the totals.
    const DrawItem* title = FirstText(doc.pages[1], "QRLabel44");
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->box.y, 10 + 0.5, 1e-9);
    EXPECT_NEAR(FirstText(doc.pages[1], "QRLabel36")->box.y, 10 + 26.5 + 0.8, 1e-9);
    const auto lines = TextsOf(doc.pages[1], "QRMemoEqp");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NEAR(lines[0]->box.y, 10 + 26.5 + 6.6 + 1.3, 1e-9);
    EXPECT_NEAR(lines[2]->box.y - lines[0]->box.y, 2 * 3.7, 1e-9);
    // The detail band grew to three lines (6.3 mm holds one); the totals sit right below it.
    const DrawItem* total = FirstText(doc.pages[1], "QRLglbmasse");
    ASSERT_TRUE(total);
    EXPECT_NEAR(total->box.y, 10 + 26.5 + 6.6 + (6.3 + 2 * 3.7) + 1.6, 1e-9);
    EXPECT_TRUE(total->white);
}

TEST_F(LayoutTest, centresTitlesOnTheBand) {
    const ReportDocument doc = Genere();
    const DrawItem* heading = FirstText(doc.pages[0], "QRLabel41");
    ASSERT_TRUE(heading);
    EXPECT_NEAR(heading->box.x + heading->box.w / 2, 9 + 192.1 / 2, 1e-9);
    const DrawItem* inventory = FirstText(doc.pages[1], "QRLabel44");
    EXPECT_NEAR(inventory->box.x + inventory->box.w / 2, 10 + 190.0 / 2, 1e-9);
}

TEST_F(LayoutTest, cutsTheCorrectionsMemoAtItsBox) {
    PeseTricycle();
    for (int i = 0; i < 14; ++i)
        AjouteCorrection("1", "1");
    const ReportDocument doc = Genere();
    // 44.5 mm of 3.7 mm lines: twelve of the fifteen.
    EXPECT_EQ(TextsOf(doc.pages[0], "QRMemolibcorr").size(), 12u);
    EXPECT_EQ(doc.pages.size(), 2u);
}

TEST_F(LayoutTest, leavesAMissingInventoryAsTitleAndEmptyTotals) {
    const ReportDocument doc = Genere();
    ASSERT_EQ(doc.pages.size(), 2u);
    EXPECT_FALSE(FirstText(doc.pages[1], "QRLabel36"));
    EXPECT_TRUE(TextsOf(doc.pages[1], "QRMemoEqp").empty());
    const DrawItem* total = FirstText(doc.pages[1], "QRLglbmasse");
    ASSERT_TRUE(total);
    EXPECT_EQ(total->text, "");
    // The black totals bar right below the title band.
    bool bar = false;
    for (const DrawItem& item : doc.pages[1].items)
        bar |= item.kind == DrawItem::FillBlack && std::abs(item.box.y - (10 + 26.5)) < 1e-9 &&
               std::abs(item.box.h - 7.7) < 1e-9;
    EXPECT_TRUE(bar);
}

TEST_F(LayoutTest, continuesALongInventoryOnTheNextPageBelowItsHeadings) {
    SauveInventaire(80);
    const ReportDocument doc = Genere();
    ASSERT_EQ(doc.pages.size(), 3u);
    std::vector<std::string> printed;
    for (std::size_t p = 1; p < doc.pages.size(); ++p) {
        SCOPED_TRACE(p);
        const ReportPage& page = doc.pages[p];
        const DrawItem* headings = FirstText(page, "QRLabel36");
        ASSERT_TRUE(headings);
        const auto lines = TextsOf(page, "QRMemoEqp");
        ASSERT_FALSE(lines.empty());
        EXPECT_GT(lines.front()->box.y, headings->box.y);
        for (const DrawItem* line : lines) {
            printed.push_back(line->text);
            EXPECT_LE(line->box.bottom(), 297 - 10 + 1e-9);
        }
    }
    ASSERT_EQ(printed.size(), 80u);
    for (int i = 0; i < 80; ++i)
        EXPECT_EQ(printed[i], "Equipement " + std::to_string(i + 1));
    // The totals follow the last line, on the last page.
    EXPECT_TRUE(FirstText(doc.pages.back(), "QRLglbmasse"));
    EXPECT_FALSE(FirstText(doc.pages[1], "QRLglbmasse"));
}

// The totals bar follows the last line: when the page has no room left for it, the last line goes with it
// to the next page, below the headings. 63 lines leave just room for the bar on page 2; 64 and 65 do not,
// and 136 fill page 3 the same way.
TEST_F(LayoutTest, neverLeavesTheTotalsAloneOnAPage) {
    const struct {
        int lines;
        std::size_t pages;
    } cases[] = {{63, 2}, {64, 3}, {65, 3}, {136, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        SauveInventaire(c.lines);
        const ReportDocument doc = Genere();
        ASSERT_EQ(doc.pages.size(), c.pages);
        const ReportPage& last = doc.pages.back();
        const DrawItem* total = FirstText(last, "QRLglbmasse");
        ASSERT_TRUE(total);
        const auto lines = TextsOf(last, "QRMemoEqp");
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back()->text, "Equipement " + std::to_string(c.lines));
        EXPECT_LT(lines.back()->box.y, total->box.y);
        EXPECT_LT(FirstText(last, "QRLabel36")->box.y, lines.front()->box.y);
        EXPECT_LE(total->box.bottom(), 297 - 10 + 1e-9);
        // Every line once, in order.
        std::vector<std::string> printed;
        for (const ReportPage& page : doc.pages)
            for (const DrawItem* line : TextsOf(page, "QRMemoEqp"))
                printed.push_back(line->text);
        ASSERT_EQ(printed.size(), static_cast<std::size_t>(c.lines));
        for (int i = 0; i < c.lines; ++i)
            EXPECT_EQ(printed[i], "Equipement " + std::to_string(i + 1));
    }
}

} // namespace
} // namespace pesavia::test
