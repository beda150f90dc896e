// The main window: construction, main menu, the creation handler FormCreate and the
// profile list of the planform page.
#include "app/U_Volmaro31.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

#include "app/Layout.h"
#include "controls/Guard.h"
#include "controls/StringGrid.h"
#include "controls/UserEvent.h"
#include "tables/TableOps.h"

TForm1* Form1 = nullptr;

namespace {

QAction* AddItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QMenu* AddMenu(QMenuBar* bar, const char* name, const QString& title)
{
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(QString::fromLatin1(name));
    return menu;
}

void SetTitles(volmaro::ui::StringGrid* grid, int row, std::initializer_list<const char*> texts)
{
    int col = 0;
    for (const char* text : texts) grid->SetCellText(col++, row, QString::fromUtf8(text));
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("VOLMARO 31"));
    setFont(volmaro::layout::MainFont());
    // Place at design; FormCreate puts the window at its working place.
    move(197, 175);
    resize(958, 707);

    // The client area scrolls with hidden bars; its content is the page control.
    ClientArea = new QScrollArea(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setFrameShape(QFrame::NoFrame);
    ClientArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ClientArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ClientArea->setWidgetResizable(false);
    auto* client = new QWidget;
    client->setObjectName(QStringLiteral("ClientContent"));
    client->resize(942, 640);
    ClientArea->setWidget(client);
    setCentralWidget(ClientArea);

    PC1 = volmaro::layout::Place(new QTabWidget(client), "PC1", 0, 0, 942, 640);
    PC1->setTabPosition(QTabWidget::South);
    PC1->setUsesScrollButtons(false);
    TS_principale = new QWidget;
    TS_principale->setObjectName(QStringLiteral("TS_principale"));
    TS_Voilure = new QWidget;
    TS_Voilure->setObjectName(QStringLiteral("TS_Voilure"));
    TS_MAquette = new QWidget;
    TS_MAquette->setObjectName(QStringLiteral("TS_MAquette"));
    PC1->addTab(TS_principale, QStringLiteral("Principale"));
    PC1->addTab(TS_Voilure, QStringLiteral("Voilure"));
    PC1->addTab(TS_MAquette, QStringLiteral("Maquettes et outils"));
    {
        // The page shown at design is the third one.
        const QSignalBlocker blocker(PC1);
        PC1->setCurrentWidget(TS_MAquette);
    }

    BuildMenu();
    BuildMainPage();
    BuildPlanformPage();
    BuildToolsPage();
    ConnectHandlers();
    ConnectCalculationHandlers();
    ConnectBankHandlers();
    ConnectMemoryHandlers();
}

TForm1::~TForm1() = default;

void TForm1::BuildMenu()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MM_Grille"));

    M_Voilure = AddMenu(bar, "M_Voilure", QStringLiteral("Voilure"));
    SM_NouvelleVoilure = AddItem(M_Voilure, "SM_NouvelleVoilure", QStringLiteral("Nouvelle voilure"));
    SM_ChargerVoilure = AddItem(M_Voilure, "SM_ChargerVoilure", QStringLiteral("Charger *.AIL"));
    SM_EnregistreVoilure =
        AddItem(M_Voilure, "SM_EnregistreVoilure", QStringLiteral("Enregistrer *.AIL"));

    M_Pfl = AddMenu(bar, "M_Pfl", QStringLiteral("Banque de profils"));
    SM_ChargePfl = AddItem(M_Pfl, "SM_ChargePfl", QStringLiteral("Charger  *.Cmo"));
    SM_ModifPfl = AddItem(M_Pfl, "SM_ModifPfl", QStringLiteral("Modifier"));
    SM_Ajouter = AddItem(M_Pfl, "SM_Ajouter", QStringLiteral("Ajouter"));
    SM_SupPfl = AddItem(M_Pfl, "SM_SupPfl", QStringLiteral("Supprimer"));
    SM_EnrPfl = AddItem(M_Pfl, "SM_EnrPfl", QStringLiteral("Enregistrer *.Cmo"));

    M_Memoire = AddMenu(bar, "M_Memoire", QStringLiteral("Mémoire"));
    SM_NouvelleMemoire = AddItem(M_Memoire, "SM_NouvelleMemoire", QStringLiteral("Nouveau"));
    SM_ChargeMemoire = AddItem(M_Memoire, "SM_ChargeMemoire", QStringLiteral("Charger *.Mem"));
    SM_Voir = AddItem(M_Memoire, "SM_Voir", QStringLiteral("Voir"));
    SM_AjouMemoire = AddItem(M_Memoire, "SM_AjouMemoire", QStringLiteral("Ajouter"));
    SM_AjouMemoire->setEnabled(false);
    SM_EnregistreMemoire =
        AddItem(M_Memoire, "SM_EnregistreMemoire", QStringLiteral("Enregistrer *.Mem"));

    M_Hangar = AddMenu(bar, "M_Hangar", QStringLiteral("Hangar"));
    SM_NouveauPlr = AddItem(M_Hangar, "SM_NouveauPlr", QStringLiteral("Nouveau"));
    SM_ChargerPlaneur = AddItem(M_Hangar, "SM_ChargerPlaneur", QStringLiteral("Charger *.HAN"));
    SM_ModPlr = AddItem(M_Hangar, "SM_ModPlr", QStringLiteral("Modifier"));
    SM_AjouPlr = AddItem(M_Hangar, "SM_AjouPlr", QStringLiteral("Ajouter"));
    SM_SupPlr = AddItem(M_Hangar, "SM_SupPlr", QStringLiteral("Supprimer"));
    SM_SavePlr = AddItem(M_Hangar, "SM_SavePlr", QStringLiteral("Enregistrer *.HAN"));

    M_aide = AddMenu(bar, "M_aide", QStringLiteral("? Aide ?"));
    SM_Aide = AddItem(M_aide, "SM_Aide", QStringLiteral("Comment ça marche ?"));
    SM_Apropos = AddItem(M_aide, "SM_Apropos", QStringLiteral("A Propos"));
}

void TForm1::ConnectHandlers()
{
    using volmaro::ui::OnUserEvent;
    // A menu title reports its opening before any item can be chosen.
    OnUserEvent(M_Voilure, &QMenu::aboutToShow, this, &TForm1::M_VoilureClick);
    OnUserEvent(M_Pfl, &QMenu::aboutToShow, this, &TForm1::M_PflClick);
    OnUserEvent(M_Hangar, &QMenu::aboutToShow, this, &TForm1::M_HangarClick);

    OnUserEvent(SM_Aide, &QAction::triggered, this, &TForm1::SM_AideClick);
    OnUserEvent(SM_Apropos, &QAction::triggered, this, &TForm1::SM_AproposClick);

    // The page control reports only the page changes that the user makes; SelectPage blocks
    // the report for a page chosen from code.
    OnUserEvent(PC1, &QTabWidget::currentChanged, this, &TForm1::PC1Change);
    // A page's shown handler runs whenever the page comes into view.
    TS_principale->installEventFilter(this);
    TS_Voilure->installEventFilter(this);
    // The wheel does not scroll the client area, whose bars are hidden.
    ClientArea->viewport()->installEventFilter(this);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ClientArea->viewport() && event->type() == QEvent::Wheel) return true;
    // Shows that the window system sends when the window comes back from being minimised
    // are not page changes.
    if (event->type() == QEvent::Show && !event->spontaneous()) {
        if (watched == TS_principale)
            volmaro::ui::RunGuarded([this] { TS_principaleShow(); });
        else if (watched == TS_Voilure)
            volmaro::ui::RunGuarded([this] { TS_VoilureShow(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::FormCreate()
{
    // The first failure is shown in one error box and ends the creation; the window opens
    // all the same with what was done.
    volmaro::ui::RunGuarded([this] { FormCreateSteps(); });
}

void TForm1::FormCreateSteps()
{
    using volmaro::ui::StringGrid;

    // 1. Every number of the program is read and written with the point: the number layer
    //    never consults the locale, so there is nothing to set for the whole process.

    // 2. The working place of the window.
    move(10, 10);
    resize(950, 700);

    // 3. The client area scrolls over the window's size; the view stays at the top.
    ClientArea->widget()->resize(950, 700);
    QScrollBar* vertical = ClientArea->verticalScrollBar();
    vertical->setValue(vertical->maximum());
    vertical->setValue(0);

    // 4.
    B_Ok->hide();
    B_Sup->hide();

    // 5. Sizes of the results grids and of the bank tables from their own dimensions.
    G_Geometrie->resize(G_Geometrie->Table().ColumnCount() * G_Geometrie->DefaultColWidth(),
                        G_Geometrie->Table().RowCount() * G_Geometrie->DefaultRowHeight());
    G_Aero->resize(G_Aero->Table().ColumnCount() * G_Aero->DefaultColWidth(), G_Geometrie->height());
    G_Equilibre->resize(200, G_Geometrie->height());
    G_Planeurs->resize(G_Planeurs->Table().ColumnCount() * G_Planeurs->DefaultColWidth() + 40,
                       2 * G_Planeurs->DefaultRowHeight() + 10);
    G_profils->resize(G_profils->Table().ColumnCount() * G_profils->DefaultColWidth() + 40,
                      2 * G_profils->DefaultRowHeight() + 10);

    // 6. The profile bank in row display (its select-cell handler sees row 1), its titles.
    volmaro::DisableTableEditing(G_profils->Table());
    SetTitles(G_profils, 0, {"Profil", "Alpha 0", "Cmo", "Cz max"});

    // 7. The hangar in row display: its select-cell handler makes row 1 the current glider.
    volmaro::DisableTableEditing(G_Planeurs->Table());
    SetTitles(G_Planeurs, 0,
              {"Planeur", "Enverg[mm]", "Profil", "Aaile [dm2]", "EnvStab[cm]", "Astab[dm2]",
               "LevStab cm]", "masse [g]"});

    // 8. Titles of the results grids and of the panel grids.
    SetTitles(G_Geometrie, 0, {"ChargeAl", "VolStab"});
    SetTitles(G_Geometrie, 1, {"[ g/dm2 ]", "[ -- ]"});
    SetTitles(G_Aero, 0, {"Ang.Attak", "   TAS", " Foyer", "  Re Moy", " Finesse"});
    SetTitles(G_Aero, 1, {"   [ ° ]", " [ km/h ]", " [%C.Moy]", "    [ - ]", "   [ - ]"});
    G_Equilibre->SetColWidth(0, 50);
    G_Equilibre->SetCellText(0, 0, QStringLiteral("Angle V"));
    G_Equilibre->SetCellText(0, 2, QStringLiteral("   [ ° ]"));
    G_Equilibre->SetColWidth(1, 50);
    G_Equilibre->SetCellText(1, 0, QStringLiteral("Marge"));
    G_Equilibre->SetCellText(1, 1, QStringLiteral("statique"));
    G_Equilibre->SetCellText(1, 2, QStringLiteral("    [%]"));
    G_Equilibre->SetColWidth(2, 90);
    G_Equilibre->SetCellText(2, 0, QStringLiteral("Sensibilité du"));
    G_Equilibre->SetCellText(2, 1, QStringLiteral("stab pendulaire"));
    G_Equilibre->SetCellText(2, 2, QStringLiteral("[ d Cz / °AngleV ]"));
    for (StringGrid* grid : {G_Voilure, G_Stab}) {
        SetTitles(grid, 0, {"Panneau", "Long.", "Corde E", "Corde S", "Flèche"});
        grid->SetCellText(0, 1, QStringLiteral("1"));
    }

    // 9.
    L_Hangar->setText(QStringLiteral("HANGAR: ....Hangar.HAN"));
    L_BankPfl->setText(QStringLiteral("Banque Profils: ....Profils.CMO"));

    // 10. The default hangar and profile bank of the working folder.
    volmaro::LoadTableFile(G_Planeurs->Table(), "Hangar.HAN");
    volmaro::LoadTableFile(G_profils->Table(), "Profils.CMO");

    // 11.
    FillProfileCombo();

    // 12 to 14. The first glider of the hangar, calculated.
    MatchGliderProfile();
    SetCalculationDefaults(1);
    CalculateModel(1);

    // 15.
    GB_OptionVoilure->setTitle(QStringLiteral(" AUCUNE VOILURE CHARGEE !"));

    // 16. The first page, chosen from code: PC1Change does not run.
    SelectPage(TS_principale);
}

void TForm1::FillProfileCombo()
{
    // The combo keeps its text while items are added, as an editable combo without a
    // chosen item does.
    const QString text = CB_Profils->currentText();
    const volmaro::TextTable& bank = G_profils->Table();
    for (int row = 1; row < bank.RowCount(); ++row)
        CB_Profils->addItem(QString::fromStdString(bank.Cell(0, row)));
    CB_Profils->addItem(QStringLiteral("Quelconque"));
    CB_Profils->setCurrentIndex(-1);
    CB_Profils->setEditText(text);
}
