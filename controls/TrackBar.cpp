#include "controls/TrackBar.h"

#include <QPainter>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionSlider>
#include <algorithm>

#include "controls/Guard.h"

namespace volmaro::ui {

TrackBar::TrackBar(int minimum, int maximum, int position, QWidget* parent) : QSlider(Qt::Horizontal, parent)
{
    {
        const QScopedValueRollback byCode(byCode_, true);
        setRange(minimum, std::max(minimum, maximum));
        setValue(position);
    }
    setSingleStep(1);
    setPageStep(1);
    setTickPosition(QSlider::TicksBelow);
    setTickInterval(1);
    setTracking(true);
    setCursor(Qt::PointingHandCursor);
    // Every change that does not come from SetPosition was made by the user: a key, a
    // step of a drag, a click on the groove or the wheel.
    connect(this, &QAbstractSlider::valueChanged, this, [this](int) {
        if (!byCode_) UserMoved();
    });
    // The release of the thumb is told once more, even when nothing moved.
    connect(this, &QAbstractSlider::sliderReleased, this, [this] { UserMoved(); });
}

void TrackBar::SetPosition(int position)
{
    position = std::clamp(position, minimum(), maximum());
    if (position == value()) return;
    {
        const QScopedValueRollback byCode(byCode_, true);
        setValue(position);
    }
    // Called here, not through the signal, so that a failure reaches the caller.
    if (onChange_) {
        const std::function<void()> handler = onChange_;
        handler();
    }
}

void TrackBar::SetPositionQuietly(int position)
{
    const QScopedValueRollback byCode(byCode_, true);
    setValue(std::clamp(position, minimum(), maximum()));
}

void TrackBar::SetSelectionBand(int from, int to)
{
    bandFrom_ = std::min(from, to);
    bandTo_ = std::max(from, to);
    update();
}

void TrackBar::UserMoved()
{
    if (!onChange_) return;
    const std::function<void()> handler = onChange_;
    RunGuarded(handler);
}

void TrackBar::paintEvent(QPaintEvent* event)
{
    QSlider::paintEvent(event);
    if (bandTo_ <= bandFrom_ || maximum() <= minimum()) return;

    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int span = groove.width() - handle.width();
    if (span <= 0) return;
    auto xOf = [&](int v) {
        v = std::clamp(v, minimum(), maximum());
        return groove.x() + handle.width() / 2 +
               QStyle::sliderPositionFromValue(minimum(), maximum(), v, span, option.upsideDown);
    };
    const int x1 = xOf(bandFrom_);
    const int x2 = xOf(bandTo_);
    // Drawn just under the groove, above the ticks, so that the style's own filling of
    // the groove does not hide it.
    const int top = groove.bottom() + 2;

    QPainter painter(this);
    const QColor colour = palette().color(QPalette::Highlight);
    painter.fillRect(QRect(QPoint(x1, top), QPoint(x2, top + 2)), colour);
    painter.fillRect(QRect(QPoint(x1, top - 2), QPoint(x1, top + 3)), colour);
    painter.fillRect(QRect(QPoint(x2, top - 2), QPoint(x2, top + 3)), colour);

    // The thumb stays on top of the band.
    option.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);
}

TrackBar* MakeCgTrackBar(int minimum, int maximum, int position, QWidget* parent)
{
    auto* bar = new TrackBar(minimum, maximum, position, parent);
    bar->setPageStep(1);
    bar->setTickPosition(QSlider::TicksBelow);
    bar->setTickInterval(1);
    bar->SetSelectionBand(30, 45);
    bar->setCursor(Qt::PointingHandCursor);
    return bar;
}

}  // namespace volmaro::ui
