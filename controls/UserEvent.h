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

// The same for a handler that is not a member of a QObject: the context object ends the
// connection when it goes.
template <typename Sender, typename Signal, typename Handler>
void OnUserEvent(Sender* sender, Signal signal, QObject* context, Handler handler)
{
    QObject::connect(sender, signal, context, [handler] { RunGuarded(handler); });
}

}  // namespace volmaro::ui
