#include "planform/ui/PlanformPage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/ui/Pictures.h"
#include "common/Numbers.h"
#include "controls/Canvas.h"
#include "controls/EditBox.h"
#include "controls/Layout.h"
#include "controls/StringGrid.h"
#include "controls/Texts.h"
#include "controls/TrackBar.h"
#include "tables/Columns.h"

using namespace volmaro::layout;
using volmaro::ui::EditBox;
using volmaro::ui::StringGrid;

namespace {

// A panel grid: 5 columns with the panel numbers fixed at the left, a title row, cell
// editing with Tab moving between cells, a vertical scroll bar.
StringGrid* MakePanelGrid(QWidget* parent, const char* name, int x, int y, int w, int h)
{
    auto* grid = new StringGrid(5, 2, 1, 1, parent);
    grid->setObjectName(QLatin1String(name));
    grid->SetDefaultColWidth(52);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setGeometry(x, y, w, h);
    grid->Table().SetEditing(true);
    return grid;
}

// A read-only result box with its label at the left.
EditBox* MakeResult(QGroupBox* group, const char* name, const QString& label, int y)
{
    MakeLabel(group, nullptr, label, 8, y + 4, 100, 13);
    auto* box = Place(new EditBox(QString(), group), name, 112, y, 49, 21);
    box->setReadOnly(true);
    return box;
}

// A sketch on a light yellow panel.
QLabel* MakeSketch(QWidget* parent, const char* name, const QPixmap& picture, int x, int y, int w,
                   int h)
{
    QLabel* sketch = MakeLabel(parent, name, QString(), x, y, w, h);
    sketch->setFrameShape(QFrame::Panel);
    sketch->setFrameShadow(QFrame::Sunken);
    sketch->setPixmap(picture);
    sketch->setAlignment(Qt::AlignCenter);
    return sketch;
}

}  // namespace

TPlanformPage::TPlanformPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TS_Voilure"));
    QWidget* page = this;

    // --- Name, profile and mass -----------------------------------------------------------
    MakeLabel(page, "L_Planeur", QStringLiteral("Planeur:"), 7, 7, 60, 13);
    E_SaisieVoilure = Place(new EditBox(QString(), page), "E_SaisieVoilure", 7, 26, 91, 21);
    CB_Profils = Place(new QComboBox(page), "CB_Profils", 176, 24, 129, 21);
    CB_Profils->setEditable(true);
    CB_Profils->setInsertPolicy(QComboBox::NoInsert);
    CB_Profils->setEditText(QStringLiteral("Profils"));
    CB_Profils->setToolTip(QStringLiteral(
        "Choisir un profil de la base de données, sinon choisir \"Quelconque\""));
    MakeLabel(page, "L_Masse", QStringLiteral("Masse [g] :"), 39, 59, 58, 13);
    E_Masse = Place(new EditBox(QString(), page), "E_Masse", 98, 59, 78, 21);

    // --- Wing -----------------------------------------------------------------------------
    QGroupBox* wing = MakeGroup(page, "GB_Aile", QStringLiteral("Aile  [Toutes mesures entières en mm]"),
                                0, 98, 305, 95);
    G_Voilure = MakePanelGrid(wing, "G_Voilure", 9, 33, 288, 56);
    G_Voilure->SetAlwaysShowEditor(true);

    // --- Tail -----------------------------------------------------------------------------
    QGroupBox* tail = MakeGroup(page, "GB_Stab", QStringLiteral("Stab (Stab plat => Angle = 180°)"),
                                0, 211, 305, 142);
    MakeLabel(tail, "L_AngleStab", QStringLiteral("Angle du stab [°]"), 7, 20, 88, 13);
    E_AngleStab = Place(new EditBox(QStringLiteral("180"), tail), "E_AngleStab", 98, 20, 26, 21);
    E_AngleStab->setToolTip(QStringLiteral("Stab horizontal ==> 180°, Stab en V: angle intérieur du V"));
    MakeLabel(tail, "L_BaBa", QStringLiteral("Distance BA-BA"), 111, 52, 80, 13);
    E_BaBa = Place(new EditBox(QStringLiteral("1000"), tail), "E_BaBa", 195, 52, 33, 21);
    E_BaBa->setToolTip(QStringLiteral(
        "Entrer la distance Bord Attaque aile --->B.A. stab, Le programme calcule le levier de "
        "stab conventionnel"));
    G_Stab = MakePanelGrid(tail, "G_Stab", 7, 78, 290, 59);

    // --- The rules of the entry, in red -----------------------------------------------------
    QLabel* rules = MakeLabel(
        page, "L_Consigne",
        QStringLiteral("Valider par \"Enter\". Pour terminer taper 0 comme longueur du panneau "
                       "suivant.  Pour rendre actif le bouton de transmission, TOUTES les valeurs "
                       "doivent être validées."),
        312, 112, 95, 208);
    rules->setWordWrap(true);
    rules->setAlignment(Qt::AlignCenter);
    QPalette red = rules->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    rules->setPalette(red);

    // --- Centre of gravity ------------------------------------------------------------------
    QGroupBox* cg = MakeGroup(page, "GB_CdGPlan", QStringLiteral("CdG [% de CordeMoy.]"), 0, 362, 241, 66);
    E_cdgPlan = Place(new EditBox(QStringLiteral("E_Cdg"), cg), "E_cdgPlan", 78, 17, 53, 24);
    E_cdgPlan->setFont(SizedFont(15));
    TB_CdGPlan = Place(new volmaro::ui::TrackBar(volmaro::kCgPlanTrackMin, volmaro::kCgPlanTrackMax, 10, cg), "TB_CdGPlan", 7, 39, 228, 20);
    TB_CdGPlan->setPageStep(1);
    TB_CdGPlan->setTickPosition(QSlider::TicksBelow);
    TB_CdGPlan->setTickInterval(1);
    TB_CdGPlan->SetSelectionBand(30, 45);
    TB_CdGPlan->setCursor(Qt::PointingHandCursor);

    QGroupBox* measure = MakeGroup(page, "GB_MesureCdG", QStringLiteral("Mesure du CdG"), 0, 440, 241, 161);
    MakeLabel(measure, "L_YCdg", QStringLiteral("Y CdG [mm]"), 10, 34, 64, 13);
    E_YCdg = Place(new EditBox(QStringLiteral("10"), measure), "E_YCdg", 18, 52, 39, 21);
    MakeSketch(measure, "I_MesureCdG", volmaro::pictures::CgMeasureSketch(QSize(142, 125)), 80, 16,
               146, 129);

    // --- Chord for the minimum Reynolds number ----------------------------------------------
    QGroupBox* chord = MakeGroup(page, "GB_CordeReMin", QStringLiteral("Corde pour Re minimum "), 252,
                                 424, 183, 177);
    auto* position = Place(new QGroupBox(QStringLiteral("Position"), chord), "RB_CordeMin", 7, 20, 169, 33);
    RB_CordeMin = position;
    RB_CordeMinItems = new QButtonGroup(position);
    RB_CordeMinItems->setObjectName(QStringLiteral("RB_CordeMinItems"));
    const QString chordItems[] = {QStringLiteral("A: Saumon "), QStringLiteral("B: Panneau")};
    for (int item = 0; item < 2; ++item) {
        auto* button = new QRadioButton(chordItems[item], position);
        button->setObjectName(QStringLiteral("RB_CordeMin_%1").arg(item));
        button->setGeometry(6 + 80 * item, 13, 78, 17);
        RB_CordeMinItems->addButton(button, item);
    }
    RB_CordeMinItems->button(0)->setChecked(true);
    MakeSketch(chord, "I_CordeReMin", volmaro::pictures::ReMinChordSketch(QSize(165, 106)), 7, 56,
               169, 110);

    // --- Planform image ---------------------------------------------------------------------
    I_Plan = Place(new volmaro::ui::Canvas(489, 404, page), "I_Plan", 416, 13, 489, 404);

    // --- Results ----------------------------------------------------------------------------
    QGroupBox* wingResults = MakeGroup(page, "GB_ResAile", QStringLiteral("AILE"), 504, 432, 177, 97);
    eAAile = MakeResult(wingResults, "eAAile", QStringLiteral("Surface [dm2]"), 12);
    eEnvAile = MakeResult(wingResults, "eEnvAile", QStringLiteral("Envergure [mm]"), 44);
    MakeResult(wingResults, "eVideAile", QStringLiteral("-"), 68);
    QGroupBox* tailResults = MakeGroup(page, "GB_ResStab", QStringLiteral("STAB"), 696, 432, 177, 97);
    eAStab = MakeResult(tailResults, "eAStab", QStringLiteral("Surface [dm2]"), 12);
    eEnvStab = MakeResult(tailResults, "eEnvStab", QStringLiteral("Envergure [cm]"), 44);
    eLevStab = MakeResult(tailResults, "eLevStab", QStringLiteral("Levier [cm]"), 68);

    B_Transmettre = Place(new QPushButton(QStringLiteral("Transmettre pour calculer"), page),
                          "B_Transmettre", 550, 542, 267, 35);
    B_Transmettre->setEnabled(false);
    B_Transmettre->setToolTip(
        QStringLiteral("Si vous avez créé une nouvelle voilure, sauvegardez son fichier *.AIL"));

    // --- Tab order --------------------------------------------------------------------------
    QWidget* order[] = {E_SaisieVoilure, E_Masse,  G_Stab,  E_AngleStab, E_BaBa,
                        G_Voilure,       E_cdgPlan, TB_CdGPlan, B_Transmettre, eAStab,
                        eEnvStab,        eLevStab, eAAile,  eEnvAile,    E_YCdg,
                        RB_CordeMinItems->button(0), RB_CordeMinItems->button(1), CB_Profils};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    TB_CdGPlan->SetChangeHandler([this] { TB_CdGPlanChange(); });
}

void TPlanformPage::WriteTitles()
{
    for (StringGrid* grid : {G_Voilure, G_Stab}) {
        SetRowTexts(grid, 0, {"Panneau", "Long.", "Corde E", "Corde S", "Flèche"});
        grid->SetCellText(0, 1, QStringLiteral("1"));
    }
}

void TPlanformPage::FillProfileCombo(const std::vector<std::string>& profileNames)
{
    // The combo keeps its text while items are added, as an editable combo without a
    // chosen item does.
    const QString text = CB_Profils->currentText();
    for (const std::string& name : profileNames) CB_Profils->addItem(volmaro::ui::Q(name));
    CB_Profils->addItem(QStringLiteral("Quelconque"));
    CB_Profils->setCurrentIndex(-1);
    CB_Profils->setEditText(text);
}

void TPlanformPage::SetCgPosition(int position)
{
    TB_CdGPlan->SetPosition(position);
}

void TPlanformPage::FocusEntry()
{
    E_SaisieVoilure->setFocus();
}

void TPlanformPage::TB_CdGPlanChange()
{
    E_cdgPlan->SetText(volmaro::ui::Q(volmaro::IntText(TB_CdGPlan->Position())));
    if (links_.cgMoved) links_.cgMoved(TB_CdGPlan->Position());
    RedrawPlanform();
}

void TPlanformPage::RedrawPlanform()
{
    // The planform editor comes later: nothing to draw yet.
}
