#pragma once
// A page of a page control whose controls are made when it is first shown or first used,
// so that a program started on another page does not pay for them. Until then the page is
// an empty widget. Each such page follows one pattern:
//   - its controls live in one object, made by MakeControls() and reached only through the
//     page's accessor C(), which makes them once;
//   - what the program asks of the page before (a caption, a list, a position) goes into
//     the page's state first, and to the controls too when they exist; MakeControls()
//     applies the state, so that the page then looks and behaves as if it had been made at
//     start.
#include <QWidget>

namespace volmaro::ui {

class LazyPage : public QWidget {
public:
    explicit LazyPage(QWidget* parent = nullptr) : QWidget(parent) {}

    bool ControlsMade() const { return made_; }
    // Makes the controls once; the page's accessor C() calls it.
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
