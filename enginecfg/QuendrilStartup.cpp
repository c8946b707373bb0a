#include "enginecfg/uConfigBDE.h"
#include "platform/ui/ProgramIcon.h"

#include <QApplication>
#include <QTimer>

namespace {

int QuendrilStartup(int argc, char** argv) {
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("pl.brenvalix.Quendril"));
    QApplication::setWindowIcon(ui::programIcon());
    QApplication::setApplicationDisplayName(QStringLiteral("Konfiguracja BDE"));
    TfConfigBDE fConfigBDE;
    // Showing the window does the whole job; the program ends as soon as the loop runs.
    fConfigBDE.show();
    QTimer::singleShot(0, &app, [&fConfigBDE] { QApplication::exit(fConfigBDE.ExitCode()); });
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    return QuendrilStartup(argc, argv);
}
