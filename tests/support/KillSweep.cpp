/*
 * Runs an operation once whole to count its events, then again from the same start for each chosen
 * event, cut there, and counts the cuts after which whole() says false.
 */
#include "support/KillSweep.h"

#include "support/CrashPoint.h"

#include <gtest/gtest.h>
#include <iostream>
#include <string>

// With no variable set, 200 events give 200 cuts, while 201 give 16, at events 1, 14, 27 and so on
// to 196.
int KillSweep::stride(int events) {
    bool number = false;
    const int stride = qEnvironmentVariableIntValue("DROVANA_CRASH_STRIDE", &number);
    return number && stride > 0 ? stride : events <= 200 ? 1 : 13;
}

KillSweep::Result KillSweep::run(const char* name) const {
    Result result;
    // Once before counting: what only a first run does (a log folder made, a key derived) is no event of
    // the runs that are cut.
    reset();
    operation();
    settle();
    reset();
    {
        CrashPoint counting(CrashPoint::Event{.at = 0, .folders = folders});
        operation();
        settle();
        result.events = counting.events();
    }
    EXPECT_GT(result.events, 0) << name;
    for (int at = 1; at <= result.events; at += stride(result.events)) {
        SCOPED_TRACE(std::string(name) + ", cut at event " + std::to_string(at));
        reset();
        {
            CrashPoint crash(CrashPoint::Event{.at = at, .folders = folders});
            operation();
            settle();
            EXPECT_TRUE(crash.reached());
            crash.restore();
        }
        // The crash point is gone by now, so whole() judges the folders without a cut pending.
        ++result.cuts;
        result.broken += !whole();
    }
    std::cout << name << ": " << result.events << " events, " << result.cuts << " cuts, " << result.broken
              << " broken" << std::endl;
    return result;
}
