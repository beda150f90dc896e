#include "controls/LazyPage.h"

#include "controls/Guard.h"

namespace volmaro::ui {

void LazyPage::MakeControlsOnce()
{
    if (made_) return;
    made_ = true;
    // A failure of what was asked before ends the action that made the page, yet the
    // controls, all made by then, are shown all the same.
    try {
        MakeControls();
    } catch (...) {
        anchors_.Apply(room_);
        ShowMadeControls();
        throw;
    }
    anchors_.Apply(room_);
    ShowMadeControls();
}

void LazyPage::SetRoom(QSize extra)
{
    room_ = extra;
    if (made_) anchors_.Apply(extra);
}

void LazyPage::ShowMadeControls()
{
    // Controls made on a page already shown are shown as the page's other children would
    // have been, those hidden on purpose excepted.
    if (!isVisible()) return;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow() && !child->testAttribute(Qt::WA_WState_ExplicitShowHide)) child->show();
}

void LazyPage::showEvent(QShowEvent* event)
{
    // A failure of what was asked of the page before is shown; it never leaves through
    // Qt's event delivery.
    RunGuarded([this] { MakeControlsOnce(); });
    QWidget::showEvent(event);
}

}  // namespace volmaro::ui
