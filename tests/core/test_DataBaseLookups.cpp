// Lookups and their refresh, the contractor list, totals, deadline and odometer windows, distances and the
// rights of the logged-in user.

#include "test_DataBaseFixture.h"

#include <QComboBox>
#include <QLocale>
#include <algorithm>
#include <tuple>

// Fills tables by SQL, then opens or refreshes the data module's queries and compares what they
// show with the rows just written. A test goes from exec through a call or query on dm to rows(),
// which reads one column of an open query. Parameters and text lines are set before a query is
// opened, and queries used more than once are closed first. The name in LoggedUserName is state
// shared with the code under test, so it is cleared after each test.
class LookupTest : public DataBaseTest {
protected:
    // The name is cleared before the base class takes its own state down, so no user of one test
    // is carried into the next.
    void TearDown() override {
        LoggedUserName.clear();
        DataBaseTest::TearDown();
    }

    // EXPECT_TRUE records a closed query as a failure but does not leave the function, so the
    // state is tested again before the column is read. The empty list then lets the caller go on
    // with its comparison.
    static QStringList rows(engine::Query& q, const QString& field) {
        EXPECT_TRUE(q.active());
        return q.active() ? listColumn(q, field) : QStringList{};
    }

    // Gives the indexes of the set flags in ascending order, whatever the order of the rows in the
    // table. The flags belong to the class, so they keep the result of the last LoadUserRights
    // call.
    QList<int> granted() const {
        QList<int> rights;
        for (int n = 0; n < TmyDataBase::UserRightCount; ++n)
            if (TmyDataBase::UserRights[n])
                rights << n;
        return rights;
    }

    // The table file leaves the connection and the folder, so the next statement naming it fails.
    void removeTable(const QString& file) {
        dm->DatabaseFirma.releaseFiles();
        // ASSERT_TRUE leaves only this helper when the removal fails; the calling test carries on.
        // The connection has to let go of its files first, hence the order of the two lines.
        ASSERT_TRUE(QFile::remove(company + QLatin1Char('/') + file));
    }
};

// One set of rows is loaded for several names in turn. Each load has to replace the flags of the
// one before, so the order of the names matters: ADMIN sets all of them, and JAN must then be left
// with his own.
TEST_F(LookupTest, RightsOfTheLoggedInUser) {
    // Each literal is a ready pair of SQL values. JAN's 101, -1 and 'abc' must leave no flag that
    // granted() can see, while ' 5 ' counts as 5 in spite of its blanks. EWA's 9 must not turn up
    // among JAN's rights.
    for (const char* row : {"'JAN', '17'", "'JAN', '0'", "'JAN', '100'", "'JAN', '101'", "'JAN', '-1'",
                            "'JAN', 'abc'", "'JAN', ' 5 '", "'EWA', '9'", "'admin', '3'"})
        exec(QStringLiteral("INSERT INTO uprawnienia.DB (NAZWA, UPR) VALUES (%1)")
                 .arg(QString::fromLatin1(row)));

    LoggedUserName = QStringLiteral("ADMIN"); // holds every right without a row
    dm->LoadUserRights();
    EXPECT_EQ(granted().size(), TmyDataBase::UserRightCount);
    LoggedUserName = QStringLiteral("JAN");
    dm->LoadUserRights();
    EXPECT_EQ(granted(), (QList<int>{0, 5, 17, 100}));
    LoggedUserName = QStringLiteral("admin"); // only the exact name is the administrator
    dm->LoadUserRights();
    EXPECT_EQ(granted(), QList<int>{3});
    // A user without rows comes right after one who holds right 3, so an empty result shows that
    // the old flag was cleared.
    LoggedUserName = QStringLiteral("NOWY");
    dm->LoadUserRights();
    EXPECT_TRUE(granted().isEmpty());

    // The test inserts no user itself, so ADMIN has to be among the users the company data starts
    // with.
    dm->DBFLogin.paramByName(QStringLiteral("PARAM0")).setAsString(QStringLiteral("ADMIN"));
    dm->DBFLogin.open();
    EXPECT_EQ(rows(dm->DBFLogin, QStringLiteral("SUPERVISOR")), QStringList{QStringLiteral("T")});
    dm->DBFFindRights.paramByName(QStringLiteral("PARAM0")).setAsString(QStringLiteral("JAN"));
    // Rights are stored as text, so the number is passed as text too. Of JAN's seven rows just the
    // one with '17' matches.
    dm->DBFFindRights.paramByName(QStringLiteral("PARAM1")).setAsString(QStringLiteral("17"));
    dm->DBFFindRights.open();
    EXPECT_EQ(dm->DBFFindRights.recordCount(), 1);

    // JAN's rights are loaded once more so that there are flags to lose. Without this the empty
    // list after the failed load would prove nothing, as NOWY had left the flags empty already.
    LoggedUserName = QStringLiteral("JAN");
    dm->LoadUserRights();
    removeTable(QStringLiteral("uprawnienia.DB"));
    // The box comes up inside the load, so it has to be announced before the call.
    expectErrorBox();
    dm->LoadUserRights();
    // A load that fails leaves the user with no rights instead of those of the previous load.
    EXPECT_TRUE(granted().isEmpty());
    EXPECT_TRUE(errorLog().contains(QStringLiteral("[0000000221]  ")));
}

// Each lookup goes through refresh, insert, look, refresh, look. An open lookup keeps the rows it
// was opened with, so the new row may appear only after the second refresh.
TEST_F(LookupTest, EachLookupShowsNewRowsAfterItsRefresh) {
    using Refresh = void (TmyDataBase::*)();
    struct Case {
        Refresh refresh;
        engine::Query* lookup;
        // Either a whole INSERT statement or just a dictionary code such as "RDPOJ", which entry()
        // turns into a statement.
        const char* insert;
        const char* field;
        // The text as the lookup shows it, which can be composed: 'K1', 'Kowalski' and 'Jan' are
        // shown as "Kowalski Jan (ID K1)".
        const char* shown;
    };
    // The same text goes into every dictionary. From the second dictionary on, the table already
    // holds "Nowy wpis" under another code, so a lookup that did not filter by its own code would
    // fail the check made before its second refresh.
    auto entry = [](const char* code) {
        return QStringLiteral("INSERT INTO slowniki.DB (IDSLOWNIK, OPIS, UZUP1, UZUP2) VALUES ('%1', 'Nowy "
                              "wpis', '', '')")
            .arg(QString::fromLatin1(code));
    };
    const Case cases[] = {
        {&TmyDataBase::RefreshRegistrationLookup, &dm->DBFnrrej,
         "INSERT INTO pojazdy.DB (NRREJ) VALUES ('ZZ 9')", "NRREJ", "ZZ 9"},
        {&TmyDataBase::RefreshDriverLookup, &dm->DBFKiero,
         "INSERT INTO osobowa.DB (NREW, NAZWISKO, IMIE) VALUES ('K1', 'Kowalski', 'Jan')", "NAZWISKO",
         "Kowalski Jan (ID K1)"},
        {&TmyDataBase::RefreshFuelCardLookup, &dm->DBFKartyPaliwowe,
         "INSERT INTO kpaliwowe.DB (IDKARTY, NAZWA) VALUES ('C1', 'Stacja BP')", "OPIS", "C1 Stacja BP"},
        {&TmyDataBase::RefreshRoadCardLookup, &dm->DBFDrogowe,
         "INSERT INTO kartydrogowe.DB (NRKARTY) VALUES ('1/2024')", "NRKARTY", "1/2024"},
        {&TmyDataBase::RefreshVehicleKindLookup, &dm->DBFRodzajPoj, "RDPOJ", "OPIS", "Nowy wpis"},
        {&TmyDataBase::RefreshCostKindLookup, &dm->DBFRodzajWyd, "RDWYD", "OPIS", "Nowy wpis"},
        {&TmyDataBase::RefreshTyreSizeLookup, &dm->DBFRozmiarOpon, "ROZOP", "OPIS", "Nowy wpis"},
        {&TmyDataBase::RefreshTyreKindLookup, &dm->DBFRodzajOpon, "RODOP", "OPIS", "Nowy wpis"},
        {&TmyDataBase::RefreshWorkKindLookup, &dm->DBFRodzajPrac, "RPRAC", "OPIS", "Nowy wpis"},
        {&TmyDataBase::RefreshScheduleKindLookup, &dm->DBFRodzajTerminu, "RTERM", "OPIS", "Nowy wpis"},
        {&TmyDataBase::RefreshFleetLookup, &dm->DBFNrFloty, "FLOTA", "OPIS", "Nowy wpis"},
        {&TmyDataBase::RefreshCostCentreLookup, &dm->DBFCK, "CKKOD", "OPIS", "Nowy wpis"},
        {&TmyDataBase::RefreshFuelKindLookup, &dm->DBFRodzajPaliwa, "RDPAL", "OPIS", "Nowy wpis"},
        {&TmyDataBase::RefreshPaymentKindLookup, &dm->DBFRodzajPlatnosci, "RDPLA", "OPIS", "Nowy wpis"},
        {&TmyDataBase::RefreshVatRateLookup, &dm->DBFStawkiVAT, "STVAT", "OPIS", "Nowy wpis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        (dm.get()->*c.refresh)();
        // The prefix decides: "INSERT INTO pojazdy.DB ..." runs as it stands, "RDPOJ" goes through
        // entry().
        const QString insert = QString::fromLatin1(c.insert);
        exec(insert.startsWith(QLatin1String("INSERT")) ? insert : entry(c.insert));
        // The row is in the table by now, but the lookup still holds the result of the first
        // refresh.
        EXPECT_FALSE(rows(*c.lookup, QString::fromLatin1(c.field)).contains(QString::fromLatin1(c.shown)));
        (dm.get()->*c.refresh)();
        EXPECT_TRUE(rows(*c.lookup, QString::fromLatin1(c.field)).contains(QString::fromLatin1(c.shown)));
    }

    // Payment kinds by their text, VAT rates by their text from the highest; dictionaries by key.
    exec(QStringLiteral(
        "DELETE FROM slowniki.DB WHERE OPIS = 'Nowy wpis' AND IDSLOWNIK IN ('RDPLA', 'STVAT')"));
    // With the test's entries gone from these two dictionaries, the lists can be compared in full
    // with the entries the company starts with.
    dm->RefreshPaymentKindLookup();
    EXPECT_EQ(rows(dm->DBFRodzajPlatnosci, QStringLiteral("OPIS")),
              (QStringList{QStringLiteral("Gotówka"), QStringLiteral("Karta paliwowa"),
                           QStringLiteral("Karta płatnicza"), QStringLiteral("Przelew")}));
    dm->RefreshVatRateLookup();
    // Descending order by text compares the first characters, so "8.00" and "5.00" come before
    // "23.00".
    EXPECT_EQ(rows(dm->DBFStawkiVAT, QStringLiteral("OPIS")),
              (QStringList{QStringLiteral("8.00"), QStringLiteral("5.00"), QStringLiteral("23.00"),
                           QStringLiteral("0.00")}));
    QStringList shown;
    for (int row = 0; row < dm->DBFStawkiVAT.recordCount(); ++row)
        shown << dm->DBFStawkiVAT.displayText(row, 0);
    // The stored text has a point, the displayed one the decimal sign of the locale. With a comma
    // locale the first expected value becomes "8,00".
    EXPECT_EQ(shown, QStringList({"8.00", "5.00", "23.00", "0.00"})
                         .replaceInStrings(QStringLiteral("."), QLocale().decimalPoint()));
    // The keys are compared as numbers, because as text "10" would sort before "9" and a correct
    // order would look wrong.
    QList<int> kinds;
    for (const QString& kind : rows(dm->DBFRodzajPoj, QStringLiteral("KOD")))
        kinds << kind.toInt();
    EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end()));

    // The refresh has to turn the missing table into an error box and a log entry; an exception
    // reaching the test would fail it.
    removeTable(QStringLiteral("kartydrogowe.DB"));
    expectErrorBox();
    dm->RefreshRoadCardLookup();
    EXPECT_TRUE(errorLog().contains(QStringLiteral("[0000141202]  ")));
}

TEST_F(LookupTest, ContractorComboKeepsTheTextItShowed) {
    // The entries the company starts with are removed so that the expected lists can be complete.
    exec(QStringLiteral("DELETE FROM slowniki.DB WHERE IDSLOWNIK = 'KONTR'"));
    // The names go in out of order. By character code Łukasz would follow Zenon, so the expected
    // list also checks the Polish order.
    for (const char* name : {"Zenon", "Łukasz", "Adam"})
        exec(QStringLiteral(
                 "INSERT INTO slowniki.DB (IDSLOWNIK, OPIS, UZUP1, UZUP2) VALUES ('KONTR', '%1', '', '')")
                 .arg(QString::fromUtf8(name)));
    const QStringList alphabetical{QStringLiteral("Adam"), QStringLiteral("Łukasz"), QStringLiteral("Zenon")};

    QComboBox typed;
    typed.setEditable(true);
    // This text is not in the dictionary. Filling the list must neither wipe it from the edit
    // field nor add it as an item.
    typed.setEditText(QStringLiteral("Usunięty kontrahent"));
    dm->FillContractorCombo(&typed);
    QStringList items;
    for (int i = 0; i < typed.count(); ++i)
        items << typed.itemText(i);
    EXPECT_EQ(items, alphabetical);
    EXPECT_EQ(typed.currentText(), QStringLiteral("Usunięty kontrahent"));

    QComboBox chosen;
    // "x" is no contractor and has to go. Zenon moves from index 1 to index 2, so the selection
    // has to be kept by its text, not by its index.
    chosen.addItems({QStringLiteral("x"), QStringLiteral("Zenon")});
    chosen.setCurrentIndex(1);
    dm->FillContractorCombo(&chosen);
    EXPECT_EQ(chosen.count(), 3);
    EXPECT_EQ(chosen.currentText(), QStringLiteral("Zenon"));

    // The overload for a string list replaces the contents, so "stale" must not survive.
    QStringList names{QStringLiteral("stale")};
    dm->FillContractorCombo(names);
    EXPECT_EQ(names, alphabetical);

    // A list that cannot be typed into still shows a contractor deleted meanwhile, after the others.
    chosen.setCurrentIndex(chosen.findText(QStringLiteral("Adam")));
    exec(QStringLiteral("DELETE FROM slowniki.DB WHERE IDSLOWNIK = 'KONTR' AND OPIS = 'Adam'"));
    dm->FillContractorCombo(&chosen);
    EXPECT_EQ(chosen.currentText(), QStringLiteral("Adam"));
    items.clear();
    for (int i = 0; i < chosen.count(); ++i)
        items << chosen.itemText(i);
    // The deleted Adam is added at the end, outside the alphabetical order, because a list without
    // an edit field can only show text that is one of its items.
    EXPECT_EQ(items,
              (QStringList{QStringLiteral("Łukasz"), QStringLiteral("Zenon"), QStringLiteral("Adam")}));
    // With nothing selected there is no text to keep, so Adam disappears and the two remaining
    // dictionary entries are left.
    chosen.setCurrentIndex(-1);
    dm->FillContractorCombo(&chosen);
    EXPECT_EQ(chosen.count(), 2);
}

TEST_F(LookupTest, TotalsCountAndSumTheRowsTheirListShows) {
    const qint64 a = addVehicle(QStringLiteral("WA 1"));
    const qint64 b = addVehicle(QStringLiteral("WB 2"));
    // The vehicle table has columns of the same name as the tables being totalled. A total that
    // read STAWKA or IDKIEROWCY from the vehicle would get 1000 or 'K9' and miss the expected
    // results below.
    exec(QStringLiteral("UPDATE pojazdy.DB SET STAWKA = 1000, IDKIEROWCY = 'K9'")); // names the lists share
    // Only the first row passes all the filters used below: the second is not fuel, the third lies
    // before 2024 and the fourth belongs to the other vehicle.
    for (const auto& [vehicle, date, fuel, net] :
         {std::tuple{a, 20240105, "T", 100}, std::tuple{a, 20240106, "", 50},
          std::tuple{a, 20231231, "T", 10}, std::tuple{b, 20240107, "T", 7}})
        exec(QStringLiteral(
                 "INSERT INTO koszty.DB (IDPOJAZD, DATA, ISFUEL, WARTNETTO, WARTVAT, WARTBRUTTO, FUEL)"
                 " VALUES (%1, %2, '%3', %4, 1, 2, 3)")
                 .arg(vehicle)
                 .arg(date)
                 .arg(QString::fromLatin1(fuel))
                 .arg(net));
    exec(QStringLiteral("INSERT INTO rozliczenia.DB (IDPOJAZDU, DATAOD, DATADO, GODZINY, STAWKA) VALUES"
                        " (%1, 20240101, 20240102, 2, 50), (%1, 20240103, 20240104, 3, 10), (%2, 20240105, "
                        "20240106, 9, 9)")
             .arg(a)
             .arg(b));
    exec(QStringLiteral("INSERT INTO kartydrogowe.DB (IDPOJAZD, NRKARTY, LICZSTART, LICZEND, GODZSUMA) VALUES"
                        " (%1, '1', 100, 250, 8), (%2, '2', 0, 999, 99)")
             .arg(a)
             .arg(b));
    exec(QStringLiteral("INSERT INTO przejazdy.DB (IDPOJAZD, DATA, ODLEGLOSC, IDKIEROWCY) VALUES"
                        " (%1, 20240105, 120, 'K1'), (%1, 20240106, 30, 'K2')")
             .arg(a));

    // The fragments and values of the list go into the totals as the totals command puts them there.
    auto total = [](engine::Query& totals, const QStringList& fragments, const TqueryParam& p) {
        totals.close();
        for (int i = 0; i < fragments.size(); ++i)
            totals.setLine(i + 1, fragments[i]);
        // A parameter exists only if one of the fragments names it, so the lookup comes after the
        // lines are set and a null result is skipped.
        if (engine::Param* v = totals.findParam(QStringLiteral("VehicleValue")))
            v->setAsString(p.VehicleValue);
        if (engine::Param* r = totals.findParam(QStringLiteral("ReportValue")))
            r->setAsString(p.ReportValue);
        totals.open();
        QStringList out;
        for (int c = 0; c < totals.fieldCount(); ++c)
            out << totals.field(c).asString();
        return out;
    };
    TqueryParam byVehicle;
    byVehicle.VehicleFilter = QStringLiteral("AND NRREJ = :VehicleValue");
    byVehicle.VehicleValue = QStringLiteral("WA 1");

    // The limits 20240000 and 20241300 enclose every date of 2024 written as a number. One row is
    // left, with net 100, VAT 1, gross 2 and fuel 3.
    EXPECT_EQ(total(dm->Query(QStringLiteral("DBFkosztySUMA")),
                    {byVehicle.VehicleFilter, QStringLiteral("AND DATA > 20240000 AND DATA < 20241300"),
                     QString(), QStringLiteral("AND ISFUEL='T'"), QString(), QString()},
                    byVehicle),
              (QStringList{QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("1"),
                           QStringLiteral("2"), QStringLiteral("3")}));
    // Hours are summed, and each row's hours are multiplied by its own rate: 2 * 50 + 3 * 10 =
    // 130.
    EXPECT_EQ(total(dm->Query(QStringLiteral("DBFRozliczeniaSUMA")),
                    {byVehicle.VehicleFilter, QString(), QString()}, byVehicle),
              (QStringList{QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("130")}));
    // The distance is the end reading less the start reading, 250 - 100 = 150. The other vehicle's
    // 999 stays out.
    EXPECT_EQ(total(dm->Query(QStringLiteral("DBFKDrogoweSUMA")),
                    {byVehicle.VehicleFilter, QString(), QString()}, byVehicle),
              (QStringList{QStringLiteral("1"), QStringLiteral("150"), QStringLiteral("8")}));
    TqueryParam byDriver;
    byDriver.ReportFilter = QStringLiteral("AND IDKIEROWCY = :ReportValue");
    byDriver.ReportValue = QStringLiteral("K2");
    // The driver is the one of the trip: K2 drove 30, while the vehicles themselves carry K9.
    EXPECT_EQ(total(dm->Query(QStringLiteral("DBFprzejazdySUMA")),
                    {QString(), QString(), byDriver.ReportFilter}, byDriver),
              (QStringList{QStringLiteral("1"), QStringLiteral("30")}));
    byVehicle.VehicleValue = QStringLiteral("nikt");
    // Without a matching row the count is 0, but SQL sums over no rows are NULL and read as empty
    // text.
    EXPECT_EQ(total(dm->Query(QStringLiteral("DBFSzkodySUMA")),
                    {byVehicle.VehicleFilter, QString(), QString()}, byVehicle),
              (QStringList{QStringLiteral("0"), QString(), QString(), QString()}));
}

TEST_F(LookupTest, DeadlineAndOdometerWindows) {
    const QString vehicle =
        QStringLiteral("INSERT INTO pojazdy.DB (NRREJ, MARKA, STATUS, DATAOC) VALUES ('%1', '', %2, %3)");
    // Against the window 20240301 to 20240320, IN lies on the upper limit, EDGE on the lower one
    // and LATE a day past the end. SOLD has a date inside but status 2, and NONE has no date.
    for (const auto& [registration, status, insurance] :
         {std::tuple{"IN", 0, 20240320}, std::tuple{"EDGE", 0, 20240301}, std::tuple{"LATE", 0, 20240321},
          std::tuple{"SOLD", 2, 20240310}, std::tuple{"NONE", 0, 0}})
        exec(vehicle.arg(QString::fromLatin1(registration)).arg(status).arg(insurance));
    const qint64 car = addVehicle(QStringLiteral("CAR"));
    // DONE came with an upgrade: an older repair holds NULL and is not done.
    exec(QStringLiteral("INSERT INTO naprawy.DB (IDPOJAZD, DATA, OPIS, LICZTERM, DONE) VALUES"
                        " (%1, 20240310, 'stara', 50000, NULL), (%1, 20240311, 'zrobiona', 50000, 'T'),"
                        " (%1, 20240312, 'nowa', 50000, 'N')")
             .arg(car));
    // An 'O' entry is judged by DATAOD and a 'D' entry by DATADO. 'poza' starts inside the window
    // but ends in 2025, so as a 'D' entry it stays out.
    exec(QStringLiteral(
        "INSERT INTO terminy.DB (SPRODDO, DATAOD, DATADO, OPIS) VALUES ('O', 20240305, 20250101, 'od'),"
        " ('D', 20230101, 20240306, 'do'), ('D', 20240305, 20250101, 'poza')"));

    auto window = [](engine::Query& q, int lower, int upper) {
        q.close();
        q.paramByName(QStringLiteral("LOWER")).setAsInteger(lower);
        q.paramByName(QStringLiteral("UPPER")).setAsInteger(upper);
        q.open();
    };
    window(dm->Query(QStringLiteral("DBFdatyPojazd1")), 20240301, 20240320);
    // The lower limit is exclusive and the upper one inclusive: EDGE at 20240301 is left out, IN
    // at 20240320 is shown.
    EXPECT_EQ(rows(dm->Query(QStringLiteral("DBFdatyPojazd1")), QStringLiteral("NRREJ")),
              QStringList{QStringLiteral("IN")});
    window(dm->Query(QStringLiteral("DBFdatyPojazd1")), 0,
           20240320); // no lower limit still leaves out vehicles without a date
    EXPECT_EQ(rows(dm->Query(QStringLiteral("DBFdatyPojazd1")), QStringLiteral("NRREJ")),
              (QStringList{QStringLiteral("IN"), QStringLiteral("EDGE")}));
    window(dm->Query(QStringLiteral("DBFdatyNaprawy")), 0, 20240320);
    // A plain DONE <> 'T' gives NULL for a NULL value and would lose 'stara'. The later repair
    // comes first although it was inserted last.
    EXPECT_EQ(rows(dm->Query(QStringLiteral("DBFdatyNaprawy")), QStringLiteral("OPIS")),
              (QStringList{QStringLiteral("nowa"), QStringLiteral("stara")}));
    EXPECT_EQ(rows(dm->Query(QStringLiteral("DBFdatyNaprawy")), QStringLiteral("NRREJ")).first(),
              QStringLiteral("CAR"));
    window(dm->Query(QStringLiteral("DBFdatyTerminarz")), 20240301, 20240310);
    EXPECT_EQ(rows(dm->Query(QStringLiteral("DBFdatyTerminarz")), QStringLiteral("OPIS")),
              (QStringList{QStringLiteral("do"), QStringLiteral("od")}));

    // From 1000 km before the target (inclusive) to 9,999,999 km after it.
    auto odometer = [&](double current) {
        engine::Query& q = dm->Query(QStringLiteral("DBFPrzebNaprawy"));
        q.close();
        q.paramByName(QStringLiteral("CURRENT")).setAsFloat(current);
        // The extra 0.01 keeps the limit itself inside: at 49000 the target of 50000 is 1000 away
        // and shown, at 48999 it is 1001 away and not shown.
        q.paramByName(QStringLiteral("BEFORE")).setAsFloat(1000.01);
        q.paramByName(QStringLiteral("AFTER")).setAsFloat(9999999);
        q.paramByName(QStringLiteral("VEHICLE")).setAsInteger(car);
        q.open();
        return q.recordCount();
    };
    EXPECT_EQ(odometer(49000), 2); // the two repairs not done
    EXPECT_EQ(odometer(48999), 0);
    // 10049999 is exactly 9999999 past the target of 50000; one more kilometre closes the window.
    EXPECT_EQ(odometer(10049999), 2);
    EXPECT_EQ(odometer(10050000), 0);

    exec(QStringLiteral("INSERT INTO przebiegi.DB (IDPOJAZD, DATA, LICZNIK, UWAGI) VALUES"
                        " (%1, 20240101, 48000, ''), (%1, 20240201, 49500, ''), (%1, 20240115, 48800, '')")
             .arg(car));
    dm->Query(QStringLiteral("DBFAktualnyPrzebieg")).open();
    // 49500 of 1 February is the current reading, not 48800 of 15 January, which was inserted
    // last.
    EXPECT_EQ(rows(dm->Query(QStringLiteral("DBFAktualnyPrzebieg")), QStringLiteral("PRZEBIEG")),
              QStringList{QStringLiteral("49500")});
}

TEST_F(LookupTest, DistancesComeFromTheMainDatabase) {
    // Distances are kept in DatabaseMain, not in the company database, so they need a query on
    // that connection.
    engine::Query places(&dm->DatabaseMain);
    places.setSql(QStringLiteral("DELETE FROM odleglosci.DB"));
    places.execSql();
    places.setSql(
        QStringLiteral("INSERT INTO odleglosci.DB (M1, M2, KM) VALUES"
                       " ('Radom', 'Kielce', 82), ('Radom', 'Warszawa', 104), ('Łódź', 'Warszawa', 135)"));
    places.execSql();
    dm->DBM1.open();
    // Radom starts two distances but is listed once, and Łódź comes before Radom, which an order
    // by character code would reverse.
    EXPECT_EQ(rows(dm->DBM1, QStringLiteral("M1")),
              (QStringList{QStringLiteral("Łódź"), QStringLiteral("Radom")}));
    dm->DBM2.open();
    EXPECT_EQ(rows(dm->DBM2, QStringLiteral("M2")),
              (QStringList{QStringLiteral("Kielce"), QStringLiteral("Warszawa")}));
    dm->SQLWynik.paramByName(QStringLiteral("param0")).setAsString(QStringLiteral("Radom"));
    dm->SQLWynik.paramByName(QStringLiteral("param1")).setAsString(QStringLiteral("Warszawa"));
    dm->SQLWynik.open();
    // Each name also occurs in a distance of its own, Radom in 82 and Warszawa in 135, so only a
    // match on both parameters gives the single 104.
    EXPECT_EQ(rows(dm->SQLWynik, QStringLiteral("KM")), QStringList{QStringLiteral("104")});
}
