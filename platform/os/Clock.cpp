/*
 * Keeps one process-wide day that overrides the system date while it is valid.
 */
#include "platform/os/Clock.h"

namespace os {

namespace {

QDate fixedDay;

} // namespace

QDate today() {
    return fixedDay.isValid() ? fixedDay : QDate::currentDate();
}

void fixToday(const QDate& day) {
    fixedDay = day;
}

} // namespace os
