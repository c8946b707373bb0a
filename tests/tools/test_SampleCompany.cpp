/*
 * The tests query the finished template companies with SQL through FolderReader and check what the
 * rows promise: counts, dates, references, sums and password digests. Dates are compared as
 * YYYYMMDD integers measured from TestDay, so the outcome does not hang on the day of the run.
 * SampleCompanyTest opens the sample company folder, while SampleCompanyOfAnyDay fixes the clock
 * to a chosen day and goes through the program's own lists. TemplateDictionaries runs the same
 * checks on the sample and the empty company, and the last test compares the two directly.
 */
#include "FolderReader.h"
#include "core/test_DataBaseFixture.h"
#include "support/TemplateCompany.h"

#include "core/uPasswordDigest.h"
#include "core/uRegisterData.h"
#include "core/uTabele.h"
#include "platform/os/Clock.h"
#include "support/TestDay.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// The integer sorts in date order, so the SQL below can use MAX, MIN and BETWEEN on it: 29
// February 2028 becomes 20280229. The difference of two such integers is not a number of days.
int dateInt(const QDate& d) {
    return d.year() * 10000 + d.month() * 100 + d.day();
}
int today() {
    return dateInt(TestDay);
}
// The days are added to the date before the conversion, so month and year ends carry over; adding
// 1 to 20261231 would give 20261232. Negative values go back in time.
int inDays(int days) {
    return dateInt(TestDay.addDays(days));
}

class SampleCompanyTest : public ::testing::Test {
protected:
    // Google Test builds a new fixture object for each test, so no reader is shared between tests.
    FolderReader demo{TemplateCompany::sampleCompanyFolder(), TemplateCompany::templatePassword()};
};

TEST_F(SampleCompanyTest, EveryRegisterHasRecords) {
    // The names in this list end in .DB, so the exception has to be spelled with the ending, while
    // the counts further down name their tables without it.
    for (const QString& table : CompanyTableNames()) {
        if (table != QLatin1String("uprawnienia.DB")) { // ADMIN needs no rights rows
            EXPECT_GT(demo.count(table), 0) << table.toStdString();
        }
    }
    EXPECT_EQ(demo.count(QStringLiteral("osobowa")), 8);
    EXPECT_GE(demo.count(QStringLiteral("pojazdy")), 5);
    EXPECT_GE(demo.count(QStringLiteral("koszty"), QStringLiteral("ISFUEL = 'T' AND FUEL > 0")), 100);
    EXPECT_EQ(demo.count(QStringLiteral("firma"), QStringLiteral("IDFIRMA = 1")), 1);
    EXPECT_EQ(demo.count(QStringLiteral("firma")), 1);
    // DISTINCT counts a note number once however many rows carry it. The result is 30 only when no
    // number from 1 to 30 is absent; a gap at 17 would give 29 even if other notes were doubled.
    EXPECT_EQ(
        demo.value(QStringLiteral(
                       "SELECT COUNT(DISTINCT IDNOTATKI) FROM notatki WHERE IDNOTATKI BETWEEN 1 AND 30"))
            .toInt(),
        30);
}

// A year of records ending on the day the company was made.
TEST_F(SampleCompanyTest, RecordsCoverTheYearUpToToday) {
    struct Dated {
        const char* table;
        const char* column;
        // Greatest age the newest row may have; fuel prices get 31 days where the other tables get
        // 14.
        int newestWithin; // days
    };
    const Dated dated[] = {
        {"koszty", "DATA", 14},       {"przejazdy", "DATA", 14},       {"przebiegi", "DATA", 14},
        {"zuzycie", "DATA", 14},      {"zuzycielpg", "DATA", 14},      {"zuzyciekm", "DATA", 14},
        {"zuzyciekmlpg", "DATA", 14}, {"zuzyciemth", "DATA", 14},      {"zuzyciemthlpg", "DATA", 14},
        {"cenypaliw", "DATA", 31},    {"kartydrogowe", "DATAWYST", 14}};
    for (const Dated& d : dated) {
        const QString table = QLatin1String(d.table), column = QLatin1String(d.column);
        const int newest = demo.value(QStringLiteral("SELECT MAX(%1) FROM %2").arg(column, table)).toInt();
        const int oldest = demo.value(QStringLiteral("SELECT MIN(%1) FROM %2").arg(column, table)).toInt();
        // The newest row has to lie between newestWithin days back and today itself, so a row
        // dated tomorrow fails as surely as a table that stops too early.
        EXPECT_LE(newest, today()) << d.table;
        EXPECT_GE(newest, inDays(-d.newestWithin)) << d.table;
        // This only limits how far back the oldest row may go, a few days more than a year. That
        // costs really reach far back is checked after the loop.
        EXPECT_GE(oldest, inDays(-370)) << d.table;
    }
    // Costs must be present at both ends of the year: at least 20 in the last month and at least
    // 20 that are 300 days old or older.
    EXPECT_GE(demo.count(QStringLiteral("koszty"), QStringLiteral("DATA > %1").arg(inDays(-31))), 20);
    EXPECT_GE(demo.count(QStringLiteral("koszty"), QStringLiteral("DATA <= %1").arg(inDays(-300))), 20);
}

TEST_F(SampleCompanyTest, SomeDeadlinesFallDueSoon) {
    // An SQL fragment that needs a column name in front of it. BETWEEN includes both ends, so a
    // deadline of today and one exactly 14 days ahead both count.
    const QString soon = QStringLiteral("BETWEEN %1 AND %2").arg(today()).arg(inDays(14));
    // One arg call fills both places marked %1, because QString::arg replaces every occurrence of
    // the lowest marker. A vehicle with both dates in the range still counts once, as the OR works
    // within one row.
    const qint64 due =
        demo.count(QStringLiteral("pojazdy"), QStringLiteral("DATAOC %1 OR DATAPRZEGW %1").arg(soon)) +
        demo.count(QStringLiteral("dokumenty"), QStringLiteral("TERMIN ") + soon) +
        demo.count(QStringLiteral("wyposazenie"), QStringLiteral("TERMIN ") + soon) +
        demo.count(QStringLiteral("terminy"), QStringLiteral("DATADO ") + soon);
    // The limit holds for the sum, so a single table may have nothing due.
    EXPECT_GE(due, 4);
    // Not everything at once: most deadlines lie further ahead.
    EXPECT_GE(demo.count(QStringLiteral("dokumenty"), QStringLiteral("TERMIN > %1").arg(inDays(30))), 5);
    // Items at or below their reminder level. There must be at least one, but not the whole stock.
    const qint64 low = demo.count(QStringLiteral("magazyn"), QStringLiteral("ILOSC <= PRZYPOMNIJ"));
    EXPECT_GE(low, 1);
    EXPECT_LT(low, demo.count(QStringLiteral("magazyn")));
}

// Made on any day, the sample company has rows of that day's year in every dated list as a connection
// sets the lists (the fuel logs of every vehicle): each list has a row of the day itself.
class SampleCompanyOfAnyDay : public DataBaseTest, public ::testing::WithParamInterface<QDate> {
protected:
    TemplateCompany::Kind kind() const override { return TemplateCompany::Kind::Demo; }
    void SetUp() override {
        // The clock is set before the base class prepares the database, so that whatever it dates
        // by today already sees the day of the parameter.
        os::fixToday(GetParam());
        DataBaseTest::SetUp();
    }
};

TEST_P(SampleCompanyOfAnyDay, EveryDatedListShowsRowsOfTheYear) {
    for (const TregisterData& r : RegisterData()) {
        // Registers without a period or without a list name have no dated list to open.
        if (r.View.Period == TperiodReset::None || r.List.Name.isEmpty())
            continue;
        // The filter has to be emptied before OpenList, otherwise the list could be held to one
        // vehicle and show no rows though the year has some.
        if (r.View.NoVehicle)
            dm->Param(r.View.Name).VehicleFilter.clear();
        dm->OpenList(r.List.Name);
        EXPECT_GT(dm->Query(r.List.Name).recordCount(), 0) << r.Name.toStdString();
    }
}

// The days around New Year are the hard cases: on 1 January the year is one day old, so only a row
// dated that very day can fill a list. TestDay must differ from the dates written out here, since
// equal dates would give two tests the same name.
INSTANTIATE_TEST_SUITE_P(YearEndsAndLeapDay, SampleCompanyOfAnyDay,
                         ::testing::Values(QDate(2026, 12, 30), QDate(2026, 12, 31), QDate(2027, 1, 1),
                                           QDate(2028, 1, 1), QDate(2028, 2, 29), TestDay),
                         [](const ::testing::TestParamInfo<QDate>& info) {
                             // Google Test accepts only letters, digits and underscores here,
                             // hence a date without dashes, such as 20280229.
                             return info.param.toString(QStringLiteral("yyyyMMdd")).toStdString();
                         });

TEST_F(SampleCompanyTest, AdminIsTheSupervisorWithADigestOfTheInitialPassword) {
    const QList<QVariantList> users =
        demo.rows(QStringLiteral("SELECT NAZWA, HASLO, SUPERVISOR FROM userzy"));
    // ASSERT stops the test here, because the lines below index the first user.
    ASSERT_EQ(users.size(), 1);
    EXPECT_EQ(users[0][0].toString(), QStringLiteral("ADMIN"));
    EXPECT_EQ(users[0][2].toString(), QStringLiteral("T"));
    const QString stored = users[0][1].toString();
    EXPECT_TRUE(isPasswordDigest(stored));
    EXPECT_TRUE(matchesPasswordDigest(stored, TemplateCompany::adminPassword()));
    // The digest must tell upper from lower case. This works only while the initial password has
    // at least one lower-case letter; without one, both calls would pass the same text.
    EXPECT_FALSE(matchesPasswordDigest(stored, TemplateCompany::adminPassword().toUpper()));
}

// Every reference points at an existing row (or holds the "none" value of its column).
TEST_F(SampleCompanyTest, ReferencesResolve) {
    // One rule: the value in table.column must be found in target.key.
    struct Reference {
        const char* table;
        const char* column;
        const char* target;
        const char* key;
        // The IDSLOWNIK value the target row must carry as well, or an empty text when the target
        // is not slowniki.
        const char* dictionary;
    };
    const Reference references[] = {
        {"pojazdy", "RODZAJ", "slowniki", "KOD", "RDPOJ"},
        {"pojazdy", "NRFLOTY", "slowniki", "KOD", "FLOTA"},
        {"pojazdy", "IDKIEROWCY", "osobowa", "NREW", ""},
        {"koszty", "IDPOJAZD", "pojazdy", "IDPOJAZD", ""},
        {"koszty", "IDKIEROWCY", "osobowa", "NREW", ""},
        {"koszty", "RODZAJPLAT", "slowniki", "KOD", "RDPLA"},
        {"koszty", "CK", "slowniki", "KOD", "CKKOD"},
        {"koszty", "IDKARTY", "kpaliwowe", "IDKARTY", ""},
        {"koszty", "IDDROGOWA", "kartydrogowe", "IDDROGOWA", ""},
        {"przejazdy", "IDPOJAZD", "pojazdy", "IDPOJAZD", ""},
        {"przejazdy", "IDKIEROWCY", "osobowa", "NREW", ""},
        {"naprawy", "IDPOJAZD", "pojazdy", "IDPOJAZD", ""},
        {"szkody", "IDPOJAZD", "pojazdy", "IDPOJAZD", ""},
        {"przebiegi", "IDPOJAZD", "pojazdy", "IDPOJAZD", ""},
        {"dokumenty", "IDPOJAZD", "pojazdy", "IDPOJAZD", ""},
        {"wyposazenie", "IDPOJAZD", "pojazdy", "IDPOJAZD", ""},
        {"kpaliwowe", "IDPOJAZD", "pojazdy", "IDPOJAZD", ""},
        {"kpaliwowe", "IDKIEROWCY", "osobowa", "NREW", ""},
        {"terminy", "RODZAJTERMINU", "slowniki", "KOD", "RTERM"},
        {"terminy", "IDPOJAZDU", "pojazdy", "IDPOJAZD", ""},
        {"terminy", "NREW", "osobowa", "NREW", ""},
        {"opony", "RODZAJ", "slowniki", "KOD", "RODOP"},
        {"opony", "ROZMIAR", "slowniki", "KOD", "ROZOP"},
        {"opony", "IDPOJAZDU", "pojazdy", "IDPOJAZD", ""},
        {"rozliczenia", "RODZAJPRAC", "slowniki", "KOD", "RPRAC"},
        {"rozliczenia", "IDPOJAZDU", "pojazdy", "IDPOJAZD", ""},
        {"rozliczenia", "NREW", "osobowa", "NREW", ""},
        {"zlecenia", "RODZAJPRAC", "slowniki", "KOD", "RPRAC"},
        {"zlecenia", "IDPOJAZDU", "pojazdy", "IDPOJAZD", ""},
        {"kartydrogowe", "IDPOJAZD", "pojazdy", "IDPOJAZD", ""},
        {"kartydrogowe", "IDKIEROWCY", "osobowa", "NREW", ""},
        {"cenypaliw", "RODZAJPALIWA", "slowniki", "KOD", "RDPAL"},
        {"zuzycie", "IDPOJAZD", "pojazdy", "IDPOJAZD", ""},
        {"zuzycielpg", "IDPOJAZD", "pojazdy", "IDPOJAZD", ""},
        {"zuzyciekm", "IDPOJAZD", "pojazdy", "IDPOJAZD", ""},
        {"zuzyciekmlpg", "IDPOJAZD", "pojazdy", "IDPOJAZD", ""},
        {"zuzyciemth", "IDPOJAZD", "pojazdy", "IDPOJAZD", ""},
        {"zuzyciemthlpg", "IDPOJAZD", "pojazdy", "IDPOJAZD", ""},
    };
    for (const Reference& r : references) {
        // All dictionaries share the table slowniki, so a code that exists only in another
        // dictionary must count as unresolved. The condition goes into the ON clause; in WHERE it
        // would drop the unmatched rows that the query looks for.
        const QString dictionary =
            *r.dictionary ? QStringLiteral(" AND b.IDSLOWNIK = '%1'").arg(QLatin1String(r.dictionary))
                          : QString();
        // The outer join keeps rows without a partner and leaves b empty for them, so the count is
        // the number of broken references. For the first entry it reads ON a.RODZAJ = b.KOD AND
        // b.IDSLOWNIK = 'RDPOJ' WHERE b.KOD IS NULL. A NULL in the column is not counted either,
        // as NOT IN then yields NULL.
        const QString sql =
            QStringLiteral("SELECT COUNT(*) FROM %1 AS a LEFT OUTER JOIN %3 AS b ON a.%2 = b.%4%5 "
                           "WHERE b.%4 IS NULL AND a.%2 NOT IN ('', 0, -1)")
                .arg(QLatin1String(r.table), QLatin1String(r.column), QLatin1String(r.target),
                     QLatin1String(r.key), dictionary);
        EXPECT_EQ(demo.value(sql).toInt(), 0) << r.table << "." << r.column;
        // Without this check a column holding nothing but "none" values would pass the one above.
        EXPECT_GT(demo.count(QLatin1String(r.table),
                             QStringLiteral("%1 NOT IN ('', 0, -1)").arg(QLatin1String(r.column))),
                  0)
            << r.table << "." << r.column << " is never used";
    }
}

TEST_F(SampleCompanyTest, AmountsAddUp) {
    // Table, net, VAT and gross column; the last three fill %1, %2 and %3 in that order.
    const char* const amounts[][4] = {{"koszty", "WARTNETTO", "WARTVAT", "WARTBRUTTO"},
                                      {"naprawy", "WARTNETTO", "WARTVAT", "WARTBRUTTO"},
                                      {"szkody", "WARTNETTO", "WARTVAT", "WARTBRUTTO"},
                                      {"opony", "NETTO", "VAT", "BRUTTO"}};
    for (const auto& a : amounts) {
        // Counts the wrong rows. The tolerance absorbs floating-point noise but not a real
        // difference of 0.01: 100.00 + 23.00 against 123.01 is counted, and so is a gross amount
        // of zero or less.
        EXPECT_EQ(demo.count(QLatin1String(a[0]),
                             QStringLiteral("ABS(%1 + %2 - %3) > 0.005 OR %3 <= 0")
                                 .arg(QLatin1String(a[1]), QLatin1String(a[2]), QLatin1String(a[3]))),
                  0)
            << a[0];
    }
    EXPECT_EQ(
        demo.count(QStringLiteral("koszty"), QStringLiteral("ISFUEL = 'T' AND (FUEL <= 0 OR CZYVAT <> 'T')")),
        0);
}

// The fuel logs hold one row per vehicle and day, and the continuous log's consumption (the previous
// refuelling's tank and litres less this one's tank, per 100 km driven since) stays within the vehicle's
// norm.
TEST_F(SampleCompanyTest, FuelLogsAreConsistent) {
    // The inner query yields one row for each vehicle and day that occurs more than once, so the
    // outer count must be 0.
    for (const char* table :
         {"zuzycie", "zuzycielpg", "zuzyciekm", "zuzyciekmlpg", "zuzyciemth", "zuzyciemthlpg"})
        EXPECT_EQ(
            demo.value(QStringLiteral(
                           "SELECT COUNT(*) FROM (SELECT IDPOJAZD, DATA FROM %1 GROUP BY IDPOJAZD, DATA "
                           "HAVING COUNT(*) > 1)")
                           .arg(QLatin1String(table)))
                .toInt(),
            0)
            << table;
    for (const char* table : {"zuzycie", "zuzycielpg"}) {
        // Sorting by vehicle and then date makes neighbouring rows consecutive refuellings. The
        // loop reads the columns by position: 0 vehicle, 1 tank, 2 litres, 3 odometer, 4 and 5 the
        // norm's limits.
        const QList<QVariantList> rows = demo.rows(
            QStringLiteral(
                "SELECT z.IDPOJAZD, z.BAK, z.TANKOWANIE, z.LICZNIK, p.NORMAOD, p.NORMADO FROM %1 AS z "
                "JOIN pojazdy AS p ON p.IDPOJAZD = z.IDPOJAZD ORDER BY z.IDPOJAZD, z.DATA")
                .arg(QLatin1String(table)));
        // With too few rows the loop would check little or nothing and still pass.
        ASSERT_GT(rows.size(), 10) << table;
        for (int i = 1; i < rows.size(); ++i) {
            // The first row of a vehicle has no earlier refuelling to compare with.
            if (rows[i][0] != rows[i - 1][0])
                continue;
            const double distance = rows[i][3].toDouble() - rows[i - 1][3].toDouble();
            // Two refuellings at the same reading would divide by zero below, and a falling
            // reading would turn the sign, so the test stops here.
            ASSERT_GT(distance, 0.0) << table << " row " << i;
            // With 10 litres in the tank, 50 added, 12 left at the next refuelling and 600 km
            // between them, this is (10 + 50 - 12) * 100 / 600 = 8 litres per 100 km.
            const double use =
                (rows[i - 1][1].toDouble() + rows[i - 1][2].toDouble() - rows[i][1].toDouble()) * 100.0 /
                distance;
            // A margin of 20 percent is allowed on either side: a norm of 7 to 9 accepts 5.6 to
            // 10.8.
            EXPECT_GE(use, rows[i][4].toDouble() * 0.8) << table << " row " << i;
            EXPECT_LE(use, rows[i][5].toDouble() * 1.2) << table << " row " << i;
        }
    }
}

// Kinds 3 and 4 are the rows with KOD 3 and 4; kinds 5 to 20 carry their number in UZUP1 on consecutive keys.
class TemplateDictionaries : public ::testing::TestWithParam<QString> {
protected:
    // The parameter is the name of the company's subfolder, so one set of tests covers both
    // templates.
    FolderReader company{TemplateCompany::templateDir() + QLatin1Char('/') + GetParam(),
                         TemplateCompany::templatePassword()};
};

TEST_P(TemplateDictionaries, HoldTheVehicleKindsTheRatesNeed) {
    // Exactly one row each: a doubled key fails like an absent one.
    for (int kod = 1; kod <= 4; ++kod)
        EXPECT_EQ(company.count(QStringLiteral("slowniki"),
                                QStringLiteral("IDSLOWNIK = 'RDPOJ' AND KOD = %1").arg(kod)),
                  1);
    const QList<QVariantList> kinds = company.rows(
        QStringLiteral("SELECT KOD, UZUP1 FROM slowniki WHERE IDSLOWNIK = 'RDPOJ' AND KOD > 4 ORDER BY KOD"));
    ASSERT_EQ(kinds.size(), 16);
    // Index 0 must carry the text "5" and index 15 the text "20". The first key may be any number
    // above 4, but the others follow it without a gap, so the order by KOD matters.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(kinds[i][1].toString(), QString::number(5 + i));
        EXPECT_EQ(kinds[i][0].toLongLong(), kinds[0][0].toLongLong() + i);
    }
}

TEST_P(TemplateDictionaries, HoldEveryDictionary) {
    for (const char* code :
         {"CELWY", "RDWYD", "TRASY", "STVAT", "RDDOK", "RDWYP", "RDPOJ", "RTERM", "RPRAC", "KONTR", "RODOP",
          "ROZOP", "RDNAP", "FLOTA", "CKKOD", "TYPZA", "RDPAL", "PMIEJ", "RDPLA"})
        EXPECT_GT(company.count(QStringLiteral("slowniki"),
                                QStringLiteral("IDSLOWNIK = '%1'").arg(QLatin1String(code))),
                  0)
            << code;
    EXPECT_EQ(company.count(QStringLiteral("slowniki"),
                            QStringLiteral("IDSLOWNIK = 'RDPLA' AND OPIS = 'Karta płatnicza'")),
              1);
    EXPECT_EQ(company.count(QStringLiteral("slowniki"),
                            QStringLiteral("IDSLOWNIK = 'RDWYD' AND UZUP1 NOT IN ('Tak', 'Nie')")),
              0);
    for (const QVariantList& rate :
         company.rows(QStringLiteral("SELECT OPIS FROM slowniki WHERE IDSLOWNIK = 'STVAT'"))) {
        bool ok = false;
        rate[0].toString().toDouble(&ok);
        EXPECT_TRUE(ok) << rate[0].toString().toStdString();
    }
    // A text that is no number converts to 0, so this one check also catches an empty or
    // unreadable distance.
    for (const QVariantList& route :
         company.rows(QStringLiteral("SELECT UZUP1 FROM slowniki WHERE IDSLOWNIK = 'TRASY'")))
        EXPECT_GT(route[0].toString().toDouble(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(SampleAndEmpty, TemplateDictionaries,
                         ::testing::Values(SampleCompanyDir, EmptyCompanyDir),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             // The folder names serve as test names, so they may hold only
                             // letters, digits and underscores.
                             return info.param.toStdString();
                         });

TEST(EmptyCompany, HoldsTheSampleDictionariesAdminAndTheCompanyRowOnly) {
    const QString password = TemplateCompany::templatePassword();
    FolderReader empty(TemplateCompany::templateDir() + QLatin1Char('/') + EmptyCompanyDir, password);
    FolderReader demo(TemplateCompany::templateDir() + QLatin1Char('/') + SampleCompanyDir, password);
    // The keys are compared along with the texts, and the order by KOD lines up the two lists row
    // by row.
    const QString dictionary =
        QStringLiteral("SELECT KOD, IDSLOWNIK, OPIS, UZUP1, UZUP2 FROM slowniki ORDER BY KOD");
    EXPECT_EQ(empty.rows(dictionary), demo.rows(dictionary));
    // Apart from the dictionaries, only the user and company tables may hold a row, exactly one
    // each; a table newly added to the list is expected to be empty here.
    for (const QString& table : CompanyTableNames()) {
        if (table == QLatin1String("slowniki.DB"))
            continue;
        const bool oneRow = table == QLatin1String("userzy.DB") || table == QLatin1String("firma.DB");
        EXPECT_EQ(empty.count(table), oneRow ? 1 : 0) << table.toStdString();
    }
    const QString stored =
        empty.value(QStringLiteral("SELECT HASLO FROM userzy WHERE NAZWA = 'ADMIN' AND SUPERVISOR = 'T'"))
            .toString();
    EXPECT_TRUE(matchesPasswordDigest(stored, TemplateCompany::adminPassword()));
}

} // namespace
