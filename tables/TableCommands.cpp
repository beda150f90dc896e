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

    switch (kind) {
    case 1: L_Hangar->setText(QStringLiteral("HANGAR: ....") + Tail(*fileName)); break;
    case 2: L_BankPfl->setText(QStringLiteral("Banque de PROFILS:....") + Tail(*fileName)); break;
    case 3:
        if (F_Memoire)
            static_cast<QWidget*>(F_Memoire)->setWindowTitle(QStringLiteral("Mémoire:....") +
                                                             Tail(*fileName));
        break;
    default: break;
    }

    volmaro::SaveTableFile(grid->Table(), fileName->toStdString());
}

void TForm1::OpenTable(volmaro::ui::StringGrid* grid, int kind)
{
    volmaro::ui::FileRequest request;
    request.filter = kOpenFilter;
    request.filterIndex = kind;
    const std::optional<QString> fileName = volmaro::ui::Dialogs().OpenFileName(request);
    if (!fileName) return;

    switch (kind) {
    case 1: L_Hangar->setText(QStringLiteral("HANGAR:....") + Tail(*fileName)); break;
    case 2: L_BankPfl->setText(QStringLiteral("Banque des PROFILS:....") + Tail(*fileName)); break;
    case 3:
        if (F_Memoire)
            static_cast<QWidget*>(F_Memoire)->setWindowTitle(QStringLiteral("Mémoire:....") +
                                                             Tail(*fileName));
        break;
    default: break;
    }

    volmaro::LoadTableFile(grid->Table(), fileName->toStdString());
}
