// volmaro-calc --scale: a wing file loaded on the page "Voilure", scaled with the tool
// "MAQUETTE, Echelle" and saved again. The redraws that loading and "Créer" run on the page
// play no part: a model that cannot be drawn yet is still scaled, its empty cells made "0".
#include "cli/CommandRuns.h"
#include "planform/WingFile.h"
#include "tools/ScaleModel.h"

namespace volmaro::cli {

int RunScale(const Arguments& a)
{
    const std::vector<std::string>& scale = a.Values("--scale");
    tools::Direction direction;
    if (scale[0] == "reduce")
        direction = tools::Direction::Reduce;
    else if (scale[0] == "enlarge")
        direction = tools::Direction::Enlarge;
    else
        throw UsageError{"--scale attend reduce ou enlarge, puis le facteur"};
    tools::MassRule rule = tools::MassRule::SquareOfFactor;  // "Au carré du facteur", as at start-up
    if (const std::optional<std::string> mass = a.Value("--mass")) {
        if (*mass == "keep")
            rule = tools::MassRule::Keep;
        else if (*mass != "square")
            throw UsageError{"--mass attend keep ou square"};
    }
    if (!a.Has("--out")) throw UsageError{"--scale demande --out SORTIE.AIL"};
    if (a.Rest().size() != 1) throw UsageError{"--scale demande un fichier voilure"};

    // "Charger *.AIL" on the page as at start-up, the tool from the direction to "Créer",
    // then "Enregistrer *.AIL".
    planform::WingPage sheet = planform::StartSheet();
    planform::LoadOnto(sheet, planform::LoadWingFile(a.Rest()[0]));
    planform::SaveWingFile(*a.Value("--out"), tools::ScaleModel(sheet, direction, scale[1], rule));
    return 0;
}

}  // namespace volmaro::cli
