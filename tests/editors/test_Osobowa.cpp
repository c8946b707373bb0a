/*
 * Tests the person editor as a modal dialog: which input Save refuses, what it hands over, and the
 * state in which the dialog opens. Each test fills the fields, registers a callback with
 * host.expectDialog and then calls execModal, which returns once the callback has closed the
 * dialog. The result is read from the form afterwards, through Accepted and the field texts, since
 * the form outlives its showing.
 */
#include "EditorFixture.h"

#include "editors/uOsobowa.h"

#include <QLineEdit>

namespace {

// One round of the Save test. Focus is set only for refused input and Passed only for accepted
// input, so one of the two is null in each row.
struct TpersonSaveCase {
    const char* Nrew;
    const char* Surname;
    const char* Message; // nullptr: accepted
    const char* Focus;   // the field at fault
    const char* Passed;  // the number handed over
};

} // namespace

class OsobowaTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        form = std::make_unique<TfOsobowa>();
    }
    std::unique_ptr<TfOsobowa> form;
};

TEST_F(OsobowaTest, SaveChecksTheNumberThenTheSurnameAndTrimsTheNumber) {
    // The first row lacks both values and must complain about the number, which proves the order
    // of the checks. Blanks count as missing in both fields. In the last row only the outer blanks
    // go, so "  K 1 " is handed over as "K 1" with its inner blank kept.
    const TpersonSaveCase cases[] = {
        {"", "", "Nie wprowadzono numeru ewidencyjnego. Popraw pole", "fNREW", nullptr},
        {"   ", "Kowalski", "Nie wprowadzono numeru ewidencyjnego. Popraw pole", "fNREW", nullptr},
        {"K-1", "", "Nie wprowadzono nazwiska. Popraw pole", "fNAZWISKO", nullptr},
        {"K-1", "  ", "Nie wprowadzono nazwiska. Popraw pole", "fNAZWISKO", nullptr},
        {"  K 1 ", "Kowalski", nullptr, nullptr, "K 1"},
    };
    for (const TpersonSaveCase& c : cases) {
        SCOPED_TRACE(c.Nrew + std::string("|") + c.Surname);
        form->fNREW->setText(QString::fromUtf8(c.Nrew));
        form->fNAZWISKO->setText(QString::fromUtf8(c.Surname));
        form->fIMIE->setText(QStringLiteral("Jan"));
        host.expectDialog(QStringLiteral("fOsobowa"), [&](QDialog& dialog) {
            EXPECT_FALSE(form->Accepted);
            if (c.Message) {
                // The click is wrapped in infoShownBy because the message appears while the click
                // is being handled. What is compared is the full text, including the "Uwaga: "
                // prefix.
                EXPECT_EQ(infoShownBy([&] { host.clickButton(dialog, QStringLiteral("SpeedButton4")); }),
                          QStringLiteral("Uwaga: ") + QString::fromUtf8(c.Message));
                // A failed ASSERT leaves only this callback, so the focus is not examined on a
                // dialog that has already closed.
                ASSERT_TRUE(dialog.isVisible());
                EXPECT_EQ(dialog.focusWidget()->objectName(), QString::fromLatin1(c.Focus));
                EXPECT_FALSE(form->Accepted);
                // A refusal keeps the dialog open, so it has to be closed here without saving,
                // otherwise execModal would not return.
                host.clickButton(dialog, QStringLiteral("SpeedButton6"));
            } else {
                host.clickButton(dialog, QStringLiteral("SpeedButton4"));
            }
        });
        ui::host().execModal(*form);
        EXPECT_EQ(form->Accepted, c.Message == nullptr);
        if (c.Passed) {
            EXPECT_EQ(form->fNREW->text(), QString::fromUtf8(c.Passed));
        }
        // Only the number is trimmed; a refused Save changes nothing.
        EXPECT_EQ(form->fIMIE->text(), QStringLiteral("Jan"));
        if (c.Message) {
            // For the row with three blanks this means that the blanks are still there: trimming
            // for the check must not alter the field unless Save succeeds.
            EXPECT_EQ(form->fNREW->text(), QString::fromUtf8(c.Nrew));
        }
    }
}

TEST_F(OsobowaTest, ShowingFocusesTheNumberWithItsTextSelected) {
    form->fNREW->setText(QStringLiteral("K-7"));
    // Set to true on purpose: the dialog must reset the flag when it opens, or an earlier result
    // would look like a new Save.
    form->Accepted = true;
    host.expectDialog(QStringLiteral("fOsobowa"), [&](QDialog& dialog) {
        EXPECT_FALSE(form->Accepted);
        EXPECT_EQ(dialog.focusWidget(), form->fNREW);
        EXPECT_EQ(form->fNREW->selectedText(), QStringLiteral("K-7"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Kartoteka osobowa"));
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
    ui::host().execModal(*form);
    EXPECT_FALSE(form->Accepted);
}

// A picture of the filled dialog in the folder DROVANA_SHOTS names; skipped without it.
TEST_F(OsobowaTest, Screenshot) {
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    const QStringList values{"K-0042",
                             "Wiśniewska-Kowalczyk",
                             "Małgorzata",
                             "ul. Długa",
                             "12/4",
                             "Łódź",
                             "90-001",
                             "Polska",
                             "+48 42 123 45 67, +48 601 234 567",
                             "m.wisniewska@example.pl",
                             "Prawo jazdy kat. B, C"};
    // The order must match values, because the loop pairs the two lists by index. Both hold 11
    // entries; a field added here without a value would read past the end of the other list.
    const QList<QLineEdit*> fields{form->fNREW,    form->fNAZWISKO, form->fIMIE, form->fADRES,
                                   form->fNUMER,   form->fMIASTO,   form->fKOD,  form->fKRAJ,
                                   form->fTELEFON, form->fKONTAKT,  form->fUWAGI};
    for (qsizetype i = 0; i < fields.size(); ++i)
        fields[i]->setText(values[i]);
    // The picture is taken inside the callback, while the dialog is on screen, and closing it
    // afterwards lets execModal return.
    host.expectDialog(QStringLiteral("fOsobowa"), [&](QDialog& dialog) {
        EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/fOsobowa.png")));
        dialog.close();
    });
    ui::host().execModal(*form);
}
