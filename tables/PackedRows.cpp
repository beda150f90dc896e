#include "tables/PackedRows.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace volmaro {

namespace {

// Blocks of 1 MiB: small against the tables this is for, large against a row. A row
// longer than a block gets a block of its own size.
constexpr std::size_t kBlockSize = std::size_t{1} << 20;

// Cell lengths as 7-bit groups, lowest first, the high bit telling that more follow.
std::size_t LengthSize(std::size_t length)
{
    std::size_t n = 1;
    while (length >= 0x80) {
        length >>= 7;
        ++n;
    }
    return n;
}

char* AppendLength(char* out, std::size_t length)
{
    while (length >= 0x80) {
        *out++ = static_cast<char>(0x80 | (length & 0x7F));
        length >>= 7;
    }
    *out++ = static_cast<char>(length);
    return out;
}

// Reads a cell's length at `pos` and moves `pos` past it.
std::size_t ReadLength(const char*& pos)
{
    const unsigned char first = static_cast<unsigned char>(*pos++);
    if (!(first & 0x80)) return first;  // shorter than 128 bytes: one byte
    std::size_t length = first & 0x7F;
    int shift = 7;
    for (;;) {
        const unsigned char byte = static_cast<unsigned char>(*pos++);
        length |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (!(byte & 0x80)) return length;
        shift += 7;
    }
}

}  // namespace

PackedRows::PackedRows(int columns) : columns_(std::max(1, columns)) {}

void PackedRows::AddRow(const std::vector<std::string>& cells)
{
    const std::size_t width = static_cast<std::size_t>(columns_);
    const std::size_t given = std::min(width, cells.size());
    std::size_t size = width - given;  // a byte of length 0 for each missing cell
    for (std::size_t c = 0; c < given; ++c) size += LengthSize(cells[c].size()) + cells[c].size();
    if (blocks_.empty() || blocks_.back().capacity - blocks_.back().size < size) {
        if (blocks_.size() >= std::numeric_limits<std::uint32_t>::max() ||
            size > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("PackedRows: table too large");
        Block block;
        block.capacity = std::max(kBlockSize, size);
        block.bytes.reset(new char[block.capacity]);
        blocks_.push_back(std::move(block));
    }
    Block& block = blocks_.back();
    rows_.push_back(Place{static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(block.size)});
    char* out = block.bytes.get() + block.size;
    for (std::size_t c = 0; c < given; ++c) {
        const std::string& cell = cells[c];
        out = AppendLength(out, cell.size());
        std::memcpy(out, cell.data(), cell.size());
        out += cell.size();
    }
    for (std::size_t c = given; c < width; ++c) *out++ = 0;
    block.size += size;
}

const char* PackedRows::RowStart(std::size_t row) const
{
    if (row >= rows_.size()) throw std::out_of_range("PackedRows: no such row");
    const Place place = rows_[row];
    return blocks_[place.block].bytes.get() + place.offset;
}

std::string_view PackedRows::Cell(std::size_t row, int col) const
{
    if (col < 0 || col >= columns_) throw std::out_of_range("PackedRows::Cell");
    const char* pos = RowStart(row);
    for (int c = 0; c < col; ++c) pos += ReadLength(pos);
    const std::size_t length = ReadLength(pos);
    return std::string_view(pos, length);
}

std::vector<std::string> PackedRows::Row(std::size_t row) const
{
    const char* pos = RowStart(row);
    std::vector<std::string> cells;
    cells.reserve(static_cast<std::size_t>(columns_));
    for (int c = 0; c < columns_; ++c) {
        const std::size_t length = ReadLength(pos);
        cells.emplace_back(pos, length);
        pos += length;
    }
    return cells;
}

}  // namespace volmaro
