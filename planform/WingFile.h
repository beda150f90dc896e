#pragma once
// The wing file (*.AIL): the page "Voilure" as texts, Windows-1252 lines ended by CR LF.
#include <string>

#include "planform/Planform.h"

namespace volmaro::planform {

struct WingPage {
    std::string name;       // E_SaisieVoilure
    std::string profile;    // CB_Profils
    std::string mass;       // E_Masse
    PanelRows wing;         // panel numbers are not stored
    std::string tailAngle;  // E_AngleStab
    std::string distance;   // E_BaBa
    PanelRows tail;
};

// The file's bytes for a page.
std::string WingFileBytes(const WingPage& page);
// Reads the whole file first; a file that ends before its "Stab" line, its distance line or
// its first tail line is refused with a French message (VolmaroError), nothing applied.
// Panel rows come back with their numbers written (1, 2, ...). An empty wing section gives
// no wing rows: the page then keeps its wing grid as it was.
WingPage ParseWingFile(const std::string& bytes);

// Through the file layer: the save never destroys the file it replaces. Throw FileError.
void SaveWingFile(const std::string& path, const WingPage& page);
WingPage LoadWingFile(const std::string& path);

}  // namespace volmaro::planform
