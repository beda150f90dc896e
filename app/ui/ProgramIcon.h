#pragma once
// The program's icon, a sailplane seen from above, kept as SVG in the program's resources
// and drawn at the usual icon sizes, sharp at any screen density.
#include <QIcon>

namespace volmaro::ui {

QIcon ProgramIcon();

}  // namespace volmaro::ui
