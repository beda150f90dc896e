#pragma once
// The one entry of user events. A handler runs to completion; a failure anywhere in it,
// nested handlers included, ends the whole user action and is shown in the error box.
// No exception ever leaves a Qt slot.
//
// Why the controls of this folder are built as they are: a value set by code (SetText,
// SetPosition, a selection moved by a sort...) calls the control's change handler
// directly, synchronously, in the code that set it; only the user's own events arrive
// through Qt's signals, and these enter here. A failure in a nested handler thus travels
// up the plain C++ call chain to the guard of the user action that caused it, and no
// exception ever passes through Qt's signal machinery, where throwing is undefined. Do
// not turn these direct calls into signals and connections: the failures would then
// cross the signal machinery or be lost.
#include <functional>

namespace volmaro::ui {

void RunGuarded(const std::function<void()>& action);

// True while a guarded user action runs (a nested user event is then still guarded on
// its own).
bool InUserAction();

}  // namespace volmaro::ui
