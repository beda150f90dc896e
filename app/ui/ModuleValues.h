#pragma once
// The values that the main window keeps for the whole run, shared by reference with the
// pages that write them. Everything else of the program's state is held by the controls.
#include "aero/ModelCalculation.h"
#include "planform/Planform.h"

// The bank that "Supprime" and "Terminé" act on, as the menus and picks last named it.
enum class Bank { None = 0, Hangar = 1, Profiles = 2 };

struct ModuleValues {
    int CurrentGliderRow = 1;   // the calculated glider, a hangar row (1-based)
    int CurrentProfileRow = 1;  // the profile calculated with, a bank row (1-based)
    Bank ActiveBank = Bank::None;
    volmaro::SpeedPolar Polar;  // PolarPoints and BestGlideRatio of the last calculation
    // PlanformScale, ReMinChord, PlanformOriginX and PlanformOriginY of the planform drawing.
    volmaro::planform::PlanformState Planform;
};
