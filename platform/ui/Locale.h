#pragma once

#include <QChar>
#include <QLocale>

namespace ui {

// The locale numbers and dates follow: the system's, or Polish where the system has none of its own
// (C, POSIX or nothing set).
QLocale programLocale(const QLocale& system);

// Makes programLocale(QLocale::system()) the default locale of every widget and loads Qt's own Polish
// texts (file and colour choosers, calendar, print dialogs), the language of the program.
void installProgramLocale();

// The decimal separator of a locale (the default one unless given); "." when it is no single character.
QChar decimalSeparator(const QLocale& locale = QLocale());
// The separator of a locale's short date format; "." when the format has none.
QChar dateSeparator(const QLocale& locale = QLocale());

} // namespace ui
