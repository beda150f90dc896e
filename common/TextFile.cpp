#include "common/TextFile.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h:
#include <shellapi.h>
// The C runtime's modes of the standard streams.
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <random>
#include <string_view>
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

FileReadLimits& ReadLimits()
{
    static FileReadLimits limits;
    return limits;
}

std::string TooLargeMessage(std::size_t limit)
{
    const bool mega = limit >= (std::size_t{1} << 20);
    return "Fichier trop grand (plus de " + std::to_string(mega ? limit >> 20 : limit >> 10) + (mega ? " Mo)" : " ko)");
}

namespace {

// A file beyond its kind's limit, named.
FileError TooLargeError(const std::string& path, std::size_t limit)
{
    return FileError(5, TooLargeMessage(limit)).WithDetail("« " + path + " » dépasse la taille que le programme lit");
}

}  // namespace

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    bool given = false;
    WriteFileFrom(path, [&]() -> std::string_view {
        if (given) return {};
        given = true;
        return bytes;
    });
}

#ifndef _WIN32
// ---------------------------------------------------------------------------------------
// POSIX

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

// The cause of a system error number, in French.
std::string Cause(int err, const std::string& path, bool reading)
{
    switch (err) {
    case ENOENT:
        return reading && IsFolder(ParentFolder(path)) ? "le fichier n'existe pas" : "le dossier n'existe pas";
    case ENOTDIR: return "un élément du chemin n'est pas un dossier";
    case ENAMETOOLONG: return "nom trop long";
    case ELOOP: return "boucle de liens symboliques";
    case EINVAL: return "nom refusé par le système";
    case EMFILE:
    case ENFILE: return "trop de fichiers ouverts";
    case EACCES:
    case EPERM: return "permissions insuffisantes";
    case EROFS: return "système de fichiers en lecture seule";
    case EISDIR: return "c'est un dossier";
    case ETXTBSY:
    case EBUSY: return "fichier utilisé par un autre programme";
    case ENOSPC: return "disque plein";
    case EDQUOT: return "quota de disque dépassé";
    case EIO: return "erreur matérielle de lecture ou d'écriture";
    case EFBIG: return "fichier trop grand pour le système";
    case ENXIO:
    case ENODEV: return "périphérique absent";
    default: return "erreur système " + std::to_string(err);
    }
}

// The program's file error for a system error number, naming the file and the cause. A
// missing file is told apart from a missing folder: only the first is "Fichier introuvable".
FileError ErrnoError(int err, const std::string& path, bool reading)
{
    FileError error = [&] {
        switch (err) {
        case ENOENT:
            if (reading && IsFolder(ParentFolder(path))) return FileError(2, FileErrorMessage(2));
            return FileError(3, FileErrorMessage(3));
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
        case EINVAL: return FileError(3, FileErrorMessage(3));
    case EMFILE:
    case ENFILE: return FileError(4, FileErrorMessage(4));
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR: return FileError(5, FileErrorMessage(5));
        case ETXTBSY:
        case EBUSY: return FileError(err, kMsgFileInUse);
        case ENOSPC:
        case EDQUOT: return FileError(101, FileErrorMessage(101));
        default:
            // Built here rather than from the message table: a system number such as
            // EIO (5) must not be taken for one of the program's own codes.
            return FileError(err, std::string("Erreur E/S ").append(std::to_string(err)));
        }
    }();
    error.WithDetail("« " + path + " » : " + Cause(err, path, reading));
    return error;
}

}  // namespace

std::string SystemErrorText(int err)
{
    return err == ENOENT ? "fichier ou dossier absent" : Cause(err, std::string(), false);
}

namespace {

// Anything but a regular file is refused as a file: a folder, a device, a pipe, a socket.
void RefuseUnlessRegular(const struct stat& st, const std::string& path)
{
    if (S_ISREG(st.st_mode)) return;
    const char* what = S_ISDIR(st.st_mode)   ? "est un dossier"
                       : S_ISFIFO(st.st_mode) ? "est un tube, pas un fichier"
                       : S_ISSOCK(st.st_mode) ? "est une socket, pas un fichier"
                                              : "est un périphérique, pas un fichier";
    throw FileError(5, FileErrorMessage(5)).WithDetail("« " + path + " » " + what);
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

std::string ReadFileBytes(const std::string& path, std::size_t limit)
{
    if (path.empty()) throw FileError(3, FileErrorMessage(3));
    // Opened without waiting: a pipe with no writer would hold the open for ever.
    int fd;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) throw ErrnoError(errno, path, true);
    Descriptor file(fd);

    struct stat st {};
    if (::fstat(fd, &st) != 0) throw ErrnoError(errno, path, true);
    RefuseUnlessRegular(st, path);
    if (static_cast<std::uintmax_t>(st.st_size) > limit) throw TooLargeError(path, limit);
    std::string bytes;
    if (st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw ErrnoError(errno, path, true);
        }
        if (got == 0) break;
        // A file that grows while it is read stops at the limit too.
        if (bytes.size() + static_cast<size_t>(got) > limit) throw TooLargeError(path, limit);
        bytes.append(buffer, static_cast<size_t>(got));
    }
    return bytes;
}

void WriteFileFrom(const std::string& path, const std::function<std::string_view()>& next)
{
    if (path.empty()) throw FileError(3, FileErrorMessage(3));

    // A symbolic link stays a link: the file it names is the one replaced, or made.
    const std::string target = SaveTarget(path);
    struct stat st {};

    // Only a regular file is replaced; it keeps its permissions. A file that its owner made
    // read-only is not replaced behind his back, whoever runs the program.
    const bool exists = ::stat(target.c_str(), &st) == 0;
    if (exists) {
        RefuseUnlessRegular(st, target);
        if ((st.st_mode & 0222) == 0 || (::access(target.c_str(), W_OK) != 0 && errno == EACCES))
            throw ErrnoError(EACCES, target, false);
    }

    // The temporary file beside the target, made with the usual mode of a new file (the
    // system applies the process's mask); an existing file's mode is then given to it.
    static std::mt19937 random{std::random_device{}() ^ static_cast<unsigned>(::getpid())};
    constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    std::string name;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        name = target + ".tmp-";
        for (int i = 0; i < 6; ++i) name += kDigits[random() % 36];
        fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR) break;
    }
    if (fd < 0) throw ErrnoError(errno, target, false);
    Descriptor file(fd);
    const auto fail = [&](int err) {
        if (file.get() >= 0) file.Close();
        ::unlink(name.c_str());
        throw ErrnoError(err, target, false);
    };

    if (exists) ::fchmod(fd, st.st_mode & 07777);  // best effort: the data matter more than the mode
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

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    return std::vector<std::string>(argv, argv + argc);
}

void UseUtf8Output() {}

#else
// ---------------------------------------------------------------------------------------
// Windows

namespace {

FileError WindowsCode(DWORD err, bool reading);

// A quota of the disk exceeded; MinGW's headers do not name it.
constexpr DWORD kDiskQuotaExceeded = 1295;

// The cause of a Windows error code, in French, as its Linux counterpart says it.
std::string WindowsCause(DWORD err, bool reading)
{
    switch (err) {
    case ERROR_FILE_NOT_FOUND: return reading ? "le fichier n'existe pas" : "le dossier n'existe pas";
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH: return "le dossier n'existe pas";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_NO_UNICODE_TRANSLATION: return "nom refusé par le système";
    case ERROR_FILENAME_EXCED_RANGE: return "nom trop long";
    case ERROR_DIRECTORY: return "un élément du chemin n'est pas un dossier";
    case ERROR_TOO_MANY_OPEN_FILES: return "trop de fichiers ouverts";
    case ERROR_ACCESS_DENIED: return "permissions insuffisantes, ou fichier en lecture seule";
    case ERROR_WRITE_PROTECT: return "support protégé en écriture";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return "fichier utilisé par un autre programme";
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL: return "disque plein";
    case kDiskQuotaExceeded: return "quota de disque dépassé";
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_CRC: return "erreur matérielle de lecture ou d'écriture";
    case ERROR_NOT_READY: return "périphérique absent";
    default: return "erreur système " + std::to_string(err);
    }
}

// The program's file error for a Windows error code, naming the file (when given) and the
// cause. The codes of the program's table (2, 3, 4, 5) are the system's own; a bad name of
// any kind is 3 and a full disk 101, as on Linux; a file that another program holds is told
// as such; any other code keeps its number.
FileError WindowsError(DWORD err, bool reading, const std::string& path = std::string())
{
    FileError error = WindowsCode(err, reading);
    if (!path.empty()) error.WithDetail("« " + path + " » : " + WindowsCause(err, reading));
    return error;
}

FileError WindowsCode(DWORD err, bool reading)
{
    switch (err) {
    case ERROR_FILE_NOT_FOUND:
        // Only a file that is read can be missing; a file being made whose name is not
        // found has a bad name.
        if (reading) return FileError(2, FileErrorMessage(2));
        return FileError(3, FileErrorMessage(3));
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_NO_UNICODE_TRANSLATION: return FileError(3, FileErrorMessage(3));
    case ERROR_TOO_MANY_OPEN_FILES: return FileError(4, FileErrorMessage(4));
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return FileError(5, FileErrorMessage(5));
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return FileError(static_cast<int>(err), kMsgFileInUse);
    case ERROR_HANDLE_DISK_FULL:
    case kDiskQuotaExceeded:
    case ERROR_DISK_FULL: return FileError(101, FileErrorMessage(101));
    default:
        // Built here rather than from the message table, as on Linux.
        return FileError(static_cast<int>(err), std::string("Erreur E/S ").append(std::to_string(err)));
    }
}

// Closes a handle at the end of its scope.
class Handle {
public:
    explicit Handle(HANDLE h) : h_(h) {}
    ~Handle()
    {
        if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }
    // Closes now; returns the error code of a failed close, 0 otherwise.
    DWORD Close()
    {
        const HANDLE h = std::exchange(h_, INVALID_HANDLE_VALUE);
        return ::CloseHandle(h) ? 0 : ::GetLastError();
    }

private:
    HANDLE h_;
};

// The file that saving to `name` replaces: `name` itself, or when it is a symbolic link
// the file that the system reaches through it. A link whose file is missing cannot be
// followed on Windows and is refused.
std::wstring SaveTarget(const std::wstring& name)
{
    const DWORD attributes = ::GetFileAttributesW(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return name;
    Handle file(::CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) throw WindowsError(::GetLastError(), false);
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()),
                                                         FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0) throw WindowsError(::GetLastError(), false);
        if (length < final.size()) {
            final.resize(length);
            return final;
        }
        final.resize(length + 1);
    }
}

// A name for the temporary file beside the target, different at each try.
std::wstring TemporaryName(const std::wstring& target)
{
    static std::mt19937 random{std::random_device{}() ^ static_cast<unsigned>(::GetCurrentProcessId())};
    constexpr wchar_t kDigits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
    std::wstring name = target + L".tmp-";
    for (int i = 0; i < 6; ++i) name += kDigits[random() % 36];
    return name;
}

}  // namespace

namespace {

// True for a name whose last part is one of the system's devices (CON, PRN, AUX, NUL,
// CONIN$, CONOUT$, COM1 to COM9 and LPT1 to LPT9, also with the superscript digits ¹ ² ³),
// with or without an extension: "nul.HAN" is no file but the device that reads as empty
// and swallows what is written.
bool IsDeviceName(std::wstring_view name)
{
    const size_t slash = name.find_last_of(L"\\/:");
    std::wstring_view last = slash == std::wstring_view::npos ? name : name.substr(slash + 1);
    last = last.substr(0, last.find(L'.'));
    while (!last.empty() && last.back() == L' ') last.remove_suffix(1);
    std::wstring upper(last);
    for (wchar_t& c : upper)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    if (upper == L"CON" || upper == L"PRN" || upper == L"AUX" || upper == L"NUL" || upper == L"CONIN$" ||
        upper == L"CONOUT$")
        return true;
    if (upper.size() != 4 || !(upper.starts_with(L"COM") || upper.starts_with(L"LPT"))) return false;
    const wchar_t digit = upper[3];
    return (digit >= L'1' && digit <= L'9') || digit == L'\u00B9' || digit == L'\u00B2' || digit == L'\u00B3';
}

// A long absolute name in the form that lifts the limit of 260 characters ("\\?\C:\..."
// or "\\?\UNC\server\share\..."): the temporary file beside a target of 250 characters
// must be reachable too. The name is made whole first, as the system would ("/" to "\",
// "." and ".." resolved), since that form is taken as it is.
std::wstring LongPathForm(const std::wstring& name)
{
    constexpr std::size_t kShortEnough = 200;
    if (name.size() < kShortEnough || name.starts_with(L"\\\\?\\")) return name;
    const DWORD length = ::GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
    if (length == 0) return name;
    std::wstring full(length, L'\0');
    const DWORD written = ::GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return name;
    full.resize(written);
    if (full.size() >= 3 && full[1] == L':' && full[2] == L'\\') return L"\\\\?\\" + full;
    if (full.starts_with(L"\\\\") && !full.starts_with(L"\\\\.\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return name;
}

}  // namespace

std::wstring WideFileName(std::string_view utf8)
{
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0) throw FileError(3, FileErrorMessage(3));
    std::wstring wide(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    // A name cannot hold a NUL: it would cut the name short.
    if (wide.find(L'\0') != std::wstring::npos || IsDeviceName(wide)) throw FileError(3, FileErrorMessage(3));
    return LongPathForm(wide);
}

std::string Utf8FromWide(std::wstring_view wide)
{
    if (wide.empty()) return {};
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(std::max(length, 0)), '\0');
    if (length > 0) ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::vector<std::string> ProgramArguments(int argc, char** argv)
{
    int count = 0;
    LPWSTR* wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide) return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> args;
    for (int i = 0; i < count; ++i) args.push_back(Utf8FromWide(wide[i]));
    ::LocalFree(wide);
    return args;
}

void UseUtf8Output()
{
    ::SetConsoleOutputCP(CP_UTF8);
    // The same bytes as on Linux: a line ends with LF alone, no CR is added.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

std::string ReadFileBytes(const std::string& path, std::size_t limit)
{
    if (path.empty()) throw FileError(3, FileErrorMessage(3));
    const std::wstring name = WideFileName(path);
    Handle file(::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) throw WindowsError(::GetLastError(), true, path);
    // A pipe or a device is no file.
    if (::GetFileType(file.get()) != FILE_TYPE_DISK)
        throw FileError(5, FileErrorMessage(5)).WithDetail("« " + path + " » est un périphérique, pas un fichier");

    std::string bytes;
    LARGE_INTEGER size{};
    if (::GetFileSizeEx(file.get(), &size) && size.QuadPart > 0) {
        if (static_cast<unsigned long long>(size.QuadPart) > limit) throw TooLargeError(path, limit);
        bytes.reserve(static_cast<size_t>(size.QuadPart));
    }
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!::ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr))
            throw WindowsError(::GetLastError(), true, path);
        if (got == 0) break;
        if (bytes.size() + got > limit) throw TooLargeError(path, limit);
        bytes.append(buffer, got);
    }
    return bytes;
}

void WriteFileFrom(const std::string& path, const std::function<std::string_view()>& next)
{
    if (path.empty()) throw FileError(3, FileErrorMessage(3));

    // A symbolic link stays a link: the file it reaches is the one replaced.
    const std::wstring target = SaveTarget(WideFileName(path));

    // A folder is not a file; a file that its owner made read-only is not replaced behind
    // his back. The new file keeps the old one's other attributes (hidden, archive...).
    DWORD keep = FILE_ATTRIBUTE_NORMAL;
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            throw FileError(5, FileErrorMessage(5)).WithDetail("« " + path + " » est un dossier");
        if (attributes & FILE_ATTRIBUTE_READONLY) throw WindowsError(ERROR_ACCESS_DENIED, false, path);
        keep = attributes & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                             FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
        if (keep == 0) keep = FILE_ATTRIBUTE_NORMAL;
    }

    std::wstring name;
    HANDLE made = INVALID_HANDLE_VALUE;
    for (int tries = 0; made == INVALID_HANDLE_VALUE; ++tries) {
        name = TemporaryName(target);
        made = ::CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, keep, nullptr);
        if (made == INVALID_HANDLE_VALUE) {
            const DWORD err = ::GetLastError();
            if ((err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) || tries >= 100)
                throw WindowsError(err, false, path);
        }
    }
    Handle file(made);
    const auto fail = [&](DWORD err) {
        if (file.get() != INVALID_HANDLE_VALUE) file.Close();
        ::DeleteFileW(name.c_str());
        throw WindowsError(err, false, path);
    };

    for (;;) {
        std::string_view piece;
        try {
            piece = next();
            if (piece.empty()) break;
        } catch (...) {
            file.Close();
            ::DeleteFileW(name.c_str());
            throw;
        }
        while (!piece.empty()) {
            const DWORD chunk = static_cast<DWORD>(std::min<size_t>(piece.size(), DWORD{1} << 30));
            DWORD put = 0;
            if (!::WriteFile(file.get(), piece.data(), chunk, &put, nullptr)) fail(::GetLastError());
            if (put == 0) fail(ERROR_WRITE_FAULT);
            piece.remove_prefix(put);
        }
    }
    if (!::FlushFileBuffers(file.get())) fail(::GetLastError());
    if (const DWORD err = file.Close()) fail(err);
    // The data are on the disk (FlushFileBuffers above); the rename replaces the old file in
    // one step. Another program (an antivirus, an indexer) may hold the old file for a
    // moment: a few more tries within about a second.
    for (int tries = 0;; ++tries) {
        if (::MoveFileExW(name.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) break;
        const DWORD err = ::GetLastError();
        if ((err != ERROR_SHARING_VIOLATION && err != ERROR_LOCK_VIOLATION && err != ERROR_ACCESS_DENIED) || tries >= 10)
            fail(err);
        ::Sleep(100);
    }
}
#endif

}  // namespace volmaro
