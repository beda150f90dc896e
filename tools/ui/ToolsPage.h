#pragma once
// The page "Maquettes et outils": the scale-model tool in the group GB_OptionVoilure and
// the flap calculator in the group "Volets".
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "controls/LazyPage.h"
#include "tools/ScaleModel.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

namespace volmaro::ui {
class EditBox;
}

// Its controls are made when the page is first shown or first used (see LazyPage).
struct ToolsControls;

class TToolsPage : public volmaro::ui::LazyPageOf<ToolsControls> {
    Q_OBJECT
public:
    struct Links {
        std::function<bool()> wingStarted;                           // the first wing panel has a length
        std::function<volmaro::tools::ScaledTexts()> planformTexts;  // the page "Voilure"'s texts
        // The scaled texts written on the page "Voilure", which is redrawn, then shown.
        std::function<void(const volmaro::tools::ScaledTexts&)> writePlanform;
        std::function<void()> showPlanform;
    };

    explicit TToolsPage(QWidget* parent = nullptr);
    ~TToolsPage() override;
    void SetLinks(Links links);

    // What the window asks at start, before the controls may exist: kept in the state and
    // applied when they are made.
    // The caption of the scale-model group, naming the wing it would scale.
    void SetWingCaption(const QString& caption);
    // The scale-model tool is usable once a complete model is on the page "Voilure".
    void EnableScaleTool(bool on);

protected:
    // Enter where no control uses it presses the button of its group.
    void keyPressEvent(QKeyEvent* event) override;

private:
    using Controls = ToolsControls;
    void MakeControls() override;
    void ShowScaleToolState();

    void RB_EchelleClick();
    void E_EchelleKeyPress(int key);
    void B_CreerClick();
    void eBraqueKeyPress();
    void eCourseKeyPress();
    void eCordeChange();
    void bCalculVoletClick();
    // The checks of the factor and of the direction, each telling its refusal.
    bool FactorAccepted();
    bool DirectionChosen();

    struct State {
        QString wingCaption;  // GB_OptionVoilure's caption
        bool scaleToolEnabled = true;
        // The scale-model tool's steps: the direction chosen ("Réduire" or "Agrandir"), then
        // the factor's entry open, then "Créer" enabled once Enter accepted the factor.
        std::optional<volmaro::tools::Direction> direction;
        bool factorOpen = false;
        bool massOpen = false;  // stays open once opened
        bool createEnabled = false;
    };
    State state_;
    Links links_;
};
