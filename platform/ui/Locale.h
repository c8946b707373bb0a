#pragma once

#include <QByteArray>
#include <QChar>
#include <QLocale>

namespace ui {

// The locale numbers and dates follow: the system's, or Polish where the system has none of its own
// (C, POSIX or nothing set).
QLocale programLocale(const QLocale& system);

// Before the application object is made: where the environment names no locale for numbers (C, POSIX or
// nothing set), Qt's system locale is read as Polish, so that what Qt formats with QLocale::system() (the
// sizes and dates of its file dialogs) is Polish too. Qt reads it from the environment once, at its first
// use; the environment itself is left as it was, for the C library and the programs started from here.
void prepareSystemLocale();
// Before the application object is made: Qt's system locale is read as the one named (such as
// "pl_PL.UTF-8") whatever the environment says; the environment is left as it was.
void readSystemLocaleAs(const QByteArray& name);

// Makes programLocale(QLocale::system()) the default locale of every widget and loads Qt's own Polish
// texts (file and colour choosers, calendar, print dialogs), the language of the program.
void installProgramLocale();

// The decimal separator of a locale (the default one unless given); "." when it is no single character.
QChar decimalSeparator(const QLocale& locale = QLocale());
// The separator of a locale's short date format; "." when the format has none.
QChar dateSeparator(const QLocale& locale = QLocale());

// The number a typed or imported text holds, whatever the locale: digits with an optional sign and one
// "." or "," as the decimal point ("12.5", "12,5", ",5"), or digits in groups of three joined by a
// blank, a no-break space or a dot, with a decimal comma ("48 213,7", "89.421,5", "1.234.567"); blanks
// around are allowed. A single dot followed by three digits stays a decimal point ("1.234" is 1,234).
// No exponents. ok (when given) tells whether the text is such a number; no number reads as 0.
double parseNumber(const QString& text, bool* ok = nullptr);

} // namespace ui
