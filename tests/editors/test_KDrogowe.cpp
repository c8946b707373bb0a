/*
 * Tests the road card editor: the order and wording of its Save checks, the form in which its
 * numbers are handed over, and the route taken from the distance table. Each test starts with a
 * new form after the vehicle and driver lookups are loaded, and fillValid brings that form to a
 * state Save accepts. The route test nests one scripted dialog in another and lends the distance
 * window to the editor through a global pointer.
 */
#include "EditorFixture.h"

#include "editors/uKDrogowe.h"
#include "editors/uOdleglosci.h"
#include "platform/engine/Query.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/TimeEdit.h"

#include <QLineEdit>

class KDrogoweTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        dm->RefreshRegistrationLookup();
        dm->RefreshDriverLookup();
        form = std::make_unique<TfKDrogowe>();
        form->reloadCEL();
        form->reloadTRASA();
    }

    void fillValid() {
        const TeditorBase::TfillScope filling(*form);
        form->fDATAWYST->setText(dateText(QStringLiteral("15-03-2024")));
        dm->DBFnrrej.first();
        form->fIDPOJAZD->setKeyValue(dm->DBFnrrej.fieldByName(QStringLiteral("IDPOJAZD")).value());
        form->fNRKARTY->setText(QStringLiteral("KD/12/2024"));
        // fillValid is used again and again on one form, so the optional dates and times are
        // emptied here. Otherwise a bad value from an earlier case would refuse the next one.
        for (ui::MaskedDateEdit* date : {form->fDATASTART, form->fDATAEND})
            date->setText(EmptyDateText);
        for (ui::TimeEdit* time : {form->fGODZSTART, form->fGODZEND})
            time->clear();
        // The return reading has to be at least the departure reading; 150 and 250 leave room for
        // the cases to move one of them.
        form->fLICZSTART->setText(QStringLiteral("150"));
        form->fLICZEND->setText(QStringLiteral("250"));
    }

    std::unique_ptr<TfKDrogowe> form;
};

TEST_F(KDrogoweTest, SaveChecksInTheirOrder) {
    using F = TfKDrogowe;
    // Builds a case step from a pointer to a member, so one line of the table can name the field
    // and its bad text. The inner lambda copies both, because it runs after this helper has
    // returned.
    const auto date = [](ui::MaskedDateEdit* F::*Field, const char* Text) {
        return [Field, Text](F& f) { (f.*Field)->setText(dateText(QString::fromLatin1(Text))); };
    };
    // The same for times, except that the text goes in as it is, without the conversion dateText
    // does for dates.
    const auto time = [](ui::TimeEdit* F::*Field, const char* Text) {
        return [Field, Text](F& f) { (f.*Field)->setText(QString::fromLatin1(Text)); };
    };
    checkSaveCases<F>(
        *form, [this] { fillValid(); },
        {
            {"valid", [](F&) {}, nullptr, nullptr},
            {"both odometers blank",
             [](F& f) {
                 // With both fields blank neither reading is the smaller one, so the comparison
                 // has nothing to refuse.
                 f.fLICZSTART->clear();
                 f.fLICZEND->clear();
             },
             nullptr, nullptr},
            {"odometers first of all",
             [](F& f) {
                 // 149 is one less than the 150 of fillValid. The missing card number and vehicle
                 // would be refused as well, so seeing only this message proves that the odometers
                 // are checked first. The focus goes to the departure field although the return
                 // field was changed.
                 f.fLICZEND->setText(QStringLiteral("149"));
                 f.fNRKARTY->clear();
                 f.fIDPOJAZD->setKeyValue(QString());
             },
             "Stan licznika po powrocie mniejszy od licznika przed wyjazdem. Popraw pole", "fLICZSTART"},
            {"no card number before a bad issue date",
             [](F& f) {
                 // Spaces alone count as no card number. The bad issue date shows that the number
                 // is checked before it.
                 f.fNRKARTY->setText(QStringLiteral("   "));
                 f.fDATAWYST->setText(EmptyDateText);
             },
             "Nie podano numeru karty drogowej. Popraw pole", "fNRKARTY"},
            {"issue date", date(&F::fDATAWYST, "01-13-2024"),
             "Niepoprawny format daty wystawienia. Popraw pole", "fDATAWYST"},
            {"start date of a day and a year", date(&F::fDATASTART, "12-  -2024"),
             "Niepoprawny format daty rozpoczęcia pracy. Popraw pole", "fDATASTART"},
            {"start at 24:00", time(&F::fGODZSTART, "24:00"),
             "Niepoprawny format godziny rozpoczęcia pracy. Popraw pole", "fGODZSTART"},
            {"start at 12:60", time(&F::fGODZSTART, "12:60"),
             "Niepoprawny format godziny rozpoczęcia pracy. Popraw pole", "fGODZSTART"},
            {"end date", date(&F::fDATAEND, "00-01-2024"),
             "Niepoprawny format daty zakończenia pracy. Popraw pole", "fDATAEND"},
            {"end time of hours only", time(&F::fGODZEND, "12:"),
             "Niepoprawny format godziny zakończenia pracy. Popraw pole", "fGODZEND"},
            {"end before start, at 23:59",
             [](F& f) {
                 // The end, 15 March 06:00, lies before the start, 16 March 23:59, and Save still
                 // accepts: each date and time is checked for its form and not against the others.
                 // 23:59 is also the last minute that passes, next to the 24:00 refused above.
                 f.fDATASTART->setText(dateText(QStringLiteral("16-03-2024")));
                 f.fGODZSTART->setText(QStringLiteral("23:59"));
                 f.fDATAEND->setText(dateText(QStringLiteral("15-03-2024")));
                 f.fGODZEND->setText(QStringLiteral("06:00"));
             },
             nullptr, nullptr},
            {"the vehicle last",
             [](F& f) {
                 // The vehicle is the last check that can refuse. The "abc" in fCZAS brings no
                 // message of its own, since that number is only put into its format.
                 f.fIDPOJAZD->setKeyValue(QString());
                 f.fCZAS->setText(QStringLiteral("abc"));
             },
             "Nie wskazano pojazdu. Popraw pole", "fIDPOJAZD"},
        });
    // The five numbers are handed over in their format, no number as its zero.
    fillValid();
    form->fCZAS->setText(QStringLiteral("abc"));
    form->fODPOCZYNEK->setText(QStringLiteral("11,5"));
    form->fGODZSUMA->clear();
    saveOnce(*form, false);
    // After a refusal the numbers might not have been rewritten, so comparing their texts would
    // say nothing; the ASSERT stops the test here instead.
    ASSERT_TRUE(form->Accepted);
    EXPECT_EQ(form->fCZAS->text(), number("0.00"));
    EXPECT_EQ(form->fODPOCZYNEK->text(), number("11.50"));
    EXPECT_EQ(form->fGODZSUMA->text(), number("0.00"));
    EXPECT_EQ(form->fLICZEND->text(), number("250.00"));
}

TEST_F(KDrogoweTest, TheRouteComesFromTheDistanceTable) {
    // The pair is inserted before the distance window is created and used, so that both places can
    // be picked in it.
    engine::Query places(&dm->DatabaseMain);
    places.setSql(QStringLiteral("INSERT INTO odleglosci.DB (M1, M2, KM) VALUES ('Radom', 'Warszawa', 104)"));
    places.execSql();
    TfOdleglosci distances;
    // The button of the editor reaches the distance window through this global. It is cleared
    // again before the local object goes out of scope.
    fOdleglosci = &distances;
    // Starts from a different route, so the final text can only come from the distance window.
    form->fTRASA->setEditText(QStringLiteral("Warszawa - Radom"));
    host.expectDialog(QStringLiteral("fKDrogowe"), [&](QDialog& dialog) {
        EXPECT_FALSE(form->TabelaOdleglosci->isHidden());
        // The inner steps are registered just before the click that opens the table, because that
        // click returns only when the table has closed. The editor must then still be open for its
        // own button to be clicked.
        host.expectDialog(QStringLiteral("fOdleglosci"), [&](QDialog& table) {
            pick(distances.Cz, QStringLiteral("Radom"));
            pick(distances.Cdo, QStringLiteral("Warszawa"));
            host.clickButton(table, QStringLiteral("SpeedButton1"));
        });
        host.clickButton(dialog, QStringLiteral("TabelaOdleglosci"));
        EXPECT_TRUE(dialog.isVisible());
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
    ui::host().execModal(*form);
    fOdleglosci = nullptr;
    // The editor was closed with its cancel button, but the form object lives on, so the route can
    // still be read from the combo.
    EXPECT_EQ(form->fTRASA->currentText(), QStringLiteral("Z: Radom, DO: Warszawa"));
}

TEST_F(KDrogoweTest, Screenshot) {
    if (qEnvironmentVariable("DROVANA_SHOTS").isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    fillValid();
    dm->DBFKiero.first();
    form->fIDKIEROWCY->setKeyValue(dm->DBFKiero.fieldByName(QStringLiteral("NREW")).value());
    form->fPRAWOJAZDY->setText(QStringLiteral("00123/04/1465"));
    form->fCELWYJAZDU->setEditText(QStringLiteral("Dostawa towaru"));
    form->fTRASA->setEditText(QStringLiteral("Z: Radom, DO: Warszawa"));
    form->fDATASTART->setText(dateText(QStringLiteral("15-03-2024")));
    form->fGODZSTART->setText(QStringLiteral("06:30"));
    form->fDATAEND->setText(dateText(QStringLiteral("15-03-2024")));
    form->fGODZEND->setText(QStringLiteral("15:45"));
    form->fCZAS->setText(number("6.50"));
    form->fODPOCZYNEK->setText(number("11.00"));
    // From 06:30 to 15:45 is 9 hours 15 minutes, 9.25 in decimal hours. The test writes the value
    // itself, so it has to be changed by hand along with the times.
    form->fGODZSUMA->setText(number("9.25"));
    form->fUWAGI->setText(QStringLiteral("Rozładunek w magazynie centralnym"));
    saveShot(*form);
}
