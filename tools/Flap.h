#pragma once
// The flap calculator as core code: the texts of its six boxes before and after "Calcul".
#include <string>

namespace volmaro::tools {

struct FlapBoxes {
    std::string chord;       // eCorde, mm
    std::string flapChord;   // eVolet, mm
    std::string deflection;  // eBraque, degrees
    std::string travel;      // eCourse, mm
    std::string equivalent;  // eEquival, degrees
    std::string cm0;         // eCm0
};

// "Calcul": the boxes as it leaves them, numbers in 3 significant digits. A chord or flap
// chord that is not a valid non-zero number leaves deflection and travel as they are and
// empties the equivalent angle. A deflection or travel text that is not a number (other
// than empty, which reads as 0) throws its conversion message.
FlapBoxes CalculateFlap(const FlapBoxes& boxes);

}  // namespace volmaro::tools
