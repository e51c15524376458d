/*
 * Checks Grid's bookkeeping. It covers where the current cell starts given the fixed rows and
 * columns, and which cells count as fixed, including a footer row that is always the last row and
 * a right-hand column. It checks how inserting and removing rows carry texts, properties and
 * heights, and that a shared property set is copied before one cell changes. It also checks the
 * order of edit notifications, and that positions outside the grid read empty and ignore every
 * write.
 */
#include "controls/grid.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace pesavia {
namespace {

TEST(Grid, currentCellStartsOnTheFirstEditableCell) {
    Grid g(4, 3);
    // Positions are {col, row}; with the default single fixed row and column, the first editable
    // cell is (1, 1).
    EXPECT_EQ(g.currentCell(), (CellPos{1, 1}));
    g.setFixedCols(0);
    g.setFixedRows(2);
    // With no fixed column and two fixed rows, the start moves to (0, 2).
    EXPECT_EQ(g.currentCell(), (CellPos{0, 2}));
    EXPECT_EQ(g.selectedRow(), 2);
}

TEST(Grid, fixedCellsIncludeFooterAndRightColumn) {
    Grid g(4, 5);
    g.setFixedFooterRows(1);
    g.setFixedRightCols(1);
    // In a 4 × 5 grid, (1, 0) is the header row, (0, 2) the left column, (3, 2) the right column
    // and (1, 4) the footer; (1, 2) is free.
    EXPECT_TRUE(g.isFixed(1, 0));
    EXPECT_TRUE(g.isFixed(0, 2));
    EXPECT_TRUE(g.isFixed(3, 2));
    EXPECT_TRUE(g.isFixed(1, 4));
    EXPECT_FALSE(g.isFixed(1, 2));
    // Inserting before the footer pushes it to row 5, and the inserted row 4 is no longer fixed.
    g.insertRow(g.rowCount() - 1);
    EXPECT_TRUE(g.isFixed(1, 5)); // the footer is whatever row is last
    EXPECT_FALSE(g.isFixed(1, 4));
}

TEST(Grid, insertAndRemoveRowsMoveTextsPropertiesAndHeights) {
    Grid g(2, 3);
    g.setCell(0, 1, "a");
    g.setCell(0, 2, "footer");
    g.setAlignment(1, 2, Alignment::Right);
    g.setRowHeight(2, 36);
    // Row 2 is the footer of this 2 × 3 grid; inserting at 2 moves its text, alignment and
    // 36-pixel height to row 3 and leaves a blank row at the default height.
    g.insertRow(2);
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(g.cell(0, 2), "");
    EXPECT_EQ(g.cell(0, 3), "footer");
    EXPECT_EQ(g.alignment(1, 3), Alignment::Right);
    EXPECT_EQ(g.rowHeight(3), 36);
    EXPECT_EQ(g.rowHeight(2), g.defaultRowHeight());
    // Removing row 1 drops "a" and brings the blank row and the footer up one each.
    g.removeRow(1);
    EXPECT_EQ(g.cell(0, 1), "");
    EXPECT_EQ(g.cell(0, 2), "footer");
    EXPECT_EQ(g.cell(7, 7), ""); // outside reads as empty
}

TEST(Grid, alignmentCreatesThePropertySetFromTheCellsLook) {
    Grid g(3, 3);
    // A cell has no property set until one of its properties is written.
    EXPECT_FALSE(g.properties(1, 1));
    g.setAlignment(1, 0, Alignment::Center);
    g.setAlignment(1, 1, Alignment::Right);
    ASSERT_TRUE(g.properties(1, 0));
    EXPECT_EQ(g.properties(1, 0)->FontStyle, std::vector<std::string>{"fsBold"}); // a fixed cell is bold
    EXPECT_TRUE(g.properties(1, 1)->FontStyle.empty());
    EXPECT_EQ(g.alignment(1, 1), Alignment::Right);
}

TEST(Grid, cellsSharingAPropertySetAreChangedOneAtATime) {
    Grid g(3, 3);
    // One set is shared by two cells.
    const auto shared = std::make_shared<const CellProperties>();
    g.setProperties(1, 1, shared);
    g.setProperties(2, 1, shared);
    // Changing one cell gives that cell its own copy; the other cell and the shared set keep Left.
    g.setAlignment(1, 1, Alignment::Center);
    EXPECT_EQ(g.alignment(1, 1), Alignment::Center);
    EXPECT_EQ(g.alignment(2, 1), Alignment::Left);
    EXPECT_EQ(shared->alignment, Alignment::Left);
}

TEST(Grid, editorChangesFollowTheCellLiveAndEndOfEditFiresOnce) {
    Grid g(3, 3);
    std::vector<std::string> seen;
    int done = 0;
    g.OnEditChange = [&](int, int, const std::string& t) { seen.push_back(t); };
    g.OnEditCellDone = [&](int c, int r) {
        ++done;
        EXPECT_EQ(g.cell(c, r), "12");
    };
    // Each editor change reaches OnEditChange with the whole text; by the time OnEditCellDone runs
    // once, the cell already holds the last text.
    g.editChange(1, 1, "1");
    g.editChange(1, 1, "12");
    g.editDone(1, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"1", "12"}));
    EXPECT_EQ(done, 1);
}

// Cells outside the grid (negative, or one past the last column or row) read as empty, and writing to
// them changes nothing and announces nothing.
TEST(Grid, cellsOutsideTheBoundsReadEmptyAndIgnoreWrites) {
    Grid g(3, 4);
    g.setCell(2, 3, "last");
    int changes = 0;
    g.changed.connect([&changes](const GridChange&) { ++changes; });
    // The positions include one past each end and the extreme int values.
    const CellPos outside[] = {{-1, 0}, {0, -1},  {3, 0},       {0, 4},
                               {3, 4},  {-1, -1}, {INT_MAX, 0}, {0, INT_MIN}};
    for (const CellPos p : outside) {
        SCOPED_TRACE(std::to_string(p.col) + "," + std::to_string(p.row));
        EXPECT_EQ(g.cell(p.col, p.row), "");
        g.setCell(p.col, p.row, "x");
        g.setAlignment(p.col, p.row, Alignment::Right);
        EXPECT_EQ(g.cell(p.col, p.row), "");
        EXPECT_FALSE(g.properties(p.col, p.row));
    }
    // Column 3 and row 4 are one past the end, so these calls change nothing and announce nothing.
    g.setColWidth(3, 99);
    g.setRowHeight(4, 99);
    g.setColWidth(-1, 99);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(g.cell(2, 3), "last");
}

} // namespace
} // namespace pesavia
