#include "tools/ui/ToolsPage.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <QApplication>
#include <QKeyEvent>

#include "app/ui/Pictures.h"
#include "common/Numbers.h"
#include "controls/Dialogs.h"
#include "controls/EditBox.h"
#include "controls/Layout.h"
#include "controls/Texts.h"
#include "controls/UserEvent.h"
#include "tools/Flap.h"

using namespace volmaro::layout;
using volmaro::ui::EditBox;

namespace {

QLabel* MakePicture(QWidget* parent, const char* name, QPixmap (*draw)(QSize), int x, int y, int w, int h)
{
    QLabel* label = MakeLabel(parent, name, QString(), x, y, w, h);
    volmaro::pictures::SetPictureWhenShown(label, draw, QSize(w, h));
    label->setScaledContents(true);
    return label;
}

// A radio group: the items as radio buttons in the given number of columns, their ids
// being the item numbers.
QButtonGroup* AddItems(QGroupBox* group, const char* name, const QStringList& items, int columns, int top,
                       int itemHeight)
{
    auto* buttons = new QButtonGroup(group);
    buttons->setObjectName(QLatin1String(name));
    const int width = (group->width() - 16) / columns;
    for (int item = 0; item < items.size(); ++item) {
        auto* button = new QRadioButton(items[item], group);
        button->setObjectName(QStringLiteral("%1_%2").arg(group->objectName()).arg(item));
        button->setGeometry(8 + (item % columns) * width, top + (item / columns) * itemHeight, width, itemHeight);
        buttons->addButton(button, item);
    }
    return buttons;
}

QFrame* MakePanel(QWidget* parent, const char* name, int x, int y, int w, int h, QFrame::Shadow shadow)
{
    auto* panel = Place(new QFrame(parent), name, x, y, w, h);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(shadow);
    panel->setLineWidth(1);
    return panel;
}

}  // namespace

TToolsPage::TToolsPage(QWidget* parent) : LazyPage(parent)
{
    setObjectName(QStringLiteral("TS_MAquette"));
}

void TToolsPage::MakeControls()
{
    QWidget* page = this;

    // --- Scale-model tool ---------------------------------------------------------------------
    GB_OptionVoilure = MakeGroup(page, "GB_OptionVoilure", QString(), 16, 24, 473, 521);
    GB_OptionVoilure->setFont(SizedFont(16));
    GB_Maquette = MakeGroup(GB_OptionVoilure, "GB_Maquette", QStringLiteral("MAQUETTE, Echelle"), 25, 81, 424, 416);
    GB_Maquette->setFont(MainFont());
    GB_Maquette->setToolTip(QStringLiteral("Cet outil n'est actif que si la feuille voilure est complète."));

    MakePicture(GB_Maquette, "I_PlaneurGrand", volmaro::pictures::SailplaneSide, 200, 16, 217, 73);
    MakePicture(GB_Maquette, "I_PlaneurPetit", volmaro::pictures::SailplaneSide, 7, 32, 82, 33);

    RB_Echelle = MakeGroup(GB_Maquette, "RB_Echelle", QString(), 24, 108, 385, 33);
    RB_Echelle->setLayoutDirection(Qt::RightToLeft);
    RB_EchelleItems =
        AddItems(RB_Echelle, "RB_EchelleItems", {QStringLiteral("Réduire"), QStringLiteral("Agrandir ")}, 2, 8, 20);

    L_Facteur = MakeLabel(GB_Maquette, "L_Facteur", QStringLiteral("Facteur"), 140, 168, 60, 20);
    L_Facteur->setFont(SizedFont(16));
    L_Facteur->setEnabled(false);
    E_Echelle = Place(new EditBox(QStringLiteral("1"), GB_Maquette), "E_Echelle", 209, 160, 56, 32);
    E_Echelle->setFont(SizedFont(19));
    E_Echelle->setToolTip(
        QStringLiteral("Entrer le facteur de réduction on d'agrandissement. Exemple: Entrer 3 pour  réduire au 1/3"));
    E_Echelle->setEnabled(false);

    RB_Masse = MakeGroup(GB_Maquette, "RB_Masse", QStringLiteral("Masse"), 149, 216, 131, 79);
    RB_MasseItems = AddItems(RB_Masse, "RB_MasseItems",
                             {QStringLiteral("Conserver"), QStringLiteral("Au carré du facteur")}, 1, 22, 24);
    RB_MasseItems->button(1)->setChecked(true);
    RB_Masse->setEnabled(false);

    B_Creer = Place(new QPushButton(QStringLiteral("Créer"), GB_Maquette), "B_Creer", 24, 312, 377, 33);
    B_Creer->setEnabled(false);

    // --- Flap calculator ----------------------------------------------------------------------
    GB_Volets = MakeGroup(page, "GB_Volets", QStringLiteral("Volets"), 496, 24, 425, 521);
    GB_Volets->setFont(SizedFont(16));
    MakePicture(GB_Volets, "I_VoletEquivalent", volmaro::pictures::FlapEquivalenceSketch, 8, 48, 417, 57);
    MakePicture(GB_Volets, "I_VoletGeometrie", volmaro::pictures::FlapGeometrySketch, 48, 120, 345, 97);

    QFrame* entry = MakePanel(GB_Volets, "P_Volets", 8, 232, 401, 273, QFrame::Sunken);
    entry->setFont(SizedFont(13));

    // One raised sub-panel: its caption lines above its box.
    auto subPanel = [entry](const char* panelName, const char* boxName, const QStringList& lines, const QString& text,
                            int x, int y) {
        const int height = 16 * static_cast<int>(lines.size()) + 36;
        QFrame* panel = MakePanel(entry, panelName, x, y, 97, height, QFrame::Raised);
        for (int i = 0; i < lines.size(); ++i) MakeLabel(panel, nullptr, lines[i], 6, 4 + 16 * i, 88, 16);
        return Place(new EditBox(text, panel), boxName, 6, 8 + 16 * static_cast<int>(lines.size()), 72, 24);
    };
    eCorde = subPanel("P_Corde", "eCorde", {QStringLiteral("Corde [mm]")}, QStringLiteral("100"), 8, 8);
    eVolet = subPanel("P_Volet", "eVolet", {QStringLiteral("Volet [mm]")}, QStringLiteral("20"), 120, 8);
    eBraque =
        subPanel("P_Braque", "eBraque", {QStringLiteral("Braquage "), QStringLiteral("β [°]")}, QString(), 16, 112);
    eCourse =
        subPanel("P_Course", "eCourse", {QStringLiteral("Course"), QStringLiteral("[ mm ]")}, QString(), 152, 112);
    eEquival =
        subPanel("P_Equival", "eEquival", {QStringLiteral("α [°]"), QStringLiteral("Equivalent")}, QString(), 296, 64);
    eCm0 = subPanel("P_Cm0", "eCm0", {QStringLiteral("Cm0")}, QString(), 296, 160);
    const QString decimalHint = QStringLiteral("Pour les valeurs décimales, le séparateur est le POINT.");
    for (EditBox* box : {eCorde, eVolet, eBraque, eCourse}) box->setToolTip(decimalHint);
    eEquival->setReadOnly(true);
    eCm0->setReadOnly(true);

    MakeLabel(entry, "L_BraqueCourse", QStringLiteral("<===>"), 114, 150, 38, 16);
    MakeLabel(entry, "L_VersEquival", QStringLiteral("===>"), 256, 96, 36, 16);
    MakeLabel(entry, "L_VersCm0", QStringLiteral("===>"), 256, 184, 36, 16);

    bCalculVolet = Place(new QPushButton(QStringLiteral("Calcul"), entry), "bCalculVolet", 24, 216, 209, 33);
    bCalculVolet->setEnabled(false);

    // --- Handlers -------------------------------------------------------------------------
    using volmaro::ui::OnUserEvent;
    OnUserEvent(RB_EchelleItems, &QButtonGroup::idClicked, this, &TToolsPage::RB_EchelleClick);
    E_Echelle->SetKeyPressHandler([this](int key, const QString&) { E_EchelleKeyPress(key); });
    OnUserEvent(B_Creer, &QPushButton::clicked, this, &TToolsPage::B_CreerClick);
    // The key handlers run for every typed character, before it enters its box.
    eBraque->SetKeyPressHandler([this](int, const QString&) { eBraqueKeyPress(); });
    eCourse->SetKeyPressHandler([this](int, const QString&) { eCourseKeyPress(); });
    eCorde->SetChangeHandler([this] { eCordeChange(); });
    eVolet->SetChangeHandler([this] { eCordeChange(); });
    OnUserEvent(bCalculVolet, &QPushButton::clicked, this, &TToolsPage::bCalculVoletClick);

    // What the window asked before.
    if (pendingCaption_) SetWingCaption(*pendingCaption_);
    if (pendingScaleTool_) EnableScaleTool(*pendingScaleTool_);
    pendingCaption_.reset();
    pendingScaleTool_.reset();
}

void TToolsPage::SetWingCaption(const QString& caption)
{
    if (!ControlsMade()) {
        pendingCaption_ = caption;
        return;
    }
    GB_OptionVoilure->setTitle(caption);
}

void TToolsPage::EnableScaleTool(bool on)
{
    if (!ControlsMade()) {
        pendingScaleTool_ = on;
        return;
    }
    GB_OptionVoilure->setEnabled(on);
}

// --- Scale-model tool --------------------------------------------------------------------------

namespace {

const QString kChooseDirection = QStringLiteral("Choisir Réduire ou Agrandir");

}  // namespace

void TToolsPage::ClearDirection()
{
    // A radio group with no item chosen.
    RB_EchelleItems->setExclusive(false);
    for (QAbstractButton* button : RB_EchelleItems->buttons()) button->setChecked(false);
    RB_EchelleItems->setExclusive(true);
}

void TToolsPage::RB_EchelleClick()
{
    if (links_.wingStarted && links_.wingStarted()) {
        L_Facteur->setEnabled(true);
        E_Echelle->setEnabled(true);
        RB_Masse->setEnabled(true);
        E_Echelle->setFocus();
        return;
    }
    ClearDirection();
    volmaro::ui::Dialogs().Message(QStringLiteral("Feuille voilure incomplète"));
}

void TToolsPage::E_EchelleKeyPress(int key)
{
    if (key != Qt::Key_Return) return;
    if (!volmaro::tools::IsValidFactor(volmaro::ui::S(E_Echelle->Text()))) {
        volmaro::ui::Dialogs().Message(QStringLiteral("Entrée non valide"));
        return;
    }
    // A factor without a direction could not be applied.
    if (RB_EchelleItems->checkedId() < 0) {
        volmaro::ui::Dialogs().Message(kChooseDirection);
        return;
    }
    B_Creer->setEnabled(true);
}

void TToolsPage::B_CreerClick()
{
    const int direction = RB_EchelleItems->checkedId();
    if (direction < 0) {
        volmaro::ui::Dialogs().Message(kChooseDirection);
        return;
    }
    const std::string factorText = volmaro::ui::S(E_Echelle->Text());
    if (!volmaro::tools::IsValidFactor(factorText)) {
        volmaro::ui::Dialogs().Message(QStringLiteral("Entrée non valide"));
        return;
    }
    const double k = volmaro::tools::AppliedFactor(
        volmaro::StrToFloat(factorText),
        direction == 0 ? volmaro::tools::Direction::Reduce : volmaro::tools::Direction::Enlarge);
    const auto rule =
        RB_MasseItems->checkedId() == 0 ? volmaro::tools::MassRule::Keep : volmaro::tools::MassRule::SquareOfFactor;
    // Every value is read before any is written: a text that is not a number changes nothing.
    const volmaro::tools::ScaledTexts scaled = volmaro::tools::ScaleTexts(links_.planformTexts(), k, rule);

    B_Creer->setEnabled(false);
    links_.writePlanform(scaled);

    E_Echelle->SetText(QStringLiteral("1"));
    L_Facteur->setEnabled(false);
    E_Echelle->setEnabled(false);
    ClearDirection();
    links_.showPlanform();
}

// --- Flap calculator ---------------------------------------------------------------------------

void TToolsPage::eBraqueKeyPress()
{
    eCourse->SetText(QString());
    eEquival->SetText(QString());
    bCalculVolet->setEnabled(true);
}

void TToolsPage::eCourseKeyPress()
{
    eBraque->SetText(QString());
    eEquival->SetText(QString());
    bCalculVolet->setEnabled(true);
}

void TToolsPage::eCordeChange()
{
    eBraque->SetText(QString());
    eCourse->SetText(QString());
    eEquival->SetText(QString());
}

void TToolsPage::bCalculVoletClick()
{
    using volmaro::ui::Q;
    using volmaro::ui::S;
    volmaro::tools::FlapBoxes boxes{S(eCorde->Text()),  S(eVolet->Text()),   S(eBraque->Text()),
                                    S(eCourse->Text()), S(eEquival->Text()), S(eCm0->Text())};
    boxes = volmaro::tools::CalculateFlap(boxes);
    eBraque->SetText(Q(boxes.deflection));
    eCourse->SetText(Q(boxes.travel));
    eEquival->SetText(Q(boxes.equivalent));
    eCm0->SetText(Q(boxes.cm0));
    bCalculVolet->setEnabled(false);
}

// --- Enter -------------------------------------------------------------------------------------

void TToolsPage::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    QWidget* focus = QApplication::focusWidget();
    if (!enter || !focus) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The factor box checks the factor on Enter and presses nothing.
    QPushButton* button = nullptr;
    if (GB_Volets->isAncestorOf(focus))
        button = bCalculVolet;
    else if (GB_Maquette->isAncestorOf(focus) && focus != E_Echelle)
        button = B_Creer;
    if (button && button->isEnabled()) {
        button->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
