#pragma once
// Airfoil sections from their coordinates: reading the airfoil databases' ".dat" files
// (Selig and Lednicer layouts), the NACA four-digit sections, the section's shape
// (thickness, camber) and its zero-lift angle and moment from an inviscid panel method.
// Core code: standard library only. Failures throw VolmaroError with a French message.
#include <string>
#include <string_view>
#include <vector>

namespace volmaro::airfoil {

struct Point {
    double x = 0;
    double y = 0;
};

// A section: its name and its outline in the Selig order, from the trailing edge over the
// upper surface to the leading edge and back under the lower surface to the trailing edge,
// with the chord normalised to 1 (leading edge at x = 0, trailing edge at x = 1).
struct Section {
    std::string name;  // UTF-8
    std::vector<Point> points;
};

// Reads a ".dat" file's bytes (Selig or Lednicer layout). Throws VolmaroError naming the line.
// A file without a name line (coordinates from its first line) gives an empty name.
Section ReadAirfoil(std::string_view bytes);
// The same from a file; a file without a name line is named after the file (its name
// without folder and extension). Throws FileError when the file cannot be read.
Section ReadAirfoilFile(const std::string& path);

// The NACA section of these digits ("2412", ...). Throws VolmaroError for other texts.
Section NacaSection(std::string_view digits);

// Refuses a section whose lower face passes above its upper face by more than
// kFacesCrossing of the chord somewhere (a thin trailing edge stays within it).
inline constexpr double kFacesCrossing = 0.002;
void CheckFacesApart(const Section& section);

// The section as a Selig ".dat" file (name line, then "x y" lines, CR LF).
std::string SeligBytes(const Section& section);

// The figures below work on a smooth curve (a spline) through the outline's points. An
// outline given clockwise is turned over. Outlines that no file could give (fewer than five
// distinct points, the leading edge at an end, coordinates beyond ten chords) throw
// VolmaroError "Calcul du profil impossible : ...".

// Maximum thickness (measured across the chord) and camber (the height of the point halfway
// between the surfaces; negative when the section is drawn upside down), and their
// positions, as fractions of the chord.
struct Shape {
    double thickness = 0, thicknessAt = 0;
    double camber = 0, camberAt = 0;
};
Shape SectionShape(const Section& section);

// The outline split for drawing: upper and lower surfaces from the leading edge to the
// trailing edge, and the mean line (halfway between them at each x) from 0 to 1.
struct Surfaces {
    std::vector<Point> upper, lower, meanLine;
};
Surfaces SectionSurfaces(const Section& section);

// Zero-lift angle (degrees) and the moment coefficient at zero lift about the quarter chord,
// from an inviscid panel method on the outline repanelled (200 panels). Also throws
// "Calcul du profil impossible : ..." for a section without thickness or whose lift does not
// vanish between -30 and 30 degrees.
struct ZeroLift {
    double alpha0 = 0;
    double cm0 = 0;
};
ZeroLift InviscidZeroLift(const Section& section);

}  // namespace volmaro::airfoil
