#include "planform/ui/PlanformPage.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <utility>

#include "app/ui/Pictures.h"
#include "common/Errors.h"
#include "common/Numbers.h"
#include "controls/Canvas.h"
#include "controls/Dialogs.h"
#include "controls/EditBox.h"
#include "controls/Layout.h"
#include "controls/StringGrid.h"
#include "controls/Texts.h"
#include "controls/TrackBar.h"
#include "controls/UserEvent.h"
#include "planform/Planform.h"
#include "planform/Template.h"
#include "planform/WingFile.h"
#include "planform/ui/PlanformDrawing.h"
#include "planform/ui/TemplatePdf.h"
#include "tables/Columns.h"
#include "tables/SafeCells.h"
#include "tables/TableOps.h"
#include "tables/ui/TableFiles.h"

using namespace volmaro::layout;
using volmaro::ui::EditBox;
using volmaro::ui::Q;
using volmaro::ui::S;
using volmaro::ui::StringGrid;
namespace panel = volmaro::planform::panel;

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
QLabel* MakeSketch(QWidget* parent, const char* name, QPixmap (*draw)(QSize), QSize size, int x, int y, int w, int h)
{
    QLabel* sketch = MakeLabel(parent, name, QString(), x, y, w, h);
    sketch->setFrameShape(QFrame::Panel);
    sketch->setFrameShadow(QFrame::Sunken);
    volmaro::pictures::SetPictureWhenShown(sketch, draw, size);
    sketch->setAlignment(Qt::AlignCenter);
    return sketch;
}

}  // namespace

TPlanformPage::TPlanformPage(ModuleValues& values, QWidget* parent) : LazyPage(parent), values_(values)
{
    setObjectName(QStringLiteral("TS_Voilure"));
}

void TPlanformPage::MakeControls()
{
    QWidget* page = this;

    // --- Name, profile and mass -----------------------------------------------------------
    MakeLabel(page, "L_Planeur", QStringLiteral("Planeur:"), 7, 7, 60, 13);
    E_SaisieVoilure = Place(new EditBox(QString(), page), "E_SaisieVoilure", 7, 26, 91, 21);
    CB_Profils = Place(new QComboBox(page), "CB_Profils", 176, 24, 129, 21);
    CB_Profils->setEditable(true);
    CB_Profils->setInsertPolicy(QComboBox::NoInsert);
    CB_Profils->setEditText(QStringLiteral("Profils"));
    CB_Profils->setToolTip(QStringLiteral("Choisir un profil de la base de données, sinon choisir \"Quelconque\""));
    MakeLabel(page, "L_Masse", QStringLiteral("Masse [g] :"), 39, 59, 58, 13);
    E_Masse = Place(new EditBox(QString(), page), "E_Masse", 98, 59, 78, 21);

    // --- Wing -----------------------------------------------------------------------------
    QGroupBox* wing =
        MakeGroup(page, "GB_Aile", QStringLiteral("Aile  [Toutes mesures entières en mm]"), 0, 98, 305, 95);
    G_Voilure = MakePanelGrid(wing, "G_Voilure", 9, 33, 288, 56);
    G_Voilure->SetAlwaysShowEditor(true);

    // --- Tail -----------------------------------------------------------------------------
    QGroupBox* tail = MakeGroup(page, "GB_Stab", QStringLiteral("Stab (Stab plat => Angle = 180°)"), 0, 211, 305, 142);
    MakeLabel(tail, "L_AngleStab", QStringLiteral("Angle du stab [°]"), 7, 20, 88, 13);
    E_AngleStab = Place(new EditBox(QStringLiteral("180"), tail), "E_AngleStab", 98, 20, 26, 21);
    E_AngleStab->setToolTip(QStringLiteral("Stab horizontal ==> 180°, Stab en V: angle intérieur du V"));
    MakeLabel(tail, "L_BaBa", QStringLiteral("Distance BA-BA"), 111, 52, 80, 13);
    E_BaBa = Place(new EditBox(QStringLiteral("1000"), tail), "E_BaBa", 195, 52, 33, 21);
    E_BaBa->setToolTip(
        QStringLiteral("Entrer la distance Bord Attaque aile --->B.A. stab, Le programme calcule le levier de "
                       "stab conventionnel"));
    G_Stab = MakePanelGrid(tail, "G_Stab", 7, 78, 290, 59);

    // --- The rules of the entry, in red -----------------------------------------------------
    QLabel* rules =
        MakeLabel(page, "L_Consigne",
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
    TB_CdGPlan = Place(new volmaro::ui::TrackBar(volmaro::kCgPlanTrackMin, volmaro::kCgPlanTrackMax, kCgPlanStart, cg),
                       "TB_CdGPlan", 7, 39, 228, 20);
    TB_CdGPlan->setPageStep(1);
    TB_CdGPlan->setTickPosition(QSlider::TicksBelow);
    TB_CdGPlan->setTickInterval(1);
    TB_CdGPlan->SetSelectionBand(30, 45);
    TB_CdGPlan->setCursor(Qt::PointingHandCursor);

    QGroupBox* measure = MakeGroup(page, "GB_MesureCdG", QStringLiteral("Mesure du CdG"), 0, 440, 241, 161);
    MakeLabel(measure, "L_YCdg", QStringLiteral("Y CdG [mm]"), 10, 34, 64, 13);
    E_YCdg = Place(new EditBox(QStringLiteral("10"), measure), "E_YCdg", 18, 52, 39, 21);
    MakeSketch(measure, "I_MesureCdG", volmaro::pictures::CgMeasureSketch, QSize(142, 125), 80, 16, 146, 129);

    // --- Chord for the minimum Reynolds number ----------------------------------------------
    QGroupBox* chord = MakeGroup(page, "GB_CordeReMin", QStringLiteral("Corde pour Re minimum "), 252, 424, 183, 177);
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
    MakeSketch(chord, "I_CordeReMin", volmaro::pictures::ReMinChordSketch, QSize(165, 106), 7, 56, 169, 110);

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

    B_Transmettre =
        Place(new QPushButton(QStringLiteral("Transmettre pour calculer"), page), "B_Transmettre", 550, 542, 267, 35);
    B_Transmettre->setEnabled(false);
    B_Transmettre->setToolTip(QStringLiteral("Si vous avez créé une nouvelle voilure, sauvegardez son fichier *.AIL"));

    // --- Tab order --------------------------------------------------------------------------
    QWidget* order[] = {E_SaisieVoilure,
                        E_Masse,
                        G_Stab,
                        E_AngleStab,
                        E_BaBa,
                        G_Voilure,
                        E_cdgPlan,
                        TB_CdGPlan,
                        B_Transmettre,
                        eAStab,
                        eEnvStab,
                        eLevStab,
                        eAAile,
                        eEnvAile,
                        E_YCdg,
                        RB_CordeMinItems->button(0),
                        RB_CordeMinItems->button(1),
                        CB_Profils};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    // --- Handlers ------------------------------------------------------------------------
    TB_CdGPlan->SetChangeHandler([this] { TB_CdGPlanChange(); });
    E_YCdg->SetChangeHandler([this] { E_YCdgChange(); });
    E_SaisieVoilure->SetKeyPressHandler([this](int key, const QString&) { E_SaisieVoilureKeyPress(key); });
    E_Masse->SetKeyPressHandler([this](int key, const QString&) { E_MasseKeyPress(key); });
    E_AngleStab->SetKeyPressHandler([this](int key, const QString&) { E_AngleStabKeyPress(key); });
    E_BaBa->SetKeyPressHandler([this](int key, const QString&) { E_BaBaKeyPress(key); });
    G_Voilure->SetKeyDownHandler([this](int key) { G_VoilureKeyDown(key); });
    G_Stab->SetKeyDownHandler([this](int key) { G_StabKeyDown(key); });
    volmaro::ui::OnUserEvent(RB_CordeMinItems, &QButtonGroup::idClicked, this, &TPlanformPage::RB_CordeMinClick);
    volmaro::ui::OnUserEvent(B_Transmettre, &QPushButton::clicked, this, &TPlanformPage::B_TransmettreClick);

    // What the window asked before: the titles, the profile lists, then the bar's position
    // with what its handler does on the page (the main page's bar already follows it).
    const Pending pending = std::exchange(pending_, Pending());
    if (pending.titles) WriteTitles();
    for (const std::vector<std::string>& names : pending.profileLists) FillProfileCombo(names);
    TB_CdGPlan->SetPosition(pending.cgPosition);
}

// --- Start-up and the other pages --------------------------------------------------------------

void TPlanformPage::WriteTitles()
{
    if (!ControlsMade()) {
        pending_.titles = true;
        return;
    }
    for (StringGrid* grid : {G_Voilure, G_Stab}) {
        SetRowTexts(grid, 0, {"Panneau", "Long.", "Corde E", "Corde S", "Flèche"});
        grid->SetCellText(panel::Number, 1, QStringLiteral("1"));
    }
}

void TPlanformPage::FillProfileCombo(const std::vector<std::string>& profileNames)
{
    if (!ControlsMade()) {
        pending_.profileLists.push_back(profileNames);
        return;
    }
    // The combo keeps its text while items are added, as an editable combo without a
    // chosen item does.
    const QString text = CB_Profils->currentText();
    for (const std::string& name : profileNames) CB_Profils->addItem(Q(name));
    CB_Profils->addItem(QStringLiteral("Quelconque"));
    CB_Profils->setCurrentIndex(-1);
    CB_Profils->setEditText(text);
}

void TPlanformPage::SetCgPosition(int position)
{
    if (!ControlsMade()) {
        // The bar not yet made keeps its position here, within its range as it would, and
        // the main page's bar follows a change as it would follow the bar's handler.
        const int kept = std::clamp(position, volmaro::kCgPlanTrackMin, volmaro::kCgPlanTrackMax);
        if (kept == pending_.cgPosition) return;
        pending_.cgPosition = kept;
        if (links_.cgMoved) links_.cgMoved(kept);
        return;
    }
    TB_CdGPlan->SetPosition(position);
}

void TPlanformPage::FocusEntry()
{
    MakeControlsOnce();
    E_SaisieVoilure->setFocus();
}

// --- Entry -------------------------------------------------------------------------------------

bool TPlanformPage::CheckNumber(const QString& text) const
{
    if (volmaro::planform::IsNumberText(S(text))) return true;
    volmaro::ui::Dialogs().Message(QStringLiteral("Entrée non valide"));
    return false;
}

void TPlanformPage::E_SaisieVoilureKeyPress(int key)
{
    if (key != Qt::Key_Return) return;
    // The wing starts again at its first panel, which keeps its cells.
    G_Voilure->Table().SetRowCount(2);
    G_Voilure->SetCellText(panel::Number, 1, QStringLiteral("1"));
}

void TPlanformPage::E_MasseKeyPress(int key)
{
    if (key == Qt::Key_Return) G_Voilure->setFocus();
}

void TPlanformPage::G_VoilureKeyDown(int key)
{
    if (key == Qt::Key_Return) PanelGridEnter(G_Voilure);
}

void TPlanformPage::G_StabKeyDown(int key)
{
    if (key == Qt::Key_Return) PanelGridEnter(G_Stab);
}

void TPlanformPage::PanelGridEnter(StringGrid* grid)
{
    volmaro::TextTable& table = grid->Table();
    if (!CheckNumber(grid->CellText(table.Col(), table.Row()))) return;

    // "0" as the first length empties the grid.
    if (table.Cell(panel::Length, 1) == "0") volmaro::ClearTable(table);

    // "0" as the length of the last row ends the list.
    const int last = table.RowCount() - 1;
    if (table.Cell(panel::Length, last) == "0") {
        table.SetRowCount(last);
        E_AngleStab->setFocus();
        RedrawPlanform();
    }

    if (table.Col() == panel::Sweep) {
        // A new panel at the end, its inner chord the outer chord of the panel before.
        const int row = table.RowCount();
        table.SetRowCount(row + 1);
        table.SetCell(panel::Number, row, volmaro::IntText(row));
        table.SetCell(panel::ChordIn, row, table.Cell(panel::ChordOut, row - 1));
        table.SetTopRow(row);
        table.SelectCell(panel::Length, row);
    } else {
        table.SelectCell(table.Col() + 1, table.Row());
    }
}

void TPlanformPage::E_AngleStabKeyPress(int key)
{
    if (key != Qt::Key_Return || !CheckNumber(E_AngleStab->Text())) return;
    RedrawPlanform();
    E_BaBa->setFocus();
}

void TPlanformPage::E_BaBaKeyPress(int key)
{
    if (key != Qt::Key_Return || !CheckNumber(E_BaBa->Text())) return;
    volmaro::TextTable& tail = G_Stab->Table();
    tail.SetCell(panel::Number, 1, "1");
    tail.SelectCell(panel::Length, tail.Row());
    RedrawPlanform();
    G_Stab->setFocus();
}

void TPlanformPage::TB_CdGPlanChange()
{
    E_cdgPlan->SetText(Q(volmaro::IntText(TB_CdGPlan->Position())));
    if (links_.cgMoved) links_.cgMoved(TB_CdGPlan->Position());
    RedrawPlanform();
}

void TPlanformPage::E_YCdgChange()
{
    // An emptied box reads as 0; the new text runs this handler again, nested.
    if (E_YCdg->Text().isEmpty()) E_YCdg->SetText(QStringLiteral("0"));
    RedrawPlanform();
}

void TPlanformPage::RB_CordeMinClick()
{
    RedrawPlanform();
}

void TPlanformPage::NewWing()
{
    MakeControlsOnce();
    volmaro::ClearTable(G_Voilure->Table());
    volmaro::ClearTable(G_Stab->Table());
    ClearPlanform();
    E_SaisieVoilure->SetText(QString());
    E_BaBa->SetText(QStringLiteral("1000"));
    E_AngleStab->SetText(QStringLiteral("180"));
    E_SaisieVoilure->setFocus();
    B_Transmettre->setEnabled(false);
    if (links_.scaleToolEnabled) links_.scaleToolEnabled(false);
}

// --- Figures and drawing -----------------------------------------------------------------------

namespace {

volmaro::planform::PanelRows PanelRowsOf(const volmaro::TextTable& table)
{
    volmaro::planform::PanelRows rows;
    for (int row = 1; row < table.RowCount(); ++row) {
        volmaro::planform::PanelRow cells;
        for (int col = 0; col < panel::ColumnCount; ++col) cells[col] = volmaro::CellOrEmpty(table, col, row);
        rows.push_back(cells);
    }
    return rows;
}

void WritePanelRows(volmaro::TextTable& table, const volmaro::planform::PanelRows& rows)
{
    // Each row read sets the grid to that many panels, so the grid ends with the file's.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        table.SetRowCount(row + 1);
        for (int col = 0; col < panel::ColumnCount; ++col) table.SetCell(col, row, rows[i][col]);
    }
}

}  // namespace

volmaro::planform::PageInputs TPlanformPage::Inputs() const
{
    volmaro::planform::PageInputs in;
    in.wing = PanelRowsOf(G_Voilure->Table());
    in.tail = PanelRowsOf(G_Stab->Table());
    in.cgPercent = TB_CdGPlan->Position();
    in.yCgText = S(E_YCdg->Text());
    in.reMinAtTip = RB_CordeMinItems->checkedId() != 1;
    in.tailAngleText = S(E_AngleStab->Text());
    in.distanceText = S(E_BaBa->Text());
    return in;
}

void TPlanformPage::Apply(const volmaro::planform::RunResult& run)
{
    const auto write = [](volmaro::ui::EditBox* box, const std::optional<std::string>& text) {
        if (text) box->SetText(Q(*text));
    };
    write(eEnvAile, run.eEnvAile);
    write(eAAile, run.eAAile);
    write(eEnvStab, run.eEnvStab);
    write(eAStab, run.eAStab);
    write(eLevStab, run.eLevStab);
    values_.Planform = run.state;
    volmaro::ui::PaintPrimitives(*I_Plan, run.drawing);
    if (run.tailDone) EnableWing();
    if (wingChanged_) wingChanged_();
    if (run.error) throw volmaro::VolmaroError(*run.error);
}

void TPlanformPage::EnableWing()
{
    B_Transmettre->setEnabled(true);
    if (links_.scaleToolEnabled) links_.scaleToolEnabled(true);
}

void TPlanformPage::RedrawPlanform()
{
    Apply(volmaro::planform::RedrawPlanform(Inputs(), values_.Planform));
}

void TPlanformPage::ClearPlanform()
{
    volmaro::ui::PaintPrimitives(*I_Plan, volmaro::planform::ClearPlanform());
    if (wingChanged_) wingChanged_();
}

// --- Wing files --------------------------------------------------------------------------------

void TPlanformPage::SaveWing()
{
    MakeControlsOnce();
    const std::optional<QString> fileName = volmaro::ui::ChooseSaveFile(volmaro::ui::FileKind::Wing);
    if (!fileName) return;
    volmaro::planform::WingPage page;
    page.name = S(E_SaisieVoilure->Text());
    page.profile = S(CB_Profils->currentText());
    page.mass = S(E_Masse->Text());
    page.wing = PanelRowsOf(G_Voilure->Table());
    page.tailAngle = S(E_AngleStab->Text());
    page.distance = S(E_BaBa->Text());
    page.tail = PanelRowsOf(G_Stab->Table());
    volmaro::planform::SaveWingFile(S(*fileName), page);
}

void TPlanformPage::LoadWing()
{
    MakeControlsOnce();
    if (const std::optional<QString> fileName = volmaro::ui::ChooseOpenFile(volmaro::ui::FileKind::Wing)) {
        // The whole file is read and checked before anything changes on the page.
        const volmaro::planform::WingPage page = volmaro::planform::LoadWingFile(S(*fileName));
        E_SaisieVoilure->SetText(Q(page.name));
        CB_Profils->setEditText(Q(page.profile));
        E_Masse->SetText(Q(page.mass));
        WritePanelRows(G_Voilure->Table(), page.wing);
        E_AngleStab->SetText(Q(page.tailAngle));
        E_BaBa->SetText(Q(page.distance));
        WritePanelRows(G_Stab->Table(), page.tail);
    }
    // Also after a cancelled dialog.
    RedrawPlanform();
    B_Transmettre->setEnabled(true);
    if (links_.wingCaption) links_.wingCaption(QStringLiteral(" Modèle: ") + E_SaisieVoilure->Text());
    if (links_.scaleToolEnabled) links_.scaleToolEnabled(true);
}

// --- The scale-model tool ------------------------------------------------------------------------

std::optional<volmaro::planform::CgLine> TPlanformPage::WingCgLine() const
{
    if (!WingStarted()) return std::nullopt;
    try {
        return volmaro::planform::WingCgLine(PanelRowsOf(G_Voilure->Table()));
    } catch (const volmaro::VolmaroError&) {
        return std::nullopt;  // a wing still being entered
    }
}

std::string TPlanformPage::ModelName() const
{
    return ControlsMade() ? S(E_SaisieVoilure->Text()) : std::string();
}

int TPlanformPage::CgPosition() const
{
    return ControlsMade() ? TB_CdGPlan->Position() : pending_.cgPosition;
}

bool TPlanformPage::WingStarted() const
{
    // A page never shown has no wing.
    if (!ControlsMade()) return false;
    return !G_Voilure->Table().Cell(panel::Length, 1).empty();
}

volmaro::tools::ScaledTexts TPlanformPage::ScaleableTexts()
{
    MakeControlsOnce();
    volmaro::tools::ScaledTexts texts;
    texts.name = S(E_SaisieVoilure->Text());
    texts.mass = S(E_Masse->Text());
    texts.wing = PanelRowsOf(G_Voilure->Table());
    texts.tail = PanelRowsOf(G_Stab->Table());
    texts.distance = S(E_BaBa->Text());
    return texts;
}

void TPlanformPage::WriteScaled(const volmaro::tools::ScaledTexts& texts)
{
    MakeControlsOnce();
    E_Masse->SetText(Q(texts.mass));
    WritePanelRows(G_Voilure->Table(), texts.wing);
    WritePanelRows(G_Stab->Table(), texts.tail);
    E_BaBa->SetText(Q(texts.distance));
    E_SaisieVoilure->SetText(Q(texts.name));
    RedrawPlanform();
}

// --- The transmission to the calculation ---------------------------------------------------------

void TPlanformPage::B_TransmettreClick()
{
    // The figures as the grids are now: a conversion error writes nothing to the hangar.
    Apply(volmaro::planform::UpdateFigures(Inputs(), values_.Planform));

    volmaro::planform::TransmittedTexts texts;
    texts.name = S(E_SaisieVoilure->Text());
    texts.profile = S(CB_Profils->currentText());
    texts.mass = S(E_Masse->Text());
    texts.eEnvAile = S(eEnvAile->Text());
    texts.eAAile = S(eAAile->Text());
    texts.eEnvStab = S(eEnvStab->Text());
    texts.eAStab = S(eAStab->Text());
    texts.eLevStab = S(eLevStab->Text());
    const int row = links_.writeHangarRow(volmaro::planform::HangarRow(texts));

    // The main page's minimum chord and centre of gravity: their handlers recalculate the
    // glider that was current until now.
    links_.setMinChord(values_.Planform.reMinChord);
    links_.cgMoved(TB_CdGPlan->Position());

    // The new glider, calculated with its own defaults, on the page "Principale".
    links_.calculateGlider(row);
    links_.showMainPage();
    links_.wingCaption(QStringLiteral(" Modèle: ") + E_SaisieVoilure->Text());
    links_.scaleToolEnabled(true);
}

void TPlanformPage::PrintTemplate()
{
    MakeControlsOnce();
    // The template is made first, so that an incomplete wing is told before any dialog.
    const volmaro::planform::TemplateLayout layout = volmaro::planform::MakeTemplate(Inputs());
    volmaro::ui::FileRequest request;
    request.filter = QStringLiteral("Gabarit (*.pdf)|*.pdf");
    request.defaultExt = QStringLiteral("pdf");
    const std::optional<QString> fileName = volmaro::ui::Dialogs().SaveFileName(request);
    if (!fileName) return;
    volmaro::ui::WriteTemplatePdf(layout, *fileName);
}
