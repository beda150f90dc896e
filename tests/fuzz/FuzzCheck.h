#pragma once
// What the fuzz targets share: a failed check prints what was expected and what came,
// then aborts, which libFuzzer reports with the input that led there.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace volmaro::fuzz {

// A text as a test log shows it: printable ASCII as it stands, every other byte as \xHH.
inline std::string Escaped(std::string_view text)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x20 && b < 0x7F && b != '\\') {
            out.push_back(c);
        } else {
            out += "\\x";
            out.push_back(hex[b >> 4]);
            out.push_back(hex[b & 15]);
        }
    }
    return out;
}

// A text as a message shows it: each control character, C0 (bytes below 0x20), DEL and
// C1 (U+0080 to U+009F, two bytes in UTF-8), becomes one "?".
inline std::string Shown(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (b < 0x20 || b == 0x7F) {
            out.push_back('?');
        } else if (b == 0xC2 && next >= 0x80 && next <= 0x9F) {
            out.push_back('?');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

[[noreturn]] inline void Fail(const char* file, int line, const char* condition, const std::string& detail)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n%s\n", file, line, condition, detail.c_str());
    std::abort();
}

}  // namespace volmaro::fuzz

// The detail is built only when the check fails.
#define FUZZ_CHECK(condition, detail)                                                                 \
    do {                                                                                              \
        if (!(condition)) ::volmaro::fuzz::Fail(__FILE__, __LINE__, #condition, std::string(detail)); \
    } while (false)
