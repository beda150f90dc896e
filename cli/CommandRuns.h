#pragma once
// The run of each command of volmaro-calc, given its arguments as the table of commands
// (Commands.cpp) read them. Each returns the exit status; arguments that do not go together
// throw UsageError, a refusal VolmaroError with its French message.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "cli/CommandLine.h"

namespace volmaro::cli {

int RunHangar(const Arguments& a);   // HANGAR PROFILS: the main page's calculation
int RunBalance(const Arguments& a);  // --balance: the page "Pesée"
int RunScale(const Arguments& a);    // --scale: the tool "MAQUETTE, Echelle"
int RunFlap(const Arguments& a);     // --flap: the flap calculator
int RunWing(const Arguments& a);     // --wing: a wing file on the page "Voilure"
int RunAirfoil(const Arguments& a);  // --airfoil, --naca: a section's figures
// The hangar row (1 for the first) that --row or --glider names among `rowCount` data rows,
// by number or as the first row of that name; none, its message printed, when the hangar
// has no such row.
std::optional<int> ChosenGliderRow(int rowCount, const std::function<std::string_view(int row)>& nameOf,
                                   std::optional<int> row, const std::optional<std::string>& glider);
// HANGAR PROFILS --steps: the chain that selecting one glider starts on the main page.
int RunSelectionSteps(const std::string& hangarFile, const std::string& profilesFile, std::optional<int> row,
                      const std::optional<std::string>& glider);

}  // namespace volmaro::cli
