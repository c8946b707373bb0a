#pragma once

// What a failed comparison prints of Qt's texts and dates: the text itself, not the numbers of its
// characters, and a date as YYYY-MM-DD. Every test file sees this (tests/CMakeLists.txt includes it first),
// so lists of texts print so too.

#include <QString>
#include <iosfwd>

class QDate;

void PrintTo(const QString& Text, std::ostream* Out);
void PrintTo(const QDate& Date, std::ostream* Out);
