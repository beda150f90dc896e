// The page "Pesée" within the main window: what it reads of the pages "Voilure" and
// "Principale", and "Appliquer au calcul".
#include <QSettings>

#include "app/ui/MainPage.h"
#include "app/ui/U_Volmaro31.h"
#include "balance/ui/WeighingPage.h"
#include "controls/Texts.h"
#include "planform/ui/PlanformPage.h"

void TForm1::ConnectWeighingPage()
{
    TWeighingPage::Links links;
    links.wingCgLine = [this] { return TS_Voilure->WingCgLine(); };
    links.wingName = [this] { return TS_Voilure->ModelName(); };
    links.cgPercent = [this] { return TS_Voilure->CgPosition(); };
    links.gliderName = [this] { return TS_principale->CurrentGliderName(); };
    links.neutralPoint = [this] { return TS_principale->NeutralPoint(); };
    links.apply = [this](const QString& massText, std::optional<int> cgPercent) {
        TS_principale->ApplyWeighing(volmaro::ui::S(massText), cgPercent);
        // Chosen from code, the page's show handler runs; the menus then follow it.
        SelectPage(TS_principale);
        PC1Change();
    };
    TS_Pesee->SetLinks(std::move(links));
    // The target follows the wing's CG: each redraw of the page "Voilure" (the bar moved,
    // the wing entered, loaded, scaled or emptied) reaches the page.
    TS_Voilure->SetWingChangedHandler([this] { TS_Pesee->WingOrBarChanged(); });
}

void TForm1::KeepWeighingInputs(std::unique_ptr<QSettings> settings)
{
    TS_Pesee->KeepInputsIn(std::move(settings));
}
