#include "tables/ui/TableFiles.h"

#include <optional>

#include "common/Numbers.h"
#include "controls/Dialogs.h"
#include "tables/TableOps.h"

namespace volmaro::ui {

namespace {

// The filter lists of the save dialog SD_Pfl and of the open dialog OD_Pfl.
const QString kSaveFilter = QStringLiteral(
    "Données des planeurs (*.HAN)|*.HAN|Données de profils (*.CMO)|*.CMO|Mémoire(*.MEM)|*.MEM|"
    "Voilure (*.AIL)|*.AIL|TOUS (*.*)|*.*");
const QString kOpenFilter = QStringLiteral(
    "Données de planeur (*.HAN)|*.HAN|Données de profil (*.CMO)|*.CMO|Mémoire (*.MEM)|*.MEM|"
    "Voilure (*.AIL)|*.AIL|TOUS|*.*");

QString DefaultExtension(TableKind kind)
{
    switch (kind) {
    case TableKind::Hangar: return QStringLiteral("HAN");
    case TableKind::Profiles: return QStringLiteral("CMO");
    case TableKind::Memory: return QStringLiteral("MEM");
    }
    return QString();
}

// The caption naming the chosen file: a prefix, which differs between saving and opening,
// and the name's last 26 characters.
QString ChosenFileCaption(TableKind kind, const QString& fileName, bool saving)
{
    const QString tail = QString::fromStdString(LastChars(fileName.toStdString(), 26));
    switch (kind) {
    case TableKind::Hangar:
        return (saving ? QStringLiteral("HANGAR: ....") : QStringLiteral("HANGAR:....")) + tail;
    case TableKind::Profiles:
        return (saving ? QStringLiteral("Banque de PROFILS:....") : QStringLiteral("Banque des PROFILS:....")) +
               tail;
    case TableKind::Memory: return QStringLiteral("Mémoire:....") + tail;
    }
    return tail;
}

FileRequest Request(const QString& filter, TableKind kind)
{
    FileRequest request;
    request.filter = filter;
    request.filterIndex = static_cast<int>(kind);
    return request;
}

}  // namespace

void SaveTable(TextTable& table, TableKind kind, const ShowChosenFile& show)
{
    SortTable(table);

    FileRequest request = Request(kSaveFilter, kind);
    request.defaultExt = DefaultExtension(kind);
    const std::optional<QString> fileName = Dialogs().SaveFileName(request);
    if (!fileName) return;

    show(ChosenFileCaption(kind, *fileName, true));
    SaveTableFile(table, fileName->toStdString());
}

void OpenTable(TextTable& table, TableKind kind, const ShowChosenFile& show)
{
    const std::optional<QString> fileName = Dialogs().OpenFileName(Request(kOpenFilter, kind));
    if (!fileName) return;

    show(ChosenFileCaption(kind, *fileName, false));
    LoadTableFile(table, fileName->toStdString());
}

}  // namespace volmaro::ui
