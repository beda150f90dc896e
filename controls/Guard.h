#pragma once
// The one entry of user events. A handler runs to completion; a failure anywhere in it,
// nested handlers included, ends the whole user action and is shown in the error box.
// No exception ever leaves a Qt slot.
#include <functional>

namespace volmaro::ui {

void RunGuarded(const std::function<void()>& action);

// True while a guarded user action runs (a nested user event is then still guarded on
// its own).
bool InUserAction();

}  // namespace volmaro::ui
