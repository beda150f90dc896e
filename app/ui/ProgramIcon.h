#pragma once
// The program's icon, a sailplane seen from above, kept as SVG in the program's resources
// and drawn at each size when that size is first asked for, sharp at any screen density.
#include <QIcon>

namespace volmaro::ui {

QIcon ProgramIcon();

}  // namespace volmaro::ui
