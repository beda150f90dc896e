// The controls of the page "Principale": the hangar and the profile bank, the results
// grids, the calculation group with its controls, the memo and the two charts.
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/Layout.h"
#include "app/Pictures.h"
#include "app/U_Volmaro31.h"
#include "controls/Canvas.h"
#include "controls/EditBox.h"
#include "controls/StringGrid.h"
#include "controls/TrackBar.h"
#include "controls/UpDown.h"

using namespace volmaro::layout;
using volmaro::ui::Canvas;
using volmaro::ui::EditBox;
using volmaro::ui::StringGrid;

namespace {

// A hangar or profile bank table: tooltip-coloured cells under a white title row, thick
// grid lines, a vertical scroll bar only, a hand cursor; in cell editing at design.
StringGrid* MakeBankGrid(QWidget* parent, const char* name, int columns, int colWidth,
                         const QString& hint)
{
    auto* grid = new StringGrid(columns, 2, 1, 0, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetDefaultColWidth(colWidth);
    grid->SetCellColour(TooltipColour());
    grid->SetFixedColour(Qt::white);
    grid->SetGridLineWidth(2);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    grid->setCursor(Qt::PointingHandCursor);
    grid->setToolTip(hint);
    grid->Table().SetEditing(true);
    return grid;
}

// A results grid: tooltip-coloured values under light grey titles, whole-row display, no
// scroll bars.
StringGrid* MakeResultsGrid(QWidget* parent, const char* name, int columns, int rows,
                            int fixedRows, const QString& hint)
{
    auto* grid = new StringGrid(columns, rows, fixedRows, 0, parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetCellColour(TooltipColour());
    grid->SetFixedColour(LightGrey());
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setToolTip(hint);
    grid->Table().SetEditing(false);
    grid->SetShowSelection(false);
    grid->setFocusPolicy(Qt::NoFocus);
    return grid;
}

// A chart: a white group that the image fills.
Canvas* MakeChart(QWidget* parent, const char* groupName, const char* name, const QString& title,
                  int x, int y)
{
    QGroupBox* group = MakeGroup(parent, groupName, title, x, y, 350, 193);
    MakeWhite(group);
    auto* canvas = new Canvas(346, 169, group);
    canvas->setObjectName(QString::fromLatin1(name));
    canvas->move(2, 22);
    return canvas;
}

}  // namespace

void TForm1::BuildMainPage()
{
    QWidget* page = TS_principale;

    // --- Hangar, profile bank and their labels -------------------------------------------
    L_Hangar = MakeLabel(page, "L_Hangar", QStringLiteral("HANGAR: "), 13, 20, 420, 13);
    G_Planeurs = MakeBankGrid(
        page, "G_Planeurs", 8, 90,
        QStringLiteral("Base de données des planeur du \"Hangar\" . Séparateur décimal: Le POINT."));
    G_Planeurs->setGeometry(13, 39, 764, 59);

    L_BankPfl = MakeLabel(page, "L_BankPfl", QStringLiteral("Banque des PROFILS:  "), 207, 104, 420, 13);
    G_profils = MakeBankGrid(page, "G_profils", 4, 80,
                             QStringLiteral("Base de données des profils . Séparateur décimal: Le POINT."));
    G_profils->setGeometry(311, 125, 338, 59);
    QFont bold = G_profils->font();
    bold.setBold(true);
    G_profils->setFont(bold);

    // --- Picking a row for deletion ------------------------------------------------------
    L_PflSup = MakeLabel(page, "L_PflSup", QStringLiteral("Ligne à supprimer:......"), 20, 124, 180, 13);
    L_PflSup->hide();
    B_Sup = Place(new QPushButton(QStringLiteral("Supprime"), page), "B_Sup", 130, 143, 66, 20);
    B_Ok = Place(new QPushButton(QStringLiteral("Terminé"), page), "B_Ok", 130, 162, 66, 20);
    B_Ok->hide();

    // --- Minimum Reynolds number ---------------------------------------------------------
    GB_ReMin = MakeGroup(page, "GB_ReMin", QStringLiteral("Calcul du Re minimum"), 793, 35, 114, 70);
    GB_ReMin->setToolTip(QStringLiteral("Grandeur transmise par la feuille voilure ou entrée ici"));
    QLabel* chordLabel = MakeLabel(GB_ReMin, "L_CordeMin", QStringLiteral("Corde Min."), 7, 20, 31, 26);
    chordLabel->setWordWrap(true);
    E_CordeMin = Place(new EditBox(QStringLiteral("0"), GB_ReMin), "E_CordeMin", 46, 20, 59, 21);
    E_ReMin = Place(new EditBox(QStringLiteral("0"), GB_ReMin), "E_ReMin", 46, 46, 59, 21);
    E_ReMin->setReadOnly(true);

    // --- Geometry results and the picture ------------------------------------------------
    G_Geometrie = MakeResultsGrid(page, "G_Geometrie", 2, 3, 2,
                                  QStringLiteral("Grille des grandeurs géométriques"));
    G_Geometrie->setGeometry(800, 115, 97, 72);
    G_Geometrie->SetColWidth(0, 62);
    G_Geometrie->SetColWidth(1, 65);

    Image1 = MakeLabel(page, "Image1", QString(), 696, 128, 65, 33);
    Image1->setPixmap(volmaro::pictures::SailplaneTop(QSize(65, 33)));
    Image1->setScaledContents(true);

    // --- Calculation group ---------------------------------------------------------------
    GB_Calcul = MakeGroup(page, "GB_Calcul", QString(), 0, 184, 934, 434);
    GB_Calcul->setFont(SizedFont(16, true));

    B_ChangeGeo = Place(new QPushButton(QStringLiteral("Changer paramètre(s) du modèle"), GB_Calcul),
                        "B_ChangeGeo", 192, 20, 173, 20);
    B_Recalcul = Place(new QPushButton(QStringLiteral("Recalculer"), GB_Calcul), "B_Recalcul", 400,
                       20, 201, 20);

    G_Equilibre = MakeResultsGrid(GB_Calcul, "G_Equilibre", 3, 4, 3,
                                  QStringLiteral("Grille des grandeurs de stabilité"));
    G_Equilibre->SetDefaultColWidth(70);
    G_Equilibre->SetDefaultRowHeight(16);
    G_Equilibre->setGeometry(19, 57, 206, 66);

    QGroupBox* czGroup = MakeGroup(GB_Calcul, "GB_Cz", QStringLiteral("Cz du profil"), 257, 51, 118, 85);
    UD_Cz = Place(new volmaro::ui::UpDown(1, 200, 7, czGroup), "UD_Cz", 13, 20, 27, 59);
    UD_Cz->setCursor(Qt::PointingHandCursor);
    E_CzPfl = Place(new EditBox(QStringLiteral("0.5"), czGroup), "E_CzPfl", 52, 33, 53, 24);

    G_Aero = MakeResultsGrid(GB_Calcul, "G_Aero", 5, 3, 2,
                             QStringLiteral("Grille des grandeurs aérodynamiques"));
    G_Aero->setGeometry(404, 59, 333, 72);
    const int aeroWidths[] = {64, 64, 63, 64, 64};
    for (int col = 0; col < 5; ++col) G_Aero->SetColWidth(col, aeroWidths[col]);

    QGroupBox* cgGroup =
        MakeGroup(GB_Calcul, "GB_CdG", QStringLiteral("CdG [% de CordeMoy.]"), 7, 145, 208, 66);
    E_CdG = Place(new EditBox(QStringLiteral("33"), cgGroup), "E_CdG", 78, 17, 53, 24);
    TB_CdG = Place(new volmaro::ui::TrackBar(5, 80, 10, cgGroup), "TB_CdG", 7, 39, 195, 20);
    TB_CdG->setPageStep(1);
    TB_CdG->setTickPosition(QSlider::TicksBelow);
    TB_CdG->setTickInterval(1);
    TB_CdG->SetSelectionBand(30, 45);
    TB_CdG->setCursor(Qt::PointingHandCursor);

    B_memorise = Place(new QPushButton(QStringLiteral("Memoriser"), GB_Calcul), "B_memorise", 228,
                       168, 65, 27);

    M_1 = Place(new QPlainTextEdit(GB_Calcul), "M_1", 744, 32, 184, 393);
    M_1->setReadOnly(true);
    M_1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    M_1->setLineWrapMode(QPlainTextEdit::NoWrap);
    M_1->setToolTip(QStringLiteral("Liste de résultats intermédiaires"));

    I_Moment = MakeChart(GB_Calcul, "GB_Moments", "I_Moment", QStringLiteral("Moments"), 16, 224);
    I_polaire1 = MakeChart(GB_Calcul, "GB_Polaire", "I_polaire1",
                           QStringLiteral("POLAIRE des vitesses"), 384, 224);

    // The group's bold caption font stays on its caption; the controls inside keep the
    // window's font, except the button "Memoriser" and the memo.
    SetChildrenFont(GB_Calcul, MainFont());
    B_memorise->setFont(SizedFont(11, true));
    M_1->setFont(SizedFont(9));
}
