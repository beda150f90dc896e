#include "tables/TextTable.h"

#include <algorithm>
#include <stdexcept>

namespace volmaro {

namespace {

// Lowest and highest row the current cell or the top row may take: the first
// non-fixed row when the table has one, else the last row.
int FirstScrollRow(int fixedRows, int rowCount)
{
    return std::min(fixedRows, rowCount - 1);
}

}  // namespace

TextTable::TextTable(int columns, int rows, int fixedRows, int fixedCols)
    : columns_(std::max(1, columns)),
      fixedRows_(std::max(0, fixedRows)),
      fixedCols_(std::max(0, fixedCols)),
      cells_(static_cast<size_t>(std::max(1, rows)),
             std::vector<std::string>(static_cast<size_t>(std::max(1, columns))))
{
    row_ = FirstScrollRow(fixedRows_, RowCount());
    col_ = std::min(fixedCols_, columns_ - 1);
    topRow_ = row_;
}

const std::string& TextTable::Cell(int col, int row) const
{
    return cells_.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
}

void TextTable::SetCell(int col, int row, std::string text)
{
    std::string& cell = cells_.at(static_cast<size_t>(row)).at(static_cast<size_t>(col));
    if (cell == text) return;
    cell = std::move(text);
    Changed();
}

void TextTable::SetRowCells(int row, std::vector<std::string> cells)
{
    std::vector<std::string>& target = cells_.at(static_cast<size_t>(row));
    cells.resize(static_cast<size_t>(columns_));
    target = std::move(cells);
    Changed();
}

void TextTable::SetRowCount(int rows)
{
    rows = std::max(1, rows);
    if (rows == RowCount()) return;
    cells_.resize(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(columns_)));
    topRow_ = std::clamp(topRow_, FirstScrollRow(fixedRows_, rows), rows - 1);
    // Rule 3: a current row at or beyond the new count moves to the new last row and is
    // reported now, with the rows as they stand after the change.
    const bool moved = row_ >= rows;
    if (moved) row_ = rows - 1;
    Changed();
    if (moved) Report();
}

void TextTable::SelectRow(int row)
{
    if (row < 0 || row >= RowCount()) throw std::out_of_range("TextTable::SelectRow");
    if (row == row_) return;
    row_ = row;
    Changed();
    Report();
}

bool TextTable::MoveCurrent(int col, int row, const char* operation)
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= columns_) throw std::out_of_range(operation);
    if (row == row_ && col == col_) return false;
    row_ = row;
    col_ = col;
    Changed();
    return true;
}

void TextTable::SelectCell(int col, int row)
{
    if (MoveCurrent(col, row, "TextTable::SelectCell")) Report();
}

void TextTable::ClickCell(int col, int row)
{
    MoveCurrent(col, row, "TextTable::ClickCell");
    Report();
}

void TextTable::SetCurrentSilently(int col, int row)
{
    MoveCurrent(col, row, "TextTable::SetCurrentSilently");
}

void TextTable::SetEditing(bool on)
{
    if (on == editing_) return;
    editing_ = on;
    Changed();
    // Rule 4: leaving cell editing reports the current cell again, in place.
    if (!on) Report();
}

void TextTable::SetTopRow(int row)
{
    row = std::clamp(row, FirstScrollRow(fixedRows_, RowCount()), RowCount() - 1);
    if (row == topRow_) return;
    topRow_ = row;
    Changed();
}

void TextTable::Report()
{
    if (!onSelect_) return;
    // A copy, so that a handler which replaces the handler does not destroy itself.
    SelectHandler handler = onSelect_;
    handler(col_, row_);
}

void TextTable::Changed() const
{
    if (!onChange_) return;
    try {
        onChange_();
    } catch (...) {
        // A view that fails to repaint must not break the table's own work.
    }
}

}  // namespace volmaro
