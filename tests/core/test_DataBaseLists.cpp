// List openers: the view state that ConnectCompany sets, filter fragments in combination, the sort order,
// the locate family and the key helpers.

#include "support/TestDay.h"
#include "test_DataBaseFixture.h"

#include "core/uRegisterData.h"

#include "platform/engine/SqlRewriter.h"

#include <QDate>
#include <functional>
#include <utility>
#include <vector>

namespace {

// One row of koszty as the tests see it: the columns that a filter or the sort order looks at.
// Date is a yyyymmdd number, and RoadCard is -1 in the rows that no road card filter should find;
// addCost supplies the other columns it writes.
struct Cost {
    qint64 Vehicle;
    int Date;
    const char* Fuel; // ISFUEL
    int CostCentre;
    int RoadCard;
    const char* Driver;
    const char* Card;
};

} // namespace

class ListTest : public DataBaseTest {
protected:
    // Binds the parameters by name on the module's DBFInsertKoszty statement and returns the key
    // of the new row. Columns outside Cost get the same values in every row, such as empty texts,
    // 10 for the numbers and T for CZYVAT, so no test can tell two rows apart by them.
    qint64 addCost(const Cost& c) {
        TwriteStatement& s = dm->Statement(QStringLiteral("DBFInsertKoszty"));
        s.SetInt(QStringLiteral("IDPOJAZD"), c.Vehicle);
        s.SetInt(QStringLiteral("DATA"), c.Date);
        for (const char* t : {"RODZWYD", "NAZWATOWAR", "NRDOKUMENT", "UWAGI"})
            s.SetText(QString::fromLatin1(t), QString());
        for (const char* n : {"WARTNETTO", "WARTVAT", "WARTBRUTTO", "LICZNIK", "FUEL"})
            s.SetNumber(QString::fromLatin1(n), 10);
        s.SetText(QStringLiteral("CZYVAT"), QStringLiteral("T"));
        s.SetInt(QStringLiteral("DATAWYSTAW"), c.Date);
        s.SetInt(QStringLiteral("RODZAJPLAT"), 0);
        s.SetText(QStringLiteral("IDKARTY"), QString::fromUtf8(c.Card));
        s.SetText(QStringLiteral("IDKIEROWCY"), QString::fromUtf8(c.Driver));
        s.SetText(QStringLiteral("ISFUEL"), QString::fromLatin1(c.Fuel));
        s.SetInt(QStringLiteral("CK"), c.CostCentre);
        s.SetInt(QStringLiteral("IDDROGOWA"), c.RoadCard);
        s.Run();
        return s.lastInsertKey();
    }

    // Reopens the list first, so that the current CostListParam takes effect. The keys come in the
    // order shown, so comparing them checks the filters and the sort order together.
    QStringList costKeys() {
        dm->OpenList(QStringLiteral("DBFKoszty"));
        EXPECT_TRUE(dm->Query(QStringLiteral("DBFKoszty")).active());
        return listColumn(dm->Query(QStringLiteral("DBFKoszty")), QStringLiteral("IDKOSZT"));
    }

    static QString year() { return QString::number(TestDay.year()); }
};

TEST_F(ListTest, ConnectCompanyShowsTheCurrentYearInEveryDatedListAndNoFuelLogRows) {
    // These settings differ from what ConnectCompany should leave behind, so one that it did not
    // reset would show. The exception is OrderField of the fuel log, which must still read "kept"
    // afterwards.
    dm->Param(QStringLiteral("TripListParam")).OrderField = QStringLiteral("TRASA");
    dm->Param(QStringLiteral("TripListParam")).Ascending = false;
    dm->Param(QStringLiteral("TripListParam")).ReportFilter = QStringLiteral("AND IDKIEROWCY = :ReportValue");
    dm->Param(QStringLiteral("CostListParam")).FuelOnlyFilter = QStringLiteral("AND ISFUEL=\"T\"");
    dm->Param(QStringLiteral("FuelLogParam")).OrderField = QStringLiteral("kept");
    dm->ConnectCompany();

    const QString y = year();
    // The bounds are strict and are not dates themselves: for the year 2024 they are 20240000 and
    // 20241300, so 20240101 and 20241231 lie inside while 20231231 and 20250101 lie outside.
    const QString low = y + QStringLiteral("0000");
    const QString high = y + QStringLiteral("1300");
    const QString date = QStringLiteral("AND DATA > ") + low + QStringLiteral(" AND DATA < ") + high;
    EXPECT_EQ(dm->Param(QStringLiteral("TripListParam")).PeriodFilter, date);
    EXPECT_EQ(dm->Param(QStringLiteral("TripListParam")).OrderField, QStringLiteral("DATA"));
    EXPECT_TRUE(dm->Param(QStringLiteral("TripListParam")).Ascending);
    EXPECT_TRUE(dm->Param(QStringLiteral("TripListParam")).ReportFilter.isEmpty());
    EXPECT_TRUE(dm->Param(QStringLiteral("CostListParam")).FuelOnlyFilter.isEmpty());
    for (TqueryParam* p :
         {&dm->Param(QStringLiteral("CostListParam")), &dm->Param(QStringLiteral("RepairListParam")),
          &dm->Param(QStringLiteral("OdometerListParam")), &dm->Param(QStringLiteral("DamageListParam")),
          &dm->Param(QStringLiteral("DocumentListParam")), &dm->Param(QStringLiteral("EquipmentListParam")),
          &dm->Param(QStringLiteral("FuelPriceListParam"))})
        EXPECT_EQ(p->PeriodFilter, date);
    // These lists have a start and an end date, and both must lie in the year: an entry from
    // December to January of the next year fails the test of DATADO against the upper bound and is
    // not shown.
    const QString fromTo = QStringLiteral("AND DATAOD > ") + low + QStringLiteral(" AND DATADO < ") + high;
    for (TqueryParam* p :
         {&dm->Param(QStringLiteral("ScheduleListParam")), &dm->Param(QStringLiteral("SettlementListParam")),
          &dm->Param(QStringLiteral("OrderListParam")), &dm->Param(QStringLiteral("TimetableListParam"))})
        EXPECT_EQ(p->PeriodFilter, fromTo);
    // A row with DATAZAKUPU 0 has no purchase date and is shown whatever the year. The bounds are
    // inclusive here, which selects the same dates as the strict ones because no real date ends in
    // 0000 or 1300.
    EXPECT_EQ(dm->Param(QStringLiteral("TyreListParam")).PeriodFilter,
              QStringLiteral("AND (DATAZAKUPU=0 OR (DATAZAKUPU >= ") + low +
                  QStringLiteral(" AND DATAZAKUPU <= ") + high + QStringLiteral("))"));
    EXPECT_EQ(dm->Param(QStringLiteral("RoadCardListParam")).PeriodFilter,
              QStringLiteral("AND DATAWYST > ") + low + QStringLiteral(" AND DATAWYST < ") + high);
    for (TqueryParam* p :
         {&dm->Param(QStringLiteral("VehicleListParam")), &dm->Param(QStringLiteral("FuelCardListParam")),
          &dm->Param(QStringLiteral("PersonListParam")), &dm->Param(QStringLiteral("RateListParam")),
          &dm->Param(QStringLiteral("StockListParam"))})
        EXPECT_TRUE(p->PeriodFilter.isEmpty());
    // -1 is meant to match no vehicle, so the fuel log opens empty. The row written further down
    // has the id of an existing vehicle and a date inside the year, so its absence from the list
    // is owed to this filter.
    EXPECT_EQ(dm->Param(QStringLiteral("FuelLogParam")).VehicleFilter, QStringLiteral("AND IDPOJAZD=-1"));
    EXPECT_EQ(dm->Param(QStringLiteral("FuelLogParam")).OrderField, QStringLiteral("kept"));

    // The first and the last day of the year are in; the days around it are not.
    const qint64 car = addVehicle(QStringLiteral("WA 1"));
    // Dates are year * 10000 + month * 100 + day. For 2024 the loop writes 20231231, 20240101,
    // 20241231 and 20250101, and only the middle two may be listed.
    const int y0 = TestDay.year() * 10000;
    for (int d : {y0 - 10000 + 1231, y0 + 101, y0 + 1231, y0 + 10000 + 101})
        addCost({car, d, "", 0, -1, "", ""});
    dm->OpenList(QStringLiteral("DBFKoszty"));
    EXPECT_EQ(listColumn(dm->Query(QStringLiteral("DBFKoszty")), QStringLiteral("DATA")),
              (QStringList{QString::number(y0 + 101), QString::number(y0 + 1231)}));

    TwriteStatement& log = dm->Statement(QStringLiteral("DBFInsertZuzycie"));
    log.SetInt(QStringLiteral("DATA"), y0 + 101);
    log.SetInt(QStringLiteral("IDPOJAZD"), car);
    for (const char* n : {"BAK", "TANKOWANIE", "LICZNIK"})
        log.SetNumber(QString::fromLatin1(n), 40);
    log.Run();
    dm->OpenList(QStringLiteral("DBFZuzycie"));
    EXPECT_TRUE(dm->Query(QStringLiteral("DBFZuzycie")).active());
    EXPECT_EQ(dm->Query(QStringLiteral("DBFZuzycie")).recordCount(), 0);
    EXPECT_EQ(dm->FuelLogFirstDate, 99999999);
    EXPECT_EQ(dm->FuelLogLastDate, 0);
    EXPECT_EQ(dm->AverageConsumption, 0);
}

TEST_F(ListTest, CostFragmentsCombineAndTextValuesTravelAsParameters) {
    // Both kinds of quote stand in one registration: pasted as it is between quotes of either
    // kind, it would end the text early and break the statement.
    const QString quoted = QStringLiteral("WA \"7\" 'B'");
    const qint64 a = addVehicle(quoted);
    const qint64 b = addVehicle(QStringLiteral("KR 2"));
    const int y0 = TestDay.year() * 10000;
    // The dates rise from k1 to k4, so the keys in this order are also the order by DATA. The
    // filtered columns are spread so that combinations narrow the result: the vehicle gives k1 and
    // k2, the fuel mark k1 and k3, both together only k1.
    const QString k1 = QString::number(addCost({a, y0 + 105, "T", 3, 11, "N'1", "K1"}));
    const QString k2 = QString::number(addCost({a, y0 + 210, "", 3, -1, "N'2", ""}));
    const QString k3 = QString::number(addCost({b, y0 + 315, "T", 0, 11, "N'1", "K1"}));
    const QString k4 = QString::number(addCost({b, y0 + 420, "", 4, -1, "", ""}));

    struct Case {
        const char* Vehicle;
        QString VehicleValue;
        const char* FuelOnly;
        const char* CostCentre;
        const char* RoadCard;
        const char* Report;
        QString ReportValue;
        QStringList Keys;
    };
    const char* byVehicle = "AND NRREJ = :VehicleValue";
    // The fragments add up, each narrowing what the others leave. In the last case the vehicle KR
    // 2 leaves k3 and k4, and the card K1 then leaves k3 alone. The value ending in OR 1=1 is
    // compared as one whole text and finds no row.
    const Case cases[] = {
        {"", {}, "", "", "", "", {}, {k1, k2, k3, k4}},
        {byVehicle, quoted, "", "", "", "", {}, {k1, k2}},
        {byVehicle, QStringLiteral("WA \"7\" 'B' OR 1=1"), "", "", "", "", {}, {}},
        {"", {}, "AND ISFUEL=\"T\"", "", "", "", {}, {k1, k3}},
        {byVehicle, quoted, "AND ISFUEL=\"T\"", "", "", "", {}, {k1}},
        {"", {}, "", "AND CK=3", "", "", {}, {k1, k2}},
        {"", {}, "", "AND CK=3", "AND IDDROGOWA=11", "", {}, {k1}},
        {"",
         {},
         "",
         "",
         "AND IDDROGOWA=11",
         "AND IDKIEROWCY = :ReportValue",
         QStringLiteral("N'1"),
         {k1, k3}},
        {byVehicle,
         QStringLiteral("KR 2"),
         "",
         "",
         "",
         "AND IDKARTY = :ReportValue",
         QStringLiteral("K1"),
         {k3}},
    };
    for (const Case& c : cases) {
        // Each filter field is assigned in every round, also when it is empty; otherwise a
        // fragment from the case before would go on narrowing the list.
        TqueryParam& p = dm->Param(QStringLiteral("CostListParam"));
        p.VehicleFilter = QString::fromLatin1(c.Vehicle);
        p.VehicleValue = c.VehicleValue;
        p.FuelOnlyFilter = QString::fromLatin1(c.FuelOnly);
        p.CostCentreFilter = QString::fromLatin1(c.CostCentre);
        p.RoadCardFilter = QString::fromLatin1(c.RoadCard);
        p.ReportFilter = QString::fromLatin1(c.Report);
        p.ReportValue = c.ReportValue;
        EXPECT_EQ(costKeys(), c.Keys)
            << c.Vehicle << " " << c.FuelOnly << c.CostCentre << c.RoadCard << c.Report;
    }

    // Both directions, a column of a joined table, and names that are no column of the list.
    TqueryParam& p = dm->Param(QStringLiteral("CostListParam"));
    // A fresh TqueryParam drops the filters left by the last case. From here on all four rows are
    // listed and only their order changes.
    p = TqueryParam{};
    p.OrderField = QStringLiteral("DATA");
    p.Ascending = false;
    EXPECT_EQ(costKeys(), (QStringList{k4, k3, k2, k1}));
    // A sort field may name several columns, in either letter case and from a joined table. KR 2
    // comes before WA, and DATA orders the two costs of each vehicle: k3, k4, k1, k2.
    p.OrderField = QStringLiteral("nrrej, DATA");
    p.Ascending = true;
    EXPECT_EQ(costKeys(), (QStringList{k3, k4, k1, k2}));
    // SQL takes no parameter for a column name, so the sort field has to be checked as text, and
    // what is refused falls back to DATA. The direction is kept, hence k4 down to k1. Even A.DATA
    // is refused, although it has the form of a column with its table.
    for (const char* refused : {"DATA; DROP TABLE koszty", "A.DATA", "(SELECT 1)", "NOSUCH", ""}) {
        p.OrderField = QString::fromLatin1(refused);
        p.Ascending = false;
        EXPECT_EQ(costKeys(), (QStringList{k4, k3, k2, k1})) << refused;
        EXPECT_EQ(dm->Query(QStringLiteral("DBFKoszty")).line(13), QStringLiteral("DATA"));
    }
}

TEST_F(ListTest, RegistrationListsFilterByVehicleAndFuelPricesOrderTiesByDate) {
    const qint64 a = addVehicle(QStringLiteral("PO \"1\""));
    addVehicle(QStringLiteral("PO 2"));
    dm->Param(QStringLiteral("VehicleListParam")).VehicleFilter = QStringLiteral("AND NRREJ = :VehicleValue");
    dm->Param(QStringLiteral("VehicleListParam")).VehicleValue = QStringLiteral("PO \"1\"");
    dm->OpenList(QStringLiteral("DBFpojazdy"));
    EXPECT_EQ(listColumn(dm->Query(QStringLiteral("DBFpojazdy")), QStringLiteral("IDPOJAZD")),
              QStringList{QString::number(a)});

    // The lists that show the vehicle as one text still filter by its registration.
    TwriteStatement& s = dm->Statement(QStringLiteral("DBFInsertTerminarz"));
    // The second row has no vehicle (IDPOJAZDU 0), so the filter by registration must drop it
    // while the row of vehicle a stays.
    for (qint64 vehicle : {a, qint64(0)}) {
        for (const char* n : {"DATAOD", "DATADO", "RODZAJTERMINU", "LICZTERM"})
            s.SetInt(QString::fromLatin1(n), 0);
        s.SetInt(QStringLiteral("IDPOJAZDU"), vehicle);
        for (const char* t : {"SPRODDO", "NREW", "KONTRAHENT", "OPIS"})
            s.SetText(QString::fromLatin1(t), QString());
        s.Run();
    }
    // Copies filter and value together, because the fragment refers to :VehicleValue and cannot
    // work without it. The copy also replaces the schedule's own period filter, which would hide
    // these rows with their dates of 0.
    dm->Param(QStringLiteral("ScheduleListParam")) = dm->Param(QStringLiteral("VehicleListParam"));
    dm->Param(QStringLiteral("ScheduleListParam")).OrderField = QStringLiteral("POJAZD");
    dm->OpenList(QStringLiteral("DBFTerminarz"));
    EXPECT_EQ(listColumn(dm->Query(QStringLiteral("DBFTerminarz")), QStringLiteral("POJAZD")),
              QStringList{QStringLiteral("PO \"1\" Fiat Ducato")});

    TwriteStatement& price = dm->Statement(QStringLiteral("DBFInsertCenyPaliw"));
    const struct {
        int Date;
        int Kind;
    } prices[] = {{20240303, 2}, {20240101, 2}, {20240202, 2}, {20240505, 1}};
    for (const auto& p : prices) {
        price.SetInt(QStringLiteral("DATA"), p.Date);
        price.SetInt(QStringLiteral("RODZAJPALIWA"), p.Kind);
        price.SetNumber(QStringLiteral("BRUTTO"), 6.5);
        price.SetText(QStringLiteral("MIEJSCE"), QString());
        price.Run();
    }
    // An empty view state has no period filter, so the prices of 2024 are listed whatever year the
    // tests run in. It sorts ascending until told otherwise.
    dm->Param(QStringLiteral("FuelPriceListParam")) = TqueryParam{};
    dm->Param(QStringLiteral("FuelPriceListParam")).OrderField = QStringLiteral("RODZAJPALIWA");
    dm->OpenList(QStringLiteral("DBFCenyPaliw"));
    EXPECT_EQ(listColumn(dm->Query(QStringLiteral("DBFCenyPaliw")), QStringLiteral("DATA")),
              (QStringList{"20240505", "20240101", "20240202", "20240303"}));
    // Descending order turns round the fuel kind only: kind 2 now comes before kind 1, but the
    // three rows of kind 2 stay in rising date order, 20240101 to 20240303.
    dm->Param(QStringLiteral("FuelPriceListParam")).Ascending = false;
    dm->OpenList(QStringLiteral("DBFCenyPaliw"));
    EXPECT_EQ(listColumn(dm->Query(QStringLiteral("DBFCenyPaliw")), QStringLiteral("DATA")),
              (QStringList{"20240101", "20240202", "20240303", "20240505"}));
}

// Only a list with a template is filled and opened by name; the dictionary has its own opener.
TEST_F(ListTest, OpenListRefusesANameWithoutATemplateOrAList) {
    for (const char* name : {"DBFSlowniki", "DBFnieMa"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(dm->OpenList(QString::fromLatin1(name)), std::invalid_argument);
    }
    EXPECT_FALSE(dm->Query(QStringLiteral("DBFSlowniki")).active());
    dm->OpenList(QStringLiteral("DBFKoszty"));
    EXPECT_TRUE(dm->Query(QStringLiteral("DBFKoszty")).active());
}

TEST_F(ListTest, LocateKeysAndMaximumKeys) {
    // An empty table gives 0, which a caller can tell apart from the -1 of a failed query below.
    // The table name is accepted in capitals without extension here, and in small letters with .DB
    // further down.
    EXPECT_EQ(dm->GetMaxId(QStringLiteral("KOSZTY"), QStringLiteral("IDKOSZT")), 0);
    const qint64 car = addVehicle(QStringLiteral("GD 1"));
    dm->Param(QStringLiteral("CostListParam")).PeriodFilter.clear();
    QList<qint64> keys;
    for (int d : {20240101, 20240102, 20240103})
        keys.append(addCost({car, d, "", 0, -1, "", ""}));
    EXPECT_EQ(dm->GetMaxId(QStringLiteral("koszty.DB"), QStringLiteral("IDKOSZT")), keys.last());

    dm->OpenList(QStringLiteral("DBFKoszty"));
    // recNo counts from 0, so the second of three keys is row 1. A key that is not there moves to
    // the last row instead of staying put; first() is called in between to make that move visible.
    dm->Locate(QStringLiteral("DBFKoszty"), keys[1]);
    EXPECT_EQ(dm->Query(QStringLiteral("DBFKoszty")).recNo(), 1);
    dm->Query(QStringLiteral("DBFKoszty")).first();
    dm->Locate(QStringLiteral("DBFKoszty"), keys.last() + 100);
    EXPECT_EQ(dm->Query(QStringLiteral("DBFKoszty")).recNo(), 2); // the last row
    dm->OpenList(QStringLiteral("DBFpojazdy"));
    dm->Locate(QStringLiteral("DBFpojazdy"), QString::number(car));
    EXPECT_EQ(dm->Query(QStringLiteral("DBFpojazdy")).fieldByName(QStringLiteral("NRREJ")).asString(),
              QStringLiteral("GD 1"));

    EXPECT_TRUE(
        dm->RecordExistsText(QStringLiteral("GD 1"), QStringLiteral("pojazdy"), QStringLiteral("NRREJ")));
    // With this text pasted into the statement the condition would hold for every vehicle and the
    // answer would be yes. As a parameter it is just a registration that no vehicle has.
    EXPECT_FALSE(dm->RecordExistsText(QStringLiteral("GD 1' OR '1'='1"), QStringLiteral("pojazdy"),
                                      QStringLiteral("NRREJ")));
    EXPECT_TRUE(dm->RecordExistsInt(car, QStringLiteral("pojazdy"), QStringLiteral("IDPOJAZD")));
    EXPECT_FALSE(dm->RecordExistsInt(car + 1, QStringLiteral("pojazdy"), QStringLiteral("IDPOJAZD")));
    // A failing test says yes, so that no duplicate slips in.
    EXPECT_TRUE(dm->RecordExistsInt(1, QStringLiteral("nosuchtable"), QStringLiteral("ID")));

    expectErrorBox();
    EXPECT_EQ(dm->GetMaxId(QStringLiteral("nosuchtable"), QStringLiteral("ID")), -1);
    EXPECT_TRUE(errorLog().contains(QStringLiteral("[0000000801]  ")));
    EXPECT_THROW(dm->GetMaxId(QStringLiteral("koszty; DELETE FROM koszty"), QStringLiteral("ID")),
                 std::invalid_argument);
}

TEST_F(ListTest, FuelLogSummaries) {
    const qint64 car = addVehicle(QStringLiteral("WE 5"));
    for (TqueryParam* p :
         {&dm->Param(QStringLiteral("FuelLogParam")), &dm->Param(QStringLiteral("FuelLogKmParam")),
          &dm->Param(QStringLiteral("FuelLogMthParam"))}) {
        p->VehicleFilter = QStringLiteral("AND IDPOJAZD = %1").arg(car);
        p->PeriodFilter.clear();
    }
    auto tank = [&](int date, double before, double refuelled, double odometer) {
        TwriteStatement& s = dm->Statement(QStringLiteral("DBFInsertZuzycie"));
        s.SetInt(QStringLiteral("DATA"), date);
        s.SetInt(QStringLiteral("IDPOJAZD"), car);
        s.SetNumber(QStringLiteral("BAK"), before);
        s.SetNumber(QStringLiteral("TANKOWANIE"), refuelled);
        s.SetNumber(QStringLiteral("LICZNIK"), odometer);
        s.Run();
    };
    tank(20240110, 10, 40, 1000);
    dm->OpenList(QStringLiteral("DBFZuzycie"));
    EXPECT_EQ(dm->FuelLogFirstDate, 20240110);
    EXPECT_EQ(dm->FuelLogLastDate, 20240110);
    EXPECT_EQ(dm->AverageConsumption, 0); // one row: no distance
    // By date the readings are 700, 1000 and 1500. The fuel used is the first tank content plus
    // what was filled in before the last stop, less the 5 still left at that stop: 20 + 30 + 40 -
    // 5 = 85 litres, or 10.625 per 100 km. The last 45 litres are not burnt yet and do not count.
    tank(20240120, 5, 45, 1500);
    tank(20240105, 20, 30, 700); // written out of order, listed by date
    dm->OpenList(QStringLiteral("DBFZuzycie"));
    EXPECT_EQ(dm->FuelLogFirstDate, 20240105);
    EXPECT_EQ(dm->FuelLogLastDate, 20240120);
    // 20 + (30 + 40 + 45) - 45 - 5 litres over 800 km
    EXPECT_DOUBLE_EQ(dm->AverageConsumption, 85.0 / 800 * 100);
    EXPECT_EQ(dm->Query(QStringLiteral("DBFZuzycie")).recNo(), 0);

    // The two logs differ in the unit of the result, so one loop covers both: consumption per 100
    // units of PRZEBIEG for the first, per single unit for the second. The tuples hold pointers,
    // so the module's own queries and statements are used, not copies.
    for (auto [list, insert, perUnit] :
         {std::tuple{&dm->Query(QStringLiteral("DBFZuzycieKm")),
                     &dm->Statement(QStringLiteral("DBFInsertZuzycieKm")), 100.0},
          std::tuple{&dm->Query(QStringLiteral("DBFZuzycieMth")),
                     &dm->Statement(QStringLiteral("DBFInsertZuzycieMth")), 1.0}}) {
        dm->OpenList(list->objectName());
        EXPECT_EQ(dm->AverageConsumption, 0);
        for (auto [date, distance, used] :
             {std::tuple{20240201, 300.0, 24.0}, std::tuple{20240202, 100.0, 6.0}}) {
            insert->SetInt(QStringLiteral("DATA"), date);
            insert->SetInt(QStringLiteral("IDPOJAZD"), car);
            insert->SetNumber(QStringLiteral("PRZEBIEG"), distance);
            insert->SetNumber(QStringLiteral("TANKOWANIE"), used);
            insert->SetNumber(QStringLiteral("LICZNIK"), 0);
            insert->Run();
        }
        dm->OpenList(list->objectName());
        EXPECT_EQ(list->recordCount(), 2);
        // The average is taken over the totals, not over the days: (24 + 6) / (300 + 100) is
        // 0.075, or 7.5 per 100, whereas the mean of the daily figures 8 and 6 would be 7.
        EXPECT_DOUBLE_EQ(dm->AverageConsumption, 30.0 / 400 * perUnit);
        EXPECT_EQ(dm->FuelLogFirstDate, 20240201);
        EXPECT_EQ(dm->FuelLogLastDate, 20240202);
    }
}

// The sample company that the build generated.
class SampleCompanyListTest : public DataBaseTest {
protected:
    TemplateCompany::Kind kind() const override { return TemplateCompany::Kind::Demo; }

    struct Tlist {
        QString List;
        QString Param;
    };
    // Every register list with its view state.
    static std::vector<Tlist> everyList() {
        std::vector<Tlist> lists;
        for (const TregisterData& r : RegisterData())
            if (!r.List.Name.isEmpty() && !r.View.Name.isEmpty())
                lists.push_back({r.List.Name, r.View.Name});
        return lists;
    }

    // Every list shows all its rows; the fuel logs those of the first vehicle they have.
    void showEveryRow() {
        openAllPeriods();
        const struct {
            TqueryParam* Param;
            const char* Table;
        } logs[] = {{&dm->Param(QStringLiteral("FuelLogParam")), "zuzycie"},
                    {&dm->Param(QStringLiteral("FuelLogKmParam")), "zuzyciekm"},
                    {&dm->Param(QStringLiteral("FuelLogMthParam")), "zuzyciemth"}};
        // ConnectCompany filters the fuel log to vehicle -1, so a vehicle that has rows must be
        // set before anything is shown. ASSERT_FALSE leaves only this helper when it fails; the
        // test that called it goes on.
        for (const auto& log : logs) {
            const QStringList vehicles =
                column(QStringLiteral("SELECT IDPOJAZD FROM %1").arg(QString::fromLatin1(log.Table)));
            ASSERT_FALSE(vehicles.isEmpty()) << log.Table;
            log.Param->VehicleFilter = QStringLiteral("AND IDPOJAZD = ") + vehicles.first();
        }
    }

    // Marks NULL visibly, since toString() gives an empty text for it and a NULL could then pass
    // for an empty value in the comparisons.
    static QString shown(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }

    // One column of every row, in the order the query gives them.
    static QStringList valuesAt(engine::Query& q, int c) {
        QStringList out;
        for (int row = 0; row < q.recordCount(); ++row)
            out.append(shown(q.value(row, c)));
        return out;
    }

    // Every value of every row, in the order the query gives them.
    static QStringList rows(engine::Query& q) {
        QStringList out;
        for (int row = 0; row < q.recordCount(); ++row) {
            QStringList values;
            for (int c = 0; c < q.fieldNames().size(); ++c)
                values.append(shown(q.value(row, c)));
            out.append(values.join(QLatin1Char('|')));
        }
        return out;
    }
};

TEST_F(SampleCompanyListTest, EveryListShowsTheSampleRowsAndKeepsRowsWhoseVehicleIsGone) {
    showEveryRow();
    for (const Tlist& l : everyList()) {
        dm->OpenList(l.List);
        const engine::Query& list = dm->Query(l.List);
        EXPECT_TRUE(list.active());
        EXPECT_GT(list.recordCount(), 0) << list.line(0).toStdString();
    }

    // A cost whose vehicle was deleted is still listed, without registration and make.
    dm->OpenList(QStringLiteral("DBFKoszty"));
    const QString cost =
        dm->Query(QStringLiteral("DBFKoszty")).fieldByName(QStringLiteral("IDKOSZT")).asString();
    const qint64 car =
        dm->Query(QStringLiteral("DBFKoszty")).fieldByName(QStringLiteral("IDPOJAZD")).asInteger();
    dm->Statement(QStringLiteral("DBFDeletePojazdy")).SetKeyInt(QStringLiteral("IDPOJAZD"), car);
    dm->Statement(QStringLiteral("DBFDeletePojazdy")).Run();
    dm->OpenList(QStringLiteral("DBFKoszty"));
    dm->Locate(QStringLiteral("DBFKoszty"), cost.toLongLong());
    // Locate ends on the last row when the key is missing, so the key itself has to be compared
    // first; without that, the empty registration and make might belong to some other cost.
    EXPECT_EQ(dm->Query(QStringLiteral("DBFKoszty")).fieldByName(QStringLiteral("IDKOSZT")).asString(), cost);
    EXPECT_EQ(dm->Query(QStringLiteral("DBFKoszty")).fieldByName(QStringLiteral("NRREJ")).asString(),
              QString());
    EXPECT_EQ(dm->Query(QStringLiteral("DBFKoszty")).fieldByName(QStringLiteral("MARKA")).asString(),
              QString());
}

// Number columns sort without the Polish collation, so that an index can serve them; every list, sorted by
// any of its columns either way, shows its rows exactly as with the collation on every term. The sample
// company gets texts whose Polish order differs from their byte order, and NULLs.
TEST_F(SampleCompanyListTest, EveryListSortsByEveryColumnAsWithThePolishOrderOnEveryTerm) {
    // In byte order Ł and ż come after every ASCII letter, so these registrations would sort LA,
    // MA, ZA, ŁA, ża. The Polish collation puts ŁA between LA and MA.
    const QStringList added = QString::fromUtf8("MA 300,ŁA 200,LA 100,ża 400,ZA 500").split(QLatin1Char(','));
    for (const QString& registration : added)
        addVehicle(registration, QString::fromUtf8("Łada"));
    exec(QStringLiteral("INSERT INTO koszty (IDPOJAZD, DATA, NAZWATOWAR) VALUES (999999, NULL, 'Śruby')"));
    exec(QStringLiteral("INSERT INTO koszty (IDPOJAZD, NAZWATOWAR, WARTNETTO) VALUES (1, 'Łożysko', NULL)"));
    exec(QStringLiteral("INSERT INTO osobowa (NREW, NAZWISKO, IMIE) VALUES ('Z1', 'Łukasik', NULL)"));
    // Needed for the rows with NULL dates: a comparison such as DATA > x is not true for NULL, so
    // a period filter would drop them before the sort is tested.
    showEveryRow();

    for (const Tlist& l : everyList()) {
        engine::Query& list = dm->Query(l.List);
        dm->OpenList(l.List);
        ASSERT_TRUE(list.active());
        for (const QString& name : list.fieldNames()) {
            for (const bool ascending : {true, false}) {
                TqueryParam& param = dm->Param(l.Param);
                param.OrderField = name;
                param.Ascending = ascending;
                dm->OpenList(l.List);
                ASSERT_TRUE(list.active()) << name.toStdString();
                // Runs the list's own statement once more by way of rewriteSql, which puts the
                // collation on every sort term. The result is the reference for what the list
                // shows.
                engine::Query everyTerm(&dm->DatabaseFirma);
                everyTerm.setSql(engine::rewriteSql(list.sqlText()).statements.join(QStringLiteral(";\n")));
                everyTerm.open();
                // The same rows with the same sort values in the same order; rows equal in every sort term
                // may come in another order, which SQL leaves open either way.
                const QString term = list.sqlText()
                                         .section(QStringLiteral("ORDER BY"), -1)
                                         .simplified()
                                         .section(QLatin1Char(' '), 0, 0);
                const int sorted = list.fieldByName(term).index();
                EXPECT_EQ(valuesAt(list, sorted), valuesAt(everyTerm, sorted))
                    << list.sqlText().toStdString();
                // Order does not matter here: both sides are sorted as texts, so rows with equal
                // sort values may have changed places, but a row missing, doubled or altered still
                // shows.
                QStringList ours = rows(list), theirs = rows(everyTerm);
                ours.sort();
                theirs.sort();
                EXPECT_EQ(ours, theirs) << list.sqlText().toStdString();
            }
        }
    }

    dm->Param(QStringLiteral("VehicleListParam")).OrderField = QStringLiteral("NRREJ");
    dm->Param(QStringLiteral("VehicleListParam")).Ascending = true;
    dm->OpenList(QStringLiteral("DBFpojazdy"));
    // The comparison above would also pass if both sides were wrong in the same way, so the order
    // is checked once against a fixed list. The sample's own vehicles are skipped, which leaves
    // the order of the added ones as it was.
    QStringList ours;
    for (const QString& r : listColumn(dm->Query(QStringLiteral("DBFpojazdy")), QStringLiteral("NRREJ")))
        if (added.contains(r))
            ours.append(r);
    EXPECT_EQ(ours, QString::fromUtf8("LA 100,ŁA 200,MA 300,ZA 500,ża 400").split(QLatin1Char(',')));
}

// The fuel logs and the calculations over them read one vehicle's days, and the fuel prices their order,
// through an index of the table's own file, so none sorts a whole table before its first row.
TEST_F(SampleCompanyListTest, FuelLogsAndPricesReadTheirRowsInOrderThroughAnIndex) {
    // Each fuel log shows a vehicle it has rows of, in the period the page opens with.
    for (const auto& [view, table] :
         {std::pair{"FuelLogParam", "zuzycie"}, std::pair{"FuelLogKmParam", "zuzyciekm"},
          std::pair{"FuelLogMthParam", "zuzyciemth"}}) {
        const QStringList vehicles =
            column(QStringLiteral("SELECT IDPOJAZD FROM %1").arg(QLatin1String(table)));
        ASSERT_FALSE(vehicles.isEmpty()) << table;
        // Only the vehicle filter is changed. openAllPeriods must not be called in this test,
        // because the expected plans contain DATA>? AND DATA<?, which comes from the period
        // filter.
        dm->Param(QLatin1String(view)).VehicleFilter = QStringLiteral("AND IDPOJAZD = ") + vehicles.first();
    }

    using D = TmyDataBase;
    // Returns a function and not a query, so that nothing runs until its case does; the cases
    // share the module's state and would disturb one another if opened in advance. The switch
    // comes before OpenList, as it decides which of the two tables the list reads.
    const auto list = [this](const char* name, void (D::*useLpg)(bool), bool lpg) {
        return [this, name, useLpg, lpg]() -> engine::Query& {
            (dm.get()->*useLpg)(lpg);
            dm->OpenList(QLatin1String(name));
            return dm->Query(QLatin1String(name));
        };
    };
    const auto prices = [this](const QString& reportFilter) {
        return [this, reportFilter]() -> engine::Query& {
            dm->Param(QStringLiteral("FuelPriceListParam")).ReportFilter = reportFilter;
            dm->OpenList(QStringLiteral("DBFCenyPaliw"));
            return dm->Query(QStringLiteral("DBFCenyPaliw"));
        };
    };
    const struct {
        std::function<engine::Query&()> Run;
        const char* Plan; // the step over the table, which must not be followed by a sort
    } cases[] = {
        {list("DBFZuzycie", &D::UseLpgFuelLog, false),
         "SEARCH TABLE zuzycie USING INDEX zuzycie_IDPOJAZD_DATA (IDPOJAZD=? AND DATA>? AND DATA<?)"},
        {list("DBFZuzycie", &D::UseLpgFuelLog, true),
         "SEARCH TABLE zuzycielpg USING INDEX zuzycielpg_IDPOJAZD_DATA (IDPOJAZD=? AND DATA>? AND DATA<?)"},
        {list("DBFZuzycieKm", &D::UseLpgFuelLogKm, false),
         "SEARCH TABLE zuzyciekm USING INDEX zuzyciekm_IDPOJAZD_DATA (IDPOJAZD=? AND DATA>? AND DATA<?)"},
        {list("DBFZuzycieKm", &D::UseLpgFuelLogKm, true),
         "SEARCH TABLE zuzyciekmlpg USING INDEX zuzyciekmlpg_IDPOJAZD_DATA (IDPOJAZD=? AND DATA>? AND "
         "DATA<?)"},
        {list("DBFZuzycieMth", &D::UseLpgFuelLogMth, false),
         "SEARCH TABLE zuzyciemth USING INDEX zuzyciemth_IDPOJAZD_DATA (IDPOJAZD=? AND DATA>? AND DATA<?)"},
        {list("DBFZuzycieMth", &D::UseLpgFuelLogMth, true),
         "SEARCH TABLE zuzyciemthlpg USING INDEX zuzyciemthlpg_IDPOJAZD_DATA (IDPOJAZD=? AND DATA>? AND "
         "DATA<?)"},
        // the consumption shown beside each row: the refuelling before it, newest first
        {[&]() -> engine::Query& {
             // The list has to be open on a row first, because the text is worked out for the
             // current row. FuelUseGetText is called for what it leaves behind: the query in
             // DBFzuzycieTemp, whose plan is then examined.
             list("DBFZuzycie", &D::UseLpgFuelLog, false)();
             dm->FuelUseGetText(
                 dm->Query(QStringLiteral("DBFZuzycie")).fieldByName(QStringLiteral("ZUZYCIE")));
             return dm->DBFzuzycieTemp;
         },
         "SEARCH TABLE zuzycie USING INDEX zuzycie_IDPOJAZD_DATA (IDPOJAZD=? AND DATA>? AND DATA<?)"},
        // the odometer an entry by distance starts from
        {[&]() -> engine::Query& {
             list("DBFZuzycieKm", &D::UseLpgFuelLogKm, false)();
             dm->LastOdometerBefore(20240101);
             return dm->DBFZuzycieKmLast;
         },
         "SEARCH TABLE zuzyciekm USING INDEX zuzyciekm_IDPOJAZD_DATA (IDPOJAZD=? AND DATA<?)"},
        // the page: the period's prices by fuel kind and date; the printout of one fuel kind
        {prices({}), "SCAN TABLE cenypaliw AS C USING INDEX cenypaliw_RODZAJPALIWA_DATA"},
        {prices(QStringLiteral("AND RODZAJPALIWA=1")),
         "SEARCH TABLE cenypaliw AS C USING INDEX cenypaliw_RODZAJPALIWA_DATA (RODZAJPALIWA=? AND "
         "DATA>? AND DATA<?)"},
    };
    for (const auto& c : cases) {
        engine::Query& q = c.Run();
        ASSERT_TRUE(q.active()) << c.Plan;
        engine::Query plan(&dm->DatabaseFirma);
        // Asks for the plan of the very statement that was run. The engine writes ? for each
        // compared value, whether it is a literal or a parameter, so the expected texts hold for
        // any vehicle and year.
        plan.setSql(QStringLiteral("EXPLAIN QUERY PLAN ") + q.sqlText());
        plan.open();
        QStringList steps;
        for (plan.first(); !plan.eof(); plan.next())
            steps << plan.fieldByName(QStringLiteral("detail")).asString();
        // Other steps, such as look-ups in joined tables, may stand beside the expected one. A
        // sort would appear as a step with TEMP B-TREE, so none of those may be there even when
        // the index is used.
        EXPECT_TRUE(steps.contains(QLatin1String(c.Plan))) << steps.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(steps.filter(QStringLiteral("TEMP B-TREE")).isEmpty())
            << steps.join(QLatin1Char('\n')).toStdString();
    }
}
