#include "gui/qt_application.h"
#include "gui/report_pdf.h"
#include "report/poppler.h"
#include "report/rapport.h"
#include "report/report_fixture.h"

#include "base/error.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace pesavia::test {
namespace {

// A full tricycle weighing written to PDF by the real painter, with the pictures the build draws.
class PdfTest : public ReportTest {
  protected:
    QtPdfRenderer renderer;
    static void SetUpTestSuite() { TestApplication(); }
    void SetUp() override {
        ReportTest::SetUp();
        desktop.executableDir = PESAVIA_APP_DIR;
        PeseTricycle();
        AjouteCorrection("2.5", "1.1");
        for (auto [arm, mass] : {std::pair{"0.80", "250"}, {"0.78", "400"}, {"0.95", "450"}, {"0.97", "250"}})
            fiche->AjoutePoint(arm, mass);
        fiche->ButtonGraphClick();
    }
    std::string Ecrit() {
        ImprimeRapport(fiche->PeseeAffichee(), param, desktop, renderer);
        return DossierProgramme() + "F-JABC.pdf";
    }
};

const PdfWord* Find(const std::vector<PdfWord>& words, int page, const std::string& text) {
    const auto it = std::find_if(words.begin(), words.end(),
                                 [&](const PdfWord& w) { return w.page == page && w.text == text; });
    return it == words.end() ? nullptr : &*it;
}

TEST_F(PdfTest, writesAnA4DocumentWithItsTitleAndEmbeddedFonts) {
    SauveInventaire(3);
    const std::string pdf = Ecrit();
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
    EXPECT_NE(PdfInfo(pdf, "Page size").find("(A4)"), std::string::npos) << PdfInfo(pdf, "Page size");
    EXPECT_EQ(PdfInfo(pdf, "Title"), "Rapport de pesée et de centrage avion");
    EXPECT_EQ(PdfInfo(pdf, "Creator"), "Pesavia");
    const std::vector<PdfFont> fonts = PdfFonts(pdf);
    ASSERT_FALSE(fonts.empty());
    for (const PdfFont& f : fonts)
        EXPECT_TRUE(f.embedded) << f.name;
}

TEST_F(PdfTest, placesFixedAndFilledTextsWhereTheLayoutPutsThem) {
    SauveInventaire(3);
    const std::vector<PdfWord> words = PdfWords(Ecrit());
    // Page, word, left (or right when negative) and top edges in millimetres from the page's corner.
    const struct {
        int page;
        const char* word;
        double x, y;
    } expected[] = {
        {1, "Appareil", 9 + 3.4, 5 + 26.7 + 3.7},
        {1, "F-JABC", 9 + 30.2, 5 + 26.7 + 12.2},
        {1, "Moissac", 9 + 77.5, 5 + 26.7 + 12.2},
        {1, "Balance", 9 + 148.4, 5 + 0.8},
        {1, "Tronic", 9 + 160.6, 5 + 0.8},
        {1, "120.50", -(9 + 21.2 + 19.6), 5 + 26.7 + 79.6}, // right-aligned reading
        {1, "Total", -(9 + 128.1 + 7.7), 5 + 26.7 + 237.3},
        {2, "INVENTAIRE", -1, 10 + 0.5},
        {2, "Equipement", 10 + 1.3, 10 + 26.5 + 0.8},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.word);
        const PdfWord* w = Find(words, e.page, e.word);
        ASSERT_TRUE(w);
        if (e.x > 0) {
            EXPECT_NEAR(w->xMin, e.x, 0.5);
        } else if (e.x < -1) {
            EXPECT_NEAR(w->xMax, -e.x, 0.5);
        }
        EXPECT_NEAR(w->yMin, e.y, 0.5);
    }
    // "INVENTAIRE" is centred on the band, at the top of page 2.
    const PdfWord* title = Find(words, 2, "INVENTAIRE");
    EXPECT_NEAR((title->xMin + title->xMax) / 2, 10 + 190.0 / 2, 0.5);
    EXPECT_FALSE(Find(words, 1, "INVENTAIRE"));
}

TEST_F(PdfTest, continuesALongInventoryOnPageThreeWithAllItsLines) {
    SauveInventaire(80);
    const std::vector<PdfWord> words = PdfWords(Ecrit());
    // Eighty lines, and the heading "Marque Type" on each of the two pages.
    EXPECT_EQ(std::count_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Marque"; }),
              82);
    EXPECT_TRUE(Find(words, 3, "80"));
    EXPECT_TRUE(Find(words, 3, "Equipement")); // the headings again
    EXPECT_TRUE(Find(words, 3, "Correction"));
    EXPECT_FALSE(Find(words, 4, "Correction"));
}

TEST_F(PdfTest, drawsATextTooWideForItsBoxSmallerThenCutsItsEnd) {
    fiche->EditPrecMasse.setText("env. 298,6 kg (pesée club)");
    AjouteCorrection("-12345678", "1.1");
    const std::vector<PdfWord> words = PdfWords(Ecrit());

    // The previous mass, right-aligned in a box of 16.9 mm from 137.3 mm, beside its 8-point heading:
    // drawn at the 6-point minimum, its start kept and its end cut.
    const double row = 5 + 26.7 + 140.5, left = 9 + 128.3;
    std::vector<PdfWord> heading, mass;
    for (const PdfWord& w : words)
        if (w.page == 1 && std::abs(w.yMin - row) < 1) (w.xMax < left ? heading : mass).push_back(w);
    ASSERT_FALSE(heading.empty());
    ASSERT_FALSE(mass.empty());
    EXPECT_EQ(mass.front().text, "env.");
    EXPECT_TRUE(mass.back().text.ends_with("…")) << mass.back().text;
    for (const PdfWord& w : mass) {
        SCOPED_TRACE(w.text);
        EXPECT_GE(w.xMin, left - 0.1);
        EXPECT_LE(w.xMax, left + 16.9 + 0.1);
        EXPECT_NEAR((w.yMax - w.yMin) / (heading.back().yMax - heading.back().yMin), 6.0 / 8, 0.02);
    }
    // What is cut is not in the text layer either.
    for (const PdfWord& w : words)
        EXPECT_EQ(w.text.find("club"), std::string::npos) << w.text;

    // A negative correction too wide for its 13.8 mm column: whole, with its sign, a little smaller than
    // the 7 points of its line.
    const PdfWord* negative = Find(words, 1, "-12345678.00");
    const PdfWord* line = Find(words, 1, "Valeurs");
    ASSERT_TRUE(negative && line);
    EXPECT_GE(negative->xMin, 9 + 143.7 - 0.1);
    EXPECT_NEAR(negative->xMax, 9 + 143.7 + 13.8, 0.2);
    const double size = 7 * (negative->yMax - negative->yMin) / (line->yMax - line->yMin);
    EXPECT_LT(size, 6.9);
    EXPECT_GE(size, 6 - 0.1);
}

TEST_F(PdfTest, keepsTheLastLineWithTheTotalsUnderTheHeadings) {
    for (const int lines : {64, 65, 136}) {
        SCOPED_TRACE(lines);
        SauveInventaire(lines);
        const std::vector<PdfWord> words = PdfWords(Ecrit());
        // The bar's "Correction globale".
        const auto bar =
            std::find_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "globale"; });
        ASSERT_NE(bar, words.end());
        const int page = bar->page;
        EXPECT_GE(page, 3);
        auto onPage = [&](const std::string& text, auto&& where) {
            return std::any_of(words.begin(), words.end(), [&](const PdfWord& w) {
                return w.page == page && w.text == text && where(w);
            });
        };
        // The headings again at the top of the page, then the last line right above the bar.
        EXPECT_TRUE(
            onPage("Equipement", [](const PdfWord& w) { return std::abs(w.yMin - (10 + 0.8)) < 0.5; }));
        EXPECT_TRUE(onPage(std::to_string(lines),
                           [&](const PdfWord& w) { return w.yMax < bar->yMin && bar->yMin - w.yMax < 5; }));
        // Every line once: one "Marque" a line and one in each page's headings.
        EXPECT_EQ(
            std::count_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Marque"; }),
            lines + page - 1);
    }
}

TEST_F(PdfTest, drawsEachTitleOnceInTheBlackFace) {
    SauveInventaire(3);
    const std::vector<PdfText> texts = PdfTexts(Ecrit());
    for (const auto& [page, title] : {std::pair{1, "RAPPORT DE PESEE"}, {2, "INVENTAIRE"}}) {
        SCOPED_TRACE(title);
        std::vector<PdfText> drawn;
        std::copy_if(texts.begin(), texts.end(), std::back_inserter(drawn), [&](const PdfText& t) {
            return t.page == page && t.text.find(title) != std::string::npos;
        });
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].font, "Lato-Black");
    }
}

// Limit cases add the loading check's page after the inventory; the pages before it do not change by a pixel.
TEST_F(PdfTest, addsTheLoadingCheckPageAndLeavesTheWeighingAndTheInventoryAsTheyWere) {
    SauveInventaire(70); // on pages 2 and 3
    fiche->AdvStringGridDevis.setCell(0, 3, "Pilote");
    Charge(3, "0.8000", "80");
    const std::vector<std::string> before = PdfPageImages(Ecrit(), 100);
    ASSERT_EQ(before.size(), 3u);
    fiche->Limites = {{"Carburant", "0", "40"}, {"Pilote", "55", "110"}};
    fiche->LimitesDefinies = true;
    fiche->ButtonGraphClick();
    const std::string pdf = Ecrit();

    const std::vector<std::string> after = PdfPageImages(pdf, 100);
    ASSERT_EQ(after.size(), 4u);
    for (std::size_t page = 0; page < before.size(); ++page) {
        ASSERT_FALSE(before[page].empty());
        EXPECT_TRUE(after[page] == before[page]) << "page " << page + 1;
    }
    const std::vector<PdfWord> words = PdfWords(pdf);
    // The title at the top of the page, centred on the band.
    const auto title = std::find_if(words.begin(), words.end(), [](const PdfWord& w) {
        return w.page == 4 && w.text == "Vérification" && w.yMin < 20;
    });
    ASSERT_NE(title, words.end());
    EXPECT_NEAR(title->yMin, 10 + 0.5, 1.5);
    for (const char* word : {"F-JABC", "Ligne", "Pilote", "saisie", "extrêmes", "AV", "AR", "Enveloppe"})
        EXPECT_TRUE(Find(words, 4, word)) << word;
    EXPECT_FALSE(Find(words, 3, "Vérification"));
    for (const PdfWord& w : words)
        if (w.page == 4) EXPECT_LE(w.yMax, 297 - 10 + 0.1) << w.text;
}

// A verdict too long for its box is drawn smaller, and stays in its box.
TEST_F(PdfTest, drawsAWrappedVerdictTooLongForItsBoxSmallerWithinIt) {
    Grid& d = fiche->AdvStringGridDevis;
    for (int row = 2; row <= 30; ++row) {
        if (row == d.rowCount() - 1) fiche->ButtonAddDevis.click();
        d.setCell(0, row, "Équipement de bord " + std::to_string(row));
        Charge(row, "2.5000", "1");
    }
    fiche->LimitesDefinies = true; // every line from 0 to its mass
    fiche->ButtonGraphClick();
    const std::string verdict = fiche->LabelVerdictLimites.text();
    ASSERT_GT(verdict.size(), 900u);
    const std::vector<PdfWord> words = PdfWords(Ecrit());
    // The verdict's box lies 35 mm below the top of the extreme loadings' band, whose heading is 4.6 mm
    // below it, and is 17 mm high.
    const PdfWord* heading = Find(words, 3, "Chargements");
    ASSERT_TRUE(heading);
    const double top = heading->yMin - 4.6 + 35.0, bottom = top + 17.0;
    std::vector<PdfWord> drawn;
    for (const PdfWord& w : words)
        if (w.page == 3 && w.yMin > top - 1 && w.yMin < bottom) drawn.push_back(w);
    ASSERT_FALSE(drawn.empty());
    // The whole verdict, to its last word, within the box, smaller than its 8 points.
    EXPECT_EQ(drawn.front().text, "Chargement");
    EXPECT_EQ(drawn.back().text, verdict.substr(verdict.rfind(' ') + 1));
    for (const PdfWord& w : drawn)
        EXPECT_LE(w.yMax, bottom + 0.3) << w.text;
    EXPECT_LT((drawn.front().yMax - drawn.front().yMin) / (heading->yMax - heading->yMin), 7.5 / 9);
}

TEST_F(PdfTest, keepsThePreviousReportWhenTheNewOneFails) {
    const std::string pdf = Ecrit();
    const std::string before = ReadAll(pdf);
    fiche->EditXmin.setText("1.5");
    fiche->EditXmax.setText("0.5");
    EXPECT_THROW(Ecrit(), Error);
    EXPECT_EQ(ReadAll(pdf), before);
    EXPECT_EQ(PdfInfo(pdf, "Pages"), "2");
}

} // namespace
} // namespace pesavia::test
