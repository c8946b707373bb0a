/*
 * Exercises the cost dialog: the order of its Save checks, the form in which numbers are handed
 * over, and the links between fields such as cost kind and VAT tick or fuel quantity and fuel
 * tick. Most tests start from fillValid, change a field or two and then open the dialog through
 * shown or save. TfillScope marks a stretch in which fields are set without their followers
 * reacting, so a test chooses between filling and editing by where it sets a value. Two flags of
 * the global ProgramConfig alter the dialog's rules and are put back after each test.
 */
#include "EditorFixture.h"

#include "core/uProgramConfig.h"
#include "editors/uKoszty.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QLocale>

class KosztyTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        dm->RefreshRegistrationLookup();
        dm->RefreshDriverLookup();
        dm->RefreshFuelCardLookup();
        dm->RefreshVatRateLookup();
        dm->RefreshCostCentreLookup();
        dm->RefreshRoadCardLookup();
        form = std::make_unique<TfKoszty>();
        // Fills the list of cost kinds; the tests pick items from it and expect VatMarks to hold
        // one mark per item.
        form->reloadRODZWYD();
    }

    void TearDown() override {
        // The form is destroyed before the base class tears down what its SetUp built. The flags
        // are global, so resetting them here also covers a test that stopped at a failed assertion
        // before its own reset.
        form.reset();
        ProgramConfig.poleInneJestLiczba = false;
        ProgramConfig.RodzajKosztuRO = false;
        EditorTest::TearDown();
    }

    // A cost that passes every check, filled as the main window fills it.
    void fillValid() {
        // Lives until the end of the function. Without it, setting one amount or the fuel quantity
        // could change other fields that are being filled as well.
        const TeditorBase::TfillScope filling(*form);
        form->fDATA->setText(dateText(QStringLiteral("15-03-2024")));
        // Uses the row on which the query stands, without moving it, so a caller that moves the
        // cursor changes the vehicle.
        form->fNRREJ->setKeyValue(dm->DBFnrrej.fieldByName(QStringLiteral("IDPOJAZD")).value());
        form->fDATAWYSTAW->setText(EmptyDateText);
        // The three amounts agree, 100.00 + 23.00 = 123.00. A case that changes just one of them
        // also breaks the sum, unless an earlier check speaks first.
        form->fWARTNETTO->setText(number("100.00"));
        form->fWARTVAT->setText(number("23.00"));
        form->fWARTBRUTTO->setText(number("123.00"));
        form->fLICZNIK->setText(number("0.00"));
        form->fFUEL->setText(QStringLiteral("0"));
        form->fUWAGI->clear();
    }

    // Declaring shown here hides the base class's version with two arguments, so that one has to
    // be called by its qualified name.
    void shown(const std::function<void(QDialog&)>& Action) { EditorTest::shown(*form, Action); }
    // Returns the message and the name of the focused widget; Refused must say beforehand whether
    // the Save is going to be turned down.
    std::pair<QString, QString> save(bool Refused) { return saveOnce(*form, Refused); }

    std::unique_ptr<TfKoszty> form;
};

// Each case spoils the valid cost in one or two places; the first failing check in the fixed order speaks.
TEST_F(KosztyTest, SaveChecksInTheirOrder) {
    // Spoil runs on a form that fillValid has just filled, so a case states only its difference
    // from a valid cost. Focus counts only together with a Message.
    struct Tcase {
        const char* What;
        std::function<void(TfKoszty&)> Spoil;
        const char* Message; // nullptr: accepted
        const char* Focus;
    };
    // Builds a Spoil function that sets one field. Field and Text are captured by value because
    // the returned function runs after this call has ended.
    const auto text = [](QLineEdit* TfKoszty::*Field, const char* Text) {
        return [Field, Text](TfKoszty& f) { (f.*Field)->setText(QString::fromUtf8(Text)); };
    };
    // Needed beside the helper above because a pointer to a NumberEdit* member does not convert to
    // a pointer to a QLineEdit* member, even where the widgets are related.
    const auto numberText = [](ui::NumberEdit* TfKoszty::*Field, const char* Text) {
        return [Field, Text](TfKoszty& f) { (f.*Field)->setText(QString::fromUtf8(Text)); };
    };
    const Tcase cases[] = {
        {"valid", [](TfKoszty&) {}, nullptr, nullptr},
        {"blank date before no vehicle",
         [](TfKoszty& f) {
             // Two faults at once: the message about the date shows that it is checked before the
             // vehicle.
             f.fDATA->setText(EmptyDateText);
             f.fNRREJ->setKeyValue(QString());
         },
         "Niepoprawny format daty powstania kosztu. Popraw pole", "fDATA"},
        {"year 1899", [](TfKoszty& f) { f.fDATA->setText(dateText(QStringLiteral("01-01-1899"))); },
         "Niepoprawny format daty powstania kosztu. Popraw pole", "fDATA"},
        {"31 February", [](TfKoszty& f) { f.fDATA->setText(dateText(QStringLiteral("31-02-2005"))); },
         "Niepoprawny format daty powstania kosztu. Popraw pole", "fDATA"},
        {"no vehicle before a bad issue date",
         [](TfKoszty& f) {
             // Month 13 in the issue date would be refused as well, but the missing vehicle is
             // reported first.
             f.fNRREJ->setKeyValue(QString());
             f.fDATAWYSTAW->setText(dateText(QStringLiteral("01-13-2005")));
         },
         "Nie wskazano pojazdu. Popraw pole", "fNRREJ"},
        {"issue date of a day and a year only",
         [](TfKoszty& f) { f.fDATAWYSTAW->setText(dateText(QStringLiteral("12-  -2024"))); },
         "Niepoprawny format daty wystawienia dokumentu kosztowego. Popraw pole", "fDATAWYSTAW"},
        {"valid issue date",
         [](TfKoszty& f) { f.fDATAWYSTAW->setText(dateText(QStringLiteral("16-03-2024"))); }, nullptr,
         nullptr},
        {"net before VAT",
         [](TfKoszty& f) {
             // Both amounts are unreadable and net is named, so the amounts are checked from net
             // onwards. The next cases go on with VAT, where the old gross no longer fits either,
             // and then gross alone.
             f.fWARTNETTO->setText(QStringLiteral("abc"));
             f.fWARTVAT->setText(QStringLiteral("abc"));
         },
         "Niepoprawna wartość netto kosztu. Popraw pole", "fWARTNETTO"},
        {"VAT before gross", numberText(&TfKoszty::fWARTVAT, "1x"), "Niepoprawna kwota VAT. Popraw pole",
         "fWARTVAT"},
        {"gross", numberText(&TfKoszty::fWARTBRUTTO, "--1"), "Niepoprawna wartość brutto kosztu. Popraw pole",
         "fWARTBRUTTO"},
        {"gross one hundredth off", numberText(&TfKoszty::fWARTBRUTTO, "123,01"),
         "Wprowadzone kwoty nie zgadzają się. Popraw pola", "fWARTNETTO"},
        {"blank amounts are zeros",
         [](TfKoszty& f) {
             // Empty amounts are read as 0, and 0 + 0 = 0 satisfies the check of the sum.
             for (ui::NumberEdit* amount : {f.fWARTNETTO, f.fWARTVAT, f.fWARTBRUTTO})
                 amount->clear();
         },
         nullptr, nullptr},
        {"quantity first only when asked", text(&TfKoszty::fUWAGI, "litrów 12"), nullptr, nullptr},
        {"quantity first",
         [&text](TfKoszty& f) {
             // The same text passed in the case before, with the flag off. The flag stays set
             // after this function and is cleared at the start of the next round.
             ProgramConfig.poleInneJestLiczba = true;
             text(&TfKoszty::fUWAGI, "litrów 12")(f);
         },
         "Pole \"Ilość towaru / inne\" powinno w pierwszych znakach zawierać liczbę", "fUWAGI"},
        {"quantity with its unit",
         [&text](TfKoszty& f) {
             ProgramConfig.poleInneJestLiczba = true;
             // Leading blanks are skipped and the text may go on after the number: "  12,5 l"
             // passes, while "litrów 12" begins with a letter and is refused.
             text(&TfKoszty::fUWAGI, "  12,5 l")(f);
         },
         nullptr, nullptr},
        {"no quantity", [](TfKoszty&) { ProgramConfig.poleInneJestLiczba = true; }, nullptr, nullptr},
    };
    for (const Tcase& c : cases) {
        SCOPED_TRACE(c.What);
        // Cleared before each case, since some cases switch it on and the later ones must not
        // inherit it.
        ProgramConfig.poleInneJestLiczba = false;
        fillValid();
        {
            // As typed where the chain does not follow (the gross field has the focus).
            const TeditorBase::TfillScope filling(*form);
            // The scope closes right after the change, so the Save below runs with the form back
            // in its normal state.
            c.Spoil(*form);
        }
        const auto [message, focus] = save(c.Message != nullptr);
        EXPECT_EQ(form->Accepted, c.Message == nullptr);
        if (c.Message) {
            EXPECT_EQ(message, QStringLiteral("Uwaga: ") + QString::fromUtf8(c.Message));
            EXPECT_EQ(focus, QString::fromLatin1(c.Focus));
        }
    }
}

TEST_F(KosztyTest, SaveHandsOverNumbersInTheirGeneralFormAndFixesOdometerAndFuel) {
    fillValid();
    // The amounts are chosen to agree however they are written: 12.50 + 0 = 12,5. After the Save
    // the net "12.50" has lost its trailing zero and the gross typed with a comma equals
    // number("12.5").
    form->fWARTNETTO->setText(number("12.50"));
    form->fWARTVAT->setText(QStringLiteral("0"));
    form->fWARTBRUTTO->setText(QStringLiteral("12,5"));
    // Text that is no number does not refuse the Save in these two fields. The odometer becomes a
    // bare "0", the fuel quantity a zero with two decimals.
    form->fLICZNIK->setText(QStringLiteral("abc"));
    form->fFUEL->setText(QStringLiteral("abc"));
    save(false);
    ASSERT_TRUE(form->Accepted);
    EXPECT_EQ(form->fWARTNETTO->text(), number("12.5"));
    EXPECT_EQ(form->fWARTBRUTTO->text(), number("12.5"));
    EXPECT_EQ(form->fLICZNIK->text(), QStringLiteral("0"));
    EXPECT_EQ(form->fFUEL->text(), number("0.00"));
}

// Amounts that passed their own checks keep their two decimals when a later check refuses the Save.
TEST_F(KosztyTest, ARefusedSaveLeavesTheAmountsInTheirFormat) {
    fillValid();
    {
        const TeditorBase::TfillScope filling(*form);
        // 1480.00 + 0.00 is 20.00 short of 1500.00, so each amount is readable and only the
        // comparison of the sum refuses. Had the fields been rewritten before that check, net
        // would now read 1480 without its decimals.
        form->fWARTNETTO->setText(number("1480.00"));
        form->fWARTVAT->setText(number("0.00"));
        form->fWARTBRUTTO->setText(number("1500.00"));
    }
    EXPECT_EQ(save(true).first, QStringLiteral("Uwaga: Wprowadzone kwoty nie zgadzają się. Popraw pola"));
    EXPECT_EQ(form->fWARTNETTO->text(), number("1480.00"));
    EXPECT_EQ(form->fWARTVAT->text(), number("0.00"));
    EXPECT_EQ(form->fWARTBRUTTO->text(), number("1500.00"));
}

TEST_F(KosztyTest, CancelAfterARefusedSaveLeavesAcceptedFalse) {
    fillValid();
    // The missing vehicle makes the first Save fail.
    form->fNRREJ->setKeyValue(QString());
    shown([&](QDialog& dialog) {
        // The returned text is not needed; the call is there to answer the message box that the
        // refusal opens.
        infoShownBy([&] { host.clickButton(dialog, QStringLiteral("SpeedButton4")); });
        // Choosing a vehicle repairs the cost, so Accepted can stay false only because the dialog
        // is then cancelled.
        form->fNRREJ->setCurrentIndex(0);
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
    EXPECT_FALSE(form->Accepted);
}

TEST_F(KosztyTest, PickingACostKindSetsTheVatBookingByItsMark) {
    // The sample's marks, and the form the template tables may hold.
    QStringList marks = form->VatMarks;
    ASSERT_EQ(marks.size(), form->fRODZWYD->count());
    const int booked = int(marks.indexOf(QStringLiteral("Tak")));
    const int notBooked = int(marks.indexOf(QStringLiteral("Nie")));
    ASSERT_GE(booked, 0);
    ASSERT_GE(notBooked, 0);
    // The meanings are swapped: the item marked "Nie" now has YES and the one marked "Tak" a
    // blank. A tick that followed the old marks or the item's text would fail.
    form->VatMarks[notBooked] = QStringLiteral("YES");
    form->VatMarks[booked] = QString();
    shown([&](QDialog& dialog) {
        const struct {
            int Item;
            // The sequence on, off, on makes the box change at every pick, so that neither a tick
            // nor its absence can be left over from the step before.
            bool Ticked;
        } picks[] = {{notBooked, true}, {booked, false}, {notBooked, true}};
        for (const auto& pick : picks) {
            form->fRODZWYD->setCurrentIndex(pick.Item);
            // Setting the index from code does not emit activated in Qt, which is sent for a
            // user's choice only, so the pick has to be announced by hand.
            emit form->fRODZWYD->activated(pick.Item);
            EXPECT_EQ(form->fCZYVAT->isChecked(), pick.Ticked) << pick.Item;
        }
        // The tick is the user's afterwards; a typed kind changes nothing.
        form->fCZYVAT->setChecked(false);
        ui::ScriptedHost::typeText(dialog, QStringLiteral("Inny"));
        EXPECT_FALSE(form->fCZYVAT->isChecked());
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
}

TEST_F(KosztyTest, AFuelQuantityTicksTheFuelPurchaseAndNoNumberClearsIt) {
    const struct {
        const char* Typed;
        bool Before;
        bool After;
    } cases[] = {
        {"40", false, true}, {"0", true, true}, {"0", false, false}, {"", true, false}, {"x", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Sets a text that differs from every case, so the next setText is a real change and emits
        // a signal. It also ticks the box itself, and therefore Before is applied after it.
        form->fFUEL->setText(QStringLiteral("7"));
        form->fISFUEL->setChecked(c.Before);
        // For "40" the box goes from the unticked start to ticked. A "0" keeps whatever was there,
        // true or false, whereas an empty text or "x" clears the tick.
        form->fFUEL->setText(QString::fromLatin1(c.Typed));
        EXPECT_EQ(form->fISFUEL->isChecked(), c.After);
    }
    // Filling the dialog keeps the stored tick.
    {
        // Inside the scope the same "40" that ticked the box above must leave it alone.
        const TeditorBase::TfillScope filling(*form);
        form->fISFUEL->setChecked(false);
        form->fFUEL->setText(QStringLiteral("40"));
    }
    EXPECT_FALSE(form->fISFUEL->isChecked());
}

TEST_F(KosztyTest, TheFuelKindIsAskedOnlyForAFuelLog) {
    // isVisible is true only while the window itself is shown, so these checks have to run inside
    // the open dialog.
    shown([&](QDialog& dialog) {
        // Indexed by the entry of dodajDo: entries 1, 3 and 4 ask for the kind of fuel, 0 and 2 do
        // not. A new entry in that list needs a value here and a higher loop limit.
        const bool asked[] = {false, true, false, true, true};
        for (int target = 0; target < 5; ++target) {
            form->dodajDo->setCurrentIndex(target);
            EXPECT_EQ(form->rPaliwaCombo->isVisible(), asked[target]) << target;
            EXPECT_EQ(form->rPaliwaLabel->isVisible(), asked[target]) << target;
        }
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
}

TEST_F(KosztyTest, AReadOnlyCostKindCanBePickedButNotTypedOrPasted) {
    ProgramConfig.RodzajKosztuRO = true;
    // Starts from an empty text so that a single letter getting through would show.
    form->fRODZWYD->setEditText(QString());
    shown([&](QDialog& dialog) {
        form->fRODZWYD->setFocus();
        ui::ScriptedHost::typeText(dialog, QStringLiteral("Inny"));
        EXPECT_EQ(form->fRODZWYD->currentText(), QString());
        EXPECT_EQ(form->fRODZWYD->lineEdit()->contextMenuPolicy(), Qt::PreventContextMenu);
        // Picking from the list must still work while typing is blocked.
        form->fRODZWYD->setCurrentIndex(1);
        emit form->fRODZWYD->activated(1);
        EXPECT_EQ(form->fRODZWYD->currentText(), form->fRODZWYD->itemText(1));
        // Enter still saves: the refusal of the blank date shows that Save ran.
        infoShownBy([&] { ui::ScriptedHost::pressKey(dialog, Qt::Key_Return, QStringLiteral("\r")); });
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
    // The same form follows the changed flag, so the setting is not fixed when the form is made.
    ProgramConfig.RodzajKosztuRO = false;
    shown([&](QDialog& dialog) {
        form->fRODZWYD->setFocus();
        ui::ScriptedHost::typeText(dialog, QStringLiteral("Inny"));
        // The item picked in the first showing may still stand in front of the typed letters,
        // hence only the end of the text is compared.
        EXPECT_TRUE(form->fRODZWYD->currentText().endsWith(QStringLiteral("Inny")));
        EXPECT_EQ(form->fRODZWYD->lineEdit()->contextMenuPolicy(), Qt::DefaultContextMenu);
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
}

TEST_F(KosztyTest, EnterAndEscDoNothingInTheCostCentre) {
    // The cost has to be valid, because the last Enter is expected to save it.
    fillValid();
    shown([&](QDialog& dialog) {
        form->fCK->setFocus();
        // Either key closes the dialog when pressed in an ordinary field, so a window still
        // visible after both shows that the cost centre swallows them.
        ui::ScriptedHost::pressKey(dialog, Qt::Key_Escape);
        ui::ScriptedHost::pressKey(dialog, Qt::Key_Return, QStringLiteral("\r"));
        EXPECT_TRUE(dialog.isVisible());
        form->fUWAGI->setFocus();
        // This Enter saves and closes the dialog, which is why the callback ends without a click.
        ui::ScriptedHost::pressKey(dialog, Qt::Key_Return, QStringLiteral("\r"));
    });
    EXPECT_TRUE(form->Accepted);
}

// A picture of the dialog holding a sample cost, to be looked at; skipped without DROVANA_SHOTS.
TEST_F(KosztyTest, ScreenshotOfASampleCost) {
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    fillValid();
    {
        // Keeps the ticks and amounts as set here, whatever order the lines are in.
        const TeditorBase::TfillScope filling(*form);
        form->fRODZWYD->setEditText(QStringLiteral("Paliwo"));
        form->fNAZWATOWAR->setText(QStringLiteral("Olej napędowy \"Ekodiesel\""));
        form->fCZYVAT->setChecked(true);
        form->fISFUEL->setChecked(true);
        form->fFUEL->setText(number("40.00"));
        form->fDATAWYSTAW->setText(dateText(QStringLiteral("15-03-2024")));
        form->fNRDOKUMENT->setText(QStringLiteral("FV 12/03/2024"));
        form->fLICZNIK->setText(number("125400.00"));
        form->fUWAGI->setText(QStringLiteral("40 l"));
        form->fCK->setCurrentIndex(0);
        form->fIDKIEROWCY->setCurrentIndex(0);
        form->fRODZAJPLAT->setCurrentIndex(0);
        // Entry 3 is one of those that show the fuel kind, so the picture includes that box.
        form->dodajDo->setCurrentIndex(3);
    }
    shown([&](QDialog& dialog) {
        // Lets pending layout and paint events run before the window is grabbed.
        QApplication::processEvents();
        EXPECT_TRUE(dialog.grab().save(folder + QStringLiteral("/fKoszty.png")));
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
}
