/*
 * Checks the host that answers dialogs, messages and file choosers from a queue of expected steps
 * instead of a user. A test queues steps with the expect calls, then makes the host calls, which
 * have to meet those steps in order. The fixture turns failures into a list, so a mismatch can be
 * examined like any other result. Shell requests need no step: they are recorded and answered with
 * a result the test can set. The last test sets no failure handler, and there an unscripted dialog
 * ends the process.
 */
#include "support/ScriptedHost.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A dialog with a text field and OK/Cancel buttons that remembers whether its show event ran.
class ProbeDialog : public QDialog {
public:
    // The object names are what the tests use to match the dialog and find its buttons. The
    // children belong to the dialog, which deletes them.
    ProbeDialog() {
        setObjectName(QStringLiteral("probe"));
        field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("field"));
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("ok"));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        disabled = new QPushButton(QStringLiteral("Off"), this);
        disabled->setObjectName(QStringLiteral("off"));
        disabled->setEnabled(false);
    }
    QLineEdit* field;
    QPushButton* disabled;
    bool shown = false;

protected:
    // The flag is never reset, so after the dialog has closed it still tells one that was shown
    // from one that never was.
    void showEvent(QShowEvent* event) override {
        shown = true;
        QDialog::showEvent(event);
    }
};

// A scripted host whose failures are collected instead of failing the test.
class ScriptedHostBehaviour : public ::testing::Test {
protected:
    ScriptedHostBehaviour() {
        // This handler returns, so the host carries on and the test can also check what the failed
        // call gave back.
        host.setFailureHandler([this](const QString& what) { failures << what; });
    }
    ui::ScriptedHost host;
    QStringList failures;
    ProbeDialog dialog;
};

TEST_F(ScriptedHostBehaviour, ScriptedDialogIsShownAnsweredAndClosed) {
    bool shownBeforeAction = false;
    // The action runs inside execModal(), once the dialog is visible.
    host.expectDialog(QStringLiteral("probe"), [&](QDialog& d) {
        shownBeforeAction = dialog.shown && d.isVisible();
        ui::ScriptedHost::typeText(d, QStringLiteral("abc"));
        host.clickButton(d, QStringLiteral("ok"));
    });
    // typeText() is given the dialog and no field, so the focus has to be on the field beforehand.
    dialog.field->setFocus();
    EXPECT_EQ(host.execModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(shownBeforeAction);
    EXPECT_EQ(dialog.field->text(), QStringLiteral("abc"));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
}

TEST_F(ScriptedHostBehaviour, DialogIsMatchedByClassNameToo) {
    QDialog plain;
    // This dialog has no object name, which leaves the class name to match. The unusual code 7
    // shows that execModal() passes on the dialog's own result.
    host.expectDialog(QStringLiteral("QDialog"), [](QDialog& d) { d.done(7); });
    EXPECT_EQ(host.execModal(plain), 7);
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(ScriptedHostBehaviour, UnexpectedDialogFailsAtOnceWithoutShowing) {
    EXPECT_EQ(host.execModal(dialog), QDialog::Rejected);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("probe")));
    EXPECT_FALSE(dialog.shown);

    // Emptied so that failures[0] below belongs to the second case, where a step is queued but
    // names another dialog. Its action must not run on the wrong one.
    failures.clear();
    bool ran = false;
    host.expectDialog(QStringLiteral("other"), [&](QDialog&) { ran = true; });
    EXPECT_EQ(host.execModal(dialog), QDialog::Rejected);
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("other")));
    EXPECT_FALSE(ran);
    EXPECT_FALSE(dialog.shown);
}

TEST_F(ScriptedHostBehaviour, DialogLeftOpenIsClosedAndReported) {
    // The action leaves the dialog open. With no user to close it, the host has to, or execModal()
    // would never return.
    host.expectDialog(QStringLiteral("probe"), [](QDialog&) {});
    EXPECT_EQ(host.execModal(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    ASSERT_EQ(failures.size(), 1);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("still open")));
}

TEST_F(ScriptedHostBehaviour, MissingOrDisabledButtonIsReported) {
    host.expectDialog(QStringLiteral("probe"), [&](QDialog& d) {
        host.clickButton(d, QStringLiteral("nothere"));
        host.clickButton(d, QStringLiteral("off"));
        // A failed click does not end the action, so both are reported. Closing the dialog here
        // keeps a third failure, for one left open, out of the count.
        d.reject();
    });
    host.execModal(dialog);
    ASSERT_EQ(failures.size(), 2);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("nothere")));
    EXPECT_TRUE(failures[1].contains(QStringLiteral("disabled")));
}

TEST_F(ScriptedHostBehaviour, MessagesAndChoosersFollowTheScriptInOrder) {
    // An empty name plays a cancelled chooser, and expectMessage() without a caption accepts any,
    // here "Błąd".
    host.expectOpenFileName(QStringLiteral("/tmp/a.csv"))
        .expectMessage(QStringLiteral("Uwaga"))
        .expectSaveFileName(QString())
        .expectExistingDirectory(QStringLiteral("/tmp"))
        .expectMessage();
    EXPECT_EQ(host.openFileName(nullptr, QStringLiteral("Import"), {}, {}), QStringLiteral("/tmp/a.csv"));
    host.message(nullptr, QStringLiteral("Uwaga"), QStringLiteral("Brak danych"), ui::MessageIcon::Warning);
    EXPECT_EQ(host.saveFileName(nullptr, QStringLiteral("Eksport"), {}, {}), QString());
    EXPECT_EQ(host.existingDirectory(nullptr, QStringLiteral("Folder"), {}), QStringLiteral("/tmp"));
    host.message(nullptr, QStringLiteral("Błąd"), QStringLiteral("x"), ui::MessageIcon::Critical);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(host.messages().size(), 2);
    EXPECT_EQ(host.messages()[0].text, QStringLiteral("Brak danych"));
    EXPECT_EQ(host.messages()[1].icon, ui::MessageIcon::Critical);
    EXPECT_EQ(host.pendingSteps(), 0);
}

TEST_F(ScriptedHostBehaviour, WrongKindOrCaptionIsReportedAndCancelled) {
    host.expectMessage(QStringLiteral("Uwaga"));
    // A refused chooser returns an empty name, as if cancelled, and a refused message is not
    // recorded. Each refused call adds one failure.
    EXPECT_EQ(host.openFileName(nullptr, QStringLiteral("Import"), {}, {}), QString());
    host.message(nullptr, QStringLiteral("Błąd"), QStringLiteral("x"), ui::MessageIcon::Critical);
    EXPECT_EQ(failures.size(), 2);
    EXPECT_TRUE(host.messages().isEmpty());
    EXPECT_EQ(host.openFileName(nullptr, QStringLiteral("Import"), {}, {}), QString());
    EXPECT_EQ(failures.size(), 3);
}

TEST_F(ScriptedHostBehaviour, ShellRequestsAreRecordedNotRun) {
    EXPECT_TRUE(host.openUrl(QStringLiteral("https://example.com/pomoc?x=1")));
    EXPECT_TRUE(host.openUrl(QStringLiteral("mailto:biuro@example.com")));
    // A file: address is turned down and left out of openedUrls(), yet it does not count as a
    // script failure.
    EXPECT_FALSE(host.openUrl(QStringLiteral("file:///etc/passwd")));
    EXPECT_TRUE(host.openDocument(QStringLiteral("/opt/docs/Manual.pdf")));
    // From here on requests report failure to the caller, but they are still recorded.
    host.setShellResult(false);
    EXPECT_FALSE(
        host.startProgram(QStringLiteral("/opt/tool"), {QStringLiteral("a b"), QStringLiteral(";x")}, {}));
    EXPECT_EQ(host.openedUrls(), QStringList({QStringLiteral("https://example.com/pomoc?x=1"),
                                              QStringLiteral("mailto:biuro@example.com")}));
    EXPECT_EQ(host.openedDocuments(), QStringList{QStringLiteral("/opt/docs/Manual.pdf")});
    ASSERT_EQ(host.startedPrograms().size(), 1);
    // The arguments stay separate strings: "a b" is not split at its space and ";x" arrives as it
    // is.
    EXPECT_EQ(host.startedPrograms()[0].arguments,
              QStringList({QStringLiteral("a b"), QStringLiteral(";x")}));
    EXPECT_TRUE(failures.isEmpty());
}

TEST_F(ScriptedHostBehaviour, InstallerRestoresThePreviousHostAndReportsUnusedSteps) {
    ui::Host& before = ui::host();
    {
        // The inner scope matters: the installer's destructor puts the previous host back, reports
        // each of the two unused steps and empties the queue.
        ui::ScriptedHostInstaller installed(host);
        EXPECT_EQ(&ui::host(), &host);
        host.expectDialog(QStringLiteral("never"), [](QDialog&) {});
        host.expectSaveFileName(QStringLiteral("/tmp/x"));
    }
    EXPECT_EQ(&ui::host(), &before);
    ASSERT_EQ(failures.size(), 2);
    EXPECT_TRUE(failures[0].contains(QStringLiteral("never")));
    EXPECT_EQ(host.pendingSteps(), 0);
}

TEST(ScriptedHostDefault, UnscriptedDialogAbortsLoudly) {
    // In this style the child process runs the test binary anew up to the death statement instead
    // of continuing from a bare fork, which suits a process that may have threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ui::ScriptedHost host;
    QDialog dialog;
    // The text is matched against what the dying process writes to standard error.
    EXPECT_DEATH(host.execModal(dialog), "unexpected dialog");
}

} // namespace
