#pragma once
// The run of each command of volmaro-calc, given its arguments as the table of commands
// (Commands.cpp) read them. Each returns the exit status; arguments that do not go together
// throw UsageError, a refusal VolmaroError with its French message.
#include <optional>
#include <string>

#include "cli/CommandLine.h"

namespace volmaro::cli {

int RunHangar(const Arguments& a);   // HANGAR PROFILS: the main page's calculation
int RunBalance(const Arguments& a);  // --balance: the page "Pesée"
int RunScale(const Arguments& a);    // --scale: the tool "MAQUETTE, Echelle"
int RunFlap(const Arguments& a);     // --flap: the flap calculator
int RunWing(const Arguments& a);     // --wing: a wing file on the page "Voilure"
int RunAirfoil(const Arguments& a);  // --airfoil, --naca: a section's figures
// HANGAR PROFILS --steps: the chain that selecting one glider starts on the main page.
int RunSelectionSteps(const std::string& hangarFile, const std::string& profilesFile, std::optional<int> row,
                      const std::optional<std::string>& glider);

}  // namespace volmaro::cli
