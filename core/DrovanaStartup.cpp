#include "core/ApplicationForms.h"
#include "core/uInfoForm.h"
#include "core/uPromptForm.h"
#include "core/uQuestionForm.h"
#include "core/uSplashScreen.h"
#include "platform/ui/HintPause.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);

    StartupSplash = new TfSplashScreen();
    StartupSplash->show();
    QCoreApplication::processEvents();

    QGuiApplication::setApplicationDisplayName(QStringLiteral("Drovana "));
    ui::setHintHidePause(20000);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, [] { SetApplicationTerminating(true); });

    // The forms in their fixed order; the main window comes first once it exists.
    CreateForm(promptForm);
    CreateForm(questionForm);
    CreateForm(infoForm);
    CreateForm(fSplashScreen);

    // Until the main window exists it is stood in for here: its first showing frees the splash, and
    // the notice below ends the run. The main window replaces this block.
    QTimer::singleShot(1500, [] {
        delete StartupSplash;
        StartupSplash = nullptr;
        infoForm->ShowInfo(QStringLiteral("Drovana"),
                           QStringLiteral("Okno główne programu nie jest jeszcze dostępne."));
        QCoreApplication::quit();
    });

    const int result = QApplication::exec();
    FreeForms();
    return result;
}
