// The program as it is installed: every form made as the program makes them, a session driven from the
// first run to the log-out. Nothing may be written into the program folder, which an installation keeps
// read-only; tests/scripts/installed-package-test.sh runs this binary from an unpacked package.

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uLogin.h"
#include "core/uPromptForm.h"
#include "core/uQuestionForm.h"
#include "core/uTabele.h"
#include "core/uWskazBaze.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uProgramForms.h"
#include "platform/os/Folders.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/SpeedButton.h"
#include "reports/uSprawdzenieDat.h"
#include "support/ScriptedHostTest.h"
#include "support/TemplateCompany.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace {

// Every entry of the program folder's own files, one line each, a file with its size and time of change.
// In the build tree the folder also holds the build's binaries, which other tests may be using.
std::string snapshot(const QString& folder) {
    QStringList entries;
    const QDir root(folder);
    for (const QString& name : {QStringLiteral("data"), QStringLiteral("raporty"), QStringLiteral("docs"),
                                QStringLiteral("install.ini"), QStringLiteral("porady.dat")}) {
        QStringList found{root.filePath(name)};
        for (QDirIterator it(root.filePath(name), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();)
            found << it.next();
        for (const QString& path : found) {
            const QFileInfo entry(path);
            // A connection that reads the templates keeps its own short-lived file beside them where the
            // folder is writable (the build tree); a folder's time changes with it, so folders go by name.
            if (entry.fileName().startsWith(QLatin1String(".engine-")))
                continue;
            QString line = root.relativeFilePath(path);
            if (!entry.isDir())
                line += QLatin1Char(' ') + QString::number(entry.size()) + QLatin1Char(' ') +
                        entry.lastModified().toString(Qt::ISODateWithMs);
            entries << line;
        }
    }
    entries.sort();
    return entries.join(QLatin1Char('\n')).toStdString();
}

QByteArray head(const QString& path, int bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

class InstalledProgramTest : public ScriptedHostTest {
protected:
    // The other globals of the session go back at the test's end (support/FreshGlobals.h).
    void TearDown() override {
        FreeForms();
        SetApplicationTerminating(false);
        ScriptedHostTest::TearDown();
    }

    void click(QWidget& parent, const QString& button) { host.clickButton(parent, button); }
    void clickMain(const char* button) { click(*fMain, QString::fromLatin1(button)); }
    void trigger(const char* action) {
        QAction* found = fMain->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(found, nullptr) << action;
        found->trigger();
    }
    void prompt(const QString& text) {
        host.expectDialog(QStringLiteral("promptForm"), [this, text](QDialog& d) {
            promptForm->wynik->setText(text);
            click(d, QStringLiteral("SpeedButton1"));
        });
    }
    void answer(bool yes) {
        host.expectDialog(QStringLiteral("questionForm"), [this, yes](QDialog& d) {
            click(d, yes ? QStringLiteral("SpeedButton1") : QStringLiteral("SpeedButton2"));
        });
    }
    void info(const QString& text = {}) {
        host.expectDialog(QStringLiteral("infoForm"), [this, text](QDialog& d) {
            if (!text.isEmpty()) {
                EXPECT_EQ(infoForm->napis1->text(), text);
            }
            click(d, QStringLiteral("SpeedButton1"));
        });
    }
    void waitForFirstPaint() {
        QElapsedTimer waited;
        waited.start();
        while (fMain->SessionStartPending && !ApplicationTerminating() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

TEST_F(InstalledProgramTest, ASessionWritesOnlyIntoTheDataAndDatabaseFolders) {
    const QString program = os::programDir();
    ASSERT_TRUE(QFileInfo::exists(program + QStringLiteral("/install.ini"))) << program.toStdString();
    const std::string before = snapshot(program);
    const QString database = makeDir(QStringLiteral("baza"));
    const QString password = QStringLiteral("haslo-bazy");

    CreateProgramForms();
    // The first run: a new database with the sample company as the build made it. The program's day is
    // the tests' day (support/TestDay.h), before any day of a build, so none of its notes is due yet.
    host.expectDialog(QStringLiteral("fTutorial1"),
                      [this](QDialog& d) { click(d, QStringLiteral("SpeedButton1")); });
    host.expectDialog(QStringLiteral("fWskazBaze"), [&](QDialog& d) {
        click(d, QStringLiteral("dalej"));
        host.expectExistingDirectory(database);
        click(d, QStringLiteral("DBDirWybierz"));
        fWskazBaze->cbDEMO->setChecked(true);
        prompt(password);
        prompt(password);
        answer(true);  // create it here
        info();        // the initial password of ADMIN
        answer(false); // no further company
        click(d, QStringLiteral("dalej"));
        // Then the login to the sample company and the tip of the day of the first paint.
        host.expectDialog(QStringLiteral("fLogin"), [this](QDialog& login) {
            fLogin->cbFirmy1->setKeyValue(SampleCompanyDir);
            fLogin->user->setText(QStringLiteral("ADMIN"));
            fLogin->pwd->setText(TemplateCompany::adminPassword());
            click(login, QStringLiteral("SpeedButton2"));
        });
        host.expectDialog(QStringLiteral("fPoradaDnia"),
                          [this](QDialog& tip) { click(tip, QStringLiteral("SpeedButton51")); });
    });
    fMain->show();
    waitForFirstPaint();
    host.verifyFinished();
    ASSERT_FALSE(fMain->SessionStartPending);
    EXPECT_EQ(CompanyFolder, SampleCompanyDir);

    // The costs page, exported to CSV.
    clickMain("SBKoszty");
    const QString csv = home() + QStringLiteral("/koszty.csv");
    host.expectSaveFileName(csv);
    info(QStringLiteral("Eksport zakończony poprawnie"));
    clickMain("SBcsv");
    host.verifyFinished();
    EXPECT_FALSE(head(csv, 100).isEmpty());

    // A vehicle's cost report from the shipped templates, printed to PDF.
    clickMain("SBRaporty");
    auto* vehicles = fMain->findChild<QComboBox*>(QStringLiteral("CBPojazd"));
    ASSERT_GT(vehicles->count(), 1);
    vehicles->setCurrentIndex(1);
    fMain->CBPojazdChange();
    const QString pdf = home() + QStringLiteral("/koszty.pdf");
    host.expectDialog(QStringLiteral("reportPreview"), [&](QDialog& d) {
        host.expectDialog(QStringLiteral("QPrintDialog"), [&](QDialog& p) {
            QPrinter* printer = static_cast<QPrintDialog&>(p).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            p.done(QDialog::Accepted);
        });
        click(d, QStringLiteral("print"));
        click(d, QStringLiteral("close"));
    });
    clickMain("SpeedButton3");
    host.verifyFinished();
    EXPECT_EQ(head(pdf, 5), QByteArray("%PDF-"));

    // The deadline check of the tools menu shows its window (the first paint may have shown it already).
    fSprawdzenieDat->hide();
    trigger("sprawdzajTermin1");
    EXPECT_TRUE(fSprawdzenieDat->isVisible());
    fSprawdzenieDat->close();

    // Logging out asks for the login again; leaving it ends the program.
    host.expectDialog(QStringLiteral("fLogin"), [](QDialog& d) { d.close(); });
    trigger("Wyloguj1");
    waitForFirstPaint();
    host.verifyFinished();
    EXPECT_TRUE(ApplicationTerminating());

    EXPECT_EQ(snapshot(program), before);
    // What was copied from the read-only program folder (the tables, the tips) is the user's to change.
    for (QDirIterator it(home(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QFileInfo file(it.next());
        EXPECT_TRUE(file.permission(QFileDevice::WriteOwner)) << file.filePath().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(ErrorLogFileName())) << head(ErrorLogFileName(), 4000).toStdString();
}

} // namespace
