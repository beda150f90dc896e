#include "controls/Anchors.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace volmaro::layout {

Anchors& Anchors::Add(QWidget* control, Grow grow, Anchors* inner)
{
    anchors_.push_back(Anchor{control, control->geometry(), grow, inner});
    // Listed after the room was given: it takes its share at once.
    if (!extra_.isNull()) Place(anchors_.back());
    return *this;
}

void Anchors::Apply(QSize extra)
{
    extra = QSize(std::max(0, extra.width()), std::max(0, extra.height()));
    if (extra == extra_) return;
    extra_ = extra;
    for (const Anchor& a : anchors_) Place(a);
}

void Anchors::Place(const Anchor& a) const
{
    // Whole pixels, rounded down alike for every control, so that two controls sharing the
    // room keep the gap between them.
    const auto share = [](int room, double fraction) { return static_cast<int>(std::floor(room * fraction)); };
    const int dw = share(extra_.width(), a.grow.w), dh = share(extra_.height(), a.grow.h);
    a.control->setGeometry(a.design.x() + share(extra_.width(), a.grow.x),
                           a.design.y() + share(extra_.height(), a.grow.y), a.design.width() + dw,
                           a.design.height() + dh);
    if (a.inner) a.inner->Apply(QSize(dw, dh));
}

}  // namespace volmaro::layout
