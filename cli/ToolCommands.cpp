// The command line of the tools: which tool, its arguments taken verbatim, and the exit
// status of a refusal.
#include "cli/ToolCommands.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <string>
#include <string_view>

#include "cli/ToolRuns.h"
#include "common/Errors.h"
#include "common/Fields.h"
#include "common/Utf8.h"

namespace volmaro::cli {

const char* const kToolUsage =
    "\n"
    "volmaro-calc --scale reduce|enlarge FACTEUR [--mass keep|square] --out SORTIE.AIL FICHIER.AIL\n"
    "    l'outil Maquette : le fichier voilure réduit ou agrandi (masse au carré du facteur\n"
    "    sauf --mass keep), écrit dans SORTIE.AIL\n"
    "volmaro-calc --flap CORDE VOLET (--deflection TEXTE | --travel TEXTE)\n"
    "    le calcul des volets : braquage, course, angle équivalent et Cm0\n";

namespace {

// Options that take one value, of every command of the program: their value is never
// taken for an option.
constexpr std::array<std::string_view, 13> kOneValue = {"--mass",   "--out",  "--deflection", "--travel",    "--row",
                                                        "--glider", "--cz",   "--cg",         "--chord-min", "--mem",
                                                        "--wing",   "--y-cg", "--re-chord"};

bool TakesOneValue(std::string_view arg)
{
    return std::find(kOneValue.begin(), kOneValue.end(), arg) != kOneValue.end();
}

// The command line after the program's name, with the values of the options read as given.
ToolArguments ParseToolArguments(int argc, char** argv)
{
    ToolArguments a;
    auto values = [&](int& i, int count) {
        const std::string option = argv[i];
        if (i + count >= argc)
            throw ToolUsageError{option + (count == 1 ? " attend une valeur" : " attend deux valeurs")};
        std::array<std::string, 2> v;
        for (int n = 0; n < count; ++n) v[n] = argv[++i];
        return v;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--scale" || arg == "--flap") {
            if (a.tool) throw ToolUsageError{"--scale et --flap s'excluent"};
            a.tool = arg == "--scale" ? Tool::Scale : Tool::Flap;
            auto v = values(i, 2);
            a.first = v[0];
            a.second = v[1];
        } else if (arg == "--mass") {
            a.mass = values(i, 1)[0];
        } else if (arg == "--out") {
            a.out = values(i, 1)[0];
        } else if (arg == "--deflection" || arg == "--travel") {
            if (a.entry) throw ToolUsageError{"--deflection et --travel s'excluent"};
            a.entryIsTravel = arg == "--travel";
            a.entry = values(i, 1)[0];
        } else if (arg == "-h" || arg == "--help") {
            throw ToolUsageError{};
        } else if (arg.size() > 1 && arg[0] == '-') {
            throw ToolUsageError{"option inconnue: " + VisibleText(arg)};
        } else {
            a.positional.push_back(arg);
        }
    }
    return a;
}

}  // namespace

bool IsToolCommand(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--scale" || arg == "--flap") return true;
        if (TakesOneValue(arg)) ++i;
    }
    return false;
}

int RunToolCommand(int argc, char** argv)
{
    try {
        const ToolArguments a = ParseToolArguments(argc, argv);
        if (!a.tool) throw ToolUsageError{"--scale ou --flap attendu"};
        return a.tool == Tool::Scale ? RunScale(a) : RunFlap(a);
    } catch (const ToolUsageError& e) {
        // Asked for (--help): the usage on standard output.
        if (e.what.empty()) {
            std::cout << kToolUsage;
            return 0;
        }
        std::cerr << "volmaro-calc: " << e.what << "\n";
        std::cerr << kToolUsage;
        return 2;
    } catch (const VolmaroError& e) {
        std::cout.flush();
        std::cerr << ErrorLine(e) << '\n';
        return 1;
    }
}

}  // namespace volmaro::cli
