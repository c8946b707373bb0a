/*
 * Exercises the notes window, which pages through 30 slots held in dm->Notes, and the reminder
 * that shows the due ones. The fixture makes both windows and the question box and publishes them
 * through global pointers, since RemindDueNotes is called without being given a window. Tests put
 * notes straight into the slots, run a window under the scripted host and compare the slots
 * afterwards. Array indexes start at 0, while slot numbers on screen, in Tcase and in SlotIndex
 * start at 1.
 */
#include "EditorFixture.h"

#include "core/uProgramConfig.h"
#include "core/uQuestionForm.h"
#include "editors/uNotatki.h"
#include "editors/uShowNotatka.h"
#include "platform/ui/DateTextPicker.h"
#include "platform/ui/SpeedButton.h"
#include "support/TestDay.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

using Tnote = TmyDataBase::TNoteSlot;

class NotatkiTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Each object is owned by the fixture and only lent to the global pointer set right after
        // it.
        question = std::make_unique<TquestionForm>();
        questionForm = question.get();
        notes = std::make_unique<TfNotatki>();
        fNotatki = notes.get();
        reminder = std::make_unique<TfShowNotatka>();
        fShowNotatka = reminder.get();
        // Starts every test with 30 empty slots; taking each by reference is what changes the
        // stored array.
        for (Tnote& note : dm->Notes)
            note = Tnote{};
        ProgramConfig.pytajPrzedKasowaniem = true;
    }
    void TearDown() override {
        // The globals are cleared before the objects go, so none of them points to a destroyed
        // window in between.
        fShowNotatka = nullptr;
        fNotatki = nullptr;
        questionForm = nullptr;
        reminder.reset();
        notes.reset();
        question.reset();
        // Puts the whole configuration back to its defaults, as the tests change whether deleting
        // asks first.
        ProgramConfig = TconfigPP{};
        EditorTest::TearDown();
    }

    // Queues the answer to the next question box, so it must be called before the click that
    // raises it; that click does not return until the box has closed.
    void expectQuestion(bool Yes) {
        host.expectDialog(QStringLiteral("questionForm"), [Yes](QDialog& box) {
            // The cast relies on the expected name: the only dialog called questionForm is the one
            // made in SetUp.
            auto& q = static_cast<TquestionForm&>(box);
            (Yes ? q.SpeedButton1 : q.SpeedButton2)->click();
        });
    }

    static QString day(const QDate& Date) { return Date.toString(DateFormatText); }

    std::unique_ptr<TquestionForm> question;
    std::unique_ptr<TfNotatki> notes;
    std::unique_ptr<TfShowNotatka> reminder;
};

} // namespace

// Each case starts from slot 1 "pierwsza" (due 01-02-2024) and slot 30 "ostatnia", works the window and
// closes it; then one slot holds what the case says.
TEST_F(NotatkiTest, PagingAndStoringTheSlots) {
    const QString due = dateText(QStringLiteral("01-02-2024"));
    struct Tcase {
        const char* What;
        std::function<void(TfNotatki&)> Work; // must close the window
        int Slot;
        QString Text;
        QString Date;
        QString Shown; // ilosc_n when the window closed
    };
    // Returns a function that clicks a paging button Times times. Button and Times are copied
    // because the function is run much later, from the table.
    const auto page = [this](const char* Button, int Times) {
        return [this, Button, Times](TfNotatki& f) {
            for (int i = 0; i < Times; ++i)
                host.clickButton(f, QString::fromLatin1(Button));
        };
    };
    const auto ok = [this](TfNotatki& f) { host.clickButton(f, QStringLiteral("BitBtn1")); };
    // Chains two steps into one and can be nested for three. Both are captured by value, since
    // they are usually temporaries that end with the table row.
    const auto then = [](auto First, auto Second) {
        return [First, Second](TfNotatki& f) {
            First(f);
            Second(f);
        };
    };
    // Replaces text and date of the slot on display without storing them; the slot changes only
    // when a later step pages away or closes the window.
    const auto write = [](const char* Text, const QString& Date) {
        return [Text, Date](TfNotatki& f) {
            f.notatka->setPlainText(QString::fromUtf8(Text));
            f.termin->setText(Date);
        };
    };
    // With 30 slots, 31 steps forward from slot 1 come round once and end at slot 2. A date that
    // does not exist is stored as EmptyDateText, and so is the missing date of slot 30, but a note
    // left without text loses its date too and ends with two empty strings.
    const Tcase cases[] = {
        {"back from slot 1 is slot 30; its missing date is stored blank", then(page("prev", 1), ok), 30,
         QStringLiteral("ostatnia"), EmptyDateText, QStringLiteral("30")},
        {"forward from slot 30 is slot 1", then(page("prev", 1), then(page("next", 1), ok)), 1,
         QStringLiteral("pierwsza"), due, QStringLiteral("1")},
        {"forward 31 times comes round to slot 2", then(page("next", 31), ok), 1, QStringLiteral("pierwsza"),
         due, QStringLiteral("2")},
        {"a text of blanks empties the slot when paging away",
         then(write("  \n ", due), then(page("next", 1), ok)), 1, QString(), QString(), QStringLiteral("2")},
        {"an invalid date is stored blank", then(write("przegląd", dateText("31-13-2024")), ok), 1,
         QStringLiteral("przegląd"), EmptyDateText, QStringLiteral("1")},
        {"a day the month does not have is stored blank", then(write("OC", dateText("31-02-2025")), ok), 1,
         QStringLiteral("OC"), EmptyDateText, QStringLiteral("1")},
        {"a valid date is stored as shown",
         then(write("OC", dateText("29-02-2024")), then(page("next", 1), ok)), 1, QStringLiteral("OC"),
         dateText("29-02-2024"), QStringLiteral("2")},
        {"Enter in the date field closes and stores",
         then(write("opony", dateText("15-10-2025")),
              [](TfNotatki& f) {
                  // The key has to arrive in the date field, and it closes the window, so no click
                  // on BitBtn1 follows.
                  f.termin->setFocus();
                  ui::ScriptedHost::pressKey(f, Qt::Key_Return);
              }),
         1, QStringLiteral("opony"), dateText("15-10-2025"), QStringLiteral("1")},
        {"Esc in the date field closes and stores too",
         then(write("olej", due),
              [](TfNotatki& f) {
                  f.termin->setFocus();
                  ui::ScriptedHost::pressKey(f, Qt::Key_Escape);
              }),
         1, QStringLiteral("olej"), due, QStringLiteral("1")},
        {"a long text is cut to 255 characters",
         then(write("", due),
              [this](TfNotatki& f) {
                  f.notatka->setFocus();
                  // Typed as keys rather than set in one go; of 300 letters the first 255 are kept
                  // and the rest dropped.
                  ui::ScriptedHost::typeText(f, QString(300, QLatin1Char('x')));
                  host.clickButton(f, QStringLiteral("BitBtn1"));
              }),
         1, QString(255, QLatin1Char('x')), due, QStringLiteral("1")},
        {"clearing with the question answered No keeps the slot",
         [this](TfNotatki& f) {
             // Queued inside the open window, just ahead of the click on usun that brings up the
             // question. Clearing does not close the window, so BitBtn1 is still needed.
             expectQuestion(false);
             host.clickButton(f, QStringLiteral("usun"));
             host.clickButton(f, QStringLiteral("BitBtn1"));
         },
         1, QStringLiteral("pierwsza"), due, QStringLiteral("1")},
        {"clearing with Yes empties it",
         [this](TfNotatki& f) {
             expectQuestion(true);
             host.clickButton(f, QStringLiteral("usun"));
             // The text is gone from the display at once, before closing stores the slot.
             EXPECT_TRUE(f.notatka->toPlainText().isEmpty());
             host.clickButton(f, QStringLiteral("BitBtn1"));
         },
         1, QString(), QString(), QStringLiteral("1")},
        {"clearing without the question",
         [this](TfNotatki& f) {
             // No answer is queued here, because the box must not appear at all.
             ProgramConfig.pytajPrzedKasowaniem = false;
             host.clickButton(f, QStringLiteral("usun"));
             host.clickButton(f, QStringLiteral("BitBtn1"));
         },
         1, QString(), QString(), QStringLiteral("1")},
    };
    for (const Tcase& c : cases) {
        SCOPED_TRACE(c.What);
        // One of the cases turns the question off, so it is turned on again for each round.
        ProgramConfig.pytajPrzedKasowaniem = true;
        // Both slots are refilled every time because a case may empty or overwrite them. Slot 30
        // gets no date on purpose.
        dm->Notes[0] = {QStringLiteral("pierwsza"), due, QString()};
        dm->Notes[29] = {QStringLiteral("ostatnia"), QString(), QString()};
        host.expectDialog(QStringLiteral("fNotatki"), [&](QDialog&) {
            // The window opens on slot 1 each time, even when the previous round closed it on slot
            // 2 or 30. The picker shows the slot's stored date, 1 February 2024.
            EXPECT_EQ(notes->ilosc_n->text(), QStringLiteral("1"));
            EXPECT_EQ(notes->notatka->toPlainText(), QStringLiteral("pierwsza"));
            EXPECT_EQ(notes->DateTimePicker1->date(), QDate(2024, 2, 1));
            c.Work(*notes);
        });
        ui::host().execModal(*notes);
        EXPECT_FALSE(notes->isVisible());
        EXPECT_EQ(notes->ilosc_n->text(), c.Shown);
        // Slot counts from 1 as the window does, hence the subtraction.
        EXPECT_EQ(dm->Notes[c.Slot - 1].Text, c.Text);
        EXPECT_EQ(dm->Notes[c.Slot - 1].Date, c.Date);
    }
}

TEST_F(NotatkiTest, EveryNoteDueByTodayIsRemindedOnceInSlotOrder) {
    const QDate today = TestDay;
    // Due are today, yesterday and the notes whose date is missing or blank. Tomorrow's note is
    // not, and neither are those with an empty text or only blanks, although they are dated today.
    dm->Notes[1] = {QStringLiteral("dziś"), day(today), {}};
    dm->Notes[4] = {QStringLiteral("wczoraj"), day(today.addDays(-1)), {}};
    dm->Notes[6] = {QStringLiteral("jutro"), day(today.addDays(1)), {}};
    dm->Notes[8] = {QStringLiteral("bez daty"), QString(), {}};
    dm->Notes[9] = {QStringLiteral("zła data"), EmptyDateText, {}};
    dm->Notes[10] = {QString(), day(today), {}};
    dm->Notes[11] = {QStringLiteral("  "), day(today), {}};
    QList<QPair<int, QString>> shown;
    // One expectation for each of the four reminders that should come up, in slots 2, 5, 9 and 10.
    for (int i = 0; i < 4; ++i)
        host.expectDialog(QStringLiteral("fShowNotatka"), [&](QDialog& box) {
            // Recorded while the reminder is open, as the same window is used again for the next
            // note.
            shown.append({reminder->SlotIndex, reminder->notatka->toPlainText()});
            host.clickButton(box, QStringLiteral("SpeedButton1"));
        });
    RemindDueNotes();
    const QList<QPair<int, QString>> expected{{2, QStringLiteral("dziś")},
                                              {5, QStringLiteral("wczoraj")},
                                              {9, QStringLiteral("bez daty")},
                                              {10, QStringLiteral("zła data")}};
    EXPECT_EQ(shown, expected);
}

// Deleting from the reminder: the slot emptied and every slot written, or kept when the question says No;
// the reminder closes either way.
TEST_F(NotatkiTest, DeletingADueNoteFromTheReminder) {
    const struct {
        const char* What;
        bool Ask;
        bool Yes;
        bool Deleted;
    } cases[] = {{"No keeps it", true, false, false},
                 {"Yes deletes it", true, true, true},
                 {"without the question", false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ProgramConfig.pytajPrzedKasowaniem = c.Ask;
        // The missing date makes this note due, while the one in the other slot is dated three
        // days ahead, so just one reminder appears.
        dm->Notes[3] = {QStringLiteral("Przegląd"), QString(), {}};
        dm->Notes[20] = {QStringLiteral("Inna"), day(TestDay.addDays(3)), {}};
        // Both notes are stored first, so that the reload further down has something to bring back
        // when the answer is No.
        ASSERT_TRUE(dm->SaveNotes());
        host.expectDialog(QStringLiteral("fShowNotatka"), [&](QDialog& box) {
            // Only a case that asks queues an answer, and it does so before the click that opens
            // the box on top of the reminder.
            if (c.Ask)
                expectQuestion(c.Yes);
            host.clickButton(box, QStringLiteral("SpeedButton3"));
            EXPECT_FALSE(box.isVisible());
        });
        RemindDueNotes();
        // Reads the slots back from storage, so the check covers what was written and not just
        // what is in memory. The note in the other slot has to come through unchanged.
        dm->LoadNotes();
        EXPECT_EQ(dm->Notes[3].Text, c.Deleted ? QString() : QStringLiteral("Przegląd"));
        EXPECT_EQ(dm->Notes[20].Text, QStringLiteral("Inna"));
    }
}

TEST_F(NotatkiTest, Screenshots) {
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Dated on the test day so that the same note serves both pictures: the first window shows it
    // as slot 1 and stores it again on closing, and it is then due for the reminder.
    dm->Notes[0] = {QStringLiteral("Zadzwonić do ubezpieczyciela w sprawie polisy OC pojazdu WX 12345."),
                    day(TestDay),
                    {}};
    host.expectDialog(QStringLiteral("fNotatki"), [&](QDialog& box) {
        // Pending layout and painting are finished before the grab, as otherwise the picture could
        // miss them.
        QApplication::processEvents();
        EXPECT_TRUE(box.grab().save(folder + QStringLiteral("/fNotatki.png")));
        host.clickButton(box, QStringLiteral("BitBtn1"));
    });
    ui::host().execModal(*notes);
    host.expectDialog(QStringLiteral("fShowNotatka"), [&](QDialog& box) {
        QApplication::processEvents();
        EXPECT_TRUE(box.grab().save(folder + QStringLiteral("/fShowNotatka.png")));
        host.clickButton(box, QStringLiteral("SpeedButton1"));
    });
    RemindDueNotes();
}
