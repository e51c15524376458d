/*
 * Drives the inventory dialog through its Qt view on a fake desktop, checking that what the
 * operator does in the grid reaches the TFormInventaire model. The fixture builds the model on the
 * desktop, then builds the window on both, and waits until the window is active so that each
 * test's keys reach it. Cells are read back from the model's AdvStringGridInventaire as
 * cell(column, row), while the view's model is indexed as index(row, column).
 */
#include "gui/inventaire_window.h"

#include "gui/grid_view.h"
#include "sheet/inventaire.h"
#include "support/fake_desktop.h"
#include "test_application.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace pesavia {
namespace {

class InventaireWindowTest : public testing::Test {
  protected:
    static void SetUpTestSuite() { test::TestApplication(); }
    void SetUp() override {
        window = std::make_unique<InventaireWindow>(inventaire, desktop);
        window->show();
        window->activateWindow();
        // Keyboard input goes only to the active window, so a window that never becomes active
        // records a fatal failure here instead of letting later key checks fail for an unrelated
        // reason.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void typeInto(int col, int row, const QString& keys) {
        // The ASSERT records a fatal failure and returns from this helper when the cell's editor
        // does not open.
        ASSERT_TRUE(test::TypeIntoCell(window->grid(), col, row, keys));
    }

    // Order matters: the model takes the desktop in its initialiser, and the window, declared
    // last, is destroyed first, before the model it shows.
    test::FakeDesktop desktop;
    TFormInventaire inventaire{desktop};
    std::unique_ptr<InventaireWindow> window;
};

TEST_F(InventaireWindowTest, showsTheDefaultListAtItsDesignSize) {
    EXPECT_EQ(window->windowTitle(),
              QString::fromUtf8("Inventaire de l'équipement présent lors de la pesée"));
    EXPECT_EQ(window->size(), QSize(1008, 734));
    GridView* view = window->grid();
    EXPECT_EQ(view->model()->rowCount(), 30);
    EXPECT_EQ(view->columnWidth(0), 340);
    EXPECT_GE(view->columnWidth(4), 100); // the last column takes the width left beside the scroll bar
    // The last of the 30 default rows, index 29, is the correction line under the item lines.
    EXPECT_EQ(view->model()->index(29, 0).data().toString(), QStringLiteral("Correction globale"));
}

TEST_F(InventaireWindowTest, typedValuesReachTheTotalsAndTheDecimalEditorTakesAPointUnderAnyLocale) {
    typeInto(2, 1, QStringLiteral("2x")); // the count's editor takes digits only
    typeInto(3, 1, QStringLiteral("1.5"));
    typeInto(4, 1, QStringLiteral("-0.3"));
    // The x is refused, so the count stays "2". With only row 1 filled, 2 × 1.5 gives 3.00 and 2 ×
    // -0.3 gives -0.60 in the totals row 29, both written with two decimals.
    EXPECT_EQ(inventaire.AdvStringGridInventaire.cell(2, 1), "2");
    EXPECT_EQ(inventaire.AdvStringGridInventaire.cell(3, 29), "3.00");
    EXPECT_EQ(inventaire.AdvStringGridInventaire.cell(4, 29), "-0.60");
    // No message box was raised by any of the typed values.
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(InventaireWindowTest, theContextMenuAddsAndRemovesLines) {
    QMenu* menu = window->grid()->contextMenu();
    ASSERT_NE(menu, nullptr);
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Ajouter une ligne"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Supprimer la ligne"));
    // Adding brings the grid to 31 rows. Removing the chosen row 3 brings it back to 30 and moves
    // the lines below it up, so "Batterie", at row 4 before, now sits at row 3.
    actions[0]->trigger();
    EXPECT_EQ(window->grid()->model()->rowCount(), 31);
    window->grid()->setCurrentIndex(window->grid()->model()->index(3, 0)); // the operator picks a line
    actions[1]->trigger();
    EXPECT_EQ(window->grid()->model()->rowCount(), 30);
    EXPECT_EQ(inventaire.AdvStringGridInventaire.cell(0, 3), "Batterie");
}

TEST_F(InventaireWindowTest, headersReadWholeAndTheTotalsStayInSightWhileTheLinesScroll) {
    GridView* view = window->grid();
    QTableView* header = view->headerRows();
    QTableView* footer = view->footerRows();
    ASSERT_TRUE(header->isVisible());
    ASSERT_TRUE(footer->isVisible());
    QFont bold = view->font();
    bold.setBold(true);
    for (int c : {3, 4}) {
        // Each header cell of columns 3 and 4, less a 4-pixel margin on each side, must hold its
        // bold text word-wrapped. The 1000-pixel-tall box lets only the width limit the wrapping.
        const QRect cell = header->visualRect(view->model()->index(0, c)).adjusted(4, 0, -4, 0);
        const QString text = view->model()->index(0, c).data().toString();
        const QRect needed =
            QFontMetrics(bold).boundingRect(QRect(0, 0, cell.width(), 1000), Qt::TextWordWrap, text);
        EXPECT_LE(needed.width(), cell.width()) << text.toStdString();
        EXPECT_LE(needed.height(), cell.height()) << text.toStdString();
    }
    // The lines scroll between the header and the totals, which stay in the grid's sight at both ends.
    for (bool top : {true, false}) {
        top ? view->scrollToTop() : view->scrollToBottom();
        // Lets the view lay out its scrolled rows before the geometries are read.
        QCoreApplication::processEvents();
        EXPECT_FALSE(footer->isRowHidden(29));
        EXPECT_TRUE(view->rect().contains(footer->geometry())) << top;
        EXPECT_TRUE(view->rect().contains(header->geometry())) << top;
        EXPECT_GE(footer->geometry().top(), header->geometry().bottom());
    }
    // No blank strip between the last column and the scroll bar.
    EXPECT_EQ(view->horizontalHeader()->length(), view->viewport()->width());
}

TEST_F(InventaireWindowTest, escapeOrReturnOutsideAnEditorLeavesTheWindowOpen) {
    // The window is a dialog: a finished signal would mean Escape or Return ended it.
    QSignalSpy finished(window.get(), &QDialog::finished);
    window->grid()->setFocus();
    for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return})
        test::PressInFocus(key);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(finished.count(), 0);
}

TEST_F(InventaireWindowTest, keysTypedRightAfterAddingALineLandInItsFirstCell) {
    GridView* view = window->grid();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(4, 3)); // the battery's unit mass
    // Moving the focus to another control before adding shows that the add action itself puts the
    // keyboard on the new line.
    QWidget elsewhere(window.get());                   // the keyboard was on another control of the window
    elsewhere.setFocusPolicy(Qt::StrongFocus);
    elsewhere.show();
    elsewhere.setFocus();
    window->grid()->contextMenu()->actions().value(0)->trigger();
    ASSERT_EQ(view->model()->rowCount(), 31);
    ASSERT_TRUE(test::TypeIntoFocus(QStringLiteral("Radio")));
    test::PressInFocus(Qt::Key_Return);
    // The new line is inserted at row 29, ahead of the totals, and takes "Radio" in column 0. The
    // battery's unit mass at column 3, row 4, keeps "0", so no key went to the cell that was
    // current before.
    EXPECT_EQ(inventaire.AdvStringGridInventaire.cell(0, 29), "Radio");
    EXPECT_EQ(inventaire.AdvStringGridInventaire.cell(3, 4), "0");
}

} // namespace
} // namespace pesavia
