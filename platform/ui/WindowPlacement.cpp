#include "platform/ui/WindowPlacement.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>

namespace ui {

namespace {

// Placed before the window reaches the screen, then gone.
class FirstShowCentring : public QObject {
public:
    explicit FirstShowCentring(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched == parent()) {
            centreOnScreen(*static_cast<QWidget*>(watched));
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

} // namespace

void centreOnScreen(QWidget& window) {
    if (const QScreen* screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

void centreWhenFirstShown(QWidget& window) {
    new FirstShowCentring(window);
}

void setStaysOnTop(QWidget& window, bool onTop) {
    // Changing the window's flags hides it; a window in view comes back at once.
    const bool shown = window.isVisible();
    window.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    if (shown)
        window.show();
}

} // namespace ui
