#pragma once

// Small helpers the benchmarks share for their own timed figures.

#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace Figures {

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
    std::printf("\nload %s\n%s\n", Load().constData(),
                withinGoals ? "every figure within its goal" : "SOME FIGURE ABOVE ITS GOAL");
    return withinGoals ? 0 : 1;
}

} // namespace Figures
