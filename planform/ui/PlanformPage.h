#pragma once
// The page "Voilure": the model's name, profile and mass, the wing and tail panel grids
// entered with Enter, the centre-of-gravity controls and sketches, the planform image, the
// result boxes and the transmit button; the menu "Voilure" acts on it. The figures and the
// drawing are computed by the core (planform/Planform.h) and applied here.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/ui/ModuleValues.h"
#include "controls/LazyPage.h"
#include "tools/ScaleModel.h"

class QButtonGroup;
class QComboBox;
class QPushButton;

namespace volmaro::ui {
class Canvas;
class EditBox;
class StringGrid;
class TrackBar;
}  // namespace volmaro::ui

// Its controls are made when the page is first shown or first used (see LazyPage).
class TPlanformPage : public volmaro::ui::LazyPage {
    Q_OBJECT
public:
    struct Links {
        std::function<void(int position)> cgMoved;        // TB_CdGPlan moved: the main page's bar follows
        std::function<void(bool on)> scaleToolEnabled;    // GB_OptionVoilure enabled or not
        std::function<void(const QString&)> wingCaption;  // GB_OptionVoilure's caption
        // The transmission: the hangar row written (its row number back), the main page's
        // minimum chord, the glider calculated, the page "Principale" shown.
        std::function<int(const std::vector<std::string>& cells)> writeHangarRow;
        std::function<void(int chord)> setMinChord;
        std::function<void(int row)> calculateGlider;
        std::function<void()> showMainPage;
    };

    TPlanformPage(ModuleValues& values, QWidget* parent = nullptr);
    void SetLinks(Links links) { links_ = std::move(links); }
    // Called after each redraw and when the wing is emptied (the page "Pesée" follows).
    void SetWingChangedHandler(std::function<void()> handler) { wingChanged_ = std::move(handler); }

    // Start-up: the titles of the panel grids and their first panel number.
    void WriteTitles();
    // FillProfileCombo: the bank's profiles and "Quelconque" in the profile list.
    void FillProfileCombo(const std::vector<std::string>& profileNames);
    // The main page's track bar moved: TB_CdGPlan follows (its handler runs on a change).
    void SetCgPosition(int position);
    // The page comes into view: the entry starts at the model's name.
    void FocusEntry();

    // The menu "Voilure".
    void NewWing();        // "Nouvelle voilure"
    void LoadWing();       // "Charger *.AIL"
    void SaveWing();       // "Enregistrer *.AIL"
    void PrintTemplate();  // "Imprimer le gabarit…"

    // The scale-model tool: whether the wing has its first length, the texts it scales,
    // and the scaled texts written back, then drawn.
    bool WingStarted() const;
    volmaro::tools::ScaledTexts ScaleableTexts();
    void WriteScaled(const volmaro::tools::ScaledTexts& texts);

    // For the page "Pesée": the wing's CG line X(P) when a wing is on the page (its panels
    // read without error), the model's name, and TB_CdGPlan's position.
    std::optional<volmaro::planform::CgLine> WingCgLine() const;
    std::string ModelName() const;
    int CgPosition() const;

private:
    void MakeControls() override;

    void E_SaisieVoilureKeyPress(int key);
    void E_MasseKeyPress(int key);
    void G_VoilureKeyDown(int key);
    void G_StabKeyDown(int key);
    void PanelGridEnter(volmaro::ui::StringGrid* grid);
    void E_AngleStabKeyPress(int key);
    void E_BaBaKeyPress(int key);
    void TB_CdGPlanChange();
    void E_YCdgChange();
    void RB_CordeMinClick();
    void B_TransmettreClick();

    // Rebuilds the picture and the figures; a conversion error ends it, after what was
    // reached is shown.
    void RedrawPlanform();
    void ClearPlanform();
    void Apply(const volmaro::planform::RunResult& run);
    volmaro::planform::PageInputs Inputs() const;
    // The number check of the entry; a text that fails it shows "Entrée non valide".
    bool CheckNumber(const QString& text) const;
    void EnableWing();

    ModuleValues& values_;
    Links links_;
    std::function<void()> wingChanged_;

    // TB_CdGPlan's position when the page is made.
    static constexpr int kCgPlanStart = 10;
    // What the window asked of the page before its controls were made, in its order, and
    // the position TB_CdGPlan then has.
    struct Pending {
        bool titles = false;
        std::vector<std::vector<std::string>> profileLists;
        int cgPosition = kCgPlanStart;
    };
    Pending pending_;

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
    QWidget* RB_CordeMin = nullptr;            // radio group "Position" (a QGroupBox)
    QButtonGroup* RB_CordeMinItems = nullptr;  // its items: id 0 "A: Saumon ", 1 "B: Panneau"
    volmaro::ui::EditBox* eAAile = nullptr;
    volmaro::ui::EditBox* eEnvAile = nullptr;
    volmaro::ui::EditBox* eAStab = nullptr;
    volmaro::ui::EditBox* eEnvStab = nullptr;
    volmaro::ui::EditBox* eLevStab = nullptr;
};
