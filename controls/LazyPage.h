#pragma once
// A page of a page control whose controls are made when it is first shown or first used,
// so that a program started on another page does not pay for them. Until then the page is
// an empty widget; what the program asks of it meanwhile is kept by the page and done when
// its controls are made, so that the page then looks and behaves as if it had been made
// at start.
#include <QWidget>

namespace volmaro::ui {

class LazyPage : public QWidget {
public:
    explicit LazyPage(QWidget* parent = nullptr) : QWidget(parent) {}

    bool ControlsMade() const { return made_; }
    // Makes the controls once; each public function that reaches a control calls it first.
    void MakeControlsOnce();

protected:
    // Makes the page's controls, then does what was asked of the page before.
    virtual void MakeControls() = 0;
    void showEvent(QShowEvent* event) override;

private:
    void ShowMadeControls();

    bool made_ = false;
};

}  // namespace volmaro::ui
