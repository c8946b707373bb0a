// Settlements and work orders through the main window on the sample company: Add, Copy and Edit with the
// row read back, the document number kept unique, and a work order going on to its settlement.

#include "RecordCommandFixture.h"

#include "editors/uRozliczenia.h"
#include "editors/uZlecenia.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"
#include "support/TestDay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Column order is the contract here: rows are compared by position with the list from expected(),
// to which a test appends the hours and the rate for the last two columns.
const char* const SettlementColumns =
    "NRDOKUMENTU,DATAOD,DATADO,IDPOJAZDU,RODZAJPRAC,TRASA,NREW,KONTRAHENT,OPIS,GODZINY,STAWKA";
// The same nine leading columns as the settlement list, without hours and rate, so one expected()
// list serves both tables.
const char* const OrderColumns = "NRDOKUMENTU,DATAOD,DATADO,IDPOJAZDU,RODZAJPRAC,TRASA,NREW,KONTRAHENT,OPIS";

} // namespace

// Both dialogs are owned by the fixture and published through the globals fRozliczenia and
// fZlecenia, so a test can fill in and inspect the very dialog that a toolbar command shows.
class MainRozliczeniaTest : public RecordCommandTest {
protected:
    // The base set-up has to run first, because the three lookups at the end query the company
    // database it provides.
    void SetUp() override {
        RecordCommandTest::SetUp();
        settlement = std::make_unique<TfRozliczenia>();
        order = std::make_unique<TfZlecenia>();
        fRozliczenia = settlement.get();
        fZlecenia = order.get();
        // The keys are taken from the sample data instead of being fixed numbers, so the dialogs'
        // lookups have a matching entry to select. MAX, MIN and ORDER BY make the choice the same
        // on repeated runs.
        vehicle = scalar("SELECT MAX(IDPOJAZD) FROM pojazdy.DB");
        person = row("SELECT NREW FROM osobowa.DB ORDER BY NREW").value(0).toString();
        workKind = scalar("SELECT MIN(KOD) FROM slowniki.DB WHERE IDSLOWNIK = 'RPRAC'");
    }
    // The globals are cleared before the dialogs are destroyed, so they never point to a deleted
    // dialog, and the base fixture is torn down last.
    void TearDown() override {
        fRozliczenia = nullptr;
        fZlecenia = nullptr;
        order.reset();
        settlement.reset();
        RecordCommandTest::TearDown();
    }

    // A document typed into either dialog.
    void type(TworkDocumentEditor& d, const QString& Number) {
        d.fNRDOKUMENTU->setText(Number);
        d.fDATAOD->setText(DateToText(today));
        d.fDATADO->setText(DateToText(today));
        d.fIDPOJAZDU->setKeyValue(vehicle);
        d.fRODZAJPRAC->setKeyValue(workKind);
        d.fTRASA->setEditText(QStringLiteral("Radom - Kielce"));
        d.fNREW->setKeyValue(person);
        // The apostrophe and the double quote are deliberate: the text must survive the write to
        // the table and the prefill of the follow-on dialog unchanged.
        d.fKONTRAHENT->setEditText(QStringLiteral("Budmat 'S\"A'"));
        d.fOPIS->setText(QStringLiteral("Wywóz gruzu"));
    }
    // What type() leaves in the table, in the order of OrderColumns. Dates are stored as year *
    // 10000 + month * 100 + day, so 5 March 2024 would be 20240305.
    QVariantList expected(const QString& Number) const {
        const int day = today.year() * 10000 + today.month() * 100 + today.day();
        return {Number,
                day,
                day,
                vehicle,
                workKind,
                QStringLiteral("Radom - Kielce"),
                person,
                QStringLiteral("Budmat 'S\"A'"),
                QStringLiteral("Wywóz gruzu")};
    }
    // The number goes into the SQL text without escaping, so callers must pass one without an
    // apostrophe.
    QVariantList settlementRow(const QString& Number) {
        return row(QStringLiteral("SELECT %1 FROM rozliczenia.DB WHERE NRDOKUMENTU = '%2'")
                       .arg(QLatin1String(SettlementColumns), Number));
    }
    QVariantList orderRow(const QString& Number) {
        return row(QStringLiteral("SELECT %1 FROM zlecenia.DB WHERE NRDOKUMENTU = '%2'")
                       .arg(QLatin1String(OrderColumns), Number));
    }

    std::unique_ptr<TfRozliczenia> settlement;
    std::unique_ptr<TfZlecenia> order;
    // Within the lists' period filter, whatever it is.
    const QDate today = TestDay;
    qint64 vehicle = 0;
    QString person;
    qint64 workKind = 0;
};

TEST_F(MainRozliczeniaTest, AddCopyAndEditASettlement) {
    window->OpenPage("IRozliczenia");
    // Expected dialogs are queued before the button is clicked, since the click runs the whole
    // command, dialogs included. The checks before type() show that Add starts from empty fields.
    expectDialog(settlement.get(), [&] {
        EXPECT_TRUE(settlement->fNRDOKUMENTU->text().isEmpty());
        EXPECT_EQ(settlement->fDATAOD->text(), EmptyDateText);
        EXPECT_EQ(settlement->fIDPOJAZDU->keyValue().toString(), QString());
        EXPECT_EQ(settlement->fGODZINY->text(), number("0.00"));
        EXPECT_EQ(settlement->fSTAWKA->text(), number("0.00"));
        type(*settlement, QStringLiteral("R/7/2024"));
        settlement->fGODZINY->setText(number("7.5"));
        settlement->fSTAWKA->setText(QStringLiteral("80"));
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBDodaj"))->click();
    host.verifyFinished();
    // Hours and rate follow the nine common values, matching the end of SettlementColumns.
    QVariantList added = expected(QStringLiteral("R/7/2024")) << 7.5 << 80.0;
    EXPECT_EQ(settlementRow(QStringLiteral("R/7/2024")), added);
    EXPECT_EQ(
        dm->Query(QStringLiteral("DBFRozliczenia")).fieldByName(QStringLiteral("NRDOKUMENTU")).asString(),
        "R/7/2024");
    // The list's value is hours times rate: 7.5 * 80 = 600.
    EXPECT_DOUBLE_EQ(
        dm->Query(QStringLiteral("DBFRozliczenia")).fieldByName(QStringLiteral("WARTOSC")).asFloat(), 600.0);

    // Copy shows the current row; its number is taken until it is changed.
    expectDialog(settlement.get(), [&] {
        EXPECT_EQ(settlement->fNRDOKUMENTU->text(), QStringLiteral("R/7/2024"));
        // Typed as 7.5, the hours come back from the stored row with two decimals.
        EXPECT_EQ(settlement->fGODZINY->text(), number("7.50"));
        EXPECT_EQ(settlement->fIDPOJAZDU->keyValue().toLongLong(), vehicle);
    });
    // The first showing is saved with the number unchanged, so the message comes next and then the
    // dialog again; the queue must keep this order.
    expectInfo(QStringLiteral("Istnieje już taki numer dokumentu"));
    expectDialog(settlement.get(), [&] { settlement->fNRDOKUMENTU->setText(QStringLiteral("R/8/2024")); });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBKopiuj"))->click();
    host.verifyFinished();
    // mid(1) drops the document number, the one value in which the copy differs from its source.
    EXPECT_EQ(settlementRow(QStringLiteral("R/8/2024")).mid(1), added.mid(1));

    // Edit keeps its own number without a question, and writes the row it stands on.
    const qint64 key =
        dm->Query(QStringLiteral("DBFRozliczenia")).fieldByName(QStringLiteral("IDROZLICZENIA")).asInteger();
    // The key was read beforehand so that the row can be found by it afterwards, whatever the edit
    // changed.
    expectDialog(settlement.get(), [&] {
        settlement->fOPIS->setText(QStringLiteral("Poprawiony"));
        settlement->SpeedButton3->click(); // no vehicle: 0
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBEdytuj"))->click();
    host.verifyFinished();
    EXPECT_EQ(
        row(QStringLiteral("SELECT NRDOKUMENTU, OPIS, IDPOJAZDU FROM rozliczenia.DB WHERE IDROZLICZENIA = ") +
            QString::number(key)),
        (QVariantList{QStringLiteral("R/8/2024"), QStringLiteral("Poprawiony"), 0}));
    EXPECT_EQ(
        dm->Query(QStringLiteral("DBFRozliczenia")).fieldByName(QStringLiteral("IDROZLICZENIA")).asInteger(),
        key);

    // Edit to a number another settlement has.
    expectDialog(settlement.get(), [&] { settlement->fNRDOKUMENTU->setText(QStringLiteral("R/7/2024")); });
    expectInfo(QStringLiteral("Istnieje już taki numer dokumentu"));
    // The second showing is cancelled, so R/8/2024 must still be in the table exactly once.
    expectDialog(
        settlement.get(), [] {}, false);
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBEdytuj"))->click();
    host.verifyFinished();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM rozliczenia.DB WHERE NRDOKUMENTU = 'R/8/2024'"), 1);
}

// A work order saved with its box ticked goes on to the settlements page with a settlement holding the
// order's values; without the settlements' modify right the box cannot be ticked.
TEST_F(MainRozliczeniaTest, AWorkOrderGoesOnToItsSettlement) {
    window->OpenPage("IZlecenia");
    expectDialog(order.get(), [&] {
        EXPECT_TRUE(order->dodajDoRozliczen->isEnabled());
        EXPECT_FALSE(order->dodajDoRozliczen->isChecked());
        type(*order, QStringLiteral("Z/1/2024"));
        order->dodajDoRozliczen->setChecked(true);
    });
    // This dialog opens within the same click, after the order is saved. The settlement may carry
    // the order's number because no settlement has it yet.
    expectDialog(settlement.get(), [&] {
        EXPECT_EQ(settlement->fNRDOKUMENTU->text(), QStringLiteral("Z/1/2024"));
        EXPECT_EQ(settlement->fNREW->keyValue().toString(), person);
        EXPECT_EQ(settlement->fKONTRAHENT->currentText(), QStringLiteral("Budmat 'S\"A'"));
        // An order has no hours or rate, so both start at zero; 3 hours are entered and the
        // untouched rate is stored as 0.
        EXPECT_EQ(settlement->fGODZINY->text(), number("0.00"));
        settlement->fGODZINY->setText(QStringLiteral("3"));
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBDodaj"))->click();
    host.verifyFinished();
    EXPECT_EQ(orderRow(QStringLiteral("Z/1/2024")), expected(QStringLiteral("Z/1/2024")));
    EXPECT_EQ(settlementRow(QStringLiteral("Z/1/2024")), expected(QStringLiteral("Z/1/2024")) << 3.0 << 0.0);
    EXPECT_EQ(window->VisiblePage(), window->findChild<QWidget*>("IRozliczenia"));

    // Edit of the order: the box unticked again; a taken number asks again; no follow-on without the tick.
    window->OpenPage("IZlecenia");
    // Edit works on the list's current row, so the list is first placed on the order just added.
    dm->Locate(QStringLiteral("DBFZlecenia"),
               scalar("SELECT IDZLECENIA FROM zlecenia.DB WHERE NRDOKUMENTU = 'Z/1/2024'"));
    TmyDataBase::UserRights[38] = false;
    const QString other =
        row("SELECT NRDOKUMENTU FROM zlecenia.DB WHERE NRDOKUMENTU <> 'Z/1/2024'").value(0).toString();
    // Without a second order in the sample data there would be no number to clash with, and the
    // message expected below would not appear.
    ASSERT_FALSE(other.isEmpty());
    expectDialog(order.get(), [&] {
        EXPECT_FALSE(order->dodajDoRozliczen->isChecked());
        EXPECT_FALSE(order->dodajDoRozliczen->isEnabled());
        order->fNRDOKUMENTU->setText(other);
    });
    expectInfo(QStringLiteral("Istnieje już taki numer zlecenia"));
    expectDialog(order.get(), [&] { order->fNRDOKUMENTU->setText(QStringLiteral("Z/2/2024")); });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBEdytuj"))->click();
    host.verifyFinished();
    // The number passed to expected() is irrelevant, as mid(1) removes it; the other eight columns
    // must be as they were first typed.
    EXPECT_EQ(orderRow(QStringLiteral("Z/2/2024")).mid(1), expected(QString()).mid(1));
    EXPECT_EQ(window->VisiblePage(), window->findChild<QWidget*>("IZlecenia"));
}
