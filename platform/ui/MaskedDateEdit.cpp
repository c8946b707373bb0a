/*
 * Builds the input mask and the date format from one separator, so the text in the field is parsed
 * and written with the same layout.
 */
#include "platform/ui/MaskedDateEdit.h"

#include "platform/ui/Locale.h"

namespace ui {

namespace {

QString patternFor(QChar separator) {
    return QStringLiteral("##") + separator + QStringLiteral("##") + separator + QStringLiteral("####");
}

QString formatFor(QChar separator) {
    return QStringLiteral("dd") + separator + QStringLiteral("MM") + separator + QStringLiteral("yyyy");
}

} // namespace

MaskedDateEdit::MaskedDateEdit(QWidget* parent)
    : MaskedEdit(patternFor(systemSeparator()), parent), separator_(systemSeparator()) {}

QChar MaskedDateEdit::systemSeparator() {
    return dateSeparator();
}

QString MaskedDateEdit::emptyText(QChar separator) {
    return emptyTextOf(patternFor(separator));
}

void MaskedDateEdit::setSeparator(QChar separator) {
    // date() and setDate() build their format from separator_, so it must change together with the
    // pattern.
    separator_ = separator;
    setPattern(patternFor(separator));
}

QDate MaskedDateEdit::date() const {
    return QDate::fromString(text(), formatFor(separator_));
}

void MaskedDateEdit::setDate(const QDate& date) {
    // An invalid date formats as an empty string, which leaves the field blank.
    setText(date.toString(formatFor(separator_)));
}

} // namespace ui
