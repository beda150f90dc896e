// volmaro-calc --scale: a wing file loaded on the page "Voilure", scaled with the tool
// "MAQUETTE, Echelle" and saved again. The redraws that loading and "Créer" run on the page
// play no part: a model that cannot be drawn yet is still scaled, its empty cells made "0".
#include "cli/ToolRuns.h"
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

    // "Charger *.AIL" on the page as at start-up, the tool from the direction to "Créer",
    // then "Enregistrer *.AIL".
    planform::WingPage sheet = planform::StartSheet();
    planform::LoadOnto(sheet, planform::LoadWingFile(a.positional[0]));
    planform::SaveWingFile(*a.out, tools::ScaleModel(sheet, direction, a.second, rule));
    return 0;
}

}  // namespace volmaro::cli
