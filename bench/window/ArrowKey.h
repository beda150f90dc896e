#pragma once
// One step of the arrow keys on a widget, pressed and released as the keyboard sends them;
// the direction changes at each call so that a track bar stays inside its range.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

inline void PressArrowKey(QWidget* target, bool& right)
{
    const int key = right ? Qt::Key_Right : Qt::Key_Left;
    right = !right;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}
