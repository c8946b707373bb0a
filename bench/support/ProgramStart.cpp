/*
 * Sets up a company for a benchmark, starts the program's forms on it and logs in through the
 * scripted host. RunOnLargeCompany is the whole path for a benchmark's main: the same executable
 * is started again with --generate to write the data, then the parent registers the database, logs
 * in and calls the measurement. The remaining functions work on the session once it is open,
 * running SQL on its database or timing a dialog.
 */
#include "support/ProgramStart.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uInfoForm.h"
#include "core/uLogin.h"
#include "core/uTemplateWriter.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uProgramForms.h"
#include "platform/os/RegistryStore.h"
#include "platform/ui/Application.h"
#include "support/LargeCompany.h"
#include "support/ScriptedHost.h"
#include "support/TemplateCompany.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace ProgramStart {

// The home is set before the registry store is opened and stays set for this process, so a second
// call moves it to another home.
void RegisterDatabase(const QString& home, const QString& folder) {
    qputenv("DROVANA_HOME", home.toUtf8());
    os::RegistryStore registry;
    registry.openKey(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvalix\\Drovana\\DataBase"), true);
    registry.writeString(QStringLiteral("Location"), folder);
    // Has to be the password the company's files were written with; GenerateLargeCompany uses the
    // same one.
    TmyDataBase().WriteDbPassword(TemplateCompany::templatePassword());
}

bool IsGenerator(int argc, char** argv) {
    return (argc == 3 || argc == 4) && QByteArray(argv[1]) == "--generate";
}

// Takes the folder and, optionally, the number of costs. Text that is not a number becomes 0,
// which leaves the registers sized by costs empty.
int GenerateLargeCompany(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    LargeCompany::Write(QString::fromLocal8Bit(argv[2]), TemplateCompany::templatePassword(),
                        TemplateCompany::adminPassword(),
                        argc == 4 ? QByteArray(argv[3]).toInt() : LargeCompany::Costs());
    return 0;
}

// The generator must be a program that checks IsGenerator at its start, as the child is run with
// --generate.
bool InstallLargeCompany(const QString& home, const QString& generator, int costs) {
    const TemplateCompany::Database db =
        TemplateCompany::make(home + QStringLiteral("/baza"), TemplateCompany::Kind::Empty);
    // Clears the template's own company, so that the child writes the folder anew.
    QDir(db.companyFolder()).removeRecursively();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(generator, {QStringLiteral("--generate"), db.companyFolder(), QString::number(costs)});
    // Waits without a time limit. The markers are written only after the child has succeeded, and
    // the database is registered only after both.
    if (!child.waitForFinished(-1) || child.exitCode() != 0 || !WriteUpgradeMarkers(db.companyFolder()))
        return false;
    RegisterDatabase(home, db.folder);
    return true;
}

// Both dialogs are announced before the main window is shown, since they open while the loop below
// handles events.
bool LogIn(ui::ScriptedHost& host, const std::function<void()>& atOk) {
    CreateProgramForms();
    host.expectDialog(QStringLiteral("fLogin"), [&](QDialog& d) {
        fLogin->user->setText(QStringLiteral("ADMIN"));
        fLogin->pwd->setText(TemplateCompany::adminPassword());
        // Called with the fields filled in and just before the click, so a clock started here
        // measures the login alone.
        if (atOk)
            atOk();
        host.clickButton(d, QStringLiteral("SpeedButton2"));
    });
    // Captures nothing, so this step may still be waiting when LogIn returns.
    host.expectDialog(QStringLiteral("fPoradaDnia"), [](QDialog& d) { d.close(); });
    fMain->show();
    while (fMain->SessionStartPending && !ApplicationTerminating())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // False when the application began to terminate before the session had started.
    return !fMain->SessionStartPending;
}

bool StartOnLargeCompany(ui::ScriptedHost& host, const QString& home) {
    if (!InstallLargeCompany(home, QCoreApplication::applicationFilePath())) {
        std::fprintf(stderr, "writing the large company failed\n");
        return false;
    }
    host.setFailureHandler([](const QString& what) {
        std::fprintf(stderr, "unexpected: %s\n", qPrintable(what));
        std::exit(2);
    });
    if (!LogIn(host)) {
        std::fprintf(stderr, "the session did not start\n");
        return false;
    }
    QElapsedTimer wait;
    wait.start();
    // LogIn may return before the last announced dialog has appeared; it gets up to ten seconds,
    // so that it does not open during a measurement.
    while (host.pendingSteps() > 0 && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return host.pendingSteps() == 0;
}

int RunOnLargeCompany(int argc, char** argv,
                      const std::function<int(ui::ScriptedHost& host, const QString& home)>& Measure) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Comes before the application object, because the generator creates its own and a process can
    // have only one.
    if (IsGenerator(argc, argv))
        return GenerateLargeCompany(argc, argv);
    ui::Application app(argc, argv);
    QTemporaryDir home;
    ui::ScriptedHost host;
    ui::ScriptedHostInstaller installer(host);
    if (!StartOnLargeCompany(host, home.path()))
        return 1;
    return Measure(host, home.path());
}

void Exec(const QString& sql) {
    engine::Query q(&myDataBase->DatabaseFirma);
    q.setSql(sql);
    q.execSql();
}

// Gives 0 when the query returns no row, which a caller can't tell from a stored 0.
qint64 Scalar(const QString& sql) {
    engine::Query q(&myDataBase->DatabaseFirma);
    q.setSql(sql);
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asInteger();
}

// Tops the vehicle up to count costs by copying those of other vehicles: with 833 present and 1000
// wanted, 167 are copied. It adds none when there are enough, and fewer when the others have too
// few.
QString GiveFirstVehicleCosts(TfMain& main, qint64 count) {
    const QString registration = main.findChild<QComboBox*>("CBPojazd")->itemText(1);
    const qint64 vehicle =
        Scalar(QStringLiteral("SELECT IDPOJAZD FROM pojazdy WHERE NRREJ = '%1'").arg(registration));
    const qint64 missing =
        count - Scalar(QStringLiteral("SELECT COUNT(*) FROM koszty WHERE IDPOJAZD = %1").arg(vehicle));
    const QString columns =
        QStringLiteral("DATA, RODZWYD, NAZWATOWAR, NRDOKUMENT, WARTNETTO, WARTVAT, WARTBRUTTO, "
                       "CZYVAT, DATAWYSTAW, RODZAJPLAT, LICZNIK, IDKIEROWCY, ISFUEL, FUEL, CK, "
                       "IDDROGOWA");
    if (missing > 0)
        Exec(QStringLiteral(
                 "INSERT INTO koszty (IDPOJAZD, %1) SELECT %2, %1 FROM koszty WHERE IDPOJAZD <> %2 LIMIT %3")
                 .arg(columns)
                 .arg(vehicle)
                 .arg(missing));
    return registration;
}

// Returns -1 when shown rejects the dialog. The time is taken before shown runs, so the check is
// not part of it.
double MsUntilDialog(ui::ScriptedHost& host, const QString& dialog, const std::function<void()>& start,
                     const std::function<bool(QDialog&)>& shown) {
    QElapsedTimer t;
    double ms = -1;
    host.expectDialog(dialog, [&](QDialog& d) {
        ms = t.nsecsElapsed() / 1e6;
        if (shown && !shown(d))
            ms = -1;
        d.close();
    });
    t.start();
    start();
    host.verifyFinished();
    return ms;
}

} // namespace ProgramStart
