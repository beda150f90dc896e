#pragma once
// The worked example used by the tests and the benchmark: span 2500 mm, wing 50 dm2, tail
// span 45 cm, tail 6 dm2, lever 70 cm, 1200 g; profile alpha 0 -2.5, Cm0 -0.06, Cz max 1.3;
// Cz 0.55, CdG 35 %, chord 150 mm; and the memo that its calculation writes.
#include <string>
#include <vector>

#include "aero/ModelCalculation.h"

inline volmaro::CalcInputs WorkedExample()
{
    volmaro::CalcInputs in;
    in.glider = {"Exemple", "2500", "Profil", "50", "45", "6", "70", "1200"};
    in.profile = {"Profil", "-2.5", "-0.06", "1.3"};
    in.czText = "0.55";
    in.cdgText = "35";
    in.chordMinText = "150";
    in.cdgTrackPosition = 35;
    return in;
}

inline const std::vector<std::string> kExampleMemo = {
    "GEOMETRIE",
    "CordeMoy. [mm] = 200",
    "AllongAile = 12.5",
    "A Stab / A Aile [%] = 12",
    " ",
    "AERODYNAMIQUE",
    "Cz Aile = 0.474",
    "TAS [m/s] = 8.76",
    "Centre poussée: 0.359",
    "Portance du stab: -0.0893",
    " ",
    "RETABLISSEMENT +1°",
    "Moments +1°: -0.163",
    " ",
    "",
    "FinesseMax = 12.6 à 28 km/h",
};
