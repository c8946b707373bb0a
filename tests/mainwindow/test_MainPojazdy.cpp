// Vehicles, rate sets and the company data through the main window on the sample company: Add, Copy and
// Edit with the row read back, the registration and the valid-from date kept unique, the rates page
// named after the vehicle kinds, the company data edited and viewed.

#include "RecordCommandFixture.h"

#include "editors/uFirma.h"
#include "editors/uPojazdy.h"
#include "editors/uStawki.h"
#include "mainwindow/uMainPojazdy.h"
#include "mainwindow/uMainStawki.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStackedWidget>

namespace {

// Swaps each hyphen for the separator the masked date edit uses, so with a dot as separator
// 31-03-2027 becomes 31.03.2027. Text is taken by value, so the replacement works on a copy.
QString shownDate(QString Text) {
    return Text.replace(QLatin1Char('-'), ui::MaskedDateEdit::systemSeparator());
}

// Swaps the dot for the decimal point of the default locale: 0.8358 becomes 0,8358 where that is a
// comma. Text without a dot comes back unchanged.
QString decimal(QString Text) {
    return Text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// Both texts are queued with expectInfo between two dialogs, at the point where a clash stops the
// save and before the dialog opens again.
const QString VehicleTaken = QStringLiteral("Istnieje już pojazd o podanym numerze rejestracyjnym");
const QString RateSetTaken = QStringLiteral("Istnieje już definicja stawek na podaną datę");

} // namespace

// Owns the three dialogs and lends them to the program through the global pointers fPojazdy,
// fStawki and fFirma. The tests then reach the same dialog object through the members here that
// the window's commands open.
class MainPojazdyTest : public RecordCommandTest {
protected:
    // The base set-up has to run first, since the last two calls use the window it provides. They
    // also come after the globals are set, so whatever they reach through those pointers exists.
    void SetUp() override {
        RecordCommandTest::SetUp();
        vehicle = std::make_unique<TfPojazdy>();
        rates = std::make_unique<TfStawki>();
        company = std::make_unique<TfFirma>();
        fPojazdy = vehicle.get();
        fStawki = rates.get();
        fFirma = company.get();
        window->ShowCompanyName();
        window->ReloadVehicleFilter();
    }
    // The globals are cleared before the dialogs are destroyed, so none of them points at a
    // deleted dialog at any moment. The base goes last, after the dialogs are gone.
    void TearDown() override {
        fPojazdy = nullptr;
        fStawki = nullptr;
        fFirma = nullptr;
        company.reset();
        rates.reset();
        vehicle.reset();
        RecordCommandTest::TearDown();
    }

    qint64 count(const QString& Table) { return scalar("SELECT COUNT(*) FROM " + Table); }

    // Picks a vehicle by its registration as shown in the list. findText gives -1 for a text that
    // is not there, which leaves the combo box with no selection, so callers check the index or
    // the current row afterwards.
    void selectVehicleFilter(const QString& Registration) {
        window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))
            ->setCurrentIndex(
                window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->findText(Registration));
        // Setting the index from code does not emit the combo box's activated signal, so the
        // change handler is called directly.
        window->CBPojazdChange();
    }

    std::unique_ptr<TfPojazdy> vehicle;
    std::unique_ptr<TfStawki> rates;
    std::unique_ptr<TfFirma> company;
};

// Runs Add twice, first saved and then cancelled. A filter is put on beforehand so that its
// removal after the save can be seen.
TEST_F(MainPojazdyTest, AddVehicleWithDefaultsResetsTheFilter) {
    window->SBPojazdyClick();
    const QString other = dm->Query(QStringLiteral("DBFpojazdy")).fieldByName("NRREJ").asString();
    selectVehicleFilter(other);
    // Index 0 stands for all vehicles. Without a real filter in force here, the check for index 0
    // after the save would pass without proving anything.
    ASSERT_GT(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->currentIndex(), 0);
    const qint64 before = count("pojazdy.DB");
    // The driver lookup is keyed by NREW, so a key is read from the sample instead of being
    // written into the test.
    const QString driver = row("SELECT NREW FROM osobowa.DB ORDER BY NREW").value(0).toString();

    // The script is queued before the click and runs while the dialog is open. It captures by
    // reference, so the locals it uses must outlive the click. The dialog is then saved, unless
    // the last argument is false, which cancels it.
    expectDialog(vehicle.get(), [&] {
        // The defaults, and the owners: the company, then every person.
        EXPECT_EQ(vehicle->fNRREJ->text(), "");
        EXPECT_EQ(vehicle->fSTATUS->currentIndex(), 0);
        EXPECT_EQ(vehicle->fRODZAJ->keyValue().toInt(), 1);
        EXPECT_EQ(vehicle->fNRFLOTY->keyValue().toInt(), 0);
        // An untouched lookup holds an empty string, not a null QVariant, and the comparison
        // depends on that difference.
        EXPECT_EQ(vehicle->fIDKIEROWCY->keyValue(), QVariant(QString()));
        EXPECT_EQ(vehicle->fSTAWKA->text(), ui::NumberEdit::format(0, 2, ui::NumberEdit::systemSeparator()));
        EXPECT_EQ(vehicle->fDATAOC->text(), EmptyDateText);
        EXPECT_EQ(vehicle->fROCZNIK->currentText(), "");
        EXPECT_EQ(vehicle->fNREW->itemText(0), window->findChild<QLabel*>(QStringLiteral("lFirma"))->text());
        EXPECT_EQ(vehicle->fNREW->count(), 1 + dm->DBFKiero.recordCount());
        vehicle->fNRREJ->setText("WE 777XX");
        // The make holds both kinds of quote, so the value would come back wrong or break the
        // statement if either kind were not handled on the way to the table.
        vehicle->fMARKA->setText("Fiat \"Panda\" O'Neil");
        vehicle->fPOJEMNOSC->setText("1242");
        vehicle->fROCZNIK->setEditText("2015");
        vehicle->fSTATUS->setCurrentIndex(3);
        vehicle->fDATAOC->setText(shownDate("31-03-2027"));
        vehicle->fSTAWKA->setText("12,5");
        // The owner is typed, not picked from the list, so this also covers a name that need not
        // be among the entries.
        vehicle->fNREW->setEditText("Jan Kowalski");
        vehicle->fIDKIEROWCY->setKeyValue(driver);
        // Takes the fleet key from its default of 0 to none, which is read back below as a null
        // NRFLOTY and not as 0.
        vehicle->SpeedButton2->click(); // no fleet
    });
    // The click returns after the queued dialog has been filled and closed, so the table can be
    // read straight away.
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBDodaj"))->click();

    EXPECT_EQ(count("pojazdy.DB"), before + 1);
    const QVariantList saved = row(
        "SELECT MARKA, POJEMNOSC, ROCZNIK, STATUS, DATAOC, DATAAC, STAWKA, NORMAOD, LP, NRFLOTY, IDKIEROWCY, "
        "NREW, RODZAJ, IDPOJAZD FROM pojazdy.DB WHERE NRREJ = 'WE 777XX'");
    // A query that finds no row gives an empty list, so the test must stop here before the
    // elements are indexed.
    ASSERT_EQ(saved.size(), 14);
    EXPECT_EQ(saved[0], "Fiat \"Panda\" O'Neil");
    EXPECT_EQ(saved[1].toInt(), 1242);
    EXPECT_EQ(saved[2].toInt(), 2015);
    EXPECT_EQ(saved[3].toInt(), 3);
    // Dates are stored as whole numbers, year first: 31-03-2027 is 2027 * 10000 + 3 * 100 + 31 =
    // 20270331. A date left blank, as DATAAC was, is stored as 0.
    EXPECT_EQ(saved[4].toInt(), 20270331);
    EXPECT_EQ(saved[5].toInt(), 0);
    EXPECT_DOUBLE_EQ(saved[6].toDouble(), 12.5);
    EXPECT_DOUBLE_EQ(saved[7].toDouble(), 0);
    // A blank Lp becomes null, while the blank date above and the untouched NORMAOD become 0, so
    // the kinds of empty field must not be treated alike.
    EXPECT_TRUE(saved[8].isNull()); // empty Lp
    EXPECT_TRUE(saved[9].isNull()); // no fleet
    EXPECT_EQ(saved[10], driver);
    EXPECT_EQ(saved[11], "Jan Kowalski");
    EXPECT_EQ(saved[12].toInt(), 1);
    // Every list shows all vehicles again, and the list stands on the new one.
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->currentIndex(), 0);
    EXPECT_TRUE(dm->Param(QStringLiteral("VehicleListParam")).VehicleFilter.isEmpty());
    EXPECT_GE(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->findText("WE 777XX"), 0);
    // The new row's key, read from the table as the last selected column, shows that the list's
    // query stands on that very row.
    EXPECT_EQ(dm->Query(QStringLiteral("DBFpojazdy")).fieldByName("IDPOJAZD").asInteger(),
              saved[13].toLongLong());
    // Model rows count from 0 in Qt, so this equality also holds recNo to counting from 0.
    EXPECT_EQ(window->findChild<ui::DBGrid*>("PojazdyGrid")->currentIndex().row(),
              dm->Query(QStringLiteral("DBFpojazdy")).recNo());

    // Cancel writes nothing.
    expectDialog(
        vehicle.get(), [&] { vehicle->fNRREJ->setText("WE 888XX"); }, false);
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBDodaj"))->click();
    // Still one more than at the start: the first Add wrote its row and the cancelled one did not.
    EXPECT_EQ(count("pojazdy.DB"), before + 1);
}

// One click on Copy uses up three queued steps: the dialog saved with the old registration, the
// clash message, and the dialog again with a new registration.
TEST_F(MainPojazdyTest, CopyClashesUntilTheRegistrationChanges) {
    window->SBPojazdyClick();
    const QString registration = dm->Query(QStringLiteral("DBFpojazdy")).fieldByName("NRREJ").asString();
    const QString make = dm->Query(QStringLiteral("DBFpojazdy")).fieldByName("MARKA").asString();
    const qint64 kind = dm->Query(QStringLiteral("DBFpojazdy")).fieldByName("RODZAJ").asInteger();
    const qint64 before = count("pojazdy.DB");

    expectDialog(vehicle.get(), [&] {
        EXPECT_EQ(vehicle->fNRREJ->text(), registration);
        EXPECT_EQ(vehicle->fMARKA->text(), make);
        // Changed before the clash so that the second dialog can prove it kept the user's input
        // and was not filled from the source row again.
        vehicle->fUWAGI->setText("kopia");
    });
    expectInfo(VehicleTaken);
    expectDialog(vehicle.get(), [&] {
        // The dialog as the user left it.
        EXPECT_EQ(vehicle->fNRREJ->text(), registration);
        EXPECT_EQ(vehicle->fUWAGI->text(), "kopia");
        vehicle->fNRREJ->setText("KOPIA 1");
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBKopiuj"))->click();

    // Two saves were tried but one row was added, so the clashing attempt left nothing behind.
    EXPECT_EQ(count("pojazdy.DB"), before + 1);
    const QVariantList copy = row("SELECT MARKA, RODZAJ, UWAGI FROM pojazdy.DB WHERE NRREJ = 'KOPIA 1'");
    ASSERT_EQ(copy.size(), 3);
    EXPECT_EQ(copy[0], make);
    EXPECT_EQ(copy[1].toLongLong(), kind);
    EXPECT_EQ(copy[2], "kopia");
    // The copy flag has to be down once the command ends, even though the dialog was opened twice
    // on the way.
    EXPECT_FALSE(window->FCopyMode);
}

// Edits one vehicle twice under a filter: first saved with its own registration, then given
// another vehicle's registration and cancelled after the clash.
TEST_F(MainPojazdyTest, EditKeepsItsRegistrationAndTheFilter) {
    window->SBPojazdyClick();
    const QString registration = dm->Query(QStringLiteral("DBFpojazdy")).fieldByName("NRREJ").asString();
    const qint64 key = dm->Query(QStringLiteral("DBFpojazdy")).fieldByName("IDPOJAZD").asInteger();
    dm->Query(QStringLiteral("DBFpojazdy")).last();
    const QString other = dm->Query(QStringLiteral("DBFpojazdy")).fieldByName("NRREJ").asString();
    // With a single vehicle in the sample, first and last would be the same row and the later
    // clash could not happen.
    ASSERT_NE(other, registration);
    selectVehicleFilter(registration);
    // The cursor was moved to the last row to read the other registration; the filter must have
    // brought it back to the first vehicle, or the edit would change the wrong row.
    ASSERT_EQ(dm->Query(QStringLiteral("DBFpojazdy")).fieldByName("IDPOJAZD").asInteger(), key);
    const qint64 before = count("pojazdy.DB");

    // Unchanged registration: no clash with the row itself; a blank year is stored as 0.
    expectDialog(vehicle.get(), [&] {
        vehicle->fMARKA->setText("Zmieniona");
        vehicle->fROCZNIK->setEditText("");
        vehicle->fLP->setText("7");
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBEdytuj"))->click();
    // Read by key, since the registration is one of the values being checked.
    const QVariantList saved =
        row(QString("SELECT NRREJ, MARKA, ROCZNIK, LP FROM pojazdy.DB WHERE IDPOJAZD = %1").arg(key));
    EXPECT_EQ(saved.value(0), registration);
    EXPECT_EQ(saved.value(1), "Zmieniona");
    EXPECT_EQ(saved.value(2).toInt(), 0);
    EXPECT_EQ(saved.value(3).toInt(), 7);
    EXPECT_EQ(count("pojazdy.DB"), before);
    // Add goes back to all vehicles, but Edit leaves the chosen filter and the current row as they
    // were.
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->currentText(), registration);
    EXPECT_EQ(dm->Query(QStringLiteral("DBFpojazdy")).fieldByName("IDPOJAZD").asInteger(), key);

    // Opened again the year is empty; the registration of another vehicle clashes; Cancel writes nothing.
    expectDialog(vehicle.get(), [&] {
        // The year stored as 0 is shown as blank again, so saving the dialog unchanged would not
        // turn it into a visible 0.
        EXPECT_EQ(vehicle->fROCZNIK->currentText(), "");
        EXPECT_EQ(vehicle->fLP->text(), "7");
        vehicle->fNRREJ->setText(other);
        vehicle->fMARKA->setText("Inna");
    });
    // The clash check leaves out the row being edited, as the first save showed, but still finds
    // the registration held by a different vehicle.
    expectInfo(VehicleTaken);
    // The reopened dialog is cancelled without a change, so the make typed before the clash must
    // not reach the table.
    expectDialog(
        vehicle.get(), [] {}, false);
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBEdytuj"))->click();
    EXPECT_EQ(row(QString("SELECT MARKA FROM pojazdy.DB WHERE IDPOJAZD = %1").arg(key)).value(0),
              "Zmieniona");
}

// Follows one rate set through the commands: added for 01-07-2031, offered for copying and
// cancelled, edited in place, then moved to 02-07-2031. The steps build on each other, so their
// order matters.
TEST_F(MainPojazdyTest, RateSetsAddCopyEdit) {
    window->SBSlownikiClick();
    window->findChild<ui::SpeedButton*>("SBStawki")->click();
    ASSERT_EQ(window->VisiblePage(), window->findChild<QWidget*>("SlStawki"));
    const qint64 before = count("stawki.DB");
    // The earliest date in the sample serves later as the date that must clash. It has to be above
    // 0, because 0 is how a blank date is stored.
    const int existing = int(CompanySql::Scalar(dm->DatabaseFirma, "SELECT MIN(DATAOD) FROM stawki.DB"));
    ASSERT_GT(existing, 0);

    expectDialog(rates.get(), [&] {
        EXPECT_EQ(rates->FDataOd->text(), EmptyDateText);
        EXPECT_EQ(rates->FLW900->text(), "");
        rates->FDataOd->setText(shownDate("01-07-2031"));
        rates->FLW900->setText(decimal("0.8358"));
        // The number passed to rodz matches the column: field 5 is saved in RDPOJ5, checked below
        // as 1.5.
        rates->rodz(5)->setText("1,5");
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBDodaj"))->click();
    const QVariantList saved =
        row("SELECT LW900, GT900, RDPOJ5, RDPOJ20 FROM stawki.DB WHERE DATAOD = 20310701");
    ASSERT_EQ(saved.size(), 4);
    EXPECT_DOUBLE_EQ(saved[0].toDouble(), 0.8358);
    // GT900 was not filled in, and a blank rate is saved as 0.
    EXPECT_DOUBLE_EQ(saved[1].toDouble(), 0);
    EXPECT_DOUBLE_EQ(saved[2].toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(saved[3].toDouble(), 0);
    EXPECT_EQ(dm->Query(QStringLiteral("DBFStawki")).fieldByName("DATAOD").asInteger(), 20310701);

    // Copy shows the current set; its unchanged date clashes and the dialog comes back as left.
    expectDialog(rates.get(), [&] {
        EXPECT_EQ(rates->FDataOd->text(), shownDate("01-07-2031"));
        EXPECT_EQ(rates->FLW900->text(), decimal("0.8358"));
        // Rates are shown with four decimals, so the 1,5 typed before comes back as 1.5000 with
        // the locale's decimal point, and an unfilled rate as 0.0000.
        EXPECT_EQ(rates->rodz(5)->text(), decimal("1.5000"));
        EXPECT_EQ(rates->FMotocykl->text(), decimal("0.0000"));
        rates->FGT900->setText("2");
    });
    expectInfo(RateSetTaken);
    expectDialog(
        rates.get(), [&] { EXPECT_EQ(rates->FGT900->text(), "2"); }, false);
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBKopiuj"))->click();
    // The set from Add is counted, the cancelled copy is not.
    EXPECT_EQ(count("stawki.DB"), before + 1);

    // Edit keeping the date: no clash. Moving it onto another set's date clashes; onto a free one moves it.
    expectDialog(rates.get(), [&] { rates->FGT900->setText("0,9"); });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBEdytuj"))->click();
    EXPECT_DOUBLE_EQ(row("SELECT GT900 FROM stawki.DB WHERE DATAOD = 20310701").value(0).toDouble(), 0.9);
    // Turns the stored number back into the text the date field takes, so the set is sent to a
    // date that is already in use.
    expectDialog(rates.get(), [&] { rates->FDataOd->setText(DateIntToText(existing, true)); });
    expectInfo(RateSetTaken);
    expectDialog(rates.get(), [&] { rates->FDataOd->setText(shownDate("02-07-2031")); });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBEdytuj"))->click();
    EXPECT_EQ(count("stawki.DB"), before + 1);
    // The move rewrites the same row: the count stays, the old date finds nothing, and the new
    // date carries the 0.9 saved earlier.
    EXPECT_TRUE(row("SELECT * FROM stawki.DB WHERE DATAOD = 20310701").isEmpty());
    EXPECT_DOUBLE_EQ(row("SELECT GT900 FROM stawki.DB WHERE DATAOD = 20310702").value(0).toDouble(), 0.9);
    EXPECT_EQ(dm->Query(QStringLiteral("DBFStawki")).fieldByName("DATAOD").asInteger(), 20310702);
}

// The names come from the RDPOJ rows of slowniki.DB. They are changed before the page is opened,
// and the grid titles and the dialog's labels must both follow.
TEST_F(MainPojazdyTest, RatesPageNamedAfterTheVehicleKinds) {
    engine::Database& db = dm->DatabaseFirma;
    CompanySql::Exec(db, "UPDATE slowniki.DB SET OPIS = 'Skuter' WHERE IDSLOWNIK = 'RDPOJ' AND KOD = 3");
    // The first new kind has 7 in UZUP1 and is expected as the title of column 7 and on lab(7).
    // The second has 25, and the page must open normally with that row present.
    CompanySql::Exec(db, "INSERT INTO slowniki.DB (IDSLOWNIK, OPIS, UZUP1, UZUP2) VALUES "
                         "('RDPOJ', 'Ciągnik siodłowy', '7', ''), ('RDPOJ', 'Poza tabelą', '25', '')");
    window->SBSlownikiClick();
    window->OpenPage("SlStawki");
    const auto title = [this](int Column) {
        return window->findChild<ui::DBGrid*>("stawkiGrid")
            ->model()
            ->headerData(Column, Qt::Horizontal)
            .toString();
    };
    EXPECT_EQ(title(3), "Skuter");
    EXPECT_EQ(rates->Motocykl->text(), "Skuter");
    // This kind was not touched, so its title is compared with the table's own text and not with a
    // fixed word.
    EXPECT_EQ(title(4), row("SELECT OPIS FROM slowniki.DB WHERE IDSLOWNIK = 'RDPOJ' AND KOD = 4").value(0));
    EXPECT_EQ(title(7), "Ciągnik siodłowy");
    EXPECT_EQ(rates->lab(7)->text(), "Ciągnik siodłowy");
    EXPECT_EQ(window->findChild<QStackedWidget*>(QStringLiteral("SlZakladki"))->currentWidget(),
              window->findChild<QWidget*>("SlStawki"));
    EXPECT_TRUE(window->findChild<ui::SpeedButton*>(QStringLiteral("SBDodaj"))->isEnabled());
    EXPECT_EQ(window->findChild<ui::DBGrid*>("stawkiGrid")->model()->rowCount(), count("stawki.DB"));
}

// Opens the company dialog three times, as an empty form that is saved, as a filled form that is
// cancelled, and as a read-only view. The later parts rely on the row the first one writes.
TEST_F(MainPojazdyTest, CompanyDataEditedAndViewed) {
    engine::Database& db = dm->DatabaseFirma;
    CompanySql::Exec(db, "DELETE FROM firma.DB");
    window->SBSlownikiClick();

    // No row yet: the row IDFIRMA 1 is made, the dialog shows it empty, Save writes it.
    expectDialog(company.get(), [&] {
        // The cast holds as long as the bound controls are line edits. The column name is added to
        // the message so that a failure tells which field was not blank.
        for (const Tbinding& field : company->Bindings())
            EXPECT_EQ(static_cast<QLineEdit*>(field.Control)->text(), "") << field.Column.toStdString();
        // Each field gets its own column name in lower case, such as kemail for KEMAIL, so a value
        // saved in the wrong column would show up.
        for (const Tbinding& field : company->Bindings())
            static_cast<QLineEdit*>(field.Control)->setText(field.Column.toLower());
        // Has to come after the loop, which would otherwise replace the name with its column name.
        company->fNAZWA->setText("Transport \"Wschód\" O'Brien");
    });
    window->findChild<ui::SpeedButton*>("SBDaneFirmy")->click();
    EXPECT_EQ(window->findChild<QStackedWidget*>(QStringLiteral("SlZakladki"))->currentWidget(),
              window->findChild<QWidget*>(QStringLiteral("SlStart")));
    EXPECT_EQ(count("firma.DB"), 1);
    const QVariantList saved = row("SELECT NAZWA, KEMAIL, INNE, IDFIRMA FROM firma.DB");
    EXPECT_EQ(saved.value(0), "Transport \"Wschód\" O'Brien");
    EXPECT_EQ(saved.value(1), "kemail");
    EXPECT_EQ(saved.value(2), "inne");
    EXPECT_EQ(saved.value(3).toInt(), 1);
    // The label in the main window must follow the saved name without a restart or a separate
    // reload in the test.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lFirma"))->text(), "Transport \"Wschód\" O'Brien");

    // Opened again it shows the row; Cancel writes nothing.
    expectDialog(
        company.get(),
        [&] {
            EXPECT_EQ(company->fKULICA->text(), "kulica");
            company->fKULICA->setText("zmiana");
        },
        false);
    window->SBDaneFirmyClick();
    EXPECT_EQ(row("SELECT KULICA FROM firma.DB").value(0), "kulica");

    // Without right 23 the data is only viewed, then the dialog is editable again.
    TmyDataBase::UserRights[23] = false;
    // This step finds the dialog by its object name and closes it itself through SpeedButton6,
    // which reads &OK while viewing.
    host.expectDialog("fFirma", [&](QDialog& d) {
        EXPECT_TRUE(company->fNAZWA->isReadOnly());
        EXPECT_FALSE(company->SpeedButton4->isVisible());
        EXPECT_EQ(company->SpeedButton6->text(), "&OK");
        host.clickButton(d, "SpeedButton6");
    });
    window->SBDaneFirmyClick();
    // The same dialog object serves viewing and editing, so the read-only state and the button
    // text must be undone on closing or they would carry over to the next opening.
    EXPECT_FALSE(company->fNAZWA->isReadOnly());
    EXPECT_EQ(company->SpeedButton6->text(), "&Anuluj");
    EXPECT_EQ(row("SELECT NAZWA FROM firma.DB").value(0), "Transport \"Wschód\" O'Brien");
}

// Pictures of the three dialogs filled from the sample company, with DROVANA_SHOTS naming a folder.
TEST_F(MainPojazdyTest, ScreenshotsOfTheDialogs) {
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    // Without a folder the test is reported as skipped, not passed, and an ordinary run writes no
    // pictures.
    if (folder.isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Pending events are handled first so that layout and painting are done before the picture is
    // taken. The file is named after the dialog, so fFirma gives dialog-fFirma.png.
    const auto grab = [&](QDialog& Dialog) {
        QApplication::processEvents();
        EXPECT_TRUE(Dialog.grab().save(folder + "/dialog-" + Dialog.objectName() + ".png"));
    };
    // Shows the dialog without running a command, so no queued step is needed to close it.
    const auto take = [&](QDialog& Dialog) {
        Dialog.show();
        grab(Dialog);
        Dialog.hide();
    };
    window->SBPojazdyClick();
    LoadVehicleDialog(*window);
    take(*vehicle);
    window->SBSlownikiClick();
    window->OpenPage("SlStawki");
    LoadRateSetDialog(*window);
    take(*rates);
    // The company dialog is opened by its command, so the picture has to be taken from a queued
    // step while it is open, and the step must then close it.
    host.expectDialog("fFirma", [&](QDialog& d) {
        grab(*company);
        host.clickButton(d, "SpeedButton6");
    });
    window->SBDaneFirmyClick();
}
