// Fuel-log families and their LPG tables, the same-day merge, consumption, trip rates, display texts and
// the notes store of the data module.

#include "support/StockShell.h"
#include "test_DataBaseFixture.h"

#include <QLocale>
#include <QRegularExpression>
#include <iterator>
#include <sqlcipher/sqlite3.h>
#include <type_traits>

namespace {

// "12.50" as the lists show it with the system's decimal separator.
QString shown(const char* number) {
    return QString::fromLatin1(number).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

int occurrences(const QString& text, const QString& table) {
    // The lookbehind refuses a word character or dot before the name, and ".DB" must follow it at
    // once. So "zuzycie" is not counted inside "zuzycielpg.DB" or "zuzyciekm.DB", which share its
    // beginning.
    return int(
        text.count(QRegularExpression(QStringLiteral("(?<![\\w.])") + table + QStringLiteral("\\.DB\\b"),
                                      QRegularExpression::CaseInsensitiveOption)));
}

} // namespace

// Gives each test one vehicle and limits all three fuel logs to it, with helpers that add
// refuellings and make a table refuse writes.
class CalcTest : public DataBaseTest {
protected:
    void SetUp() override {
        DataBaseTest::SetUp();
        car = addVehicle(QStringLiteral("WE 100"));
        // The period is cleared because the tests use fixed dates in 2023 and 2024, which a period
        // filter could hide. The vehicle filter stays in force until a test changes it, so rows of
        // a second vehicle must not show up in results.
        for (TqueryParam* p :
             {&dm->Param(QStringLiteral("FuelLogParam")), &dm->Param(QStringLiteral("FuelLogKmParam")),
              &dm->Param(QStringLiteral("FuelLogMthParam"))}) {
            p->VehicleFilter = QStringLiteral("AND IDPOJAZD = %1").arg(car);
            p->PeriodFilter.clear();
        }
    }

    // Inserts through the family's insert statement, so the row goes wherever the family is switched.
    void refuel(TwriteStatement& insert, int date, double first, double refuelled, double odometer,
                qint64 vehicle = 0) {
        // The family is told by the address of the statement, so pass the reference that
        // dm->Statement returns and not a copy. Only the continuous log names its first amount
        // BAK; the distance and the Mth log call it PRZEBIEG.
        const bool continuous = &insert == &dm->Statement(QStringLiteral("DBFInsertZuzycie"));
        insert.SetInt(QStringLiteral("DATA"), date);
        // A vehicle of 0 stands for the car made in SetUp.
        insert.SetInt(QStringLiteral("IDPOJAZD"), vehicle ? vehicle : car);
        insert.SetNumber(continuous ? QStringLiteral("BAK") : QStringLiteral("PRZEBIEG"), first);
        insert.SetNumber(QStringLiteral("TANKOWANIE"), refuelled);
        insert.SetNumber(QStringLiteral("LICZNIK"), odometer);
        insert.Run();
    }

    // Installs a trigger in the table file itself that refuses the statement (UPDATE or INSERT) when
    // condition holds, so the next write of the module fails half-way.
    void refuse(const QString& table, const char* statement, const QString& condition = QStringLiteral("1")) {
        // A plain SQLCipher connection beside the data module's own. The trigger is stored in the
        // file, so it goes on working for the module after this connection is closed.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QStringLiteral("%1/%2.DB").arg(company, table).toUtf8().constData(), &db),
                  SQLITE_OK);
        // The key has to come before the first statement that reads the file, or SQLCipher cannot
        // decrypt it. RAISE(ABORT) undoes only the statement that hit the trigger and leaves an
        // open transaction open, so earlier writes vanish only if the module rolls back itself.
        // Inside its own file the table has no ".DB" in its name.
        const QString sql = QStringLiteral("PRAGMA key = '%1'; CREATE TRIGGER refuse BEFORE %2 ON %3 WHEN %4"
                                           " BEGIN SELECT RAISE(ABORT, 'refused'); END;")
                                .arg(password, QString::fromLatin1(statement), table, condition);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
            << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    qint64 car = 0;
};

// Switches one family at a time to LPG and looks at the SQL of all three, so a switch that touches
// a neighbour's statements shows as well as one that misses a statement of its own.
TEST_F(CalcTest, EachFuelLogFamilySwitchesItsOwnStatementsToTheLpgTable) {
    struct Family {
        // A pointer to the family's switch method, so one loop can drive all three families.
        void (TmyDataBase::*use)(bool);
        QList<engine::Query*> statements;
        QString liquid, lpg;
    };
    const QList<Family> families{
        {&TmyDataBase::UseLpgFuelLog,
         {&dm->Query(QStringLiteral("DBFZuzycie")), &dm->Statement(QStringLiteral("DBFInsertZuzycie")),
          &dm->Statement(QStringLiteral("DBFUpdateZuzycie")),
          &dm->Statement(QStringLiteral("DBFDeleteZuzycie")), &dm->Query(QStringLiteral("DBFzuzycieSUMA")),
          &dm->DBFzuzycieTemp},
         QStringLiteral("zuzycie"),
         QStringLiteral("zuzycielpg")},
        {&TmyDataBase::UseLpgFuelLogKm,
         {&dm->Query(QStringLiteral("DBFZuzycieKm")), &dm->Statement(QStringLiteral("DBFInsertZuzycieKm")),
          &dm->Statement(QStringLiteral("DBFUpdateZuzycieKm")),
          &dm->Statement(QStringLiteral("DBFDeleteZuzycieKm")),
          &dm->Query(QStringLiteral("DBFZuzycieKmSUMA")), &dm->DBFZuzycieKmLast},
         QStringLiteral("zuzyciekm"),
         QStringLiteral("zuzyciekmlpg")},
        {&TmyDataBase::UseLpgFuelLogMth,
         {&dm->Query(QStringLiteral("DBFZuzycieMth")), &dm->Statement(QStringLiteral("DBFInsertZuzycieMth")),
          &dm->Statement(QStringLiteral("DBFUpdateZuzycieMth")),
          &dm->Statement(QStringLiteral("DBFDeleteZuzycieMth")),
          &dm->Query(QStringLiteral("DBFZuzycieMthSUMA"))},
         QStringLiteral("zuzyciemth"),
         QStringLiteral("zuzyciemthlpg")},
    };
    auto texts = [&] {
        QStringList all;
        for (const Family& f : families)
            for (engine::Query* q : f.statements)
                all << q->sqlText();
        return all;
    };
    // Copies of the SQL on liquid fuel, against which the texts are compared after each switch
    // back.
    const QStringList before = texts();

    for (int switched = 0; switched < families.size(); ++switched) {
        // The family is switched on twice in a row, because a repeated call must not rewrite the
        // table name again.
        SCOPED_TRACE(families[switched].lpg.toStdString());
        (dm.get()->*families[switched].use)(true);
        (dm.get()->*families[switched].use)(true);
        for (int f = 0; f < families.size(); ++f)
            for (engine::Query* q : families[f].statements) {
                const QString sql = q->sqlText();
                // Each statement names its table exactly once. The switched family must count 1
                // for the LPG name and 0 for the liquid one, and the other two families the
                // reverse.
                EXPECT_EQ(occurrences(sql, families[f].lpg), f == switched ? 1 : 0) << sql.toStdString();
                EXPECT_EQ(occurrences(sql, families[f].liquid), f == switched ? 0 : 1) << sql.toStdString();
            }
        (dm.get()->*families[switched].use)(false);
        // Switching back must restore every statement of every family letter for letter, which
        // also gives the next round a clean start.
        EXPECT_EQ(texts(), before);
    }
    EXPECT_FALSE(dm->LpgMode || dm->LpgModeKm || dm->LpgModeMth);
}

// Only the continuous log is switched, so its refuelling of 40 must land in the LPG table while
// the distance log's 21 stays in the liquid one.
TEST_F(CalcTest, AnLpgLogWritesListsAndCountsOnlyItsOwnTable) {
    dm->UseLpgFuelLog(true);
    refuel(dm->Statement(QStringLiteral("DBFInsertZuzycie")), 20240110, 5, 40, 1000);
    refuel(dm->Statement(QStringLiteral("DBFInsertZuzycieKm")), 20240110, 300, 21,
           1000); // the distance log stays on liquid fuel
    EXPECT_EQ(column(QStringLiteral("SELECT TANKOWANIE FROM zuzycielpg.DB")),
              QStringList{QStringLiteral("40")});
    EXPECT_TRUE(column(QStringLiteral("SELECT TANKOWANIE FROM zuzycie.DB")).isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT TANKOWANIE FROM zuzyciekm.DB")),
              QStringList{QStringLiteral("21")});

    dm->OpenList(QStringLiteral("DBFZuzycie"));
    EXPECT_EQ(dm->Query(QStringLiteral("DBFZuzycie")).recordCount(), 1);
    // OpenList also works out the first and last date of the log, so these fields are valid only
    // after the list was opened.
    EXPECT_EQ(dm->FuelLogFirstDate, 20240110);
    dm->Query(QStringLiteral("DBFzuzycieSUMA"))
        .setLine(1, dm->Param(QStringLiteral("FuelLogParam")).VehicleFilter);
    dm->Query(QStringLiteral("DBFzuzycieSUMA")).open();
    EXPECT_EQ(dm->Query(QStringLiteral("DBFzuzycieSUMA")).field(0).asInteger(), 1);
    EXPECT_EQ(dm->Query(QStringLiteral("DBFzuzycieSUMA")).field(1).asFloat(), 40);

    // Back on liquid fuel the continuous log is empty: no dates, no average.
    dm->UseLpgFuelLog(false);
    dm->OpenList(QStringLiteral("DBFZuzycie"));
    EXPECT_EQ(dm->Query(QStringLiteral("DBFZuzycie")).recordCount(), 0);
    // An empty list leaves the first date above and the last date below every real yyyymmdd date,
    // so code that uses them must expect first to be greater than last.
    EXPECT_EQ(dm->FuelLogFirstDate, 99999999);
    EXPECT_EQ(dm->FuelLogLastDate, 0);
    EXPECT_EQ(dm->AverageConsumption, 0);
}

// Runs the same merge through the three families on both fuels, six tables in all, and looks at
// the other fuel's table each time.
TEST_F(CalcTest, ASecondRefuellingOfTheDayIsAddedIntoTheRowOfItsFamilyAndFuelKind) {
    struct Family {
        void (TmyDataBase::*use)(bool);
        TwriteStatement* insert;
        bool (TmyDataBase::*exists)(int, qint64);
        bool (TmyDataBase::*add)(int, qint64, double, double, double);
        const char* liquid;
        const char* lpg;
        const char* first;
    };
    const Family families[] = {
        {&TmyDataBase::UseLpgFuelLog, &dm->Statement(QStringLiteral("DBFInsertZuzycie")),
         &TmyDataBase::FuelLogDayExists, &TmyDataBase::AddToFuelLogDay, "zuzycie.DB", "zuzycielpg.DB", "BAK"},
        {&TmyDataBase::UseLpgFuelLogKm, &dm->Statement(QStringLiteral("DBFInsertZuzycieKm")),
         &TmyDataBase::FuelLogKmDayExists, &TmyDataBase::AddToFuelLogKmDay, "zuzyciekm.DB", "zuzyciekmlpg.DB",
         "PRZEBIEG"},
        {&TmyDataBase::UseLpgFuelLogMth, &dm->Statement(QStringLiteral("DBFInsertZuzycieMth")),
         &TmyDataBase::FuelLogMthDayExists, &TmyDataBase::AddToFuelLogMthDay, "zuzyciemth.DB",
         "zuzyciemthlpg.DB", "PRZEBIEG"},
    };
    const qint64 van = addVehicle(QStringLiteral("WE 200"));
    // column() returns only the first column of a row, so printf packs five values into one text.
    // QString::arg fills in %1 and leaves the %d and %g of SQLite's printf as they are.
    const QString columns =
        QStringLiteral("printf('%d %d %g %g %g', IDPOJAZD, DATA, %1, TANKOWANIE, LICZNIK)");
    for (const Family& f : families) {
        for (const bool lpg : {false, true}) {
            SCOPED_TRACE(lpg ? f.lpg : f.liquid);
            const QString table = QString::fromLatin1(lpg ? f.lpg : f.liquid);
            const QString other = QString::fromLatin1(lpg ? f.liquid : f.lpg);
            const QString cols = columns.arg(QString::fromLatin1(f.first));
            (dm.get()->*f.use)(lpg);
            refuel(*f.insert, 20240301, 10, 30, 1500);
            // Without this row a merge that searched by date alone would pass unnoticed.
            refuel(*f.insert, 20240301, 1, 1, 900, van); // the same day of another vehicle
            EXPECT_TRUE((dm.get()->*f.exists)(20240301, car));
            EXPECT_FALSE((dm.get()->*f.exists)(20240302, car));

            EXPECT_TRUE((dm.get()->*f.add)(20240301, car, 5, 40, 1480));
            // The first amount and the refuelling are added, 10 + 5 = 15 and 30 + 40 = 70, but the
            // odometer keeps the higher reading, 1500 over 1480. The van's row of the same day
            // stays as it was.
            EXPECT_EQ(column(QStringLiteral("SELECT %1 FROM %2 ORDER BY IDPOJAZD").arg(cols, table)),
                      (QStringList{QStringLiteral("%1 20240301 15 70 1500").arg(car),
                                   QStringLiteral("%1 20240301 1 1 900").arg(van)}));
            // Amounts are kept with two decimals.
            EXPECT_TRUE((dm.get()->*f.add)(20240301, car, 0.004, 0.333, 1600.126));
            // 15 + 0.004 rounds back to 15 and 70 + 0.333 to 70.33, while the odometer rises to
            // 1600.13 because the new reading is higher this time. Unrounded sums would show here
            // as 15.004 and 70.333.
            EXPECT_EQ(
                column(QStringLiteral("SELECT %1 FROM %2 WHERE IDPOJAZD = %3").arg(cols, table).arg(car)),
                QStringList{QStringLiteral("%1 20240301 15 70.33 1600.13").arg(car)});
            // No row of that day: nothing is merged and nothing is created.
            EXPECT_FALSE((dm.get()->*f.add)(20240302, car, 5, 40, 1480));
            // The two rows are the car's and the van's of 1 March.
            EXPECT_EQ(column(QStringLiteral("SELECT DATA FROM %1").arg(table)).size(), 2);
            EXPECT_TRUE(column(QStringLiteral("SELECT DATA FROM %1").arg(other)).isEmpty());
            // The liquid table is the "other" one in the LPG pass that follows and must be empty
            // by then.
            exec(QStringLiteral("DELETE FROM %1").arg(table));
        }
        (dm.get()->*f.use)(false);
    }
}

TEST_F(CalcTest, AMergeThatCannotBeWrittenLeavesTheRowAsItWas) {
    refuel(dm->Statement(QStringLiteral("DBFInsertZuzycie")), 20240301, 10, 30, 1500);
    // Set up after the insert and for UPDATE only, so the row exists and just the merge is
    // refused.
    refuse(QStringLiteral("zuzycie"), "UPDATE");
    // Must come before the failing call, since a dialog the scripted host does not expect fails
    // the test.
    expectErrorBox();
    // The failure is reported by a false result, a box and a numbered log entry. False alone does
    // not tell it from a day without a row, which also returns false.
    EXPECT_FALSE(dm->AddToFuelLogDay(20240301, car, 5, 40, 1600));
    EXPECT_TRUE(errorLog().contains(QStringLiteral("[0000000801]  ")));
    EXPECT_EQ(column(QStringLiteral("SELECT printf('%g %g %g', BAK, TANKOWANIE, LICZNIK) FROM zuzycie.DB")),
              QStringList{QStringLiteral("10 30 1500")});
}

// Consumption is what was in the tank after the previous refuelling less what is left now, per 100
// km driven since. It needs a previous row in the opened list and an odometer that moved;
// otherwise the list shows a dash.
TEST_F(CalcTest, ConsumptionOfTheContinuousLogSinceThePreviousRefuelling) {
    refuel(dm->Statement(QStringLiteral("DBFInsertZuzycie")), 20231220, 0, 0,
           0); // before the period: the previous one of nothing
    refuel(dm->Statement(QStringLiteral("DBFInsertZuzycie")), 20240105, 10, 40, 1000); // first of the period
    refuel(dm->Statement(QStringLiteral("DBFInsertZuzycie")), 20240120, 5, 45,
           1500); // (10 + 40 - 5) * 100 / 500
    refuel(dm->Statement(QStringLiteral("DBFInsertZuzycie")), 20240201, 8, 30,
           1500); // the odometer did not move
    refuel(dm->Statement(QStringLiteral("DBFInsertZuzycie")), 20240215, 20, 30,
           1900); // (8 + 30 - 20) * 100 / 400
    // Both bounds are exclusive and lie just outside the real dates of 2024, so the whole year is
    // let in and the December row is left out.
    dm->Param(QStringLiteral("FuelLogParam")).PeriodFilter =
        QStringLiteral("AND DATA > 20240000 AND DATA < 20241300");
    dm->OpenList(QStringLiteral("DBFZuzycie"));
    ASSERT_EQ(dm->Query(QStringLiteral("DBFZuzycie")).recordCount(), 4);
    // ZUZYCIE is read through displayText, since the consumption is worked out for the list and
    // never passed to the insert statement.
    const int use = dm->Query(QStringLiteral("DBFZuzycie")).fieldByName(QStringLiteral("ZUZYCIE")).index();
    QStringList texts;
    for (int row = 0; row < 4; ++row)
        texts << dm->Query(QStringLiteral("DBFZuzycie")).displayText(row, use);
    // Row 0 has no previous row inside the period and row 2 has a distance of 0, which would mean
    // a division by zero. Row 3 counts from row 2, so a dash in one row does not stop the next
    // from being worked out.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("-"), shown("9.00"), QStringLiteral("-"), shown("4.50")}));

    // Without the period the first refuelling of the year has a previous one, which holds nothing.
    dm->Param(QStringLiteral("FuelLogParam")).PeriodFilter.clear();
    dm->OpenList(QStringLiteral("DBFZuzycie"));
    // The December row is now row 0, which moves January to row 1. Its previous row holds zeros,
    // so the formula would give (0 + 0 - 10) * 100 / 1000 = -1, and a dash is shown instead.
    EXPECT_EQ(dm->Query(QStringLiteral("DBFZuzycie")).displayText(1, use), QStringLiteral("-"));
    EXPECT_EQ(dm->Query(QStringLiteral("DBFZuzycie")).displayText(2, use), shown("9.00"));
}

TEST_F(CalcTest, LastOdometerBeforeADateIgnoresThePeriodAndOtherVehicles) {
    const qint64 van = addVehicle(QStringLiteral("WE 200"));
    refuel(dm->Statement(QStringLiteral("DBFInsertZuzycieKm")), 20231201, 300, 20, 12000);
    refuel(dm->Statement(QStringLiteral("DBFInsertZuzycieKm")), 20240110, 300, 20, 12300);
    // Dated between the car's two rows, so if vehicles were mixed up the first check below would
    // find 99999 and not 12000.
    refuel(dm->Statement(QStringLiteral("DBFInsertZuzycieKm")), 20240109, 300, 20, 99999, van);
    // January 2024 only. The row of 1 December lies outside it and must still be found.
    dm->Param(QStringLiteral("FuelLogKmParam")).PeriodFilter =
        QStringLiteral("AND DATA > 20240100 AND DATA < 20240200");
    // The search is strictly before the date: the car's own row of 10 January does not count for
    // that day but does for the next. With nothing earlier the answer is 0.
    EXPECT_EQ(dm->LastOdometerBefore(20240110), 12000);
    EXPECT_EQ(dm->LastOdometerBefore(20240111), 12300);
    EXPECT_EQ(dm->LastOdometerBefore(20231201), 0);
}

TEST_F(CalcTest, LocatingAFuelLogEntryByDayAndVehicle) {
    for (int day : {20240105, 20240120, 20240201})
        refuel(dm->Statement(QStringLiteral("DBFInsertZuzycie")), day, 0, 10, 0);
    dm->OpenList(QStringLiteral("DBFZuzycie"));
    dm->LocateFuelLogEntry(20240120, car);
    // recNo counts from 0, so 1 is the middle one of the three days.
    EXPECT_EQ(dm->Query(QStringLiteral("DBFZuzycie")).recNo(), 1);
    // Moves off the entry found before, so the position checked next comes from the second call
    // and not from the first.
    dm->Query(QStringLiteral("DBFZuzycie")).first();
    // No row matches both day and vehicle, and the cursor then ends on the last row, 2. A caller
    // cannot tell from the position alone whether the entry was found.
    dm->LocateFuelLogEntry(20240120, car + 1); // that day, but of another vehicle
    EXPECT_EQ(dm->Query(QStringLiteral("DBFZuzycie")).recNo(), 2);
}

// Adds two dated rate sets to the empty company, with helpers for vehicles of a given kind and
// capacity and for their trips.
class RateTest : public DataBaseTest {
protected:
    void SetUp() override {
        DataBaseTest::SetUp();
        // Rates from 2023 and from 2024; each column of a set holds its own number so a wrong column shows.
        exec(QStringLiteral(
            "INSERT INTO stawki.DB (DATAOD, LW900, GT900, MOTOCYKL, MOTOROWER, RDPOJ5, RDPOJ7, RDPOJ20)"
            " VALUES (20230101, 0.5, 0.8, 0.2, 0.1, 1.05, 1.07, 1.2),"
            " (20240101, 0.6, 0.9, 0.3, 0.15, 2.05, 2.07, 2.2)"));
        dm->Param(QStringLiteral("TripListParam")).PeriodFilter.clear();
        // The rate list sorted by another column, with the older set's rate higher.
        dm->Param(QStringLiteral("RateListParam")).OrderField = QStringLiteral("RDPOJ5");
        // Ascending RDPOJ5 lists 2023 (1.05) before 2024 (2.05), so code that took the list's
        // order for the order of dates would pick the wrong set.
        dm->Param(QStringLiteral("RateListParam")).Ascending = true;
    }

    qint64 vehicle(int kind, int capacity) {
        const qint64 key = addVehicle(QStringLiteral("K%1 %2").arg(kind).arg(capacity));
        // addVehicle writes 0 into both columns, so kind and capacity are set afterwards.
        exec(QStringLiteral("UPDATE pojazdy.DB SET RODZAJ = %1, POJEMNOSC = %2 WHERE IDPOJAZD = %3")
                 .arg(kind)
                 .arg(capacity)
                 .arg(key));
        return key;
    }

    void trip(qint64 vehicle, int date, double km) {
        // The row carries no rate and no amount; what the trip list shows for them is worked out
        // from the rate sets.
        exec(QStringLiteral(
                 "INSERT INTO przejazdy.DB (DATA, IDPOJAZD, CELWYJAZDU, TRASA, ODLEGLOSC, IDKIEROWCY, UWAGI)"
                 " VALUES (%1, %2, '', '', %3, '', '')")
                 .arg(date)
                 .arg(vehicle)
                 .arg(km));
    }
};

// The set used is the newest one that starts on or before the day of the trip. Kinds 1 and 2 then
// choose between LW900 and GT900 by capacity, 3 and 4 have a column each, and from 5 up the kind's
// number is that of the RDPOJ column.
TEST_F(RateTest, TripsArePricedFromTheSetValidOnTheirDayByVehicleKindAndCapacity) {
    struct Case {
        int kind;
        int capacity;
        int date;
        const char* rate;
        const char* amount; // of 100 km
    };
    const Case cases[] = {
        {1, 900, 20231231, "0.5000", "50.00"}, // 900 cm3 is still the small car
        {1, 901, 20231231, "0.8000", "80.00"},
        {1, 900, 20240101, "0.6000", "60.00"},  // the 2024 set from its first day
        {2, 1600, 20240101, "0.9000", "90.00"}, // kind 2 is a car too
        {3, 125, 20240615, "0.3000", "30.00"},
        {4, 50, 20230615, "0.1000", "10.00"},
        {5, 0, 20240101, "2.0500", "205.00"},
        {7, 0, 20230101, "1.0700", "107.00"},
        {20, 0, 20240101, "2.2000", "220.00"},
        {1, 900, 20221231, "0.0000", "0.00"},  // before the first set
        {0, 1200, 20240101, "0.0000", "0.00"}, // no kind
    };
    for (const Case& c : cases)
        trip(vehicle(c.kind, c.capacity), c.date, 100);
    // Trips get their keys in the order of the cases, so sorting by key makes row n of the list
    // match cases[n].
    dm->Param(QStringLiteral("TripListParam")).OrderField = QStringLiteral("IDPRZEJAZD");
    dm->OpenList(QStringLiteral("DBFPrzejazdy"));
    ASSERT_EQ(dm->Query(QStringLiteral("DBFPrzejazdy")).recordCount(), int(std::size(cases)));
    // Opening the trip list also loads the rate table, which fills the base kind and the sets
    // without a call of LoadRateTable here.
    EXPECT_EQ(dm->BaseVehicleKindCode, 5);
    // The sets stand newest first, although the rate list itself is sorted by RDPOJ5.
    EXPECT_EQ(dm->RateList.first().DATAOD, 20240101);

    const int rate = dm->Query(QStringLiteral("DBFPrzejazdy")).fieldByName(QStringLiteral("STAWKA")).index();
    const int amount = dm->Query(QStringLiteral("DBFPrzejazdy")).fieldByName(QStringLiteral("KWOTA")).index();
    for (int row = 0; row < int(std::size(cases)); ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(dm->Query(QStringLiteral("DBFPrzejazdy")).displayText(row, rate), shown(cases[row].rate));
        EXPECT_EQ(dm->Query(QStringLiteral("DBFPrzejazdy")).displayText(row, amount),
                  shown(cases[row].amount));
    }
}

// Without a base kind (no kind marked "5") kind k takes column RDPOJ(5 + k) while that lies in 5 to 20.
TEST_F(RateTest, WithoutABaseKindTheFurtherKindsCountTheirColumnsFromZero) {
    dm->LoadRateTable(); // its lookup of the base kind is kept, and must not outlive the dictionary's change
    ASSERT_EQ(dm->BaseVehicleKindCode, 5);
    // Takes the "5" off the kind that carried it in the dictionary, leaving no base kind.
    exec(QStringLiteral("UPDATE slowniki.DB SET UZUP1 = '' WHERE IDSLOWNIK = 'RDPOJ'"));
    // SetUp gives these two columns no rates, and kinds 5 and 7 are about to be read from them.
    exec(QStringLiteral("UPDATE stawki.DB SET RDPOJ10 = 2.1, RDPOJ12 = 2.12 WHERE DATAOD = 20240101"));
    dm->LoadRateTable();
    EXPECT_EQ(dm->BaseVehicleKindCode, 0);
    // Kinds 5, 7 and 15 read RDPOJ10, RDPOJ12 and RDPOJ20. Kind 16 would need RDPOJ21, which is
    // past the end, and so costs 0. Kind 0 is no kind and gets 0 rather than RDPOJ5, and kind 1
    // keeps its small-car rate whatever the base.
    const std::pair<int, double> cases[] = {{5, 2.10}, {7, 2.12}, {15, 2.20}, {16, 0}, {0, 0}, {1, 0.6}};
    for (const auto& [kind, rate] : cases)
        EXPECT_DOUBLE_EQ(dm->TripRate(20240101, kind, 0), rate) << kind;
}

// The sets are made once from the rate list's rows and stand while nothing is written to the rate table: a
// write by this connection, by another one or by another process is priced in at the next load, also when
// the rate page read the rows anew in between.
TEST_F(RateTest, TheSetsAreReadAnewAfterAWriteToTheRateTable) {
    OtherUser other(company, password);
    const auto byOther = [&](const QString& sql) {
        engine::Query write(&other.db);
        write.setSql(sql);
        write.execSql();
    };
    // The shell opens the table's file directly, where the name has no ".DB". The text is copied
    // first because remove changes the string it is called on.
    const auto byProcess = [&](const QString& sql) {
        ASSERT_EQ(StockShellRun(company + QStringLiteral("/stawki.DB"), password, QString(sql).remove(".DB")),
                  QString());
    };
    struct Case {
        const char* writer;
        std::function<void(const QString&)> write;
        // When set, the rate list is opened between the write and the load. The loader then finds
        // rows that are already fresh and must still notice that its sets are older.
        bool pageOpened;
    };
    std::vector<Case> cases = {
        {"this connection", [&](const QString& sql) { exec(sql); }, false},
        {"another connection", byOther, false},
        {"another connection, the rate page opened since", byOther, true},
    };
    // This case runs only where the shell is installed; the others do not depend on it.
    if (StockShellInstalled())
        cases.push_back({"another process", byProcess, false});
    dm->LoadRateTable();
    // The rate now expected, in hundredths. It starts at the 0.6 of the 2024 set and rises by one
    // with each writer, so every write is a visible change.
    int cents = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.writer);
        dm->LoadRateTable(); // nothing written: the sets made before
        // Still the rate of the previous writer, which proves the sets are the old ones before the
        // next write.
        ASSERT_DOUBLE_EQ(dm->TripRate(20240101, 1, 900), cents / 100.0);
        ++cents;
        // Dividing by 100.0 matters: SQLite divides two integers as integers, and 61 / 100 would
        // store 0.
        c.write(QStringLiteral("UPDATE stawki.DB SET LW900 = %1 / 100.0 WHERE DATAOD = 20240101").arg(cents));
        if (c.pageOpened)
            dm->OpenList(QStringLiteral("DBFStawki"));
        dm->LoadRateTable();
        EXPECT_DOUBLE_EQ(dm->TripRate(20240101, 1, 900), cents / 100.0);
    }
    // Tests an added set as well as a changed one. The new set prices from its first day, and the
    // day before still belongs to the 2024 set.
    byOther(QStringLiteral("INSERT INTO stawki.DB (DATAOD, LW900) VALUES (20250101, 0.7)"));
    dm->LoadRateTable();
    EXPECT_DOUBLE_EQ(dm->TripRate(20250101, 1, 900), 0.7);
    EXPECT_DOUBLE_EQ(dm->TripRate(20241231, 1, 900), cents / 100.0);
}

TEST_F(DataBaseTest, DisplayTextsOfListColumns) {
    engine::Query q(&dm->DatabaseFirma);
    // One row serves as test data, and the numbers passed to text() below are column positions in
    // it, counted from 0: column 4 is NULL, 13 is -12.345 and 18 is -3.00005. Add new values at
    // the end, or the checks shift.
    q.setSql(QStringLiteral("SELECT 20240229, 0, 905, 12.5, NULL, 'abc', 0.12346, 'T', 'N', 0, 3, 5, 6, "
                            "-12.345, -0.004, 0.05, 1e20, 123456789012.345, -3.00005"));
    q.open();
    // A handler that appends its text, or one that makes it.
    auto text = [&](auto handler, int column) {
        // Decided at compile time from the handler's signature, so the branch that would not
        // compile for a given handler is dropped.
        if constexpr (std::is_invocable_r_v<QString, decltype(handler), TmyDataBase&, const engine::Field&>) {
            return (dm.get()->*handler)(q.field(column));
        } else {
            QString appended;
            (dm.get()->*handler)(q.field(column), appended);
            return appended;
        }
    };
    EXPECT_EQ(text(&TmyDataBase::DateGetText, 0), DateIntToText(20240229, true));
    // A date of 0 means none and gives no text.
    EXPECT_EQ(text(&TmyDataBase::DateGetText, 1), QString());
    // Times are stored as hours * 100 + minutes, so 905 is 09:05. A time of 0 is shown as nine
    // blanks and not as 00:00.
    EXPECT_EQ(text(&TmyDataBase::TimeGetText, 2), QStringLiteral("09:05"));
    EXPECT_EQ(text(&TmyDataBase::TimeGetText, 1), QString(9, QLatin1Char(' ')));
    EXPECT_EQ(text(&TmyDataBase::Money2GetText, 3), shown("12.50"));
    EXPECT_EQ(text(&TmyDataBase::Money2GetText, 4), QString()); // NULL
    EXPECT_EQ(text(&TmyDataBase::Money2GetText, 5), QString()); // not a number
    EXPECT_EQ(text(&TmyDataBase::Money4GetText, 6), shown("0.1235"));
    // Amounts below zero, that round to zero, without whole units, and too large for whole cents.
    EXPECT_EQ(text(&TmyDataBase::Money2GetText, 13), shown("-12.35"));
    // -0.004 rounds to zero and must lose its minus sign. Halves round away from zero, as -12.345
    // to -12.35 and -3.00005 to -3.0001.
    EXPECT_EQ(text(&TmyDataBase::Money2GetText, 14), shown("0.00"));
    EXPECT_EQ(text(&TmyDataBase::Money2GetText, 15), shown("0.05"));
    // In cents this is 1e22, more than a 64-bit integer can hold, so such amounts need another way
    // than whole cents.
    EXPECT_EQ(text(&TmyDataBase::Money2GetText, 16), shown("100000000000000000000.00"));
    EXPECT_EQ(text(&TmyDataBase::Money2GetText, 17), shown("123456789012.35"));
    EXPECT_EQ(text(&TmyDataBase::Money4GetText, 18), shown("-3.0001"));
    EXPECT_EQ(text(&TmyDataBase::FlagPlusGetText, 7), QStringLiteral("+"));
    EXPECT_EQ(text(&TmyDataBase::FlagPlusGetText, 8), QString());
    EXPECT_EQ(text(&TmyDataBase::YesNoGetText, 7), QStringLiteral("Tak"));
    // NULL reads as "Nie", the same as a flag that is not set.
    EXPECT_EQ(text(&TmyDataBase::YesNoGetText, 4), QStringLiteral("Nie"));
    EXPECT_EQ(text(&TmyDataBase::VehicleStatusGetText, 9), QStringLiteral("Aktywny"));
    EXPECT_EQ(text(&TmyDataBase::VehicleStatusGetText, 10), QStringLiteral("W naprawie"));
    EXPECT_EQ(text(&TmyDataBase::VehicleStatusGetText, 11), QStringLiteral("Inne"));
    // A status of 6 has no name and NULL is no status; both give an empty text, unlike 0, which is
    // "Aktywny".
    EXPECT_EQ(text(&TmyDataBase::VehicleStatusGetText, 12), QString());
    EXPECT_EQ(text(&TmyDataBase::VehicleStatusGetText, 4), QString());

    // The surname column shows surname and first name together, so its display text differs from
    // the stored value.
    exec(QStringLiteral("INSERT INTO osobowa.DB (NREW, NAZWISKO, IMIE) VALUES ('K1', 'Kowalski', 'Jan')"));
    dm->OpenList(QStringLiteral("DBFosobowa"));
    const int name = dm->Query(QStringLiteral("DBFosobowa")).fieldByName(QStringLiteral("NAZWISKO")).index();
    EXPECT_EQ(dm->Query(QStringLiteral("DBFosobowa")).displayText(0, name), QStringLiteral("Kowalski Jan"));
}

TEST_F(DataBaseTest, NotesRoundTripThroughTheirThirtyRows) {
    // Fills slots 0, 7, 14, 21 and 28 and leaves the rest empty. The text holds both kinds of
    // quote and a Polish letter, so wrong quoting or encoding on the way to the table would show.
    for (int n = 0; n < TmyDataBase::NoteSlotCount; n += 7)
        dm->Notes[n] = {QStringLiteral("Przegląd \"WE 100\" u Kowala's"), QStringLiteral("01-02-2024"),
                        QStringLiteral("r%1").arg(n)};
    ASSERT_TRUE(dm->SaveNotes());
    // Empty slots are saved too: the table gets a row for each slot, numbered from 1, so slot n is
    // row n + 1.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM notatki.DB")), QStringList{QStringLiteral("30")});
    // Overwrites every slot, so what is compared after the load can only have come from the table.
    for (auto& note : dm->Notes)
        note = {QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")};
    dm->LoadNotes();
    for (int n = 0; n < TmyDataBase::NoteSlotCount; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(dm->Notes[n].Text, n % 7 ? QString() : QStringLiteral("Przegląd \"WE 100\" u Kowala's"));
        EXPECT_EQ(dm->Notes[n].Reserved, n % 7 ? QString() : QStringLiteral("r%1").arg(n));
    }

    // A 31st row is ignored; fewer rows than slots leave the remaining slots empty.
    exec(QStringLiteral(
        "INSERT INTO notatki.DB (IDNOTATKI, DATA, OPIS, RESERVED) VALUES (31, '', 'nadmiar', '')"));
    dm->LoadNotes();
    for (const auto& note : dm->Notes)
        EXPECT_NE(note.Text, QStringLiteral("nadmiar"));
    // Rows 1 to 8 remain, which are slots 0 to 7. Slot 7 must keep its text and slot 8 is the
    // first without a row.
    exec(QStringLiteral("DELETE FROM notatki.DB WHERE IDNOTATKI > 8"));
    // An old text in a slot whose row is gone, which the load has to clear.
    dm->Notes[29].Text = QStringLiteral("x");
    dm->LoadNotes();
    EXPECT_EQ(dm->Notes[7].Text, QStringLiteral("Przegląd \"WE 100\" u Kowala's"));
    EXPECT_EQ(dm->Notes[8].Text, QString());
    EXPECT_EQ(dm->Notes[29].Text, QString());
}

// SaveNotes replaces the whole table, so its delete and thirty inserts must stand or fall
// together.
TEST_F(CalcTest, NotesThatCannotAllBeSavedLeaveTheTableAsItWas) {
    dm->Notes[0].Text = QStringLiteral("stara");
    ASSERT_TRUE(dm->SaveNotes());
    // Placed after the first save, which needs all its inserts. Row 15 lies in the middle, so the
    // second save fails with part of its rows already written.
    refuse(QStringLiteral("notatki"), "INSERT", QStringLiteral("NEW.IDNOTATKI = 15"));
    dm->Notes[0].Text = QStringLiteral("nowa");
    expectErrorBox();
    EXPECT_FALSE(dm->SaveNotes());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("[0000000022]  ")));
    // The delete and the first fourteen inserts were undone with the fifteenth.
    EXPECT_EQ(column(QStringLiteral("SELECT OPIS FROM notatki.DB WHERE IDNOTATKI = 1")),
              QStringList{QStringLiteral("stara")});
    // Thirty rows again, where a save without a rollback would leave only the fourteen written
    // before the refusal.
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM notatki.DB")), QStringList{QStringLiteral("30")});
}
