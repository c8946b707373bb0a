/*
 * Runs the tip-of-the-day window against a real tips file on disk and compares the tips it loads
 * and shows. The tests that need particular content write the file first and construct the form
 * afterwards, since a form already built is not expected to follow later changes. Modal windows go
 * through the scripted host: a handler is registered, execModal shows the form, and the handler
 * presses buttons, reads the label and closes the box.
 */
#include "core/uDefinicje.h"
#include "editors/uPoradaDnia.h"
#include "platform/os/Folders.h"
#include "support/ScriptedHostTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>

namespace {

class PoradaDniaTest : public ScriptedHostTest {
protected:
    // WriteOnly truncates, so a second call replaces the earlier tips. The file object closes on
    // return, which puts the text on disk before a form reads it. A failed ASSERT leaves just this
    // helper, which is why it must return void.
    static void givenTips(const QByteArray& Text) {
        QFile file(TipsFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Text);
    }
    // The tips one window shows on n presses of "&Następna porada >>" after showing.
    QStringList shownTips(TfPoradaDnia& Form, int Presses) {
        QStringList shown;
        // The label is read once before the first press, so the list has Presses + 1 entries: 5
        // presses give 6 tips.
        host.expectDialog(QStringLiteral("fPoradaDnia"), [&](QDialog& box) {
            shown << Form.porada->text();
            for (int i = 0; i < Presses; ++i) {
                host.clickButton(box, QStringLiteral("SpeedButton1"));
                shown << Form.porada->text();
            }
            host.clickButton(box, QStringLiteral("SpeedButton51"));
        });
        ui::host().execModal(Form);
        return shown;
    }
};

} // namespace

TEST_F(PoradaDniaTest, TheProgramDataFolderTakesTheShippedTipsWhenItHasNone) {
    const QString shipped = os::programDir() + QStringLiteral("/porady.dat");
    ASSERT_TRUE(QFile::exists(shipped));
    ASSERT_FALSE(QFile::exists(TipsFileName()));
    // Construction alone must create the file: it was absent one line earlier and is present one
    // line later.
    TfPoradaDnia form;
    ASSERT_TRUE(QFile::exists(TipsFileName()));
    EXPECT_GE(form.Tips().size(), 40);
    for (const QString& tip : form.Tips())
        EXPECT_GT(tip.trimmed().size(), 20) << tip.toStdString();
    // A file of its own (one the update check fetched) is kept.
    givenTips("Jedna porada\n");
    // A second form is needed, because the first was built before the file was overwritten.
    TfPoradaDnia again;
    EXPECT_EQ(again.Tips(), QStringList{QStringLiteral("Jedna porada")});
}

TEST_F(PoradaDniaTest, AtMost300TipsAreKept) {
    QByteArray text;
    for (int i = 1; i <= 350; ++i)
        text += "Porada " + QByteArray::number(i) + "\r\n";
    // The lines end in CRLF, and the exact comparisons below also prove that no carriage return
    // stays in a tip. The cut drops the tail: 301 to 350 are lost.
    givenTips(text);
    TfPoradaDnia form;
    ASSERT_EQ(form.Tips().size(), TfPoradaDnia::MaxTips);
    EXPECT_EQ(form.Tips().first(), QStringLiteral("Porada 1"));
    EXPECT_EQ(form.Tips().last(), QStringLiteral("Porada 300"));
}

TEST_F(PoradaDniaTest, ATipIsNeverTheOneShownLast) {
    const struct {
        const char* What;
        QByteArray File;
        QStringList Shown; // empty: any, but never twice in a row
    } cases[] = {
        {"two tips alternate", "Pierwsza\nDruga", {}},
        {"the only tip of a file of one", "Jedyna porada\n", {"Jedyna porada", "Jedyna porada"}},
        {"no tips leave the label as it was", "", {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        givenTips(c.File);
        TfPoradaDnia form;
        // Five presses give six readings. All six are kept for the neighbour check, but just the
        // first two where an exact list is expected.
        const QStringList shown = shownTips(form, 5).mid(0, c.Shown.isEmpty() ? 6 : 2);
        if (!c.Shown.isEmpty()) {
            EXPECT_EQ(shown, c.Shown);
            continue;
        }
        for (int i = 1; i < shown.size(); ++i)
            EXPECT_NE(shown.at(i), shown.at(i - 1));
    }
}

TEST_F(PoradaDniaTest, AnUnreadableTipsFileGivesNoTipsAndNoMessage) {
    // The path then exists, so it does not count as missing, yet it cannot be opened as a file.
    ASSERT_TRUE(QDir().mkpath(TipsFileName())); // a folder where the file should be
    TfPoradaDnia form;
    EXPECT_TRUE(form.Tips().isEmpty());
    EXPECT_TRUE(shownTips(form, 1).join(QString()).isEmpty());
}

TEST_F(PoradaDniaTest, Screenshot) {
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    TfPoradaDnia form;
    host.expectDialog(QStringLiteral("fPoradaDnia"), [&](QDialog& box) {
        QApplication::processEvents();
        EXPECT_TRUE(box.grab().save(folder + QStringLiteral("/fPoradaDnia.png")));
        host.clickButton(box, QStringLiteral("SpeedButton51"));
    });
    ui::host().execModal(form);
}

// Enter closes the tip of the day, as its OK does.
TEST_F(PoradaDniaTest, EnterClosesTheWindow) {
    givenTips("Jedna porada\n");
    TfPoradaDnia form;
    bool closed = false;
    host.expectDialog(QStringLiteral("fPoradaDnia"), [&](QDialog& box) {
        ui::ScriptedHost::pressKey(box, Qt::Key_Return);
        closed = !box.isVisible();
        // Without this fallback a window that ignored Enter would keep execModal from returning,
        // and the test would hang instead of failing.
        if (!closed)
            box.close();
    });
    ui::host().execModal(form);
    EXPECT_TRUE(closed);
}
