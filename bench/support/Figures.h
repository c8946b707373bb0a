#pragma once

// Small helpers the benchmarks share for their own timed figures.

#include <QElapsedTimer>
#include <QList>
#include <algorithm>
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

} // namespace Figures
