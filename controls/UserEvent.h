#pragma once
// Wiring a control's signal to a window's handler: the handler runs as one guarded user
// action (controls/Guard.h), so no failure ever leaves the slot.
#include <QObject>

#include "controls/Guard.h"

namespace volmaro::ui {

template <typename Sender, typename Signal, typename Receiver>
void OnUserEvent(Sender* sender, Signal signal, Receiver* receiver, void (Receiver::*handler)())
{
    QObject::connect(sender, signal, receiver,
                     [receiver, handler] { RunGuarded([receiver, handler] { (receiver->*handler)(); }); });
}

}  // namespace volmaro::ui
