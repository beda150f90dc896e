// volmaro-calc --flap: the flap calculator's boxes filled as the user fills them, then
// "Calcul".
#include <iostream>

#include "cli/CommandRuns.h"
#include "tools/Flap.h"

namespace volmaro::cli {

int RunFlap(const Arguments& a)
{
    a.Exclusive({"--deflection", "--travel"});
    if (!a.Has("--deflection") && !a.Has("--travel")) throw UsageError{"--flap demande --deflection ou --travel"};
    const bool entryIsTravel = a.Has("--travel");
    const std::string entry = *a.Value(entryIsTravel ? "--travel" : "--deflection");

    // The boxes as at start-up, then the chord and the flap chord typed: their change empties
    // the deflection, the travel and the equivalent angle, which are still empty.
    tools::FlapBoxes boxes{"100", "20", "", "", "", ""};
    boxes.chord = a.Values("--flap")[0];
    boxes.flapChord = a.Values("--flap")[1];
    // Typing into one of deflection and travel empties the other and the equivalent angle,
    // and enables "Calcul". An empty text is typed and erased: "Calcul" is enabled all the
    // same and reads the box as 0.
    if (entryIsTravel) {
        boxes.travel = entry;
        boxes.deflection.clear();
    } else {
        boxes.deflection = entry;
        boxes.travel.clear();
    }
    boxes.equivalent.clear();

    boxes = tools::CalculateFlap(boxes);
    std::cout << "eBraque\t" << boxes.deflection << '\n'
              << "eCourse\t" << boxes.travel << '\n'
              << "eEquival\t" << boxes.equivalent << '\n'
              << "eCm0\t" << boxes.cm0 << '\n';
    return 0;
}

}  // namespace volmaro::cli
