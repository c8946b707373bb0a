/*
 * Exercises the fuel card dialog by opening it modally under a scripted host, acting on its
 * widgets in a callback and checking the form once it has closed. The fixture refreshes the
 * vehicle and driver lookups of dm before it makes the form, and the tests read their keys from
 * those same queries. A callback has to end with a click that closes the dialog, because execModal
 * returns only then. The form object outlives each showing, so field texts, keys and Accepted can
 * be read afterwards.
 */
#include "EditorFixture.h"

#include "editors/uKPaliwowe.h"
#include "platform/engine/Query.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"

#include <QLineEdit>

namespace {

// One row of input and expected outcome. When Message is null the Save is accepted and Focus is
// not read.
struct TsaveCase {
    const char* Id;
    const char* Termin;  // nullptr: blank
    const char* Message; // nullptr: accepted
    const char* Focus;
};

} // namespace

class KPaliwoweTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Both lookups are filled before the form is made; the tests also walk DBFnrrej and
        // DBFKiero directly and need rows in them.
        dm->RefreshRegistrationLookup();
        dm->RefreshDriverLookup();
        form = std::make_unique<TfKPaliwowe>();
    }

    // Shows the form and runs Action while it is open; Action must close it.
    void shown(const std::function<void(QDialog&)>& Action) {
        // Registered before execModal, since that call blocks until the dialog closes and nothing
        // after it could act on the open window.
        host.expectDialog(QStringLiteral("fKPaliwowe"), Action);
        ui::host().execModal(*form);
    }

    std::unique_ptr<TfKPaliwowe> form;
};

TEST_F(KPaliwoweTest, SaveChecksTheExpiryDateBeforeTheIdentifier) {
    // The row with an empty identifier and month 13 has two faults and expects the date message,
    // which fixes the order of the checks. 29-02-2024 is a leap day and passes, 31-02-2005 does
    // not exist, and 01-01-1899 is a real day refused for its year.
    const TsaveCase cases[] = {
        {"K1", nullptr, nullptr, nullptr},
        {"K1", "29-02-2024", nullptr, nullptr},
        {"K1", "31-02-2005", "Niepoprawny format terminu ważności karty. Popraw pole", "fTERMIN"},
        {"", "01-13-2005", "Niepoprawny format terminu ważności karty. Popraw pole", "fTERMIN"},
        {"K1", "01-01-1899", "Niepoprawny format terminu ważności karty. Popraw pole", "fTERMIN"},
        {"", nullptr, "Nie wprowadzono ID karty. Popraw pole", "fIDKARTY"},
        {"  ", "01-01-2030", "Nie wprowadzono ID karty. Popraw pole", "fIDKARTY"},
    };
    for (const TsaveCase& c : cases) {
        // A null Termin becomes the word "blank" here, because building a std::string from a null
        // pointer is undefined.
        SCOPED_TRACE(std::string(c.Id) + "|" + (c.Termin ? c.Termin : "blank"));
        form->fIDKARTY->setText(QString::fromUtf8(c.Id));
        form->fTERMIN->setText(c.Termin ? dateText(QString::fromLatin1(c.Termin)) : EmptyDateText);
        shown([&](QDialog& dialog) {
            if (c.Message) {
                // A refused Save leaves the dialog open, so the focus can be read and SpeedButton6
                // must close it. An accepted Save closes it by itself, and the other branch needs
                // no second click.
                EXPECT_EQ(infoShownBy([&] { host.clickButton(dialog, QStringLiteral("SpeedButton4")); }),
                          QStringLiteral("Uwaga: ") + QString::fromUtf8(c.Message));
                EXPECT_EQ(dialog.focusWidget()->objectName(), QString::fromLatin1(c.Focus));
                host.clickButton(dialog, QStringLiteral("SpeedButton6"));
            } else {
                host.clickButton(dialog, QStringLiteral("SpeedButton4"));
            }
        });
        // The third row follows two accepted ones, so an Accepted left true from an earlier
        // showing would fail here.
        EXPECT_EQ(form->Accepted, c.Message == nullptr);
        // The identifier is handed over as typed.
        EXPECT_EQ(form->fIDKARTY->text(), QString::fromUtf8(c.Id));
    }
}

TEST_F(KPaliwoweTest, ThePinIsMaskedAndTheClearButtonsChooseTheKeyZero) {
    ASSERT_FALSE(dm->DBFnrrej.isEmpty());
    // Taken from the query's current row; the assertion above makes sure that there is one.
    const QVariant vehicle = dm->DBFnrrej.fieldByName(QStringLiteral("IDPOJAZD")).value();
    form->fPIN->setText(QStringLiteral("4711"));
    form->fNRREJ->setKeyValue(vehicle);
    shown([&](QDialog& dialog) {
        EXPECT_EQ(form->fPIN->echoMode(), QLineEdit::Password);
        EXPECT_FALSE(form->fPIN->displayText().contains(QStringLiteral("4711")));
        // Proves that the vehicle was really selected, so the negative index further down is the
        // effect of the clear button.
        EXPECT_GE(form->fNRREJ->currentIndex(), 0);
        host.clickButton(dialog, QStringLiteral("SpeedButton2"));
        host.clickButton(dialog, QStringLiteral("SpeedButton1"));
        // Clearing leaves the number 0 as the key, not an empty value, while no list row is
        // selected.
        EXPECT_EQ(form->fNRREJ->keyValue(), QVariant(0));
        EXPECT_EQ(form->fIDKIEROWCY->keyValue(), QVariant(0));
        EXPECT_LT(form->fNRREJ->currentIndex(), 0);
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
    // Masking changes only what is displayed; text() still returns the digits.
    EXPECT_EQ(form->fPIN->text(), QStringLiteral("4711"));
}

TEST_F(KPaliwoweTest, ChoosingAVehicleProposesItsDriverOnlyWhenNoneIsChosen) {
    // A vehicle of the sample company with a driver, and another person.
    engine::Query& vehicles = dm->DBFnrrej;
    QVariant vehicle;
    QString driver;
    // Looks for the first vehicle whose driver number is filled and also found under NREW in the
    // driver list. A number without a matching driver row is passed over, as the box could not
    // show it.
    for (vehicles.first(); !vehicles.eof(); vehicles.next())
        if (!vehicles.fieldByName(QStringLiteral("IDKIEROWCY")).asString().isEmpty() &&
            dm->DBFKiero.locate(QStringLiteral("NREW"),
                                vehicles.fieldByName(QStringLiteral("IDKIEROWCY")).value())) {
            vehicle = vehicles.fieldByName(QStringLiteral("IDPOJAZD")).value();
            driver = vehicles.fieldByName(QStringLiteral("IDKIEROWCY")).asString();
            break;
        }
    ASSERT_TRUE(vehicle.isValid()) << "the sample company has a vehicle with a known driver";

    form->fNRREJ->setKeyValue(vehicle);
    form->fIDKIEROWCY->setKeyValue(QString());
    shown([&](QDialog& dialog) {
        // The vehicle box must first gain the focus to be able to lose it; setting its key alone
        // is not what the test relies on for the proposal.
        form->fNRREJ->setFocus();
        form->fEMAIL->setFocus(); // leaving the vehicle box
        EXPECT_EQ(form->fIDKIEROWCY->keyValue().toString(), driver);
        // A driver already chosen stays.
        dm->DBFKiero.first();
        const QVariant other = dm->DBFKiero.fieldByName(QStringLiteral("NREW")).value();
        form->fIDKIEROWCY->setKeyValue(other);
        form->fNRREJ->setFocus();
        form->fEMAIL->setFocus();
        EXPECT_EQ(form->fIDKIEROWCY->keyValue(), other);
        host.clickButton(dialog, QStringLiteral("SpeedButton6"));
    });
}

// A picture of the filled dialog in the folder DROVANA_SHOTS names; skipped without it.
TEST_F(KPaliwoweTest, Screenshot) {
    if (qEnvironmentVariable("DROVANA_SHOTS").isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    form->fIDKARTY->setText(QStringLiteral("7077 1234 5678 9012"));
    form->fNAZWA->setText(QStringLiteral("Karta flotowa \"Północ\""));
    form->fSTACJA->setText(QStringLiteral("Stacja paliw Żabieniec"));
    form->fTERMIN->setText(dateText(QStringLiteral("31-12-2027")));
    // The cursor is moved to the first row so that the picture shows the same vehicle whatever was
    // read before.
    dm->DBFnrrej.first();
    form->fNRREJ->setKeyValue(dm->DBFnrrej.fieldByName(QStringLiteral("IDPOJAZD")).value());
    dm->DBFKiero.first();
    form->fIDKIEROWCY->setKeyValue(dm->DBFKiero.fieldByName(QStringLiteral("NREW")).value());
    form->fWWW->setText(QStringLiteral("https://karty.example.pl"));
    form->fEMAIL->setText(QStringLiteral("obsluga@example.pl"));
    form->fPIN->setText(QStringLiteral("4711"));
    form->fUWAGI->setText(QStringLiteral("Limit 2000 zł miesięcznie"));
    saveShot(*form);
}
