#pragma once

// Small helpers the benchmarks share for their own timed figures.

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <functional>
#include <vector>

namespace Figures {

// The quick mode (DROVANA_BENCH_QUICK set, as CI runs them): a small company, one round and no goal judged,
// so that a benchmark that no longer runs is noticed; its figures mean nothing.
inline bool Quick() {
    static const bool quick = !qEnvironmentVariableIsEmpty("DROVANA_BENCH_QUICK");
    return quick;
}
// How many times to measure, or how much data to measure over: the full figure, or a small one when quick.
inline int Rounds(int full) {
    return Quick() ? 1 : full;
}
inline int Sized(int full) {
    return Quick() ? std::max(1, full / 50) : full;
}

inline double Median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline double Milliseconds(const std::function<void()>& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// The machine's load averages as /proc/loadavg gives them: figures measured on a busy machine say so.
inline QByteArray Load() {
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray("unknown");
}

// Resident memory of this process, in MB.
inline double ResidentMb() {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The closing lines of a benchmark and its exit code, non-zero when a figure printed is above its goal.
inline int Verdict(bool withinGoals) {
    if (Quick()) {
        std::printf("\nload %s\nquick run: no goal judged\n", Load().constData());
        return 0;
    }
    std::printf("\nload %s\n%s\n", Load().constData(),
                withinGoals ? "every figure within its goal" : "SOME FIGURE ABOVE ITS GOAL");
    return withinGoals ? 0 : 1;
}

// Google Benchmark's own measurements, each only briefly when quick.
inline void RunGoogleBenchmarks(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    char quick[] = "--benchmark_min_time=0.001";
    if (Quick())
        args.push_back(quick);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

} // namespace Figures
