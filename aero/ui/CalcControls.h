#pragma once
// The calculation's controls on the page "Principale": the box for the minimum Reynolds
// number, the geometry results, and the group "Calcul" with its results grids,
// lift-coefficient and centre-of-gravity controls, the button "Memoriser", the memo and the
// two charts. The page owns this object, which places these controls on the page and holds
// their handlers. The controls draw what the calculation model (app/CalculationModel.h)
// says changed and pass each gesture on to it through the page, synchronously, so that a
// failure ends the whole user action; they hold no calculation rule.
#include <functional>
#include <optional>
#include <string>

#include "aero/CalcRules.h"
#include "aero/ModelCalculation.h"
#include "controls/Anchors.h"

namespace volmaro::calc {
class CalculationModel;
struct Outcome;
enum class MemoriseBlock;
}  // namespace volmaro::calc

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QString;
class QWidget;

namespace volmaro::ui {
class Canvas;
class EditBox;
class StringGrid;
class TrackBar;
class UpDown;
}  // namespace volmaro::ui

class TCalcControls {
public:
    // A gesture for the calculation model: what it changed is applied by the page.
    using Command = std::function<volmaro::calc::Outcome(volmaro::calc::CalculationModel&)>;
    struct Links {
        std::function<void(const Command&)> act;  // the gesture run on the model, its changes shown
        std::function<void(bool on)> editHangar;  // the hangar in cell editing, or not
        std::function<void()> memorise;           // "Memoriser"
    };

    // The controls are laid out on the page, showing the boxes and bars as they start.
    TCalcControls(QWidget* page, const volmaro::CalcBoxes& start);
    void SetLinks(Links links);

    // Start-up: the results grids sized from their own dimensions, and their titles.
    void SizeResultsGrids();
    void WriteTitles();

    // What the model says changed. A run: its results on the grids, E_ReMin, the memo and
    // the charts, a maximum-lift warning shown while the geometry stands, then E_CzPfl and
    // UD_Cz lowered; the cue of an interrupted run after a failed one.
    void ShowRun(const volmaro::ModelResult& result);
    // E_CzPfl, and UD_Cz when given.
    void ShowLift(const std::string& cz, std::optional<int> upDown);
    void ShowCgBox(const std::string& text);
    void ShowChordMin(const std::string& text);
    void ShowMainBar(int position);
    // "Memoriser" enabled only while the results shown are one complete calculation of the
    // boxes' present texts; its tooltip says why not.
    void ShowMemorise(volmaro::calc::MemoriseBlock block);

    // The group "Calcul" in the page's anchors, moving down by `moveY` and growing by `growY`
    // of the page's extra height and by all its extra width; inside it, the memo and the two
    // charts share what it gained, the other controls keep their places.
    void AnchorTo(volmaro::layout::Anchors& page, double moveY, double growY);

    // The group "Calcul": its caption, and whether the results are shown.
    void SetCaption(const QString& caption);
    void ShowResultsGroup(bool shown);

private:
    // Enter in E_CzPfl or E_CdG calculates with the boxes as they stand; a centre of
    // gravity typed within the bar's range moves TB_CdG there first.
    void E_CzPflKeyPress(int key);
    void E_CdGKeyPress(int key);
    void E_CzPflChange();
    void E_CdGChange();
    void UD_CzClick();
    void TB_CdGChange();
    void E_CordeMinChange();
    void B_ChangeGeoClick();
    void ShowGeometryButtons();
    void B_RecalculClick();
    void B_memoriseClick();

    Links links_;
    volmaro::layout::Anchors calcAnchors_, momentAnchors_, polarAnchors_;
    // The geometry's edit: "Changer paramètre(s) du modèle" opens the hangar's cells and
    // gives way to "Recalculer", which closes them; both are shown at start.
    struct GeometryButtons {
        bool changeShown = true;
        bool recalculShown = true;
    };
    GeometryButtons geometryButtons_;

    QGroupBox* GB_ReMin = nullptr;
    volmaro::ui::EditBox* E_CordeMin = nullptr;
    volmaro::ui::EditBox* E_ReMin = nullptr;
    volmaro::ui::StringGrid* G_Geometrie = nullptr;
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
    QLabel* L_CalculInterrompu = nullptr;  // shown after a failed run
    QPlainTextEdit* M_1 = nullptr;
    volmaro::ui::Canvas* I_Moment = nullptr;
    volmaro::ui::Canvas* I_polaire1 = nullptr;
};
