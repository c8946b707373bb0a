#pragma once

#include <QApplication>
#include <QString>
#include <functional>

namespace ui {

// The program's application object: an exception that leaves an event handler goes to the installed
// exception handler, and the program goes on, instead of ending it. Numbers and dates follow the program's
// locale (ui::programLocale) and Qt's own windows speak Polish.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Given what the exception says; without a handler the exception is logged by Qt and the event dropped.
using ExceptionHandler = std::function<void(const QString& message)>;
void setExceptionHandler(ExceptionHandler handler);

// Given the hint (tool tip) of the widget under the mouse each time the mouse enters a widget: the
// nearest one up its parents that has a hint, or an empty text.
using HintHandler = std::function<void(const QString& hint)>;
void setHintHandler(HintHandler handler);

} // namespace ui
