// Fuzz target: reading numbers and writing number texts.
//
// The input is taken twice: as a text, which every reader must accept exactly when the
// documented grammar says so (checked here by a state machine of its own), with the value
// that the C library gives; and, when it holds at least 8 bytes, as the bits of a double.
// Every value met is written by each formatter with every digit count, and each text is
// compared with the one built here from the value's exact decimal expansion, computed with
// big whole numbers, not with the library's conversions that the program uses.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "common/Errors.h"
#include "common/Numbers.h"

namespace {

using namespace volmaro;
using fuzz::Escaped;
using fuzz::Shown;

// --- The grammar ---------------------------------------------------------------------------

// A real without its blanks: optional sign, digits with an optional point and fraction (a
// digit on at least one side of the point), optional exponent: E or e, optional sign, digits.
bool IsRealText(std::string_view text)
{
    enum State { Start, Sign, Whole, WholePoint, LonePoint, Fraction, E, ESign, EDigits, Bad };
    State s = Start;
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        const bool sign = c == '+' || c == '-';
        const bool point = c == '.';
        const bool e = c == 'e' || c == 'E';
        switch (s) {
        case Start: s = sign ? Sign : digit ? Whole : point ? LonePoint : Bad; break;
        case Sign: s = digit ? Whole : point ? LonePoint : Bad; break;
        case Whole: s = digit ? Whole : point ? WholePoint : e ? E : Bad; break;
        case WholePoint: s = digit ? Fraction : e ? E : Bad; break;
        case LonePoint: s = digit ? Fraction : Bad; break;
        case Fraction: s = digit ? Fraction : e ? E : Bad; break;
        case E: s = sign ? ESign : digit ? EDigits : Bad; break;
        case ESign: s = digit ? EDigits : Bad; break;
        case EDigits: s = digit ? EDigits : Bad; break;
        case Bad: return false;
        }
    }
    return s == Whole || s == WholePoint || s == Fraction || s == EDigits;
}

// A whole number without its blanks: optional sign, digits, within the 32-bit range.
bool ReadWhole(std::string_view text, int& value)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
    if (i == text.size()) return false;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    while (i + 1 < text.size() && text[i] == '0') ++i;  // leading zeros
    if (text.size() - i > 10) return false;
    long long v = std::stoll(std::string(text.substr(i)));
    if (negative) v = -v;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(v);
    return true;
}

std::string_view WithoutBlanks(std::string_view text, bool trailing)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (trailing && !text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The value of a real text of the grammar as the C library reads it; false when it lies
// beyond the range of a double. The fuzzer runs in the "C" locale.
bool LibraryValue(std::string_view text, double& value)
{
    const std::string copy(text);
    errno = 0;
    value = std::strtod(copy.c_str(), nullptr);
    return !std::isinf(value);
}

bool SameDouble(double a, double b)
{
    return a == b && std::signbit(a) == std::signbit(b);
}

void CheckReaders(std::string_view text)
{
    // The failing conversion: blanks on both sides.
    const std::string_view trimmed = WithoutBlanks(text, true);
    double expected = 0.0;
    const bool real = IsRealText(trimmed) && LibraryValue(trimmed, expected);
    try {
        const double got = StrToFloat(text);
        FUZZ_CHECK(real, "StrToFloat read '" + Escaped(text) + "'");
        FUZZ_CHECK(SameDouble(got, expected), "StrToFloat('" + Escaped(text) + "') = " + FormatGeneral(got, 17));
    } catch (const ConversionError& e) {
        FUZZ_CHECK(!real, "StrToFloat refused '" + Escaped(text) + "'");
        const std::string message = "'" + Shown(text) + "' n'est pas une valeur en virgule flottante correcte";
        FUZZ_CHECK(e.what() == message, "message " + Escaped(e.what()));
    }
    // The check that only tells and the conversion with a default: leading blanks only.
    const std::string_view lead = WithoutBlanks(text, false);
    double leadValue = 0.0;
    const bool isFloat = IsRealText(lead) && LibraryValue(lead, leadValue);
    FUZZ_CHECK(IsFloatText(text) == isFloat, "IsFloatText('" + Escaped(text) + "')");
    const double def = StrToFloatDef(text, 12345.5);
    FUZZ_CHECK(isFloat ? SameDouble(def, leadValue) : def == 12345.5, "StrToFloatDef('" + Escaped(text) + "')");

    // Whole numbers.
    int whole = 0;
    const bool isWhole = ReadWhole(trimmed, whole);
    try {
        const int got = StrToInt(text);
        FUZZ_CHECK(isWhole && got == whole, "StrToInt('" + Escaped(text) + "')");
    } catch (const ConversionError& e) {
        FUZZ_CHECK(!isWhole, "StrToInt refused '" + Escaped(text) + "'");
        FUZZ_CHECK(e.what() == "'" + Shown(text) + "' n'est pas une valeur entière correcte",
                   "message " + Escaped(e.what()));
    }
    int leadWhole = 0;
    const bool isLeadWhole = ReadWhole(lead, leadWhole);
    FUZZ_CHECK(StrToIntDef(text, -77) == (isLeadWhole ? leadWhole : -77), "StrToIntDef('" + Escaped(text) + "')");
}

// --- Exact decimal expansion ---------------------------------------------------------------

// A big whole number in base 10^9, lowest limb first.
using Big = std::vector<std::uint32_t>;
constexpr std::uint64_t kBase = 1'000'000'000;

void MulSmall(Big& n, std::uint32_t factor)
{
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : n) {
        const std::uint64_t v = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(v % kBase);
        carry = v / kBase;
    }
    while (carry > 0) {
        n.push_back(static_cast<std::uint32_t>(carry % kBase));
        carry /= kBase;
    }
}

std::string BigDigits(const Big& n)
{
    std::string out = std::to_string(n.back());
    for (std::size_t i = n.size() - 1; i-- > 0;) {
        const std::string limb = std::to_string(n[i]);
        out.append(9 - limb.size(), '0');
        out += limb;
    }
    return out;
}

// |x| = 0.d1 d2 d3 ... * 10^point, digits without trailing zeros; empty digits for zero.
struct Exact {
    std::string digits;
    int point = 0;
};

Exact ExactOf(double x)
{
    Exact r;
    if (x == 0.0) return r;
    int e2 = 0;
    const double fraction = std::frexp(std::fabs(x), &e2);
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    e2 -= 53;  // |x| = mantissa * 2^e2
    Big n;
    n.push_back(static_cast<std::uint32_t>(mantissa % kBase));
    mantissa /= kBase;
    while (mantissa > 0) {
        n.push_back(static_cast<std::uint32_t>(mantissa % kBase));
        mantissa /= kBase;
    }
    int scale = 0;  // |x| = n / 10^scale
    if (e2 >= 0) {
        for (int k = e2; k > 0; k -= 29) MulSmall(n, std::uint32_t{1} << std::min(k, 29));
    } else {
        // mantissa / 2^k = mantissa * 5^k / 10^k
        for (int k = -e2; k > 0; k -= 13) {
            std::uint32_t f = 1;
            for (int i = 0; i < std::min(k, 13); ++i) f *= 5;
            MulSmall(n, f);
        }
        scale = -e2;
    }
    r.digits = BigDigits(n);
    r.point = static_cast<int>(r.digits.size()) - scale;
    while (!r.digits.empty() && r.digits.back() == '0') r.digits.pop_back();
    return r;
}

// Keeps digits down to the power of ten 10^(point - keep), halves away from zero.
Exact Rounded(Exact d, long long keep)
{
    if (keep >= static_cast<long long>(d.digits.size())) return d;
    if (keep < 0) return Exact{};
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        // Add one unit of the last kept digit, written out in full.
        std::string s = "0" + d.digits;
        std::size_t i = s.size();
        for (;;) {
            --i;
            if (s[i] == '9') {
                s[i] = '0';
            } else {
                ++s[i];
                break;
            }
        }
        if (s[0] == '0')
            s.erase(0, 1);
        else
            ++d.point;
        d.digits = s;
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

char DigitAt(const Exact& d, std::size_t index)
{
    return index < d.digits.size() ? d.digits[index] : '0';
}

// The expected texts of x, whose exact expansion is `exact`.
std::string ExpectedGeneral(double x, const Exact& exact, int n)
{
    n = std::clamp(n, 2, 18);
    if (x == 0.0) return "0";
    const Exact d = Rounded(exact, n);
    std::string out = x < 0 ? "-" : "";
    const int e = d.point;
    const std::size_t count = d.digits.size();
    if (e >= -3 && e <= n) {
        if (e <= 0) {
            out += "0." + std::string(static_cast<std::size_t>(-e), '0') + d.digits;
        } else {
            for (int i = 0; i < e; ++i) out.push_back(DigitAt(d, static_cast<std::size_t>(i)));
            if (count > static_cast<std::size_t>(e)) out += "." + d.digits.substr(static_cast<std::size_t>(e));
        }
    } else {
        out.push_back(d.digits[0]);
        if (count > 1) out += "." + d.digits.substr(1);
        out += "E" + std::to_string(e - 1);
    }
    return out;
}

std::string ExpectedScientific(double x, const Exact& exact, int n, int e)
{
    n = std::clamp(n, 2, 18);
    e = std::clamp(e, 1, 4);
    Exact d;
    int exponent = 0;
    if (x != 0.0) {
        d = Rounded(exact, n);
        exponent = d.point - 1;
    }
    std::string out = x < 0 ? "-" : "";
    out.push_back(DigitAt(d, 0));
    out.push_back('.');
    for (int i = 1; i < n; ++i) out.push_back(DigitAt(d, static_cast<std::size_t>(i)));
    std::string expText = std::to_string(std::abs(exponent));
    if (static_cast<int>(expText.size()) < e) expText.insert(0, static_cast<std::size_t>(e) - expText.size(), '0');
    out += (exponent < 0 ? "E-" : "E+") + expText;
    return out;
}

std::string ExpectedFixed(double x, const Exact& exact, int decimals)
{
    decimals = std::clamp(decimals, 0, 18);
    const Exact d = Rounded(exact, static_cast<long long>(exact.point) + decimals);
    std::string out = (x < 0 && !d.digits.empty()) ? "-" : "";
    // The digit of the power of ten p.
    const auto at = [&](int p) {
        const long long index = static_cast<long long>(d.point) - 1 - p;
        return index >= 0 ? DigitAt(d, static_cast<std::size_t>(index)) : '0';
    };
    if (d.digits.empty() || d.point <= 0)
        out.push_back('0');
    else
        for (int p = d.point - 1; p >= 0; --p) out.push_back(at(p));
    if (decimals > 0) {
        out.push_back('.');
        for (int p = -1; p >= -decimals; --p) out.push_back(d.digits.empty() ? '0' : at(p));
    }
    return out;
}

// A plain text without its trailing zeros after the point, nor a point left alone.
std::string WithoutTrailingZeros(std::string text)
{
    if (text.find('.') == std::string::npos) return text;
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

void CheckFormatters(double x)
{
    if (!std::isfinite(x)) {
        try {
            FormatGeneral(x, 15);
            FUZZ_CHECK(false, "a non-finite value was written");
        } catch (const FloatFault& e) {
            const std::string m = e.what();
            FUZZ_CHECK(m == kMsgOverflow || m == kMsgInvalidOp, "message " + Escaped(m));
        }
        return;
    }
    const Exact exact = ExactOf(x);
    const std::string name = FormatGeneral(x, 17);
    // Fixed texts with every count of decimals, out-of-range counts included (clamped).
    std::string fixed[21];
    for (int d = -1; d <= 19; ++d) {
        std::string& text = fixed[d + 1];
        text = FormatFixed(x, d);
        FUZZ_CHECK(text == ExpectedFixed(x, exact, d), "FormatFixed(" + name + ", " + std::to_string(d) +
                                                           ") = " + text + ", expected " + ExpectedFixed(x, exact, d));
    }
    for (int n = 0; n <= 20; ++n) {
        const std::string general = FormatGeneral(x, n);
        FUZZ_CHECK(general == ExpectedGeneral(x, exact, n), "FormatGeneral(" + name + ", " + std::to_string(n) +
                                                                ") = " + general + ", expected " +
                                                                ExpectedGeneral(x, exact, n));
        const int e = n % 6;  // 0 to 5: every exponent width, clamped ones included
        const std::string scientific = FormatScientific(x, n, e);
        FUZZ_CHECK(scientific == ExpectedScientific(x, exact, n, e),
                   "FormatScientific(" + name + ", " + std::to_string(n) + ", " + std::to_string(e) +
                       ") = " + scientific + ", expected " + ExpectedScientific(x, exact, n, e));
        // The digits that the general form rounds by its quick path are the exact ones: a
        // plain general text is the fixed text with the same decimals, less trailing zeros.
        const int digits = std::clamp(n, 2, 18);
        const Exact rounded = Rounded(exact, digits);
        const int decimals = digits - rounded.point;
        if (x != 0.0 && rounded.point >= -3 && rounded.point <= digits && decimals <= 18) {
            FUZZ_CHECK(WithoutTrailingZeros(fixed[decimals + 1]) == general,
                       "FormatFixed(" + name + ", " + std::to_string(decimals) + ") = " + fixed[decimals + 1] +
                           " but FormatGeneral gives " + general);
        }
    }
    FUZZ_CHECK(FormatShortest(x) == FormatGeneral(x, 15), "FormatShortest(" + name + ")");
    // Seventeen digits always read back to the same double.
    FUZZ_CHECK(SameDouble(std::fabs(StrToFloat(name)), std::fabs(x)), "read back " + name);

    // Halves to the even neighbour, saturated at the 64-bit range.
    constexpr double kTwo63 = 9223372036854775808.0;
    const std::int64_t expected = x >= kTwo63    ? std::numeric_limits<std::int64_t>::max()
                                  : x <= -kTwo63 ? std::numeric_limits<std::int64_t>::min()
                                                 : static_cast<std::int64_t>(std::nearbyint(x));
    FUZZ_CHECK(RoundHalfEven(x) == expected, "RoundHalfEven(" + name + ")");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckReaders(text);
    const double read = StrToFloatDef(text, 0.0);
    CheckFormatters(read);
    if (size >= 8) {
        double bits = 0.0;
        std::memcpy(&bits, data, sizeof bits);
        CheckFormatters(bits);
    }
    return 0;
}
