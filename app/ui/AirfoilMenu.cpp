// The menu "Banque de profils": a section imported from a ".dat" file or made from NACA
// digits, shown in its dialog (airfoil/ui/AirfoilDialog.h), whose row joins the bank; and
// what the page "Principale" gives that dialog.
#include <QAction>
#include <cmath>

#include "airfoil/Airfoil.h"
#include "airfoil/ui/AirfoilDialog.h"
#include "app/ui/MainPage.h"
#include "app/ui/U_Volmaro31.h"
#include "common/Numbers.h"
#include "controls/Dialogs.h"
#include "controls/StringGrid.h"
#include "controls/Texts.h"
#include "tables/Columns.h"
#include "tables/TableOps.h"
#include "tables/TextTable.h"

using volmaro::ui::Dialogs;
using volmaro::ui::Q;
using volmaro::ui::S;

namespace {

// The Reynolds number offered when no calculation has given the glider's mean one.
constexpr double kDefaultReynolds = 100000;

}  // namespace

void TForm1::SM_ImporterProfilClick()
{
    volmaro::ui::FileRequest request;
    request.filter = QStringLiteral("Profils (*.dat)|*.dat");
    const std::optional<QString> file = Dialogs().OpenFileName(request);
    if (!file) return;
    OpenAirfoilDialog(volmaro::airfoil::ReadAirfoilFile(S(*file)), false);
}

void TForm1::SM_ProfilNacaClick()
{
    const std::optional<QString> digits = Dialogs().AskText(
        QStringLiteral("Profil NACA"),
        QStringLiteral("Chiffres du profil NACA (4 chiffres, ou 5 : 2412, 0012, 23012…) :"), QStringLiteral("2412"));
    if (!digits) return;
    OpenAirfoilDialog(volmaro::airfoil::NacaSection(S(digits->trimmed())), true);
}

void TForm1::OpenAirfoilDialog(const volmaro::airfoil::Section& section, bool isNaca)
{
    const double reynolds = volmaro::StrToFloatDef(S(TS_principale->MeanReynoldsText().trimmed()), 0);
    const QString reynoldsText = Q(volmaro::FormatFixed(
        volmaro::airfoil::ReynoldsInRange(reynolds) ? reynolds : kDefaultReynolds, 0));
    // The row joins the bank, whose names the page "Voilure"'s list then follows.
    auto* dialog = new TAirfoilDialog(
        section, isNaca, reynoldsText,
        [this](const std::vector<std::string>& cells) { return TS_principale->AppendProfileRow(cells); }, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->show();
}
