// The menu "Mémoire", the button "Memoriser" and the memory window's "Effacer".
#include <QAction>
#include <QPushButton>
#include <QVariant>
#include <string>

#include "app/U_Volmaro31.h"
#include "controls/EditBox.h"
#include "controls/StringGrid.h"
#include "controls/UserEvent.h"
#include "memory/U_Memoire.h"
#include "tables/TableOps.h"

namespace {

// The text of a cell as it stands; a cell outside the table has an empty text.
std::string CellOf(const volmaro::ui::StringGrid* grid, int col, int row)
{
    const volmaro::TextTable& table = grid->Table();
    if (col < 0 || col >= table.ColumnCount() || row < 0 || row >= table.RowCount()) return {};
    return table.Cell(col, row);
}

std::string TextOf(const volmaro::ui::EditBox* box)
{
    return box->Text().toStdString();
}

// The name of the button's dynamic property that holds the row to delete.
constexpr const char* kTag = "tag";

}  // namespace

void TForm1::ConnectMemoryHandlers()
{
    using volmaro::ui::OnUserEvent;
    OnUserEvent(SM_NouvelleMemoire, &QAction::triggered, this, &TForm1::SM_NouvelleMemoireClick);
    OnUserEvent(SM_ChargeMemoire, &QAction::triggered, this, &TForm1::SM_ChargeMemoireClick);
    OnUserEvent(SM_Voir, &QAction::triggered, this, &TForm1::SM_VoirClick);
    // "Ajouter" stays disabled; it would memorise like the button.
    OnUserEvent(SM_AjouMemoire, &QAction::triggered, this, &TForm1::SM_AjouMemoireClick);
    OnUserEvent(SM_EnregistreMemoire, &QAction::triggered, this, &TForm1::SM_EnregistreMemoireClick);
    OnUserEvent(B_memorise, &QPushButton::clicked, this, &TForm1::SM_AjouMemoireClick);
}

// "Memoriser": the figures now shown go into the last row of the memory, a new row when
// the last one is already used. Nothing is calculated.
void TForm1::SM_AjouMemoireClick()
{
    if (!F_Memoire) return;
    volmaro::ui::StringGrid* grid = F_Memoire->G_Memoire;
    volmaro::TextTable& memory = grid->Table();

    // 1. A blank last row is reused.
    if (!memory.Cell(0, memory.RowCount() - 1).empty()) memory.SetRowCount(memory.RowCount() + 1);

    // 2.
    F_Memoire->show();
    F_Memoire->raise();

    // 3. The thirteen cells, in column order, copied as they are shown.
    const int row = memory.RowCount() - 1;
    const std::string cells[13] = {
        CellOf(G_Planeurs, 0, CurrentGliderRow),  // "Modèle"
        CellOf(G_profils, 0, CurrentProfileRow),  // "Profil": the profile calculated with
        CellOf(G_Planeurs, 7, CurrentGliderRow),  // "masse [g]"
        TextOf(E_CzPfl),                          // "Cz profil."
        CellOf(G_Aero, 0, 2),                     // "Ang.Attak"
        CellOf(G_Aero, 1, 2),                     // "TAS [km/h]"
        TextOf(E_CdG),                            // " CdG [%]"
        CellOf(G_Equilibre, 0, 3),                // "Angle V"
        CellOf(G_Aero, 4, 2),                     // "Finesse"
        CellOf(G_Geometrie, 1, 2),                // "Vol.Stab"
        TextOf(E_ReMin),                          // "Re mini"
        CellOf(G_Equilibre, 1, 3),                // "Marge stc"
        CellOf(G_Equilibre, 2, 3),                // "dCz / dV."
    };
    for (int col = 0; col < 13; ++col) memory.SetCell(col, row, cells[col]);

    // 4. Selecting the row enables "Effacer" for it when the selection moves.
    memory.SelectRow(row);

    // 5. The user goes on working in the main window.
    show();
    raise();
    activateWindow();
}

void TForm1::SM_NouvelleMemoireClick()
{
    if (!F_Memoire) return;
    volmaro::ClearTable(F_Memoire->G_Memoire->Table());
}

void TForm1::SM_ChargeMemoireClick()
{
    if (!F_Memoire) return;
    OpenTable(F_Memoire->G_Memoire, 3);
}

void TForm1::SM_VoirClick()
{
    if (!F_Memoire) return;
    F_Memoire->show();
    F_Memoire->raise();
    F_Memoire->activateWindow();
}

void TForm1::SM_EnregistreMemoireClick()
{
    if (!F_Memoire) return;
    SaveTable(F_Memoire->G_Memoire, 3);
}

// A row selected in the memory becomes the row that "Effacer" deletes.
void TF_Memoire::G_MemoireSelectCell(int /*col*/, int row)
{
    B_EffRapport->setEnabled(true);
    B_EffRapport->setProperty(kTag, row);
}

// "Effacer": the remembered row goes; the user selects a row again before the next one.
void TF_Memoire::B_EffRapportClick()
{
    const int row = B_EffRapport->property(kTag).toInt();
    volmaro::DeleteTableRow(G_Memoire->Table(), row);
    B_EffRapport->setEnabled(false);
}
