// Selecting a glider in the hangar or a profile in the profile bank: in the display state
// a selection starts a calculation, in the deleting state it picks the row to delete.
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include "app/U_Volmaro31.h"
#include "controls/StringGrid.h"

namespace {

// The name (column 0) of a row; a row beyond the table has an empty name.
QString RowName(const volmaro::ui::StringGrid* grid, int row)
{
    const volmaro::TextTable& table = grid->Table();
    if (row < 0 || row >= table.RowCount()) return QString();
    return QString::fromStdString(table.Cell(0, row));
}

}  // namespace

void TForm1::G_PlaneursSelectCell(int /*col*/, int row)
{
    CurrentGliderRow = row;
    const QString name = RowName(G_Planeurs, row);

    // Deleting state: the row is picked for "Supprime".
    if (!L_PflSup->isHidden()) {
        ActiveBank = 1;
        L_PflSup->setText(QStringLiteral("Supprimer: ") + name);
        B_Ok->show();
        if (!name.isEmpty()) B_Sup->show();
    }

    // Display state: the glider becomes the calculated one.
    if (M_Hangar->isEnabled() && !name.isEmpty()) {
        GB_Calcul->show();
        MatchGliderProfile();
        SetCalculationDefaults(row);
        CalculateModel(row);
    }
}

void TForm1::G_profilsSelectCell(int /*col*/, int row)
{
    const QString name = RowName(G_profils, row);

    if (!L_PflSup->isHidden()) {
        ActiveBank = 2;
        CurrentProfileRow = row;
        L_PflSup->setText(QStringLiteral("Supprimer: ") + name);
        B_Ok->show();
        if (!name.isEmpty()) B_Sup->show();
    }

    // The profile is used for the current glider until another glider is selected; the
    // lift coefficient and the centre of gravity stay as they are.
    if (!GB_Calcul->isHidden() && !name.isEmpty()) {
        CurrentProfileRow = row;
        GB_Calcul->setTitle(RowName(G_Planeurs, CurrentGliderRow) + QStringLiteral(" avec: ") + name);
        CalculateModel(CurrentGliderRow);
    }
}
