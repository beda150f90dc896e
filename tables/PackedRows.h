#pragma once
// Rows of text cells held compactly, for tables far larger than a window shows (the
// batch calculator's hangars and results): the cells of each row lie one after the other
// in large blocks, each cell's length written before it in one byte (more for 128 bytes
// and up), so that a row of short texts costs little more than its texts. Rows are only
// ever added; a cell is read back as a view into its block.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace volmaro {

class PackedRows {
public:
    explicit PackedRows(int columns);

    int ColumnCount() const { return columns_; }
    std::size_t RowCount() const { return rows_.size(); }

    // Adds a row of `ColumnCount()` cells: missing cells are empty, cells beyond the
    // column count are dropped.
    void AddRow(const std::vector<std::string>& cells);

    // The text of a cell; valid as long as the rows live (blocks never move).
    std::string_view Cell(std::size_t row, int col) const;
    // The row as separate texts, for code that takes a row of strings.
    std::vector<std::string> Row(std::size_t row) const;

private:
    struct Place {
        std::uint32_t block;
        std::uint32_t offset;
    };
    // Bytes filled up to `size`, allocated once at their full size and never moved.
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
        std::size_t capacity = 0;
    };

    // The bytes of a row's first cell (its length first).
    const char* RowStart(std::size_t row) const;

    int columns_;
    std::vector<Block> blocks_;
    std::deque<Place> rows_;  // a deque: no copying of the whole index as it grows
};

}  // namespace volmaro
