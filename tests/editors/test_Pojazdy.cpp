/*
 * Tests the vehicle editor by showing it without a modal loop and calling its Save handler,
 * buttons and focus events directly. The checks cover the frame and status list, the order and
 * limits of the Save checks, the rewriting of numbers at Save and on leaving a field, and the
 * clear buttons. Most Save cases start from onlyRegistration(), the smallest input that is
 * accepted, and go through expectSave(), which tells a refusal from an acceptance by the message
 * it is given. Because the same editor serves all cases of a test, it has to be emptied between
 * them.
 */
#include "editors/uPojazdy.h"

#include "editors/EditorFixture.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

namespace {

// Expected amounts are written with a point and changed to the separator of the current locale, so
// "12.50" becomes "12,50" where a comma is used. The text is taken by value, so the replacement in
// place does not touch the caller's string.
QString money(QString Text) {
    return Text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// Sends the field a focus-out event as if Tab had been pressed, without moving the real focus.
// sendEvent delivers at once, so the event can live on the stack and the field's text can be
// checked right after the call.
void leaveField(QWidget* Field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(Field, &out);
}

} // namespace

class PojazdyTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        dm->RefreshVehicleKindLookup();
        dm->RefreshDriverLookup();
        dm->RefreshFleetLookup();
        editor = std::make_unique<TfPojazdy>();
        // The editor is shown and the pending events are processed here, since the tests later ask
        // which field has the focus and whether the window is visible.
        editor->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        editor.reset();
        EditorTest::TearDown();
    }

    // A vehicle with nothing but its registration.
    void onlyRegistration() {
        // findChildren searches the whole tree, so line edits nested inside other controls are
        // emptied too. The registration is written afterwards, or the loop would wipe it.
        for (QLineEdit* text : editor->findChildren<QLineEdit*>())
            text->clear();
        editor->fNRREJ->setText(QStringLiteral("WE 12345"));
    }

    // Save refused with that message, or accepted (no message).
    void expectSave(const QString& Refusal) {
        // Shown again for each attempt, so that a case does not depend on whether an earlier
        // accepted Save closed the editor.
        editor->show();
        if (Refusal.isEmpty()) {
            editor->SpeedButton4Click();
            EXPECT_TRUE(editor->Accepted);
        } else {
            EXPECT_EQ(infoShownBy([&] { editor->SpeedButton4Click(); }), QStringLiteral("Uwaga: ") + Refusal);
            EXPECT_FALSE(editor->Accepted);
            EXPECT_TRUE(editor->isVisible());
        }
    }

    std::unique_ptr<TfPojazdy> editor;
};

TEST_F(PojazdyTest, FrameControlsAndStatusList) {
    EXPECT_EQ(editor->windowTitle(), "Pojazd");
    EXPECT_EQ(editor->HeaderText->text(), "Informacje o pojeździe");
    EXPECT_EQ(editor->FirstField, editor->fNRREJ);
    for (const char* name : {"DTPDATAPRZE", "DTPDATAOC", "DTPDATAAC", "DTPDATAPRZEGW", "DTPDATATACHO",
                             "SpeedButton1", "SpeedButton2", "OpenSlowniki1"})
        EXPECT_NE(editor->findChild<QWidget*>(name), nullptr) << name;
    // The list holds just the dictionary button; the two clear buttons are found above but must
    // not be part of it.
    EXPECT_EQ(editor->DictionaryButtons, QList<ui::SpeedButton*>{editor->OpenSlowniki1});
    // The list of the vehicle page names the stored codes with the same texts.
    QStringList items;
    for (int i = 0; i < editor->fSTATUS->count(); ++i)
        items.append(editor->fSTATUS->itemText(i));
    EXPECT_EQ(items, TmyDataBase::VehicleStatusNames());
}

TEST_F(PojazdyTest, ChecksInTheirOrder) {
    struct Case {
        const char* field;
        const char* text;
        const char* refusal; // empty: accepted
    };
    // These messages are kept in constants because several checks expect them; this one is needed
    // again after the loop.
    const char* const tacho = "Niepoprawny format daty legalizacji tachografu. Popraw pole";
    const char* const capacity =
        "Niepoprawna pojemność silnika. Podaj pojemność jako liczę całkowitą wyrażoną w "
        "centymetrach sześciennych. Popraw pole";
    const char* const year = "Niepoprawny rocznik pojazdu. Popraw pole";
    // The year rows mark the limit: 1969 is refused and 1970 accepted. "99" shows that a short
    // year is not completed, and "19a9" that digits alone count. The dates cover an impossible
    // day, an impossible month, a blank month, a year that is too early, and 29 February against
    // 31 February.
    const Case cases[] = {
        {"", "", ""},
        {"fNRREJ", "   ", "Nie wprowadzono numeru rejestracyjnego. Popraw pole"},
        {"fROCZNIK", "1969", year},
        {"fROCZNIK", "1970", ""},
        {"fROCZNIK", "99", year},
        {"fROCZNIK", "19a9", year},
        {"fDATATACHO", "32-01-2005", tacho},
        {"fDATAPRZE", "01-13-2005", "Niepoprawny format daty przeglądu. Popraw pole"},
        {"fDATAOC", "12-  -2005", "Niepoprawny format daty ważności ubezpieczenia OC. Popraw pole"},
        {"fDATAAC", "01-01-1899", "Niepoprawny format daty ważności ubezpieczenia AC. Popraw pole"},
        {"fDATAPRZEGW", "00-01-2005", "Niepoprawny format daty przeglądu gwaranyjnego. Popraw pole"},
        {"fDATAPRZEGW", "29-02-2024", ""},
        {"fDATAPRZEGW", "31-02-2005", "Niepoprawny format daty przeglądu gwaranyjnego. Popraw pole"},
        {"fPOJEMNOSC", "1598", ""},
        {"fPOJEMNOSC", "1,6", capacity},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.text);
        onlyRegistration();
        editor->fROCZNIK->setEditText(QString());
        // The first case names no field, so the pointer stays null, none of the casts below
        // succeeds, and the editor is saved with nothing but its registration.
        QWidget* field = *c.field ? editor->findChild<QWidget*>(QString::fromLatin1(c.field)) : nullptr;
        // The date type is tried before the plain line edit, so that its text goes through
        // dateText. Combo boxes need setEditText instead of setText.
        if (auto* date = qobject_cast<ui::MaskedDateEdit*>(field))
            date->setText(dateText(QString::fromLatin1(c.text)));
        else if (auto* combo = qobject_cast<QComboBox*>(field))
            combo->setEditText(QString::fromLatin1(c.text));
        else if (auto* edit = qobject_cast<QLineEdit*>(field))
            edit->setText(QString::fromUtf8(c.text));
        expectSave(QString::fromUtf8(c.refusal));
        // A refusal must also lead the user to the field at fault; accepted cases say nothing
        // about the focus.
        if (*c.refusal) {
            EXPECT_EQ(editor->focusWidget(), field);
        }
    }
    // The capacity's text is selected on refusal.
    EXPECT_EQ(editor->fPOJEMNOSC->selectedText(), "1,6");

    // The first failing check speaks: registration before year, tachograph before inspection.
    onlyRegistration();
    // Both values are wrong, so the message shows that the registration is checked before the year
    // 1800.
    editor->fNRREJ->clear();
    editor->fROCZNIK->setEditText(QStringLiteral("1800"));
    expectSave(QStringLiteral("Nie wprowadzono numeru rejestracyjnego. Popraw pole"));
    onlyRegistration();
    editor->fROCZNIK->setEditText(QString());
    // The same impossible date stands in both fields, so only the order of the checks decides
    // which message appears.
    editor->fDATAPRZE->setText(dateText(QStringLiteral("99-99-2005")));
    editor->fDATATACHO->setText(dateText(QStringLiteral("99-99-2005")));
    expectSave(QString::fromUtf8(tacho));
    EXPECT_EQ(editor->focusWidget(), editor->fDATATACHO);
}

TEST_F(PojazdyTest, NumbersAreNormalisedAtSave) {
    onlyRegistration();
    editor->fROCZNIK->setEditText(QString());
    // Save does not refuse these texts but rewrites them: "abc" and the fields left empty become
    // zero with two decimals, "6,5" becomes 6.50, and the capacity loses its leading zeros, from
    // "0042" to 42.
    editor->fSTAWKA->setText(QStringLiteral("abc"));
    editor->fNORMAOD->setText(QStringLiteral("6,5"));
    editor->fPOJEMNOSC->setText(QStringLiteral("0042"));
    expectSave({});
    EXPECT_EQ(editor->fSTAWKA->text(), money(QStringLiteral("0.00")));
    EXPECT_EQ(editor->fNORMAOD->text(), money(QStringLiteral("6.50")));
    EXPECT_EQ(editor->fNORMADO->text(), money(QStringLiteral("0.00")));
    EXPECT_EQ(editor->fLICZPRZEG->text(), money(QStringLiteral("0.00")));
    EXPECT_EQ(editor->fPOJEMNOSC->text(), "42");

    // The second round leaves the capacity empty, which must be stored as 0 and not be refused.
    onlyRegistration();
    expectSave({});
    EXPECT_EQ(editor->fPOJEMNOSC->text(), "0");
}

TEST_F(PojazdyTest, LeavingNumberFields) {
    // The hourly rate keeps a text that is no number; the Lp becomes "0".
    editor->fSTAWKA->setText(QStringLiteral("abc"));
    // Leaving is milder than Save: "abc" stays here, while the same text turns into 0.00 when the
    // editor is saved. Only a readable number such as "12,5" is put into its two-decimal form.
    leaveField(editor->fSTAWKA);
    EXPECT_EQ(editor->fSTAWKA->text(), "abc");
    editor->fSTAWKA->setText(QStringLiteral("12,5"));
    leaveField(editor->fSTAWKA);
    EXPECT_EQ(editor->fSTAWKA->text(), money(QStringLiteral("12.50")));
    editor->fLP->setText(QStringLiteral("x"));
    leaveField(editor->fLP);
    EXPECT_EQ(editor->fLP->text(), "0");
    // Only the rate and the norms turn a typed "." or "," into the separator.
    EXPECT_TRUE(editor->fNORMADO->convertsTypedSeparator());
    EXPECT_FALSE(editor->fLICZPRZEG->convertsTypedSeparator());
    EXPECT_FALSE(editor->fLICZGWAR->convertsTypedSeparator());
    EXPECT_FALSE(editor->fLP->convertsTypedSeparator());
}

TEST_F(PojazdyTest, ClearButtons) {
    // The keys are read from row 0 below, so without at least one driver and one fleet number the
    // test cannot go on.
    ASSERT_GT(dm->DBFKiero.recordCount(), 0);
    ASSERT_GT(dm->DBFNrFloty.recordCount(), 0);
    const QVariant driver = dm->DBFKiero.value(0, dm->DBFKiero.fieldByName("NREW").index());
    const QVariant fleet = dm->DBFNrFloty.value(0, dm->DBFNrFloty.fieldByName("KOD").index());
    editor->fIDKIEROWCY->setKeyValue(driver);
    editor->fNRFLOTY->setKeyValue(fleet);
    // This proves that the key matched a row in the list; without it the index of -1 after the
    // click could have been there from the start.
    ASSERT_GE(editor->fNRFLOTY->currentIndex(), 0);
    editor->SpeedButton2->click();
    EXPECT_EQ(editor->fNRFLOTY->keyValue(), QVariant(QString()));
    EXPECT_EQ(editor->fNRFLOTY->currentIndex(), -1);
    // The driver is checked between the two clicks, because each button may clear only its own
    // field.
    EXPECT_EQ(editor->fIDKIEROWCY->keyValue(), driver);
    editor->SpeedButton1->click();
    EXPECT_EQ(editor->fIDKIEROWCY->keyValue(), QVariant(QString()));
}
