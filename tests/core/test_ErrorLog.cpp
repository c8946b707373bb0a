/*
 * Checks how errors reach the user and the log. ShowDatabaseError runs against a scripted host
 * that answers its message box, and the text of debug/error.txt under the test's home is then
 * compared line by line. The fixture checks and strips the time stamps, so the cases compare codes
 * and messages alone. A box has to be registered before the call that raises it, because the
 * dialog opens inside that call.
 */
#include "core/ApplicationForms.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uResourceTranslator.h"
#include "platform/engine/EngineError.h"
#include "support/ScriptedHostTest.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>

namespace {

const QString Prefix = QStringLiteral("Wystąpił nieoczekiwany błąd. Orginalny komunikat:");
// Shown in place of the engine's message, and without Prefix in front, when that message reports a
// locked table.
const QString LockedText = QStringLiteral(
    "Pliki bazy danych są zablokowane przez inny program. Odczekaj chwilę i spróbuj ponownie. Jeśli sytuacja "
    "powtórzy się spróbuj uruchomić program ponownie lub zrestartuj komputer.");

class ErrorLogTest : public ScriptedHostTest {
protected:
    void SetUp() override {
        // The base set-up comes first, and the caption is read only once the form exists, before a
        // box of this test can change it.
        ScriptedHostTest::SetUp();
        CreateForm(infoForm);
        designCaption_ = infoForm->windowTitle();
    }
    // The box lives for the whole run: later tests expect its design caption.
    void TearDown() override {
        infoForm->setWindowTitle(designCaption_);
        ScriptedHostTest::TearDown();
    }

    QString logPath() const { return home() + QStringLiteral("/debug/error.txt"); }

    QString logText() const {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The log's lines without their time stamps; every line but a continuation (four blanks) must carry one,
    // and every line ends in CR LF.
    QStringList loggedTexts() const {
        QFile file(logPath());
        // A missing log gives an empty list, so it shows up as a mismatch with the expected lines.
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QString text = QString::fromUtf8(file.readAll());
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        // Splitting "a CR LF b CR LF" gives "a", "b" and an empty tail, because the text ends in
        // the separator; the tail is no line of the log.
        lines.removeLast();
        static const QRegularExpression stamp(
            QStringLiteral("^\\d{4}\\.\\d{2}\\.\\d{2} \\d{2}:\\d{2}:\\d{2}  "));
        for (QString& line : lines) {
            // Continuation lines keep their four blanks, so the expected lists have to contain
            // them too.
            if (line.startsWith(QStringLiteral("    ")))
                continue;
            EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
            line.remove(stamp);
        }
        return lines;
    }

    // Only registers the box; the checks run later, inside the call that shows it. The lambda
    // therefore copies caption and text, whose references would be dead by then. Closing the
    // dialog lets that call return.
    void expectBox(const QString& caption, const QString& text) {
        host.expectDialog(QStringLiteral("infoForm"), [=](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), caption);
            EXPECT_EQ(infoForm->napis1->text(), text);
            d.close();
        });
    }

private:
    QString designCaption_;
};

TEST_F(ErrorLogTest, TheBoxShowsTheMessageAndTheLogKeepsTheEnginesMessageWithItsCode) {
    // The last two rows pass this text with different codes and prefix flags and still expect the
    // same box, so the message alone selects LockedText.
    const QString locked = QStringLiteral("Table koszty.DB: Directory is controlled by other .NET file.");
    struct Case {
        QString message;
        bool withPrefix;
        int code;
        // The logged line holds the code padded with zeros to ten digits, so 1300013 becomes
        // [0001300013], and then the raw message without Prefix.
        QString shown, logged;
    } cases[] = {
        {QStringLiteral("Nie można otworzyć tabeli pojazdy.DB"), true, 5,
         Prefix + QStringLiteral(" Nie można otworzyć tabeli pojazdy.DB"),
         QStringLiteral("[0000000005]  Nie można otworzyć tabeli pojazdy.DB")},
        {QStringLiteral("disk I/O error"), true, 1300013, Prefix + QStringLiteral(" disk I/O error"),
         QStringLiteral("[0001300013]  disk I/O error")},
        {QStringLiteral("Nie udało się pobrać pliku."), false, 59,
         QStringLiteral("Nie udało się pobrać pliku."),
         QStringLiteral("[0000000059]  Nie udało się pobrać pliku.")},
        {locked, true, 48, LockedText, QStringLiteral("[0000000048]  ") + locked},
        {locked, false, 0, LockedText, QStringLiteral("[0000000000]  ") + locked},
    };
    QStringList expectedLog;
    for (const Case& c : cases) {
        expectBox(QStringLiteral("Błąd bazy danych"), c.shown);
        ShowDatabaseError(c.message, c.withPrefix, c.code);
        expectedLog << c.logged;
    }
    // The fresh home had no debug folder: the log made it.
    EXPECT_EQ(loggedTexts(), expectedLog);
}

TEST_F(ErrorLogTest, TheSqlOfAnEngineErrorContinuesItsLineUnlessItCarriesAKey) {
    const struct Case {
        QString sql;
        QStringList continuation;
    } cases[] = {
        {QStringLiteral("SELECT *\r\nFROM koszty\n\n  WHERE X = 1  "),
         {QStringLiteral("    SELECT *"), QStringLiteral("    FROM koszty"),
          QStringLiteral("    WHERE X = 1")}},
        {QString(), {}},
        {QStringLiteral("ATTACH DATABASE 'k.db' AS k KEY 'tajne'"), {}},
        {QStringLiteral("SELECT 1;\nPRAGMA key = 'tajne'"), {}},
        {QStringLiteral("pragma main.rekey =\n\"x'tajne'\""), {}},
        {QStringLiteral("Pragma HexKey = \"tajne\""), {}},
    };
    QStringList expectedLog;
    for (const Case& c : cases) {
        expectBox(QStringLiteral("Błąd bazy danych"), Prefix + QStringLiteral(" błąd"));
        ShowDatabaseError(engine::EngineError(engine::ErrorCategory::Sql, QStringLiteral("błąd"), c.sql),
                          true, 7);
        // An empty continuation adds nothing, so such an error takes exactly one line.
        expectedLog << QStringLiteral("[0000000007]  błąd") << c.continuation;
    }
    // Only logged: no box.
    LogDatabaseError(
        engine::EngineError(engine::ErrorCategory::Sql, QStringLiteral("cicho"), QStringLiteral("SELECT 2")),
        8);
    expectedLog << QStringLiteral("[0000000008]  cicho") << QStringLiteral("    SELECT 2");
    EXPECT_EQ(loggedTexts(), expectedLog);
    // Searches the raw file, so the key must not turn up in any part of it.
    EXPECT_FALSE(logText().contains(QStringLiteral("tajne")));
}

TEST_F(ErrorLogTest, TheBoxIsTranslatedAndTheLogIsNot) {
    QFile file(TranslationFileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[global]\n"
                              "Błąd bazy danych=Database error\n"
                              "Wystąpił nieoczekiwany błąd. Orginalny komunikat:=Unexpected error:\n")
                   .toUtf8());
    // Closing flushes the text to disk before the translator is created.
    file.close();
    TResourceTranslator translator;
    ResourceTranslator = &translator;
    expectBox(QStringLiteral("Database error"), QStringLiteral("Unexpected error: Brak tabeli"));
    ShowDatabaseError(QStringLiteral("Brak tabeli"), true, 801);
    // The global points to a local object, so it has to be cleared before that object goes out of
    // scope.
    ResourceTranslator = nullptr;
    EXPECT_EQ(loggedTexts(), QStringList{QStringLiteral("[0000000801]  Brak tabeli")});
}

TEST_F(ErrorLogTest, LinesAreAppendedInUtf8AndLostQuietlyWhenTheyCannotBeWritten) {
    makeDir(QStringLiteral("debug"));
    {
        // The block closes the file before the log appends to it; the older line must survive.
        QFile file(logPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("2020.01.02 03:04:05  [0000000391]  earlier\r\n");
    }
    AppendErrorLog(QStringLiteral("Zażółć gęślą jaźń"));
    EXPECT_EQ(loggedTexts(),
              (QStringList{QStringLiteral("[0000000391]  earlier"), QStringLiteral("Zażółć gęślą jaźń")}));

    // While the program closes the error is only logged.
    SetApplicationTerminating(true);
    ShowDatabaseError(QStringLiteral("zamykanie"), true, 566);
    // The flag is global and would otherwise carry over into later tests.
    SetApplicationTerminating(false);
    EXPECT_EQ(loggedTexts().last(), QStringLiteral("[0000000566]  zamykanie"));

    // A file where the folder should be: nothing is written and nothing raises.
    ASSERT_TRUE(QFile::remove(logPath()));
    // rmdir removes only an empty folder, which is why the log is deleted first.
    ASSERT_TRUE(QDir(home()).rmdir(QStringLiteral("debug")));
    {
        QFile blocker(home() + QStringLiteral("/debug"));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    AppendErrorLog(QStringLiteral("lost"));
    EXPECT_FALSE(QFile::exists(logPath()));
}

} // namespace
