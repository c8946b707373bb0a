#pragma once

#include <QString>
#include <array>

namespace report {

// The engine's own interface texts are numbered from translationFirstId; a translation table holds one
// entry per number, an empty entry keeping the engine's built-in text.
constexpr int translationFirstId = 53000;
constexpr int translationCount = 2347;
using TranslationTable = std::array<QString, translationCount>;

// Installs the table that every report of the run reads, until the next call.
void setTranslation(const TranslationTable& table);
// The installed translation of text number id, or defaultText when the number is outside the table or
// its entry is empty.
QString translateStr(int id, const QString& defaultText);

} // namespace report
