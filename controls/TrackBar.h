#pragma once
// A horizontal track bar with the event rules the program relies on: a position set by
// code is clamped into the range and runs the change handler at once, synchronously, only
// when it really changes (a failure in the handler goes up to the caller); every movement
// notification from the user (each step of a drag or key, and once more when the thumb is
// released even without a change) runs the handler through the guarded dispatcher.
#include <QSlider>
#include <functional>

namespace volmaro::ui {

class TrackBar : public QSlider {
    Q_OBJECT
public:
    TrackBar(int minimum, int maximum, int position, QWidget* parent = nullptr);

    int Position() const { return value(); }
    void SetPosition(int position);
    // Shows a position that a model has already worked through: clamped, no handler.
    void SetPositionQuietly(int position);
    void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
    // The band drawn on the bar (30 to 45 on both centre-of-gravity bars).
    void SetSelectionBand(int from, int to);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void UserMoved();
    std::function<void()> onChange_;
    bool byCode_ = false;
    int bandFrom_ = 0;
    int bandTo_ = 0;
};

// A centre-of-gravity bar: one step a click, a tick under every position, the band of the
// usual positions (30 to 45) drawn on it, a hand cursor.
TrackBar* MakeCgTrackBar(int minimum, int maximum, int position, QWidget* parent);

}  // namespace volmaro::ui
