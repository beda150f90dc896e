// Fuzz target: the airfoil coordinate reader and the section's figures, in memory.
//
// The input as a ".dat" file's bytes: a file that is read gives an outline of at least 20
// finite points at the unit chord, whose shape and zero-lift figures are finite numbers or
// are refused with the program's message; a file that is refused is refused with the
// reader's message. Every failure is a VolmaroError; nothing else may escape. The input as
// NACA digits too, when it is short.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "airfoil/Airfoil.h"
#include "common/Errors.h"

namespace {

using namespace volmaro;
using namespace volmaro::airfoil;
using fuzz::Escaped;

bool StartsWith(const std::string& text, const char* head)
{
    return text.rfind(head, 0) == 0;
}

void CheckFigures(const Section& section, const std::string& input)
{
    for (const Point& p : section.points)
        FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.y) <= 1,
                   "point " + std::to_string(p.x) + " " + std::to_string(p.y) + " from " + Escaped(input));
    const std::string dat = SeligBytes(section);
    FUZZ_CHECK(!dat.empty(), "no Selig bytes");
    try {
        const Shape shape = SectionShape(section);
        FUZZ_CHECK(std::isfinite(shape.thickness) && std::isfinite(shape.thicknessAt) && std::isfinite(shape.camber) &&
                       std::isfinite(shape.camberAt),
                   "shape not finite from " + Escaped(input));
        const Surfaces surfaces = SectionSurfaces(section);
        for (const auto* line : {&surfaces.upper, &surfaces.lower, &surfaces.meanLine})
            for (const Point& p : *line)
                FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y), "surface not finite from " + Escaped(input));
        const ZeroLift z = InviscidZeroLift(section);
        FUZZ_CHECK(std::isfinite(z.alpha0) && std::isfinite(z.cm0) && std::fabs(z.alpha0) <= 30,
                   "zero lift " + std::to_string(z.alpha0) + " " + std::to_string(z.cm0) + " from " + Escaped(input));
    } catch (const VolmaroError& e) {
        const std::string message = e.what();
        FUZZ_CHECK(StartsWith(message, "Calcul du profil impossible : "), "message '" + Escaped(message) + "'");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size <= 12) {
        try {
            const Section naca = NacaSection(bytes);
            FUZZ_CHECK(naca.points.size() >= 20, "NACA " + Escaped(bytes));
            CheckFigures(naca, bytes);
        } catch (const VolmaroError& e) {
            const std::string message = e.what();
            FUZZ_CHECK(message.find("n'est pas un profil NACA") != std::string::npos,
                       "message '" + Escaped(message) + "'");
        }
    }
    Section section;
    try {
        section = ReadAirfoil(bytes);
    } catch (const VolmaroError& e) {
        const std::string message = e.what();
        FUZZ_CHECK(StartsWith(message, "Fichier profil"), "message '" + Escaped(message) + "'");
        return 0;
    }
    FUZZ_CHECK(section.points.size() >= 2, "a section of " + std::to_string(section.points.size()) + " points");
    CheckFigures(section, bytes);
    return 0;
}
