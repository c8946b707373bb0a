#include "platform/ui/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

namespace ui {

void centreOnScreen(QWidget& window) {
    if (const QScreen* screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

void setStaysOnTop(QWidget& window, bool onTop) {
    // Changing the window's flags hides it; a window in view comes back at once.
    const bool shown = window.isVisible();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown)
        window.show();
}

} // namespace ui
