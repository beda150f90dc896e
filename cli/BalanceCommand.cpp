// volmaro-calc --balance FRONT_MM FRONT_G REAR_MM REAR_G [--target MM] [--ballast-at MM]
//              [--wing FILE.AIL [--cg P]]
//
// The texts go into the boxes of the page "Pesée" as given (a value beginning with "-" is
// a value, not an option); --cg P puts into the target box, when --target does not, the
// wing's CG position for P % as the page shows it.
#include "cli/CommandRuns.h"

#include <algorithm>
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

struct BalanceOptions {
    balance::Inputs in;
    std::optional<std::string> wingFile;
    std::optional<std::string> cgText;
    bool targetGiven = false;
    bool ballastGiven = false;
};

BalanceOptions BalanceOptionsOf(const Arguments& a)
{
    a.Needs("--cg", "--wing");
    if (a.Has("--ballast-at") && !a.Has("--target") && !a.Has("--cg"))
        throw UsageError{"--ballast-at va avec --target ou --cg"};
    BalanceOptions o;
    const std::vector<std::string>& weighing = a.Values("--balance");
    o.in.frontPosition = weighing[0];
    o.in.frontMass = weighing[1];
    o.in.rearPosition = weighing[2];
    o.in.rearMass = weighing[3];
    if (a.Has("--target")) o.in.target = *a.Value("--target");
    if (a.Has("--ballast-at")) o.in.ballastAt = *a.Value("--ballast-at");
    o.wingFile = a.Value("--wing");
    o.cgText = a.Value("--cg");
    o.targetGiven = a.Has("--target");
    o.ballastGiven = a.Has("--ballast-at");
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

int RunBalance(const Arguments& a)
{
    BalanceOptions o = BalanceOptionsOf(a);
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
