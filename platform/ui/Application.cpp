/*
 * Stops exceptions at the point where Qt delivers events and passes their message to an installed
 * handler. Separately, a filter on the application object watches the mouse enter widgets and
 * reports the hint that applies there. Both handlers can be replaced at any time by another call.
 */
#include "platform/ui/Application.h"

#include "platform/ui/Colors.h"
#include "platform/ui/Locale.h"

#include <QEvent>
#include <QWidget>
#include <exception>

namespace ui {

namespace {

ExceptionHandler& exceptionHandler() {
    static ExceptionHandler handler;
    return handler;
}

class HintFilter : public QObject {
public:
    explicit HintFilter(QObject* parent) : QObject(parent) {}
    HintHandler handler;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Enter && watched->isWidgetType() && handler) {
            QWidget* widget = static_cast<QWidget*>(watched);
            // The climb ends at the window, so a dialog does not show a hint of the window that
            // owns it.
            while (widget && widget->toolTip().isEmpty() && !widget->isWindow())
                widget = widget->parentWidget();
            handler(widget ? widget->toolTip() : QString());
        }
        return false;
    }
};

} // namespace

namespace {

// The system locale is settled before QApplication reads it.
int& withSystemLocale(int& argc) {
    // The base class is constructed before the constructor's body runs, so this call rides on its
    // argument.
    prepareSystemLocale();
    return argc;
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(withSystemLocale(argc), argv) {
    installProgramLocale();
    installReadablePalette();
}

bool Application::notify(QObject* receiver, QEvent* event) {
    const ExceptionHandler& handler = exceptionHandler();
    if (!handler)
        return QApplication::notify(receiver, event);
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        handler(QString::fromUtf8(e.what()));
    } catch (...) {
        handler(QStringLiteral("Nieznany wyjątek"));
    }
    // The event counts as not handled after an exception.
    return false;
}

void setExceptionHandler(ExceptionHandler handler) {
    exceptionHandler() = std::move(handler);
}

void setHintHandler(HintHandler handler) {
    static HintFilter* filter = nullptr;
    if (!filter) {
        // Created once, on the first call, which needs the application object to exist already.
        filter = new HintFilter(qApp);
        qApp->installEventFilter(filter);
    }
    filter->handler = std::move(handler);
}

} // namespace ui
