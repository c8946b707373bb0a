// The cost commands on the costs page of the sample company: Add, Copy and Edit through the toolbar with
// the row read back from koszty.DB, the defaults from the page's filters, the prefills other registers
// hand over, the follow-ons, and what a Cancel or a refused Save leaves.

#include "RecordCommandFixture.h"

#include "core/uResourceTranslator.h"
#include "editors/uKoszty.h"
#include "editors/uNaprawy.h"
#include "mainwindow/uMainKoszty.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <sys/stat.h>

namespace {

// The tests address cells by their position here: 3 is NAZWATOWAR, 7 WARTBRUTTO, 9 CZYVAT, 15
// ISFUEL, 17 CK and 18 IDDROGOWA. A column added or moved shifts those indexes and the expected
// list in the Add test. IDKOSZT is left out on purpose of the comparisons: a copy can then equal
// its original cell by cell.
const QString Columns = QStringLiteral(
    "IDPOJAZD, DATA, RODZWYD, NAZWATOWAR, NRDOKUMENT, WARTNETTO, WARTVAT, WARTBRUTTO, UWAGI, CZYVAT, "
    "DATAWYSTAW, RODZAJPLAT, IDKARTY, LICZNIK, IDKIEROWCY, ISFUEL, FUEL, CK, IDDROGOWA");

} // namespace

// The dialogs run inside the button press that opens them. A test therefore queues its handler
// with expectDialog first and presses afterwards; the handler fills and checks the fields and ends
// the dialog with SpeedButton4 to save or SpeedButton6 to cancel. What was written is then read
// back by SQL rather than from the editor.
class MainKosztyTest : public RecordCommandTest {
protected:
    // The base goes first because it provides the window. The editor has to be reachable through
    // fKoszty before a command on the page asks for it.
    void SetUp() override {
        RecordCommandTest::SetUp();
        cost = std::make_unique<TfKoszty>();
        fKoszty = cost.get();
        window->OpenPage("IKoszty");
        // Opening the page leaves work for the event loop, the reading of the road cards among it.
        // Running it here gives each test a page that is fully loaded.
        QCoreApplication::processEvents(); // the page settles
    }

    // The reverse of SetUp: the global pointer is cleared before its editor is destroyed, and the
    // editor goes before the base takes down what it was built on.
    void TearDown() override {
        fKoszty = nullptr;
        cost.reset();
        RecordCommandTest::TearDown();
    }

    // Looks the cost up by key straight in the table, so the page's filters and the position in
    // the list have no influence.
    QVariantList costRow(qint64 Key) {
        return row(QStringLiteral("SELECT %1 FROM koszty.DB WHERE IDKOSZT = %2").arg(Columns).arg(Key));
    }
    qint64 costCount() { return scalar(QStringLiteral("SELECT COUNT(*) FROM koszty.DB")); }
    // Takes the highest key for the latest cost, so it is meant to be called right after a save.
    qint64 newestKey() { return scalar(QStringLiteral("SELECT MAX(IDKOSZT) FROM koszty.DB")); }
    // The key of the row the page's list stands on, which is also the row that Copy and Edit take.
    qint64 currentKey() {
        return dm->Query(QStringLiteral("DBFKoszty")).fieldByName(QStringLiteral("IDKOSZT")).asInteger();
    }

    // The key of row Row of a lookup's list, chosen as the user picks it.
    QVariant pick(ui::DBLookupComboBox* Lookup, int Row) {
        engine::Query& list = *Lookup->listSource()->dataSet();
        // A non-fatal check, because the fatal ones of GoogleTest can only be used in functions
        // returning void.
        EXPECT_GT(list.recordCount(), Row) << Lookup->objectName().toStdString();
        Lookup->setCurrentIndex(Row);
        // Setting the index from code does not count as a choice by the user, so the signal that
        // reports one is sent by hand.
        emit Lookup->activated(Row);
        return Lookup->keyValue();
    }

    // Today and the first vehicle: what Save needs.
    void fillRequired() {
        cost->fDATA->setText(DateIntToText(today(), true));
        pick(cost->fNRREJ, 0);
    }

    // Returns once the command is through, its dialogs included, so the lines after a press can
    // look at the result.
    void press(const char* Button) { host.clickButton(*window, QString::fromLatin1(Button)); }

    // The fixture owns the editor; fKoszty only points to it.
    std::unique_ptr<TfKoszty> cost;
};

// Gives the fields values that differ from the defaults where it can, saves, and compares the
// whole row. The texts carry single and double quotes, which would break or cut a statement that
// pasted them in unescaped.
TEST_F(MainKosztyTest, AddWritesEveryColumnAndTheListStandsOnTheNewCost) {
    const qint64 before = costCount();
    // Declared outside the handler, since the keys picked in the dialog are needed for the
    // comparison after it has closed.
    QVariant vehicle, driver, payment, card;
    host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
        // The defaults without the page's filters.
        EXPECT_EQ(cost->fDATA->text(), EmptyDateText);
        EXPECT_EQ(cost->fNRREJ->keyValue(), QVariant(QString()));
        EXPECT_EQ(cost->fWARTNETTO->text(), number("0.00"));
        EXPECT_EQ(cost->fLICZNIK->text(), number("0.00"));
        EXPECT_EQ(cost->fFUEL->text(), number("0.00"));
        EXPECT_TRUE(cost->fCZYVAT->isChecked());
        EXPECT_FALSE(cost->fISFUEL->isChecked());
        EXPECT_EQ(cost->fCK->keyValue(), QVariant(0));
        EXPECT_EQ(cost->fIDDROGOWA->keyValue(), QVariant(0));
        EXPECT_FALSE(cost->dodaj->isChecked());
        EXPECT_TRUE(cost->dodaj->isEnabled());

        fillRequired();
        // Replaces the first vehicle, which fillRequired has just chosen, by the second.
        vehicle = pick(cost->fNRREJ, 1);
        cost->fRODZWYD->setEditText(QStringLiteral("Olej \"Castrol\" d'Arc"));
        cost->fNAZWATOWAR->setText(QStringLiteral("Filtr 'A' \"B\""));
        cost->fNRDOKUMENT->setText(QStringLiteral("FV 1/'24"));
        cost->fUWAGI->setText(QStringLiteral("2 \"szt.\""));
        cost->fCZYVAT->setChecked(false);
        cost->fDATAWYSTAW->setText(DateIntToText(20240102, true));
        // The net value is typed key by key, because the gross value is to follow the input.
        // Selecting all first makes the typing replace the 0.00 in the field. With VAT at zero,
        // 12,50 net gives 12.50 gross.
        cost->fWARTNETTO->setFocus();
        cost->fWARTNETTO->selectAll();
        ui::ScriptedHost::typeText(d, QStringLiteral("12,50"));
        EXPECT_EQ(cost->fWARTBRUTTO->text(), number("12.50"));
        driver = pick(cost->fIDKIEROWCY, 0);
        payment = pick(cost->fRODZAJPLAT, 1);
        card = pick(cost->fIDKARTY, 0);
        cost->fLICZNIK->setText(QStringLiteral("1234,5"));
        host.clickButton(d, QStringLiteral("SpeedButton4"));
    });
    press("SBDodaj");

    ASSERT_EQ(costCount(), before + 1);
    const qint64 key = newestKey();
    const QVariantList saved = costRow(key);
    // The loop below reads cells 0 to 18, so a missing row has to stop the test here.
    ASSERT_EQ(saved.size(), 19);
    // In the order of Columns. The two check boxes are stored differently when unticked: CZYVAT as
    // N, ISFUEL as an empty text. No cost centre and no road card are stored as 0.
    const QVariantList expected = {vehicle.toLongLong(),
                                   today(),
                                   QStringLiteral("Olej \"Castrol\" d'Arc"),
                                   QStringLiteral("Filtr 'A' \"B\""),
                                   QStringLiteral("FV 1/'24"),
                                   12.5,
                                   0.0,
                                   12.5,
                                   QStringLiteral("2 \"szt.\""),
                                   QStringLiteral("N"),
                                   20240102,
                                   payment.toLongLong(),
                                   card.toString(),
                                   1234.5,
                                   driver.toString(),
                                   QString(),
                                   0.0,
                                   0,
                                   0};
    // Both sides are compared as text, so it does not matter which numeric type the database hands
    // back. A mismatch names its column.
    for (int c = 0; c < 19; ++c)
        EXPECT_EQ(saved[c].toString(), expected[c].toString())
            << Columns.split(QStringLiteral(", "))[c].toStdString();
    EXPECT_EQ(currentKey(), key);
    // Grid row and record number both count from 0, so they must be equal when the grid highlights
    // the row the data stands on.
    EXPECT_EQ(window->findChild<ui::DBGrid*>("KosztyGrid")->currentIndex().row(),
              dm->Query(QStringLiteral("DBFKoszty")).recNo());
}

// First copies the last cost without changing a field, then edits the copy. Along the way the
// original row is kept for comparison.
TEST_F(MainKosztyTest, CopySavesTheCurrentRowAsANewCostAndEditKeepsTheKey) {
    ASSERT_FALSE(dm->Query(QStringLiteral("DBFKoszty")).isEmpty());
    dm->Query(QStringLiteral("DBFKoszty")).last();
    const qint64 original = currentKey();
    const QVariantList originalRow = costRow(original);
    host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
        EXPECT_EQ(cost->fNAZWATOWAR->text(), originalRow[3].toString());
        // The stored number is put into the field's own form, two decimals with its separator,
        // before the texts are compared.
        EXPECT_EQ(cost->fWARTBRUTTO->text(), ui::NumberEdit::format(originalRow[7].toDouble(), 2,
                                                                    cost->fWARTBRUTTO->decimalSeparator()));
        host.clickButton(d, QStringLiteral("SpeedButton4"));
    });
    press("SBKopiuj");
    const qint64 copy = newestKey();
    // If the save had added nothing, the newest cost could be the original, and the next check
    // would compare a row with itself.
    ASSERT_NE(copy, original);
    EXPECT_EQ(costRow(copy), originalRow);
    EXPECT_EQ(currentKey(), copy);

    const qint64 count = costCount();
    // Copy left the list standing on the new cost, so Edit opens that one and not the original.
    host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
        cost->fNAZWATOWAR->setText(QStringLiteral("Płyn 'zimowy' \"-20\""));
        cost->fISFUEL->setChecked(false);
        cost->fCZYVAT->setChecked(true);
        host.clickButton(d, QStringLiteral("SpeedButton4"));
    });
    press("SBEdytuj");
    // An edit updates the row in place: the number of costs stays the same.
    EXPECT_EQ(costCount(), count);
    const QVariantList edited = costRow(copy);
    EXPECT_EQ(edited[3].toString(), QStringLiteral("Płyn 'zimowy' \"-20\""));
    EXPECT_EQ(edited[9].toString(), QStringLiteral("T"));
    EXPECT_EQ(edited[15].toString(), QString());
    // Shows that the update touched the edited key only.
    EXPECT_EQ(costRow(original), originalRow);
    EXPECT_EQ(currentKey(), copy);
}

// Sets the three filters, adds a cost under them, then switches them off and checks that neither
// the filters nor an edited cost leave anything in the next Add.
TEST_F(MainKosztyTest, DefaultsFollowThePageFilters) {
    const QVariant centre = dm->DBFCK.fieldByName(QStringLiteral("KOD")).value();
    ASSERT_FALSE(dm->DBFDrogowe.isEmpty());
    const QVariant roadCard = dm->DBFDrogowe.fieldByName(QStringLiteral("IDDROGOWA")).value();
    // Setting the key from code is not enough to filter; closeUp reports the choice as the closing
    // list would. The matching check box is then ticked by the window, which the assertion below
    // confirms.
    window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrCK"))->setKeyValue(centre);
    emit window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrCK"))->closeUp();
    window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrDROGOWA"))->setKeyValue(roadCard);
    emit window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrDROGOWA"))->closeUp();
    window->findChild<QCheckBox*>(QStringLiteral("filtrIsFuel"))->click();
    ASSERT_TRUE(window->findChild<QCheckBox*>(QStringLiteral("filtrIsCK"))->isChecked() &&
                window->findChild<QCheckBox*>(QStringLiteral("filtrIsDROGOWA"))->isChecked());

    host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
        EXPECT_TRUE(cost->fISFUEL->isChecked());
        EXPECT_EQ(cost->fCK->keyValue(), centre);
        EXPECT_EQ(cost->fIDDROGOWA->keyValue(), roadCard);
        // The key must also be found in the lookup's list, so that the dialog shows an entry and
        // does not merely hold a number.
        EXPECT_GE(cost->fCK->currentIndex(), 0);
        fillRequired();
        host.clickButton(d, QStringLiteral("SpeedButton4"));
    });
    press("SBDodaj");
    const qint64 key = newestKey();
    const QVariantList saved = costRow(key);
    EXPECT_EQ(saved[15].toString(), QStringLiteral("T"));
    EXPECT_EQ(saved[17].toLongLong(), centre.toLongLong());
    EXPECT_EQ(saved[18].toLongLong(), roadCard.toLongLong());
    // The filtered list shows it and stands on it.
    EXPECT_EQ(currentKey(), key);

    // Filters off: no road card and no cost centre, also right after editing a cost that had both.
    window->findChild<QCheckBox*>(QStringLiteral("filtrIsFuel"))->click();
    window->findChild<QCheckBox*>(QStringLiteral("filtrIsCK"))->click();
    window->findChild<QCheckBox*>(QStringLiteral("filtrIsDROGOWA"))->click();
    // Puts the list back on the cost that has both a centre and a road card after the filters have
    // changed its rows.
    dm->Locate(QStringLiteral("DBFKoszty"), key);
    host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
        EXPECT_EQ(cost->fCK->keyValue(), centre);
        host.clickButton(d, QStringLiteral("SpeedButton6"));
    });
    press("SBEdytuj");
    // The same editor object serves both commands, so the centre and card shown by the edit just
    // cancelled would still be there if Add did not reset them.
    host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
        EXPECT_FALSE(cost->fISFUEL->isChecked());
        EXPECT_EQ(cost->fCK->keyValue(), QVariant(0));
        EXPECT_EQ(cost->fIDDROGOWA->keyValue(), QVariant(0));
        // The key 0 belongs to no entry in the list, so nothing is selected.
        EXPECT_EQ(cost->fCK->currentIndex(), -1);
        host.clickButton(d, QStringLiteral("SpeedButton6"));
    });
    press("SBDodaj");
}

// Covers a new cost that is first refused and then cancelled, and an existing cost whose change is
// cancelled.
TEST_F(MainKosztyTest, CancelAndARefusedSaveWriteNothing) {
    const qint64 before = costCount();
    host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
        cost->fDATA->setText(DateIntToText(today(), true));
        cost->fNAZWATOWAR->setText(QStringLiteral("Nic"));
        // Queued inside the handler, just ahead of the click that brings up the message while the
        // cost dialog is still open.
        expectInfo(QStringLiteral("Nie wskazano pojazdu. Popraw pole"));
        host.clickButton(d, QStringLiteral("SpeedButton4"));
        // The refusal leaves the dialog open with the focus on the field that has to be filled.
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), cost->fNRREJ);
        // With a vehicle chosen the cost could now be saved, so the cancel alone keeps it out of
        // the table.
        pick(cost->fNRREJ, 0);
        host.clickButton(d, QStringLiteral("SpeedButton6"));
    });
    press("SBDodaj");
    EXPECT_EQ(costCount(), before);

    const qint64 key = currentKey();
    const QVariantList unchanged = costRow(key);
    host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
        cost->fNAZWATOWAR->setText(QStringLiteral("Zmienione"));
        host.clickButton(d, QStringLiteral("SpeedButton6"));
    });
    press("SBEdytuj");
    EXPECT_EQ(costRow(key), unchanged);
    EXPECT_EQ(costCount(), before);
}

// A Save refused because the costs' journal is no file the program trusts (a FIFO planted in its place)
// writes nothing, tells it naming the journal, and shows the dialog again as the person left it, as a Save
// against a table another user writes does; the next Save, once the journal is gone, goes through.
TEST_F(MainKosztyTest, ASaveRefusedByTheTablesJournalBringsTheDialogBack) {
    const qint64 before = costCount();
    const QString journal = dm->CompanyDatabasePath + QStringLiteral("/koszty.DB-journal");
    // The path is converted to the file system's encoding for the C call, which returns 0 when the
    // FIFO was created.
    ASSERT_EQ(::mkfifo(QFile::encodeName(journal).constData(), 0600), 0);
    host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
        fillRequired();
        cost->fNAZWATOWAR->setText(QStringLiteral("Żarówki"));
        host.clickButton(d, QStringLiteral("SpeedButton4"));
    });
    // The handlers are queued in the order the windows appear: the dialog, the error message, then
    // the dialog again.
    host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Błąd bazy danych");
        EXPECT_TRUE(infoForm->napis1->text().contains("koszty.DB-journal nie jest zwykłym plikiem dziennika"))
            << infoForm->napis1->text().toStdString();
        d.close();
    });
    host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
        EXPECT_EQ(cost->fNAZWATOWAR->text(), QStringLiteral("Żarówki"));
        // The FIFO has to go before the click, or the second save would meet the same refusal.
        EXPECT_TRUE(QFile::remove(journal));
        host.clickButton(d, QStringLiteral("SpeedButton4"));
    });
    press("SBDodaj");
    // Two saves were tried and one cost was added, so the refused one left no row behind.
    EXPECT_EQ(costCount(), before + 1);
    EXPECT_EQ(row(QStringLiteral("SELECT NAZWATOWAR FROM koszty.DB WHERE IDKOSZT = %1").arg(newestKey())),
              QVariantList{QStringLiteral("Żarówki")});
}

// Runs each kind of handover through one loop. Nothing is saved: each dialog is cancelled after
// its fields are compared with what was handed over.
TEST_F(MainKosztyTest, ACostStartsFromWhatAnotherRegisterHandsOver) {
    using P = TfMain::Tprefill;
    // Both lookups are read first, because the vehicle and the driver handed over come from their
    // current rows. Without drivers the empty key is used.
    dm->RefreshRegistrationLookup();
    dm->RefreshDriverLookup();
    const QVariant vehicle = dm->DBFnrrej.fieldByName(QStringLiteral("IDPOJAZD")).value();
    const QVariant driver = dm->DBFKiero.isEmpty() ? QVariant(QString())
                                                   : dm->DBFKiero.fieldByName(QStringLiteral("NREW")).value();
    const QString date = DateIntToText(20240310, true);
    // One row for each source. Kind is the untranslated cost type the dialog should show; the
    // flags tell whether fuel is handed over in place of name and amounts, whether the issue date
    // is prefilled, and whether the driver is expected.
    const struct {
        P Source;
        const char* Kind;
        bool Fuel;
        bool IssueDate;
        bool Driver;
    } sources[] = {
        {P::CostFromFuelLog, "Zakup paliwa", true, true, false},
        {P::CostFromFuelLogKm, "Zakup paliwa", true, true, false},
        {P::CostFromFuelLogMth, "Zakup paliwa", true, true, false},
        {P::CostFromRepair, "Naprawy", false, false, true},
        {P::CostFromDamage, "Szkody", false, false, true},
        {P::CostFromTyre, "Opony", false, true, false},
    };
    for (const auto& s : sources) {
        SCOPED_TRACE(s.Kind);
        // A fresh record on each pass, so no value of the previous source slips into the next.
        TcostPrefill handed;
        handed.Date = date;
        handed.Vehicle = vehicle;
        handed.Name = s.Fuel ? QString() : QStringLiteral("Wymiana");
        // As the saving editor leaves them: the numbers in their shortest form.
        handed.Net = s.Fuel ? QString() : QStringLiteral("100");
        handed.Vat = s.Fuel ? QString() : QStringLiteral("23");
        // 123.5 is deliberately not 100 + 23. The field must show 123.50, which proves that the
        // gross value is taken over and not added up again.
        handed.Gross = s.Fuel ? QString() : number("123.5");
        handed.Odometer = s.Source == P::CostFromTyre ? QString() : QStringLiteral("5000");
        handed.Driver = s.Driver ? driver : QVariant(QString());
        handed.Fuel = s.Fuel ? QStringLiteral("40") : QString();
        // The values travel through this global, so it has to be filled before RunFollowOn opens
        // the dialog.
        CostPrefill = handed;
        host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
            EXPECT_EQ(cost->fRODZWYD->currentText(), Translate(QString::fromUtf8(s.Kind)));
            EXPECT_EQ(cost->fDATA->text(), date);
            // Repairs and damage leave the issue date at its empty text, although they hand over a
            // date.
            EXPECT_EQ(cost->fDATAWYSTAW->text(), s.IssueDate ? date : EmptyDateText);
            EXPECT_EQ(cost->fNRREJ->keyValue(), vehicle);
            EXPECT_EQ(cost->fWARTNETTO->text(), s.Fuel ? number("0.00") : number("100.00"));
            EXPECT_EQ(cost->fWARTBRUTTO->text(), s.Fuel ? number("0.00") : number("123.50"));
            // A tyre hands over no odometer reading, and an empty text shows as 0.00; 5000 shows
            // as 5000.00.
            EXPECT_EQ(cost->fLICZNIK->text(),
                      s.Source == P::CostFromTyre ? number("0.00") : number("5000.00"));
            EXPECT_EQ(cost->fFUEL->text(), s.Fuel ? number("40.00") : number("0.00"));
            EXPECT_EQ(cost->fISFUEL->isChecked(), s.Fuel);
            EXPECT_TRUE(cost->fCZYVAT->isChecked());
            EXPECT_EQ(cost->fIDKIEROWCY->keyValue(), s.Driver ? driver : QVariant(QString()));
            EXPECT_EQ(cost->fCK->keyValue(), QVariant(0));
            EXPECT_EQ(cost->fIDDROGOWA->keyValue(), QVariant(0));
            EXPECT_EQ(cost->fRODZAJPLAT->keyValue(), QVariant(QString()));
            host.clickButton(d, QStringLiteral("SpeedButton6"));
        });
        window->RunFollowOn(s.Source, "IKoszty");
    }

    // A tyre set without a vehicle leaves the vehicle to the user; the dialog asks for one.
    TcostPrefill tyre;
    // Only the date is set; the vehicle key stays as a new record has it.
    tyre.Date = date;
    CostPrefill = tyre;
    host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
        expectInfo(QStringLiteral("Nie wskazano pojazdu. Popraw pole"));
        host.clickButton(d, QStringLiteral("SpeedButton4"));
        // The refused save left the dialog open, so it still has to be cancelled for RunFollowOn
        // to return.
        host.clickButton(d, QStringLiteral("SpeedButton6"));
    });
    window->RunFollowOn(P::CostFromTyre, "IKoszty");
}

// Saves three costs in a row, each sent on to a different register. The steps build on each other:
// the second checks what the first left in the dialog, and the third has to return to the costs
// page first.
TEST_F(MainKosztyTest, TheSavedCostGoesOnToTheChosenRegister) {
    // Without the tyres right the cost stays saved and the notice tells why nothing follows.
    TmyDataBase::UserRights[36] = false;
    const qint64 before = costCount();
    host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
        fillRequired();
        cost->dodaj->setChecked(true);
        cost->dodajDo->setCurrentIndex(TfKoszty::ToTyres);
        host.clickButton(d, QStringLiteral("SpeedButton4"));
    });
    // The notice comes after the dialog has closed, so it is queued after it and not inside its
    // handler.
    expectInfo(QStringLiteral("Brak uprawnień do tabeli Opony"), QStringLiteral("Informacja"));
    press("SBDodaj");
    EXPECT_EQ(costCount(), before + 1);
    EXPECT_EQ(window->VisiblePage(), window->findChild<QWidget*>("IKoszty"));

    // A per-distance fuel log on LPG: every fuel log switches to LPG and its page opens. The list
    // position of the choice stays for the next showing, and the box starts unticked again.
    host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
        EXPECT_FALSE(cost->dodaj->isChecked());
        EXPECT_EQ(cost->dodajDo->currentIndex(), TfKoszty::ToTyres);
        fillRequired();
        cost->dodaj->setChecked(true);
        cost->dodajDo->setCurrentIndex(TfKoszty::ToFuelLogKm);
        // The fuel choice is shown once a fuel log is the target.
        EXPECT_TRUE(cost->rPaliwaCombo->isVisible());
        cost->rPaliwaCombo->setCurrentIndex(1);
        host.clickButton(d, QStringLiteral("SpeedButton4"));
    });
    // The vehicle filter of this window offers no vehicle, so the fuel-log add refuses.
    expectInfo(QStringLiteral("Należy wskazać pojazd, dla którego analizowane będzie zużycie paliwa"),
               QStringLiteral("Informacja"));
    press("SBDodaj");
    EXPECT_EQ(costCount(), before + 2);
    EXPECT_EQ(window->VisiblePage(), window->findChild<QWidget*>("IZuzycieKm"));
    EXPECT_TRUE(dm->LpgMode && dm->LpgModeKm && dm->LpgModeMth);
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("rodzajPaliwaRaport"))->currentIndex(), 1);

    // Repairs: their page opens with the repair dialog of the cost (cancelled here).
    TfNaprawy repair;
    fNaprawy = &repair;
    // The previous step ended on the fuel log's page, and the costs page is the one these commands
    // work on.
    window->OpenPage("IKoszty");
    host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
        fillRequired();
        cost->dodaj->setChecked(true);
        cost->dodajDo->setCurrentIndex(TfKoszty::ToRepairs);
        host.clickButton(d, QStringLiteral("SpeedButton4"));
    });
    // Queued after the cost dialog, because the repair dialog opens only once the cost is saved.
    expectDialog(
        fNaprawy, [] {}, false);
    press("SBDodaj");
    // The global must not keep pointing to the local editor, which is destroyed at the end of the
    // test.
    fNaprawy = nullptr;
    EXPECT_EQ(window->VisiblePage(), window->findChild<QWidget*>("INaprawy"));
}

// The road cards the page's filter offers are read again only when the road cards changed: a card written
// since the last visit is offered at the next one, with a write to another register between.
TEST_F(MainKosztyTest, TheRoadCardsAreReadFirstJustAfterThePageShows) {
    auto* filter = window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrDROGOWA"));
    const qint64 cards = scalar(QStringLiteral("SELECT COUNT(*) FROM kartydrogowe.DB"));
    // With no cards in the table the count below would prove nothing.
    ASSERT_GT(cards, 0);
    // Leaves the costs page, so that opening it again counts as a visit.
    window->OpenPage("pojazdy");
    dm->DBFDrogowe.close(); // as before the first visit of a session
    window->OpenPage("IKoszty");
    // When OpenPage returns, the costs are listed but the road cards are still closed: their
    // reading waits for the event loop.
    EXPECT_FALSE(dm->DBFDrogowe.active());
    EXPECT_GT(dm->Query(QStringLiteral("DBFKoszty")).recordCount(), 0);
    // Runs the waiting work, after which the filter offers every card in the table.
    QCoreApplication::processEvents();
    EXPECT_EQ(filter->listSource()->dataSet()->recordCount(), cards);
    // A card chosen in the filter narrows the list as before.
    const QVariant card = dm->DBFDrogowe.value(0, 0);
    filter->setKeyValue(card);
    emit filter->closeUp();
    EXPECT_TRUE(window->findChild<QCheckBox*>(QStringLiteral("filtrIsDROGOWA"))->isChecked());
    // The card was taken from row 0 of the list, so the filter has to stand on entry 0.
    EXPECT_EQ(filter->currentIndex(), 0);
}

TEST_F(MainKosztyTest, TheRoadCardFilterOffersACardWrittenSinceTheLastVisit) {
    // Collects the card numbers, column 1 of the filter's list. The list is looked up anew on each
    // call, so it shows the state at that moment.
    const auto offered = [&] {
        QStringList cards;
        engine::Query& list = *window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrDROGOWA"))
                                   ->listSource()
                                   ->dataSet();
        for (int row = 0; row < list.recordCount(); ++row)
            cards << list.value(row, 1).toString();
        return cards;
    };
    const QStringList before = offered();
    window->OpenPage("pojazdy");
    // Written past the window, which therefore has to notice the new card on its own.
    CompanySql::Exec(dm->DatabaseFirma,
                     QStringLiteral("INSERT INTO kartydrogowe.DB (NRKARTY) VALUES ('9/2099')"));
    // Changes no value but is still a write, and the latest one. A check that looked only at the
    // last table written would miss the new card.
    CompanySql::Exec(dm->DatabaseFirma, QStringLiteral("UPDATE pojazdy.DB SET UWAGI = UWAGI"));
    // Nothing is written between the two visits. The second must still offer the card, and offer
    // it once: the size stays at one more than before.
    for (int visit = 0; visit < 2; ++visit) {
        window->OpenPage("IKoszty");
        const QStringList after = offered();
        EXPECT_EQ(after.size(), before.size() + 1);
        EXPECT_TRUE(after.contains(QStringLiteral("9/2099")));
        window->OpenPage("pojazdy");
    }
}
