// What a person waits for when the program starts: from the start of the process to the login window, and
// from the login's OK to the first paint of the main window. Measured for the sample company and for a
// company of 100,000 costs, each over several fresh processes (no key derived, as at a real start). Then, in
// the same processes, a click on the costs page until the window is painted: the first visit, and the visit
// after another page with nothing written since.
//
// Each run is a child process of this program that starts as the program does, logs in as ADMIN through
// the scripted UI host and reports when the login window is there and how long the login's OK took to
// reach the first paint.

#include "core/ApplicationForms.h"
#include "core/uSplashScreen.h"
#include "mainwindow/uMain.h"
#include "platform/ui/Application.h"
#include "support/Figures.h"
#include "support/LargeCompany.h"
#include "support/ProgramStart.h"
#include "support/ScriptedHost.h"
#include "support/TemplateCompany.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const int Runs = Figures::Rounds(5);
constexpr double GoalToLoginMs = 1000;
constexpr double GoalToPaintMs = 500;
constexpr double GoalFirstVisitMs = 800;
constexpr double GoalVisitAgainMs = 150;

double Visit(const char* page) {
    return Figures::Milliseconds([page] {
        fMain->OpenPage(page);
        fMain->repaint();
    });
}

// --- the child: one start of the program

int RunOnce(int argc, char** argv, const QElapsedTimer& sinceMain) {
    ui::Application app(argc, argv);
    ui::ScriptedHost host;
    host.setFailureHandler([](const QString& what) {
        std::fprintf(stderr, "unexpected: %s\n", qPrintable(what));
        std::exit(2);
    });
    ui::ScriptedHostInstaller installer(host);

    StartupSplash = new TfSplashScreen();
    StartupSplash->show();
    QCoreApplication::processEvents();
    qint64 okAt = 0;
    const bool started = ProgramStart::LogIn(host, [&] {
        std::printf("login %lld\n", static_cast<long long>(sinceMain.elapsed()));
        std::fflush(stdout);
        okAt = sinceMain.nsecsElapsed();
    });
    if (!started)
        return 3;
    std::printf("paint %.1f\n", (sinceMain.nsecsElapsed() - okAt) / 1e6);
    const double first = Visit("IKoszty");
    Visit("pojazdy");
    std::printf("costs %.1f %.1f\n", first, Visit("IKoszty"));
    std::fflush(stdout);
    FreeForms();
    return 0;
}

// --- the parent

struct Company {
    const char* Name;
    QString Home;
};

void MakeSample(const QString& home) {
    const TemplateCompany::Database db =
        TemplateCompany::make(home + QStringLiteral("/baza"), TemplateCompany::Kind::Demo);
    ProgramStart::RegisterDatabase(home, db.folder);
}

struct Timing {
    double ToLogin = 0;
    double ToPaint = 0;
    double FirstVisit = 0;
    double VisitAgain = 0;
};

bool StartOnce(const QString& home, Timing& timing) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DROVANA_HOME"), home);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--run")});
    bool ok = false;
    while (child.waitForReadyRead(60000) || child.canReadLine()) {
        while (child.canReadLine()) {
            const QList<QByteArray> words = child.readLine().trimmed().split(' ');
            if (words.value(0) == "login")
                timing.ToLogin = clock.nsecsElapsed() / 1e6;
            else if (words.value(0) == "paint")
                timing.ToPaint = words.value(1).toDouble();
            else if (words.value(0) == "costs") {
                timing.FirstVisit = words.value(1).toDouble();
                timing.VisitAgain = words.value(2).toDouble();
                ok = true;
            }
        }
        if (ok)
            break;
    }
    child.waitForFinished(60000);
    if (child.exitCode() != 0)
        std::fprintf(stderr, "%s", child.readAllStandardError().constData());
    return ok && child.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceMain;
    sinceMain.start();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (ProgramStart::IsGenerator(argc, argv))
        return ProgramStart::GenerateLargeCompany(argc, argv);
    if (argc == 2 && QByteArray(argv[1]) == "--run")
        return RunOnce(argc, argv, sinceMain);

    QApplication app(argc, argv);
    QTemporaryDir sampleHome;
    QTemporaryDir largeHome;
    MakeSample(sampleHome.path());
    QElapsedTimer writing;
    writing.start();
    if (!ProgramStart::InstallLargeCompany(largeHome.path(), QCoreApplication::applicationFilePath())) {
        std::fprintf(stderr, "writing the large company failed\n");
        return 1;
    }
    std::printf("company of %d costs written in %.1f s\n\n", LargeCompany::Costs(),
                writing.elapsed() / 1000.0);

    std::printf(
        "medians of %d starts (min in brackets), ms; goals: login < %.0f, first paint < %.0f, costs page "
        "< %.0f first, < %.0f again\n",
        Runs, GoalToLoginMs, GoalToPaintMs, GoalFirstVisitMs, GoalVisitAgainMs);
    std::printf("%-16s %18s %18s %18s %18s\n", "company", "start to login", "OK to first paint",
                "costs page, first", "costs page, again");
    bool withinGoal = true;
    for (const Company& company :
         {Company{"sample company", sampleHome.path()}, Company{"100,000 costs", largeHome.path()}}) {
        QList<double> figures[4];
        for (int run = 0; run < Runs; ++run) {
            Timing timing;
            if (!StartOnce(company.Home, timing)) {
                std::fprintf(stderr, "a start of the program failed (%s)\n", company.Name);
                return 1;
            }
            figures[0] << timing.ToLogin;
            figures[1] << timing.ToPaint;
            figures[2] << timing.FirstVisit;
            figures[3] << timing.VisitAgain;
        }
        std::printf("%-16s", company.Name);
        for (const QList<double>& f : figures)
            std::printf(" %9.1f (%6.1f)", Figures::Median(f), *std::min_element(f.begin(), f.end()));
        std::printf("\n");
        withinGoal = withinGoal && Figures::Median(figures[0]) < GoalToLoginMs &&
                     Figures::Median(figures[1]) < GoalToPaintMs &&
                     Figures::Median(figures[2]) < GoalFirstVisitMs &&
                     Figures::Median(figures[3]) < GoalVisitAgainMs;
    }
    return Figures::Verdict(withinGoal);
}
