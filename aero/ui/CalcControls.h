#pragma once
// The calculation's controls on the page "Principale": the box for the minimum Reynolds
// number, the geometry results, and the group "Calcul" with its results grids,
// lift-coefficient and centre-of-gravity controls, the button "Memoriser", the memo and the
// two charts. The page owns this object, which places these controls on the page and holds
// their handlers; what it needs of the banks (the current glider and profile, the hangar's
// cell editing) it asks of the page through its links, called synchronously so that a
// failure ends the whole user action.
#include <functional>
#include <string>

#include "aero/ModelCalculation.h"
#include "controls/Anchors.h"
#include "memory/MemoryRow.h"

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
    struct Links {
        std::function<void()> recalculate;          // CalculateModel of the current glider
        std::function<void()> restartCurrent;       // the current glider as selecting it does
        std::function<void(bool on)> editHangar;    // the hangar in cell editing, or not
        std::function<void(int position)> cgMoved;  // TB_CdG moved: the planform's bar follows
        std::function<void()> memorise;             // "Memoriser"
    };

    // The controls are laid out on the page.
    explicit TCalcControls(QWidget* page);
    void SetLinks(Links links);

    // Start-up: the results grids sized from their own dimensions, and their titles.
    void SizeResultsGrids();
    void WriteTitles();

    // The calculation's inputs that the boxes and the track bar hold.
    void ReadBoxes(volmaro::CalcInputs& in) const;
    // Writes what the run produced: grids, maximum-lift warning, E_ReMin, memo, charts; then
    // "Memoriser" and the cue of an interrupted run follow what the run was.
    void ShowResults(const volmaro::CalcInputs& in, const volmaro::ModelResult& result);
    // SetCalculationDefaults, in its two steps: the lift into E_CzPfl and UD_Cz, then TB_CdG
    // moved to a position (its handler recalculates on a real move) and E_CdG showing
    // where it stands. (The core's SetDefaultLift and SetDefaultCg state the same steps on
    // the boxes' texts.)
    void ShowDefaultLift(const volmaro::DefaultLift& lift);
    // True when the bar moved, its handler having recalculated.
    bool MoveCgBarTo(int position);
    // The planform page's track bar moved: TB_CdG follows (its handler runs on a change).
    void SetCgPosition(int position);
    // A transmitted wing's chord for the minimum Reynolds number (its handler runs on a change).
    void SetMinChord(int chord);

    // The group "Calcul" in the page's anchors, moving down by `moveY` and growing by `growY`
    // of the page's extra height and by all its extra width; inside it, the memo and the two
    // charts share what it gained, the other controls keep their places.
    void AnchorTo(volmaro::layout::Anchors& page, double moveY, double growY);

    // The group "Calcul": its caption, and whether the results are shown.
    void SetCaption(const QString& caption);
    void ShowResultsGroup(bool shown);

    // The shown texts that a memorised row copies from the calculation: the boxes as they
    // stand and the results that the runs left shown.
    volmaro::memory::ShownResults Shown() const;

private:
    // Enter in E_CzPfl or E_CdG calculates with the boxes as they stand; a centre of
    // gravity typed within the bar's range moves TB_CdG there first.
    void E_CzPflKeyPress(int key);
    void E_CdGKeyPress(int key);
    // "Memoriser" is enabled only while the results shown are one complete calculation of
    // the boxes' present texts; its tooltip says why not.
    void UpdateMemorise();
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
    // The results texts as the runs left them on the grids and in E_ReMin.
    volmaro::memory::ShownResults shown_;
    // The last run: whether it failed, and the box texts of the last complete one.
    struct RunMark {
        bool failed = true;  // no complete run yet
        std::string cz, cdg, chordMin;
    };
    RunMark run_;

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
