#include "controls/EditBox.h"

#include <QApplication>

#include <QKeyEvent>

#include "controls/Guard.h"

namespace volmaro::ui {

EditBox::EditBox(const QString& text, QWidget* parent) : QLineEdit(text, parent)
{
    // Only the user's typing comes through here; a text set by code is handled in ChangeText.
    connect(this, &QLineEdit::textEdited, this, [this](const QString&) {
        if (!onChange_) return;
        const std::function<void()> handler = onChange_;
        RunGuarded(handler);
    });
}

void EditBox::ChangeText(const QString& text)
{
    if (text == this->text()) return;
    // QLineEdit::setText() does not emit textEdited, so the handler runs once, from here,
    // and a handler that rewrites its own box nests: the inner run completes before the
    // outer one goes on, and ends as soon as the text no longer changes.
    QLineEdit::setText(text);
    if (onChange_) {
        const std::function<void()> handler = onChange_;
        handler();
    }
}

void EditBox::SetTextQuietly(const QString& text)
{
    QLineEdit::setText(text);
}

void EditBox::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = event->text();
    if (onKeyPress_ && (enter || !typed.isEmpty())) {
        const std::function<void(int, const QString&)> handler = onKeyPress_;
        const int key = enter ? int(Qt::Key_Return) : event->key();
        bool completed = false;
        RunGuarded([&] {
            handler(key, typed);
            completed = true;
        });
        // A failed handler ends the key: nothing is typed into the box.
        if (!completed) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void EditBox::ShowTextInRed(bool red)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Text, red ? QColor(Qt::red) : QApplication::palette(this).color(QPalette::Text));
    setPalette(colours);
}

}  // namespace volmaro::ui
