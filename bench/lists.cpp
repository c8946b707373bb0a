// Opening the data module's 21 lists over a large company, as a person switching between the list pages
// does: 100,000 costs and the other registers in proportion. Two rounds over every list are timed opener by
// opener; the second round must derive no key (they are cached since the first) and cost no more than the
// first. Google Benchmark then measures each opener and a whole round on their own.
//
// The company is written by a child process, so that this process starts with no key derived, as the
// program does.

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "platform/engine/TableFile.h"
#include "support/LargeCompany.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString Password = QStringLiteral("bench-haslo");
const QString CompanyDir = QStringLiteral("firma");
using LargeCompany::Costs;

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
        LargeCompany::Write(QString::fromLocal8Bit(argv[2]), Password, QStringLiteral("admin"));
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
