#include "platform/ui/NumberEdit.h"

#include "platform/ui/ControlExit.h"
#include "platform/ui/Locale.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace ui {

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent), separator_(ui::decimalSeparator()) {}

QChar NumberEdit::systemSeparator() {
    return ui::decimalSeparator();
}

void NumberEdit::setDecimals(int decimals) {
    decimals_ = std::clamp(decimals, 0, 4);
}

void NumberEdit::setDecimalSeparator(QChar separator) {
    separator_ = separator;
}

void NumberEdit::setKeepsInvalidText(bool keep) {
    keepInvalid_ = keep;
}

void NumberEdit::setConvertsTypedSeparator(bool convert) {
    convertSeparator_ = convert;
}

double NumberEdit::value(bool* ok) const {
    return parseNumber(text(), ok);
}

QString NumberEdit::format(double value, int decimals, QChar separator) {
    // Round in decimal, half away from zero, on a text with spare digits: 0.83585 is stored as
    // 0.8358499..., which binary rounding would take down to 0.8358.
    QString text = QString::number(value, 'f', decimals + 6);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    const int point = int(text.indexOf(QLatin1Char('.')));
    const bool up = text[point + decimals + 1] >= u'5';
    text.truncate(decimals == 0 ? point : point + decimals + 1);
    for (int i = int(text.size()) - 1; up && i >= -1; --i) {
        if (i == -1) {
            text.prepend(QLatin1Char('1'));
            break;
        }
        if (text[i] == QLatin1Char('.'))
            continue;
        if (text[i] == QLatin1Char('9')) {
            text[i] = QLatin1Char('0');
        } else {
            text[i] = QChar(text[i].unicode() + 1);
            break;
        }
    }
    if (negative)
        text.prepend(QLatin1Char('-'));
    const bool zero =
        std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
    if (zero && text.startsWith(QLatin1Char('-')))
        text.remove(0, 1);
    text.replace(QLatin1Char('.'), separator);
    return text;
}

QString NumberEdit::generalForm(double value, QChar separator) {
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Round to 15 significant digits first, then write every digit that is left without an exponent.
    const double rounded = QString::number(value, 'g', 15).toDouble();
    if (rounded == 0)
        return QStringLiteral("0");
    const int magnitude = int(std::floor(std::log10(std::fabs(rounded))));
    QString text = QString::number(rounded, 'f', std::clamp(14 - magnitude, 0, 340));
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    text.replace(QLatin1Char('.'), separator);
    return text;
}

void NumberEdit::reformat() {
    bool ok = false;
    const double number = value(&ok);
    if (ok || !keepInvalid_)
        setText(format(ok ? number : 0.0, decimals_, separator_));
}

void NumberEdit::setValue(double value) {
    setText(format(value, decimals_, separator_));
}

void NumberEdit::setTextInFormat(const QString& text) {
    setText(text);
    reformat();
}

void NumberEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    if (!convertSeparator_ || (typed != QLatin1String(".") && typed != QLatin1String(","))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // After a regrouping a typed "." is one more grouping dot and a typed "," the decimal comma.
    const bool regrouped = regroupBeforeCursor();
    const QChar mark = regrouped && typed == QLatin1String(".") ? QChar(QLatin1Char('.')) : separator_;
    QKeyEvent converted(event->type(), event->key(), event->modifiers(), QString(mark), event->isAutoRepeat(),
                        ushort(event->count()));
    QLineEdit::keyPressEvent(&converted);
    event->setAccepted(converted.isAccepted());
}

bool NumberEdit::regroupBeforeCursor() {
    // Only where the decimal separator is not the grouping dot itself, and only when every separator
    // typed so far stands before a group of three digits that runs up to the next one or the cursor.
    if (separator_ == QLatin1Char('.') || hasSelectedText())
        return false;
    QString before = text().left(cursorPosition());
    static const QRegularExpression groups(QStringLiteral("^[+-]?\\d{1,3}([.,]\\d{3})+$"));
    if (!before.contains(separator_) || !groups.match(before).hasMatch())
        return false;
    before.replace(separator_, QLatin1Char('.'));
    const int cursor = cursorPosition();
    setText(before + text().mid(cursor));
    setCursorPosition(cursor);
    return true;
}

void NumberEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (isControlExit(*event))
        reformat();
}

} // namespace ui
