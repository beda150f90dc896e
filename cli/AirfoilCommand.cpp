// volmaro-calc --airfoil FICHIER.dat | --naca CHIFFRES [--dat SORTIE.dat]
#include "cli/AirfoilCommand.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "airfoil/XFoilRunner.h"
#include "common/Errors.h"
#include "common/Numbers.h"
#include "common/Utf8.h"
#include "tables/TableOps.h"

namespace volmaro::cli {

namespace {

using namespace volmaro::airfoil;

const char* const kAirfoilUsage =
    "usage: volmaro-calc --airfoil FICHIER.dat [--re N]\n"
    "       volmaro-calc --naca CHIFFRES [--re N] [--dat SORTIE.dat]\n"
    "\n"
    "Lit un profil (fichier de coordonnées Selig ou Lednicer) ou construit un profil NACA\n"
    "à 4 ou 5 chiffres, et écrit son nom, son angle de portance nulle, son Cm0 au quart de\n"
    "la corde, son épaisseur et sa cambrure maximales (un par ligne, nom et valeur séparés\n"
    "par une tabulation).\n"
    "  --dat SORTIE.dat  enregistre aussi le profil NACA en coordonnées (format Selig)\n"
    "  --re N            calcule aussi le Cz max avec XFoil au nombre de Reynolds N (Ncrit 9)\n";

// Options that take the next argument as their value, in every command of the program.
constexpr std::array<std::string_view, 13> kValueOptions = {"--re", "--airfoil", "--naca",     "--dat", "--wing",
                                                            "--cg", "--y-cg",    "--re-chord", "--row", "--glider",
                                                            "--cz", "--mem",     "--chord-min"};

struct BadArgument {
    std::string what;
};

struct AirfoilOptions {
    std::optional<std::string> file;
    std::optional<std::string> naca;
    std::optional<std::string> dat;
    std::optional<std::string> re;
};

AirfoilOptions ParseAirfoilArguments(int argc, char** argv)
{
    AirfoilOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const auto value = [&](std::optional<std::string>& into) {
            if (into) throw BadArgument{option + " donné deux fois"};
            if (i + 1 >= argc) throw BadArgument{option + " attend une valeur"};
            into = argv[++i];
        };
        if (option == "--airfoil") {
            value(o.file);
        } else if (option == "--naca") {
            value(o.naca);
        } else if (option == "--dat") {
            value(o.dat);
        } else if (option == "--re") {
            value(o.re);
            if (!IsFloatText(*o.re)) throw BadArgument{"--re attend un nombre de Reynolds"};
        } else if (option == "-h" || option == "--help") {
            throw BadArgument{};
        } else {
            throw BadArgument{"argument inattendu: " + option};
        }
    }
    if (o.file && o.naca) throw BadArgument{"--airfoil et --naca s'excluent"};
    if (!o.file && !o.naca) throw BadArgument{"--airfoil ou --naca attendu"};
    if (o.dat && !o.naca) throw BadArgument{"--dat va avec --naca"};
    return o;
}

std::string PercentAt(double value, double at)
{
    return FormatFixed(100 * value, 1) + " % à " + FormatFixed(100 * at, 1) + " %";
}

}  // namespace

void PrintAirfoilFigures(std::ostream& out, const Section& section, const ZeroLift& zeroLift, const Shape& shape,
                         std::optional<double> czMax)
{
    out << "Profil\t" << VisibleText(section.name) << '\n';
    out << "Alpha 0\t" << FormatFixed(zeroLift.alpha0, 2) << '\n';
    out << "Cmo\t" << FormatFixed(zeroLift.cm0, 3) << '\n';
    out << "Epaisseur\t" << PercentAt(shape.thickness, shape.thicknessAt) << '\n';
    out << "Cambrure\t" << PercentAt(shape.camber, shape.camberAt) << '\n';
    if (czMax) out << "Cz max\t" << FormatFixed(*czMax, 2) << '\n';
}

bool IsAirfoilCommand(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--airfoil" || arg == "--naca") return true;
        if (std::find(kValueOptions.begin(), kValueOptions.end(), arg) != kValueOptions.end()) ++i;
    }
    return false;
}

int RunAirfoilCommand(int argc, char** argv)
{
    AirfoilOptions o;
    try {
        o = ParseAirfoilArguments(argc, argv);
    } catch (const BadArgument& e) {
        // Asked for (--help): the usage on standard output; else the fault first.
        if (e.what.empty()) {
            std::cout << kAirfoilUsage;
            return 0;
        }
        std::cerr << "volmaro-calc: " << e.what << "\n\n";
        std::cerr << kAirfoilUsage;
        return 2;
    }
    try {
        const Section section = o.file ? ReadAirfoilFile(*o.file) : NacaSection(*o.naca);
        const Shape shape = SectionShape(section);
        const ZeroLift zeroLift = InviscidZeroLift(section);
        if (o.dat) WriteFileBytes(*o.dat, SeligBytes(section));
        std::optional<double> czMax;
        if (o.re) {
            XFoilRequest request;
            request.reynolds = StrToFloat(*o.re);
            czMax = XFoilMaxLift(section, request).clMax;
        }
        PrintAirfoilFigures(std::cout, section, zeroLift, shape, czMax);
        return 0;
    } catch (const VolmaroError& e) {
        std::cout.flush();
        std::cerr << e.what() << '\n';
        return 1;
    }
}

}  // namespace volmaro::cli
