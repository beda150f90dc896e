#pragma once
// An up-down button pair, not attached to any edit box. A click on an arrow moves the
// position by one step within the range; when it moved, the click handler runs (guarded).
// A click at the end of the range moves nothing and fires nothing. A position set by code
// fires nothing.
#include <QWidget>
#include <functional>

class QToolButton;

namespace volmaro::ui {

class UpDown : public QWidget {
    Q_OBJECT
public:
    UpDown(int minimum, int maximum, int position, QWidget* parent = nullptr);

    int Position() const { return position_; }
    void SetPosition(int position);  // clamped, no event
    void SetClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }
    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }
    QSize sizeHint() const override { return QSize(17, 24); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Step(int delta);
    int minimum_;
    int maximum_;
    int position_;
    QToolButton* up_;
    QToolButton* down_;
    std::function<void()> onClick_;
};

}  // namespace volmaro::ui
