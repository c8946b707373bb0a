/*
 * Gives the report tests a database with known rows and a report module wired to controls that the
 * fixture owns. One fixture swaps in default settings and builds the module; the one derived from
 * it inserts the rows and sets the controls, the current vehicle and the report period. A test
 * then names a template: the list parameters go back to their first state, are narrowed again, and
 * the matching entry of a command table opens the lists and yields the component. Settings,
 * vehicle text and period are globals, so TearDown restores or clears them.
 */
#pragma once

#include "core/test_DataBaseFixture.h"
#include "core/uProgramConfig.h"
#include "platform/os/Folders.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "reports/uRaporty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <functional>

// The report data module over a company of the generated templates, with reports-page controls of its
// own (in their initial state) and the settings at their defaults.
class ReportModuleTest : public DataBaseTest {
protected:
    // The settings are copied and reset before the module is built, so its constructor already
    // meets the defaults. The copy is needed because the settings outlive a single test.
    void SetUp() override {
        DataBaseTest::SetUp();
        saved = ProgramConfig;
        ProgramConfig = TconfigPP{};
        module = std::make_unique<TDMRaporty>();
        // Filled by position: kierowca, karta and ck share a type, as do dataNaRaporcie and czyCk,
        // so exchanging two of them still compiles and wires up the wrong control. The module gets
        // bare addresses of fixture members and must be gone before they are.
        module->MainControls = {&firma,         &kierowca, &karta, &dataNaRaporcie, &dataRap, &rodzajPaliwa,
                                &trescZlecenia, &czyCk,    &ck};
    }
    // The module goes first, while the database and the controls it points to still exist. Without
    // the reset the controls, declared after it, would be destroyed before it. The base fixture's
    // TearDown runs last.
    void TearDown() override {
        module.reset();
        ProgramConfig = saved;
        CurrentVehicleText.clear();
        ReportDateFrom = ReportDateTo = 0;
        DataBaseTest::TearDown();
    }

    TconfigPP saved;
    std::unique_ptr<TDMRaporty> module;
    QLabel firma;
    ui::DBLookupComboBox kierowca, karta, ck;
    QCheckBox dataNaRaporcie, czyCk;
    ui::MaskedDateEdit dataRap;
    QComboBox rodzajPaliwa;
    QPlainTextEdit trescZlecenia;
};

// A small company with fixed dates in 2025: two vehicles, two drivers and a few rows in every register the
// reports read; the reports page names the first vehicle, the first driver and the year 2025.
class ReportCompanyTest : public ReportModuleTest {
protected:
    void SetUp() override {
        ReportModuleTest::SetUp();
        // Statements run in the order listed, so the company table is emptied before its new row
        // goes in. The literals are UTF-8; read as Latin-1, each accented letter would become two
        // characters.
        for (const char* sql : companyRows())
            exec(QString::fromUtf8(sql));
        openAllPeriods();
        firma.setText(QStringLiteral("Przewozy Wiślane Sp. z o.o."));
        kierowca.setEditable(true);
        kierowca.setEditText(QStringLiteral("Kowalski Jan (ID 01)"));
        karta.setKeyValue(QStringLiteral("7001"));
        // Dates are whole numbers written year, month, day: 20260115 is 15 January 2026. A fixed
        // day keeps the control's text the same whenever the tests run.
        dataRap.setText(DateIntToText(20260115, true));
        dataNaRaporcie.setChecked(true);
        rodzajPaliwa.addItems({QStringLiteral("Paliwo płynne"), QStringLiteral("Gaz LPG")});
        trescZlecenia.setPlainText(
            QStringLiteral("Przewóz palet z magazynu w Płocku do odbiorcy w Toruniu."));
        ck.setEditable(true);
        ck.setEditText(QStringLiteral("Dział handlowy"));
        // Has to equal NRREJ of vehicle 1 in companyRows: openLists copies it into the list
        // filters, and a differing text would match no vehicle.
        CurrentVehicleText = QStringLiteral("WE 1234A");
        // The bounds are no real dates but enclose 2025 as numbers: 20250101 lies above 20250000
        // and 20251231 below 20251300, so the first and last day count whether or not the
        // comparison includes its bounds.
        ReportDateFrom = 20250000;
        ReportDateTo = 20251300;
    }

    // Narrows and opens the lists of a template as its report command does, and loads the template into
    // its component.
    report::Report& load(const QString& name) {
        // The component is known only once the name has been looked up, so this comes before
        // loading. For an unknown name openLists records a failure and still returns a component,
        // and the load is tried with that one.
        report::Report& component = openLists(name);
        component.loadFromFile(templateFile(name));
        return component;
    }

    // Narrows and opens the lists of a template as its report command does; the component it goes into.
    report::Report& openLists(const QString& name) {
        TmyDataBase& d = *dm;
        // Each report starts from the view state the lists had before any report, as the commands put
        // back what they narrowed.
        if (viewState.empty())
            for (TqueryParam* p : lists())
                viewState.push_back(*p);
        // Pairs the copies with lists() by position, so that function must keep its order. On the
        // first call this writes back what was just copied. Later it matters: after kier_koszty,
        // CostListParam still carries the filter for driver 01, and koszty_p would lose cost 3,
        // which has driver 02.
        for (size_t i = 0; i < viewState.size(); ++i)
            *lists()[i] = viewState[i];
        // The registration is bound as :VehicleValue instead of standing in the SQL text, so
        // filter and value have to be set together. The fragment begins with AND and can only
        // follow an earlier condition.
        const auto vehicle = [&](TqueryParam& p) {
            p.VehicleFilter = QStringLiteral("AND NRREJ = :VehicleValue");
            p.VehicleValue = CurrentVehicleText;
        };
        // A column name cannot be a bound parameter, so %1 places it in the text, while the value
        // is bound. The value is the text 01 with its leading zero, as companyRows stores it.
        // VehicleFilter is left alone, so a driver report carries both conditions: of the five
        // costs, 1, 2 and 4 meet them.
        const auto driver = [&](TqueryParam& p, const char* column) {
            p.ReportFilter = QStringLiteral("AND %1 = :ReportValue").arg(QLatin1String(column));
            p.ReportValue = QStringLiteral("01");
        };
        // Entries are recognised by address, which works because Param refers to the stored
        // object. The three fuel logs take the vehicle id straight in the text, id 1 being the
        // vehicle whose registration the others use. The price list is left out, as cenypaliw has
        // no vehicle column.
        for (TqueryParam* p : lists())
            if (p == &d.Param(QStringLiteral("FuelLogParam")) ||
                p == &d.Param(QStringLiteral("FuelLogKmParam")) ||
                p == &d.Param(QStringLiteral("FuelLogMthParam")))
                p->VehicleFilter = QStringLiteral("AND IDPOJAZD = 1");
            else if (p != &d.Param(QStringLiteral("FuelPriceListParam")))
                vehicle(*p);
        d.OpenList(QStringLiteral("DBFpojazdy"));
        // openFuelPricesOfKind leaves this on in the module, so a report opened here has to turn
        // it off again.
        module->ShowAveragePrice = false;
        using M = TDMRaporty;
        // Ties a template name to its component and to the step that opens its lists; just the
        // matching step is run. The lambdas refer to locals of this call, so the table is rebuilt
        // each time: made static, it would keep references to variables that no longer exist.
        const struct {
            const char* Name;
            // A pointer to member says which component, not whose; it is joined with the module at
            // the return. That lets zlecenia and zlecenie share frReport25.
            report::Report M::*Component;
            std::function<void()> Open;
        } commands[] = {
            {"zuzycie_p", &M::frReport1, [&] { d.OpenList(QStringLiteral("DBFZuzycie")); }},
            {"koszty_p", &M::frReport2, [&] { d.OpenList(QStringLiteral("DBFKoszty")); }},
            {"przejazdy_p", &M::frReport3, [&] { d.OpenList(QStringLiteral("DBFPrzejazdy")); }},
            {"naprawy_p", &M::frReport4, [&] { d.OpenList(QStringLiteral("DBFNaprawy")); }},
            {"wyposazenie_p", &M::frReport5, [&] { d.OpenList(QStringLiteral("DBFwyposazenie")); }},
            {"dokumenty_p", &M::frReport6, [&] { d.OpenList(QStringLiteral("DBFDokumenty")); }},
            {"kierujacy_p", &M::frReport9, [&] { d.OpenDriversWithTrips(); }},
            {"terminarz_p", &M::frReport15, [&] { d.OpenList(QStringLiteral("DBFTerminarz")); }},
            {"opony_p", &M::frReport16, [&] { d.OpenList(QStringLiteral("DBFOpony")); }},
            {"rozliczenia_p", &M::frReport17, [&] { d.OpenList(QStringLiteral("DBFRozliczenia")); }},
            {"zlecenia_p", &M::frReport18, [&] { d.OpenList(QStringLiteral("DBFZlecenia")); }},
            {"zuzyciekm_p", &M::frReport26, [&] { d.OpenList(QStringLiteral("DBFZuzycieKm")); }},
            {"zuzyciemth_p", &M::frReport27, [&] { d.OpenList(QStringLiteral("DBFZuzycieMth")); }},
            {"przebiegi_p", &M::frReport28, [&] { d.OpenList(QStringLiteral("DBFPrzebiegi")); }},
            {"szkody_p", &M::frReport29, [&] { d.OpenList(QStringLiteral("DBFSzkody")); }},
            {"kier_koszty", &M::frReport12,
             [&] {
                 // Costs, trips and repairs are ordered by vehicle in the driver reports, which
                 // has to be set before the list opens. The schedule, settlement, order and damage
                 // entries below keep the order they had.
                 d.Param(QStringLiteral("CostListParam")).OrderField = QStringLiteral("IDPOJAZD");
                 driver(d.Param(QStringLiteral("CostListParam")), "IDKIEROWCY");
                 d.OpenList(QStringLiteral("DBFKoszty"));
             }},
            {"kier_przejazdy", &M::frReport13,
             [&] {
                 d.Param(QStringLiteral("TripListParam")).OrderField = QStringLiteral("IDPOJAZD");
                 driver(d.Param(QStringLiteral("TripListParam")), "IDKIEROWCY");
                 d.OpenList(QStringLiteral("DBFPrzejazdy"));
             }},
            {"kier_naprawy", &M::frReport14,
             [&] {
                 d.Param(QStringLiteral("RepairListParam")).OrderField = QStringLiteral("IDPOJAZD");
                 driver(d.Param(QStringLiteral("RepairListParam")), "IDKIEROWCY");
                 d.OpenList(QStringLiteral("DBFNaprawy"));
             }},
            {"kier_terminarz", &M::frReport19,
             [&] {
                 // Schedules, settlements and orders name the driver in NREW, whereas costs,
                 // trips, repairs and damages use IDKIEROWCY. Of the two schedule rows the first
                 // has driver 01 and vehicle 1.
                 driver(d.Param(QStringLiteral("ScheduleListParam")), "NREW");
                 d.OpenList(QStringLiteral("DBFTerminarz"));
             }},
            {"kier_rozliczenia", &M::frReport20,
             [&] {
                 driver(d.Param(QStringLiteral("SettlementListParam")), "NREW");
                 d.OpenList(QStringLiteral("DBFRozliczenia"));
             }},
            {"kier_zlecenia", &M::frReport21,
             [&] {
                 driver(d.Param(QStringLiteral("OrderListParam")), "NREW");
                 d.OpenList(QStringLiteral("DBFZlecenia"));
             }},
            {"kier_szkody", &M::frReport30,
             [&] {
                 driver(d.Param(QStringLiteral("DamageListParam")), "IDKIEROWCY");
                 d.OpenList(QStringLiteral("DBFSzkody"));
             }},
            {"kartadrogowa", &M::frReport33, [&] { d.OpenRoadCardPrint(1); }},
            {"koszty_karta", &M::frReport35,
             [&] {
                 // The road card is a further condition beside the vehicle, with its id in the
                 // text. Cost 1 alone names card 1; cost 5 belongs to card 2 and the others have
                 // 0.
                 d.Param(QStringLiteral("CostListParam")).RoadCardFilter = QStringLiteral("AND IDDROGOWA=1");
                 d.OpenList(QStringLiteral("DBFKoszty"));
             }},
            {"kdrogowe", &M::frReport34, [&] { d.OpenList(QStringLiteral("DBFKDrogowe")); }},
            {"koszty_paliwa", &M::frReport32, [&] { d.OpenFuelCostPerVehicle(-1); }},
            {"pojazdy", &M::frReport10,
             [&] {
                 // The list is already open on one vehicle at this point. Clearing the filter and
                 // opening it again brings in both; the text left in VehicleValue then has no
                 // placeholder to fill.
                 d.Param(QStringLiteral("VehicleListParam")).VehicleFilter.clear();
                 d.OpenList(QStringLiteral("DBFpojazdy"));
             }},
            {"kpaliwowe", &M::frReport7, [&] { d.OpenList(QStringLiteral("DBFKpaliwowe")); }},
            {"osobowa", &M::frReport8, [&] { d.OpenList(QStringLiteral("DBFosobowa")); }},
            {"koszty_k", &M::frReport11,
             [&] {
                 // The card report takes costs whatever their vehicle, so that condition is
                 // dropped and the card key goes into ReportFilter. Key 7001 matches costs 1 and
                 // 4; cost 5 has 7002.
                 d.Param(QStringLiteral("CostListParam")).VehicleFilter.clear();
                 d.Param(QStringLiteral("CostListParam")).ReportFilter =
                     QStringLiteral("AND IDKARTY = :ReportValue");
                 d.Param(QStringLiteral("CostListParam")).ReportValue = QStringLiteral("7001");
                 d.OpenList(QStringLiteral("DBFKoszty"));
             }},
            {"terminarz", &M::frReport22,
             [&] { all(d.Param(QStringLiteral("ScheduleListParam")), "DBFTerminarz"); }},
            {"opony", &M::frReport23, [&] { all(d.Param(QStringLiteral("TyreListParam")), "DBFOpony"); }},
            {"rozliczenia", &M::frReport24,
             [&] { all(d.Param(QStringLiteral("SettlementListParam")), "DBFRozliczenia"); }},
            {"zlecenia", &M::frReport25,
             [&] { all(d.Param(QStringLiteral("OrderListParam")), "DBFZlecenia"); }},
            {"zlecenie", &M::frReport25,
             [&] {
                 d.Param(QStringLiteral("OrderListParam")).VehicleFilter.clear();
                 d.Param(QStringLiteral("OrderListParam")).ReportFilter =
                     QStringLiteral("AND NRDOKUMENTU = :ReportValue");
                 d.Param(QStringLiteral("OrderListParam")).ReportValue = QStringLiteral("ZL/2025/031");
                 d.OpenList(QStringLiteral("DBFZlecenia"));
             }},
            {"szkody", &M::frReport31, [&] { all(d.Param(QStringLiteral("DamageListParam")), "DBFSzkody"); }},
            {"cenypaliw", &M::frReport36, [&] { d.OpenList(QStringLiteral("DBFCenyPaliw")); }},
            {"magazyn", &M::frReport37, [&] { d.OpenList(QStringLiteral("DBFMagazyn")); }},
            {"drukuj_pozycje", &M::frDrukujPozycje,
             [&] {
                 // Opens no list of its own: title and text are handed over in these two module
                 // fields. A carriage return alone parts the lines.
                 module->PrintTitle = QStringLiteral("Koszt");
                 module->PrintText = QStringLiteral("Data: 03.03.2025\rNazwa towaru: Olej napędowy");
             }},
        };
        for (const auto& c : commands)
            if (name == QLatin1String(c.Name)) {
                c.Open();
                return (*module).*c.Component;
            }
        // ADD_FAILURE marks the test as failed and lets it run on. FAIL would not compile here,
        // since it returns without a value and this function must return a reference; the
        // component below only meets that need.
        ADD_FAILURE() << "no report command prints " << name.toStdString();
        return module->frDrukujPozycje;
    }

    // The fuel-price register narrowed to one fuel kind, as its command does it with "Wskazane paliwo".
    report::Report& openFuelPricesOfKind(int kind) {
        // The kind is a dictionary code: 9201 matches two price rows of companyRows, 9202 one.
        // openLists is not called, so the parameter is used as it stands, and no template is
        // loaded.
        dm->Param(QStringLiteral("FuelPriceListParam")).ReportFilter =
            QStringLiteral("AND RODZAJPALIWA=") + QString::number(kind);
        dm->OpenList(QStringLiteral("DBFCenyPaliw"));
        // The list is open by now. Left in place, the filter would narrow the next plain opening
        // of the register, and would even be copied into viewState if openLists had not run yet.
        dm->Param(QStringLiteral("FuelPriceListParam")).ReportFilter.clear();
        module->ShowAveragePrice = true;
        return module->frReport36;
    }

    static QString templateFile(const QString& name) {
        return os::programDir() + QStringLiteral("/raporty/") + name + QStringLiteral(".frf");
    }

    // The value a component's chain gives for the row its list stands on.
    static QString valueOf(report::Report& component, const char* name) {
        // Calls the component's value handler directly, without printing. The string starts empty,
        // so a name the handler leaves alone looks the same as an empty value.
        QString value;
        component.onGetValue(QString::fromLatin1(name), value);
        return value;
    }

protected:
    // The lists the reports narrow.
    std::vector<TqueryParam*> lists() {
        // The pointers lead into the data module, so callers change the real parameters. A
        // parameter missing from this list is neither restored nor narrowed by openLists, and a
        // filter set on it would carry over to the next report of the test.
        TmyDataBase& d = *dm;
        return {
            &d.Param(QStringLiteral("CostListParam")),      &d.Param(QStringLiteral("TripListParam")),
            &d.Param(QStringLiteral("RepairListParam")),    &d.Param(QStringLiteral("OdometerListParam")),
            &d.Param(QStringLiteral("DamageListParam")),    &d.Param(QStringLiteral("DocumentListParam")),
            &d.Param(QStringLiteral("EquipmentListParam")), &d.Param(QStringLiteral("ScheduleListParam")),
            &d.Param(QStringLiteral("TyreListParam")),      &d.Param(QStringLiteral("SettlementListParam")),
            &d.Param(QStringLiteral("OrderListParam")),     &d.Param(QStringLiteral("VehicleListParam")),
            &d.Param(QStringLiteral("FuelPriceListParam")), &d.Param(QStringLiteral("FuelLogParam")),
            &d.Param(QStringLiteral("FuelLogKmParam")),     &d.Param(QStringLiteral("FuelLogMthParam"))};
    }
    // Copies taken at the first openLists call of a test, in the order of lists(). Empty means
    // that nothing has been copied yet.
    std::vector<TqueryParam> viewState;

    // Opens a list with every vehicle, as the reports over all records do.
    void all(TqueryParam& p, const char* list) {
        // Takes back the narrowing openLists has just applied, so for orders vehicle 2 is no
        // longer shut out. ReportFilter is left as it was.
        p.VehicleFilter.clear();
        p.VehicleValue.clear();
        dm->OpenList(QString::fromLatin1(list));
    }

    // Each element is one SQL statement made of adjacent literals that the compiler joins; only a
    // comma between elements ends it, so leaving one out would run two statements together. Ids
    // tie the tables to each other: prices use dictionary codes 9201 and 9202, costs 9101 and
    // 9102, and costs also point to fuel cards and road cards.
    static std::vector<const char*> companyRows() {
        // Figures agree across rows: cost 1 has 284.55 net and 65.45 VAT for 350.00 gross, and
        // road card 1 runs from 1000 to 1234.5, the 234.5 of trip 1. Cost 3 has NULL for net and
        // VAT, so a missing amount occurs too. Rows of the second vehicle show up if a filter does
        // not hold.
        return {
            "DELETE FROM firma.DB",
            "INSERT INTO firma.DB (IDFIRMA, NAZWA, KOD, MIASTO, ULICA, NUMER, NIP) VALUES (1, 'Przewozy "
            "Wiślane Sp. z o.o.', '09-400', 'Płock', 'ul. Tumska', '12', '7740001122')",
            "INSERT INTO slowniki.DB (KOD, IDSLOWNIK, OPIS, UZUP1, UZUP2) VALUES (9101, 'CKKOD', 'Dział "
            "handlowy', '', ''), (9102, 'CKKOD', 'Transport', '', ''), (9201, 'RDPAL', 'Olej napędowy', '', "
            "''), (9202, 'RDPAL', 'LPG', '', ''), (9301, 'RTERM', 'Przegląd techniczny', '', ''), (9401, "
            "'RODOP', 'Zimowe', '', ''), (9501, 'ROZOP', '205/65 R16C', '', ''), (9601, 'RPRAC', 'Przewóz "
            "towaru', '', '')",
            "INSERT INTO stawki.DB (DATAOD, LW900, GT900, MOTOCYKL, MOTOROWER) VALUES (20230117, 0.5214, "
            "0.8358, 0.2302, 0.1382)",
            "INSERT INTO osobowa.DB (NREW, NAZWISKO, IMIE, ADRES, NUMER, KOD, MIASTO, KRAJ, TELEFON, "
            "KONTAKT, "
            "UWAGI) VALUES ('01', 'Kowalski', 'Jan', 'ul. Długa', '5', '09-400', 'Płock', 'Polska', "
            "'600 100 200', 'jan.kowalski@example.pl', 'Prawo jazdy kat. C'), ('02', 'Nowak', 'Anna', "
            "'ul. Krótka', '7/3', '87-100', 'Toruń', 'Polska', '600 300 400', '', '')",
            "INSERT INTO pojazdy.DB (IDPOJAZD, NRREJ, POPRZNRREJ, MARKA, RODZAJ, POJEMNOSC, ROCZNIK, "
            "SERIADREJ, NRSILNIKA, NRNADWOZIA, NREW, IDKIEROWCY, DATAOC, NRPOLOC, DATAAC, NRPOLAC, DATAPRZE, "
            "DATAPRZEGW, UWAGI, STAWKA, DATATACHO, NORMAOD, NORMADO, LICZPRZEG, LICZGWAR, LP, NRFLOTY, "
            "NREWID, STATUS) VALUES (1, 'WE 1234A', '', 'Volkswagen Crafter 2.0 TDI', 2, 1968, 2021, '', '', "
            "'', 'Przewozy Wiślane', '01', 20260310, '', 20260310, '', 20260520, 0, '', 0, 0, 8.5, 10.5, 0, "
            "0, 1, 0, 'F-01', 0), (2, 'WPL 7788C', '', 'Škoda Octavia 1.5 TSI', 2, 1498, 2022, '', '', '', "
            "'Przewozy Wiślane', '02', 20260801, '', 20260801, '', 20261002, 0, '', 0, 0, 6.0, 7.5, 0, 0, 2, "
            "0, 'F-02', 0)",
            "INSERT INTO kpaliwowe.DB (IDKARTY, NAZWA, IDKIEROWCY, IDPOJAZD, STACJA, TERMIN, PIN, WWW, "
            "EMAIL, "
            "UWAGI) VALUES ('7001', 'Karta flotowa Orlen', '01', 1, 'Orlen', 20271231, '1234', '', '', ''), "
            "('7002', 'Karta flotowa Shell', '02', 2, 'Shell', 20261130, '9876', '', '', '')",
            "INSERT INTO kartydrogowe.DB (IDDROGOWA, NRKARTY, DATAWYST, IDPOJAZD, IDKIEROWCY, CELWYJAZDU, "
            "TRASA, LICZSTART, LICZEND, DATASTART, GODZSTART, DATAEND, GODZEND, CZAS, UWAGI, PRAWOJAZDY, "
            "ODPOCZYNEK, GODZSUMA) VALUES (1, 'KD/2025/014', 20250303, 1, '01', 'Dostawa palet', "
            "'Płock - Toruń - Płock', 1000, 1234.5, 20250303, 630, 20250303, 1745, 9.5, '', 'C 01234/15', "
            "1.25, 11.25), (2, 'KD/2025/015', 20250310, 2, '02', 'Spotkanie z klientem', 'Płock - Warszawa', "
            "52000, 52240, 20250310, 800, 20250310, 1600, 7, '', 'B 05678/19', 1, 8)",
            "INSERT INTO koszty.DB (IDKOSZT, IDPOJAZD, DATA, RODZWYD, NAZWATOWAR, NRDOKUMENT, WARTNETTO, "
            "WARTVAT, WARTBRUTTO, UWAGI, CZYVAT, DATAWYSTAW, RODZAJPLAT, IDKARTY, LICZNIK, IDKIEROWCY, "
            "ISFUEL, "
            "FUEL, CK, IDDROGOWA) VALUES "
            "(1, 1, 20250303, 'Paliwo', 'Olej napędowy', 'FV/0312/2025', 284.55, 65.45, 350.00, '', 'T', "
            "20250303, 0, '7001', 1010, '01', 'T', 52.3, 9102, 1), "
            "(2, 1, 20250415, 'Serwis', 'Wymiana rozrządu z pompą wody', 'FV/1187/2025', 10037.13, 2308.54, "
            "12345.67, '', 'T', 20250415, 0, '', 18400, '01', 'N', 0, 9102, 0), "
            "(3, 1, 20250502, 'Opłaty', 'Myjnia', 'PAR/55', NULL, NULL, 49.99, '', 'N', 20250502, 0, '', 0, "
            "'02', 'N', 0, 9101, 0), "
            "(4, 1, 20250620, 'Paliwo', 'Olej napędowy', 'FV/2201/2025', 406.50, 93.50, 500.00, '', 'T', "
            "20250620, 0, '7001', 24010, '01', 'T', 78.12, 9101, 0), "
            "(5, 2, 20250311, 'Paliwo', 'Benzyna 95', 'FV/0330/2025', 243.90, 56.10, 300.00, '', 'T', "
            "20250311, 0, '7002', 52100, '02', 'T', 47.5, 9101, 2)",
            "INSERT INTO przejazdy.DB (IDPRZEJAZD, DATA, IDPOJAZD, CELWYJAZDU, TRASA, ODLEGLOSC, IDKIEROWCY, "
            "UWAGI) VALUES (1, 20250303, 1, 'Dostawa palet', 'Płock - Toruń - Płock', 234.5, '01', ''), "
            "(2, 20250410, 1, 'Odbiór części', 'Płock - Włocławek', 56, '01', ''), "
            "(3, 20250310, 2, 'Spotkanie z klientem', 'Płock - Warszawa', 120, '02', '')",
            "INSERT INTO naprawy.DB (IDNAPRAWY, IDPOJAZD, DATA, OPIS, WARTNETTO, WARTVAT, WARTBRUTTO, UWAGI, "
            "IDKIEROWCY, LICZNIK, LICZTERM, DONE) VALUES (1, 1, 20250415, 'Wymiana rozrządu z pompą wody', "
            "10037.13, 2308.54, 12345.67, 'ASO Płock', '01', 18400, 138400, 'T'), (2, 1, 20251105, 'Wymiana "
            "klocków hamulcowych', 650, 149.5, 799.5, '', '01', 31250, 0, 'N')",
            "INSERT INTO szkody.DB (IDSZKODY, IDPOJAZD, DATA, OPIS, WARTNETTO, WARTVAT, WARTBRUTTO, UWAGI, "
            "IDKIEROWCY, LICZNIK) VALUES (1, 1, 20250708, 'Otarcie lewego błotnika na parkingu', 1200, 276, "
            "1476, 'Likwidacja z OC sprawcy', '01', 26500), (2, 2, 20250901, 'Pęknięta szyba czołowa', 950, "
            "218.5, 1168.5, '', '02', 61000)",
            "INSERT INTO dokumenty.DB (IDDOKUMENT, DATA, TERMIN, IDPOJAZD, RODZAJ, NAZWA, OPIS, UWAGI, "
            "NUMER, "
            "LICZTERM) VALUES (1, 20250310, 20260310, 1, 'Polisa', 'Ubezpieczenie OC i AC', 'PZU', '', "
            "'PL-778812', 0)",
            "INSERT INTO wyposazenie.DB (IDWYPOS, DATA, TERMIN, IDPOJAZD, LICZNIK, RODZAJ, OPIS, UWAGI, "
            "LICZTERM) VALUES (1, 20250115, 20270115, 1, 5200, 'Gaśnica', 'Gaśnica proszkowa 2 kg', '', 0), "
            "(2, 20250115, 0, 1, NULL, 'Apteczka', 'Apteczka DIN 13164', '', 0)",
            "INSERT INTO przebiegi.DB (IDPRZEBIEGI, IDPOJAZD, DATA, UWAGI, LICZNIK) VALUES (1, 1, 20250331, "
            "'Koniec kwartału', 12750), (2, 1, 20250630, 'Koniec kwartału', 24300)",
            "INSERT INTO terminy.DB (IDTERMINU, DATAOD, DATADO, RODZAJTERMINU, IDPOJAZDU, SPRODDO, NREW, "
            "KONTRAHENT, OPIS, LICZTERM) VALUES (1, 20250510, 20250520, 9301, 1, 'D', '01', 'SKP Płock', "
            "'Okresowe badanie techniczne', 0), (2, 20250801, 20250801, 9301, 2, 'D', '02', 'SKP Toruń', "
            "'Badanie techniczne', 0)",
            "INSERT INTO opony.DB (IDOPONY, ILOSC, RODZAJ, ROZMIAR, PRZEBMAX, IDPOJAZDU, DATAZAKUPU, NETTO, "
            "VAT, BRUTTO, DATAWYMIANY, NREWID, MARKA, BIEZNIK, CECHY, NRDOKUMENTU, MAGAZYN, INNE, LICZTERM) "
            "VALUES (1, 4, 9401, 9501, 60000, 1, 20251020, 2032.52, 467.48, 2500, 20260401, 'OP-07', "
            "'Michelin Agilis Alpin', '', '', 'FV/3301/2025', 'T', '', 0)",
            "INSERT INTO rozliczenia.DB (IDROZLICZENIA, DATAOD, DATADO, IDPOJAZDU, GODZINY, STAWKA, "
            "RODZAJPRAC, NRDOKUMENTU, TRASA, NREW, KONTRAHENT, OPIS) VALUES (1, 20250303, 20250303, 1, "
            "11.25, "
            "85, 9601, 'RZ/2025/011', 'Płock - Toruń', '01', 'Hurtownia Vistula', ''), (2, 20250310, "
            "20250310, 2, 8, 70, 9601, 'RZ/2025/012', 'Płock - Warszawa', '02', 'Meble Nowak', '')",
            "INSERT INTO zlecenia.DB (IDZLECENIA, DATAOD, DATADO, IDPOJAZDU, RODZAJPRAC, NRDOKUMENTU, TRASA, "
            "NREW, KONTRAHENT, OPIS) VALUES (1, 20250303, 20250303, 1, 9601, 'ZL/2025/031', 'Płock - Toruń', "
            "'01', 'Hurtownia Vistula', ''), (2, 20250310, 20250311, 2, 9601, 'ZL/2025/032', "
            "'Płock - Warszawa', '02', 'Meble Nowak', '')",
            "INSERT INTO cenypaliw.DB (ID, DATA, RODZAJPALIWA, BRUTTO, MIEJSCE) VALUES (1, 20250303, 9201, "
            "6.69, 'Orlen Płock'), (2, 20250620, 9201, 6.4, 'Orlen Płock'), (3, 20250311, 9202, 3.19, "
            "'Shell Toruń')",
            "INSERT INTO magazyn.DB (ID, CZESC, ILOSC, PRZYPOMNIJ, UWAGI) VALUES (1, 'Filtr oleju', 6, 2, "
            "''), "
            "(2, 'Płyn do spryskiwaczy 5 l', 1, 4, 'zamówić'), (3, 'Żarówka H7', 10, 4, '')",
            "INSERT INTO zuzycie.DB (DATA, IDPOJAZD, BAK, TANKOWANIE, LICZNIK) VALUES (20250303, 1, 12, "
            "52.3, "
            "1010), (20250620, 1, 10.5, 78.12, 24010)",
            "INSERT INTO zuzyciekm.DB (DATA, IDPOJAZD, PRZEBIEG, TANKOWANIE, LICZNIK) VALUES (20250303, 1, "
            "620, 55.8, 1010), (20250620, 1, 840, 79.2, 24010)",
            "INSERT INTO zuzyciemth.DB (DATA, IDPOJAZD, PRZEBIEG, TANKOWANIE, LICZNIK) VALUES (20250303, 1, "
            "14.5, 52.3, 1010)",
        };
    }
};
