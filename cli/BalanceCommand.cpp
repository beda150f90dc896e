// volmaro-calc --balance FRONT_MM FRONT_G REAR_MM REAR_G [--target MM] [--ballast-at MM]
//              [--wing FILE.AIL [--cg P]]
//
// The texts go into the boxes of the page "Pesée" as given (a value beginning with "-" is
// a value, not an option); --cg P puts into the target box, when --target does not, the
// wing's CG position for P % as the page shows it.
#include "cli/BalanceCommand.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "aero/CalcRules.h"
#include "balance/Balance.h"
#include "common/Errors.h"
#include "common/Fields.h"
#include "common/Utf8.h"
#include "common/Numbers.h"
#include "planform/Planform.h"
#include "planform/WingFile.h"

namespace volmaro::cli {

namespace {

const char* const kBalanceUsage =
    "usage: volmaro-calc --balance AVANT_MM AVANT_G ARRIERE_MM ARRIERE_G [--target MM]\n"
    "                    [--ballast-at MM] [--wing FICHIER.AIL [--cg P]]\n"
    "\n"
    "Le modèle posé sur deux appuis : positions en mm depuis le bord d'attaque de\n"
    "l'emplanture (négatives devant lui), pesées en g. Écrit la masse et le CdG, un\n"
    "résultat par ligne (nom, tabulation, nombre).\n"
    "  --target MM      CdG visé : écart au CdG mesuré\n"
    "  --ballast-at MM  position du lest qui amène le CdG visé : lest et masse avec lest\n"
    "  --wing FICHIER   voilure : CdG en % de la corde moyenne\n"
    "  --cg P           CdG visé par défaut : celui de la voilure à P % (entier ramené\n"
    "                   entre 10 et 60, comme la barre de la page Voilure)\n";

struct UsageError {
    std::string what;
};

struct BalanceOptions {
    balance::Inputs in;
    std::optional<std::string> wingFile;
    std::optional<std::string> cgText;
    bool targetGiven = false;
    bool ballastGiven = false;
};

// Every option of the program that takes values, with their count: their values are never
// taken for options.
int ValueCount(std::string_view arg)
{
    if (arg == "--balance") return 4;
    if (arg == "--scale" || arg == "--flap") return 2;
    constexpr std::array<std::string_view, 15> kOneValue = {
        "--target", "--ballast-at", "--mass", "--out",       "--deflection", "--travel", "--row",     "--glider",
        "--cz",     "--cg",         "--wing", "--chord-min", "--mem",        "--y-cg",   "--re-chord"};
    return std::find(kOneValue.begin(), kOneValue.end(), arg) != kOneValue.end() ? 1 : 0;
}

BalanceOptions ParseBalanceArguments(int argc, char** argv)
{
    BalanceOptions o;
    bool haveBalance = false, haveTarget = false, haveBallast = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const auto take = [&](int count) {
            if (i + count >= argc)
                throw UsageError{option +
                                 (count == 1 ? " attend une valeur" : " attend " + std::to_string(count) + " valeurs")};
            return i;
        };
        const auto once = [&](bool seen) {
            if (seen) throw UsageError{option + " donnée deux fois"};
        };
        if (option == "--balance") {
            once(haveBalance);
            haveBalance = true;
            take(4);
            o.in.frontPosition = argv[++i];
            o.in.frontMass = argv[++i];
            o.in.rearPosition = argv[++i];
            o.in.rearMass = argv[++i];
        } else if (option == "--target") {
            once(haveTarget);
            haveTarget = true;
            take(1);
            o.in.target = argv[++i];
        } else if (option == "--ballast-at") {
            once(haveBallast);
            haveBallast = true;
            take(1);
            o.in.ballastAt = argv[++i];
        } else if (option == "--wing") {
            once(o.wingFile.has_value());
            take(1);
            o.wingFile = argv[++i];
        } else if (option == "--cg") {
            once(o.cgText.has_value());
            take(1);
            o.cgText = argv[++i];
        } else if (option == "-h" || option == "--help") {
            throw UsageError{};
        } else {
            throw UsageError{"argument inattendu : " + VisibleText(option)};
        }
    }
    if (!haveBalance) throw UsageError{"--balance attend quatre valeurs"};
    if (o.cgText && !o.wingFile) throw UsageError{"--cg demande --wing"};
    if (haveBallast && !haveTarget && !o.cgText) throw UsageError{"--ballast-at demande --target ou --cg"};
    o.targetGiven = haveTarget;
    o.ballastGiven = haveBallast;
    return o;
}

void Line(const char* name, const std::string& value)
{
    if (!value.empty()) std::cout << name << '\t' << value << '\n';
}

int Fail(const std::string& message)
{
    std::cout.flush();
    std::cerr << message << '\n';
    return 1;
}

}  // namespace

bool IsBalanceCommand(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--balance") return true;
        i += ValueCount(arg);
    }
    return false;
}

int RunBalanceCommand(int argc, char** argv)
{
    BalanceOptions o;
    try {
        o = ParseBalanceArguments(argc, argv);
    } catch (const UsageError& e) {
        // Asked for (--help): the usage on standard output; else the fault first.
        if (e.what.empty()) {
            std::cout << kBalanceUsage;
            return 0;
        }
        std::cerr << "volmaro-calc: " << e.what << "\n\n";
        std::cerr << kBalanceUsage;
        return 2;
    }

    std::optional<planform::CgLine> wing;
    if (o.wingFile) {
        try {
            const planform::WingPage page = planform::LoadWingFile(*o.wingFile);
            wing = planform::WingCgLine(page.wing);
            if (o.cgText) {
                // The track bar brings any position into its range.
                const int percent = ClampToCgPlanTrack(StrToInt(*o.cgText));
                if (!o.targetGiven) o.in.target = balance::Shown(wing->At(percent));
            }
        } catch (const VolmaroError& e) {
            return Fail(ErrorLine(e));
        }
    }
    const bool targetAsked = o.targetGiven || o.cgText;

    const balance::Results r = balance::Weigh(o.in, wing);
    Line("Masse", r.totalMass);
    Line("CdG", r.cg);
    if (targetAsked) Line("Ecart", r.gap);
    Line("Lest", r.ballast);
    Line("Masse avec lest", r.ballastedMass);
    if (wing) Line("CdG [% CordeMoy]", r.cgPercent);

    // Each figure asked for must be there; the page's line says why one is not.
    const bool complete = !r.totalMass.empty() && !r.cg.empty() && (!targetAsked || !r.gap.empty()) &&
                          (!o.ballastGiven || !r.ballast.empty()) && (!wing || !r.cgPercent.empty());
    if (!complete) return Fail(r.status.empty() ? std::string("Corde moyenne nulle") : r.status);
    return 0;
}

}  // namespace volmaro::cli
