/*
 * Holds one table for the whole program, empty until setTranslation copies another over it, and
 * answers each lookup from it or with the caller's own default text.
 */
#include "platform/report/Translation.h"

namespace report {

namespace {

TranslationTable& installedTable() {
    static TranslationTable table;
    return table;
}

} // namespace

void setTranslation(const TranslationTable& table) {
    installedTable() = table;
}

QString translateStr(int id, const QString& defaultText) {
    const int index = id - translationFirstId;
    if (index < 0 || index >= translationCount)
        return defaultText;
    const QString& text = installedTable()[size_t(index)];
    return text.isEmpty() ? defaultText : text;
}

} // namespace report
