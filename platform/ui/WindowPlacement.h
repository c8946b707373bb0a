#pragma once

class QWidget;

namespace ui {

// Moves the window to the centre of the available area of its screen.
void centreOnScreen(QWidget& window);
// Centres the window on its screen when it is first shown; later showings keep it where it was left.
void centreWhenFirstShown(QWidget& window);
// Keeps the window above the program's other windows or makes it an ordinary one; a window in view
// stays in view.
void setStaysOnTop(QWidget& window, bool onTop);

} // namespace ui
