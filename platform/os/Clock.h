#pragma once

#include <QDate>

namespace os {

// The day the program works on: every date the program takes as today (default dates, the current year
// of the filters, due deadlines and notes, the sample company's days) comes from here. It is the system
// clock's date unless a day was fixed.
QDate today();
// Fixes the program's day, so that everything dated from today holds whatever day it runs on (the tests
// fix it); an invalid date gives the system clock back.
void fixToday(const QDate& day);

} // namespace os
