/*
 * Tests HistoriqueWindow, the Qt window over a TFormHistorique holding two recorded weighings. The
 * window shows a list grid, a details label, a mass chart and buttons. The fixture builds the form
 * on a FakeDesktop, records what OnReprendre is handed and whether closeRequested fires, then
 * shows the window and waits for it to become active. The helpers find a button by its exact text,
 * and a label whose text equals a model Text's current text.
 */
#include "gui/historique_window.h"

#include "gui/chart_view.h"
#include "gui/grid_view.h"
#include "sheet/historique.h"
#include "support/fake_desktop.h"
#include "test_application.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace pesavia {
namespace {

// One recorded weighing: place and origin are fixed, so only the date, empty mass and arm vary.
PeseeHistorique Enregistree(const char* date, const char* masseVide, const char* bras) {
    PeseeHistorique p;
    p[Champ::Date] = date;
    p[Champ::Lieu] = "Moissac";
    p[Champ::Origine] = kOriginePesee;
    p[Champ::MasseVide] = masseVide;
    p[Champ::BrasVide] = bras;
    return p;
}

class HistoriqueWindowTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { test::TestApplication(); }
    void SetUp() override {
        historique.OnReprendre = [this](const std::string& date, const std::string& masse) {
            repris = {date, masse};
        };
        historique.closeRequested.connect([this] { closed = true; });
        // The handlers are set before the window is built; window is declared last, so it is
        // destroyed before the form and desktop it uses.
        window = std::make_unique<HistoriqueWindow>(historique, desktop);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QPushButton* button(const char* text) const {
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->text() == QString::fromUtf8(text)) return b;
        return nullptr;
    }
    QLabel* label(const Text& model) const {
        // Matches on the label's current text, so it finds the label only while it still shows the
        // model's text.
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->text() == QString::fromStdString(model.text())) return l;
        return nullptr;
    }

    test::FakeDesktop desktop;
    TFormHistorique historique{
        desktop,
        "F-JABC",
        {Enregistree("01/02/2020", "289.40", "0.8993"), Enregistree("05/06/2023", "291.80", "0.9012")}};
    std::unique_ptr<HistoriqueWindow> window;
    std::pair<std::string, std::string> repris;
    bool closed = false;
};

TEST_F(HistoriqueWindowTest, aClickedLineShowsItsDetailsAndItsPointAndCannotBeEdited) {
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8("Historique des pesées"));
    GridView* list = window->list();
    // A header row plus the two weighings; row 1 is the newest, the 2023 weighing, selected as a
    // whole row.
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(1, {})); // the newest, whole
    EXPECT_TRUE(window->massChart()->isVisible());

    // Row 2 holds the older 2020 weighing; column 1 is its place.
    const QRect older = list->visualRect(list->model()->index(2, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, older.center());
    EXPECT_EQ(historique.GridPesees.selectedRow(), 2);
    EXPECT_TRUE(list->selectionModel()->isRowSelected(2, {}));
    QLabel* details = label(historique.Details);
    ASSERT_NE(details, nullptr);
    EXPECT_TRUE(details->text().startsWith(QStringLiteral("Pesée du 01/02/2020 à Moissac")));
    ASSERT_TRUE(historique.ChartMasse.bubble);
    // The chart's bubble sits at the clicked weighing's empty mass, 289.40.
    EXPECT_NEAR(static_cast<double>(historique.ChartMasse.bubble->centre.y), 289.4, 1e-9);

    // Neither typing nor a second click opens an editor on a line.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, older.center());
    QTest::keyClick(list, '7');
    EXPECT_EQ(list->openEditor(), nullptr);
    // The place cell still reads "Moissac": nothing was edited.
    EXPECT_EQ(historique.GridPesees.cell(1, 2), "Moissac");
}

TEST_F(HistoriqueWindowTest, reprendreHandsTheSelectedWeighingBackAndCloses) {
    QPushButton* reprendre = button("Reprendre comme pesée précédente");
    ASSERT_NE(reprendre, nullptr);
    ASSERT_NE(button("Exporter"), nullptr);
    QTest::mouseClick(reprendre, Qt::LeftButton);
    // The newest weighing, selected when the window opened, is handed back as its date and empty
    // mass.
    EXPECT_EQ(repris, (std::pair<std::string, std::string>{"05/06/2023", "291.80"}));
    EXPECT_TRUE(closed);
}

} // namespace
} // namespace pesavia
