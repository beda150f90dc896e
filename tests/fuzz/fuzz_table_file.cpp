// Fuzz target: the table file (*.HAN, *.CMO, *.MEM), in memory.
//
// 1. The input as a file's bytes, for tables of 1, 4, 8, 13 and 14 columns: load (as rows
//    and as the batch calculator's compact rows, which agree), save, load again gives the
//    same cells, down to the first data row without a name (where saving stops; row 1 is
//    always kept), and saving again gives the same bytes.
// 2. The input as the cells of a table (UTF-8 texts, one cell per ";"-free run of the
//    input, possibly malformed): the saved cells read back as the code page can hold them,
//    "?" for a character it cannot hold, a blank for ";", a line break or a CR LF pair.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "tables/TableOps.h"

namespace {

using namespace volmaro;
using fuzz::Escaped;

std::string Describe(const TableRows& rows)
{
    std::string out;
    for (const auto& row : rows) {
        for (const auto& cell : row) out += "[" + Escaped(cell) + "]";
        out += "\n";
    }
    return out;
}

void CheckFileRoundTrip(const std::string& bytes, int columns)
{
    const TableRows loaded = TableRowsFromBytes(bytes, columns);
    FUZZ_CHECK(!loaded.empty(), "no row");
    for (const auto& row : loaded)
        FUZZ_CHECK(row.size() == static_cast<std::size_t>(columns), "row of " + std::to_string(row.size()));

    // What saving keeps: row 1, then the rows up to the first one without a name.
    TableRows kept;
    for (std::size_t r = 0; r < loaded.size(); ++r) {
        if (r > 0 && loaded[r][0].empty()) break;
        kept.push_back(loaded[r]);
    }
    const std::string saved = TableFileBytes(loaded, columns);
    const TableRows again = TableRowsFromBytes(saved, columns);
    FUZZ_CHECK(again == kept,
               "columns " + std::to_string(columns) + "\nloaded:\n" + Describe(loaded) + "again:\n" + Describe(again));
    FUZZ_CHECK(TableFileBytes(again, columns) == saved,
               "second save differs: " + Escaped(TableFileBytes(again, columns)) + " vs " + Escaped(saved));
}

// The compact rows of the batch calculator hold the same cells as the rows.
void CheckPackedRows(const std::string& bytes, int columns)
{
    const TableRows loaded = TableRowsFromBytes(bytes, columns);
    const PackedRows packed = PackedRowsFromBytes(bytes, columns);
    FUZZ_CHECK(packed.RowCount() == loaded.size(), "packed rows " + std::to_string(packed.RowCount()));
    for (std::size_t r = 0; r < loaded.size(); ++r)
        FUZZ_CHECK(packed.Row(r) == loaded[r], "packed row " + std::to_string(r) + "\n" + Describe(loaded));
}

// --- The code page, written out here once more ----------------------------------------------

// The characters of bytes 0x80 to 0x9F; the bytes that Windows-1252 leaves undefined stand
// for the control characters of the same value.
constexpr char32_t kHigh[32] = {0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

bool HasCodePageByte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return true;
    for (const char32_t c : kHigh)
        if (c == cp) return true;
    return false;
}

void PutUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// The code points of a UTF-8 text; a byte that does not start a well-formed character
// (overlong, surrogate, beyond U+10FFFF, cut short) counts as one character of its own,
// marked by the value 0xFFFFFFFF.
std::vector<char32_t> CodePoints(std::string_view text)
{
    constexpr char32_t kMalformed = 0xFFFFFFFF;
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int len = b < 0x80 ? 1 : b < 0xC0 ? 0 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : b < 0xF8 ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= text.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            ok = (c & 0xC0) == 0x80;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr char32_t kLeast[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kLeast[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (ok) {
            out.push_back(cp);
            i += static_cast<std::size_t>(len);
        } else {
            out.push_back(kMalformed);
            ++i;
        }
    }
    return out;
}

// A cell as it reads back after a save.
std::string AsSaved(std::string_view cell)
{
    const std::vector<char32_t> cps = CodePoints(cell);
    std::string out;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t cp = cps[i];
        if (cp == ';' || cp == '\n') {
            out.push_back(' ');
        } else if (cp == '\r') {
            out.push_back(' ');
            if (i + 1 < cps.size() && cps[i + 1] == '\n') ++i;
        } else if (HasCodePageByte(cp)) {
            PutUtf8(out, cp);
        } else {
            out.push_back('?');
        }
    }
    return out;
}

// Cells from the input: rows split at the byte 0x1E, cells at 0x1F, so that ";", CR and LF
// can stand inside a cell.
TableRows CellsOf(std::string_view input, int columns)
{
    TableRows rows(1, std::vector<std::string>(static_cast<std::size_t>(columns)));
    std::size_t c = 0;
    for (const char ch : input) {
        if (ch == '\x1E') {
            rows.emplace_back(static_cast<std::size_t>(columns));
            c = 0;
        } else if (ch == '\x1F') {
            c = (c + 1) % static_cast<std::size_t>(columns);
        } else {
            rows.back()[c].push_back(ch);
        }
    }
    return rows;
}

void CheckCellsRoundTrip(std::string_view input, int columns)
{
    const TableRows cells = CellsOf(input, columns);
    TableRows expected;
    for (std::size_t r = 0; r < cells.size(); ++r) {
        if (r > 0 && cells[r][0].empty()) break;
        std::vector<std::string> row;
        for (const auto& cell : cells[r]) row.push_back(AsSaved(cell));
        expected.push_back(std::move(row));
    }
    const std::string saved = TableFileBytes(cells, columns);
    const TableRows read = TableRowsFromBytes(saved, columns);
    FUZZ_CHECK(read == expected,
               "cells:\n" + Describe(cells) + "read:\n" + Describe(read) + "expected:\n" + Describe(expected));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (const int columns : {1, 4, 8, 13, 14}) CheckFileRoundTrip(bytes, columns);
    CheckPackedRows(bytes, 8);
    for (const int columns : {1, 4, 8}) CheckCellsRoundTrip(bytes, columns);
    return 0;
}
