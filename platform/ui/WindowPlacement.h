#pragma once

class QWidget;

namespace ui {

// Moves the window to the centre of the available area of its screen.
void centreOnScreen(QWidget& window);

} // namespace ui
