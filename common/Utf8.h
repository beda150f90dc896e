#pragma once
// Characters of UTF-8 texts, counted as code points: a character starts at every byte
// that is not a continuation byte (10xxxxxx).
#include <cstddef>
#include <string>
#include <string_view>

namespace volmaro {

inline bool StartsUtf8Char(unsigned char byte)
{
    return (byte & 0xC0) != 0x80;
}

inline std::size_t Utf8CharCount(std::string_view text)
{
    std::size_t n = 0;
    for (const char c : text)
        if (StartsUtf8Char(static_cast<unsigned char>(c))) ++n;
    return n;
}

// A text as a message shows it: each control character (C0, DEL, and C1 written as two
// bytes) becomes "?", so that a NUL cannot cut the message short nor a line break or an
// escape sequence reshape it. Every other byte stays as it is.
inline std::string VisibleText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x20 || byte == 0x7F) {
            out += '?';
        } else if (byte == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
            out += '?';
            ++i;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

}  // namespace volmaro
