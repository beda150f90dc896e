#pragma once
// A text table: a grid of text cells with a fixed column count, row 0 holding the
// titles, data rows from 1, column 0 the row's name. It is the data store behind every
// string grid of the program and carries the grid's current cell and the rules by which
// a change of the current cell is reported to the grid's select-cell handler:
//   1. the user clicks a cell (ClickCell), even the current one, so that a click on the
//      selected row picks it again; or moves with the keys (SelectCell), when the cell
//      changes;
//   2. a caller selects a row that differs from the current row (SelectRow);
//   3. the row count is lowered to the current row or below: the current cell moves to
//      the new last row and is reported at that moment (SetRowCount);
//   4. SetEditing(false) switches a grid that was in cell editing: the current cell is
//      reported again in place.
// Raising the row count, writing cells and SetEditing(true) report nothing.
// A report handler may throw; the operation then stops where it is.
#include <functional>
#include <string>
#include <vector>

namespace volmaro {

class TextTable {
public:
    using SelectHandler = std::function<void(int col, int row)>;
    using ChangeListener = std::function<void()>;

    explicit TextTable(int columns, int rows = 2, int fixedRows = 1, int fixedCols = 0);

    int ColumnCount() const { return columns_; }
    int RowCount() const { return static_cast<int>(cells_.size()); }
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }

    // Cells are addressed column first, as on screen: Cell(col, row).
    const std::string& Cell(int col, int row) const;
    void SetCell(int col, int row, std::string text);
    const std::vector<std::string>& RowCells(int row) const { return cells_.at(row); }
    void SetRowCells(int row, std::vector<std::string> cells);  // resized to ColumnCount

    // Rows gained start empty; rows lost are gone. Never below 1.
    void SetRowCount(int rows);

    int Row() const { return row_; }
    int Col() const { return col_; }
    void SelectRow(int row);            // rule 2
    void SelectCell(int col, int row);  // rule 1, keys
    void ClickCell(int col, int row);   // rule 1, a click
    // Moves the current cell without any report (used when a view keeps its own focus).
    void SetCurrentSilently(int col, int row);

    bool Editing() const { return editing_; }
    void SetEditing(bool on);  // rule 4 when switching from editing to row display

    int TopRow() const { return topRow_; }
    void SetTopRow(int row);

    void SetSelectHandler(SelectHandler handler) { onSelect_ = std::move(handler); }
    // Told after every change of cells, row count, current cell, mode or scroll, so a
    // view can repaint. Never throws into the table.
    void SetChangeListener(ChangeListener listener) { onChange_ = std::move(listener); }

private:
    // Makes (col, row) the current cell; false when it already was. Throws out_of_range,
    // naming the operation, for a cell outside the table.
    bool MoveCurrent(int col, int row, const char* operation);
    void Report();
    void Changed() const;

    int columns_;
    int fixedRows_;
    int fixedCols_;
    std::vector<std::vector<std::string>> cells_;
    int row_;
    int col_;
    int topRow_;
    bool editing_ = false;
    SelectHandler onSelect_;
    ChangeListener onChange_;
};

}  // namespace volmaro
