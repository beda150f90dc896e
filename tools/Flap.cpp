// The flap calculator: deflection and travel of a flap turning about its hinge, and what
// the deflection does to the section.
#include "tools/Flap.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "aero/Aero.h"
#include "common/Errors.h"
#include "common/FloatChecks.h"
#include "common/Numbers.h"

namespace volmaro::tools {

namespace {

constexpr double kDegrees = 180.0 / std::numbers::pi;

// The chord or the flap chord, when its text is a number.
std::optional<double> ChordValue(const std::string& text)
{
    try {
        return StrToFloat(text);
    } catch (const ConversionError&) {
        return std::nullopt;
    }
}

// The deflection or the travel: an empty box reads as 0, any other text must be a number.
double EntryValue(const std::string& text)
{
    return text.empty() ? 0.0 : StrToFloat(text);
}

std::string Text(double x)
{
    return FormatGeneral(x, 3);
}

}  // namespace

FlapBoxes CalculateFlap(const FlapBoxes& boxes)
{
    const std::optional<double> chord = ChordValue(boxes.chord);
    const std::optional<double> flapChord = ChordValue(boxes.flapChord);
    double deflection = EntryValue(boxes.deflection);
    double travel = EntryValue(boxes.travel);

    FlapBoxes result = boxes;
    std::optional<double> ratio;  // the flap chord in per cent of the chord
    if (chord && flapChord && *chord != 0.0 && *flapChord != 0.0) {
        ratio = fp::Div(100.0 * *flapChord, *chord);
        if (boxes.travel.empty()) {
            // The travel computed here is only shown: the deflection below, when its box is
            // empty too, comes from the travel that was read (0).
            result.travel = Text(fp::Check(*flapChord * std::tan(deflection / kDegrees)));
        }
        if (boxes.deflection.empty()) {
            deflection = fp::Check(std::atan(fp::Div(travel, *flapChord)) * kDegrees);
            result.deflection = Text(deflection);
        }
    }
    result.equivalent = ratio ? Text(-Aero::FlapEquivalentAngle(deflection, *ratio)) : std::string();
    result.cm0 = Text(fp::Check(-0.01 * deflection) + 0.0);
    return result;
}

}  // namespace volmaro::tools
