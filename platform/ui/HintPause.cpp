#include "platform/ui/HintPause.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace ui {

namespace {

// Qt has no application-wide hint pause; every widget is given the duration when it is polished,
// which happens before it is first shown.
class HintPauseFilter : public QObject {
public:
    explicit HintPauseFilter(QObject* parent) : QObject(parent) {}
    int msec = -1;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->toolTipDuration() < 0)
                widget->setToolTipDuration(msec);
        }
        return false;
    }
};

} // namespace

void setHintHidePause(int msec) {
    static HintPauseFilter* filter = nullptr;
    if (!filter) {
        filter = new HintPauseFilter(qApp);
        qApp->installEventFilter(filter);
    }
    filter->msec = msec;
}

} // namespace ui
