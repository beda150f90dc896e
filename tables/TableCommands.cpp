// Saving and opening the hangar, the profile bank and the results memory through the
// file dialogs. The label naming the table's file changes as soon as the dialog is
// confirmed, before the file is touched.
#include <QLabel>

#include "app/U_Volmaro31.h"
#include "common/Numbers.h"
#include "controls/Dialogs.h"
#include "controls/StringGrid.h"
#include "memory/U_Memoire.h"
#include "tables/TableOps.h"

namespace {

// The filter lists of the save dialog SD_Pfl and of the open dialog OD_Pfl; the kind of a
// table is the index of its entry.
const QString kSaveFilter = QStringLiteral(
    "Données des planeurs (*.HAN)|*.HAN|Données de profils (*.CMO)|*.CMO|Mémoire(*.MEM)|*.MEM|"
    "Voilure (*.AIL)|*.AIL|TOUS (*.*)|*.*");
const QString kOpenFilter = QStringLiteral(
    "Données de planeur (*.HAN)|*.HAN|Données de profil (*.CMO)|*.CMO|Mémoire (*.MEM)|*.MEM|"
    "Voilure (*.AIL)|*.AIL|TOUS|*.*");

QString DefaultExtension(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("HAN");
    case 2: return QStringLiteral("CMO");
    case 3: return QStringLiteral("MEM");
    default: return QString();
    }
}

// The last 26 characters of the chosen full name.
QString Tail(const QString& fileName)
{
    return QString::fromStdString(volmaro::LastChars(fileName.toStdString(), 26));
}

// Names the chosen file in the table's label (the memory window's caption for kind 3):
// a prefix, which differs between saving and opening, and the name's last 26 characters.
void ShowChosenFile(TForm1& form, int kind, const QString& fileName, bool saving)
{
    const QString tail = Tail(fileName);
    switch (kind) {
    case 1:
        form.L_Hangar->setText((saving ? QStringLiteral("HANGAR: ....") : QStringLiteral("HANGAR:....")) + tail);
        break;
    case 2:
        form.L_BankPfl->setText((saving ? QStringLiteral("Banque de PROFILS:....")
                                        : QStringLiteral("Banque des PROFILS:....")) + tail);
        break;
    case 3:
        if (F_Memoire) static_cast<QWidget*>(F_Memoire)->setWindowTitle(QStringLiteral("Mémoire:....") + tail);
        break;
    default: break;
    }
}

}  // namespace

void TForm1::SaveTable(volmaro::ui::StringGrid* grid, int kind)
{
    volmaro::SortTable(grid->Table());

    volmaro::ui::FileRequest request;
    request.filter = kSaveFilter;
    request.filterIndex = kind;
    request.defaultExt = DefaultExtension(kind);
    const std::optional<QString> fileName = volmaro::ui::Dialogs().SaveFileName(request);
    if (!fileName) return;

    ShowChosenFile(*this, kind, *fileName, true);

    volmaro::SaveTableFile(grid->Table(), fileName->toStdString());
}

void TForm1::OpenTable(volmaro::ui::StringGrid* grid, int kind)
{
    volmaro::ui::FileRequest request;
    request.filter = kOpenFilter;
    request.filterIndex = kind;
    const std::optional<QString> fileName = volmaro::ui::Dialogs().OpenFileName(request);
    if (!fileName) return;

    ShowChosenFile(*this, kind, *fileName, false);

    volmaro::LoadTableFile(grid->Table(), fileName->toStdString());
}
