// Reading and writing numbers with the point as decimal separator. Nothing here uses the
// C or C++ locale: texts are checked by hand, then converted with std::from_chars, and
// number texts are built from the exact decimal expansion given by std::to_chars.
#include "common/Numbers.h"

#include "common/Errors.h"
#include "common/FloatChecks.h"
#include "common/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>

namespace volmaro {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && text[pos] == ' ') ++pos;
    return pos;
}

std::size_t TrimTrailingBlanks(std::string_view text, std::size_t begin)
{
    std::size_t end = text.size();
    while (end > begin && text[end - 1] == ' ') --end;
    return end;
}

// Reads a real from the whole of `text` (no blanks). False when the text is not a number
// or the value lies beyond the range of a double; a value too small for a double gives 0.
bool ParseReal(std::string_view text, double& value)
{
    std::size_t pos = 0;
    const std::size_t size = text.size();
    bool negative = false;
    if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    const std::size_t mantissaBegin = pos;

    // Digits with an optional point and fraction; at least one digit on either side.
    // `magnitude` is the power of ten of the first non-zero digit.
    long long magnitude = 0;
    bool nonZero = false;
    std::size_t intDigits = 0;
    while (pos < size && IsDigit(text[pos])) {
        if (!nonZero && text[pos] != '0') {
            nonZero = true;
            magnitude = -1;  // completed below with the count of integer digits
        }
        if (nonZero) ++magnitude;
        ++intDigits;
        ++pos;
    }
    std::size_t fracDigits = 0;
    if (pos < size && text[pos] == '.') {
        ++pos;
        while (pos < size && IsDigit(text[pos])) {
            ++fracDigits;
            if (!nonZero && text[pos] != '0') {
                nonZero = true;
                magnitude = -static_cast<long long>(fracDigits);
            }
            ++pos;
        }
    }
    if (intDigits == 0 && fracDigits == 0) return false;

    long long exponent = 0;
    if (pos < size && (text[pos] == 'E' || text[pos] == 'e')) {
        ++pos;
        bool negativeExponent = false;
        if (pos < size && (text[pos] == '+' || text[pos] == '-')) {
            negativeExponent = text[pos] == '-';
            ++pos;
        }
        const std::size_t exponentBegin = pos;
        while (pos < size && IsDigit(text[pos])) {
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[pos] - '0');
            ++pos;
        }
        if (pos == exponentBegin) return false;
        if (negativeExponent) exponent = -exponent;
    }
    if (pos != size) return false;

    double result = 0.0;
    const char* first = text.data() + mantissaBegin;
    const char* last = text.data() + size;
    const auto [ptr, ec] = std::from_chars(first, last, result, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (nonZero && magnitude + exponent > 0) return false;  // beyond the largest double
        result = 0.0;                                           // below the smallest double
    } else if (ec != std::errc() || ptr != last) {
        return false;
    }
    value = negative ? -result : result;
    return true;
}

// Reads a whole number from the whole of `text` (no blanks), within the 32-bit range.
bool ParseInt(std::string_view text, int& value)
{
    std::size_t pos = 0;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        negative = text[pos] == '-';
        ++pos;
    }
    if (pos == text.size()) return false;
    long long result = 0;
    for (; pos < text.size(); ++pos) {
        if (!IsDigit(text[pos])) return false;
        result = result * 10 + (text[pos] - '0');
        if (result > 2'147'483'648LL) return false;
    }
    if (negative) result = -result;
    if (result > std::numeric_limits<int>::max()) return false;
    value = static_cast<int>(result);
    return true;
}

// Whether blanks may follow the number: only the conversions that fail with an error
// allow them; the check and the conversions with a default take nothing after it.
enum class TrailingBlanks { Allowed, Refused };

// The part of a text that the number grammar reads: leading blanks are always skipped.
std::string_view NumberPart(std::string_view text, TrailingBlanks trailing)
{
    const std::size_t begin = SkipBlanks(text, 0);
    const std::size_t end = trailing == TrailingBlanks::Allowed ? TrimTrailingBlanks(text, begin) : text.size();
    return text.substr(begin, end - begin);
}

// --- Exact decimal digits ----------------------------------------------------------------

// The significant digits of |x| (x finite and not zero) without trailing zeros, and the
// power of ten of the first one: x = 0.d1d2d3... * 10^(point).
struct Decimal {
    std::string digits;
    int point = 0;
};

Decimal DecimalFromText(std::string_view text)
{
    const std::size_t ePos = text.find('e');
    Decimal d;
    d.digits.reserve(ePos);
    for (std::size_t i = 0; i < ePos; ++i)
        if (text[i] != '.') d.digits.push_back(text[i]);
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    int exponent = 0;
    const char* expBegin = text.data() + ePos + 1;
    if (*expBegin == '+') ++expBegin;
    std::from_chars(expBegin, text.data() + text.size(), exponent);
    d.point = exponent + 1;
    return d;
}

Decimal ExactDecimal(double x)
{
    // 767 significant digits hold the exact value of any double.
    char buffer[800];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific, 770);
    return DecimalFromText(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)));
}

// Digits of |x| that are exact up to the first `needed` ones, which is all that rounding
// to needed - 1 digits looks at. The value is first written correctly rounded to a few
// dozen digits: unless every digit after the needed ones is 0 (the value may then lie just
// below a boundary, or be a short exact decimal), the truncation of that text to `needed`
// digits is the truncation of the exact value, since the rounded text lies at least one
// unit of its last digit away from any boundary and within half a unit of the value.
Decimal DecimalForRounding(double x, int needed)
{
    constexpr int kGuard = 24;
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific, needed + kGuard - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // Digits: text[0], then text[2 .. ePos).
    const std::size_t ePos = text.find('e');
    const std::size_t firstGuard = static_cast<std::size_t>(needed) + 1;  // skips the point
    bool allZero = true;
    for (std::size_t i = firstGuard; i < ePos; ++i)
        if (text[i] != '0') {
            allZero = false;
            break;
        }
    if (allZero) return ExactDecimal(x);
    Decimal d = DecimalFromText(text);
    d.digits.resize(static_cast<std::size_t>(needed));
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps the first `keep` digits (keep may be 0 or negative), rounding the dropped part
// half away from zero. Digits are exact, so a dropped part starting with 5 or more is at
// least one half. Empty digits afterwards mean the value rounded to zero. Trailing zeros
// are removed.
void RoundDigits(Decimal& d, long long keep)
{
    if (keep >= static_cast<long long>(d.digits.size())) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        std::size_t i = d.digits.size();
        while (i > 0 && d.digits[i - 1] == '9') {
            d.digits[i - 1] = '0';
            --i;
        }
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        } else {
            ++d.digits[i - 1];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
}

void RejectNonFinite(double x)
{
    if (!std::isfinite(x)) fp::Check(x);
}

}  // namespace

// --- Reading -------------------------------------------------------------------------------

double StrToFloat(std::string_view text)
{
    double value = 0.0;
    if (!ParseReal(NumberPart(text, TrailingBlanks::Allowed), value))
        throw ConversionError("'" + VisibleText(text) + "' n'est pas une valeur en virgule flottante correcte");
    return value;
}

int StrToInt(std::string_view text)
{
    int value = 0;
    if (!ParseInt(NumberPart(text, TrailingBlanks::Allowed), value))
        throw ConversionError("'" + VisibleText(text) + "' n'est pas une valeur entière correcte");
    return value;
}

bool IsFloatText(std::string_view text)
{
    double value = 0.0;
    return ParseReal(NumberPart(text, TrailingBlanks::Refused), value);
}

int StrToIntDef(std::string_view text, int defaultValue)
{
    int value = 0;
    return ParseInt(NumberPart(text, TrailingBlanks::Refused), value) ? value : defaultValue;
}

double StrToFloatDef(std::string_view text, double defaultValue)
{
    double value = 0.0;
    return ParseReal(NumberPart(text, TrailingBlanks::Refused), value) ? value : defaultValue;
}

// --- Number texts ----------------------------------------------------------------------------

std::string FormatGeneral(double x, int n)
{
    RejectNonFinite(x);
    if (x == 0.0) return "0";
    n = std::clamp(n, 2, 18);
    Decimal d = DecimalForRounding(x, n + 1);
    RoundDigits(d, n);

    std::string out;
    if (x < 0) out.push_back('-');
    const int e = d.point;
    const int count = static_cast<int>(d.digits.size());
    if (e >= -3 && e <= n) {
        if (e <= 0) {
            out += "0.";
            out.append(static_cast<std::size_t>(-e), '0');
            out += d.digits;
        } else if (count <= e) {
            out += d.digits;
            out.append(static_cast<std::size_t>(e - count), '0');
        } else {
            out.append(d.digits, 0, static_cast<std::size_t>(e));
            out.push_back('.');
            out.append(d.digits, static_cast<std::size_t>(e));
        }
    } else {
        out.push_back(d.digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(d.digits, 1);
        }
        out.push_back('E');
        out += std::to_string(e - 1);
    }
    return out;
}

std::string FormatScientific(double x, int n, int e)
{
    RejectNonFinite(x);
    n = std::clamp(n, 2, 18);
    e = std::clamp(e, 1, 4);
    std::string digits;
    int exponent = 0;
    bool negative = false;
    if (x != 0.0) {
        Decimal d = DecimalForRounding(x, n + 1);
        RoundDigits(d, n);
        digits = d.digits;
        exponent = d.point - 1;
        negative = x < 0;
    }
    digits.resize(static_cast<std::size_t>(n), '0');

    std::string out;
    if (negative) out.push_back('-');
    out.push_back(digits[0]);
    out.push_back('.');
    out.append(digits, 1);
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    const std::string expText = std::to_string(exponent < 0 ? -exponent : exponent);
    if (static_cast<int>(expText.size()) < e) out.append(static_cast<std::size_t>(e) - expText.size(), '0');
    out += expText;
    return out;
}

std::string FormatShortest(double x)
{
    return FormatGeneral(x, 15);
}

std::string FormatFixed(double x, int d)
{
    RejectNonFinite(x);
    d = std::clamp(d, 0, 18);
    Decimal dec;
    if (x != 0.0) {
        dec = ExactDecimal(x);
        // Keep the digits down to the d-th decimal.
        RoundDigits(dec, static_cast<long long>(dec.point) + d);
    }

    std::string out;
    if (x < 0 && !dec.digits.empty()) out.push_back('-');
    const int count = static_cast<int>(dec.digits.size());
    // Digit at power of ten p (p = point-1 for the first digit), '0' outside the digits.
    auto digitAt = [&](int p) -> char {
        const int index = dec.point - 1 - p;
        return index >= 0 && index < count ? dec.digits[static_cast<std::size_t>(index)] : '0';
    };
    if (dec.digits.empty() || dec.point <= 0) {
        out.push_back('0');
    } else {
        for (int p = dec.point - 1; p >= 0; --p) out.push_back(digitAt(p));
    }
    if (d > 0) {
        out.push_back('.');
        for (int p = -1; p >= -d; --p) out.push_back(dec.digits.empty() ? '0' : digitAt(p));
    }
    return out;
}

std::string IntText(long long value)
{
    return std::to_string(value);
}

std::int64_t RoundHalfEven(double x)
{
    RejectNonFinite(x);
    constexpr double kTwo63 = 9223372036854775808.0;
    if (x >= kTwo63) return std::numeric_limits<std::int64_t>::max();
    if (x <= -kTwo63) return std::numeric_limits<std::int64_t>::min();
    // Below 2^52 the fractional part x - floor(x) is exact; above, x is whole already.
    double whole = std::floor(x);
    const double fraction = x - whole;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return static_cast<std::int64_t>(whole);
}

std::string LastChars(std::string_view utf8, std::size_t n)
{
    std::size_t begin = utf8.size();
    std::size_t taken = 0;
    while (begin > 0 && taken < n) {
        --begin;
        if (StartsUtf8Char(static_cast<unsigned char>(utf8[begin]))) ++taken;
    }
    return std::string(utf8.substr(begin));
}

}  // namespace volmaro
