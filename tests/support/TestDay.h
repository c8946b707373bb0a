#pragma once

#include <QDate>

// The day every test runs on, Wednesday 17 June 2026: the program's day (os::today()) is fixed there before
// each test and the sample company is made as on it, so that what a test sees holds whatever day the suite
// runs. A test that needs another day fixes it itself; the next test finds this one again.
inline const QDate TestDay{2026, 6, 17};
