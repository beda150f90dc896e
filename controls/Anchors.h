#pragma once
// How a page's controls take the room of a window larger than its design size, as anchors do
// in form designers. At the design size every control keeps the place it was given, pixel
// for pixel; each listed control then moves and grows by its shares of the room beyond it.
// A group listed with the anchors of its own controls hands them the room it gained. A page
// writes its anchors once, beside its controls; the main window tells it the room.
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace volmaro::layout {

// Fractions of the extra width and height added to a control's left, top, width and height.
struct Grow {
    double x = 0, y = 0, w = 0, h = 0;
};

class Anchors {
public:
    // Lists the control at its present place, its place at the design size; `inner`, when
    // given, are the anchors of the control's own children, applied with what it gained.
    Anchors& Add(QWidget* control, Grow grow, Anchors* inner = nullptr);
    // The room beyond the design size (none below it: the window's scroll bars show the rest).
    void Apply(QSize extra);

private:
    struct Anchor {
        QWidget* control;
        QRect design;
        Grow grow;
        Anchors* inner;
    };
    void Place(const Anchor& anchor) const;
    std::vector<Anchor> anchors_;
    QSize extra_{0, 0};
};

}  // namespace volmaro::layout
