// The model calculation applied to the page "Principale": the inputs read from the hangar,
// the profile bank and the calculation boxes, the results written into the grids, the
// box E_ReMin and the memo, the charts, and the handlers of the calculation controls.
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

#include "app/U_Volmaro31.h"
#include "common/Errors.h"
#include "common/Numbers.h"
#include "controls/Dialogs.h"
#include "controls/EditBox.h"
#include "controls/StringGrid.h"
#include "controls/TrackBar.h"
#include "controls/UpDown.h"
#include "controls/UserEvent.h"
#include "tables/TableOps.h"

namespace {

// The cells of one row of a grid; a row beyond the table reads as empty cells.
volmaro::CellRow RowOf(const volmaro::ui::StringGrid* grid, int row)
{
    const volmaro::TextTable& table = grid->Table();
    if (row < 0 || row >= table.RowCount())
        return volmaro::CellRow(static_cast<std::size_t>(table.ColumnCount()));
    return table.RowCells(row);
}

std::string TextOf(const volmaro::ui::EditBox* box) { return box->Text().toStdString(); }

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Writes the cells of one results row that the run produced; the others keep their text.
template <std::size_t N>
void WriteResults(volmaro::ui::StringGrid* grid, int row,
                  const std::array<std::optional<std::string>, N>& cells)
{
    for (std::size_t col = 0; col < N; ++col)
        if (cells[col]) grid->SetCellText(static_cast<int>(col), row, Q(*cells[col]));
}

void ShowMemo(QPlainTextEdit* memo, const std::vector<std::string>& lines, std::size_t count)
{
    QStringList text;
    for (std::size_t i = 0; i < lines.size() && i < count; ++i) text << Q(lines[i]);
    memo->setPlainText(text.join(QLatin1Char('\n')));
}

}  // namespace

void TForm1::ConnectCalculationHandlers()
{
    G_Planeurs->SetSelectCellHandler([this](int col, int row) { G_PlaneursSelectCell(col, row); });
    G_profils->SetSelectCellHandler([this](int col, int row) { G_profilsSelectCell(col, row); });
    UD_Cz->SetClickHandler([this] { UD_CzClick(); });
    TB_CdG->SetChangeHandler([this] { TB_CdGChange(); });
    if (TB_CdGPlan) TB_CdGPlan->SetChangeHandler([this] { TB_CdGPlanChange(); });
    E_CordeMin->SetChangeHandler([this] { E_CordeMinChange(); });
    volmaro::ui::OnUserEvent(B_ChangeGeo, &QPushButton::clicked, this, &TForm1::B_ChangeGeoClick);
    volmaro::ui::OnUserEvent(B_Recalcul, &QPushButton::clicked, this, &TForm1::B_RecalculClick);
}

void TForm1::CalculateModel(int row)
{
    volmaro::CalcInputs in;
    in.glider = RowOf(G_Planeurs, row);
    in.profile = RowOf(G_profils, CurrentProfileRow);
    in.czText = TextOf(E_CzPfl);
    in.cdgText = TextOf(E_CdG);
    in.chordMinText = TextOf(E_CordeMin);
    in.cdgTrackPosition = TB_CdG->Position();

    const volmaro::ModelResult result = volmaro::CalculateModel(in);

    // The geometry and the first memo lines stand on the page while the maximum-lift
    // warning waits for its OK.
    WriteResults(G_Geometrie, 2, result.geometrie);
    if (result.maxLiftWarning) {
        ShowMemo(M_1, result.memo, 4);
        volmaro::ui::Dialogs().Warning(Q(volmaro::kMaxLiftWarning));
        E_CzPfl->SetText(Q(result.maxLiftWarning->czText));
        UD_Cz->SetPosition(result.maxLiftWarning->upDownPosition);
    }
    WriteResults(G_Aero, 2, result.aero);
    WriteResults(G_Equilibre, 3, result.equilibre);
    if (result.reMin) E_ReMin->SetText(Q(*result.reMin));
    ShowMemo(M_1, result.memo, result.memo.size());

    if (result.moment) DrawMomentChart(*result.moment);
    if (result.polar) Polar = *result.polar;
    if (result.polarChart.gridDrawn) DrawSpeedPolar(result);

    if (result.error) throw volmaro::VolmaroError(*result.error);
}

void TForm1::MatchGliderProfile()
{
    const volmaro::CellRow glider = RowOf(G_Planeurs, CurrentGliderRow);
    const volmaro::TextTable& bank = G_profils->Table();
    std::vector<std::string> names;
    for (int r = 1; r < bank.RowCount(); ++r) names.push_back(bank.Cell(0, r));
    CurrentProfileRow = volmaro::MatchProfileRow(glider.at(2), names);

    const volmaro::CellRow profile = RowOf(G_profils, CurrentProfileRow);
    GB_Calcul->setTitle(Q(glider.at(0)) + QStringLiteral(" avec: ") + Q(profile.at(0)));

    // Scrolled so that the profile is the top row, then selected; a real move of the
    // selection runs the profile bank's select-cell handler.
    G_profils->Table().SetTopRow(CurrentProfileRow);
    if (CurrentProfileRow < G_profils->Table().RowCount())
        G_profils->Table().SelectRow(CurrentProfileRow);
}

void TForm1::SetCalculationDefaults(int row)
{
    const volmaro::DefaultLift lift = volmaro::DefaultLiftCoefficient(RowOf(G_profils, CurrentProfileRow));
    UD_Cz->SetPosition(lift.upDownPosition);
    E_CzPfl->SetText(Q(lift.czText));

    // The track bar clamps the position and, on a real change, recalculates and moves the
    // planform page's track bar, which may pull it back into 10 to 60.
    TB_CdG->SetPosition(volmaro::DefaultCgPosition(RowOf(G_Planeurs, row)));
    E_CdG->SetText(Q(volmaro::IntText(TB_CdG->Position())));
}

void TForm1::UD_CzClick()
{
    E_CzPfl->SetText(Q(volmaro::FormatShortest(UD_Cz->Position() / 100.0)));
    CalculateModel(CurrentGliderRow);
}

void TForm1::TB_CdGChange()
{
    E_CdG->SetText(Q(volmaro::IntText(TB_CdG->Position())));
    CalculateModel(CurrentGliderRow);
    if (TB_CdGPlan) TB_CdGPlan->SetPosition(TB_CdG->Position());
}

void TForm1::TB_CdGPlanChange()
{
    if (E_cdgPlan) E_cdgPlan->SetText(Q(volmaro::IntText(TB_CdGPlan->Position())));
    TB_CdG->SetPosition(TB_CdGPlan->Position());
    RedrawPlanform();
}

void TForm1::RedrawPlanform()
{
    // The planform editor comes later: nothing to draw yet.
}

void TForm1::E_CordeMinChange()
{
    const int chord = volmaro::StrToIntDef(TextOf(E_CordeMin), 0);
    // A text that changes here runs this handler again, at once, for the new text.
    E_CordeMin->SetText(Q(volmaro::IntText(chord)));
    MatchGliderProfile();
    SetCalculationDefaults(CurrentGliderRow);
    CalculateModel(CurrentGliderRow);
}

void TForm1::B_ChangeGeoClick()
{
    volmaro::EnableTableEditing(G_Planeurs->Table());
    B_Recalcul->show();
    B_ChangeGeo->hide();
}

void TForm1::B_RecalculClick()
{
    // Leaving cell editing re-selects the current glider, which restores the defaults and
    // recalculates through the hangar's select-cell handler.
    volmaro::DisableTableEditing(G_Planeurs->Table());
    CalculateModel(CurrentGliderRow);
    B_Recalcul->hide();
    B_ChangeGeo->show();
}
