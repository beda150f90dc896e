#pragma once
// A page of a page control whose controls are made when it is first shown or first used,
// so that a program started on another page does not pay for them. Until then the page is
// an empty widget. Each such page follows one pattern:
//   - its controls live in one object (LazyPageOf<Controls>), made by MakeControls() through
//     MakeControlsObject() and reached only through C(), which makes them once;
//   - what the program asks of the page before (a caption, a list, a position) goes into
//     the page's state first, and to the controls too when they exist; MakeControls()
//     applies the state, so that the page then looks and behaves as if it had been made at
//     start.
#include <QSize>
#include <QWidget>
#include <memory>

#include "controls/Anchors.h"

namespace volmaro::ui {

class LazyPage : public QWidget {
public:
    explicit LazyPage(QWidget* parent = nullptr) : QWidget(parent) {}

    bool ControlsMade() const { return made_; }
    // Makes the controls once; the page's accessor C() calls it.
    void MakeControlsOnce();
    // The room of a window larger than its design size, which the page's anchors take once
    // its controls exist.
    void SetRoom(QSize extra);

protected:
    // Makes the page's controls, then does what was asked of the page before; lists in
    // Anchors() how they take the room.
    virtual void MakeControls() = 0;
    void showEvent(QShowEvent* event) override;
    volmaro::layout::Anchors& Anchors() { return anchors_; }

private:
    void ShowMadeControls();

    bool made_ = false;
    volmaro::layout::Anchors anchors_;
    QSize room_{0, 0};
};

// A lazy page whose controls are one object of type Controls, defined in the page's .cpp.
template <class Controls>
class LazyPageOf : public LazyPage {
public:
    using LazyPage::LazyPage;

protected:
    // The controls, made once at the first call.
    Controls& C()
    {
        MakeControlsOnce();
        return *controls_;
    }
    // For MakeControls(): the controls' object, new and empty.
    Controls& MakeControlsObject()
    {
        controls_ = std::make_unique<Controls>();
        return *controls_;
    }
    // The controls when made, else null: for what the page asks before.
    Controls* MadeControls() const { return controls_.get(); }

private:
    std::unique_ptr<Controls> controls_;
};

}  // namespace volmaro::ui
