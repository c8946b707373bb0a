#include "core/ApplicationForms.h"
#include "core/uInfoForm.h"
#include "core/uSplashScreen.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uProgramForms.h"
#include "platform/ui/Application.h"
#include "platform/ui/HintPause.h"
#include "platform/ui/ProgramIcon.h"

#include <QTimer>

int main(int argc, char** argv) {
    ui::Application application(argc, argv);
    // The desktop matches the windows to the menu entry by this name (Wayland) and by the window class,
    // which is the executable's name (X11, StartupWMClass).
    QGuiApplication::setDesktopFileName(QStringLiteral("pl.brenvalix.Drovana"));
    QApplication::setWindowIcon(ui::programIcon());

    StartupSplash = new TfSplashScreen();
    StartupSplash->show();
    QCoreApplication::processEvents();

    QGuiApplication::setApplicationDisplayName(QStringLiteral("Drovana "));
    ui::setHintHidePause(20000);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [] { SetApplicationTerminating(true); });

    // The forms in their fixed order; the main window comes first and is the one the run shows.
    CreateProgramForms();
    // The window's creation ended the run (another instance is running).
    if (ApplicationTerminating()) {
        FreeForms();
        return 0;
    }
    // Shown by the message loop, so that a session start that ends the run ends the loop too.
    QTimer::singleShot(0, fMain, [] { fMain->show(); });
    const int result = QApplication::exec();
    FreeForms();
    return result;
}
