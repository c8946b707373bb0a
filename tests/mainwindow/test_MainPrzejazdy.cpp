// The trip, road-card and fuel-price commands on the sample company: Add, Copy and Edit through the
// toolbar with the row read back from the table, and Edit on an empty list.

#include "RecordCommandFixture.h"

#include "editors/uCenyPaliw.h"
#include "editors/uKDrogowe.h"
#include "editors/uPrzejazdy.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/TimeEdit.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace {

// The key of row Row of a lookup's list, chosen as the user picks it.
QVariant pick(ui::DBLookupComboBox* Lookup, int Row) {
    // Rows count from 0. The key is returned so that a test can compare it with the stored row
    // without knowing the sample's keys.
    Lookup->setCurrentIndex(Row);
    // A selection made from code does not emit activated by itself, so it is emitted here to make
    // the lookup react as it does to a user's choice.
    emit Lookup->activated(Row);
    return Lookup->keyValue();
}

} // namespace

// Owns the trip, road-card and fuel-price dialogs and lends them to the window's commands through
// three globals. Its helpers press toolbar buttons and read rows back from the tables, past the
// dialogs and lists.
class MainPrzejazdyTest : public RecordCommandTest {
protected:
    void SetUp() override {
        RecordCommandTest::SetUp();
        trip = std::make_unique<TfPrzejazdy>();
        fPrzejazdy = trip.get();
        card = std::make_unique<TfKDrogowe>();
        fKDrogowe = card.get();
        price = std::make_unique<TfCenyPaliw>();
        fCenyPaliw = price.get();
    }

    // Clears the globals before the dialogs go, so no pointer to a destroyed dialog is left for
    // the base tear-down.
    void TearDown() override {
        fPrzejazdy = nullptr;
        fKDrogowe = nullptr;
        fCenyPaliw = nullptr;
        trip.reset();
        card.reset();
        price.reset();
        RecordCommandTest::TearDown();
    }

    void press(const char* Button) { host.clickButton(*window, QString::fromLatin1(Button)); }

    // The row of the list's current key, read back from the table file.
    QVariantList stored(const char* Table, const char* Key, const char* Columns, qint64 Value) {
        // The three names are filled in together and the number afterwards as %4. For the key 7 in
        // cenypaliw this gives SELECT BRUTTO FROM cenypaliw WHERE ID = 7.
        return row(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4")
                .arg(QString::fromLatin1(Columns), QString::fromLatin1(Table), QString::fromLatin1(Key))
                .arg(Value));
    }
    qint64 count(const char* Table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Table)); }
    // Takes the highest key as that of the row just added, so it must be called right after the
    // save, before another row is added.
    qint64 newest(const char* Table, const char* Key) {
        return scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QString::fromLatin1(Key), Table));
    }

    std::unique_ptr<TfPrzejazdy> trip;
    std::unique_ptr<TfKDrogowe> card;
    std::unique_ptr<TfCenyPaliw> price;
};

// Adds a trip, copies it, and edits the copy twice, the second time cancelled. The original's key
// and values are kept to check the copy against.
TEST_F(MainPrzejazdyTest, TripsAreAddedCopiedAndEdited) {
    window->OpenPage("IPrzejazdy");
    const char* columns = "DATA, IDPOJAZD, CELWYJAZDU, TRASA, ODLEGLOSC, IDKIEROWCY, UWAGI";
    const qint64 before = count("przejazdy");
    // Set inside the dialog's script and read after the button press, so they must be declared
    // outside it.
    QVariant vehicle, driver;
    expectDialog(trip.get(), [&] {
        EXPECT_EQ(trip->fDATA->text(), EmptyDateText);
        EXPECT_EQ(trip->fNRREJ->keyValue(), QVariant(QString()));
        EXPECT_TRUE(trip->fODLEGLOSC->text().isEmpty());
        trip->fDATA->setText(DateIntToText(today(), true));
        vehicle = pick(trip->fNRREJ, 1);
        driver = pick(trip->fIDKIEROWCY, 0);
        trip->fCELWYJAZDU->setEditText(QStringLiteral("Spotkanie 'u klienta'"));
        trip->fTRASA->setEditText(QStringLiteral("Warszawa - Radom"));
        trip->fODLEGLOSC->setText(QStringLiteral("104,5"));
        trip->fUWAGI->setText(QStringLiteral("z \"powrotem\""));
    });
    press("SBDodaj");
    ASSERT_EQ(count("przejazdy"), before + 1);
    const qint64 key = newest("przejazdy", "IDPRZEJAZD");
    // The values stand in the order of the column list above. The distance typed as 104,5 is
    // expected as the number 104.5, the vehicle as a numeric key and the driver as text.
    const QVariantList expected{today(),
                                vehicle.toLongLong(),
                                QStringLiteral("Spotkanie 'u klienta'"),
                                QStringLiteral("Warszawa - Radom"),
                                104.5,
                                driver.toString(),
                                QStringLiteral("z \"powrotem\"")};
    EXPECT_EQ(stored("przejazdy", "IDPRZEJAZD", columns, key), expected);
    EXPECT_EQ(dm->Query(QStringLiteral("DBFPrzejazdy")).fieldByName(QStringLiteral("IDPRZEJAZD")).asInteger(),
              key);

    // Copy keeps vehicle, route, distance and driver under a new key; the distance shows as stored.
    expectDialog(trip.get(), [&] {
        EXPECT_EQ(trip->fTRASA->currentText(), QStringLiteral("Warszawa - Radom"));
        EXPECT_EQ(trip->fODLEGLOSC->text(),
                  QStringLiteral("104") + trip->fODLEGLOSC->decimalSeparator() + '5');
        EXPECT_EQ(trip->fIDKIEROWCY->keyValue().toString(), driver.toString());
    });
    press("SBKopiuj");
    const qint64 copy = newest("przejazdy", "IDPRZEJAZD");
    EXPECT_GT(copy, key);
    // The copy was saved without a change, so the whole row, date and remark included, must match
    // the original; unlike vehicles, trips may repeat.
    EXPECT_EQ(stored("przejazdy", "IDPRZEJAZD", columns, copy), expected);

    // Edit writes into the row in view and stays on it; Cancel writes nothing.
    expectDialog(trip.get(), [&] { trip->fODLEGLOSC->setText(QStringLiteral("12")); });
    // After Copy the list stands on the new trip, so Edit changes the copy and not the original.
    press("SBEdytuj");
    EXPECT_EQ(stored("przejazdy", "IDPRZEJAZD", "ODLEGLOSC", copy), QVariantList{12.0});
    EXPECT_EQ(dm->Query(QStringLiteral("DBFPrzejazdy")).fieldByName(QStringLiteral("IDPRZEJAZD")).asInteger(),
              copy);
    expectDialog(
        trip.get(),
        [&] {
            EXPECT_EQ(trip->fODLEGLOSC->text(), QStringLiteral("12"));
            trip->fODLEGLOSC->setText(QStringLiteral("99"));
        },
        false);
    press("SBEdytuj");
    EXPECT_EQ(stored("przejazdy", "IDPRZEJAZD", "ODLEGLOSC", copy), QVariantList{12.0});
    // One row from Add and one from Copy; neither the saved nor the cancelled Edit adds any.
    EXPECT_EQ(count("przejazdy"), before + 2);
}

// Follows one road card from Add through Edit to Copy, with the end time left blank at first to
// see how it is stored and shown again.
TEST_F(MainPrzejazdyTest, RoadCardsKeepBlankTimesAsZero) {
    window->OpenPage("IKartyDrogowe");
    const char* columns = "NRKARTY, DATAWYST, GODZSTART, GODZEND, LICZSTART, LICZEND, CZAS, PRAWOJAZDY";
    expectDialog(card.get(), [&] {
        EXPECT_EQ(card->fLICZSTART->text(), ui::NumberEdit::format(0, 2, ui::NumberEdit::systemSeparator()));
        EXPECT_TRUE(card->fGODZSTART->isBlank());
        card->fNRKARTY->setText(QStringLiteral("KD/7/'24"));
        card->fDATAWYST->setText(DateIntToText(today(), true));
        // The chosen key is not kept, since the vehicle is not among the columns compared below.
        pick(card->fIDPOJAZD, 0);
        card->fGODZSTART->setText(QStringLiteral("06:30"));
        card->fLICZSTART->setText(QStringLiteral("100"));
        card->fLICZEND->setText(QStringLiteral("250,5"));
        card->fCZAS->setText(QStringLiteral("6,5"));
        card->fPRAWOJAZDY->setText(QStringLiteral("00123/04"));
    });
    press("SBDodaj");
    const qint64 key = newest("kartydrogowe", "IDDROGOWA");
    // Times are stored as hours * 100 + minutes: 06:30 is 6 * 100 + 30 = 630, and the blank end
    // time is 0. The licence number is text, so its leading zeros stay.
    EXPECT_EQ(stored("kartydrogowe", "IDDROGOWA", columns, key),
              (QVariantList{QStringLiteral("KD/7/'24"), today(), 630, 0, 100.0, 250.5, 6.5,
                            QStringLiteral("00123/04")}));

    // Opened again the blank end time is blank; Edit keeps the key and the list on it.
    expectDialog(card.get(), [&] {
        // A stored 0 is read as no time and not as midnight, so the field comes back blank.
        EXPECT_TRUE(card->fGODZEND->isBlank());
        EXPECT_EQ(card->fGODZSTART->text(), QStringLiteral("06:30"));
        card->fGODZEND->setText(QStringLiteral("15:45"));
    });
    press("SBEdytuj");
    EXPECT_EQ(stored("kartydrogowe", "IDDROGOWA", "GODZEND", key), QVariantList{1545});
    EXPECT_EQ(dm->Query(QStringLiteral("DBFKDrogowe")).fieldByName(QStringLiteral("IDDROGOWA")).asInteger(),
              key);
    // Saved as it stands, with no message queued: a copied card may keep its number, and the new
    // row shows in the higher key below.
    expectDialog(card.get(), [&] { EXPECT_EQ(card->fNRKARTY->text(), QStringLiteral("KD/7/'24")); });
    press("SBKopiuj");
    EXPECT_GT(newest("kartydrogowe", "IDDROGOWA"), key);
}

// Adds a price and then edits it, checking that the number survives both ways between the field's
// text and the table.
TEST_F(MainPrzejazdyTest, FuelPricesAreAddedAndEdited) {
    window->OpenPage("ICenyPaliw");
    QVariant kind;
    expectDialog(price.get(), [&] {
        EXPECT_EQ(price->fBRUTTO->text(),
                  QStringLiteral("0") + ui::NumberEdit::systemSeparator() + QStringLiteral("00"));
        // A new price has no fuel kind chosen, and the lookup reports that as an empty string.
        EXPECT_EQ(price->fRODZAJPALIWA->keyValue(), QVariant(QString()));
        price->fDATA->setText(DateIntToText(today(), true));
        kind = pick(price->fRODZAJPALIWA, 0);
        price->fMIEJSCE->setEditText(QStringLiteral("Stacja \"Pod Lasem\""));
        price->fBRUTTO->setText(QStringLiteral("6,49"));
    });
    press("SBDodaj");
    const qint64 key = newest("cenypaliw", "ID");
    const char* columns = "DATA, RODZAJPALIWA, BRUTTO, MIEJSCE";
    EXPECT_EQ(stored("cenypaliw", "ID", columns, key),
              (QVariantList{today(), kind.toLongLong(), 6.49, QStringLiteral("Stacja \"Pod Lasem\"")}));
    expectDialog(price.get(), [&] {
        EXPECT_EQ(price->fBRUTTO->text(),
                  QStringLiteral("6") + ui::NumberEdit::systemSeparator() + QStringLiteral("49"));
        // Typed with a dot here and with a comma in the Add above; both must be read as the
        // decimal point, giving 6.59 and 6.49.
        price->fBRUTTO->setText(QStringLiteral("6.59"));
    });
    press("SBEdytuj");
    EXPECT_EQ(stored("cenypaliw", "ID", "BRUTTO", key), QVariantList{6.59});
    // After the save the list must still stand on the edited price.
    EXPECT_EQ(dm->Query(QStringLiteral("DBFCenyPaliw")).fieldByName(QStringLiteral("ID")).asInteger(), key);
}

// Empties the three tables before their pages are opened, then calls Edit on each page.
TEST_F(MainPrzejazdyTest, EditOnAnEmptyListShowsNoDialog) {
    for (const char* table : {"przejazdy", "kartydrogowe", "cenypaliw"})
        CompanySql::Exec(dm->DatabaseFirma, QStringLiteral("DELETE FROM %1").arg(table));
    for (const char* page : {"IPrzejazdy", "IKartyDrogowe", "ICenyPaliw"}) {
        window->OpenPage(page);
        window->SBEdytujClick();
    }
    // No step was queued, so a dialog opened by Edit would have had no script to fill or close it.
    EXPECT_EQ(host.pendingSteps(), 0);
}
