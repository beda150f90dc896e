#pragma once
// The run of each command of volmaro-calc, given its arguments as the table of commands
// (Commands.cpp) read them. Each returns the exit status; arguments that do not go together
// throw UsageError, a refusal VolmaroError with its French message.
#include <iosfwd>
#include <optional>
#include <vector>

#include "airfoil/Airfoil.h"
#include "airfoil/XFoilRunner.h"
#include "cli/CommandLine.h"

namespace volmaro::cli {

int RunHangar(const Arguments& a);   // HANGAR PROFILS: the main page's calculation
int RunBalance(const Arguments& a);  // --balance: the page "Pesée"
int RunScale(const Arguments& a);    // --scale: the tool "MAQUETTE, Echelle"
int RunFlap(const Arguments& a);     // --flap: the flap calculator
int RunWing(const Arguments& a);     // --wing: a wing file on the page "Voilure"
int RunAirfoil(const Arguments& a);  // --airfoil, --naca: a section's figures

// The figures of a section, one a line, a TAB between name and value: "Profil", "Alpha 0"
// (degrees, 2 decimals), "Cmo" (3 decimals), "Epaisseur" and "Cambrure" ("12.0 % à 30.0 %"),
// then "Cz max" (2 decimals) when given.
void PrintAirfoilFigures(std::ostream& out, const airfoil::Section& section, const airfoil::ZeroLift& zeroLift,
                         const airfoil::Shape& shape, std::optional<double> czMax = std::nullopt);

// XFoil's sweep, one line per angle: angle, Cz, Cd, Cm and "ok", or "non convergé".
void PrintPolar(std::ostream& out, const std::vector<airfoil::PolarPoint>& polar);

}  // namespace volmaro::cli
