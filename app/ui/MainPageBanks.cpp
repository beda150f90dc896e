// The page "Principale": the commands of the menus "Hangar" and "Banque de profils" that
// act on the banks, and the buttons "Supprime" and "Terminé" that act on the bank last
// named by ActiveBank. "Terminé" sorts and saves the bank, then recalculates.
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <optional>
#include <string>

#include "aero/ui/CalcControls.h"
#include "app/ui/MainPage.h"
#include "controls/Dialogs.h"
#include "controls/StringGrid.h"
#include "tables/TableOps.h"
#include "tables/ui/TableFiles.h"

using volmaro::ui::FileKind;

namespace {

// Whether a data row has a name; a row beyond the table has none.
bool RowHasName(const volmaro::TextTable& table, int row)
{
    return row >= 1 && row < table.RowCount() && !table.Cell(0, row).empty();
}

// Scrolls a bank so that its last row is the top visible row (the grid keeps the view
// filled when fewer rows follow).
void ShowLastRowAtTop(volmaro::TextTable& table)
{
    table.SetTopRow(table.RowCount() - 1);
}

void AddBlankRow(volmaro::TextTable& table)
{
    table.SetRowCount(table.RowCount() + 1);
}

// What a save of the table would write.
std::string FileBytesOf(const volmaro::TextTable& table)
{
    return volmaro::TableFileBytes(volmaro::DataRows(table), table.ColumnCount());
}

FileKind KindOf(Bank bank)
{
    return bank == Bank::Profiles ? FileKind::Profiles : FileKind::Hangar;
}

}  // namespace

// --- Loading and saving ------------------------------------------------------------------------

// A bank through the file dialogs, its label naming the chosen file.
bool TMainPage::SaveBank(Bank bank)
{
    QLabel* label = LabelOf(bank);
    const std::optional<QString> file = volmaro::ui::SaveTable(
        TableOf(bank), KindOf(bank), [label](const QString& caption) { label->setText(caption); },
        QString::fromStdString(SavedOf(bank).file));
    // The save sorts the bank and makes its names unique, even when its dialog is cancelled.
    FollowProfileNames();
    if (!file) return false;
    MarkSaved(bank, file->toStdString());
    return true;
}

void TMainPage::OpenBank(Bank bank)
{
    QLabel* label = LabelOf(bank);
    const std::optional<QString> file = volmaro::ui::OpenTable(
        TableOf(bank), KindOf(bank), [label](const QString& caption) { label->setText(caption); });
    if (file) MarkSaved(bank, file->toStdString());
    FollowProfileNames();
}

MainPageState::SavedBank& TMainPage::SavedOf(Bank bank)
{
    return bank == Bank::Profiles ? state_.profilesSaved : state_.hangarSaved;
}

void TMainPage::MarkSaved(Bank bank, const std::string& file)
{
    SavedOf(bank) = {FileBytesOf(TableOf(bank)), file};
}

bool TMainPage::MayReplaceBank(Bank bank)
{
    if (!BankChanged(bank)) return true;
    return volmaro::ui::MayGoOnAfterAsking(bank == Bank::Profiles
                                               ? QStringLiteral("La banque de profils a été modifiée : l'enregistrer ?")
                                               : QStringLiteral("Le hangar a été modifié : l'enregistrer ?"),
                                           [this, bank] { return SaveBank(bank); });
}

bool TMainPage::BankChanged(Bank bank) const
{
    if (bank == Bank::None) return false;
    const volmaro::TextTable& table = bank == Bank::Profiles ? G_profils->Table() : G_Planeurs->Table();
    const MainPageState::SavedBank& saved = bank == Bank::Profiles ? state_.profilesSaved : state_.hangarSaved;
    return FileBytesOf(table) != saved.bytes;
}

void TMainPage::LoadHangar()
{
    if (!MayReplaceBank(Bank::Hangar)) return;
    HideDeleteButton();
    OpenBank(Bank::Hangar);
    // Also after a cancelled dialog: the first glider becomes the calculated one.
    CalculateGlider(1);
}

bool TMainPage::SaveHangar()
{
    HideDeleteButton();
    return SaveBank(Bank::Hangar);
}

void TMainPage::LoadProfiles()
{
    // The results keep the profile they were calculated with until the next calculation,
    // which takes the profile now found at the same row number.
    if (!MayReplaceBank(Bank::Profiles)) return;
    HideDeleteButton();
    OpenBank(Bank::Profiles);
}

bool TMainPage::SaveProfiles()
{
    HideDeleteButton();
    return SaveBank(Bank::Profiles);
}

void TMainPage::HideDeleteButton()
{
    state_.deleteButton = false;
    ShowState();
}

// --- Opening an edit ---------------------------------------------------------------------------

// The first steps of every edit after the menus: the results hidden unless they stay in
// view, "Supprime" hidden, the bank in cell editing.
void TMainPage::OpenEditing(volmaro::TextTable& bank, bool resultsStay)
{
    if (!resultsStay) state_.resultsShown = false;
    state_.deleteButton = false;
    ShowState();
    volmaro::EnableTableEditing(bank);
}

void TMainPage::AddGlider()
{
    // The results stay in view while gliders are added.
    volmaro::TextTable& hangar = Hangar();
    OpenEditing(hangar, true);
    // A blank last row is reused. A full hangar still grows: the table operations and the
    // file hold any number of rows.
    if (RowHasName(hangar, hangar.RowCount() - 1)) AddBlankRow(hangar);
    ShowLastRowAtTop(hangar);
    ShowFinishButton();
}

void TMainPage::AddProfile()
{
    volmaro::TextTable& bank = Profiles();
    OpenEditing(bank, false);
    // The bank always has its title row and at least one data row: a row is always added,
    // even after a blank last row.
    if (bank.RowCount() > 1) AddBlankRow(bank);
    ShowLastRowAtTop(bank);
    ShowFinishButton();
}

void TMainPage::EditBank(Bank bank)
{
    OpenEditing(TableOf(bank), false);
    ShowFinishButton();
}

void TMainPage::ShowFinishButton()
{
    state_.editOpen = true;
    ShowState();
}

bool TMainPage::ClearHangar()
{
    if (!MayReplaceBank(Bank::Hangar)) return false;
    state_.resultsShown = false;
    ShowState();
    // One blank row is left, which "Ajouter" then reuses.
    volmaro::ClearTable(Hangar());
    return true;
}

// --- Deleting ----------------------------------------------------------------------------------

void TMainPage::OpenDeletion(Bank bank)
{
    // With a single row nothing can be picked: the menus stay disabled until the page is
    // changed and shown again.
    state_.resultsShown = false;
    if (RowHasName(TableOf(bank), 2)) {
        L_PflSup->setText(QStringLiteral("A supprimer ???"));
        state_.picking = true;
    }
    ShowState();
}

void TMainPage::B_SupClick()
{
    // The button stays: a second press deletes the row that has moved up into the place,
    // which the label then names. Nothing is saved or recalculated before "Terminé".
    // The deletion's selection report may move the current row: the label names the row
    // current after it.
    const Bank bank = state_.ActiveBank;
    if (bank == Bank::None) return;
    const auto currentRow = [this, bank] {
        return bank == Bank::Hangar ? state_.CurrentGliderRow : state_.CurrentProfileRow;
    };
    volmaro::DeleteTableRow(TableOf(bank), currentRow());
    L_PflSup->setText(QStringLiteral("Supprimer: ") + NameOf(bank, currentRow()));
    FollowProfileNames();
}

// --- Closing an edit or a deletion -------------------------------------------------------------

void TMainPage::B_OkClick()
{
    FinishEdit();
}

bool TMainPage::FinishEdit()
{
    // While the menus are disabled the selection reports caused below only set the
    // current rows; the calculation runs once, at the end. A calculation that fails on the
    // saved bank still ends the edit: the page is back in display with its menus, so that
    // the cell at fault can be mended through "Modifier" as the error box says.
    const auto calculateEndingEdit = [this](int row) {
        try {
            CalculateGlider(row);
        } catch (...) {
            EndEdit();
            throw;
        }
    };
    bool saved = false;
    if (state_.ActiveBank == Bank::Hangar) {
        volmaro::TextTable& hangar = Hangar();
        const int row = hangar.Row();
        volmaro::DisableTableEditing(hangar);
        volmaro::SortTable(hangar);
        saved = SaveBank(Bank::Hangar);
        // The row number selected before the sort, which may now hold another glider.
        const int kept = std::min(row, hangar.RowCount() - 1);
        hangar.SelectRow(kept);
        calculateEndingEdit(kept);
    }
    if (state_.ActiveBank == Bank::Profiles) {
        volmaro::TextTable& bank = Profiles();
        volmaro::DisableTableEditing(bank);
        volmaro::SortTable(bank);
        saved = SaveBank(Bank::Profiles);
        // The glider's profile is found again by its name after the sort.
        calculateEndingEdit(state_.CurrentGliderRow);
    }
    EndEdit();
    return saved;
}

void TMainPage::EndEdit()
{
    links_.pageChanged();
    state_.resultsShown = true;
    state_.deleteButton = false;
    state_.editOpen = false;
    state_.picking = false;
    ShowState();
}
