/*
 * Exercises the repair dialog: tab order, Save checks, keys in its check boxes and the list of
 * repair descriptions. The fixture refreshes vehicles, drivers and VAT rates before making the
 * form and then loads the descriptions. Checks shared with other vehicle costs come from
 * vehicleCostCases and are joined with the cases that belong to repairs. Those cases run on one
 * form, so the values left by the last of them can be inspected afterwards.
 */
#include "EditorFixture.h"

#include "editors/uAmountChain.h"
#include "editors/uNaprawy.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

class NaprawyTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        dm->RefreshRegistrationLookup();
        dm->RefreshDriverLookup();
        dm->RefreshVatRateLookup();
        form = std::make_unique<TfNaprawy>();
        // Loads the descriptions offered in fOPIS; one test calls it again to see what a reload
        // does.
        form->reloadRODZAJ();
    }
    void TearDown() override {
        form.reset();
        EditorTest::TearDown();
    }

    std::unique_ptr<TfNaprawy> form;
};

TEST_F(NaprawyTest, ControlsInTheirTabOrderWithTheAmountsHidden) {
    EXPECT_EQ(tabOrder(*form), (QStringList{"fDONE", "fNRREJ", "fDATA", "fLICZTERM", "fOPIS", "fIDKIEROWCY",
                                            "fUWAGI", "fLICZNIK", "dodajDoKosztow"}));
    // The casts give the list a single element type, without which the loop would not compile.
    // isHidden is used because the form is not shown here, and isVisible would be false for every
    // control.
    for (QWidget* amount : {static_cast<QWidget*>(form->fWARTNETTO), static_cast<QWidget*>(form->stawkaVAT),
                            static_cast<QWidget*>(form->fWARTVAT), static_cast<QWidget*>(form->fWARTBRUTTO)})
        EXPECT_TRUE(amount->isHidden()) << amount->objectName().toStdString();
    // The length limit of an editable combo box belongs to its inner line edit.
    EXPECT_EQ(form->fOPIS->lineEdit()->maxLength(), 254);
    EXPECT_EQ(form->fLICZTERM->maxLength(), 15);
    EXPECT_EQ(form->fLICZNIK->maxLength(), 18);
}

TEST_F(NaprawyTest, SaveChecksInTheirOrder) {
    // Captures the fixture because fillVehicleCost is one of its members; the second odometer
    // field is filled here on top of that shared part.
    const auto valid = [this](TfNaprawy& f) {
        fillVehicleCost(f);
        f.fLICZTERM->setText(number("0.00"));
    };
    const std::vector<TsaveCheck<TfNaprawy>> own = {
        {"valid", [](TfNaprawy&) {}, nullptr, nullptr},
        {"no date", [](TfNaprawy& f) { f.fDATA->setText(EmptyDateText); }, nullptr, nullptr},
        {"a bad date before no vehicle",
         [](TfNaprawy& f) {
             // An empty date passes, as the case before shows, but one that is filled has to
             // exist. Month 13 is reported ahead of the missing vehicle.
             f.fDATA->setText(dateText(QStringLiteral("01-13-2005")));
             f.fNRREJ->setKeyValue(QString());
         },
         "Niepoprawny format daty naprawy. Popraw pole", "fDATA"},
        {"odometers that are no numbers",
         [](TfNaprawy& f) {
             // This must remain the last case, as the values its Save produces are compared below:
             // "abc" and the empty field each become 0.00.
             f.fLICZNIK->setText(QStringLiteral("abc"));
             f.fLICZTERM->clear();
         },
         nullptr, nullptr},
    };
    // The amounts are hidden: a refusal of theirs leaves the focus on the first field.
    expectSaveCases(*form, valid, join(vehicleCostCases<TfNaprawy>("fDATA"), own));
    // The last case as handed to the main window.
    EXPECT_EQ(form->fLICZNIK->text(), number("0.00"));
    EXPECT_EQ(form->fLICZTERM->text(), number("0.00"));
}

TEST_F(NaprawyTest, EnterInTheTwoCheckBoxesDoesNotSave) {
    shown(*form, [&](QDialog& dialog) {
        for (QCheckBox* box : {form->fDONE, form->dodajDoKosztow}) {
            // Each box gets both keys in turn and the dialog has to stay open, otherwise the
            // second box would be tested on a closed window.
            box->setFocus();
            ui::ScriptedHost::pressKey(dialog, Qt::Key_Return, QStringLiteral("\r"));
            ui::ScriptedHost::pressKey(dialog, Qt::Key_Escape);
            EXPECT_TRUE(dialog.isVisible()) << box->objectName().toStdString();
        }
        // Esc in a field cancels.
        form->fUWAGI->setFocus();
        ui::ScriptedHost::pressKey(dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(form->Accepted);
}

TEST_F(NaprawyTest, RepairDescriptionsAreListedOnceEach) {
    // The same description is stored twice, and the list must still show it once.
    for (int i = 0; i < 2; ++i)
        exec(QStringLiteral(
            "INSERT INTO slowniki.DB (IDSLOWNIK, OPIS, UZUP1, UZUP2) VALUES ('RDNAP', 'Wymiana "
            "sprzęgła', '', '')"));
    // Text typed before the reload must survive it, although the items of the list are replaced.
    form->fOPIS->setEditText(QStringLiteral("typed"));
    form->reloadRODZAJ();
    QStringList items;
    for (int i = 0; i < form->fOPIS->count(); ++i)
        items.append(form->fOPIS->itemText(i));
    EXPECT_EQ(items.count(QStringLiteral("Wymiana sprzęgła")), 1);
    EXPECT_EQ(form->fOPIS->currentText(), QStringLiteral("typed"));
}

TEST_F(NaprawyTest, Screenshot) {
    {
        // Values are set as when a stored repair is loaded, so no field reacts to another while
        // the picture is prepared.
        const TeditorBase::TfillScope filling(*form);
        form->fDONE->setChecked(true);
        form->fNRREJ->setKeyValue(currentVehicle());
        form->fDATA->setText(dateText(QStringLiteral("15-03-2024")));
        form->fLICZTERM->setText(number("145000.00"));
        form->fOPIS->setEditText(QStringLiteral("Wymiana klocków hamulcowych"));
        // Moves to the first driver, so the key does not depend on where earlier reads left the
        // cursor.
        dm->DBFKiero.first();
        form->fIDKIEROWCY->setKeyValue(dm->DBFKiero.fieldByName(QStringLiteral("NREW")).value());
        form->fUWAGI->setText(QStringLiteral("Serwis \"Żuraw\", gwarancja 12 miesięcy"));
        form->fLICZNIK->setText(number("125400.00"));
    }
    if (!screenshot(*form))
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
}
