#include "tables/PackedRows.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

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

void AppendLength(std::string& out, std::size_t length)
{
    while (length >= 0x80) {
        out += static_cast<char>(0x80 | (length & 0x7F));
        length >>= 7;
    }
    out += static_cast<char>(length);
}

std::size_t ReadLength(const std::string& block, std::size_t& pos)
{
    std::size_t length = 0;
    int shift = 0;
    for (;;) {
        const unsigned char byte = static_cast<unsigned char>(block[pos++]);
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
    std::size_t size = 0;
    for (std::size_t c = 0; c < width; ++c) {
        const std::size_t length = c < cells.size() ? cells[c].size() : 0;
        size += LengthSize(length) + length;
    }
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < size) {
        if (blocks_.size() >= std::numeric_limits<std::uint32_t>::max() ||
            size > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("PackedRows: table too large");
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(kBlockSize, size));
    }
    std::string& block = blocks_.back();
    rows_.push_back(Place{static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(block.size())});
    for (std::size_t c = 0; c < width; ++c) {
        if (c < cells.size()) {
            AppendLength(block, cells[c].size());
            block += cells[c];
        } else {
            AppendLength(block, 0);
        }
    }
}

std::string_view PackedRows::Cell(std::size_t row, int col) const
{
    if (col < 0 || col >= columns_) throw std::out_of_range("PackedRows::Cell");
    const Place place = rows_.at(row);
    const std::string& block = blocks_[place.block];
    std::size_t pos = place.offset;
    for (int c = 0; c < col; ++c) pos += ReadLength(block, pos);
    const std::size_t length = ReadLength(block, pos);
    return std::string_view(block).substr(pos, length);
}

std::vector<std::string> PackedRows::Row(std::size_t row) const
{
    const Place place = rows_.at(row);
    const std::string& block = blocks_[place.block];
    std::size_t pos = place.offset;
    std::vector<std::string> cells(static_cast<std::size_t>(columns_));
    for (auto& cell : cells) {
        const std::size_t length = ReadLength(block, pos);
        cell.assign(block, pos, length);
        pos += length;
    }
    return cells;
}

}  // namespace volmaro
