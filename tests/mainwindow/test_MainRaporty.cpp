// The report commands of the reports page over the sample company: the preconditions, the narrowed list
// each report walks while its preview is open, the view state put back however the command ends, a whole
// cost report prepared from the command, the fuel kind, the web addresses and the reports right.

#include "CompanySql.h"
#include "MainWindowFixture.h"

#include "core/uErrorLog.h"
#include "core/uProgramConfig.h"
#include "core/uRights.h"
#include "mainwindow/uMainRaporty.h"
#include "mainwindow/uRegister.h"
#include "platform/os/Folders.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/SpeedButton.h"
#include "reports/uRaporty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// Puts a report data module and a private template folder on top of the main window fixture.
// Helpers that wait for a dialog only register the expectation, so they have to be called before
// the click, and the variables their handlers refer to have to live until that click has returned.
class MainRaportyTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        // The fixture owns the module, while the commands reach it through the global DMRaporty,
        // which is a plain pointer and has to be set before a report command runs.
        reports = std::make_unique<TDMRaporty>();
        DMRaporty = reports.get();
        templates = makeDir(QStringLiteral("raporty"));
        // The commands now find only the templates a test has installed.
        // AFailingLaunchPutsTheViewStateBack relies on this: it gets its load error simply by not
        // installing kier_koszty.
        ReportTemplateDir = templates;
        installTemplate("koszty_p", "frUserDataset2");
        window->ReloadVehicleFilter();
        window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))
            ->addItem(QStringLiteral("(Wszystkie)"));
        // If the box was empty before, item 0 covers all years and item n is the year 1969 + n, so
        // the index 5 used in the precondition cases is 1974.
        for (int y = 1970; y <= 2100; ++y)
            window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))->addItem(QString::number(y));
        // All years is the starting state, so rows of any date can appear in a report unless a
        // test narrows the period itself. The handler is then called directly to apply the choice.
        window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))->setCurrentIndex(0);
        window->CBCurrentMonthChange();
        window->SBRaportyClick();
    }
    void TearDown() override {
        // An empty folder name goes back to the shipped templates. The global pointer is cleared
        // before the module is destroyed, so it never points at a dead object while the base
        // fixture tears down the rest.
        ReportTemplateDir.clear();
        DMRaporty = nullptr;
        reports.reset();
        MainWindowTest::TearDown();
    }

    // The shipped cost list under another name, walking another data set: a template that loads and
    // prepares for any list, so the commands can run before their own templates exist.
    void installTemplate(const char* name, const char* dataSet) {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on without the
        // template and then usually reports a second failure at its preview.
        QFile shipped(os::programDir() + QStringLiteral("/raporty/koszty_p.frf"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        QByteArray text = shipped.readAll();
        // The closing quote is part of the search text, so that only the whole name matches.
        // Without it, replacing by frUserDataset12 would also turn frUserDataset21 into
        // frUserDataset121.
        text.replace("frUserDataset2\"", QByteArray(dataSet) + '"');
        QFile copy(templates + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".frf"));
        // WriteOnly truncates, so installing the same name again replaces the earlier copy. The
        // file is flushed and closed when copy goes out of scope, before the caller can click a
        // button that loads it.
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write(text);
    }

    void click(const char* button) {
        auto* b = window->findChild<ui::SpeedButton*>(QString::fromLatin1(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // The next wait is the preview; Inspect runs while it is open.
    void expectPreview(const std::function<void(report::PreviewWindow&)>& Inspect) {
        // The cast relies on the object name: only the preview window may be called reportPreview.
        // Inspect is captured by value, because the argument is often a temporary lambda that is
        // gone before the dialog opens. The reject ends the wait and lets the command carry on
        // with its cleanup.
        host.expectDialog(QStringLiteral("reportPreview"), [Inspect](QDialog& d) {
            Inspect(static_cast<report::PreviewWindow&>(d));
            d.reject();
        });
    }
    // The next wait is the information box with that caption; its text goes to Text.
    void expectInfo(const QString& caption, QString* Text = nullptr) {
        // Text is kept as a pointer and written while the box is open, so the caller's string must
        // still exist at the click. If no box comes it stays as it was, usually empty.
        host.expectDialog(QStringLiteral("infoForm"), [caption, Text](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), caption);
            if (Text)
                *Text = infoForm->napis1->text();
            d.reject();
        });
    }
    void chooseVehicle(const QString& registration) {
        const int at = window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->findText(registration);
        // findText gives -1 for an unknown registration, and item 0 stands for no vehicle, so only
        // an index above 0 is a real choice.
        ASSERT_GT(at, 0) << registration.toStdString();
        window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->setCurrentIndex(at);
        window->CBPojazdChange();
    }
    // A driver of the lookup with rows in the table's column, but not all of them.
    QString driverWithRows(const QString& table, const QString& column) {
        engine::Query& drivers = dm->DBFKiero;
        for (drivers.first(); !drivers.eof(); drivers.next()) {
            const QString nrew = drivers.fieldByName(QStringLiteral("NREW")).asString();
            const qint64 n = CompanySql::Scalar(
                dm->DatabaseFirma,
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(table, column, nrew));
            // A driver owning every row would make the narrowed list equal to the full one, and a
            // filter that does nothing would go unnoticed. In a table of 10 rows, a driver with 3
            // is accepted, one with 0 or 10 is passed over.
            if (n > 0 && n < count(table))
                return nrew;
        }
        return {};
    }
    // Counts straight from the table, past any view filter, to give the figure a list must show
    // when nothing narrows it.
    qint64 count(const QString& table) {
        return CompanySql::Scalar(dm->DatabaseFirma, QStringLiteral("SELECT COUNT(*) FROM ") + table);
    }
    // A log that does not exist yet reads as empty text, so a check for an entry fails normally
    // instead of stopping the test.
    QString errorLog() {
        QFile log(home() + QStringLiteral("/debug/error.txt"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    std::unique_ptr<TDMRaporty> reports;
    QString templates;
};

// Sets up the filter controls for each case and calls CheckReportFilter directly, without a
// report. Kinds 4, 3 and 2 need only their own lookup choice, kind 1 only a vehicle, kind 0 a
// vehicle, an active month/year filter and a year, and kind 7 nothing.
TEST_F(MainRaportyTest, EachPreconditionRefusesWithItsMessageInOrder) {
    const QString vehicle =
        CompanySql::Row(dm->DatabaseFirma, QStringLiteral("SELECT NRREJ FROM pojazdy")).value(0).toString();
    const QString card =
        CompanySql::Row(dm->DatabaseFirma, QStringLiteral("SELECT IDDROGOWA FROM kartydrogowe"))
            .value(0)
            .toString();
    struct Tcase {
        // The report kind as CheckReportFilter takes it; it decides which of the other choices
        // matter.
        int Kind;
        bool Vehicle;
        int Year;            // item of CBcurrentYear
        bool FromToActive;   // the from-to period filter applied last
        bool Chosen;         // the road card, driver or fuel card of the kind
        const char* Message; // the start of the refusal; nullptr: passes
    };
    const Tcase cases[] = {
        {4, false, 0, false, false, "Nie wskazano karty drogowej."},
        {4, false, 0, false, true, nullptr},
        {3, true, 0, false, false, "Nie wskazano kierowcy,"},
        {3, false, 0, false, true, nullptr},
        {2, true, 0, false, false, "Nie wskazano karty paliwowej,"},
        {2, false, 0, false, true, nullptr},
        {1, false, 5, false, false, "Nie wskazano pojazdu,"},
        {1, true, 0, false, false, nullptr},
        {0, false, 5, false, false, "Nie wskazano pojazdu,"},
        {0, true, 5, true, false, "Filtr \"Dane dla <ROK>\" u dołu ekranu nieaktywny."},
        {0, true, 0, false, false, "Nie wskazano roku,"},
        {0, true, 5, false, false, nullptr},
        {7, false, 0, false, false, nullptr},
    };
    // The controls keep their values from one case to the next, so every case sets all of them,
    // including the ones it wants empty.
    for (const Tcase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.Kind << " expects " << (c.Message ? c.Message : "pass"));
        window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))
            ->setCurrentIndex(
                c.Vehicle ? window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->findText(vehicle) : 0);
        window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))->setCurrentIndex(c.Year);
        // The order matters: the month/year filter is applied first and the from-to filter, if
        // wanted, after it. The last one applied is the active one, which is how a case can have
        // year item 5 selected and still be refused for an inactive year filter.
        window->CBCurrentMonthChange();
        if (c.FromToActive)
            window->filtrOdExit();
        dm->RefreshRoadCardLookup();
        dm->RefreshDriverLookup();
        dm->RefreshFuelCardLookup();
        // An empty key stands for nothing chosen. The three lookups share the Chosen flag, which
        // is enough because each kind looks at one of them at most.
        window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrRaportDrogowa"))
            ->setKeyValue(c.Chosen ? card : QString());
        window->findChild<ui::DBLookupComboBox*>(QStringLiteral("fIDKIEROWCY"))
            ->setKeyValue(c.Chosen ? driverWithRows(QStringLiteral("koszty"), QStringLiteral("IDKIEROWCY"))
                                   : QString());
        window->findChild<ui::DBLookupComboBox*>(QStringLiteral("fIDKARTY"))
            ->setKeyValue(
                c.Chosen ? CompanySql::Row(dm->DatabaseFirma, QStringLiteral("SELECT IDKARTY FROM kpaliwowe"))
                               .value(0)
                         : QVariant(QString()));
        QString text;
        // The box is expected only where the case has a message; a passing case must return true
        // without any dialog.
        if (c.Message)
            expectInfo(QStringLiteral("Informacja"), &text);
        EXPECT_EQ(CheckReportFilter(*window, c.Kind), c.Message == nullptr);
        host.verifyFinished();
        // Only the start of the message is compared. For a passing case the left side already
        // decides, so the text, still empty, is not looked at.
        EXPECT_TRUE(!c.Message || text.startsWith(QString::fromUtf8(c.Message))) << text.toStdString();
    }
}

// Each driver report walks only the driver's rows, compared as a bound value, and afterwards the list
// shows all its rows in its own order again.
TEST_F(MainRaportyTest, DriverReportsNarrowTheirListAndPutItBack) {
    struct Tcase {
        const char* Button;
        const char* Page;
        const char* Table;
        // The column that holds the driver differs by table, IDKIEROWCY or NREW, but the value in
        // it is the driver's NREW in both cases.
        const char* Column;
        const char* Template;
        const char* DataSet;
    };
    const Tcase cases[] = {
        {"SpeedButton10", "IKoszty", "koszty", "IDKIEROWCY", "kier_koszty", "frUserDataset12"},
        {"SpeedButton11", "IPrzejazdy", "przejazdy", "IDKIEROWCY", "kier_przejazdy", "frUserDataset13"},
        {"SpeedButton12", "INaprawy", "naprawy", "IDKIEROWCY", "kier_naprawy", "frUserDataset14"},
        {"SpeedButton22", "ITerminarz", "terminy", "NREW", "kier_terminarz", "frUserDataset19"},
        {"SpeedButton23", "IRozliczenia", "rozliczenia", "NREW", "kier_rozliczenia", "frUserDataset20"},
        {"SpeedButton24", "IZlecenia", "zlecenia", "NREW", "kier_zlecenia", "frUserDataset21"},
        {"SpeedButton34", "ISzkody", "szkody", "IDKIEROWCY", "kier_szkody", "frUserDataset26"},
    };
    for (const Tcase& c : cases) {
        SCOPED_TRACE(c.Button);
        installTemplate(c.Template, c.DataSet);
        // The register entry of the page gives the names of its view parameters and of its list
        // query, so the checks look at the same objects the page uses.
        const Tregister& r = RegisterOf(c.Page);
        TqueryParam& param = dm->Param(r.Data->View.Name);
        engine::Query& list = dm->Query(r.Data->List.Name);
        // With the period filter gone, the list can be compared with plain counts over the table.
        // The sort column is set to a known value so that the check after the report can tell
        // whether it was put back.
        param.PeriodFilter.clear();
        param.OrderField = QStringLiteral("DATA");
        const QString table = QString::fromLatin1(c.Table);
        const QString column = QString::fromLatin1(c.Column);
        dm->RefreshDriverLookup();
        const QString driver = driverWithRows(table, column);
        ASSERT_FALSE(driver.isEmpty()) << "the sample has no driver with some of the rows";
        window->findChild<ui::DBLookupComboBox*>(QStringLiteral("fIDKIEROWCY"))->setKeyValue(driver);
        const qint64 theirs = CompanySql::Scalar(
            dm->DatabaseFirma,
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(table, column, driver));
        expectPreview([&](report::PreviewWindow&) {
            // The driver's number must not appear in the filter text; it travels separately in
            // ReportValue and is bound when the list is opened.
            EXPECT_FALSE(param.ReportFilter.contains(driver));
            EXPECT_EQ(param.ReportValue, driver);
            EXPECT_EQ(list.recordCount(), theirs);
            // The count alone could match by chance with other rows, so each row is also checked
            // for its driver. This has to happen inside the preview, because the list is widened
            // again once the command ends.
            for (list.first(); !list.eof(); list.next())
                EXPECT_EQ(list.fieldByName(column).asString(), driver);
        });
        click(c.Button);
        host.verifyFinished();
        EXPECT_TRUE(param.ReportFilter.isEmpty());
        EXPECT_TRUE(param.ReportValue.isEmpty());
        EXPECT_EQ(param.OrderField, QStringLiteral("DATA"));
        // Empty filter fields are not enough: the query must also have been reopened, which the
        // full row count shows.
        EXPECT_EQ(list.recordCount(), count(table));
    }
}

// A template that cannot be read is named in the error box and in the log with code 0, and nothing the
// command changed outlives it; so does a preparation that fails.
TEST_F(MainRaportyTest, AFailingLaunchPutsTheViewStateBack) {
    TqueryParam& costs = dm->Param(QStringLiteral("CostListParam"));
    costs.PeriodFilter.clear();
    // The sort column is given a recognisable value before the launch, so that restoring it can be
    // told apart from resetting it.
    costs.OrderField = QStringLiteral("NRDOKUMENT");
    dm->RefreshDriverLookup();
    window->findChild<ui::DBLookupComboBox*>(QStringLiteral("fIDKIEROWCY"))
        ->setKeyValue(driverWithRows(QStringLiteral("koszty"), QStringLiteral("IDKIEROWCY")));

    QString text;
    expectInfo(QStringLiteral("Błąd bazy danych"), &text);
    click("SpeedButton10");
    host.verifyFinished();
    EXPECT_TRUE(text.contains(QStringLiteral("kier_koszty.frf"))) << text.toStdString();
    EXPECT_TRUE(errorLog().contains(QStringLiteral("[0000000000]")));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("kier_koszty.frf")));
    EXPECT_TRUE(costs.ReportFilter.isEmpty());
    EXPECT_TRUE(costs.ReportValue.isEmpty());
    EXPECT_EQ(costs.OrderField, QStringLiteral("NRDOKUMENT"));
    EXPECT_EQ(dm->Query(QStringLiteral("DBFKoszty")).recordCount(), count(QStringLiteral("koszty")));

    // The road-card costs and the vehicle list with templates that load but fail while preparing.
    installTemplate("koszty_karta", "frUserDataset35");
    installTemplate("pojazdy", "frUserDataset10");
    // The exception is thrown at the first page, after the template has loaded, so this reaches
    // the cleanup on a later path than the missing file above.
    for (report::Report* r : {&reports->frReport35, &reports->frReport10})
        r->onBeginPage = [](int) { throw std::runtime_error("przerwano"); };
    dm->RefreshRoadCardLookup();
    window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrRaportDrogowa"))
        ->setKeyValue(CompanySql::Row(dm->DatabaseFirma, QStringLiteral("SELECT IDDROGOWA FROM kartydrogowe"))
                          .value(0));
    // A filter that was already set before the command. The check after the failure expects
    // exactly this text, so clearing the field would not pass as putting it back.
    costs.RoadCardFilter = QStringLiteral("AND IDDROGOWA=-5");
    host.expectMessage();
    click("SpeedButton38");
    host.verifyFinished();
    EXPECT_EQ(costs.RoadCardFilter, QStringLiteral("AND IDDROGOWA=-5"));

    chooseVehicle(
        CompanySql::Row(dm->DatabaseFirma, QStringLiteral("SELECT NRREJ FROM pojazdy")).value(0).toString());
    const QString vehicleFilter = dm->Param(QStringLiteral("VehicleListParam")).VehicleFilter;
    // An empty filter would make the comparison after the failure pass without proving anything.
    ASSERT_FALSE(vehicleFilter.isEmpty());
    host.expectMessage();
    click("SpeedButton15");
    host.verifyFinished();
    EXPECT_EQ(dm->Param(QStringLiteral("VehicleListParam")).VehicleFilter, vehicleFilter);
    // The list still shows just the chosen vehicle, so the query itself, and not only the filter
    // text, is back in its earlier state.
    EXPECT_EQ(dm->Query(QStringLiteral("DBFpojazdy")).recordCount(), 1);
}

// The order printout compares the number exactly as typed: quotes and blanks do not widen it.
TEST_F(MainRaportyTest, TheOrderNumberIsMatchedAsTyped) {
    installTemplate("zlecenie", "frUserDataset18");
    dm->Param(QStringLiteral("OrderListParam")).PeriodFilter.clear();
    const QString number =
        CompanySql::Row(dm->DatabaseFirma, QStringLiteral("SELECT NRDOKUMENTU FROM zlecenia"))
            .value(0)
            .toString();
    ASSERT_FALSE(number.isEmpty());
    // Several orders may carry the same number, so the expected rows are counted rather than taken
    // to be one.
    const qint64 withNumber = CompanySql::Scalar(
        dm->DatabaseFirma,
        QStringLiteral("SELECT COUNT(*) FROM zlecenia WHERE NRDOKUMENTU = '%1'").arg(number));
    // The last entry, pasted between quotes into the SQL, would read NRDOKUMENTU = 'x' OR '1'='1'
    // and select every order. Compared as one value it equals no number, so the list is empty. The
    // trailing blank in the second entry must not be trimmed away either.
    const std::pair<QString, qint64> cases[] = {
        {number, withNumber},
        {number + QLatin1Char(' '), 0},
        {QStringLiteral("x' OR '1'='1"), 0},
    };
    for (const auto& [typed, rows] : cases) {
        window->findChild<QComboBox*>(QStringLiteral("RapNrZlecenia"))->setEditText(typed);
        // The rows = rows capture makes a copy under the same name, since C++17 does not let a
        // lambda capture a structured binding directly.
        expectPreview([&, rows = rows](report::PreviewWindow&) {
            EXPECT_EQ(dm->Query(QStringLiteral("DBFZlecenia")).recordCount(), rows);
        });
        click("SpeedButton29");
        host.verifyFinished();
        EXPECT_TRUE(dm->Param(QStringLiteral("OrderListParam")).ReportFilter.isEmpty());
    }
}

// The fuel-price register of one fuel kind prints the average; without a kind it covers all kinds.
TEST_F(MainRaportyTest, FuelPricesOfOneKindShowTheAverage) {
    installTemplate("cenypaliw", "frUserDataset36");
    dm->Param(QStringLiteral("FuelPriceListParam")).PeriodFilter.clear();
    dm->RefreshFuelKindLookup();
    const QVariant kind =
        CompanySql::Row(dm->DatabaseFirma, QStringLiteral("SELECT RODZAJPALIWA FROM cenypaliw")).value(0);
    const qint64 ofKind = CompanySql::Scalar(
        dm->DatabaseFirma,
        QStringLiteral("SELECT COUNT(*) FROM cenypaliw WHERE RODZAJPALIWA = %1").arg(kind.toInt()));
    struct Tcase {
        bool Ticked;
        QVariant Kind;
        qint64 Rows;
        bool Average;
    };
    // The average appears only when the box is ticked and a kind is chosen. Ticked without a kind,
    // or a kind without the tick, gives the whole register and no average.
    const Tcase cases[] = {
        {true, kind, ofKind, true},
        {true, QString(), count(QStringLiteral("cenypaliw")), false},
        {false, kind, count(QStringLiteral("cenypaliw")), false},
    };
    for (const Tcase& c : cases) {
        window->findChild<QCheckBox*>(QStringLiteral("filtrRaportPaliwo"))->setChecked(c.Ticked);
        window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrPaliwoTyp"))->setKeyValue(c.Kind);
        expectPreview([&](report::PreviewWindow&) {
            EXPECT_EQ(dm->Query(QStringLiteral("DBFCenyPaliw")).recordCount(), c.Rows);
            // The flag is true only while the report runs, so it is read inside the preview and
            // must be false again after the command.
            EXPECT_EQ(DMRaporty->ShowAveragePrice, c.Average);
        });
        click("SpeedButton40");
        host.verifyFinished();
        EXPECT_FALSE(DMRaporty->ShowAveragePrice);
        EXPECT_TRUE(dm->Param(QStringLiteral("FuelPriceListParam")).ReportFilter.isEmpty());
    }
}

// The fuel purchase costs of one cost centre when "Dla CK:" is ticked and a centre chosen, else of all.
TEST_F(MainRaportyTest, FuelPurchaseCostsOfTheChosenCostCentre) {
    installTemplate("koszty_paliwa", "frUserDataset32");
    dm->RefreshCostCentreLookup();
    const QString centre =
        CompanySql::Row(dm->DatabaseFirma,
                        QStringLiteral("SELECT KOD FROM slowniki WHERE IDSLOWNIK = 'CKKOD'"))
            .value(0)
            .toString();
    window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrRaportCk"))->setKeyValue(centre);
    // The display text is empty when the key has no entry in the lookup, so this shows that the
    // centre can really be chosen before the cases depend on it.
    ASSERT_FALSE(
        window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrRaportCk"))->currentText().isEmpty())
        << "no cost centre in the lookup";
    const std::pair<bool, QVariant> cases[] = {{false, centre}, {true, QString()}, {true, centre}};
    for (const auto& [ticked, key] : cases) {
        window->findChild<QCheckBox*>(QStringLiteral("filtrRaportIsCk"))->setChecked(ticked);
        window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrRaportCk"))->setKeyValue(key);
        // Only the third case narrows the query. For a centre with code 7 the expected line is AND
        // CK=7; in the other two cases the line must be empty, so that a filter from an earlier
        // run cannot remain.
        const QString expected =
            ticked && !key.toString().isEmpty() ? QStringLiteral("AND CK=") + centre : QString();
        expectPreview(
            [&, expected](report::PreviewWindow&) { EXPECT_EQ(dm->DBFKosztPaliwa.line(5), expected); });
        click("SpeedButton36");
        host.verifyFinished();
    }
}

// The cost report of a vehicle from the command to the prepared pages: every cost row once, the sum, the
// page count in the footer and the chosen vehicle in the title.
TEST_F(MainRaportyTest, VehicleCostReportIsPreparedFromTheCommand) {
    engine::Database& db = dm->DatabaseFirma;
    CompanySql::Exec(db, QStringLiteral("INSERT INTO pojazdy (NRREJ, MARKA) VALUES ('TST 0001', 'Próbna')"));
    const qint64 vehicle =
        CompanySql::Scalar(db, QStringLiteral("SELECT IDPOJAZD FROM pojazdy WHERE NRREJ = 'TST 0001'"));
    // Sixty rows are meant to run past one page, which the page check in the preview confirms.
    // Their gross values add up to 60 * 12.3 = 738.00, printed as 738,00.
    constexpr int Costs = 60;
    // The date is a number in the form yyyymmdd. i % 28 keeps the day between 1 and 28, so row 59
    // gets 20240104 and no date falls outside January.
    for (int i = 0; i < Costs; ++i)
        CompanySql::Exec(db,
                         QStringLiteral("INSERT INTO koszty (IDPOJAZD, DATA, NAZWATOWAR, WARTNETTO, WARTVAT, "
                                        "WARTBRUTTO) VALUES (%1, %2, 'Pozycja %3', 10, 2.3, 12.3)")
                             .arg(vehicle)
                             .arg(20240101 + i % 28)
                             .arg(i));
    // SetUp filled the vehicle box before this vehicle was inserted, so it has to be filled again
    // or chooseVehicle would not find it.
    window->ReloadVehicleFilter();
    chooseVehicle(QStringLiteral("TST 0001"));

    // Rows printed by the last preparation (a report that prints its page count prepares twice).
    int rows = 0;
    report::UserDataSet& set = reports->frUserDataset2;
    // The module's own handlers are copied first, because the wrappers below replace them and
    // still have to call them for the data set to move through its list.
    const auto first = set.onFirst;
    const auto checkEof = set.onCheckEof;
    // Resetting the counter at each start of the data set leaves the count of the last pass alone;
    // otherwise two passes over 60 rows would give 120.
    set.onFirst = [&] {
        first();
        rows = 0;
    };
    // The original handler has to run first, since it fills in eof. Each answer that is not the
    // end counts as one printed row, and the final one adds nothing.
    set.onCheckEof = [&](bool& eof) {
        checkEof(eof);
        rows += eof ? 0 : 1;
    };
    expectPreview([&](report::PreviewWindow& preview) {
        const report::PreparedReport& prepared = preview.preparedReport();
        const int pages = int(prepared.pages.size());
        EXPECT_GT(pages, 1);
        QStringList texts;
        for (const report::Page& page : prepared.pages)
            for (const report::TextRun& run : page.texts)
                texts << run.text;
        EXPECT_TRUE(texts.contains(QStringLiteral("TST 0001, Próbna")));
        // Both places take the page count, so this looks for the footer of the last page, for
        // example Strona 2 z 2 when there are two pages.
        EXPECT_TRUE(texts.contains(QStringLiteral("Strona %1 z %1").arg(pages)));
        QStringList items = texts.filter(QRegularExpression(QStringLiteral("^Pozycja \\d+$")));
        // Repeats are dropped here, so this check shows only that no row is missing. That none is
        // printed twice follows from the row counter compared after the click.
        items.removeDuplicates();
        EXPECT_EQ(items.size(), Costs);
        EXPECT_TRUE(texts.contains(QStringLiteral("738,00")))
            << texts.join(QLatin1Char('|')).right(300).toStdString();
    });
    click("SpeedButton3");
    host.verifyFinished();
    EXPECT_EQ(rows, Costs);
}

// With the shipped templates, every report button of the six tabs opens its preview once its choices are
// made: each template loads into its component and prepares over its list.
TEST_F(MainRaportyTest, EveryReportButtonOpensItsPreviewWithTheShippedTemplates) {
    ReportTemplateDir.clear();
    engine::Database& db = dm->DatabaseFirma;
    // All the choices the various reports ask for are made once, before the loop, so that no
    // button is stopped by a precondition box in place of its preview.
    chooseVehicle(CompanySql::Row(db, QStringLiteral("SELECT NRREJ FROM pojazdy")).value(0).toString());
    dm->RefreshDriverLookup();
    dm->RefreshFuelCardLookup();
    dm->RefreshRoadCardLookup();
    window->findChild<ui::DBLookupComboBox*>(QStringLiteral("fIDKIEROWCY"))
        ->setKeyValue(driverWithRows(QStringLiteral("koszty"), QStringLiteral("IDKIEROWCY")));
    window->findChild<ui::DBLookupComboBox*>(QStringLiteral("fIDKARTY"))
        ->setKeyValue(CompanySql::Row(db, QStringLiteral("SELECT IDKARTY FROM kpaliwowe")).value(0));
    window->findChild<ui::DBLookupComboBox*>(QStringLiteral("filtrRaportDrogowa"))
        ->setKeyValue(CompanySql::Row(db, QStringLiteral("SELECT IDDROGOWA FROM kartydrogowe")).value(0));
    window->findChild<QComboBox*>(QStringLiteral("RapNrZlecenia"))
        ->setEditText(
            CompanySql::Row(db, QStringLiteral("SELECT NRDOKUMENTU FROM zlecenia")).value(0).toString());
    for (QWidget* tab : {window->findChild<QWidget*>(QStringLiteral("Tab1")),
                         window->findChild<QWidget*>(QStringLiteral("Tab2")),
                         window->findChild<QWidget*>(QStringLiteral("Tab5")),
                         window->findChild<QWidget*>(QStringLiteral("Tab3")),
                         window->findChild<QWidget*>(QStringLiteral("Tab6"))})
        for (ui::SpeedButton* button : tab->findChildren<ui::SpeedButton*>()) {
            if (button->objectName() == QLatin1String("SpeedButton1"))
                continue; // the yearly statement has a window of its own
            SCOPED_TRACE(button->objectName().toStdString());
            // Stays 0 if the preview never opens, so the check after the click catches both a
            // missing preview and one without pages.
            int pages = 0;
            expectPreview([&](report::PreviewWindow& p) { pages = int(p.preparedReport().pages.size()); });
            button->click();
            host.verifyFinished();
            EXPECT_GT(pages, 0);
        }
}

// The yearly statement needs a vehicle and a year of the month/year filter before it computes anything:
// the refusal is the only wait, no statement window follows.
TEST_F(MainRaportyTest, TheYearlyStatementChecksItsPreconditionFirst) {
    // SetUp leaves the vehicle box without a choice and the year at all years; of the two, the
    // missing vehicle is the one reported.
    QString text;
    expectInfo(QStringLiteral("Informacja"), &text);
    click("SpeedButton1");
    host.verifyFinished();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Nie wskazano pojazdu,"))) << text.toStdString();
}

TEST_F(MainRaportyTest, TheFuelKindOfTheReportsSwitchesTheThreeFuelLogs) {
    // The handler is called directly after the index is set. Item 1 must turn on all three flags
    // and move the boxes of the three logs along with it.
    window->findChild<QComboBox*>(QStringLiteral("rodzajPaliwaRaport"))->setCurrentIndex(1);
    rodzajPaliwaRaportChange(*window);
    EXPECT_TRUE(dm->LpgMode && dm->LpgModeKm && dm->LpgModeMth);
    for (QComboBox* box : {window->findChild<QComboBox*>(QStringLiteral("rodzajPaliwa")),
                           window->findChild<QComboBox*>(QStringLiteral("rodzajPaliwaKm")),
                           window->findChild<QComboBox*>(QStringLiteral("rodzajPaliwaMth"))})
        EXPECT_EQ(box->currentIndex(), 1);
    // Going back to item 0 shows that the handler also switches the flags off; the check fails if
    // even one of them stays on.
    window->findChild<QComboBox*>(QStringLiteral("rodzajPaliwaRaport"))->setCurrentIndex(0);
    rodzajPaliwaRaportChange(*window);
    EXPECT_FALSE(dm->LpgMode || dm->LpgModeKm || dm->LpgModeMth);
}

TEST_F(MainRaportyTest, WebCommandsOpenOnlyWebAndMailAddresses) {
    // One address of each sort: https and mailto are to be opened, file is to be refused.
    ProgramConfig.URLRaporty = QStringLiteral("https://example.com/raporty/");
    ProgramConfig.URLOfertaRaporty = QStringLiteral("file:///etc/passwd");
    window->findChild<QLabel*>(QStringLiteral("urlMain"))
        ->setText(QStringLiteral("mailto:biuro@example.com"));
    click("SpeedButton16");
    click("SpeedButton48");
    urlMainClick(*window);
    // The refused address shows nothing; the error log names it.
    host.verifyFinished();
    // The whole list is compared, so the order of the clicks counts and an extra address would
    // fail the test as well.
    EXPECT_EQ(host.openedUrls(), (QStringList{QStringLiteral("https://example.com/raporty/"),
                                              QStringLiteral("mailto:biuro@example.com")}));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("nic nie otwarto file:///etc/passwd")));
}

TEST_F(MainRaportyTest, WithoutTheReportsRightNothingRuns) {
    // The right is withdrawn after the window was built, so ApplyUserRights has to be called for
    // the page to notice. The disabled tabs and the check inside RunReport are separate barriers,
    // and both are tested.
    TmyDataBase::UserRights[Right::Reports] = false;
    window->ApplyUserRights();
    EXPECT_FALSE(window->findChild<QTabWidget*>(QStringLiteral("RaportyTab"))->isEnabled());
    // Even a command reached past the page shows nothing.
    RunReport(*window, "SpeedButton39");
    host.verifyFinished();
}

TEST_F(MainRaportyTest, SubmenusShowTheirTab) {
    // Pairs each menu handler with the tab it must bring up; the handlers are free functions that
    // take the main window.
    const std::pair<void (*)(TfMain&), const char*> menus[] = {{Raporty2Click, "Tab2"},
                                                               {Raporty3Click, "Tab3"},
                                                               {Raporty4Click, "Tab4"},
                                                               {Kartydrogowe2Click, "Tab5"},
                                                               {Pozostaeraporty21Click, "Tab6"}};
    for (const auto& [click, tab] : menus) {
        // SetUp already opened the reports page, so the window first goes to the start page.
        // Otherwise the check of the current page would pass even if the handler did not switch
        // it.
        window->SBStartClick();
        // This is the handler from the pair; the local name hides the fixture's click helper
        // inside the loop.
        click(*window);
        EXPECT_EQ(window->findChild<QStackedWidget*>(QStringLiteral("zakladki"))->currentWidget(),
                  window->findChild<QWidget*>(QStringLiteral("Raporty")));
        EXPECT_EQ(window->findChild<QTabWidget*>(QStringLiteral("RaportyTab"))->currentWidget(),
                  window->findChild<QWidget*>(QString::fromLatin1(tab)));
    }
}

} // namespace
