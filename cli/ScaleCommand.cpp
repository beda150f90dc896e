// volmaro-calc --scale: a wing file loaded on the page "Voilure", scaled with the tool
// "MAQUETTE, Echelle" and saved again. The redraws that loading and "Créer" run on the page
// play no part: a model that cannot be drawn yet is still scaled, its empty cells made "0".
#include "cli/ToolRuns.h"
#include "common/Errors.h"
#include "common/Numbers.h"
#include "planform/WingFile.h"
#include "tools/ScaleModel.h"

namespace volmaro::cli {

int RunScale(const ToolArguments& a)
{
    tools::Direction direction;
    if (a.first == "reduce")
        direction = tools::Direction::Reduce;
    else if (a.first == "enlarge")
        direction = tools::Direction::Enlarge;
    else
        throw ToolUsageError{"--scale attend reduce ou enlarge, puis le facteur"};
    tools::MassRule rule = tools::MassRule::SquareOfFactor;  // "Au carré du facteur", as at start-up
    if (a.mass) {
        if (*a.mass == "keep")
            rule = tools::MassRule::Keep;
        else if (*a.mass != "square")
            throw ToolUsageError{"--mass attend keep ou square"};
    }
    if (!a.out) throw ToolUsageError{"--scale demande --out SORTIE.AIL"};
    if (a.positional.size() != 1) throw ToolUsageError{"--scale demande un fichier voilure"};
    if (a.entry) throw ToolUsageError{"--deflection et --travel vont avec --flap"};

    // "Charger *.AIL" on the page as at start-up, whose grids hold one empty panel row: a
    // file without wing panels leaves that row.
    planform::WingPage page = planform::LoadWingFile(a.positional[0]);
    if (page.wing.empty()) page.wing = {planform::PanelRow{"1"}};

    // The direction chosen, then the factor typed and confirmed with Enter.
    if (page.wing[0][planform::panel::Length].empty()) throw VolmaroError("Feuille voilure incomplète");
    if (!tools::IsValidFactor(a.second)) throw VolmaroError("Entrée non valide");

    // "Créer", then "Enregistrer *.AIL".
    const double k = tools::AppliedFactor(StrToFloat(a.second), direction);
    const tools::ScaledTexts scaled =
        tools::ScaleTexts(tools::ScaledTexts{page.name, page.mass, page.wing, page.tail, page.distance}, k, rule);
    page.name = scaled.name;
    page.mass = scaled.mass;
    page.wing = scaled.wing;
    page.tail = scaled.tail;
    page.distance = scaled.distance;
    planform::SaveWingFile(*a.out, page);
    return 0;
}

}  // namespace volmaro::cli
