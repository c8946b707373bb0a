#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// A kill of an operation at every event (write, sync, removal, rename...) under some folders, as
// CrashPoint's event mode stands for one. Cutting a long operation at every event takes minutes, so by
// default one of more than 200 events is cut at every 13th, which still meets every stage of it;
// DROVANA_CRASH_STRIDE=n cuts at every n-th (1: at every one).
struct KillSweep {
    QStringList folders;
    std::function<void()> reset;     // puts the folders as they were before the operation
    std::function<void()> operation; // the operation, run once to count its events, then once per cut
    std::function<void()> settle;    // after the operation: lets go of every file (connections closed)
    std::function<bool()> whole;     // after a cut: the next start, judged; false when broken

    struct Result {
        int events = 0;
        int cuts = 0;
        int broken = 0;
    };
    // Prints "<name>: <events> events, <cuts> cuts, <broken> broken".
    Result run(const char* name) const;

    // Every how many events an operation of that many is cut.
    static int stride(int events);
};
