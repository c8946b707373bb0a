// The tools menu and add-ons: the installer's name checks, what a package installs (and what a hostile one
// does not), the installer's dialogs, and the hand-over an add-on report reads from its standard input.

#include "MainWindowFixture.h"

#include "core/uDefinicje.h"
#include "core/uProgramConfig.h"
#include "core/uQuestionForm.h"
#include "mainwindow/uDodatki.h"
#include "platform/os/IniFile.h"
#include "platform/os/Shell.h"
#include "platform/ui/SpeedButton.h"
#include "support/TestBinaries.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QThread>

namespace {

void write(const QString& Path, const QByteArray& Bytes) {
    QDir().mkpath(QFileInfo(Path).absolutePath());
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
}

// A file that cannot be opened reads as empty, the same as an empty file. Comparing with a
// non-empty text therefore also proves that the file exists, while two equal reads of the settings
// also hold when there is no settings file at either moment.
QByteArray read(const QString& Path) {
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test gets empty tool slots and a package folder holding four source files; kxa() writes the
// package file beside them. The tests pass that file through ReadAddOnPackage to InstallAddOn, or
// let the menu action do it, then compare the installed files, ToolSlots and the settings file.
class AddOnTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The installer puts its question through this form, which the dialog test scripts by
        // name, so it has to exist before the menu action is triggered.
        CreateForm(questionForm);
        // ToolSlots is global and outlives a test. Clearing it here and again in TearDown keeps
        // slot 3 of one test from breaking another that expects the slot's name to be empty.
        ToolSlots = {};
        package = home() + "/pakiet";
        write(package + "/prog.bin", "program");
        write(package + "/pomoc/opis.txt", "opis");
        write(package + "/dane.ini", "raz");
        write(package + "/setup.sh", "setup");
    }
    void TearDown() override {
        ToolSlots = {};
        MainWindowTest::TearDown();
    }

    // A package file in the package folder: section CONFIG of slot 3, version Ver, and the rest given.
    QString kxa(const QString& Ver,
                const QByteArray& Rest = "[FILE]\ncount=2\nfile1=prog.bin\nfile2=pomoc\\opis.txt\n"
                                         "[SPECFILE]\ncount=1\nfile1=dane.ini\n") {
        // The path is the same on each call, so a new call replaces the previous package. Going
        // from "1.0" to "1.1" thus changes the version in the same file, as a newer package of the
        // same add-on would.
        const QString file = package + "/instaluj.kxa";
        // Rest takes the place of the default [FILE] and [SPECFILE] sections, while [CONFIG] and
        // [MAKEDIR] are written whatever is given. The names are relative to the package folder,
        // and the backslash in pomoc\opis.txt is taken as a folder separator.
        write(file,
              "[CONFIG]\nmenuid=3\nver=" + Ver.toUtf8() +
                  "\nname=Kalkulator\ndir=kalk\nmainfile=prog.bin\nrun=setup.sh\nrez=r\ncomment=Gotowe\n"
                  "[MAKEDIR]\ncount=1\ndir1=dane\n" +
                  Rest);
        return file;
    }

    QString package;
};

TEST_F(AddOnTest, NamesOutsideTheFolderAreRefused) {
    const QString folder = home() + "/dodatek";
    QDir().mkpath(folder + "/sub");
    // An existing link that leads out of the folder: "wyjscie/x" has no ".." in it, yet would land
    // in the home folder.
    QFile::link(home(), folder + "/wyjscie");
    // A link whose target does not exist. QFileInfo::exists reports false for it, so a check that
    // looked at existing files alone would take "wiszacy" for a free name.
    QFile::link(home() + "/brak", folder + "/wiszacy");
    // "nowy/a/b.txt" is accepted although no folder nowy exists, as the name of a file still to be
    // created. "sub/../../x" steps into sub, back to the folder and then out to its parent.
    // "sub/./x" would stay inside, but a "." component is refused as well.
    const struct {
        const char* Name;
        bool Inside;
    } cases[] = {
        {"prog.bin", true},   {"sub/prog.bin", true}, {"sub\\prog.bin", true}, {"nowy/a/b.txt", true},
        {"", false},          {"   ", false},         {"/etc/passwd", false},  {"\\Windows\\x.dll", false},
        {"C:\\x.exe", false}, {"c:x.exe", false},     {"../x", false},         {"sub/../../x", false},
        {"..\\x", false},     {".", false},           {"sub/./x", false},      {"wyjscie/x", false},
        {"wyjscie", false},   {"wiszacy", false},     {"a\x01.txt", false},    {"//serwer/x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNameInsideFolder(folder, QString::fromUtf8(c.Name)), c.Inside) << c.Name;
}

TEST_F(AddOnTest, InstallsUpgradesAndRefusesTheSameVersion) {
    const QString folder = AddOnRoot() + "/kalk";
    TinstallOutcome first = InstallAddOn(ReadAddOnPackage(kxa("1.0")));
    ASSERT_EQ(first.Result, TinstallResult::Installed) << first.Detail.toStdString();
    EXPECT_EQ(read(folder + "/prog.bin"), "program");
    EXPECT_EQ(read(folder + "/pomoc/opis.txt"), "opis");
    EXPECT_EQ(read(folder + "/dane.ini"), "raz"); // first installation of the slot
    EXPECT_TRUE(QFileInfo(folder + "/dane").isDir());
    EXPECT_EQ(ToolSlots[3].Name, "Kalkulator");
    // The slot's Dir holds the full path of the main program, not the folder; the menu item later
    // starts this path.
    EXPECT_EQ(ToolSlots[3].Dir, folder + "/prog.bin");
    os::IniFile settings(SettingsFileName());
    EXPECT_EQ(settings.readString("TOOLS", "ver3", {}), "1.0");
    EXPECT_EQ(settings.readString("TOOLS", "dir3", {}), folder + "/prog.bin");
    EXPECT_EQ(settings.readString("TOOLS", "name3", {}), "Kalkulator");

    // The package is written again with the same version, which equals the ver3 stored by the
    // first installation, so nothing is installed a second time.
    EXPECT_EQ(InstallAddOn(ReadAddOnPackage(kxa("1.0"))).Result, TinstallResult::AlreadyInstalled);

    // An upgrade copies the files again but keeps the special ones the user may have changed.
    write(folder + "/dane.ini", "zmienione");
    // The package's program changes while its dane.ini still says "raz". So "program 2" below
    // proves a fresh copy, and "zmienione" proves that the user's file was not overwritten.
    write(package + "/prog.bin", "program 2");
    EXPECT_EQ(InstallAddOn(ReadAddOnPackage(kxa("1.1"))).Result, TinstallResult::Installed);
    EXPECT_EQ(read(folder + "/prog.bin"), "program 2");
    EXPECT_EQ(read(folder + "/dane.ini"), "zmienione");
    // The object was read before the upgrade changed the file, so it has to take the file again to
    // see version 1.1.
    settings.reload();
    EXPECT_EQ(settings.readString("TOOLS", "ver3", {}), "1.1");
}

TEST_F(AddOnTest, FailedCopyLeavesTheSettings) {
    // The whole file is compared byte for byte, so a failed installation may not leave even a
    // single new key for the slot.
    const QByteArray before = read(SettingsFileName());
    // prog.bin is in the package folder and brak.bin is not. One missing source fails the whole
    // installation, and Detail has to name it.
    const TinstallOutcome outcome =
        InstallAddOn(ReadAddOnPackage(kxa("1.0", "[FILE]\ncount=2\nfile1=prog.bin\nfile2=brak.bin\n")));
    EXPECT_EQ(outcome.Result, TinstallResult::CopyFailed);
    EXPECT_TRUE(outcome.Detail.contains("brak.bin")) << outcome.Detail.toStdString();
    EXPECT_EQ(read(SettingsFileName()), before);
    EXPECT_TRUE(ToolSlots[3].Name.isEmpty());
}

TEST_F(AddOnTest, HostilePackageChangesNothing) {
    // Config continues the [CONFIG] section begun in the loop, and Rest opens further sections.
    // Slots 16 and -1 and a missing menuid give BadSlot; a bad name in dir, mainfile, run, a
    // folder or a file list gives UnsafeName, as does the huge count with a single file named.
    const struct {
        const char* Config;
        const char* Rest;
        TinstallResult Result;
    } cases[] = {
        {"menuid=16\ndir=kalk\n", "", TinstallResult::BadSlot},
        {"menuid=-1\ndir=kalk\n", "", TinstallResult::BadSlot},
        {"dir=kalk\n", "", TinstallResult::BadSlot}, // no slot at all
        {"menuid=3\ndir=../../poza\n", "", TinstallResult::UnsafeName},
        {"menuid=3\ndir=/tmp/poza\n", "", TinstallResult::UnsafeName},
        {"menuid=3\ndir=\n", "", TinstallResult::UnsafeName},
        {"menuid=3\ndir=kalk\nmainfile=..\\..\\poza.bin\n", "", TinstallResult::UnsafeName},
        {"menuid=3\ndir=kalk\nrun=/bin/sh\n", "", TinstallResult::UnsafeName},
        {"menuid=3\ndir=kalk\n", "[MAKEDIR]\ncount=1\ndir1=../poza\n", TinstallResult::UnsafeName},
        {"menuid=3\ndir=kalk\n", "[FILE]\ncount=2\nfile1=prog.bin\nfile2=../../poza.bin\n",
         TinstallResult::UnsafeName},
        {"menuid=3\ndir=kalk\n", "[SPECFILE]\ncount=1\nfile1=C:\\Windows\\poza.bin\n",
         TinstallResult::UnsafeName},
        {"menuid=3\ndir=kalk\n", "[FILE]\ncount=2000000000\nfile1=prog.bin\n", TinstallResult::UnsafeName},
    };
    // A file already standing outside the add-on folder, so that overwriting it would show as
    // changed content.
    write(home() + "/baza/poza.bin", "nie ruszać");
    const QByteArray settings = read(SettingsFileName());
    for (const auto& c : cases) {
        write(package + "/zly.kxa", QByteArray("[CONFIG]\nver=1.0\nname=Zly\n") + c.Config + c.Rest);
        EXPECT_EQ(InstallAddOn(ReadAddOnPackage(package + "/zly.kxa")).Result, c.Result)
            << c.Config << c.Rest;
        // The root folder itself must not appear. In the case whose file1 is the valid prog.bin
        // and file2 is unsafe, this means the names are checked before the first folder or file is
        // created.
        EXPECT_FALSE(QFileInfo::exists(AddOnRoot())) << c.Config << c.Rest;
        EXPECT_FALSE(QFileInfo::exists(home() + "/poza") || QFileInfo::exists("/tmp/poza"));
        EXPECT_EQ(read(home() + "/baza/poza.bin"), "nie ruszać");
        EXPECT_EQ(read(SettingsFileName()), settings);
        EXPECT_TRUE(ToolSlots[3].Name.isEmpty());
    }
}

TEST_F(AddOnTest, InstallerAsksChoosesAndShowsTheComment) {
    const QString file = kxa("1.0");
    // Queues the answer to the next question: SpeedButton1 is Yes, SpeedButton2 is No. It must be
    // called before the action is triggered, because the dialogs run and close inside trigger().
    const auto question = [this](bool Yes) {
        host.expectDialog("questionForm", [this, Yes](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Instalacja dodatku");
            host.clickButton(d, Yes ? "SpeedButton1" : "SpeedButton2");
        });
    };
    // No installs nothing.
    question(false);
    // No file name is scripted here, since after No the installer does not get as far as choosing
    // a package.
    window->findChild<QAction*>(QStringLiteral("instalujDodatki1"))->trigger();
    EXPECT_FALSE(QFileInfo::exists(AddOnRoot()));

    question(true);
    host.expectOpenFileName(file);
    host.expectDialog("infoForm", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Instalacja powiodła się");
        EXPECT_EQ(infoForm->napis1->text(), "Gotowe");
        d.close();
    });
    window->findChild<QAction*>(QStringLiteral("instalujDodatki1"))->trigger();
    // The setup program named by run= starts from the package folder, not from the installed copy.
    // The size is asserted because the next lines index the list.
    ASSERT_EQ(host.startedPrograms().size(), 1);
    EXPECT_EQ(host.startedPrograms()[0].program, package + "/setup.sh");
    EXPECT_TRUE(host.startedPrograms()[0].arguments.isEmpty());
    auto* tool = window->findChild<QAction*>(QStringLiteral("tool3"));
    EXPECT_EQ(tool->text(), "Kalkulator");
    EXPECT_TRUE(tool->isVisible());

    // The menu item starts the installed program.
    tool->trigger();
    // last() is used because setup.sh is already entry 0 of the started programs.
    EXPECT_EQ(host.startedPrograms().last().program, AddOnRoot() + "/kalk/prog.bin");

    // The same version again.
    question(true);
    host.expectOpenFileName(file);
    host.expectDialog("infoForm", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Błąd");
        EXPECT_EQ(infoForm->napis1->text(), "Program Drovana zawiera już instalowany dodatek");
        d.close();
    });
    window->findChild<QAction*>(QStringLiteral("instalujDodatki1"))->trigger();
}

TEST_F(AddOnTest, HandOverReadByTheReportFromItsStandardInput) {
    LoginNameShort = "KIEROWNIK";
    LoginPasswordShort = "Tajne hasło 1";
    CompanyFolder = made.companyDir;

    // No report chosen: the notice.
    window->SBRaportyClick();
    host.expectDialog("infoForm", [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Informacja");
        d.close();
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton18"))->click();

    // The spaces around the comma are not part of the name: "czytnik , Raport dodatkowy" starts
    // the program czytnik.
    write(GetProgramDataDir() + "/raporty.cfg", "czytnik , Raport dodatkowy\r\n");
    window->SBRaportyClick();
    window->findChild<ui::SpeedButton*>(QStringLiteral("SpeedButton18"))->click();
    ASSERT_EQ(host.startedPrograms().size(), 1);
    const ui::ScriptedHost::StartedProgram started = host.startedPrograms()[0];
    EXPECT_EQ(started.program, AddOnReportFolder() + "/czytnik");
    EXPECT_TRUE(started.arguments.isEmpty());
    ASSERT_EQ(started.standardInput.size(), 110);
    EXPECT_FALSE(started.standardInput.contains("Tajne"));

    // A real add-on report reads it back from its standard input.
    const QString out = home() + "/odczytane.txt";
    // The scripted host only records what would be started. Here a real reader process receives
    // the recorded bytes, with the output path as its argument.
    ASSERT_TRUE(
        os::startProgram(besideTestBinaries(DROVANA_HANDOVER_READER), {out}, home(), started.standardInput));
    QElapsedTimer waited;
    waited.start();
    // The reader runs on its own, so the test polls for its file. After 20 seconds the wait ends
    // and the comparison below fails on an empty text instead of hanging.
    while (!QFileInfo::exists(out) && waited.elapsed() < 20000)
        QThread::msleep(20);
    EXPECT_EQ(QString::fromUtf8(read(out)).split('\n'),
              QStringList({"KIEROWNIK", "Tajne hasło 1", made.companyDir}));

    // Each start hands a text of its own key; the submenu's item starts it too.
    window->findChild<QAction*>("Otwrzwskazanyraport1")->trigger();
    ASSERT_EQ(host.startedPrograms().size(), 2);
    EXPECT_NE(host.startedPrograms().last().standardInput, started.standardInput);
}

TEST(AddOnHandOver, FieldsCutToTheirLength) {
    const QString key(20, QLatin1Char('k'));
    // Uncut, the parts would need 20 + 30 + 1 + 60 = 111 bytes, one more than the item's fixed
    // 110, so the size alone proves a cut. The short "p" must not shrink the item either.
    const std::optional<QByteArray> item = AddOnHandOver(key, QString(30, 'A'), "p", QString(60, 'F'));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->size(), 110);
    EXPECT_EQ(item->left(20), key.toLatin1());
    // Text the item cannot carry gives no item at all. Polish letters do pass, as the password
    // with "ł" in the test above shows.
    EXPECT_FALSE(AddOnHandOver(key, QString::fromUtf8("名前"), "p", "f"));
}
