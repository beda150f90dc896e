#pragma once
// The page "Maquettes et outils": the scale-model tool in the group GB_OptionVoilure and
// the flap calculator in the group "Volets".
#include <functional>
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
class TToolsPage : public volmaro::ui::LazyPage {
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
    void SetLinks(Links links) { links_ = std::move(links); }

    // The caption of the scale-model group, naming the wing it would scale.
    void SetWingCaption(const QString& caption);
    // The scale-model tool is usable once a complete model is on the page "Voilure".
    void EnableScaleTool(bool on);

protected:
    // Enter where no control uses it presses the button of its group.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void MakeControls() override;

    void RB_EchelleClick();
    void E_EchelleKeyPress(int key);
    void B_CreerClick();
    void eBraqueKeyPress();
    void eCourseKeyPress();
    void eCordeChange();
    void bCalculVoletClick();
    void ClearDirection();

    Links links_;

    // What the window asked of the page before its controls were made.
    std::optional<QString> pendingCaption_;
    std::optional<bool> pendingScaleTool_;

    QGroupBox* GB_OptionVoilure = nullptr;
    QGroupBox* GB_Maquette = nullptr;  // "MAQUETTE, Echelle"
    QGroupBox* RB_Echelle = nullptr;   // items: id 0 "Réduire", 1 "Agrandir "
    QButtonGroup* RB_EchelleItems = nullptr;
    QLabel* L_Facteur = nullptr;
    volmaro::ui::EditBox* E_Echelle = nullptr;
    QGroupBox* RB_Masse = nullptr;  // items: id 0 "Conserver", 1 "Au carré du facteur"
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
};
