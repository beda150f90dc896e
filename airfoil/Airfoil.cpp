// Airfoil sections: the ".dat" reader, the NACA sections and the Selig writer.
#include "airfoil/Airfoil.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/Errors.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "tables/TableOps.h"

namespace volmaro::airfoil {

namespace {

// Fewer points than this cannot describe a section.
constexpr std::size_t kMinPoints = 20;
// How far, in chords, the first and last points may stand ahead of the rearmost point and
// still be the trailing edge, and how far a surface may step back (the points around the
// nose of real files wander a little).
constexpr double kTrailingEdgeTolerance = 0.02;
constexpr double kStepBackTolerance = 0.005;

std::string AtLine(int line)
{
    return "Fichier profil, ligne " + IntText(line) + " : ";
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        if (i + extra >= text.size()) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        static constexpr std::array<char32_t, 4> kSmallest = {0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// The name line as the program shows it: UTF-8 kept, anything else read as Windows-1252,
// control characters (tabs included, C1 too) turned into blanks, blanks trimmed.
std::string NameFromLine(std::string_view line)
{
    const std::string name = IsUtf8(line) ? std::string(line) : Cp1252ToUtf8(line);
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto b = static_cast<unsigned char>(name[i]);
        const bool c1 = b == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        if (b < 0x20 || b == 0x7F || c1) {
            out += ' ';
            if (c1) ++i;
        } else {
            out += name[i];
        }
    }
    return std::string(Trimmed(out));
}

struct Line {
    int number = 0;  // from 1
    std::string_view text;
};

// The file's lines: a line ends at LF, CR LF or a lone CR.
std::vector<Line> SplitLines(std::string_view bytes)
{
    std::vector<Line> lines;
    int number = 1;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n' && bytes[i] != '\r') continue;
        lines.push_back({number++, bytes.substr(start, i - start)});
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines.push_back({number, bytes.substr(start)});
    return lines;
}

std::vector<std::string_view> Fields(std::string_view text)
{
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > start) fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

bool IsNumberText(std::string_view field)
{
    return IsFloatText(field);
}

// One coordinate; the message names the line.
double Coordinate(std::string_view field, int line)
{
    if (IsFloatText(field)) return StrToFloat(field);
    // A number beyond the range of a double, or an infinity or NaN written as such.
    std::string_view digits = field;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (!digits.empty() && ptr == digits.data() + digits.size() &&
        (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(value))))
        throw VolmaroError(AtLine(line) + "coordonnée non finie « " + VisibleText(field) + " »");
    throw VolmaroError(AtLine(line) + "« " + VisibleText(field) + " » n'est pas un nombre");
}

struct FilePoint {
    double x = 0, y = 0;
    int line = 0;
};

FilePoint PointOfLine(const Line& line)
{
    const std::vector<std::string_view> fields = Fields(line.text);
    for (std::size_t i = 0; i < fields.size() && i < 2; ++i) Coordinate(fields[i], line.number);
    if (fields.size() != 2) throw VolmaroError(AtLine(line.number) + "deux nombres attendus (x et y)");
    return {Coordinate(fields[0], line.number), Coordinate(fields[1], line.number), line.number};
}

bool IsComment(std::string_view text)
{
    const std::string_view t = Trimmed(text);
    return !t.empty() && t.front() == '#';
}

// Whether two numbers are the point counts of a Lednicer file ("61. 61.").
bool AreCounts(const FilePoint& p)
{
    const auto whole = [](double v) { return v >= 2 && v <= 1e7 && v == std::floor(v); };
    return whole(p.x) && whole(p.y);
}

// Checks the outline, in the Selig order, and brings it to the unit chord. The chord runs
// from the leading edge, the point of least x, to the trailing edge, the middle of the
// first and last points: x is moved to 0 at the leading edge and the outline scaled to 1
// at the trailing edge, which stays at the height 0. The outline is never rotated, nor set
// to the height of the foremost point: the databases draw every section with its chord
// along x, and on a cambered nose the foremost point lies a little above the chord line
// (by 0.2 % of the chord on a NACA 4412), which would tilt the section by a tenth of a
// degree or lower its camber by as much.
std::vector<Point> CheckedOutline(std::vector<FilePoint> pts)
{
    if (pts.size() < kMinPoints)
        throw VolmaroError("Fichier profil : " + IntText(static_cast<long long>(pts.size())) +
                           " points, il en faut au moins " + IntText(kMinPoints));
    double xMin = pts[0].x, xMax = pts[0].x, yMin = pts[0].y, yMax = pts[0].y;
    for (const FilePoint& p : pts) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    const double span = xMax - xMin;
    if (!(span > 0) || !std::isfinite(span) || !std::isfinite(yMax - yMin))
        throw VolmaroError("Fichier profil : corde nulle ou démesurée");
    // Coordinates far from the chord's size keep too few of its digits: the section brought
    // to the unit chord would not be the one of the file.
    const double far = std::max({std::fabs(xMin), std::fabs(xMax), std::fabs(yMin), std::fabs(yMax)});
    if (far > 1e6 * span)
        throw VolmaroError("Fichier profil : coordonnées trop loin de l'origine pour la taille de la corde");

    // Counter-clockwise, upper surface first; the other way round is turned over.
    double area = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const FilePoint& a = pts[i];
        const FilePoint& b = pts[(i + 1) % pts.size()];
        area += ((a.x - xMin) / span) * ((b.y - yMin) / span) - ((b.x - xMin) / span) * ((a.y - yMin) / span);
    }
    if (area < 0) std::reverse(pts.begin(), pts.end());

    std::size_t le = 0;
    for (std::size_t i = 1; i < pts.size(); ++i)
        if (pts[i].x < pts[le].x) le = i;
    const auto reachesTe = [&](const FilePoint& p) { return p.x >= xMax - kTrailingEdgeTolerance * span; };
    if (!reachesTe(pts.front()))
        throw VolmaroError(AtLine(pts.front().line) + "l'extrados ne s'étend pas jusqu'au bord de fuite");
    if (!reachesTe(pts.back()))
        throw VolmaroError(AtLine(pts.back().line) + "l'intrados ne s'étend pas jusqu'au bord de fuite");
    const double step = kStepBackTolerance * span;
    for (std::size_t i = 1; i <= le; ++i)
        if (pts[i].x > pts[i - 1].x + step) throw VolmaroError(AtLine(pts[i].line) + "l'extrados revient en arrière");
    for (std::size_t i = le + 1; i < pts.size(); ++i)
        if (pts[i].x < pts[i - 1].x - step) throw VolmaroError(AtLine(pts[i].line) + "l'intrados revient en arrière");

    const double xLe = pts[le].x;
    const double xTe = 0.5 * pts.front().x + 0.5 * pts.back().x;
    const double yTe = 0.5 * pts.front().y + 0.5 * pts.back().y;
    const double chord = xTe - xLe;
    if (!(chord > 0)) throw VolmaroError("Fichier profil : corde nulle ou démesurée");
    std::vector<Point> out;
    out.reserve(pts.size());
    for (const FilePoint& p : pts) {
        const Point q{(p.x - xLe) / chord, (p.y - yTe) / chord};
        if (!(std::fabs(q.y) <= 1))
            throw VolmaroError(AtLine(p.line) + "point à plus d'une corde au-dessus ou au-dessous du bord de fuite");
        if (!out.empty() && out.back().x == q.x && out.back().y == q.y) continue;  // the same point twice
        out.push_back(q);
    }
    return out;
}

}  // namespace

Section ReadAirfoil(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);  // UTF-8 byte order mark
    std::vector<Line> lines;
    for (const Line& line : SplitLines(bytes))
        if (!IsComment(line.text) && !Trimmed(line.text).empty()) lines.push_back(line);

    Section section;
    std::size_t next = 0;
    // The name line, unless the file starts with its coordinates.
    if (!lines.empty()) {
        const std::vector<std::string_view> fields = Fields(lines[0].text);
        const bool coordinates = fields.size() == 2 && IsNumberText(fields[0]) && IsNumberText(fields[1]);
        if (!coordinates) {
            section.name = NameFromLine(lines[0].text);
            next = 1;
        }
    }

    std::vector<FilePoint> pts;
    pts.reserve(lines.size());
    for (std::size_t i = next; i < lines.size(); ++i) pts.push_back(PointOfLine(lines[i]));

    if (!pts.empty() && AreCounts(pts[0])) {
        // Lednicer: both surfaces from the leading edge to the trailing edge.
        const FilePoint counts = pts[0];
        const auto upper = static_cast<std::size_t>(counts.x), lower = static_cast<std::size_t>(counts.y);
        pts.erase(pts.begin());
        if (upper + lower != pts.size())
            throw VolmaroError(AtLine(counts.line) + "le fichier annonce " + IntText(static_cast<long long>(upper)) +
                               " + " + IntText(static_cast<long long>(lower)) + " points, il en contient " +
                               IntText(static_cast<long long>(pts.size())));
        const FilePoint upperLe = pts[0], lowerLe = pts[upper];
        std::vector<FilePoint> outline(pts.rbegin() + static_cast<std::ptrdiff_t>(lower), pts.rend());
        outline.insert(outline.end(), pts.begin() + static_cast<std::ptrdiff_t>(upper), pts.end());
        // Both surfaces start from the same nose.
        double xMin = pts[0].x, xMax = pts[0].x;
        for (const FilePoint& p : pts) {
            xMin = std::min(xMin, p.x);
            xMax = std::max(xMax, p.x);
        }
        const double tolerance = kTrailingEdgeTolerance * (xMax - xMin);
        if (std::fabs(upperLe.x - lowerLe.x) > tolerance || std::fabs(upperLe.y - lowerLe.y) > tolerance)
            throw VolmaroError(AtLine(lowerLe.line) + "l'intrados ne part pas du bord d'attaque de l'extrados (ligne " +
                               IntText(upperLe.line) + ")");
        section.points = CheckedOutline(std::move(outline));
    } else {
        section.points = CheckedOutline(std::move(pts));
    }
    CheckFacesApart(section);
    return section;
}

Section ReadAirfoilFile(const std::string& path)
{
    Section section = ReadAirfoil(ReadFileBytes(path, ReadLimits().airfoil));
    if (section.name.empty()) section.name = NameFromLine(std::filesystem::path(path).stem().string());
    return section;
}

// --- NACA sections -------------------------------------------------------------------------

namespace {

// Points per surface, spaced by cosine from the leading edge (closer at both edges).
constexpr int kNacaIntervals = 80;

// The mean line and its slope at x.
struct MeanLine {
    double y = 0, slope = 0;
};

// Four digits: maximum camber m at p (fractions of the chord), two parabolas.
MeanLine FourDigitMeanLine(double m, double p, double x)
{
    if (m == 0) return {};
    if (x < p) return {m / (p * p) * (2 * p * x - x * x), 2 * m / (p * p) * (p - x)};
    const double q = (1 - p) * (1 - p);
    return {m / q * ((1 - 2 * p) + 2 * p * x - x * x), 2 * m / q * (p - x)};
}

// Five digits: the published cubic mean lines for a design lift of 0.3, scaled to the
// section's design lift, without or with reflex.
struct FiveDigitLine {
    double r, k1, k21;  // k21 = k2 / k1 for the reflexed lines
};
constexpr std::array<FiveDigitLine, 5> kFiveDigit = {
    {{0.0580, 361.400, 0}, {0.1260, 51.640, 0}, {0.2025, 15.957, 0}, {0.2900, 6.643, 0}, {0.3910, 3.230, 0}}};
constexpr std::array<FiveDigitLine, 4> kFiveDigitReflex = {
    {{0.1300, 51.990, 0.000764}, {0.2170, 15.793, 0.00677}, {0.3180, 6.520, 0.0303}, {0.4410, 3.191, 0.1355}}};

MeanLine FiveDigitMeanLine(const FiveDigitLine& l, bool reflex, double scale, double x)
{
    const double r = l.r, k = l.k1 * scale / 6;
    if (!reflex) {
        if (x < r)
            return {k * (x * x * x - 3 * r * x * x + r * r * (3 - r) * x),
                    k * (3 * x * x - 6 * r * x + r * r * (3 - r))};
        return {k * r * r * r * (1 - x), -k * r * r * r};
    }
    const double a = l.k21 * (1 - r) * (1 - r) * (1 - r), r3 = r * r * r;
    if (x < r) return {k * ((x - r) * (x - r) * (x - r) - a * x - r3 * x + r3), k * (3 * (x - r) * (x - r) - a - r3)};
    return {k * (l.k21 * (x - r) * (x - r) * (x - r) - a * x - r3 * x + r3),
            k * (3 * l.k21 * (x - r) * (x - r) - a - r3)};
}

// Half thickness of the four- and five-digit sections of thickness t, open trailing edge.
double HalfThickness(double t, double x)
{
    return 5 * t * (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1015 * x * x * x * x);
}

[[noreturn]] void BadNaca(std::string_view text)
{
    throw VolmaroError("« " + VisibleText(text) + " » n'est pas un profil NACA à 4 ou 5 chiffres");
}

}  // namespace

Section NacaSection(std::string_view digits)
{
    const std::string_view asked = digits;
    digits = Trimmed(digits);
    if (digits.size() >= 4) {
        std::string head(digits.substr(0, 4));
        std::transform(head.begin(), head.end(), head.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
        if (head == "NACA") digits = Trimmed(digits.substr(4));
    }
    if (digits.size() != 4 && digits.size() != 5) BadNaca(asked);
    for (const char c : digits)
        if (c < '0' || c > '9') BadNaca(asked);
    const auto digit = [&](std::size_t i) { return digits[i] - '0'; };
    const double t = (10 * digit(digits.size() - 2) + digit(digits.size() - 1)) / 100.0;
    // A section thicker than 40 % of its chord is no wing section the formulas describe.
    if (t == 0 || t > 0.40) BadNaca(asked);

    std::function<MeanLine(double)> mean;
    if (digits.size() == 4) {
        const double m = digit(0) / 100.0, p = digit(1) / 10.0;
        if (m > 0 && p == 0) BadNaca(asked);
        mean = [m, p](double x) { return FourDigitMeanLine(m, p, x); };
    } else {
        const int l = digit(0), p = digit(1), s = digit(2);
        if (l == 0 || s > 1 || p < 1 || p > 5 || (s == 1 && p == 1)) BadNaca(asked);
        const FiveDigitLine line =
            s == 0 ? kFiveDigit[static_cast<std::size_t>(p - 1)] : kFiveDigitReflex[static_cast<std::size_t>(p - 2)];
        const double scale = l / 2.0;  // design lift 0.15 l against 0.3 for the tabulated lines
        mean = [line, s, scale](double x) { return FiveDigitMeanLine(line, s == 1, scale, x); };
    }

    // Thickness laid perpendicular to the mean line.
    std::vector<Point> upper, lower;
    for (int i = 0; i <= kNacaIntervals; ++i) {
        const double x = 0.5 * (1 - std::cos(std::numbers::pi * i / kNacaIntervals));
        const MeanLine c = mean(x);
        const double yt = HalfThickness(t, x);
        const double theta = std::atan(c.slope);
        upper.push_back({x - yt * std::sin(theta), c.y + yt * std::cos(theta)});
        lower.push_back({x + yt * std::sin(theta), c.y - yt * std::cos(theta)});
    }
    Section section;
    section.name = "NACA " + std::string(digits);
    section.points.assign(upper.rbegin(), upper.rend());
    section.points.insert(section.points.end(), lower.begin() + 1, lower.end());
    return section;
}

std::string SeligBytes(const Section& section)
{
    const auto number = [](double v) {
        if (std::fabs(v) < 5e-7) v = 0;  // no "-0.000000"
        return (v < 0 ? "" : " ") + FormatFixed(v, 6);
    };
    std::string name = section.name;
    for (char& c : name)
        if (c == '\r' || c == '\n') c = ' ';
    std::string out = name + "\r\n";
    for (const Point& p : section.points) out += number(p.x) + " " + number(p.y) + "\r\n";
    return out;
}

}  // namespace volmaro::airfoil
