#pragma once
// The results memory's row: its thirteen columns, their titles, and the row made of the
// texts that the main page shows after a calculation.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "aero/ModelCalculation.h"

namespace volmaro::memory {

enum Column : int {
    Model = 0,  // "Modèle": the glider's name
    Profile,    // "Profil": the profile calculated with
    Mass,       // "masse [g]"
    Cz,         // "Cz profil.": the box E_CzPfl
    AngleOfAttack,
    Speed,       // "TAS [km/h]"
    Cg,          // " CdG [%]": the box E_CdG
    Dihedral,    // "Angle V"
    GlideRatio,  // "Finesse"
    TailVolume,  // "Vol.Stab"
    ReMin,       // "Re mini": the box E_ReMin
    StaticMargin,
    TailSensitivity,
    ColumnCount
};

inline constexpr std::array<std::string_view, ColumnCount> kTitles = {
    "Modèle",  "Profil",  "masse [g]", "Cz profil.", "Ang.Attak", "TAS [km/h]", " CdG [%]",
    "Angle V", "Finesse", "Vol.Stab",  "Re mini",    "Marge stc", "dCz / dV."};

// The texts a memorised row copies, as the main page shows them.
struct ShownResults {
    std::string gliderName;                // hangar row, column "Planeur"
    std::string profileName;               // the profile calculated with
    std::string mass;                      // hangar row, column "masse [g]"
    std::string czText;                    // E_CzPfl
    std::string cgText;                    // E_CdG
    std::string reMinText;                 // E_ReMin
    std::array<std::string, 2> geometrie;  // G_Geometrie, values row
    std::array<std::string, 5> aero;       // G_Aero, values row
    std::array<std::string, 3> equilibre;  // G_Equilibre, values row
};

// A cell of a row as a calculation read it; empty beyond the row.
const std::string& CellOf(const CellRow& row, int column);

// The thirteen cells, in column order.
std::vector<std::string> MemoryRow(const ShownResults& shown);

// What a run of the calculation leaves shown: each text it produced replaces the one shown
// before, the others stay; a maximum-lift warning lowers the lift coefficient's box.
void ShowRun(ShownResults& shown, const ModelResult& run);

// The memory row of one glider calculated from its boxes, as "Memoriser" copies it after
// that run: the names and mass from the rows, the boxes as the run leaves them.
std::vector<std::string> ResultRow(const CellRow& glider, const CellRow& profile, const std::string& czText,
                                   const std::string& cgText, const ModelResult& run);

}  // namespace volmaro::memory
