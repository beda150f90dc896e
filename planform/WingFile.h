#pragma once
// The wing file (*.AIL): the page "Voilure" as texts, Windows-1252 lines ended by CR LF.
#include <string>
#include <vector>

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

// The page as the program starts: no name, the profile list's caption, no mass, one panel
// row in each grid (its number written), the tail angle and distance of the boxes.
WingPage StartSheet();
// "Charger *.AIL" onto a page: every text replaced by the file's, except that a file without
// wing panels leaves the wing grid as it was.
void LoadOnto(WingPage& sheet, const WingPage& file);

// What the figures and the drawing read: the page's panels and boxes with the centre-of-
// gravity controls.
PageInputs InputsOf(const WingPage& sheet, int cgPercent, std::string yCgText, bool reMinAtTip);

// The eight hangar cells that "Transmettre pour calculer" writes, in hangar column order,
// from the page's texts and its result boxes as they stand. A mass that fails the entry's
// number check is refused with the conversion message (ConversionError).
std::vector<std::string> HangarRow(const WingPage& sheet, const FigureBoxes& boxes);

// Whether two pages store the same texts in a wing file: the panel numbers and the empty
// panel rows at the end of a grid (the row waiting for entry) do not count.
bool SameStoredTexts(const WingPage& a, const WingPage& b);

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
