/*
 * Fills a company folder with made-up rows whose references fit together. Write builds a
 * Generator, which first has the empty company written and then adds the registers one table after
 * another. Each table is given as a column list, a row count and a function that turns a row index
 * into values; insert calls that function and passes the rows to the writer in batches. All random
 * values come from one generator with a fixed seed, so equal sizes give equal data on each run,
 * and a draw added or moved changes the values drawn after it.
 */
#include "support/LargeCompany.h"

#include "core/uTemplateWriter.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QRandomGenerator>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>

namespace LargeCompany {

namespace {

// The private helpers keep the references between registers in range: a random person or vehicle
// is one of those that write inserts.
class Generator {
public:
    Generator(const QString& folder, const QString& password, int costs)
        : Costs(costs), writer_(folder, password) {}

    // The empty company has to come first, since the inserts below add rows to its tables. The
    // values in each row function stand in the order of the column names, and nothing here checks
    // that the two lists match.
    void write(const QString& adminPassword) {
        WriteEmptyCompany(writer_, adminPassword);
        // The rows are P0000 to P0199, the same range randomPerson draws from.
        insert("osobowa.DB", "NREW,NAZWISKO,IMIE,MIASTO", Persons, [&](int i) {
            return QVariantList{person(i), QStringLiteral("Nowak-%1").arg(i), QStringLiteral("Jan"),
                                QStringLiteral("Łódź")};
        });
        // IDPOJAZD is not among the columns, yet the other registers refer to vehicles as 1 to
        // 120, so these rows must receive those ids. Using person(i) gives each vehicle its own
        // driver and needs Vehicles to be no larger than Persons.
        insert("pojazdy.DB", "NRREJ,MARKA,RODZAJ,POJEMNOSC,IDKIEROWCY,STATUS,NRFLOTY,UWAGI", Vehicles,
               [&](int i) {
                   // POJEMNOSC goes from 800 to 1775 in steps of 25 and starts again after 40
                   // vehicles: i = 45 gives 800 + 25 * 5 = 925.
                   return QVariantList{QStringLiteral("WA %1").arg(10000 + i),
                                       QStringLiteral("Fiat Ducato"),
                                       1 + i % 4,
                                       800 + 25 * (i % 40),
                                       person(i),
                                       0,
                                       0,
                                       QString()};
               });
        // The fixed count must not exceed Persons, because the row index is used as the person's
        // number.
        insert("kpaliwowe.DB", "IDKARTY,NAZWA,IDKIEROWCY,IDPOJAZD,TERMIN,PIN", 150, [&](int i) {
            return QVariantList{
                QStringLiteral("K%1").arg(i), QStringLiteral("Karta"), person(i), vehicle(), date(),
                QStringLiteral("1234")};
        });
        // The count is RoadCards() and does not follow Costs; the costs below draw their IDDROGOWA
        // from the same function, so the two must change together.
        insert("kartydrogowe.DB",
               "NRKARTY,DATAWYST,IDPOJAZD,IDKIEROWCY,CELWYJAZDU,TRASA,LICZSTART,LICZEND,DATASTART,GODZSTART,"
               "DATAEND,GODZEND,CZAS",
               RoadCards(), [&](int i) {
                   // Drawn once, so that the issue, start and end dates of a card agree.
                   const int d = date();
                   return QVariantList{QStringLiteral("KD/%1").arg(i),
                                       d,
                                       vehicle(),
                                       randomPerson(),
                                       QStringLiteral("Dostawa"),
                                       QStringLiteral("Łódź - Kutno"),
                                       1000.0 * i,
                                       1000.0 * i + 120,
                                       d,
                                       730,
                                       d,
                                       1530,
                                       8.0};
               });
        // The braces evaluate the values from left to right, which keeps the order of the random
        // draws fixed within a row.
        insert("koszty.DB",
               "IDPOJAZD,DATA,RODZWYD,NAZWATOWAR,NRDOKUMENT,WARTNETTO,WARTVAT,WARTBRUTTO,UWAGI,CZYVAT,"
               "DATAWYSTAW,"
               "RODZAJPLAT,IDKARTY,LICZNIK,IDKIEROWCY,ISFUEL,FUEL,CK,IDDROGOWA",
               Costs, [&](int i) {
                   const int d = date();
                   // Every third cost is a fuel purchase; RODZWYD, ISFUEL and FUEL all depend on
                   // this flag and so agree with each other.
                   const bool fuel = i % 3 == 0;
                   // Tax and gross are derived from this one draw and are not rounded: a net of
                   // 100.01 gives 23.0023 and 123.0123.
                   const double net = amount();
                   return QVariantList{vehicle(),
                                       d,
                                       fuel ? QStringLiteral("Zakup paliwa") : QStringLiteral("Serwis"),
                                       QStringLiteral("Towar %1").arg(i % 500),
                                       QStringLiteral("FV/%1").arg(i),
                                       net,
                                       net * 0.23,
                                       net * 1.23,
                                       QString(),
                                       QStringLiteral("T"),
                                       d,
                                       0,
                                       QString(),
                                       1000.0 + i,
                                       randomPerson(),
                                       fuel ? QStringLiteral("T") : QString(),
                                       fuel ? 40.0 : 0.0,
                                       0,
                                       i % 4 == 0 ? qint64(1 + rng_.bounded(RoadCards())) : qint64(-1)};
               });
        // Multiplying before dividing keeps the share exact in whole numbers: 100,000 costs give
        // 60,000 rows, 2,000 give 1,200.
        insert("przejazdy.DB", "DATA,IDPOJAZD,CELWYJAZDU,TRASA,ODLEGLOSC,IDKIEROWCY,UWAGI", Costs * 6 / 10,
               [&](int) {
                   return QVariantList{date(),
                                       vehicle(),
                                       QStringLiteral("Delegacja"),
                                       QStringLiteral("Łódź - Warszawa"),
                                       135.5,
                                       randomPerson(),
                                       QString()};
               });
        insert("naprawy.DB",
               "IDPOJAZD,DATA,OPIS,WARTNETTO,WARTVAT,WARTBRUTTO,UWAGI,IDKIEROWCY,LICZNIK,LICZTERM,DONE",
               Costs * 8 / 100, [&](int) {
                   const double net = amount();
                   return QVariantList{vehicle(),
                                       date(),
                                       QStringLiteral("Wymiana oleju"),
                                       net,
                                       net * 0.23,
                                       net * 1.23,
                                       QString(),
                                       randomPerson(),
                                       50000.0,
                                       0.0,
                                       QStringLiteral("T")};
               });
        insert("przebiegi.DB", "IDPOJAZD,DATA,UWAGI,LICZNIK", Costs * 12 / 100, [&](int i) {
            return QVariantList{vehicle(), date(), QString(), 1000.0 + i};
        });
        // The smallest share of Costs. Below 67 costs the division gives 0, and insert then adds
        // no row.
        insert("szkody.DB", "IDPOJAZD,DATA,OPIS,WARTNETTO,WARTVAT,WARTBRUTTO,UWAGI,IDKIEROWCY,LICZNIK",
               Costs * 15 / 1000, [&](int) {
                   const double net = amount();
                   return QVariantList{vehicle(), date(),         QStringLiteral("Stłuczka"),
                                       net,       net * 0.23,     net * 1.23,
                                       QString(), randomPerson(), 80000.0};
               });
        insert("dokumenty.DB", "DATA,TERMIN,IDPOJAZD,RODZAJ,NAZWA,OPIS,UWAGI,NUMER,LICZTERM", Costs * 3 / 100,
               [&](int i) {
                   // The two dates are separate draws, so TERMIN may fall before DATA.
                   return QVariantList{date(),
                                       date(),
                                       vehicle(),
                                       QStringLiteral("Polisa"),
                                       QStringLiteral("OC"),
                                       QString(),
                                       QString(),
                                       QStringLiteral("P/%1").arg(i),
                                       0.0};
               });
        insert("wyposazenie.DB", "DATA,TERMIN,IDPOJAZD,LICZNIK,RODZAJ,OPIS,UWAGI,LICZTERM", Costs * 3 / 100,
               [&](int) {
                   return QVariantList{date(),    date(),    vehicle(), 1000.0, QStringLiteral("Gaśnica"),
                                       QString(), QString(), 0.0};
               });
        insert("terminy.DB", "DATAOD,DATADO,RODZAJTERMINU,IDPOJAZDU,SPRODDO,NREW,KONTRAHENT,OPIS,LICZTERM",
               Costs * 4 / 100, [&](int) {
                   // One draw serves both DATAOD and DATADO, so each entry lasts a single day.
                   const int d = date();
                   return QVariantList{d,
                                       d,
                                       0,
                                       vehicle(),
                                       QStringLiteral("O"),
                                       randomPerson(),
                                       QStringLiteral("Kontrahent"),
                                       QStringLiteral("Przegląd"),
                                       0.0};
               });
        insert("opony.DB",
               "ILOSC,RODZAJ,ROZMIAR,PRZEBMAX,IDPOJAZDU,DATAZAKUPU,NETTO,VAT,BRUTTO,DATAWYMIANY,NREWID,MARKA,"
               "MAGAZYN,LICZTERM",
               Costs * 2 / 100, [&](int i) {
                   // The amounts are constants that fit together: 276 is 23% of 1200, and 1476 is
                   // their sum.
                   return QVariantList{4.0,
                                       0,
                                       0,
                                       60000.0,
                                       vehicle(),
                                       date(),
                                       1200.0,
                                       276.0,
                                       1476.0,
                                       date(),
                                       QStringLiteral("O/%1").arg(i),
                                       QStringLiteral("Dębica"),
                                       QString(),
                                       0.0};
               });
        // The columns that workRow fills, in its order. Both registers below use them, so a change
        // here needs the same change in workRow.
        const char* work = "DATAOD,DATADO,IDPOJAZDU,RODZAJPRAC,NRDOKUMENTU,TRASA,NREW,KONTRAHENT,OPIS";
        // The leading comma joins two more names to the shared list, and the two values appended
        // to workRow(i) belong to them.
        insert("rozliczenia.DB", QByteArray(work) + ",GODZINY,STAWKA", Costs * 6 / 100, [&](int i) {
            return workRow(i) + QVariantList{8.0, 95.0};
        });
        insert("zlecenia.DB", work, Costs * 6 / 100, [&](int i) { return workRow(i); });
        insert("cenypaliw.DB", "DATA,RODZAJPALIWA,BRUTTO,MIEJSCE", Costs * 3 / 100, [&](int i) {
            // Prices go from 6.00 to 6.99 and repeat after 100 rows: i = 250 gives kind 1 and
            // 6.50.
            return QVariantList{date(), i % 3, 6.0 + i % 100 / 100.0, QStringLiteral("Orlen")};
        });
        insert("magazyn.DB", "CZESC,ILOSC,PRZYPOMNIJ,UWAGI", 600, [&](int i) {
            return QVariantList{QStringLiteral("Część %1").arg(i), 10.0, 2.0, QString()};
        });
        insert("stawki.DB", "DATAOD,LW900,GT900,MOTOCYKL,MOTOROWER", 10, [&](int i) {
            // Adding 10000 moves a yyyymmdd number on by one year, so the ten rows start on 1
            // January of 2017 to 2026 and cover every date that date() can draw.
            return QVariantList{20170101 + i * 10000, 0.5214, 0.8358, 0.2302, 0.1382};
        });
        // One row per vehicle and day in each fuel log.
        for (const char* log : {"zuzycie.DB", "zuzyciekm.DB", "zuzyciemth.DB"}) {
            // Selects both the third column's name and its value, which have to change together.
            const bool tank = QByteArray(log) == "zuzycie.DB";
            insert(log,
                   tank ? "DATA,IDPOJAZD,BAK,TANKOWANIE,LICZNIK"
                        : "DATA,IDPOJAZD,PRZEBIEG,TANKOWANIE,LICZNIK",
                   Costs / 5, [&](int i) {
                       // The vehicles take turns and the day moves on after each full round: with
                       // 120 vehicles, i = 250 is vehicle 11 on day 2.
                       const int v = 1 + i % Vehicles;
                       const int day = i / Vehicles;
                       // Rows of one vehicle lie two calendar days apart, and its LICZNIK grows by
                       // 400 from row to row, the same as the PRZEBIEG written in the other two
                       // logs.
                       return QVariantList{dateOf(day * 2), v, tank ? 10.0 : 400.0, 40.0, 1000.0 + day * 400};
                   });
        }
    }

private:
    // Pads the number to four digits, so 7 becomes P0007. This is the key the other registers
    // store for a person.
    static QString person(int i) { return QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')); }
    QString randomPerson() { return person(int(rng_.bounded(Persons))); }
    // Counts from 1, unlike persons, whose numbers start at 0.
    qint64 vehicle() { return 1 + rng_.bounded(Vehicles); }
    // Dates are stored as yyyymmdd in an integer. Day 0 is 20190101 and day 31 is 20190201; going
    // through QDate keeps month ends and leap years right.
    static int dateOf(int day) {
        const QDate d = QDate(2019, 1, 1).addDays(day);
        return d.year() * 10000 + d.month() * 100 + d.day();
    }
    // Days 0 to 2899, which is 20190101 to 20261209.
    int date() { return dateOf(int(rng_.bounded(2900))); }
    // Draws whole hundredths, from 0.00 to 999.99.
    double amount() { return int(rng_.bounded(100000)) / 100.0; }
    QVariantList workRow(int i) {
        const int d = date();
        return {d,
                d,
                0,
                vehicle(),
                QStringLiteral("Z/%1").arg(i),
                QStringLiteral("Łódź"),
                randomPerson(),
                QStringLiteral("Kontrahent"),
                QString()};
    }

    // In transactions of a bounded number of rows, so that a million rows need not be held at once.
    void insert(const char* table, const QByteArray& columns, int count,
                const std::function<QVariantList(int)>& row) {
        // With 60,000 rows the loop makes two calls, one of 50,000 and one of 10,000.
        constexpr int batch = 50000;
        for (int from = 0; from < count; from += batch) {
            QList<QVariantList> rows;
            rows.reserve(std::min(batch, count - from));
            // The index runs on across batches, so numbers built from it do not repeat in the
            // second one.
            for (int i = from; i < count && i < from + batch; ++i)
                rows.append(row(i));
            writer_.insertRows(QString::fromLatin1(table),
                               QString::fromLatin1(columns).split(QLatin1Char(',')), rows);
        }
    }

    // Inside the class this name hides the function Costs(), so the row counts follow the number
    // given to Write.
    const int Costs;
    TtemplateWriter writer_;
    // The fixed seed makes the draws repeat, so figures from different runs are measured over the
    // same rows.
    QRandomGenerator rng_{20240601};
};

} // namespace

// The generator is a temporary, so its writer is destroyed before Write returns.
void Write(const QString& folder, const QString& password, const QString& adminPassword, int costs) {
    Generator(folder, password, costs).write(adminPassword);
}

} // namespace LargeCompany
