#include "gui/fiche_window.h"

#include "gui/chart_view.h"
#include "gui/grid_view.h"
#include "sheet/fiche.h"
#include "sheet/ouverture.h"
#include "store/numbers.h"
#include "support/fake_desktop.h"
#include "support/temp_dir.h"
#include "test_application.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

#include <gtest/gtest.h>

namespace pesavia {
namespace {

// A tricycle opened as the main window opens it: readings 120 / 118 / 70 kg, d = 1.2 m, D = 1.5 m, MTOW
// 450 kg, an envelope of five points around the loaded aircraft.
class FicheWindowTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { test::TestApplication(); }
    void SetUp() override {
        TAvion avion;
        avion.DValue = "1.2";
        avion.BigDValue = "1.5";
        PrepareFiche(fiche,
                     {.train = 0, .immat = "F-JABC", .mtow = "450", .dataDir = temp.path(), .avion = avion});
        // The readings as a saved weighing brings them back.
        const char* readings[] = {"120", "118", "70"};
        for (int row = 1; row <= 3; ++row) {
            fiche.AdvStringGrid1.setCell(1, row, readings[row - 1]);
            fiche.AdvStringGrid1.setCell(3, row, readings[row - 1]);
        }
        CalculeOuverture(fiche);
        for (auto [arm, mass] :
             {std::pair{"0.80", "310"}, {"0.78", "400"}, {"0.85", "450"}, {"0.95", "450"}, {"0.92", "310"}})
            fiche.AjoutePoint(arm, mass);
        // Limits defaulted from the complete weighing, as the opening computes them.
        for (Text* limit : {&fiche.EditXmin, &fiche.EditXmax, &fiche.EditYmin, &fiche.EditYmax})
            limit->setText("");
        fiche.ButtonGraphClick();

        window = std::make_unique<FicheWindow>(fiche, desktop);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    // The label that shows a text model: the one whose text the model holds, near the given caption.
    QLabel* shownText(const Text& model) const {
        for (QLabel* l : window->findChildren<QLabel*>())
            if (l->frameStyle() == (QFrame::Panel | QFrame::Sunken) &&
                l->text() == QString::fromStdString(model.text()))
                return l;
        return nullptr;
    }
    // Types into a cell of a grid view as the operator does, then presses Enter.
    static void typeInto(GridView* view, int col, int row, const QString& keys) {
        ASSERT_TRUE(test::TypeIntoCell(view, col, row, keys));
    }

    test::TempDir temp;
    test::FakeDesktop desktop;
    TFormFiche fiche{desktop};
    std::unique_ptr<FicheWindow> window;
};

TEST_F(FicheWindowTest, opensAtItsDesignSizeWithItsTitle) {
    EXPECT_EQ(window->windowTitle(), QStringLiteral("FormFiche"));
    EXPECT_EQ(window->width(), 1024);
    EXPECT_GE(window->height(), 690);
    EXPECT_LE(window->height(), 769);
    // Every band's widgets lie inside the window: nothing is cut at 1024 pixels.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->parentWidget() == nullptr) continue;
        const QRect inWindow(w->mapTo(window.get(), QPoint(0, 0)), w->size());
        EXPECT_TRUE(window->rect().contains(inWindow)) << w->metaObject()->className();
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()) || w->isWindow())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}

TEST_F(FicheWindowTest, aReadingTypedInTheMassGridChangesTheMeasuredMass) {
    ASSERT_EQ(fiche.STMasseMesuree.text(), "308.00");
    QLabel* measured = shownText(fiche.STMasseMesuree);
    ASSERT_NE(measured, nullptr);
    EXPECT_TRUE(measured->font().bold());
    typeInto(window->massGrid(), 1, 2, QStringLiteral("128"));
    EXPECT_EQ(fiche.STMasseMesuree.text(), "318.00");
    EXPECT_EQ(measured->text(), QStringLiteral("318.00"));
}

TEST_F(FicheWindowTest, aRefusedCorrectionSelectsTheOffendingCellAgain) {
    fiche.ButtonAddCorrection.click(); // a line of zeros above the footer, row 2
    GridView* view = window->correctionGrid();
    ASSERT_EQ(view->model()->rowCount(), 4);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(2, 1));
    QTest::keyClick(view, '-');
    QLineEdit* editor = view->openEditor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, '1');
    QTest::keyClick(editor, Qt::Key_Tab); // the cursor moves on, the message brings it back
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();

    EXPECT_EQ(desktop.texts(), (std::vector<std::string>{"Une masse <0 est impossible"}));
    EXPECT_EQ(fiche.AdvStringGridCorrection.cell(1, 2), "-1.00");
    EXPECT_EQ(view->currentIndex(), view->model()->index(2, 1));
}

// The verdict under the load sheet follows what is typed into it: red with its reason when the load leaves
// the envelope, green again once it is back.
TEST_F(FicheWindowTest, aLoadTypedOutOfTheEnvelopeTurnsTheVerdictRedWithItsReason) {
    auto* verdict = window->findChild<QLabel*>(QStringLiteral("LabelVerdict"));
    ASSERT_NE(verdict, nullptr);
    const auto colour = [&] { return verdict->palette().color(QPalette::WindowText); };
    // The empty aircraft alone (308 kg) is lighter than the envelope: a passenger brings it in.
    EXPECT_TRUE(verdict->text().contains(QStringLiteral("masse hors de l'enveloppe")));
    EXPECT_EQ(colour(), QColor(255, 0, 0));
    typeInto(window->loadSheetGrid(), 1, 3, QStringLiteral("0.86"));
    typeInto(window->loadSheetGrid(), 2, 3, QStringLiteral("70"));
    EXPECT_TRUE(verdict->text().startsWith(QStringLiteral("Dans l'enveloppe")))
        << verdict->text().toStdString();
    EXPECT_EQ(colour(), QColor(0, 128, 0));

    typeInto(window->loadSheetGrid(), 1, 5, QStringLiteral("2.5"));
    typeInto(window->loadSheetGrid(), 2, 5, QStringLiteral("40"));
    EXPECT_TRUE(verdict->text().contains(QStringLiteral("trop arrière de"))) << verdict->text().toStdString();
    EXPECT_EQ(colour(), QColor(255, 0, 0));

    typeInto(window->loadSheetGrid(), 2, 5, QStringLiteral("0"));
    EXPECT_TRUE(verdict->text().startsWith(QStringLiteral("Dans l'enveloppe")))
        << verdict->text().toStdString();
    EXPECT_EQ(colour(), QColor(0, 128, 0));
}

TEST_F(FicheWindowTest, historiqueOpensTheAircraftsHistory) {
    QPushButton* historique = nullptr;
    for (QPushButton* b : window->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("Historique")) historique = b;
    ASSERT_NE(historique, nullptr);
    QTest::mouseClick(historique, Qt::LeftButton);
    EXPECT_EQ(desktop.modalShown.size(), 1u);
}

TEST_F(FicheWindowTest, thePointerOverTheChartIsReadOutAndCanBecomeAPoint) {
    ChartView* chart = window->chartView();
    ASSERT_TRUE(chart->isVisible());
    const ChartLayout layout = fiche.Chart1.layout();
    const QPointF at = chart->fromChart(QPointF(layout.bottom.pixelOf(0.9L), layout.left.pixelOf(420)));
    QTest::mouseMove(chart, at.toPoint());
    const long double x = StrToFloat(fiche.stx.text()), y = StrToFloat(fiche.sty.text());
    EXPECT_NEAR(static_cast<double>(x), 0.9, 0.01);
    EXPECT_NEAR(static_cast<double>(y), 420, 2);
    EXPECT_NE(shownText(fiche.stx), nullptr);

    ASSERT_NE(chart->contextMenu(), nullptr);
    QAction* add = chart->contextMenu()->actions().value(0);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->text(), QStringLiteral("Ajouter un point ici"));
    add->trigger();
    EXPECT_EQ(window->envelopeGrid()->model()->rowCount(), 7);
    EXPECT_EQ(fiche.AdvStringGrid2.cell(1, 6), fiche.stx.text());
    EXPECT_EQ(fiche.AdvStringGrid2.cell(2, 6), fiche.sty.text());
}

} // namespace
} // namespace pesavia

namespace pesavia {
namespace {

// The operator's keyboard on the sheet: keys outside an editor never close it or press a button, and no
// keystroke is lost or lands in another grid.
class FicheKeyboardTest : public FicheWindowTest {
  protected:
    // The line edit bound to a text model (found by the text it shows).
    QLineEdit* fieldOf(const Text& model) const {
        for (QLineEdit* e : window->findChildren<QLineEdit*>())
            if (e->text() == QString::fromStdString(model.text())) return e;
        return nullptr;
    }
    // The "+" button under a grid.
    QPushButton* plusOf(GridView* view) const {
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("+") && view->parentWidget()->isAncestorOf(b)) return b;
        return nullptr;
    }
    void focusOn(QWidget* w) {
        w->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }
    // "Enregistrer" pressed behind the operator's back would show here.
    int saves = 0;
    void countSaves() {
        fiche.Buttonsave.OnClick = [this] { ++saves; };
    }
};

TEST_F(FicheKeyboardTest, escapeOrReturnOutsideAnEditorNeitherClosesTheSheetNorSaves) {
    countSaves();
    QSignalSpy finished(window.get(), &QDialog::finished);
    QLineEdit* d = fieldOf(fiche.Editdvalue);
    ASSERT_NE(d, nullptr);
    for (QWidget* target : {static_cast<QWidget*>(d), static_cast<QWidget*>(window->massGrid()),
                            static_cast<QWidget*>(window->correctionGrid())}) {
        focusOn(target);
        for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            test::PressInFocus(key);
            EXPECT_TRUE(window->isVisible()) << target->metaObject()->className() << " " << key;
        }
    }
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(saves, 0);
}

TEST_F(FicheKeyboardTest, keysTypedAsTheSheetOpensGoToTheFirstReading) {
    ASSERT_EQ(QApplication::focusWidget(), window->massGrid());
    ASSERT_TRUE(test::TypeIntoFocus(QStringLiteral("187.4")));
    test::PressInFocus(Qt::Key_Return);
    EXPECT_EQ(fiche.AdvStringGrid1.cell(1, 1), "187.40");
    EXPECT_EQ(fiche.MaskEditPrecDate.text(), "  /  /    ");
}

TEST_F(FicheKeyboardTest, returnInDKeepsTheTypedValueAndWritesNothing) {
    countSaves();
    QLineEdit* d = fieldOf(fiche.Editdvalue);
    ASSERT_NE(d, nullptr);
    focusOn(d);
    d->selectAll();
    ASSERT_TRUE(test::TypeIntoFocus(QStringLiteral("1.3")));
    test::PressInFocus(Qt::Key_Return);
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(fiche.Editdvalue.text(), "1.3");
    EXPECT_EQ(QApplication::focusWidget(), d);
}

TEST_F(FicheKeyboardTest, escapeInACellEditorCancelsOnlyThatEdit) {
    GridView* masses = window->massGrid();
    focusOn(masses);
    masses->setCurrentIndex(masses->model()->index(2, 1));
    const std::string before = fiche.AdvStringGrid1.cell(1, 2);
    ASSERT_TRUE(test::TypeIntoFocus(QStringLiteral("99")));
    ASSERT_NE(masses->openEditor(), nullptr);
    test::PressInFocus(Qt::Key_Escape);
    EXPECT_EQ(masses->openEditor(), nullptr);
    EXPECT_EQ(fiche.AdvStringGrid1.cell(1, 2), before);
    EXPECT_TRUE(window->isVisible());
}

// A message over the sheet takes the keyboard for a while: that is not leaving the field, whose exit
// handler (the recomputation of d) runs only when the operator moves to another control.
TEST_F(FicheKeyboardTest, aMessageBoxDoesNotFireTheFieldsExitHandler) {
    int exits = 0;
    fiche.Editdvalue.OnExit = [&exits] { ++exits; };
    QLineEdit* d = fieldOf(fiche.Editdvalue);
    QLineEdit* bigD = fieldOf(fiche.Editbigdvalue);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(bigD, nullptr);
    focusOn(d);
    {
        test::ModalCloser closer;
        QMessageBox::warning(window.get(), QStringLiteral("Pesavia"), QStringLiteral("Masse incorrecte"));
        EXPECT_EQ(closer.count, 1);
    }
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_EQ(exits, 0);
    ASSERT_EQ(QApplication::focusWidget(), d); // the keyboard came back to the field
    bigD->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(exits, 1);
}

// After "+" (or the menu's "Ajouter une ligne") the keys land in the new line's cell, never in the grid
// that had the keyboard before.
TEST_F(FicheKeyboardTest, keysTypedRightAfterPlusLandInTheNewLine) {
    struct Case {
        const char* name;
        GridView* (FicheWindow::*grid)() const;
        int col;       // the cell the new line offers first
        bool fromMenu; // the context menu's entry instead of the button
        const char* keys;
    };
    const Case cases[] = {
        {"corrections +", &FicheWindow::correctionGrid, 0, false, "Batterie"},
        {"corrections menu", &FicheWindow::correctionGrid, 0, true, "Radio"},
        {"envelope +", &FicheWindow::envelopeGrid, 1, false, "0.9"},
        {"load sheet +", &FicheWindow::loadSheetGrid, 0, false, "Pilote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridView* masses = window->massGrid();
        focusOn(masses);
        masses->setCurrentIndex(masses->model()->index(1, 1));
        const std::vector<std::string> readings{fiche.AdvStringGrid1.cell(1, 1),
                                                fiche.AdvStringGrid1.cell(1, 2)};

        GridView* view = (window.get()->*c.grid)();
        const int rowsBefore = view->model()->rowCount();
        if (c.fromMenu) {
            ASSERT_NE(view->contextMenu(), nullptr);
            view->contextMenu()->actions().value(0)->trigger();
        } else {
            QPushButton* plus = plusOf(view);
            ASSERT_NE(plus, nullptr);
            QTest::mouseClick(plus, Qt::LeftButton);
        }
        ASSERT_EQ(view->model()->rowCount(), rowsBefore + 1);
        const int row = view->grid().currentCell().row;
        ASSERT_TRUE(test::TypeIntoFocus(QString::fromLatin1(c.keys)));
        test::PressInFocus(Qt::Key_Return);

        EXPECT_EQ(view->grid().cell(c.col, row).substr(0, std::strlen(c.keys)), c.keys);
        EXPECT_EQ(fiche.AdvStringGrid1.cell(1, 1), readings[0]);
        EXPECT_EQ(fiche.AdvStringGrid1.cell(1, 2), readings[1]);
        EXPECT_EQ(fiche.STMasseMesuree.text(), "308.00");
    }
}

// A click on the cell that is already current, followed at once by typing: every key is kept (Qt waits
// for a possible double click before it opens the editor, and used to drop the keys typed meanwhile).
TEST_F(FicheKeyboardTest, keysTypedRightAfterAClickOnTheCurrentCellAreAllKept) {
    GridView* masses = window->massGrid();
    focusOn(masses);
    const QModelIndex cell = masses->model()->index(2, 1);
    masses->setCurrentIndex(cell);
    QTest::mouseClick(masses->viewport(), Qt::LeftButton, {}, masses->visualRect(cell).center());
    ASSERT_TRUE(test::TypeIntoFocus(QStringLiteral("187.4")));
    test::PressInFocus(Qt::Key_Return);
    EXPECT_EQ(fiche.AdvStringGrid1.cell(1, 2), "187.40");
    EXPECT_EQ(fiche.STMasseMesuree.text(), "377.40");
}

} // namespace
} // namespace pesavia
