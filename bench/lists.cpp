// Opening the data module's 21 lists over a large company, as a person switching between the list pages
// does: 100,000 costs and the other registers in proportion. Two rounds over every list are timed opener by
// opener; the second round must derive no key (they are cached since the first) and cost no more than the
// first. Google Benchmark then measures each opener and a whole round on their own.
//
// The company is written by a child process, so that this process starts with no key derived, as the
// program does.

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uTemplateWriter.h"
#include "platform/engine/TableFile.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>

namespace {

const QString Password = QStringLiteral("bench-haslo");
const QString CompanyDir = QStringLiteral("firma");
constexpr int Costs = 100000;
constexpr int Vehicles = 120;
constexpr int Persons = 200;
constexpr int RoadCards = 15000;

struct Opener {
    const char* Name;
    void (TmyDataBase::*Open)();
    engine::Query TmyDataBase::*List;
};

const Opener Openers[] = {
    {"OpenVehicleList", &TmyDataBase::OpenVehicleList, &TmyDataBase::DBFpojazdy},
    {"OpenTripList", &TmyDataBase::OpenTripList, &TmyDataBase::DBFPrzejazdy},
    {"OpenCostList", &TmyDataBase::OpenCostList, &TmyDataBase::DBFKoszty},
    {"OpenRepairList", &TmyDataBase::OpenRepairList, &TmyDataBase::DBFNaprawy},
    {"OpenOdometerList", &TmyDataBase::OpenOdometerList, &TmyDataBase::DBFPrzebiegi},
    {"OpenDamageList", &TmyDataBase::OpenDamageList, &TmyDataBase::DBFSzkody},
    {"OpenDocumentList", &TmyDataBase::OpenDocumentList, &TmyDataBase::DBFDokumenty},
    {"OpenEquipmentList", &TmyDataBase::OpenEquipmentList, &TmyDataBase::DBFwyposazenie},
    {"OpenFuelCardList", &TmyDataBase::OpenFuelCardList, &TmyDataBase::DBFKpaliwowe},
    {"OpenPersonList", &TmyDataBase::OpenPersonList, &TmyDataBase::DBFosobowa},
    {"OpenRateList", &TmyDataBase::OpenRateList, &TmyDataBase::DBFStawki},
    {"OpenScheduleList", &TmyDataBase::OpenScheduleList, &TmyDataBase::DBFTerminarz},
    {"OpenTyreList", &TmyDataBase::OpenTyreList, &TmyDataBase::DBFOpony},
    {"OpenSettlementList", &TmyDataBase::OpenSettlementList, &TmyDataBase::DBFRozliczenia},
    {"OpenOrderList", &TmyDataBase::OpenOrderList, &TmyDataBase::DBFZlecenia},
    {"OpenRoadCardList", &TmyDataBase::OpenRoadCardList, &TmyDataBase::DBFKDrogowe},
    {"OpenStockList", &TmyDataBase::OpenStockList, &TmyDataBase::DBFMagazyn},
    {"OpenFuelPriceList", &TmyDataBase::OpenFuelPriceList, &TmyDataBase::DBFCenyPaliw},
    {"OpenFuelLog", &TmyDataBase::OpenFuelLog, &TmyDataBase::DBFZuzycie},
    {"OpenFuelLogKm", &TmyDataBase::OpenFuelLogKm, &TmyDataBase::DBFZuzycieKm},
    {"OpenFuelLogMth", &TmyDataBase::OpenFuelLogMth, &TmyDataBase::DBFZuzycieMth},
};

// --- the company

class Generator {
public:
    explicit Generator(const QString& folder) : writer_(folder, Password) {}

    void write() {
        WriteEmptyCompany(writer_, QStringLiteral("admin"));
        insert("osobowa.DB", "NREW,NAZWISKO,IMIE,MIASTO", Persons, [&](int i) {
            return QVariantList{person(i), QStringLiteral("Nowak-%1").arg(i), QStringLiteral("Jan"),
                                QStringLiteral("Łódź")};
        });
        insert("pojazdy.DB", "NRREJ,MARKA,RODZAJ,POJEMNOSC,IDKIEROWCY,STATUS,NRFLOTY,UWAGI", Vehicles,
               [&](int i) {
                   return QVariantList{QStringLiteral("WA %1").arg(10000 + i),
                                       QStringLiteral("Fiat Ducato"),
                                       1 + i % 4,
                                       800 + 25 * (i % 40),
                                       person(i),
                                       0,
                                       0,
                                       QString()};
               });
        insert("kpaliwowe.DB", "IDKARTY,NAZWA,IDKIEROWCY,IDPOJAZD,TERMIN,PIN", 150, [&](int i) {
            return QVariantList{
                QStringLiteral("K%1").arg(i), QStringLiteral("Karta"), person(i), vehicle(), date(),
                QStringLiteral("1234")};
        });
        insert("kartydrogowe.DB",
               "NRKARTY,DATAWYST,IDPOJAZD,IDKIEROWCY,CELWYJAZDU,TRASA,LICZSTART,LICZEND,DATASTART,GODZSTART,"
               "DATAEND,GODZEND,CZAS",
               RoadCards, [&](int i) {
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
        insert("koszty.DB",
               "IDPOJAZD,DATA,RODZWYD,NAZWATOWAR,NRDOKUMENT,WARTNETTO,WARTVAT,WARTBRUTTO,UWAGI,CZYVAT,"
               "DATAWYSTAW,"
               "RODZAJPLAT,IDKARTY,LICZNIK,IDKIEROWCY,ISFUEL,FUEL,CK,IDDROGOWA",
               Costs, [&](int i) {
                   const int d = date();
                   const bool fuel = i % 3 == 0;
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
                                       i % 4 == 0 ? qint64(1 + rng_.bounded(RoadCards)) : qint64(-1)};
               });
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
        insert("szkody.DB", "IDPOJAZD,DATA,OPIS,WARTNETTO,WARTVAT,WARTBRUTTO,UWAGI,IDKIEROWCY,LICZNIK",
               Costs * 15 / 1000, [&](int) {
                   const double net = amount();
                   return QVariantList{vehicle(), date(),         QStringLiteral("Stłuczka"),
                                       net,       net * 0.23,     net * 1.23,
                                       QString(), randomPerson(), 80000.0};
               });
        insert("dokumenty.DB", "DATA,TERMIN,IDPOJAZD,RODZAJ,NAZWA,OPIS,UWAGI,NUMER,LICZTERM", Costs * 3 / 100,
               [&](int i) {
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
        const char* work = "DATAOD,DATADO,IDPOJAZDU,RODZAJPRAC,NRDOKUMENTU,TRASA,NREW,KONTRAHENT,OPIS";
        insert("rozliczenia.DB", QByteArray(work) + ",GODZINY,STAWKA", Costs * 6 / 100, [&](int i) {
            return workRow(i) + QVariantList{8.0, 95.0};
        });
        insert("zlecenia.DB", work, Costs * 6 / 100, [&](int i) { return workRow(i); });
        insert("cenypaliw.DB", "DATA,RODZAJPALIWA,BRUTTO,MIEJSCE", Costs * 3 / 100, [&](int i) {
            return QVariantList{date(), i % 3, 6.0 + i % 100 / 100.0, QStringLiteral("Orlen")};
        });
        insert("magazyn.DB", "CZESC,ILOSC,PRZYPOMNIJ,UWAGI", 600, [&](int i) {
            return QVariantList{QStringLiteral("Część %1").arg(i), 10.0, 2.0, QString()};
        });
        insert("stawki.DB", "DATAOD,LW900,GT900,MOTOCYKL,MOTOROWER", 10, [&](int i) {
            return QVariantList{20170101 + i * 10000, 0.5214, 0.8358, 0.2302, 0.1382};
        });
        // One row per vehicle and day in each fuel log.
        for (const char* log : {"zuzycie.DB", "zuzyciekm.DB", "zuzyciemth.DB"}) {
            const bool tank = QByteArray(log) == "zuzycie.DB";
            insert(log,
                   tank ? "DATA,IDPOJAZD,BAK,TANKOWANIE,LICZNIK"
                        : "DATA,IDPOJAZD,PRZEBIEG,TANKOWANIE,LICZNIK",
                   Costs / 5, [&](int i) {
                       const int v = 1 + i % Vehicles;
                       const int day = i / Vehicles;
                       return QVariantList{dateOf(day * 2), v, tank ? 10.0 : 400.0, 40.0, 1000.0 + day * 400};
                   });
        }
    }

private:
    static QString person(int i) { return QStringLiteral("P%1").arg(i, 4, 10, QLatin1Char('0')); }
    QString randomPerson() { return person(int(rng_.bounded(Persons))); }
    qint64 vehicle() { return 1 + rng_.bounded(Vehicles); }
    static int dateOf(int day) {
        const QDate d = QDate(2019, 1, 1).addDays(day);
        return d.year() * 10000 + d.month() * 100 + d.day();
    }
    int date() { return dateOf(int(rng_.bounded(2900))); }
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

    void insert(const char* table, const QByteArray& columns, int count,
                const std::function<QVariantList(int)>& row) {
        QList<QVariantList> rows;
        rows.reserve(count);
        for (int i = 0; i < count; ++i)
            rows.append(row(i));
        writer_.insertRows(QString::fromLatin1(table), QString::fromLatin1(columns).split(QLatin1Char(',')),
                           rows);
    }

    TemplateWriter writer_;
    QRandomGenerator rng_{20240601};
};

// --- the rounds

struct Round {
    QList<double> Milliseconds;
    double Total = 0;
    int Derivations = 0;
};

Round OpenEveryList(TmyDataBase& dm) {
    Round round;
    const int before = engine::keyDerivationCount();
    QElapsedTimer whole;
    whole.start();
    for (const Opener& o : Openers) {
        QElapsedTimer t;
        t.start();
        (dm.*o.Open)();
        round.Milliseconds.append(t.nsecsElapsed() / 1e6);
    }
    round.Total = whole.nsecsElapsed() / 1e6;
    round.Derivations = engine::keyDerivationCount() - before;
    return round;
}

// Every list shows all its rows; the fuel logs one vehicle's.
void OpenAllFilters(TmyDataBase& dm) {
    for (TqueryParam* p :
         {&dm.TripListParam, &dm.CostListParam, &dm.RepairListParam, &dm.OdometerListParam,
          &dm.DamageListParam, &dm.DocumentListParam, &dm.EquipmentListParam, &dm.ScheduleListParam,
          &dm.TyreListParam, &dm.SettlementListParam, &dm.OrderListParam, &dm.RoadCardListParam,
          &dm.FuelPriceListParam, &dm.FuelLogParam, &dm.FuelLogKmParam, &dm.FuelLogMthParam})
        p->PeriodFilter.clear();
    for (TqueryParam* p : {&dm.FuelLogParam, &dm.FuelLogKmParam, &dm.FuelLogMthParam})
        p->VehicleFilter = QStringLiteral("AND IDPOJAZD = 1");
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && QByteArray(argv[1]) == "--generate") {
        QCoreApplication app(argc, argv);
        Generator(QString::fromLocal8Bit(argv[2])).write();
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("DROVANA_HOME", home.path().toUtf8());
    const QString root = home.path() + QStringLiteral("/baza");

    QElapsedTimer t;
    t.start();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--generate"), root + QLatin1Char('/') + CompanyDir});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "writing the company failed\n");
        return 1;
    }
    std::printf("company of %d costs written in %.1f s\n", Costs, t.elapsed() / 1000.0);

    TmyDataBase::DefaultSession().addPassword(Password);
    DatabaseLocation = root;
    CompanyFolder = CompanyDir;
    TmyDataBase dm;
    myDataBase = &dm;
    dm.ConnectCompany();
    OpenAllFilters(dm);

    const Round first = OpenEveryList(dm);
    const Round second = OpenEveryList(dm);
    std::printf("\n%-22s %12s %12s %8s\n", "opener", "round 1 ms", "round 2 ms", "rows");
    for (int i = 0; i < int(std::size(Openers)); ++i)
        std::printf("%-22s %12.1f %12.1f %8d\n", Openers[i].Name, first.Milliseconds[i],
                    second.Milliseconds[i], (dm.*Openers[i].List).recordCount());
    std::printf("%-22s %12.1f %12.1f\n", "whole round", first.Total, second.Total);
    std::printf("%-22s %12d %12d\n\n", "keys derived", first.Derivations, second.Derivations);
    const bool ok = second.Derivations == 0 && second.Total <= first.Total;
    if (!ok)
        std::printf("FAILED: the second round must derive no key and cost no more than the first\n\n");

    for (const Opener& o : Openers)
        benchmark::RegisterBenchmark(o.Name, [&dm, &o](benchmark::State& state) {
            for (auto _ : state)
                (dm.*o.Open)();
        })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WholeRound", [&dm](benchmark::State& state) {
        for (auto _ : state)
            OpenEveryList(dm);
    })->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    myDataBase = nullptr;
    return ok ? 0 : 1;
}
