/*
 * Checks the tyre editor: its tab order, the order in which Save refuses bad fields, how the set
 * count is turned into a whole number, and the buttons that clear lookups. The fixture refreshes
 * the lookups before it builds the form, and valid() gives a filling that Save accepts, from which
 * the cases depart by a field or two. Filling in code happens inside a TfillScope, which is closed
 * before the dialog is shown, so that the later input is handled as typing.
 */
#include "EditorFixture.h"

#include "editors/uOpony.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QLineEdit>

class OponyTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // These lists are loaded before the form exists, because later tests pick their first row
        // with setCurrentIndex(0).
        dm->RefreshRegistrationLookup();
        dm->RefreshTyreKindLookup();
        dm->RefreshTyreSizeLookup();
        dm->RefreshVatRateLookup();
        form = std::make_unique<TfOpony>();
    }
    void TearDown() override {
        form.reset();
        EditorTest::TearDown();
    }

    // The baseline for the save cases: net 100.00 plus VAT 23.00 gives gross 123.00, and both
    // dates are left empty, which Save accepts. It is static so that it can be passed to
    // expectSaveCases as a plain function.
    static void valid(TfOpony& f) {
        f.fNREWID->setText(QStringLiteral("OP-1"));
        f.fILOSC->setText(QStringLiteral("4"));
        f.fDATAZAKUPU->setText(EmptyDateText);
        f.fDATAWYMIANY->setText(EmptyDateText);
        f.fNETTO->setText(number("100.00"));
        f.fVAT->setText(number("23.00"));
        f.fBRUTTO->setText(number("123.00"));
        f.fLICZTERM->setText(number("0.00"));
        f.fPRZEBMAX->setText(number("0.00"));
    }

    std::unique_ptr<TfOpony> form;
};

TEST_F(OponyTest, ControlsInTheirTabOrder) {
    // The whole sequence is compared, so a control that is added, removed or moved in the tab
    // order has to be changed here as well.
    EXPECT_EQ(tabOrder(*form),
              (QStringList{"dodajDoKosztow", "fNREWID",      "fILOSC",    "fMARKA",    "fRODZAJ",
                           "fROZMIAR",       "fBIEZNIK",     "fPRZEBMAX", "fCECHY",    "fDATAZAKUPU",
                           "fNRDOKUMENTU",   "fNETTO",       "stawkaVAT", "fVAT",      "fBRUTTO",
                           "fIDPOJAZDU",     "fDATAWYMIANY", "fMAGAZYN",  "fLICZTERM", "fINNE"}));
    EXPECT_EQ(form->fNREWID->maxLength(), 30);
    EXPECT_EQ(form->fCECHY->maxLength(), 254);
}

TEST_F(OponyTest, SaveChecksInTheirOrder) {
    // Each case has a name, a change made on top of valid(), the expected message and the field
    // that gets the focus. A null message means that Save must accept.
    const std::vector<TsaveCheck<TfOpony>> own = {
        {"valid", [](TfOpony&) {}, nullptr, nullptr},
        {"a bad purchase date before a bad change date",
         [](TfOpony& f) {
             // Both dates are impossible, one with day 00 and the other with month 13, so the
             // message shows which of them is checked first.
             f.fDATAZAKUPU->setText(dateText(QStringLiteral("00-01-2005")));
             f.fDATAWYMIANY->setText(dateText(QStringLiteral("01-13-2005")));
         },
         "Niepoprawny format daty powstania kosztu. Popraw pole", "fDATAZAKUPU"},
        {"a bad change date",
         [](TfOpony& f) { f.fDATAWYMIANY->setText(dateText(QStringLiteral("12-  -2024"))); },
         "Niepoprawny format daty wymiany. Popraw pole", "fDATAWYMIANY"},
        {"no number and wrong amounts: the amounts first",
         [](TfOpony& f) {
             // Two faults at once: the missing number would be refused by itself, but the net
             // amount must be reported before it.
             f.fNREWID->clear();
             f.fNETTO->setText(QStringLiteral("abc"));
         },
         "Niepoprawna wartość netto kosztu. Popraw pole", "fNETTO"},
        {"no number", [](TfOpony& f) { f.fNREWID->clear(); }, "Nie podano numeru ewidencyjnego", "fNREWID"},
        {"a number of blanks", [](TfOpony& f) { f.fNREWID->setText(QStringLiteral("  ")); }, nullptr,
         nullptr},
        {"valid dates",
         [](TfOpony& f) {
             // 29 February exists in 2024, a leap year, so the date check must let it through.
             f.fDATAZAKUPU->setText(dateText(QStringLiteral("29-02-2024")));
             f.fDATAWYMIANY->setText(dateText(QStringLiteral("01-10-2025")));
         },
         nullptr, nullptr},
    };
    // The shared amount cases run before the ones above. The two lists, member pointers and object
    // names, must keep the same order, since they describe the same fields.
    expectSaveCases(*form, valid,
                    join(amountCases<TfOpony>({&TfOpony::fNETTO, &TfOpony::fVAT, &TfOpony::fBRUTTO},
                                              {"fNETTO", "fVAT", "fBRUTTO"}),
                         own));
}

// The set count at Save, typed and saved with Enter (so never left) or left first.
TEST_F(OponyTest, TheSetCountIsAWholeNumberAndNeverZero) {
    // Leaving the field rounds the text, Save alone does not: "2,5" becomes 3 when the field is
    // left first, but when Enter saves it directly it is no whole number and falls back to 1.
    // Blanks around a whole number do no harm, so " 7 " is stored as 7.
    const struct {
        const char* Typed;
        bool Left;
        const char* Saved;
    } cases[] = {{"", false, "1"},   {"0", false, "1"}, {"2,5", false, "1"}, {"2,5", true, "3"},
                 {"abc", true, "1"}, {"4", false, "4"}, {" 7 ", false, "7"}, {"2.5", false, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + (c.Left ? " left" : ""));
        {
            // The inner block ends the filling before the dialog opens. valid() is repeated in
            // each round because the form is reused and would otherwise keep the values of the
            // round before.
            const TeditorBase::TfillScope filling(*form);
            valid(*form);
        }
        shown(*form, [&](QDialog& dialog) {
            // The field takes the focus before its text is set, so that moving on to fMARKA really
            // is a leave. Without that move the raw text is still in the field when Enter arrives.
            form->fILOSC->setFocus();
            form->fILOSC->setText(QString::fromLatin1(c.Typed));
            if (c.Left)
                form->fMARKA->setFocus();
            ui::ScriptedHost::pressKey(dialog, Qt::Key_Return, QStringLiteral("\r"));
        });
        EXPECT_TRUE(form->Accepted);
        EXPECT_EQ(form->fILOSC->text(), QString::fromLatin1(c.Saved));
    }
}

TEST_F(OponyTest, TypingIntoTheChangeOdometerClearsTheRateAndTheVehicleClearsToZero) {
    {
        const TeditorBase::TfillScope filling(*form);
        valid(*form);
        form->fIDPOJAZDU->setKeyValue(currentVehicle());
    }
    shown(*form, [&](QDialog& dialog) {
        // A rate is selected first, otherwise the negative index checked after typing would prove
        // nothing.
        form->stawkaVAT->setCurrentIndex(0);
        form->fLICZTERM->setFocus();
        ui::ScriptedHost::typeText(dialog, QStringLiteral("5"));
        EXPECT_LT(form->stawkaVAT->currentIndex(), 0);
        host.clickButton(dialog, QStringLiteral("SpeedButton5"));
        // The two clear buttons leave different keys: the vehicle becomes the number 0, while
        // fRODZAJ becomes an empty string. QVariant compares the values, so the expected type
        // matters.
        EXPECT_EQ(form->fIDPOJAZDU->keyValue(), QVariant(0));
        EXPECT_LT(form->fIDPOJAZDU->currentIndex(), 0);
        form->fRODZAJ->setCurrentIndex(0);
        host.clickButton(dialog, QStringLiteral("SpeedButton1"));
        EXPECT_EQ(form->fRODZAJ->keyValue(), QVariant(QString()));
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
}

TEST_F(OponyTest, Screenshot) {
    {
        const TeditorBase::TfillScope filling(*form);
        valid(*form);
        form->fNREWID->setText(QStringLiteral("OP/2024/017"));
        form->fMARKA->setText(QStringLiteral("Dębica"));
        form->fRODZAJ->setCurrentIndex(0);
        form->fROZMIAR->setCurrentIndex(0);
        form->fBIEZNIK->setText(QStringLiteral("Kierunkowy"));
        form->fPRZEBMAX->setText(number("60000.00"));
        form->fCECHY->setText(QStringLiteral("Zimowe, wzmacniane"));
        form->fDATAZAKUPU->setText(dateText(QStringLiteral("05-11-2024")));
        form->fNRDOKUMENTU->setText(QStringLiteral("FV 311/11/2024"));
        form->fIDPOJAZDU->setKeyValue(currentVehicle());
        form->fDATAWYMIANY->setText(dateText(QStringLiteral("01-04-2025")));
        form->fLICZTERM->setText(number("150000.00"));
        form->fINNE->setText(QStringLiteral("Przechowalnia przy serwisie"));
    }
    // screenshot() returns false when there is no folder to write to, and the test then counts as
    // skipped, not as passed.
    if (!screenshot(*form))
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
}
