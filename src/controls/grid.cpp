/*
 * Holds a grid's texts and property sets in two parallel row-major tables that always have the
 * same shape, with one height per row and one width per column beside them. The row count is the
 * size of the text table, so every row operation updates all three row vectors together. Each
 * change of shape or fixed layout goes through structureChanged, which first pulls the current
 * cell back inside the grid and then emits one Structure change. Edits of single cells emit Cell
 * changes, and operator edits pass through editChange and editDone to the owning window model's
 * callbacks.
 */
#include "grid.h"

#include <algorithm>

namespace pesavia {

namespace {
// Returned for cells outside the grid, so cell() can always give back a reference that stays
// valid.
const std::string kEmpty;
const SharedCellProperties kNoProps;
} // namespace

// A negative column count becomes zero; setRowCount then builds the rows, and the current cell is
// put on the first non-fixed cell afterwards.
Grid::Grid(int cols, int rows) : cols_(std::max(cols, 0)) {
    colWidths_.assign(static_cast<size_t>(cols_), defaultColWidth_);
    setRowCount(rows);
    current_ = {fixedCols_, fixedRows_};
}

bool Grid::inside(int col, int row) const {
    return col >= 0 && row >= 0 && col < cols_ && row < rowCount();
}

void Grid::setColCount(int n) {
    n = std::max(n, 0);
    cols_ = n;
    // Existing texts in the kept columns stay; added columns get empty texts and no property set.
    for (auto& r : cells_)
        r.resize(static_cast<size_t>(n));
    for (auto& r : props_)
        r.resize(static_cast<size_t>(n));
    colWidths_.resize(static_cast<size_t>(n), defaultColWidth_);
    structureChanged();
}

void Grid::setRowCount(int n) {
    n = std::max(n, 0);
    // New rows get one empty text and one null property set for each current column.
    cells_.resize(static_cast<size_t>(n), std::vector<std::string>(static_cast<size_t>(cols_)));
    props_.resize(static_cast<size_t>(n), std::vector<SharedCellProperties>(static_cast<size_t>(cols_)));
    rowHeights_.resize(static_cast<size_t>(n), defaultRowHeight_);
    structureChanged();
}

bool Grid::isFixedRow(int row) const {
    // Example: with 10 rows, 1 header row and 2 footer rows, rows 0, 8 and 9 are fixed.
    return row < fixedRows_ || row >= rowCount() - fixedFooterRows_;
}

bool Grid::isFixed(int col, int row) const {
    return isFixedRow(row) || col < fixedCols_ || col >= cols_ - fixedRightCols_;
}

const std::string& Grid::cell(int col, int row) const {
    return inside(col, row) ? cells_[static_cast<size_t>(row)][static_cast<size_t>(col)] : kEmpty;
}

void Grid::setCell(int col, int row, std::string text) {
    if (!inside(col, row)) return;
    auto& c = cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
    // An unchanged text emits no change.
    if (c == text) return;
    c = std::move(text);
    changed(GridChange{GridChange::Cell, col, row});
}

void Grid::clearCells() {
    // Dimensions are kept; a single Structure change replaces one notice per cell.
    for (auto& r : cells_)
        std::fill(r.begin(), r.end(), std::string());
    for (auto& r : props_)
        std::fill(r.begin(), r.end(), nullptr);
    structureChanged();
}

void Grid::setColWidth(int col, int width) {
    // Columns out of range are ignored; the width itself is stored unchecked.
    if (col < 0 || col >= cols_) return;
    colWidths_[static_cast<size_t>(col)] = width;
    structureChanged();
}

void Grid::setRowHeight(int row, int height) {
    if (row < 0 || row >= rowCount()) return;
    rowHeights_[static_cast<size_t>(row)] = height;
    structureChanged();
}

void Grid::setDefaultRowHeight(int h) {
    defaultRowHeight_ = h;
    // Overwrites heights set one row at a time as well.
    std::fill(rowHeights_.begin(), rowHeights_.end(), h);
    structureChanged();
}

const SharedCellProperties& Grid::properties(int col, int row) const {
    return inside(col, row) ? props_[static_cast<size_t>(row)][static_cast<size_t>(col)] : kNoProps;
}

void Grid::setProperties(int col, int row, std::optional<CellProperties> props) {
    // An empty optional removes the cell's set; otherwise the value gets a new set of its own,
    // shared with no other cell.
    setProperties(col, row, props ? std::make_shared<const CellProperties>(std::move(*props)) : nullptr);
}

void Grid::setProperties(int col, int row, SharedCellProperties props) {
    if (!inside(col, row)) return;
    // Unlike setCell, this notifies even when the same set is stored again.
    props_[static_cast<size_t>(row)][static_cast<size_t>(col)] = std::move(props);
    changed(GridChange{GridChange::Cell, col, row});
}

const CellProperties& Grid::appearance(int col, int row) const {
    static const CellProperties plain;
    // Fixed cells look like button faces with bold text.
    static const CellProperties fixed = [] {
        CellProperties p;
        p.BrushColor = clBtnFace;
        p.FontStyle = {"fsBold"};
        return p;
    }();
    return isFixed(col, row) ? fixed : plain;
}

Alignment Grid::alignment(int col, int row) const {
    const auto& p = properties(col, row);
    // A cell without a set reads as left-aligned, whatever its appearance.
    return p ? p->alignment : Alignment::Left;
}

void Grid::setAlignment(int col, int row, Alignment a) {
    if (!inside(col, row)) return;
    auto& p = props_[static_cast<size_t>(row)][static_cast<size_t>(col)];
    // Starting from the appearance keeps a fixed cell's colour and bold style once it has a set of
    // its own.
    if (!p) p = std::make_shared<const CellProperties>(appearance(col, row));
    if (p->alignment == a) return;
    // The set may be shared with other cells, so the change goes into a copy and only this cell
    // gets the copy.
    auto aligned = std::make_shared<CellProperties>(*p);
    aligned->alignment = a;
    p = std::move(aligned);
    changed(GridChange{GridChange::Cell, col, row});
}

void Grid::insertRow(int row) {
    // Example: with 5 rows, insertRow(9) appends at row 5 and insertRow(-2) inserts at row 0.
    row = std::clamp(row, 0, rowCount());
    cells_.insert(cells_.begin() + row, std::vector<std::string>(static_cast<size_t>(cols_)));
    props_.insert(props_.begin() + row, std::vector<SharedCellProperties>(static_cast<size_t>(cols_)));
    rowHeights_.insert(rowHeights_.begin() + row, defaultRowHeight_);
    structureChanged();
}

void Grid::removeRow(int row) {
    if (row < 0 || row >= rowCount()) return;
    cells_.erase(cells_.begin() + row);
    props_.erase(props_.begin() + row);
    rowHeights_.erase(rowHeights_.begin() + row);
    structureChanged();
}

void Grid::selectCell(int col, int row) {
    current_ = {col, row};
    // The requested cell is clamped into the grid and may land on a fixed cell; the Selection
    // change carries the clamped position.
    clampCurrent();
    changed(GridChange{GridChange::Selection, current_.col, current_.row});
}

void Grid::clampCurrent() {
    // The max with zero keeps the clamp range valid on a grid without columns or rows, leaving the
    // current cell at (0, 0).
    current_.col = std::clamp(current_.col, 0, std::max(cols_ - 1, 0));
    current_.row = std::clamp(current_.row, 0, std::max(rowCount() - 1, 0));
}

void Grid::structureChanged() {
    clampCurrent();
    changed(GridChange{GridChange::Structure});
}

void Grid::editChange(int col, int row, std::string text) {
    setCell(col, row, std::move(text));
    // The handler gets the stored text, which is empty when the cell is outside the grid and
    // setCell ignored the edit.
    if (OnEditChange) OnEditChange(col, row, cell(col, row));
}

void Grid::editDone(int col, int row) {
    if (OnEditCellDone) OnEditCellDone(col, row);
}

} // namespace pesavia
