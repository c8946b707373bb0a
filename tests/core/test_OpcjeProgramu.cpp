/*
 * Checks what the program options dialog does to ProgramConfig, the settings file and raporty.cfg
 * when it is saved, cancelled, refused or killed in the middle of a save. A test fills the widgets
 * in a step that runs while the dialog is modal, clicks SpeedButton1 to save or SpeedButton2 to
 * leave, and then compares files and globals. The two files count as one unit: both take the new
 * content or both keep the old. One dialog object serves all showings within a test, so each
 * showing has to load its widgets anew.
 */
#include "core/ApplicationForms.h"
#include "core/uDefinicje.h"
#include "core/uInfoForm.h"
#include "core/uOpcjeProgramu.h"
#include "core/uProgramConfig.h"
#include "platform/os/FileReplace.h"
#include "platform/os/IniFile.h"
#include "platform/os/TextEncoding.h"
#include "support/BoxNotingHost.h"
#include "support/Files.h"
#include "support/KillSweep.h"
#include "support/ScriptedHostTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Supplies the dialog under test and starts each test from default settings and an empty report
// list.
class OpcjeProgramuTest : public ScriptedHostTest {
protected:
    void SetUp() override {
        ScriptedHostTest::SetUp();
        CreateForm(infoForm);
        ProgramConfig = TconfigPP{};
        UserReports.fill({});
        // Built last, when infoForm exists and the globals hold their defaults, so nothing from an
        // earlier test can reach the dialog.
        form = std::make_unique<TfOpcjeProgramu>();
    }
    void TearDown() override {
        // The dialog is destroyed first, while the host and the globals it works with are still in
        // place.
        form.reset();
        ProgramConfig = TconfigPP{};
        UserReports.fill({});
        ScriptedHostTest::TearDown();
    }

    // Shows the dialog; Action runs while it is open and must close it.
    void shown(const std::function<void(TfOpcjeProgramu&)>& Action) {
        // Capturing by reference is enough here: execModal runs the step before this function
        // returns.
        host.expectDialog(QStringLiteral("fOpcjeProgramu"), [&](QDialog&) { Action(*form); });
        ui::host().execModal(*form);
    }
    // Only clicks the button. When the save is refused or fails, the dialog stays open and the
    // step has to close it itself.
    void save(TfOpcjeProgramu& f) { host.clickButton(f, QStringLiteral("SpeedButton1")); }

    // A file that cannot be opened reads as empty, the same as an empty one, so tests that need a
    // file to be absent ask QFile::exists instead.
    static QByteArray fileText(const QString& Name) {
        QFile file(Name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static QString reportFile() { return GetProgramDataDir() + QStringLiteral("/raporty.cfg"); }

    std::unique_ptr<TfOpcjeProgramu> form;
};

} // namespace

// Every box flipped and every spin edit changed comes back from the settings file as the dialog left it.
TEST_F(OpcjeProgramuTest, SaveRoundTripsEverySettingThroughTheSettingsFile) {
    // Gives the hidden box a known stored value. The loop below leaves that box alone, so the save
    // has to carry the value through by itself.
    ProgramConfig.cbRapFirma = false;
    shown([&](TfOpcjeProgramu& f) {
        EXPECT_EQ(f.opcjeTab->currentWidget(), f.ogolne);
        EXPECT_EQ(f.dataPrzed->value(), 7);
        EXPECT_EQ(f.kmOd->value(), 1000);
        EXPECT_TRUE(f.cbRapFirma->isHidden());
        // findChildren also reaches the boxes on the other tabs. Flipping gives each field the
        // opposite of its default, so a box that is not saved comes back as the default and fails
        // below.
        for (QCheckBox* box : f.findChildren<QCheckBox*>())
            if (box != f.cbRapFirma)
                box->setChecked(!box->isChecked());
        f.dataPrzed->setValue(14);
        // A negative number has to survive both the spin edit and the file; it comes back as
        // dataWstecznaMin.
        f.dataPo->setValue(-3);
        f.kmOd->setValue(2500);
        f.kmDo->setValue(100);
        save(f);
    });
    EXPECT_EQ(form->result(), QDialog::Accepted);
    // Wiped before loading, so that the values checked below can come only from the file and not
    // from what the save left in memory.
    ProgramConfig = TconfigPP{};
    LoadSettings();
    const TconfigPP& c = ProgramConfig;
    const TconfigPP defaults;
    // Pairs each member pointer with its name, because the loop has a single check and the message
    // must tell which field failed.
    for (const auto& [field, name] : std::initializer_list<std::pair<bool TconfigPP::*, const char*>>{
             {&TconfigPP::pokazujPoradeDnia, "pokazujPoradeDnia"},
             {&TconfigPP::pytajPrzedZamknieciem, "pytajPrzedZamknieciem"},
             {&TconfigPP::sprawdzajTerminy, "sprawdzajTerminy"},
             {&TconfigPP::sprawdzajNotatki, "sprawdzajNotatki"},
             {&TconfigPP::pytajPrzedKasowaniem, "pytajPrzedKasowaniem"},
             {&TconfigPP::poleInneJestLiczba, "poleInneJestLiczba"},
             {&TconfigPP::sprawdzajPrzebieg, "sprawdzajPrzebieg"},
             {&TconfigPP::cbMAGAZYN, "cbMAGAZYN"},
             {&TconfigPP::cbOC, "cbOC"},
             {&TconfigPP::cbAC, "cbAC"},
             {&TconfigPP::cbPRZEG, "cbPRZEG"},
             {&TconfigPP::cbPRZEGW, "cbPRZEGW"},
             {&TconfigPP::cbLICZPRZEG, "cbLICZPRZEG"},
             {&TconfigPP::cbLICZGWAR, "cbLICZGWAR"},
             {&TconfigPP::cbRapZaakceptowal, "cbRapZaakceptowal"},
             {&TconfigPP::cbRapWystawil, "cbRapWystawil"},
             {&TconfigPP::cbRapData, "cbRapData"},
         })
        EXPECT_EQ(c.*field, !(defaults.*field)) << name;
    // These settings are reached by name through RegisterCheck instead of a member of their own,
    // so they need a second loop.
    for (const char* name :
         {"cbKPALIWOWE", "cbDOKUMENTY", "cbWYPOSAZENIE", "cbNAPRAWY", "cbOPONY", "cbTERMINARZ", "cbLICZDOK",
          "cbLICZWYPOS", "cbLICZNAPR", "cbLICZOPONY", "cbLICZTERM"})
        EXPECT_EQ(c.RegisterCheck(name), !defaults.RegisterCheck(name)) << name;
    EXPECT_FALSE(c.cbRapFirma) << "the hidden box keeps the stored value";
    EXPECT_EQ(c.dataWsteczna, 14);
    EXPECT_EQ(c.dataWstecznaMin, -3);
    EXPECT_EQ(c.kmOd, 2500);
    EXPECT_EQ(c.kmDo, 100);
}

TEST_F(OpcjeProgramuTest, ACancelledDialogChangesNeitherTheSettingsNorTheFiles) {
    // Writes a settings file first, so that there is content a wrongly saved dialog would change.
    SaveSettings();
    const QByteArray settings = fileText(SettingsFileName());
    // Makes the same three edits for each way of leaving, then checks that nothing was kept. The
    // dialog is shown again for the next way, so edits left over from a cancelled showing must not
    // leak into it.
    const auto leave = [&](const char* Way, const std::function<void(TfOpcjeProgramu&)>& Close) {
        SCOPED_TRACE(Way);
        shown([&](TfOpcjeProgramu& f) {
            f.PokazujPoradeDnia->setChecked(false);
            f.kmOd->setValue(5);
            f.raportyPrywatneDef->setPlainText(QStringLiteral("Raport1.exe , Raport pierwszy"));
            Close(f);
        });
        EXPECT_TRUE(ProgramConfig.pokazujPoradeDnia);
        EXPECT_EQ(ProgramConfig.kmOd, 1000);
        EXPECT_EQ(fileText(SettingsFileName()), settings);
        // No report file existed at the start, so its mere presence would mean the memo had been
        // written.
        EXPECT_FALSE(QFile::exists(reportFile()));
    };
    leave("Anuluj", [&](TfOpcjeProgramu& f) { host.clickButton(f, QStringLiteral("SpeedButton2")); });
    // A focused control sees the key before the dialog does, so Esc is tried from a check box and
    // from a spin edit.
    leave("Esc in a box", [](TfOpcjeProgramu& f) {
        f.pytajPrzedKasowaniem->setFocus();
        ui::ScriptedHost::pressKey(f, Qt::Key_Escape);
    });
    leave("Esc in a spin edit", [](TfOpcjeProgramu& f) {
        // The spin edit can take the focus only while its page is the visible one.
        f.opcjeTab->setCurrentWidget(f.sprawdzaniePrzebiegi);
        f.kmDo->setFocus();
        ui::ScriptedHost::pressKey(f, Qt::Key_Escape);
    });
}

TEST_F(OpcjeProgramuTest, AClearedSpinEditKeepsItsValue) {
    // 21 differs from the default of 7, so keeping the value can be told from falling back to the
    // default.
    ProgramConfig.dataWsteczna = 21;
    shown([&](TfOpcjeProgramu& f) {
        f.opcjeTab->setCurrentWidget(f.SprawdzanieTerminy);
        f.dataPrzed->setFocus();
        // setValue cannot produce an empty field, so the line edit inside the spin edit is
        // cleared, as a user would do it.
        f.dataPrzed->findChild<QLineEdit*>()->clear();
        save(f);
    });
    EXPECT_EQ(ProgramConfig.dataWsteczna, 21);
    // The check above looked at memory; after loading, the same value must come from the file too.
    LoadSettings();
    EXPECT_EQ(ProgramConfig.dataWsteczna, 21);
}

// The memo of user reports into raporty.cfg, and the lines shown again at the next showing.
TEST_F(OpcjeProgramuTest, UserReportLinesAreStoredAsEntries) {
    // 150 lines, 50 more than are kept, and without blanks around the comma, so this case covers
    // both the limit and the normalising.
    QStringList many;
    for (int i = 1; i <= 150; ++i)
        many << QStringLiteral("R%1.exe,Raport %1").arg(i);
    // A line is split at its first comma, both parts are trimmed and stored with " , " between
    // them: "Raport2.exe,Raport drugi" becomes "Raport2.exe , Raport drugi". Later commas belong
    // to the title, as in "Raport, drugi".
    const struct {
        const char* What;
        QString Memo;
        QStringList Stored; // the lines of raporty.cfg
    } cases[] = {
        {"blanks around the comma or none",
         QStringLiteral("Raport1.exe , Raport pierwszy\n  Raport2.exe,Raport drugi  "),
         {QStringLiteral("Raport1.exe , Raport pierwszy"), QStringLiteral("Raport2.exe , Raport drugi")}},
        {"a line without a comma and a blank line are dropped",
         QStringLiteral("Raport1.exe Raport pierwszy\n   \nRaport2.exe , Raport, drugi"),
         {QStringLiteral("Raport2.exe , Raport, drugi")}},
        {"only the first 100 lines", many.join(QLatin1Char('\n')),
         [] {
             QStringList lines;
             for (int i = 1; i <= 100; ++i)
                 lines << QStringLiteral("R%1.exe , Raport %1").arg(i);
             return lines;
         }()},
        {"nothing", QString(), {}},
    };
    // The cases share one file and one dialog, so each save has to replace the whole list. The
    // last case, an empty memo, must clear the 100 entries stored just before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        shown([&](TfOpcjeProgramu& f) {
            f.raportyPrywatneDef->setPlainText(c.Memo);
            save(f);
        });
        QStringList lines = QString::fromUtf8(fileText(reportFile())).split(QLatin1Char('\n'));
        // Removes the empty element that a final line break leaves after the split.
        lines.removeAll(QString());
        EXPECT_EQ(lines, c.Stored);
        // Shows the dialog once more to see the stored form come back in the memo, then leaves
        // without saving so that the file stays as checked.
        shown([&](TfOpcjeProgramu& f) {
            EXPECT_EQ(f.raportyPrywatneDef->toPlainText(), c.Stored.join(QLatin1Char('\n')));
            host.clickButton(f, QStringLiteral("SpeedButton2"));
        });
    }
}

// A report program is started from the add-on folder by its name: a name with a folder part is refused
// before anything is written.
TEST_F(OpcjeProgramuTest, AReportFileNameWithAFolderIsRefused) {
    SaveSettings();
    const QByteArray settings = fileText(SettingsFileName());
    shown([&](TfOpcjeProgramu& f) {
        f.PokazujPoradeDnia->setChecked(false);
        // A good line stands before the bad one: the refusal covers the whole save, so neither
        // that line nor the changed check box may be stored.
        f.raportyPrywatneDef->setPlainText(QStringLiteral("Raport1.exe , Raport\n../../bin/sh , Powłoka"));
        // Queued inside the outer step because the box opens during the click on Save, while the
        // dialog is still up.
        host.expectDialog(QStringLiteral("infoForm"), [](QDialog& box) {
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Uwaga"));
            EXPECT_TRUE(infoForm->napis1->text().endsWith(QStringLiteral("../../bin/sh")));
            box.close();
        });
        save(f);
        EXPECT_TRUE(f.isVisible()) << "the dialog stays open";
        // The dialog opens on its first page and has to turn to the page with the refused line.
        EXPECT_EQ(f.opcjeTab->currentWidget(), f.RaportyPrywatneTab);
        host.clickButton(f, QStringLiteral("SpeedButton2"));
    });
    EXPECT_TRUE(ProgramConfig.pokazujPoradeDnia);
    EXPECT_FALSE(QFile::exists(reportFile()));
    EXPECT_EQ(fileText(SettingsFileName()), settings);
}

// The settings and the report list change together: when either file cannot be written, the other stays
// as it was too, and the user is told that nothing was saved.
TEST_F(OpcjeProgramuTest, WhenOneOfTheTwoFilesCannotBeWrittenNeitherChanges) {
    for (const QString& blocked : {SettingsFileName(), reportFile()}) {
        SCOPED_TRACE(blocked.toStdString());
        // Both files are built afresh, so the second round does not depend on what the first one
        // left.
        QFile::remove(SettingsFileName());
        QFile::remove(reportFile());
        SaveSettings();
        os::writeTextFile(reportFile(), QStringLiteral("Stary.exe , Stary raport\n"));
        QFile::remove(blocked);
        // A folder now stands where the file should be, and the subfolder keeps it from being
        // replaced or removed as an empty one, so writing this file has to fail.
        QDir().mkpath(blocked + QStringLiteral("/in the way"));
        // The blocked path is a folder and reads as empty before and after; the comparison that
        // counts is the one for the other file, which could have been written.
        const QByteArray settings = fileText(SettingsFileName());
        const QByteArray reports = fileText(reportFile());
        shown([&](TfOpcjeProgramu& f) {
            f.PokazujPoradeDnia->setChecked(false);
            f.raportyPrywatneDef->setPlainText(QStringLiteral("Nowy.exe , Nowy raport"));
            host.expectDialog(QStringLiteral("infoForm"), [](QDialog& box) {
                EXPECT_EQ(infoForm->napis1->text(),
                          QStringLiteral("Nie udało się zapisać ustawień programu"));
                box.close();
            });
            save(f);
            // After the failed save the dialog is still open, so the step cancels it to let
            // execModal return.
            host.clickButton(f, QStringLiteral("SpeedButton2"));
        });
        // The setting in memory must go back as well, or a later SaveSettings would write the
        // change that was reported as not saved.
        EXPECT_TRUE(ProgramConfig.pokazujPoradeDnia);
        EXPECT_EQ(fileText(SettingsFileName()), settings);
        EXPECT_EQ(fileText(reportFile()), reports);
        // Clears the obstacle, which QFile::remove at the start of the next round could not do, as
        // it does not delete folders.
        QDir(blocked).removeRecursively();
    }
}

TEST_F(OpcjeProgramuTest, Screenshot) {
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    // One entry, so that the page of user reports has something to show in its picture.
    UserReports[0] = {QStringLiteral("Raport floty"), QStringLiteral("RaportFloty.exe")};
    SaveUserReportList();
    shown([&](TfOpcjeProgramu& f) {
        for (QWidget* page : {f.ogolne, f.SprawdzanieTerminy, f.RaportyPrywatneTab}) {
            f.opcjeTab->setCurrentWidget(page);
            // Lets the page just chosen lay itself out and paint before it is grabbed.
            QApplication::processEvents();
            EXPECT_TRUE(f.grab().save(folder + QStringLiteral("/fOpcjeProgramu-") + page->objectName() +
                                      QStringLiteral(".png")));
        }
        host.clickButton(f, QStringLiteral("SpeedButton2"));
    });
}

// Save killed at any event in the program-data folder: the next start reads both files as they were or
// both as saved, and nothing of the save is left beside them.
TEST_F(OpcjeProgramuTest, SaveKilledAtAnyEventChangesBothFilesOrNeither) {
    SaveSettings();
    os::writeTextFile(reportFile(), QStringLiteral("Stary.exe , Stary raport\n"));
    const QByteArray initialSettings = fileText(SettingsFileName());
    const QByteArray initialReports = fileText(reportFile());
    // One complete showing and save, under a host of its own that is installed only for this call;
    // what that host reports as a failure becomes a test failure. It is used for the undisturbed
    // save and for the runs of the sweep.
    const auto saveChanged = [&] {
        ui::BoxNotingHost boxes;
        boxes.setFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        const ui::ScriptedHostInstaller installed(boxes);
        boxes.expectDialog(QStringLiteral("fOpcjeProgramu"), [&](QDialog&) {
            // The box is set to the opposite of the value in memory, so repeated runs write the
            // same file only because reset restores that value first.
            form->PokazujPoradeDnia->setChecked(!ProgramConfig.pokazujPoradeDnia);
            form->raportyPrywatneDef->setPlainText(QStringLiteral("Nowy.exe , Nowy raport"));
            boxes.clickButton(*form, QStringLiteral("SpeedButton1"));
            // A save that failed leaves the dialog open; cancelling it ends the modal loop, and
            // the files are then judged as not saved.
            if (form->isVisible())
                boxes.clickButton(*form, QStringLiteral("SpeedButton2"));
        });
        ui::host().execModal(*form);
    };
    // Hidden entries are included, so that a temporary file with a leading dot is noticed too.
    const auto leftovers = [] {
        return QDir(GetProgramDataDir()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    // The names present before any save. Anything beyond them later is something a save left
    // behind.
    const QStringList files = leftovers();
    KillSweep sweep;
    sweep.folders = {GetProgramDataDir()};
    // Brings the folder and the memory back to the start: deletes names that were not there at
    // first, restores the bytes of both files, and loads the settings last so that they come from
    // the restored file.
    sweep.reset = [&] {
        for (const QString& name : leftovers())
            if (const QString path = GetProgramDataDir() + QLatin1Char('/') + name; !files.contains(name))
                QFileInfo(path).isDir() ? QDir(path).removeRecursively() : QFile::remove(path);
        putBytes(SettingsFileName(), initialSettings);
        putBytes(reportFile(), initialReports);
        ProgramConfig = TconfigPP{};
        LoadSettings();
    };
    sweep.operation = saveChanged;
    sweep.settle = [] {};
    sweep.reset();
    // Loading the settings may have written them (the built-in tool).
    const QByteArray oldSettings = fileText(SettingsFileName());
    const QByteArray oldReports = fileText(reportFile());
    // One save that nobody interrupts gives the new content the killed runs are compared with.
    saveChanged();
    const QByteArray newSettings = fileText(SettingsFileName());
    const QByteArray newReports = fileText(reportFile());
    // If the old and new content were equal, the outcomes could not be told apart and the sweep
    // would prove nothing.
    ASSERT_NE(newSettings, oldSettings);
    ASSERT_NE(newReports, oldReports);
    QStringList outcomes;
    // Judges one run. New settings beside an old report list make both "saved" and "one" false,
    // which is the mixture that must not occur.
    sweep.whole = [&] {
        // Has to come before the files are read, since the rule holds for what the next start
        // sees, not for what the kill left on disk.
        os::finishReplacements(GetProgramDataDir()); // the next start
        const QByteArray settings = fileText(SettingsFileName());
        const QByteArray reports = fileText(reportFile());
        const bool saved = settings == newSettings && reports == newReports;
        const bool one = saved || (settings == oldSettings && reports == oldReports);
        EXPECT_TRUE(one) << "the settings " << (settings == newSettings ? "saved" : "as they were")
                         << ", the report list " << (reports == newReports ? "saved" : "as it was");
        EXPECT_EQ(leftovers(), files);
        outcomes << (saved ? QStringLiteral("saved") : QStringLiteral("old"));
        return one && leftovers() == files;
    };
    sweep.run("options save");
    // Both outcomes must occur. If all runs ended as "old", no kill would have come late enough to
    // test the finishing of a save; if all ended as "saved", none would have come early enough to
    // test keeping the old files.
    EXPECT_TRUE(outcomes.contains(QStringLiteral("saved")) && outcomes.contains(QStringLiteral("old")));
}
