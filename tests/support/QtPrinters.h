#pragma once

// What a failed comparison prints of Qt's texts: the text itself, not the numbers of its characters. Every
// test file sees this (tests/CMakeLists.txt includes it first), so lists of texts print so too.

#include <QString>
#include <iosfwd>

void PrintTo(const QString& Text, std::ostream* Out);
