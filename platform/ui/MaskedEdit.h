#pragma once

#include <QLineEdit>

namespace ui {

// A line edit with a fixed pattern of digit places and separators, every place optional and blank as a
// space. Unlike QLineEdit::text(), text() keeps the blanks as spaces, so an empty field reads back as its
// pattern of separators and spaces (emptyText()) and each part keeps its position. A blank field fills
// from its first place, and so does a full one whose caret stands after its last place.
class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    // pattern: "#" for each digit place, any other character stands for itself ("##:##").
    explicit MaskedEdit(const QString& pattern, QWidget* parent = nullptr);

    // Hides QLineEdit::text(), which drops the blanks.
    QString text() const { return displayText(); }
    QString emptyText() const { return emptyTextOf(pattern_); }
    bool isBlank() const { return text() == emptyText(); }
    // Every digit place holds a digit.
    bool isFull() const;

protected:
    void setPattern(const QString& pattern);
    static QString emptyTextOf(const QString& pattern);
    // Typing into a blank field starts at its first place, wherever the caret was left, and so does
    // typing into a full field with the caret at its end: Qt's mask takes no character after its last
    // place.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString pattern_;
};

} // namespace ui
