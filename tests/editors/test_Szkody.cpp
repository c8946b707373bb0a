/*
 * Tests the damage dialog: its tab order, the order of its save refusals and the computing of VAT
 * and gross from a chosen rate. Most of the save cases come from the shared vehicle-cost helpers,
 * and the local list adds those on the date and the vehicle. Lookups are refreshed before the form
 * is built, because the tests pick vehicle, driver and VAT rate from them.
 */
#include "EditorFixture.h"

#include "editors/uSzkody.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QLineEdit>

class SzkodyTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        dm->RefreshRegistrationLookup();
        dm->RefreshDriverLookup();
        dm->RefreshVatRateLookup();
        form = std::make_unique<TfSzkody>();
    }
    void TearDown() override {
        // The form goes before the base class takes down its own part.
        form.reset();
        EditorTest::TearDown();
    }

    std::unique_ptr<TfSzkody> form;
};

TEST_F(SzkodyTest, ControlsInTheirTabOrder) {
    EXPECT_EQ(tabOrder(*form),
              (QStringList{"dodajDoKosztow", "fDATA", "fNRREJ", "fIDKIEROWCY", "fLICZNIK", "fOPIS",
                           "fWARTNETTO", "stawkaVAT", "fWARTVAT", "fWARTBRUTTO", "fUWAGI"}));
}

TEST_F(SzkodyTest, SaveChecksInTheirOrder) {
    const auto valid = [this](TfSzkody& f) { fillVehicleCost(f); };
    // The last two cases break two fields each, which fixes the order: date, then vehicle, then
    // net value.
    const std::vector<TsaveCheck<TfSzkody>> own = {
        {"valid", [](TfSzkody&) {}, nullptr, nullptr},
        {"no date, unlike a repair, before no vehicle",
         [](TfSzkody& f) {
             f.fDATA->setText(EmptyDateText);
             f.fNRREJ->setKeyValue(QString());
         },
         "Niepoprawny format daty szkody. Popraw pole", "fDATA"},
        {"no vehicle before a bad net",
         [](TfSzkody& f) {
             f.fNRREJ->setKeyValue(QString());
             f.fWARTNETTO->setText(QStringLiteral("abc"));
         },
         "Nie wskazano pojazdu. Popraw pole", "fNRREJ"},
    };
    expectSaveCases(*form, valid, join(own, vehicleCostCases<TfSzkody>()));
    // Reads what the last case left in the field: after the saves the odometer stands as a number
    // with two decimals.
    EXPECT_EQ(form->fLICZNIK->text(), number("0.00"));
}

TEST_F(SzkodyTest, ARateFillsVatAndGrossAndEnterInTheRateBoxDoesNotSave) {
    // The rate is found by its text, as its position depends on the rates stored for the sample
    // company.
    const int rate23 = form->stawkaVAT->findText(number("23.00"));
    ASSERT_GE(rate23, 0) << "the sample company has the rate 23.00";
    shown(*form, [&](QDialog& dialog) {
        form->fWARTNETTO->setFocus();
        form->fWARTNETTO->setText(number("1000.00"));
        form->stawkaVAT->setFocus();
        form->stawkaVAT->setCurrentIndex(rate23);
        // Setting the index by code does not close a list, so the signal is emitted by hand. 23%
        // of 1000.00 gives 230.00 VAT, and the sum of both is 1230.00 gross.
        emit form->stawkaVAT->closeUp();
        EXPECT_EQ(form->fWARTVAT->text(), number("230.00"));
        EXPECT_EQ(form->fWARTBRUTTO->text(), number("1230.00"));
        EXPECT_LT(form->stawkaVAT->currentIndex(), 0) << "the rate only helps to compute";
        // The focus was put in the rate box, where Return must not save and Escape must not
        // cancel. The dialog has to stay open until the button below closes it.
        ui::ScriptedHost::pressKey(dialog, Qt::Key_Return, QStringLiteral("\r"));
        ui::ScriptedHost::pressKey(dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog.isVisible());
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
}

TEST_F(SzkodyTest, Screenshot) {
    {
        // The block ends the fill scope before the screenshot is taken.
        const TeditorBase::TfillScope filling(*form);
        form->fDATA->setText(dateText(QStringLiteral("02-11-2024")));
        form->fNRREJ->setKeyValue(currentVehicle());
        dm->DBFKiero.first();
        form->fIDKIEROWCY->setKeyValue(dm->DBFKiero.fieldByName(QStringLiteral("NREW")).value());
        form->fLICZNIK->setText(number("87250.00"));
        form->fOPIS->setText(QStringLiteral("Otarcie lewych drzwi na parkingu"));
        form->fWARTNETTO->setText(number("1000.00"));
        form->fWARTVAT->setText(number("230.00"));
        form->fWARTBRUTTO->setText(number("1230.00"));
        form->fUWAGI->setText(QStringLiteral("Sprawca nieznany"));
    }
    if (!screenshot(*form))
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
}
