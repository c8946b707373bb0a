/*
 * Tests the schedule dialog: tab order, date checks on saving, the focus when shown and what its
 * clear buttons leave behind. SetUp refreshes three lookups, builds the form and then fills its
 * contractor combo, so a test can choose the first entry of each list. The save cases start from
 * valid and need just the two dates and the odometer. Tests of focus and buttons run inside the
 * shown dialog and close it with SpeedButton6.
 */
#include "EditorFixture.h"

#include "editors/uTerminarz.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/NumberEdit.h"

#include <QComboBox>
#include <QLineEdit>

class TerminarzTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        dm->RefreshRegistrationLookup();
        dm->RefreshDriverLookup();
        dm->RefreshScheduleKindLookup();
        form = std::make_unique<TfTerminarz>();
        dm->FillContractorCombo(form->fKONTRAHENT);
    }
    void TearDown() override {
        // Destroys the dialog while the base fixture is still set up.
        form.reset();
        EditorTest::TearDown();
    }

    // Static, so that it can be handed over as a plain function to set the form up for the save
    // cases. Both dates are the same day, which makes the "one day" case prove that equal dates
    // are accepted.
    static void valid(TfTerminarz& f) {
        f.fDATAOD->setText(dateText(QStringLiteral("10-05-2024")));
        f.fDATADO->setText(dateText(QStringLiteral("10-05-2024")));
        f.fLICZTERM->setText(number("0.00"));
    }

    std::unique_ptr<TfTerminarz> form;
};

TEST_F(TerminarzTest, ControlsInTheirTabOrder) {
    EXPECT_EQ(tabOrder(*form), (QStringList{"fDATAOD", "fDATADO", "fLICZTERM", "fSPRODDO", "fNREW",
                                            "fIDPOJAZDU", "fKONTRAHENT", "fRODZAJTERMINU", "fOPIS"}));
    // The constants serve as combo indexes, so the items must stay in the matching order; a swap
    // would make the form watch the other date.
    EXPECT_EQ(form->fSPRODDO->itemText(TfTerminarz::WatchDateTo), QStringLiteral("Datę do"));
    EXPECT_EQ(form->fSPRODDO->itemText(TfTerminarz::WatchDateFrom), QStringLiteral("Datę od"));
    EXPECT_EQ(form->fKONTRAHENT->lineEdit()->maxLength(), 100);
}

TEST_F(TerminarzTest, SaveChecksInTheirOrder) {
    // The refusals come in the order from date, to date, range. An odometer that is no number is
    // not refused.
    expectSaveCases<TfTerminarz>(
        *form, valid,
        {
            {"one day", [](TfTerminarz&) {}, nullptr, nullptr},
            {"to before from",
             [](TfTerminarz& f) { f.fDATAOD->setText(dateText(QStringLiteral("11-05-2024"))); },
             "Data od większa niż data do. Popraw pola", "fDATAOD"},
            {"to in a later year than from",
             [](TfTerminarz& f) {
                 // Day and month of the to date are both smaller than those of the from date, so
                 // this passes only if the year is compared first.
                 f.fDATAOD->setText(dateText(QStringLiteral("31-12-2023")));
                 f.fDATADO->setText(dateText(QStringLiteral("01-01-2024")));
             },
             nullptr, nullptr},
            {"a blank to date", [](TfTerminarz& f) { f.fDATADO->setText(EmptyDateText); },
             "Niepoprawny format daty do. Popraw pole", "fDATADO"},
            {"a bad from date before a blank to date",
             [](TfTerminarz& f) {
                 // Both dates are bad, month 13 and blank, and just the from date is reported.
                 f.fDATAOD->setText(dateText(QStringLiteral("01-13-2024")));
                 f.fDATADO->setText(EmptyDateText);
             },
             "Niepoprawny format daty od. Popraw pole", "fDATAOD"},
            {"an odometer of abc", [](TfTerminarz& f) { f.fLICZTERM->setText(QStringLiteral("abc")); },
             nullptr, nullptr},
        });
    // The save turned "abc" into zero. This relies on the abc case being the last in the list:
    // valid itself writes 0.00, so after another case the check would prove nothing.
    EXPECT_EQ(form->fLICZTERM->text(), number("0.00"));
}

TEST_F(TerminarzTest, ShowingFocusesTheFromDateWithoutSelectingIt) {
    // With no text in the field there would be nothing to select, and the selection check would
    // pass without meaning.
    form->fDATAOD->setText(dateText(QStringLiteral("10-05-2024")));
    shown(*form, [&](QDialog& dialog) {
        EXPECT_EQ(dialog.focusWidget(), form->fDATAOD);
        EXPECT_FALSE(form->fDATAOD->hasSelectedText());
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
}

TEST_F(TerminarzTest, ClearButtonsChooseNoPersonTheKeyZeroOrEmptyTheContractor) {
    {
        // A choice is made in each list beforehand, so that the buttons have something to clear.
        const TeditorBase::TfillScope filling(*form);
        form->fNREW->setCurrentIndex(0);
        form->fIDPOJAZDU->setCurrentIndex(0);
        form->fRODZAJTERMINU->setCurrentIndex(0);
        form->fKONTRAHENT->setEditText(QStringLiteral("Serwis"));
    }
    shown(*form, [&](QDialog& dialog) {
        // The person is a text key: none is the empty text; vehicle and kind store the key 0.
        const struct {
            const char* Button;
            ui::DBLookupComboBox* Lookup;
            // The value a cleared lookup must hold. The type matters as well as the content: an
            // empty text for the person, the number 0 for vehicle and kind.
            QVariant None;
        } cleared[] = {{"SpeedButton1", form->fNREW, QString()},
                       {"SpeedButton3", form->fIDPOJAZDU, 0},
                       {"SpeedButton2", form->fRODZAJTERMINU, 0}};
        for (const auto& c : cleared) {
            // Shows that an entry was still selected once the dialog was up; without it the checks
            // after the click could pass on a list that was empty all along.
            ASSERT_GE(c.Lookup->currentIndex(), 0) << c.Button;
            host.clickButton(dialog, QString::fromLatin1(c.Button));
            EXPECT_EQ(c.Lookup->keyValue(), c.None) << c.Button;
            // The key alone is not enough: no entry may stay selected in the list either.
            EXPECT_LT(c.Lookup->currentIndex(), 0) << c.Button;
        }
        host.clickButton(dialog, QStringLiteral("SpeedButton5"));
        EXPECT_EQ(form->fKONTRAHENT->currentText(), QString());
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
}

TEST_F(TerminarzTest, Screenshot) {
    {
        // The scope covers the filling and ends with the block, before the dialog is shown for the
        // picture.
        const TeditorBase::TfillScope filling(*form);
        form->fDATAOD->setText(dateText(QStringLiteral("01-06-2024")));
        form->fDATADO->setText(dateText(QStringLiteral("30-06-2024")));
        form->fLICZTERM->setText(number("120000.00"));
        form->fSPRODDO->setCurrentIndex(TfTerminarz::WatchDateFrom);
        form->fNREW->setCurrentIndex(0);
        form->fIDPOJAZDU->setCurrentIndex(0);
        form->fKONTRAHENT->setCurrentIndex(0);
        form->fRODZAJTERMINU->setCurrentIndex(0);
        form->fOPIS->setText(QStringLiteral("Przegląd okresowy i wymiana oleju"));
    }
    // A false result means that no picture was taken, so the test counts as skipped, not as
    // passed.
    if (!screenshot(*form))
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
}
