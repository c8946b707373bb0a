// Fuel cards and persons through the main window on the sample company: the keys the user types kept
// unique (a clash shows the dialog again as the user left it, an unchanged key does not clash), a key
// changed by Edit re-keys the row found by its old key, the list stands on the typed key, and the PIN
// stays masked.

#include "CompanySql.h"
#include "MainWindowFixture.h"

#include "editors/uKPaliwowe.h"
#include "editors/uOsobowa.h"
#include "platform/engine/Database.h"
#include "platform/engine/Session.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SpeedButton.h"
#include "support/TemplateCompany.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// These texts are compared whole with the message box, so a change of wording in the program has
// to be made here too.
const QString FuelCardTaken = QStringLiteral("Istnieje już karta paliwowa o podanym ID");
const QString PersonTaken = QStringLiteral("Istnieje już osoba o podanym numerze ewidencyjnym");

// Tests write dates with "-", and the date field uses the system's separator: where that is "/",
// "31-12-2027" becomes "31/12/2027". The text is taken by value because replace() changes it in
// place.
QString dateText(QString Text) {
    return Text.replace(QLatin1Char('-'), ui::MaskedDateEdit::systemSeparator());
}

// The order has to match personFields(), because the tests pair a column with its field by index.
// Some indexes are also used as plain numbers: 1 is NAZWISKO, 2 is IMIE and 10 is UWAGI.
const char* const PersonColumns[] = {"NREW",   "NAZWISKO", "IMIE",    "ADRES",   "NUMER", "KOD",
                                     "MIASTO", "KRAJ",     "TELEFON", "KONTAKT", "UWAGI"};

} // namespace

// The tests work in one pattern: open a page, queue what each dialog will do, then click a button
// of the main window. The click returns after the queued dialogs have run, and row() and count()
// then read the tables directly, apart from the lists the window shows. The fixture owns both
// dialogs.
class MainOsobowaTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        person = std::make_unique<TfOsobowa>();
        card = std::make_unique<TfKPaliwowe>();
        // The globals borrow the fixture's dialogs and do not own them, so these objects must live
        // as long as the window may open them.
        fOsobowa = person.get();
        fKPaliwowe = card.get();
    }
    void TearDown() override {
        // The globals are cleared before the dialogs are destroyed, so that they do not point at
        // freed objects while the rest is torn down.
        fOsobowa = nullptr;
        fKPaliwowe = nullptr;
        card.reset();
        person.reset();
        MainWindowTest::TearDown();
    }

    // An empty list means that no row matched, which the tests use to show that an old key is
    // gone.
    QVariantList row(const QString& Sql) { return CompanySql::Row(dm->DatabaseFirma, Sql); }
    qint64 count(const QString& Sql) { return CompanySql::Scalar(dm->DatabaseFirma, Sql); }

    // The dialog: Action fills it, then Save (or Cancel) is pressed.
    void expectDialog(QDialog* Dialog, const std::function<void()>& Action, bool Save = true) {
        // The handler runs later, when the dialog is shown, so Action and Save are captured by
        // copy. Actions themselves capture the test's locals by reference, which is sound because
        // the click that shows the dialog happens inside the same test. Action finishes before the
        // button is pressed.
        host.expectDialog(Dialog->objectName(), [this, Action, Save](QDialog& d) {
            Action();
            host.clickButton(d, Save ? QStringLiteral("SpeedButton4") : QStringLiteral("SpeedButton6"));
        });
    }
    void expectInfo(const QString& Text) {
        // A clash is scripted as dialog, message, dialog, queued in the order the one click will
        // show them.
        host.expectDialog(QStringLiteral("infoForm"), [Text](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), "Uwaga");
            EXPECT_EQ(infoForm->napis1->text(), Text);
            d.close();
        });
    }

    // Same order as PersonColumns: a field added to one list needs its column at the same place in
    // the other.
    QList<QLineEdit*> personFields() const {
        return {person->fNREW,    person->fNAZWISKO, person->fIMIE,   person->fADRES,
                person->fNUMER,   person->fKOD,      person->fMIASTO, person->fKRAJ,
                person->fTELEFON, person->fKONTAKT,  person->fUWAGI};
    }
    // Nrew goes into the statement as it stands, so the caller doubles apostrophes: "N''1\"" finds
    // the person stored as N'1".
    QVariantList personRow(const QString& Nrew) {
        QStringList columns;
        for (const char* c : PersonColumns)
            columns << QString::fromLatin1(c);
        return row("SELECT " + columns.join(',') + " FROM osobowa.DB WHERE NREW = '" + Nrew + "'");
    }

    // A person some vehicle names as its driver, with the list standing on that person.
    QString referencedPerson() {
        // Vehicles without a driver are left out, and the ordering makes the choice the same on
        // each run.
        const QString nrew =
            row("SELECT IDKIEROWCY FROM pojazdy.DB WHERE IDKIEROWCY <> '' ORDER BY IDKIEROWCY")
                .value(0)
                .toString();
        // Edit and Copy work on the row the list stands on, so the list has to be moved and not
        // just the number returned.
        dm->Locate(QStringLiteral("DBFosobowa"), nrew);
        return nrew;
    }

    std::unique_ptr<TfOsobowa> person;
    std::unique_ptr<TfKPaliwowe> card;
};

// --- persons

TEST_F(MainOsobowaTest, AddPersonStoresEveryTextAsTypedAndStandsOnIt) {
    window->OpenPage("slOsobowa");
    const qint64 before = count("SELECT COUNT(*) FROM osobowa.DB");
    // Filled inside the dialog's action and complete by the time the click returns; afterwards it
    // holds the values expected in the table.
    QStringList typed;
    expectDialog(person.get(), [&] {
        for (QLineEdit* field : personFields()) {
            EXPECT_EQ(field->text(), "") << field->objectName().toStdString();
            // Each text carries its own index, so a value saved to the wrong column is noticed:
            // the second field gets O'N "1", the third O'N "2". Both kinds of quotes are there to
            // try the quoting of the saved values.
            typed << (field == person->fNREW ? QStringLiteral("N'1\"")
                                             : QStringLiteral("O'N \"%1\"").arg(typed.size()));
            field->setText(typed.last());
        }
        // Done after the loop, so typed[0] keeps the number without blanks and the comparison
        // below proves the trimming.
        person->fNREW->setText("  N'1\"  "); // Save trims it
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBDodaj"))->click();

    EXPECT_EQ(count("SELECT COUNT(*) FROM osobowa.DB"), before + 1);
    const QVariantList saved = personRow("N''1\"");
    ASSERT_EQ(saved.size(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(saved[i].toString(), typed[i]) << PersonColumns[i];
    EXPECT_EQ(dm->Query(QStringLiteral("DBFosobowa")).fieldByName("NREW").asString(), "N'1\"");
    // The grid's row and the query's record number count from the same start, so the selected row
    // must equal recNo().
    EXPECT_EQ(window->findChild<ui::DBGrid*>("osobowaGrid")->currentIndex().row(),
              dm->Query(QStringLiteral("DBFosobowa")).recNo());

    // Cancel writes nothing.
    expectDialog(
        person.get(), [&] { person->fNREW->setText("N2"); }, false);
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBDodaj"))->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM osobowa.DB"), before + 1);
}

TEST_F(MainOsobowaTest, CopyOfAPersonClashesUntilTheNumberChanges) {
    window->OpenPage("slOsobowa");
    const QString nrew = referencedPerson();
    const QVariantList original = personRow(nrew);
    ASSERT_EQ(original.size(), 11);

    // Saved once with the number unchanged, the copy clashes with its own original. The same click
    // then shows the message and the dialog again, and the second Save goes through with KOPIA-1.
    expectDialog(person.get(), [&] {
        // The stored surname, not the list's "surname first name".
        EXPECT_EQ(person->fNAZWISKO->text(), original[1].toString());
        EXPECT_EQ(person->fNREW->text(), nrew);
        // Changed before the clash, so that the second showing can prove the dialog was not filled
        // anew from the record.
        person->fUWAGI->setText("kopia");
    });
    expectInfo(PersonTaken);
    expectDialog(person.get(), [&] {
        EXPECT_EQ(person->fNREW->text(), nrew);
        EXPECT_EQ(person->fUWAGI->text(), "kopia");
        person->fNREW->setText("KOPIA-1");
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBKopiuj"))->click();

    const QVariantList copy = personRow("KOPIA-1");
    ASSERT_EQ(copy.size(), 11);
    // Index 0 is left out because the number is new, and index 10 because the remarks were edited;
    // the columns between must equal the original's.
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(copy[i], original[i]) << PersonColumns[i];
    EXPECT_EQ(copy[10], "kopia");
    EXPECT_EQ(personRow(nrew), original);
    EXPECT_FALSE(window->FCopyMode);
}

TEST_F(MainOsobowaTest, EditKeepsItsNumberOrReKeysTheRowFoundByTheOldOne) {
    window->OpenPage("slOsobowa");
    const QString nrew = referencedPerson();
    const QString other = row("SELECT NREW FROM osobowa.DB WHERE NREW <> '" + nrew + "'").value(0).toString();
    const qint64 persons = count("SELECT COUNT(*) FROM osobowa.DB");
    // Counted before the edit as the baseline for the last check: the vehicles go on naming the
    // old number after the person is re-keyed.
    const qint64 vehicles = count("SELECT COUNT(*) FROM pojazdy.DB WHERE IDKIEROWCY = '" + nrew + "'");
    ASSERT_GT(vehicles, 0);

    // The number unchanged: no clash with the row itself.
    expectDialog(person.get(), [&] { person->fIMIE->setText("Zmienione 'imię'"); });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBEdytuj"))->click();
    // value(2) gives an empty variant when no row is found, so a lost row fails the comparison
    // instead of indexing out of range.
    EXPECT_EQ(personRow(nrew).value(2), "Zmienione 'imię'");

    // Another person's number clashes; a free one re-keys the row.
    expectDialog(person.get(), [&] { person->fNREW->setText(other); });
    expectInfo(PersonTaken);
    expectDialog(person.get(), [&] {
        EXPECT_EQ(person->fNREW->text(), other);
        person->fNREW->setText("NOWY-7");
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBEdytuj"))->click();

    // An unchanged count together with the missing old number shows that the row was updated, not
    // added under a new number beside the old one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM osobowa.DB"), persons);
    EXPECT_TRUE(personRow(nrew).isEmpty());
    EXPECT_EQ(personRow("NOWY-7").value(2), "Zmienione 'imię'");
    EXPECT_FALSE(personRow(other).isEmpty());
    EXPECT_EQ(dm->Query(QStringLiteral("DBFosobowa")).fieldByName("NREW").asString(), "NOWY-7");
    // Only the person's own table changes.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pojazdy.DB WHERE IDKIEROWCY = '" + nrew + "'"), vehicles);
}

// --- fuel cards

TEST_F(MainOsobowaTest, AddFuelCardStoresItsValuesAndKeepsThePinOutOfTheList) {
    window->OpenPage("IKartyPaliwowe");
    // The lookups are loaded first, because the row each one stands on supplies a real vehicle and
    // driver to choose in the dialog.
    dm->RefreshRegistrationLookup();
    dm->RefreshDriverLookup();
    const qint64 vehicle = dm->DBFnrrej.fieldByName("IDPOJAZD").asInteger();
    const QString driver = dm->DBFKiero.fieldByName("NREW").asString();
    expectDialog(card.get(), [&] {
        // The defaults.
        for (QLineEdit* text : {card->fIDKARTY, card->fNAZWA, card->fSTACJA, card->fWWW, card->fEMAIL,
                                card->fPIN, card->fUWAGI})
            EXPECT_EQ(text->text(), "") << text->objectName().toStdString();
        EXPECT_EQ(card->fTERMIN->text(), EmptyDateText);
        // With nothing chosen the key is an empty text, not an invalid variant; the two do not
        // compare equal.
        EXPECT_EQ(card->fNRREJ->keyValue(), QVariant(QString()));
        EXPECT_EQ(card->fIDKIEROWCY->keyValue(), QVariant(QString()));
        card->fIDKARTY->setText("K'1 \"A\"");
        card->fNAZWA->setText("Karta \"Północ\" O'Neil");
        card->fSTACJA->setText("Stacja 'Ż'");
        // The date is typed with the system's separator but stored as a number of year, month and
        // day: 31-12-2027 is read back as 20271231.
        card->fTERMIN->setText(dateText("31-12-2027"));
        card->fNRREJ->setKeyValue(vehicle);
        card->fIDKIEROWCY->setKeyValue(driver);
        card->fWWW->setText("https://k.example/?a='1'");
        card->fEMAIL->setText("a@b.pl");
        card->fPIN->setText("12'4");
        card->fUWAGI->setText("uwagi \"x\"");
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBDodaj"))->click();

    // Read by the identifier with its apostrophe doubled, so the row is found only if the quotes
    // were stored as typed.
    const QVariantList saved =
        row("SELECT NAZWA, IDKIEROWCY, IDPOJAZD, STACJA, TERMIN, PIN, WWW, EMAIL, UWAGI "
            "FROM kpaliwowe.DB WHERE IDKARTY = 'K''1 \"A\"'");
    ASSERT_EQ(saved.size(), 9);
    EXPECT_EQ(saved[0], "Karta \"Północ\" O'Neil");
    EXPECT_EQ(saved[1], driver);
    EXPECT_EQ(saved[2].toLongLong(), vehicle);
    EXPECT_EQ(saved[3], "Stacja 'Ż'");
    EXPECT_EQ(saved[4].toInt(), 20271231);
    EXPECT_EQ(saved[5], "12'4");
    EXPECT_EQ(saved[6], "https://k.example/?a='1'");
    EXPECT_EQ(saved[7], "a@b.pl");
    EXPECT_EQ(saved[8], "uwagi \"x\"");

    // The list stands on the new card; its PIN is "****" and no cell of the grid shows it.
    engine::Query& list = dm->Query(QStringLiteral("DBFKpaliwowe"));
    EXPECT_EQ(list.fieldByName("IDKARTY").asString(), "K'1 \"A\"");
    EXPECT_EQ(list.fieldByName("PIN").displayText(), "****");
    ui::DBGrid* grid = window->findChild<ui::DBGrid*>("KartyPaliwoweGrid");
    // Asserted because the loop reads the cells of this row: with a row outside the grid the cells
    // would be empty and the search for the PIN would pass without testing anything.
    ASSERT_EQ(grid->currentIndex().row(), list.recNo());
    for (int column = 0; column < grid->model()->columnCount(); ++column)
        EXPECT_FALSE(grid->model()->index(list.recNo(), column).data().toString().contains("12'4"));

    // Edit shows the stored PIN, masked.
    expectDialog(
        card.get(),
        [&] {
            // The field holds the real PIN and hides it by its echo mode. Had it been filled with
            // the list's "****", a Save would write the stars over the stored PIN.
            EXPECT_EQ(card->fPIN->text(), "12'4");
            EXPECT_EQ(card->fPIN->echoMode(), QLineEdit::Password);
            EXPECT_EQ(card->fTERMIN->text(), dateText("31-12-2027"));
            EXPECT_EQ(card->fNRREJ->keyValue().toLongLong(), vehicle);
            EXPECT_EQ(card->fIDKIEROWCY->keyValue().toString(), driver);
        },
        false);
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBEdytuj"))->click();
}

TEST_F(MainOsobowaTest, FuelCardWithoutVehicleOrDateStoresZero) {
    window->OpenPage("IKartyPaliwowe");
    dm->RefreshRegistrationLookup();
    dm->RefreshDriverLookup();
    const qint64 vehicle = dm->DBFnrrej.fieldByName("IDPOJAZD").asInteger();
    const QString driver = dm->DBFKiero.fieldByName("NREW").asString();
    // The driver differs between the cases: a lookup never touched stores an empty text, one
    // chosen and then cleared stores "0". The vehicle and the date are 0 in both.
    struct {
        const char* Id;
        bool Cleared; // chosen, then cleared with the dialog's buttons
        const char* Driver;
    } const cases[] = {{"BEZ-1", false, ""}, {"BEZ-2", true, "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id);
        expectDialog(card.get(), [&] {
            card->fIDKARTY->setText(c.Id);
            if (c.Cleared) {
                // Real keys are set first, so that the two buttons have something to clear.
                card->fNRREJ->setKeyValue(vehicle);
                card->fIDKIEROWCY->setKeyValue(driver);
                card->SpeedButton2->click();
                card->SpeedButton1->click();
            }
        });
        window->findChild<ui::SpeedButton*>(QStringLiteral("SBDodaj"))->click();
        const QVariantList saved =
            row(QStringLiteral("SELECT IDPOJAZD, TERMIN, IDKIEROWCY FROM kpaliwowe.DB WHERE IDKARTY = '%1'")
                    .arg(c.Id));
        ASSERT_EQ(saved.size(), 3);
        EXPECT_EQ(saved[0].toLongLong(), 0);
        // A null variant also converts to 0, so the check above cannot tell a stored zero from a
        // missing value; this one can.
        EXPECT_FALSE(saved[0].isNull());
        EXPECT_EQ(saved[1].toInt(), 0);
        EXPECT_FALSE(saved[1].isNull());
        EXPECT_EQ(saved[2].toString(), c.Driver);
    }
}

TEST_F(MainOsobowaTest, FuelCardIdentifierKeptUniqueAndChangedByEdit) {
    window->OpenPage("IKartyPaliwowe");
    engine::Query& list = dm->Query(QStringLiteral("DBFKpaliwowe"));
    // The first and the last card serve as two different identifiers, which takes at least two
    // rows.
    ASSERT_GE(list.recordCount(), 2);
    list.last();
    const QString other = list.fieldByName("IDKARTY").asString();
    list.first();
    const QString id = list.fieldByName("IDKARTY").asString();
    const qint64 cards = count("SELECT COUNT(*) FROM kpaliwowe.DB");

    // Add with a taken identifier: the message and the dialog again as the user left it; Cancel ends it.
    expectDialog(card.get(), [&] {
        card->fIDKARTY->setText(id);
        card->fNAZWA->setText("nowa");
    });
    expectInfo(FuelCardTaken);
    // The second showing is cancelled, so the clash is not resolved and the number of cards stays
    // as it was.
    expectDialog(
        card.get(),
        [&] {
            EXPECT_EQ(card->fIDKARTY->text(), id);
            EXPECT_EQ(card->fNAZWA->text(), "nowa");
        },
        false);
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBDodaj"))->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kpaliwowe.DB"), cards);

    // Edit: the identifier unchanged does not clash; another card's clashes; a free one re-keys the row.
    list.first();
    // Edit takes the card the list stands on, here the first one, whose identifier is id.
    expectDialog(card.get(), [&] { card->fNAZWA->setText("zmieniona"); });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBEdytuj"))->click();
    EXPECT_EQ(row("SELECT NAZWA FROM kpaliwowe.DB WHERE IDKARTY = '" + id + "'").value(0), "zmieniona");

    // Save with the other card's identifier brings the message, then the dialog again, where
    // NOWA-9 is free. The name "zmieniona" from the previous edit must move along to the new
    // identifier.
    expectDialog(card.get(), [&] { card->fIDKARTY->setText(other); });
    expectInfo(FuelCardTaken);
    expectDialog(card.get(), [&] { card->fIDKARTY->setText("NOWA-9"); });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBEdytuj"))->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM kpaliwowe.DB"), cards);
    EXPECT_TRUE(row("SELECT NAZWA FROM kpaliwowe.DB WHERE IDKARTY = '" + id + "'").isEmpty());
    EXPECT_EQ(row("SELECT NAZWA FROM kpaliwowe.DB WHERE IDKARTY = 'NOWA-9'").value(0), "zmieniona");
    // The list reference taken at the start still serves after the saves, and the list has
    // followed the card to its new key.
    EXPECT_EQ(list.fieldByName("IDKARTY").asString(), "NOWA-9");
}

// A Save that meets the table held by another user writes nothing and shows the dialog again as the person
// left it; the next Save, once the other side is done, goes through.
TEST_F(MainOsobowaTest, ASaveAgainstATableAnotherUserWritesBringsTheDialogBack) {
    window->OpenPage("slOsobowa");
    // A second session plays the other user. It needs the password of the sample company's tables
    // and the same folder. Declared in this order, the transaction is destroyed before its
    // database and the database before its session, even when an assertion ends the test early.
    engine::Session otherSession(QStringLiteral("other"));
    otherSession.addPassword(TemplateCompany::templatePassword());
    engine::Database other(otherSession);
    other.setParams({QStringLiteral("PATH=") + dm->CompanyDatabasePath});
    // From here until commit() the table osobowa is held, so the first Save meets it locked. It is
    // kept by pointer so that the transaction can be ended from inside the dialog's action.
    auto holding = std::make_unique<engine::Transaction>(other, QStringList{QStringLiteral("osobowa")});

    const QString taken = QStringLiteral("NREW = 'ZAJETA-1'");
    expectDialog(person.get(), [&] {
        person->fNREW->setText("ZAJETA-1");
        person->fNAZWISKO->setText("Zajęta");
    });
    expectInfo("Inny użytkownik zapisuje właśnie tę tabelę. Dane nie zostały zapisane. Spróbuj ponownie za "
               "chwilę.");
    expectDialog(person.get(), [&] {
        EXPECT_EQ(person->fNREW->text(), "ZAJETA-1");
        EXPECT_EQ(person->fNAZWISKO->text(), "Zajęta");
        // Checked while the dialog is open again: the refused Save has left no row behind.
        EXPECT_EQ(count("SELECT COUNT(*) FROM osobowa.DB WHERE " + taken), 0);
        // The action runs before Save is pressed, so the table is released just in time for the
        // second attempt.
        holding->commit();
        holding.reset();
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBDodaj"))->click();
    EXPECT_EQ(count("SELECT COUNT(*) FROM osobowa.DB WHERE " + taken), 1);
    EXPECT_EQ(dm->Query(QStringLiteral("DBFosobowa")).fieldByName("NREW").asString(), "ZAJETA-1");
}
