#pragma once

#include <QIcon>

namespace ui {

// The program's icon, drawn in the sizes that ship with it: the windows' icon and the About box's picture.
QIcon programIcon();

} // namespace ui
