/*
 * Runs the TfConfigBDE window under a scripted host and checks what it leaves behind: log lines,
 * the NET DIR entry, the shared folder, message boxes and the exit code. Showing the form performs
 * the automatic run, which starts the log, finds or creates the folder, reads the current entry
 * and then sets it. The buttons work after that and append to the same log. The helpers read the
 * log and the entry afresh on each call, so the tests see stored results, not the form's own
 * state.
 */
#include "enginecfg/uConfigBDE.h"
#include "platform/engine/ConfigStore.h"
#include "support/ScriptedHostTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// The part before the semicolon is the section, as written in the configuration file of a later
// test; the part after it is the name of the entry.
const QString kNetDirEntry = QStringLiteral("\\DRIVERS\\PARADOX\\INIT\\;NET DIR");

// A log that cannot be opened gives an empty list, the same as an empty log.
QStringList logLines() {
    QFile file(TfConfigBDE::LogFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // A closing newline leaves an empty last piece after the split: "a\nb\n" yields a, b and an
    // empty string, which is dropped.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString netDirEntry() {
    QString value;
    // The result of get is not looked at; a missing entry shows up as an empty string.
    engine::ConfigStore().get(kNetDirEntry, value);
    return value;
}

// Lines logged since the first `count` lines.
QStringList linesAfter(qsizetype count) {
    return logLines().mid(count);
}

} // namespace

class ConfigBDETest : public ScriptedHostTest {
protected:
    QString sharedNetDir() const { return home() + "/paradoxnetdir"; }
};

TEST_F(ConfigBDETest, FirstRunCreatesTheOwnerOnlyFolderAndPointsTheDriverAtIt) {
    TfConfigBDE form;
    EXPECT_EQ(form.objectName(), "fConfigBDE");
    EXPECT_EQ(form.windowTitle(), "Konfiguracja BDE");
    form.show();

    // The whole list is compared, so both the wording and the order of the steps are fixed. The
    // current net dir is empty because it is logged before the entry is set.
    EXPECT_EQ(logLines(), (QStringList{"init net dir = " + sharedNetDir(), "dir not exists", "dir created",
                                       "current net dir = ", "before auto set", "after auto set"}));
    EXPECT_EQ(TfConfigBDE::LogFilePath(), home() + "/output.txt");
    const QFileInfo folder(sharedNetDir());
    EXPECT_TRUE(folder.isDir());
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    // Qt can also report flags for the current user, so the comparison is masked to the owner,
    // group and other bits.
    EXPECT_EQ(folder.permissions() & (owner | others), owner);
    EXPECT_EQ(netDirEntry(), sharedNetDir());
    EXPECT_EQ(form.Edit1->text(), QString()); // the value found before the change
    EXPECT_EQ(form.ExitCode(), 0);
    EXPECT_TRUE(host.messages().isEmpty());
}

TEST_F(ConfigBDETest, SecondRunFindsFolderAndEntryAndLogHoldsOnlyThatRun) {
    {
        // The first window is gone before the second one runs. Were the log appended to across
        // runs, the exact comparison below would fail.
        TfConfigBDE first;
        first.show();
    }
    TfConfigBDE second;
    second.show();

    EXPECT_EQ(logLines(),
              (QStringList{"init net dir = " + sharedNetDir(), "dir exists",
                           "current net dir = " + sharedNetDir(), "before auto set", "after auto set"}));
    EXPECT_EQ(second.Edit1->text(), sharedNetDir());
    EXPECT_EQ(second.ExitCode(), 0);
}

TEST_F(ConfigBDETest, ButtonsSaveTheEditedOrDefaultFolderAndSayDone) {
    TfConfigBDE form;
    form.show();
    // Lines written by the automatic run are counted so that only those from the buttons are
    // compared.
    const qsizetype runLines = logLines().size();

    form.Edit1->setText("/srv/flota/net");
    // The box appears during the click, so it has to be expected beforehand.
    host.expectMessage("Konfiguracja BDE");
    host.clickButton(form, "Button1");
    EXPECT_EQ(linesAfter(runLines),
              (QStringList{"before manual save", "after manual save", "net dir = /srv/flota/net"}));
    EXPECT_EQ(netDirEntry(), "/srv/flota/net");

    host.expectMessage("Konfiguracja BDE");
    host.clickButton(form, "Button2");
    // The first button added three lines, so the second button's output starts after those.
    EXPECT_EQ(linesAfter(runLines + 3),
              (QStringList{"before manual set", "after manual set", "net dir = " + sharedNetDir()}));
    EXPECT_EQ(netDirEntry(), sharedNetDir());
    EXPECT_EQ(form.Edit1->text(), sharedNetDir());

    ASSERT_EQ(host.messages().size(), 2);
    for (const auto& message : host.messages())
        EXPECT_EQ(message.text, "Gotowe");

    host.clickButton(form, "Button3");
    EXPECT_EQ(host.openedDocuments(), QStringList{TfConfigBDE::LogFilePath()});
}

TEST_F(ConfigBDETest, EntryThatCannotBeWrittenIsReportedNotCalledDone) {
    // An engine configuration without the driver's entry: the change is refused.
    QFile cfg(engine::ConfigStore::defaultPath());
    ASSERT_TRUE(cfg.open(QIODevice::WriteOnly));
    // The section exists but has no NET DIR line, and the window must not add one by itself.
    cfg.write("[\\DRIVERS\\PARADOX\\INIT\\]\nTYPE=FILE\n");
    cfg.close();

    TfConfigBDE form;
    form.show();
    const QStringList run = logLines();
    // The folder steps succeed; the refusal appears only as an extra last line and as exit code 1.
    EXPECT_EQ(run,
              (QStringList{"init net dir = " + sharedNetDir(), "dir not exists", "dir created",
                           "current net dir = ", "before auto set", "after auto set", "auto set failed"}));
    EXPECT_EQ(form.ExitCode(), 1);

    form.Edit1->setText("/srv/flota/net");
    host.expectMessage("Konfiguracja BDE");
    host.clickButton(form, "Button1");
    // The last line shows the entry as read back, still empty, not the path typed into Edit1.
    EXPECT_EQ(linesAfter(run.size()),
              (QStringList{"before manual save", "after manual save", "manual save failed", "net dir = "}));
    ASSERT_EQ(host.messages().size(), 1);
    EXPECT_NE(host.messages().first().text, "Gotowe");
    EXPECT_EQ(host.messages().first().icon, ui::MessageIcon::Critical);
}

TEST_F(ConfigBDETest, FolderThatCannotBeCreatedLeavesNoSessionButTheRunGoesOn) {
    // A plain file under the folder's name makes creation fail, while the log still says the
    // folder does not exist. The run continues to the automatic set.
    QFile blocker(sharedNetDir());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder belongs

    TfConfigBDE form;
    form.show();
    EXPECT_EQ(logLines(),
              (QStringList{"init net dir = " + sharedNetDir(), "dir not exists", "mkDir exception",
                           "session exception", "current net dir = ", "before auto set", "after auto set"}));
}

TEST_F(ConfigBDETest, LogThatCannotBeCreatedStopsTheRunWithAnErrorBox) {
    // A directory under the log's name prevents the log file from being opened for writing.
    ASSERT_TRUE(QDir(home()).mkdir("output.txt"));

    TfConfigBDE form;
    host.expectMessage("Konfiguracja BDE");
    form.show();
    ASSERT_EQ(host.messages().size(), 1);
    EXPECT_EQ(host.messages().first().icon, ui::MessageIcon::Critical);
    EXPECT_EQ(form.ExitCode(), 1);
    // The run stopped before its other steps: no folder was made and the entry was not set.
    EXPECT_FALSE(QFileInfo::exists(sharedNetDir()));
    EXPECT_EQ(netDirEntry(), QString());
}
