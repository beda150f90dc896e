#pragma once
// Reading the cells of a table where the row or the column may lie beyond it (a current
// row that a shorter file left behind): such a cell reads as an empty text.
#include <string>
#include <vector>

#include "tables/TextTable.h"

namespace volmaro {

inline std::string CellOrEmpty(const TextTable& table, int col, int row)
{
    if (col < 0 || col >= table.ColumnCount() || row < 0 || row >= table.RowCount()) return {};
    return table.Cell(col, row);
}

inline std::vector<std::string> RowOrBlank(const TextTable& table, int row)
{
    if (row < 0 || row >= table.RowCount())
        return std::vector<std::string>(static_cast<std::size_t>(table.ColumnCount()));
    return table.RowCells(row);
}

}  // namespace volmaro
