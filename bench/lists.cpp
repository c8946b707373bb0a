// Opening the data module's 21 lists over a large company, as a person switching between the list pages
// does: 100,000 costs and the other registers in proportion.
//
// First the cost and trip lists against the raw SQLCipher API stepping the same final SQL on the same files
// and raw keys in the same run: as a plain client does it (library defaults, Polish order by the collator)
// and with the engine's own connection settings. Each engine open follows a write of this connection to the
// list's table, so it reads its rows anew, and each read is held against the same rows read raw: the open
// (the first batch, what the first screen shows) against as many first rows, and the whole list, every row
// of it as a list page ends up with, against every row. Then the memory the open cost list keeps, and two
// rounds over every list timed list by list: the first reads anew, the second shows what the first read
// (nothing was written), and must derive no key. Google Benchmark then measures each list and a whole round
// on their own, each read anew.
//
// The company is written by a child process, so that this process starts with no key derived, as the
// program does.

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uRegisterData.h"
#include "platform/engine/SqlRewriter.h"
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
#include <climits>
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

// A write of this connection to one of the list's tables that changes nothing: the list reads its rows
// anew at its next open instead of showing those it kept.
void WriteNothing(TmyDataBase& dm, const QString& List) {
    engine::Query& list = dm.Query(List);
    engine::Query write(list.database());
    write.setSql(QStringLiteral("UPDATE %1 SET rowid = rowid WHERE 1 = 0")
                     .arg(engine::rewriteSql(list.sqlText()).tables.value(0)));
    write.execSql();
}

// Every list reads its rows anew at its next open.
void WriteNothingToEveryList(TmyDataBase& dm) {
    for (const QString& list : Lists())
        WriteNothing(dm, list);
}

const int Rounds = Figures::Rounds(11);
// A first batch takes a fraction of a millisecond: enough rounds back to back that its median stands still.
const int FirstBatchRounds = Figures::Rounds(301);
constexpr double GoalOverhead = 1.1;
constexpr double GoalAgainstPlain = 0.8;
constexpr double GoalKeptMB = 60;

// The goal of the first batch is where the compact result puts its floor. The open copies every value of
// its 64 rows into the compact result, and checks each file of the list, its journal and the rate table for
// a change since the rows it keeps were read, more than a raw read of as many rows does: the copy costs about
// half as much as SQLite's stepping of those rows (by instruction counts the open is 1.23 times the raw
// read), and each check is a few system calls. That puts the cost list at 1.5 times the raw read, and the
// trip list, whose rows are cheaper to step under the same checks, at 1.6. Each goal sits about a tenth
// above, so that a first batch a fifth slower fails.
struct Compared {
    const char* List;
    double GoalFirstBatch;
};
constexpr Compared ComparedLists[] = {{"DBFKoszty", 1.65}, {"DBFPrzejazdy", 1.75}};

// One read of a list, round by round: what it took the engine and each raw client, and the ratios.
struct Reads {
    QList<double> Engine, Same, Plain, Overheads, AgainstPlains;
    int Rows = 0;    // the engine's
    int RawRows = 0; // the raw clients'
    void add(double engine, double same, double plain) {
        Engine << engine;
        Same << same;
        Plain << plain;
        Overheads << engine / same;
        AgainstPlains << engine / plain;
    }
    // One line of the table; true when within the goals (none against the plain client when zero).
    bool print(const QString& list, const char* read, double goalOverhead, double goalAgainstPlain) const {
        const double overhead = Median(Overheads);
        const double againstPlain = Median(AgainstPlains);
        const QByteArray plainGoal =
            goalAgainstPlain > 0 ? QByteArray(" (goal <= ") + QByteArray::number(goalAgainstPlain) + ')' : "";
        std::printf("%-14s %-11s %7d %9.2f %13.2f %6.2f x (goal <= %.2f) %13.2f %6.2f x%s\n",
                    qPrintable(list), read, Rows, Median(Engine), Median(Same), overhead, goalOverhead,
                    Median(Plain), againstPlain, plainGoal.constData());
        if (RawRows != Rows)
            std::printf("FAILED: the raw clients stepped %d rows\n", RawRows);
        return overhead <= goalOverhead && (goalAgainstPlain == 0 || againstPlain <= goalAgainstPlain) &&
               RawRows == Rows;
    }
};

// Rounds of one read of a list, each after a write of this connection to the list's table: the engine's,
// then the same rows through each raw client. The first batch is the open, which reads the first screen;
// the raw clients then read as many rows. The whole list is the open and every row.
Reads MeasureRead(TmyDataBase& dm, const QString& name, bool wholeList, RawClient& plain, RawClient& same) {
    engine::Query& list = dm.Query(name);
    Reads reads;
    const int rounds = wholeList ? Rounds : FirstBatchRounds;
    for (int round = 0; round <= rounds; ++round) {
        WriteNothing(dm, name);
        const double e = Milliseconds([&] { wholeList ? OpenWhole(dm, name) : dm.OpenList(name); });
        reads.Rows = list.fetchedCount();
        const int rows = wholeList ? INT_MAX : reads.Rows;
        const double p = Milliseconds([&] { reads.RawRows = plain.step(rows); });
        const double s = Milliseconds([&] { same.step(rows); });
        if (round > 0) // the first reads the files into the caches
            reads.add(e, s, p);
    }
    return reads;
}

// The engine's reads of a list against both raw clients, rounds interleaved. A ratio is the median of
// each round's own (its three runs follow each other, so a load that comes and goes on the machine weighs
// on all three alike). True when within the goals.
bool CompareWithRaw(TmyDataBase& dm, const Compared& compared) {
    const QString name = QString::fromLatin1(compared.List);
    engine::Query& list = dm.Query(name);
    OpenWhole(dm, name);
    RawClient plain(RawClient::Settings::Plain, *list.database(), list, Password);
    RawClient same(RawClient::Settings::Engine, *list.database(), list, Password);
    // The plain client loses on the whole list by its collator, which the first rows an index gives in
    // order do not need: no goal against it there.
    const bool first =
        MeasureRead(dm, name, false, plain, same).print(name, "first batch", compared.GoalFirstBatch, 0);
    return MeasureRead(dm, name, true, plain, same)
               .print(name, "whole list", GoalOverhead, GoalAgainstPlain) &&
           first;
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
    std::printf("\n%-14s %-11s %7s %9s %13s %8s %16s %13s %8s\n", "list", "read", "rows", "engine ms",
                "raw engine ms", "ratio", "", "plain ms", "ratio");
    for (const Compared& compared : ComparedLists)
        withinGoals = CompareWithRaw(dm, compared) && withinGoals;
    OpenWhole(dm, QStringLiteral("DBFKoszty"));
    const double revisit = Milliseconds([&] { OpenWhole(dm, QStringLiteral("DBFKoszty")); });
    std::printf("cost list opened again with nothing written: %.2f ms\n", revisit);
    const int verdict = Figures::Verdict(withinGoals);

    WriteNothingToEveryList(dm);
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
                WriteNothing(dm, list);
                state.ResumeTiming();
                OpenWhole(dm, list);
            }
        })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("WholeRound", [&dm](benchmark::State& state) {
        for (auto _ : state) {
            state.PauseTiming();
            WriteNothingToEveryList(dm);
            state.ResumeTiming();
            OpenEveryList(dm);
        }
    })->Unit(benchmark::kMillisecond);
    Figures::RunGoogleBenchmarks(argc, argv);

    myDataBase = nullptr;
    return ok ? verdict : 1;
}
