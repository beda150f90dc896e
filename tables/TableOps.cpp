#include "tables/TableOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "common/Errors.h"

namespace volmaro {

// ---------------------------------------------------------------------------------------
// Windows-1252

namespace {

// Characters of the bytes 0x80 to 0x9F. The five bytes that the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same
// value, so that any byte read from a file is written back unchanged.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool IsAscii(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The code-page byte of a character, or '?' when the code page has none.
char Cp1252Byte(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
    return '?';
}

// Decodes one UTF-8 character at text[pos]; returns its length in bytes (at least 1) and
// sets ok to false for a byte that does not start a well-formed character.
size_t DecodeUtf8(std::string_view text, size_t pos, char32_t& cp, bool& ok)
{
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b0 = byte(pos);
    ok = false;
    cp = b0;
    if (b0 < 0x80) {
        ok = true;
        return 1;
    }
    size_t len;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, cp = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, cp = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, cp = b0 & 0x07, min = 0x10000;
    } else {
        return 1;
    }
    if (pos + len > text.size()) return 1;
    for (size_t i = 1; i < len; ++i) {
        const unsigned char b = byte(pos + i);
        if ((b & 0xC0) != 0x80) return 1;
        cp = (cp << 6) | (b & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 1;
    ok = true;
    return len;
}

}  // namespace

std::string Utf8ToCp1252(std::string_view utf8)
{
    if (IsAscii(utf8)) return std::string(utf8);
    std::string out;
    out.reserve(utf8.size());
    for (size_t pos = 0; pos < utf8.size();) {
        char32_t cp;
        bool ok;
        pos += DecodeUtf8(utf8, pos, cp, ok);
        out += ok ? Cp1252Byte(cp) : '?';
    }
    return out;
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    if (IsAscii(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    for (char c : bytes) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x80)
            out += c;
        else if (b < 0xA0)
            AppendUtf8(out, kHighControls[b - 0x80]);
        else
            AppendUtf8(out, b);
    }
    return out;
}

// ---------------------------------------------------------------------------------------
// File errors and the file layer

std::string FileErrorMessage(int code)
{
    switch (code) {
    case 2: return "Fichier introuvable";
    case 3: return "Nom de fichier incorrect";
    case 4: return "Trop de fichiers ouverts";
    case 5: return "Accès au fichier refusé";
    case 100: return "Lecture au-delà de la fin de fichier";
    case 101: return "Disque plein";
    case 106: return "Saisie numérique incorrecte";
    default: return std::string("Erreur E/S ").append(std::to_string(code));
    }
}

namespace {

std::string ParentFolder(const std::string& path)
{
    std::string trimmed = path;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return trimmed.substr(0, slash);
}

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The program's file error for a system error number. A missing file is told apart from
// a missing folder: only the first is "Fichier introuvable".
FileError ErrnoError(int err, const std::string& path, bool reading)
{
    switch (err) {
    case ENOENT:
        if (reading && IsFolder(ParentFolder(path))) return FileError(2, FileErrorMessage(2));
        return FileError(3, FileErrorMessage(3));
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL: return FileError(3, FileErrorMessage(3));
    case EMFILE:
    case ENFILE: return FileError(4, FileErrorMessage(4));
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return FileError(5, FileErrorMessage(5));
    case ENOSPC:
    case EDQUOT: return FileError(101, FileErrorMessage(101));
    default:
        // Built here rather than from the message table: a system number such as
        // EIO (5) must not be taken for one of the program's own codes.
        return FileError(err, std::string("Erreur E/S ").append(std::to_string(err)));
    }
}

// Closes a descriptor at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now; returns the error number of a failed close, 0 otherwise.
    int Close()
    {
        const int fd = std::exchange(fd_, -1);
        return ::close(fd) == 0 ? 0 : errno;
    }

private:
    int fd_;
};

// The file that saving to `path` replaces: `path` itself, or when it is a symbolic link
// the file the link names, followed through a chain of links, whether that file exists
// yet or not. A relative link is taken from the folder that holds it.
std::string SaveTarget(const std::string& path)
{
    constexpr int kMostLinks = 40;  // as the system follows them when opening a file
    std::string target = path;
    for (int links = 0; links < kMostLinks; ++links) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return target;
        std::string named(static_cast<size_t>(st.st_size > 0 ? st.st_size : 0) + 256, '\0');
        ssize_t length;
        for (;;) {
            length = ::readlink(target.c_str(), named.data(), named.size());
            if (length < 0) throw ErrnoError(errno, target, false);
            if (static_cast<size_t>(length) < named.size()) break;
            named.resize(named.size() * 2);  // the link grew since lstat
        }
        named.resize(static_cast<size_t>(length));
        if (named.empty()) throw ErrnoError(ENOENT, target, false);
        if (named.front() != '/') {
            std::string folder = ParentFolder(target);
            if (folder.back() != '/') folder += '/';
            named.insert(0, folder);
        }
        target = std::move(named);
    }
    throw ErrnoError(ELOOP, path, false);
}

}  // namespace

std::string ReadFileBytes(const std::string& path)
{
    if (path.empty()) throw FileError(3, FileErrorMessage(3));
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw ErrnoError(errno, path, true);
    Descriptor file(fd);

    std::string bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw ErrnoError(errno, path, true);
        }
        if (got == 0) break;
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return bytes;
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    bool given = false;
    WriteFileFrom(path, [&]() -> std::string_view {
        if (given) return {};
        given = true;
        return bytes;
    });
}

void WriteFileFrom(const std::string& path, const std::function<std::string_view()>& next)
{
    if (path.empty()) throw FileError(3, FileErrorMessage(3));

    // A symbolic link stays a link: the file it names is the one replaced, or made.
    const std::string target = SaveTarget(path);
    struct stat st {};

    // The new file takes the old one's permissions, or the usual ones for a new file.
    mode_t mode;
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists && S_ISREG(st.st_mode)) {
        // A file that its owner made read-only is not replaced behind his back.
        if (::access(target.c_str(), W_OK) != 0 && errno == EACCES) throw ErrnoError(EACCES, target, false);
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }

    std::string name = target + ".tmp-XXXXXX";
    const int fd = ::mkstemp(name.data());
    if (fd < 0) throw ErrnoError(errno, target, false);
    Descriptor file(fd);
    const auto fail = [&](int err) {
        if (file.get() >= 0) file.Close();
        ::unlink(name.c_str());
        throw ErrnoError(err, target, false);
    };

    ::fchmod(fd, mode);  // best effort: the data matter more than the mode
    for (;;) {
        std::string_view piece;
        try {
            piece = next();
            if (piece.empty()) break;
        } catch (...) {
            file.Close();
            ::unlink(name.c_str());
            throw;
        }
        size_t done = 0;
        while (done < piece.size()) {
            const ssize_t put = ::write(fd, piece.data() + done, piece.size() - done);
            if (put < 0) {
                if (errno == EINTR) continue;
                fail(errno);
            }
            done += static_cast<size_t>(put);
        }
    }
    if (::fsync(fd) != 0) fail(errno);
    if (const int err = file.Close()) fail(err);
    if (::rename(name.c_str(), target.c_str()) != 0) fail(errno);

    // Make the new name itself durable; a failure here no longer puts the data at risk.
    const int folder = ::open(ParentFolder(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// ---------------------------------------------------------------------------------------
// Table files

namespace {

// Splits the bytes of a table file into rows of `width` cells (UTF-8 texts) and hands
// each to `take`, which may move it away; returns the number of rows (an empty file gives
// no row here).
template <class Take>
size_t SplitTableBytes(const std::string& bytes, size_t width, Take&& take)
{
    size_t count = 0;
    const size_t size = bytes.size();
    size_t start = 0;
    while (start < size) {
        // A line ends at CR (the LF right after it belongs to the same line end) or at an
        // LF alone; text after the last line end is one more line.
        size_t end = start;
        while (end < size && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        size_t next = end;
        if (next < size) next += (bytes[next] == '\r' && next + 1 < size && bytes[next + 1] == '\n') ? 2 : 1;

        std::vector<std::string> row(width);
        size_t pos = start;
        for (size_t c = 0; c < width && pos <= end; ++c) {
            size_t stop = pos;
            while (stop < end && bytes[stop] != ';') ++stop;
            row[c] = Cp1252ToUtf8(std::string_view(bytes).substr(pos, stop - pos));
            pos = stop + 1;  // past the semicolon, or past the end of the line
        }
        take(row);
        ++count;
        start = next;
    }
    return count;
}

}  // namespace

TableRows ReadTableFile(const std::string& path, int columns)
{
    return TableRowsFromBytes(ReadFileBytes(path), columns);
}

TableRows TableRowsFromBytes(const std::string& bytes, int columns)
{
    const size_t width = static_cast<size_t>(std::max(1, columns));
    TableRows rows;
    SplitTableBytes(bytes, width, [&](std::vector<std::string>& row) { rows.push_back(std::move(row)); });
    // A file without any line still shows one blank row.
    if (rows.empty()) rows.emplace_back(width);
    return rows;
}

PackedRows ReadPackedTableFile(const std::string& path, int columns)
{
    // The file's bytes go as soon as their cells are packed.
    return PackedRowsFromBytes(ReadFileBytes(path), columns);
}

PackedRows PackedRowsFromBytes(const std::string& bytes, int columns)
{
    PackedRows rows(columns);
    SplitTableBytes(bytes, static_cast<size_t>(rows.ColumnCount()),
                    [&](const std::vector<std::string>& row) { rows.AddRow(row); });
    if (rows.RowCount() == 0) rows.AddRow({});
    return rows;
}

// A cell as it is written: its code-page bytes. The format has no way to store a
// semicolon or a line break inside a cell; each is written as a blank (a CR LF pair as
// one blank) so that the line keeps its column layout when read back.
void AppendTableCell(std::string& out, std::string_view text)
{
    const std::string bytes = Utf8ToCp1252(text);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == ';' || c == '\n') {
            out += ' ';
        } else if (c == '\r') {
            out += ' ';
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else {
            out += c;
        }
    }
    out += ';';
}

namespace {

bool NameEmpty(const std::vector<std::string>& row)
{
    return row.empty() || row[0].empty();
}

}  // namespace

std::string TableFileBytes(const TableRows& rows, int columns)
{
    const size_t width = static_cast<size_t>(std::max(1, columns));
    std::string out;
    for (size_t r = 0; r < rows.size(); ++r) {
        // Row 1 always; then the rows up to the first one without a name.
        if (r > 0 && NameEmpty(rows[r])) break;
        for (size_t c = 0; c < width; ++c)
            AppendTableCell(out, c < rows[r].size() ? std::string_view(rows[r][c]) : std::string_view());
        out += kTableLineEnd;
    }
    return out;
}

void WriteTableFile(const std::string& path, const TableRows& rows, int columns)
{
    WriteFileBytes(path, TableFileBytes(rows, columns));
}

void WritePackedTableFile(const std::string& path, const PackedRows& rows)
{
    // The bytes are made and written a few hundred kilobytes at a time, never whole.
    constexpr size_t kPieceSize = size_t{1} << 18;
    const size_t count = rows.RowCount();
    size_t r = 0;
    std::string piece;
    WriteFileFrom(path, [&]() -> std::string_view {
        // The rows that TableFileBytes writes: row 1 always, then up to a nameless row.
        piece.clear();
        while (r < count && piece.size() < kPieceSize) {
            if (r > 0 && rows.Cell(r, 0).empty()) {
                r = count;
                break;
            }
            for (int c = 0; c < rows.ColumnCount(); ++c) AppendTableCell(piece, rows.Cell(r, c));
            piece += kTableLineEnd;
            ++r;
        }
        return piece;
    });
}

// ---------------------------------------------------------------------------------------
// Unique names and sorting

void MakeNamesUnique(TableRows& rows)
{
    // For each row i in order, the rows below it that bear the same name are renamed
    // N-1, N-2, ... in row order. Rather than comparing every pair, the rows are chained
    // by name (a list of row numbers per name, in the order they took the name). A row
    // renamed at step i joins the chain of its new name, where a later step finds it;
    // the chain it leaves is done with, since every row below i that bore that name is
    // renamed at the same step.
    const int n = static_cast<int>(rows.size());
    for (auto& row : rows)
        if (row.empty()) row.resize(1);
    struct Chain {
        int first;
        int last;
    };
    std::vector<int> next(static_cast<size_t>(n), -1);
    std::unordered_map<std::string, Chain> chains;
    chains.reserve(static_cast<size_t>(n));
    const auto join = [&](const std::string& name, int row) {
        auto [it, added] = chains.try_emplace(name, Chain{row, row});
        if (added) return;
        if (it->second.first < 0)
            it->second.first = row;
        else
            next[static_cast<size_t>(it->second.last)] = row;
        it->second.last = row;
    };
    for (int i = 0; i < n; ++i) join(rows[i][0], i);

    std::vector<int> below;
    for (int i = 0; i < n; ++i) {
        // Every row stands in the chain of its current name; heading it alone, it is
        // unique. (A chain may also list, ahead of a row that joined by a rename, rows
        // further down; and rows already done, which are skipped.)
        const auto found = chains.find(rows[i][0]);
        if (found == chains.end()) continue;
        if (found->second.first == i && next[static_cast<size_t>(i)] < 0) continue;
        const std::string name = rows[i][0];
        below.clear();
        for (int j = found->second.first; j >= 0; j = next[static_cast<size_t>(j)])
            if (j > i && rows[j][0] == name) below.push_back(j);
        // Once row i is done no row below it bears this name; a later rename that
        // produces it again starts the chain anew.
        found->second.first = -1;
        if (below.empty()) continue;
        std::sort(below.begin(), below.end());
        int k = 1;
        for (int j : below) {
            next[static_cast<size_t>(j)] = -1;
            std::string renamed = name;
            renamed += '-';
            renamed += std::to_string(k++);
            rows[j][0] = std::move(renamed);
            join(rows[j][0], j);
        }
    }
}

void SortRowsByName(TableRows& rows)
{
    // Names are compared by their code-page bytes taken as unsigned values (the order of
    // std::string), a name that begins a longer one coming first.
    const size_t n = rows.size();
    std::vector<std::string> keys(n);
    for (size_t i = 0; i < n; ++i) keys[i] = rows[i].empty() ? std::string() : Utf8ToCp1252(rows[i][0]);
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    TableRows sorted;
    sorted.reserve(n);
    for (size_t i : order) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

// ---------------------------------------------------------------------------------------
// Table operations

TableRows DataRows(const TextTable& table)
{
    TableRows rows;
    rows.reserve(static_cast<size_t>(std::max(0, table.RowCount() - 1)));
    for (int r = 1; r < table.RowCount(); ++r) rows.push_back(table.RowCells(r));
    return rows;
}

void LoadTableFile(TextTable& table, const std::string& path)
{
    // The whole file is read first: a file that cannot be read leaves the table as it was.
    TableRows rows = ReadTableFile(path, table.ColumnCount());
    const int n = static_cast<int>(rows.size());
    // Lowering the count reports the new last row while it still holds its old cells.
    table.SetRowCount(n + 1);
    for (int k = 0; k < n; ++k) table.SetRowCells(k + 1, std::move(rows[static_cast<size_t>(k)]));
}

void ClearTable(TextTable& table)
{
    // Every data row is emptied and all but row 1 then go with the row count; only row 1
    // outlives the change, so only its cells need emptying before the count is set (the
    // report of rule 3 sees it empty).
    if (table.RowCount() > 1) table.SetRowCells(1, {});
    table.SetRowCount(2);
}

void SortTable(TextTable& table)
{
    TableRows rows = DataRows(table);
    const int n = static_cast<int>(rows.size());
    MakeNamesUnique(rows);
    SortRowsByName(rows);
    ClearTable(table);
    table.SetRowCount(std::max(n, 1) + 1);
    for (int k = 0; k < n; ++k) table.SetRowCells(k + 1, std::move(rows[static_cast<size_t>(k)]));
}

void DeleteTableRow(TextTable& table, int row)
{
    const int count = table.RowCount();
    if (row < 1 || row >= count) return;  // not a data row: nothing to delete
    for (int r = row; r < count - 1; ++r) table.SetRowCells(r, table.RowCells(r + 1));
    table.SetRowCells(count - 1, {});
    if (count > 2) table.SetRowCount(count - 1);
}

void SaveTableFile(const TextTable& table, const std::string& path)
{
    WriteTableFile(path, DataRows(table), table.ColumnCount());
}

void EnableTableEditing(TextTable& table)
{
    table.SetEditing(true);
}

void DisableTableEditing(TextTable& table)
{
    table.SetEditing(false);
}

}  // namespace volmaro
