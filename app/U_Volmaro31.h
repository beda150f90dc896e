#pragma once
// The main window: page control with the pages "Principale", "Voilure" and
// "Maquettes et outils", the main menu, and the module values shared by its handlers.
// The window's code is split by subsystem:
//   app/U_Volmaro31.cpp        construction, menus, FormCreate, FillProfileCombo
//   app/MainPageLayout.cpp     controls of the page "Principale"
//   planform/PlanformPageLayout.cpp, tools/ToolsPageLayout.cpp   the two other pages
//   app/Navigation.cpp         page changes and menu titles
//   app/BankSelection.cpp      selecting a glider or a profile
//   app/BankEditing.cpp        the menus "Hangar" and "Banque de profils", "Supprime", "Terminé"
//   memory/MemoryCommands.cpp  the menu "Mémoire" and "Memoriser"
//   app/HelpAbout.cpp          "Comment ça marche ?" and "A Propos"
//   aero/CalcPage.cpp          the calculation applied to the page and its controls
//   aero/Charts.cpp            the moment chart and the speed polar
//   tables/TableCommands.cpp   saving and opening tables through the file dialogs
// A menu title is enabled and disabled with QMenu::setEnabled (its title in the menu bar
// follows), and tested with QMenu::isEnabled.
#include <QMainWindow>

#include "aero/ModelCalculation.h"

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QComboBox;
class QWidget;
class QScrollArea;

namespace volmaro::ui {
class StringGrid;
class TrackBar;
class UpDown;
class EditBox;
class Canvas;
}

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Run once the window and all its controls exist, before it is first shown.
    void FormCreate();

    // --- Module values ------------------------------------------------------------------
    int CurrentGliderRow = 1;
    int CurrentProfileRow = 1;
    int ActiveBank = 0;  // 0 none, 1 hangar, 2 profile bank
    int PlanformScale = 0;
    int ReMinChord = 0;
    int PlanformOriginX = 0;
    int PlanformOriginY = 0;
    volmaro::SpeedPolar Polar;  // PolarPoints and BestGlideRatio

    // --- Client area, page control and pages ---------------------------------------------
    // The window's client area scrolls (its bars stay hidden); PC1 sits in it at 0, 0.
    QScrollArea* ClientArea = nullptr;
    QTabWidget* PC1 = nullptr;
    QWidget* TS_principale = nullptr;
    QWidget* TS_Voilure = nullptr;
    QWidget* TS_MAquette = nullptr;

    // --- Menu ---------------------------------------------------------------------------
    QMenu* M_Voilure = nullptr;
    QAction* SM_NouvelleVoilure = nullptr;
    QAction* SM_ChargerVoilure = nullptr;
    QAction* SM_EnregistreVoilure = nullptr;
    QMenu* M_Pfl = nullptr;
    QAction* SM_ChargePfl = nullptr;
    QAction* SM_ModifPfl = nullptr;
    QAction* SM_Ajouter = nullptr;
    QAction* SM_SupPfl = nullptr;
    QAction* SM_EnrPfl = nullptr;
    QMenu* M_Memoire = nullptr;
    QAction* SM_NouvelleMemoire = nullptr;
    QAction* SM_ChargeMemoire = nullptr;
    QAction* SM_Voir = nullptr;
    QAction* SM_AjouMemoire = nullptr;
    QAction* SM_EnregistreMemoire = nullptr;
    QMenu* M_Hangar = nullptr;
    QAction* SM_NouveauPlr = nullptr;
    QAction* SM_ChargerPlaneur = nullptr;
    QAction* SM_ModPlr = nullptr;
    QAction* SM_AjouPlr = nullptr;
    QAction* SM_SupPlr = nullptr;
    QAction* SM_SavePlr = nullptr;
    QMenu* M_aide = nullptr;
    QAction* SM_Aide = nullptr;
    QAction* SM_Apropos = nullptr;

    // --- Page "Principale" --------------------------------------------------------------
    QLabel* L_Hangar = nullptr;
    volmaro::ui::StringGrid* G_Planeurs = nullptr;
    QLabel* L_BankPfl = nullptr;
    volmaro::ui::StringGrid* G_profils = nullptr;
    QLabel* L_PflSup = nullptr;
    QPushButton* B_Sup = nullptr;
    QPushButton* B_Ok = nullptr;
    volmaro::ui::StringGrid* G_Geometrie = nullptr;
    QGroupBox* GB_ReMin = nullptr;  // "Calcul du Re minimum"
    volmaro::ui::EditBox* E_CordeMin = nullptr;
    volmaro::ui::EditBox* E_ReMin = nullptr;
    QLabel* Image1 = nullptr;
    QGroupBox* GB_Calcul = nullptr;
    QPushButton* B_ChangeGeo = nullptr;
    QPushButton* B_Recalcul = nullptr;
    volmaro::ui::StringGrid* G_Equilibre = nullptr;
    volmaro::ui::StringGrid* G_Aero = nullptr;
    volmaro::ui::UpDown* UD_Cz = nullptr;
    volmaro::ui::EditBox* E_CzPfl = nullptr;
    volmaro::ui::EditBox* E_CdG = nullptr;
    volmaro::ui::TrackBar* TB_CdG = nullptr;
    QPushButton* B_memorise = nullptr;
    QPlainTextEdit* M_1 = nullptr;
    volmaro::ui::Canvas* I_Moment = nullptr;
    volmaro::ui::Canvas* I_polaire1 = nullptr;

    // --- Page "Voilure" -----------------------------------------------------------------
    volmaro::ui::EditBox* E_SaisieVoilure = nullptr;
    QComboBox* CB_Profils = nullptr;
    volmaro::ui::EditBox* E_Masse = nullptr;
    volmaro::ui::StringGrid* G_Voilure = nullptr;
    volmaro::ui::StringGrid* G_Stab = nullptr;
    volmaro::ui::EditBox* E_AngleStab = nullptr;
    volmaro::ui::EditBox* E_BaBa = nullptr;
    volmaro::ui::Canvas* I_Plan = nullptr;
    volmaro::ui::EditBox* E_cdgPlan = nullptr;
    volmaro::ui::TrackBar* TB_CdGPlan = nullptr;
    QPushButton* B_Transmettre = nullptr;
    volmaro::ui::EditBox* E_YCdg = nullptr;
    QWidget* RB_CordeMin = nullptr;  // radio group "Position" (a QGroupBox)
    QButtonGroup* RB_CordeMinItems = nullptr;  // its items: id 0 "A: Saumon ", 1 "B: Panneau"
    volmaro::ui::EditBox* eAAile = nullptr;
    volmaro::ui::EditBox* eEnvAile = nullptr;
    volmaro::ui::EditBox* eAStab = nullptr;
    volmaro::ui::EditBox* eEnvStab = nullptr;
    volmaro::ui::EditBox* eLevStab = nullptr;

    // --- Page "Maquettes et outils" -----------------------------------------------------
    QGroupBox* GB_OptionVoilure = nullptr;
    QGroupBox* GB_Maquette = nullptr;  // "MAQUETTE, Echelle"
    QGroupBox* RB_Echelle = nullptr;   // items: id 0 "Réduire", 1 "Agrandir "
    QButtonGroup* RB_EchelleItems = nullptr;
    QLabel* L_Facteur = nullptr;
    volmaro::ui::EditBox* E_Echelle = nullptr;
    QGroupBox* RB_Masse = nullptr;     // items: id 0 "Conserver", 1 "Au carré du facteur"
    QButtonGroup* RB_MasseItems = nullptr;
    QPushButton* B_Creer = nullptr;
    QGroupBox* GB_Volets = nullptr;
    volmaro::ui::EditBox* eCorde = nullptr;
    volmaro::ui::EditBox* eVolet = nullptr;
    volmaro::ui::EditBox* eBraque = nullptr;
    volmaro::ui::EditBox* eCourse = nullptr;
    volmaro::ui::EditBox* eEquival = nullptr;
    volmaro::ui::EditBox* eCm0 = nullptr;
    QPushButton* bCalculVolet = nullptr;

    // --- Start-up -----------------------------------------------------------------------
    void FillProfileCombo();

    // --- Navigation and menu titles -----------------------------------------------------
    // Makes a page the active one from code: the page's shown handler runs when it comes
    // into view, PC1Change does not run.
    void SelectPage(QWidget* page);
    // Resets the client area's vertical scroll position to 0.
    void ResetVerticalScroll();
    void PC1Change();
    void TS_principaleShow();
    void TS_VoilureShow();
    void M_VoilureClick();
    void M_PflClick();
    void M_HangarClick();

    // --- Selecting a glider or a profile ------------------------------------------------
    void G_PlaneursSelectCell(int col, int row);
    void G_profilsSelectCell(int col, int row);

    // --- Editing the hangar and the profile bank -------------------------------------------
    // The state of the two banks is held by controls: M_Hangar enabled = display state,
    // L_PflSup shown = deleting state, GB_Calcul shown = results shown, B_Ok shown = an edit
    // or a deletion is open.
    void SM_ChargerPlaneurClick();
    void SM_SavePlrClick();
    void SM_ChargePflClick();
    void SM_EnrPflClick();
    void SM_NouveauPlrClick();
    void SM_AjouPlrClick();
    void SM_AjouterClick();
    void SM_ModPlrClick();
    void SM_ModifPflClick();
    void SM_SupPlrClick();
    void SM_SupPflClick();
    void B_SupClick();
    void B_OkClick();

    // --- Results memory -----------------------------------------------------------------
    void SM_AjouMemoireClick();  // "Memoriser"
    void SM_NouvelleMemoireClick();
    void SM_ChargeMemoireClick();
    void SM_VoirClick();
    void SM_EnregistreMemoireClick();

    // --- Calculation and its controls ---------------------------------------------------
    void MatchGliderProfile();
    void SetCalculationDefaults(int row);
    void CalculateModel(int row);
    void DrawMomentChart(const volmaro::MomentChart& chart);
    void DrawSpeedPolar(const volmaro::ModelResult& result);
    void UD_CzClick();
    void TB_CdGChange();
    void TB_CdGPlanChange();
    void E_CordeMinChange();
    void B_ChangeGeoClick();
    void B_RecalculClick();
    // The planform is redrawn by its own editor; until it exists the redraw does nothing.
    void RedrawPlanform();

    // --- Tables through the file dialogs (kind 1 hangar, 2 profile bank, 3 memory) ------
    void SaveTable(volmaro::ui::StringGrid* grid, int kind);
    void OpenTable(volmaro::ui::StringGrid* grid, int kind);

    // --- Help and about box ---------------------------------------------------------------
    void SM_AideClick();
    void SM_AproposClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreateSteps();
    void BuildMenu();
    void BuildMainPage();
    void BuildPlanformPage();
    void BuildToolsPage();
    void ConnectHandlers();
    void ConnectCalculationHandlers();  // aero/CalcPage.cpp
    void ConnectBankHandlers();         // app/BankEditing.cpp
    void ConnectMemoryHandlers();       // memory/MemoryCommands.cpp
};

// The three windows, created at start-up and kept until the end.
extern TForm1* Form1;
class TF_Memoire;
extern TF_Memoire* F_Memoire;
class TAboutBox;
extern TAboutBox* AboutBox;
