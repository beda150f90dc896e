#pragma once
// volmaro-calc --airfoil / --naca: a section's figures from its coordinates.
#include <optional>
#include <ostream>
#include <vector>

#include "airfoil/Airfoil.h"
#include "airfoil/XFoilRunner.h"

namespace volmaro::cli {

// True when the command line asks for a section: an option "--airfoil" or "--naca" where an
// option stands, not as the value of another option.
bool IsAirfoilCommand(int argc, char** argv);

// Reads the file or makes the NACA section, computes its figures, writes the section as a
// Selig file when asked (--dat, NACA only) and prints the figures. Exit status: 0 done,
// 1 a refused file or a failed computation (the French message on stderr), 2 bad arguments.
int RunAirfoilCommand(int argc, char** argv);

// The figures of a section, one a line, a TAB between name and value: "Profil", "Alpha 0"
// (degrees, 2 decimals), "Cmo" (3 decimals), "Epaisseur" and "Cambrure" ("12.0 % à 30.0 %"),
// then "Cz max" (2 decimals) when given.
void PrintAirfoilFigures(std::ostream& out, const airfoil::Section& section, const airfoil::ZeroLift& zeroLift,
                         const airfoil::Shape& shape, std::optional<double> czMax = std::nullopt);

// XFoil's sweep, one line per angle: angle, Cz, Cd, Cm and "ok", or "non convergé".
void PrintPolar(std::ostream& out, const std::vector<airfoil::PolarPoint>& polar);

}  // namespace volmaro::cli
