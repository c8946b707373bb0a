#pragma once

#include <QtGlobal>

// Which events of an operation a kill sweep cuts at: cutting a long operation at every event takes
// minutes, so one of more than 200 events is cut at every 13th, which still meets every stage of it;
// DROVANA_CRASH_STRIDE=n cuts at every n-th (1: at every one).
inline int crashStride(int events) {
    bool number = false;
    const int stride = qEnvironmentVariableIntValue("DROVANA_CRASH_STRIDE", &number);
    return number && stride > 0 ? stride : events <= 200 ? 1 : 13;
}
