#pragma once
// The columns of the hangar and of the profile bank, and their title rows: the one place
// that says which cell holds what, for the window, the batch calculator and the tests.
#include <array>
#include <string_view>

namespace volmaro {

// Hangar (*.HAN): one glider a row.
namespace hangar {
enum Column : int {
    Name = 0,   // "Planeur"
    Span,       // "Enverg[mm]"
    Profile,    // "Profil": the name of a profile of the bank
    WingArea,   // "Aaile [dm2]"
    TailSpan,   // "EnvStab[cm]"
    TailArea,   // "Astab[dm2]"
    TailLever,  // "LevStab cm]"
    Mass,       // "masse [g]"
    ColumnCount
};
inline constexpr std::array<std::string_view, ColumnCount> kTitles = {
    "Planeur", "Enverg[mm]", "Profil", "Aaile [dm2]", "EnvStab[cm]", "Astab[dm2]", "LevStab cm]", "masse [g]"};
}  // namespace hangar

// Profile bank (*.CMO): one profile a row.
namespace profiles {
enum Column : int {
    Name = 0,       // "Profil"
    ZeroLiftAngle,  // "Alpha 0"
    Cm0,            // "Cmo"
    CzMax,          // "Cz max"
    ColumnCount
};
inline constexpr std::array<std::string_view, ColumnCount> kTitles = {"Profil", "Alpha 0", "Cmo", "Cz max"};
}  // namespace profiles

}  // namespace volmaro
