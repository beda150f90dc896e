// Editing the hangar and the profile bank in place: the menus "Hangar" and "Banque de
// profils", and the buttons "Supprime" and "Terminé" that act on the bank last named by
// ActiveBank. A bank is in one of three states, held by the controls themselves:
//   display   menus enabled, "Terminé", "Supprime" and the deletion label hidden;
//   editing   menus disabled, one grid in cell editing, "Terminé" shown;
//   deleting  menus disabled, the deletion label shown: a pick in either grid names the
//             row that "Supprime" deletes.
// "Terminé" sorts and saves the bank, then recalculates. Nested selection reports (a sort
// moving the current row, a re-selection when cell editing ends) reach the select-cell
// handlers of app/BankSelection.cpp synchronously, inside the same user action.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

#include "app/U_Volmaro31.h"
#include "controls/StringGrid.h"
#include "controls/UserEvent.h"
#include "tables/TableOps.h"

namespace {

// The name of a data row; a row beyond the table has none.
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

// A row added at the end of a bank, blank.
void AddBlankRow(volmaro::TextTable& table)
{
    table.SetRowCount(table.RowCount() + 1);
}

}  // namespace

// --- Connections -------------------------------------------------------------------------

void TForm1::ConnectBankHandlers()
{
    using volmaro::ui::OnUserEvent;
    const auto item = [this](QAction* action, void (TForm1::*handler)()) {
        OnUserEvent(action, &QAction::triggered, this, handler);
    };
    item(SM_ChargerPlaneur, &TForm1::SM_ChargerPlaneurClick);
    item(SM_SavePlr, &TForm1::SM_SavePlrClick);
    item(SM_NouveauPlr, &TForm1::SM_NouveauPlrClick);
    item(SM_AjouPlr, &TForm1::SM_AjouPlrClick);
    item(SM_ModPlr, &TForm1::SM_ModPlrClick);
    item(SM_SupPlr, &TForm1::SM_SupPlrClick);
    item(SM_ChargePfl, &TForm1::SM_ChargePflClick);
    item(SM_EnrPfl, &TForm1::SM_EnrPflClick);
    item(SM_ModifPfl, &TForm1::SM_ModifPflClick);
    item(SM_Ajouter, &TForm1::SM_AjouterClick);
    item(SM_SupPfl, &TForm1::SM_SupPflClick);
    OnUserEvent(B_Sup, &QPushButton::clicked, this, &TForm1::B_SupClick);
    OnUserEvent(B_Ok, &QPushButton::clicked, this, &TForm1::B_OkClick);
}

// --- Loading and saving ------------------------------------------------------------------

void TForm1::SM_ChargerPlaneurClick()
{
    B_Sup->hide();
    OpenTable(G_Planeurs, 1);
    // Also after a cancelled dialog: the first glider becomes the calculated one.
    CurrentGliderRow = 1;
    MatchGliderProfile();
    SetCalculationDefaults(1);
    CalculateModel(1);
}

void TForm1::SM_SavePlrClick()
{
    B_Sup->hide();
    SaveTable(G_Planeurs, 1);
}

void TForm1::SM_ChargePflClick()
{
    // The results keep the profile they were calculated with until the next calculation,
    // which takes the profile now found at the same row number.
    B_Sup->hide();
    OpenTable(G_profils, 2);
}

void TForm1::SM_EnrPflClick()
{
    B_Sup->hide();
    SaveTable(G_profils, 2);
}

// --- Opening an edit -----------------------------------------------------------------------

namespace {

// The two bank menus are always disabled and enabled together.
void DisableBankMenus(TForm1& form)
{
    form.M_Pfl->setEnabled(false);
    form.M_Hangar->setEnabled(false);
}

// The first steps of every edit: menus disabled, "Supprime" hidden, the bank in cell
// editing; the results hidden unless they stay in view.
void OpenEditing(TForm1& form, volmaro::TextTable& bank, bool resultsStay)
{
    DisableBankMenus(form);
    if (!resultsStay) form.GB_Calcul->hide();
    form.B_Sup->hide();
    volmaro::EnableTableEditing(bank);
}

}  // namespace

void TForm1::SM_AjouPlrClick()
{
    // The results stay in view while gliders are added.
    volmaro::TextTable& hangar = G_Planeurs->Table();
    OpenEditing(*this, hangar, true);
    // A blank last row is reused. A full hangar still grows: the table operations and the
    // file hold any number of rows.
    if (RowHasName(hangar, hangar.RowCount() - 1)) AddBlankRow(hangar);
    ShowLastRowAtTop(hangar);
    B_Ok->show();
}

void TForm1::SM_AjouterClick()
{
    volmaro::TextTable& bank = G_profils->Table();
    OpenEditing(*this, bank, false);
    // The bank always has its title row and at least one data row: a row is always added,
    // even after a blank last row.
    if (bank.RowCount() > 1) AddBlankRow(bank);
    ShowLastRowAtTop(bank);
    B_Ok->show();
}

void TForm1::SM_ModPlrClick()
{
    OpenEditing(*this, G_Planeurs->Table(), false);
    B_Ok->show();
}

void TForm1::SM_ModifPflClick()
{
    OpenEditing(*this, G_profils->Table(), false);
    B_Ok->show();
}

void TForm1::SM_NouveauPlrClick()
{
    GB_Calcul->hide();
    // One blank row is left, which "Ajouter" then reuses.
    volmaro::ClearTable(G_Planeurs->Table());
    SM_AjouPlrClick();
}

// --- Deleting ------------------------------------------------------------------------------

namespace {

// Opens the deleting state on a bank of at least two rows. With a single row nothing can
// be picked: the menus stay disabled until the page is changed and shown again.
void OpenDeletion(TForm1& form, const volmaro::TextTable& bank)
{
    form.GB_Calcul->hide();
    DisableBankMenus(form);
    if (RowHasName(bank, 2)) {
        form.L_PflSup->setText(QStringLiteral("A supprimer ???"));
        form.L_PflSup->show();
    }
}

}  // namespace

void TForm1::SM_SupPlrClick()
{
    OpenDeletion(*this, G_Planeurs->Table());
}

void TForm1::SM_SupPflClick()
{
    OpenDeletion(*this, G_profils->Table());
}

void TForm1::B_SupClick()
{
    // The button stays: a second press deletes the row that has moved up into the place.
    // Nothing is saved or recalculated before "Terminé".
    if (ActiveBank == 1) volmaro::DeleteTableRow(G_Planeurs->Table(), CurrentGliderRow);
    if (ActiveBank == 2) volmaro::DeleteTableRow(G_profils->Table(), CurrentProfileRow);
}

// --- Closing an edit or a deletion ---------------------------------------------------------

void TForm1::B_OkClick()
{
    // While the menus are disabled the selection reports caused below only set the
    // current rows; the calculation runs once, at the end.
    if (ActiveBank == 1) {
        volmaro::TextTable& hangar = G_Planeurs->Table();
        const int row = hangar.Row();
        volmaro::DisableTableEditing(hangar);
        volmaro::SortTable(hangar);
        SaveTable(G_Planeurs, 1);
        // The row number selected before the sort, which may now hold another glider.
        const int kept = std::min(row, hangar.RowCount() - 1);
        hangar.SelectRow(kept);
        CurrentGliderRow = kept;
        MatchGliderProfile();
        SetCalculationDefaults(kept);
        CalculateModel(kept);
    }
    if (ActiveBank == 2) {
        volmaro::TextTable& bank = G_profils->Table();
        volmaro::DisableTableEditing(bank);
        volmaro::SortTable(bank);
        SaveTable(G_profils, 2);
        // The glider's profile is found again by its name after the sort.
        MatchGliderProfile();
        SetCalculationDefaults(CurrentGliderRow);
        CalculateModel(CurrentGliderRow);
    }
    PC1Change();
    GB_Calcul->show();
    B_Sup->hide();
    B_Ok->hide();
    L_PflSup->hide();
}
