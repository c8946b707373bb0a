// Opening the data module's 21 lists over a large company, as a person switching between the list pages
// does: 100,000 costs and the other registers in proportion.
//
// First the cost and trip lists against the raw SQLCipher API stepping the same final SQL on the same files
// and raw keys in the same run: as a plain client does it (library defaults, Polish order by the collator)
// and with the engine's own connection settings; each engine open follows a write of this connection, so
// it reads its rows anew, every row of them as a list page does. Then the memory the open cost list keeps,
// and two rounds over every list timed list by list: the first reads, the second shows what the first read
// (nothing was written), and must derive no key. Google Benchmark then measures each list and a whole round
// on their own.
//
// The company is written by a child process, so that this process starts with no key derived, as the
// program does.

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uRegisterData.h"
#include "platform/engine/TableFile.h"
#include "support/Figures.h"
#include "support/LargeCompany.h"
#include "support/RawClient.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>

using Figures::Median;
using Figures::Milliseconds;

namespace {

const QString Password = QStringLiteral("bench-haslo");
const QString CompanyDir = QStringLiteral("firma");

// The lists of the registers: each has a view state of its own.
QStringList Lists() {
    QStringList lists;
    for (const TregisterData& r : RegisterData())
        if (!r.List.Name.isEmpty() && !r.View.Name.isEmpty())
            lists << r.List.Name;
    return lists;
}

// An open as a list page ends up having it: every row read, not only the first screen.
void OpenWhole(TmyDataBase& dm, const QString& List) {
    dm.OpenList(List);
    dm.Query(List).recordCount();
}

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
    for (const QString& list : Lists()) {
        QElapsedTimer t;
        t.start();
        OpenWhole(dm, list);
        round.Milliseconds.append(t.nsecsElapsed() / 1e6);
    }
    round.Total = whole.nsecsElapsed() / 1e6;
    round.Derivations = engine::keyDerivationCount() - before;
    return round;
}

// Every list shows all its rows; the fuel logs one vehicle's.
void OpenAllFilters(TmyDataBase& dm) {
    for (const TregisterData& r : RegisterData())
        if (!r.View.Name.isEmpty())
            dm.Param(r.View.Name).PeriodFilter.clear();
    for (TqueryParam* p :
         {&dm.Param(QStringLiteral("FuelLogParam")), &dm.Param(QStringLiteral("FuelLogKmParam")),
          &dm.Param(QStringLiteral("FuelLogMthParam"))})
        p->VehicleFilter = QStringLiteral("AND IDPOJAZD = 1");
}

// A write of this connection that changes nothing: every list reads its rows anew at its next open.
void WriteNothing(TmyDataBase& dm) {
    engine::Query write(dm.Query(QStringLiteral("DBFKoszty")).database());
    write.setSql(QStringLiteral("UPDATE koszty SET IDKOSZT = IDKOSZT WHERE 1 = 0"));
    write.execSql();
}

const int Rounds = Figures::Rounds(11);
constexpr double GoalOverhead = 1.1;
constexpr double GoalAgainstPlain = 0.8;
constexpr double GoalKeptMB = 60;

// The engine's open against both raw clients, rounds interleaved. A ratio is the median of each round's
// own (its three runs follow each other, so a load that comes and goes on the machine weighs on all
// three alike). True when within both goals.
bool CompareWithRaw(TmyDataBase& dm, const QString& name) {
    engine::Query& list = dm.Query(name);
    OpenWhole(dm, name);
    RawClient plain(RawClient::Settings::Plain, *list.database(), list, Password);
    RawClient same(RawClient::Settings::Engine, *list.database(), list, Password);
    QList<double> engineMs, plainMs, sameMs, overheads, againstPlains;
    int rawRows = 0;
    for (int round = 0; round <= Rounds; ++round) {
        WriteNothing(dm);
        const double e = Milliseconds([&] { OpenWhole(dm, name); });
        const double p = Milliseconds([&] { rawRows = plain.step(); });
        const double s = Milliseconds([&] { same.step(); });
        if (round == 0)
            continue; // the first reads the files into the caches
        engineMs << e;
        plainMs << p;
        sameMs << s;
        overheads << e / s;
        againstPlains << e / p;
    }
    const double overhead = Median(overheads);
    const double againstPlain = Median(againstPlains);
    std::printf("%-14s %7d %9.1f %13.1f %6.2f x (goal <= %.1f) %13.1f %6.2f x (goal <= %.1f)\n",
                qPrintable(name), list.recordCount(), Median(engineMs), Median(sameMs), overhead,
                GoalOverhead, Median(plainMs), againstPlain, GoalAgainstPlain);
    if (rawRows != list.recordCount())
        std::printf("FAILED: the raw client stepped %d rows\n", rawRows);
    return overhead <= GoalOverhead && againstPlain <= GoalAgainstPlain && rawRows == list.recordCount();
}

// Heap the cost list keeps open, outside SQLite's own (its page cache).
bool MeasureCostListMemory(TmyDataBase& dm) {
    malloc_trim(0);
    const auto heap = [] {
        const struct mallinfo2 m = mallinfo2();
        return double(m.uordblks + m.hblkhd);
    };
    const double heapBefore = heap();
    const double sqliteBefore = double(RawClient::sqliteBytes());
    OpenWhole(dm, QStringLiteral("DBFKoszty"));
    const double kept = heap() - heapBefore - (double(RawClient::sqliteBytes()) - sqliteBefore);
    const double mb = kept / (1024.0 * 1024.0);
    std::printf(
        "memory kept by the open cost list: %.1f MB (%.0f bytes a row; goal <= %.0f MB); SQLite holds "
        "%.1f MB besides (page caches)\n",
        mb, kept / dm.Query(QStringLiteral("DBFKoszty")).recordCount(), GoalKeptMB,
        double(RawClient::sqliteBytes()) / (1 << 20));
    return mb <= GoalKeptMB;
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
    std::printf("company of %d costs written in %.1f s\n", LargeCompany::Costs(), t.elapsed() / 1000.0);

    TmyDataBase::DefaultSession().addPassword(Password);
    DatabaseLocation = root;
    CompanyFolder = CompanyDir;
    TmyDataBase dm;
    myDataBase = &dm;
    dm.ConnectCompany();
    OpenAllFilters(dm);

    bool withinGoals = MeasureCostListMemory(dm);
    std::printf("\n%-14s %7s %9s %13s %8s %16s %13s %8s\n", "list", "rows", "engine ms", "raw engine ms",
                "ratio", "", "plain ms", "ratio");
    for (const char* list : {"DBFKoszty", "DBFPrzejazdy"})
        withinGoals = CompareWithRaw(dm, QString::fromLatin1(list)) && withinGoals;
    OpenWhole(dm, QStringLiteral("DBFKoszty"));
    const double revisit = Milliseconds([&] { OpenWhole(dm, QStringLiteral("DBFKoszty")); });
    std::printf("cost list opened again with nothing written: %.2f ms\n", revisit);
    const int verdict = Figures::Verdict(withinGoals);

    WriteNothing(dm);
    const Round first = OpenEveryList(dm);
    const Round second = OpenEveryList(dm);
    std::printf("\n%-22s %12s %12s %8s\n", "list", "round 1 ms", "again ms", "rows");
    const QStringList lists = Lists();
    for (int i = 0; i < lists.size(); ++i)
        std::printf("%-22s %12.1f %12.1f %8d\n", qPrintable(lists[i]), first.Milliseconds[i],
                    second.Milliseconds[i], dm.Query(lists[i]).recordCount());
    std::printf("%-22s %12.1f %12.1f\n", "whole round", first.Total, second.Total);
    std::printf("%-22s %12d %12d\n\n", "keys derived", first.Derivations, second.Derivations);
    const bool ok = second.Derivations == 0 && (second.Total <= first.Total || Figures::Quick());
    if (!ok)
        std::printf("FAILED: the second round must derive no key and cost no more than the first\n\n");

    for (const QString& list : Lists())
        benchmark::RegisterBenchmark(qPrintable(list), [&dm, list](benchmark::State& state) {
            for (auto _ : state) {
                state.PauseTiming();
                WriteNothing(dm);
                state.ResumeTiming();
                OpenWhole(dm, list);
            }
        })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WholeRound", [&dm](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            WriteNothing(dm);
            state.ResumeTiming();
            OpenEveryList(dm);
        }
    })->Unit(benchmark::kMillisecond);
    Figures::RunGoogleBenchmarks(argc, argv);

    myDataBase = nullptr;
    return ok ? verdict : 1;
}
