/*
 * Turns a pattern of digit places into a Qt input mask and keeps the text aligned with that
 * pattern, so setPattern() can carry digits over by index and isFull() can test each place.
 */
#include "platform/ui/MaskedEdit.h"

#include <QKeyEvent>

namespace ui {

MaskedEdit::MaskedEdit(const QString& pattern, QWidget* parent) : QLineEdit(parent) {
    setPattern(pattern);
}

void MaskedEdit::setPattern(const QString& pattern) {
    const QString kept = text();
    pattern_ = pattern;
    // Qt's mask: "0" an optional digit, "\x" the literal x; blanks are spaces.
    QString mask;
    for (const QChar c : pattern)
        mask += c == QLatin1Char('#') ? QString(QLatin1Char('0')) : QString(QLatin1Char('\\')) + c;
    setInputMask(mask + QStringLiteral("; "));
    // The digits stay in their places under new separators.
    QString moved = emptyText();
    // Going from "12.05.2024" to a pattern with "/" gives "12/05/2024"; in the constructor kept is
    // empty and nothing is copied.
    for (int i = 0; i < moved.size() && i < kept.size(); ++i)
        if (pattern[i] == QLatin1Char('#'))
            moved[i] = kept[i];
    setText(moved);
}

void MaskedEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = event->text();
    const bool atEnd = !hasSelectedText() && cursorPosition() >= text().size();
    // The caret must move before the base class inserts at it. Keys without printable text, such
    // as the arrows, leave it where it is.
    if (!typed.isEmpty() && typed.front().isPrint() && (isBlank() || (atEnd && isFull())))
        setCursorPosition(0);
    QLineEdit::keyPressEvent(event);
}

bool MaskedEdit::isFull() const {
    const QString shown = text();
    for (int i = 0; i < pattern_.size(); ++i)
        if (pattern_[i] == QLatin1Char('#') && (i >= shown.size() || shown[i] == QLatin1Char(' ')))
            return false;
    return true;
}

QString MaskedEdit::emptyTextOf(const QString& pattern) {
    QString empty = pattern;
    empty.replace(QLatin1Char('#'), QLatin1Char(' '));
    return empty;
}

} // namespace ui
