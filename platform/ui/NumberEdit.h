#pragma once

#include <QLineEdit>

namespace ui {

// A field for a decimal number shown with a fixed number of decimals ("0.00" is 2, "0.0000" is 4, "0" is
// 0) and the decimal separator: a typed "." or "," becomes the separator, and leaving the field rewrites
// its text in the format. A text that is no number becomes the format's zero unless it is kept as typed.
// Grouped numbers are read as what they are: where the separator is a comma, a second "." or "," typed
// after a group of three digits shows that the earlier one was a grouping dot, so it becomes "." again
// ("89.421,5" typed stays "89.421,5").
class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    int decimals() const { return decimals_; }
    void setDecimals(int decimals);
    // The program locale's decimal separator unless set.
    QChar decimalSeparator() const { return separator_; }
    static QChar systemSeparator();
    void setDecimalSeparator(QChar separator);
    void setKeepsInvalidText(bool keep);
    // Whether a typed "." or "," becomes the decimal separator (on unless switched off).
    bool convertsTypedSeparator() const { return convertSeparator_; }
    void setConvertsTypedSeparator(bool convert);

    // The number the text holds (ui::parseNumber).
    double value(bool* ok = nullptr) const;
    // Rewrites the text in the format (the format's zero for no number, unless kept as typed).
    void reformat();
    // Shows the value in the format ("0,00" for zero with two decimals).
    void setValue(double value);
    // Sets the text (a number another field handed over) and rewrites it in the format.
    void setTextInFormat(const QString& text);

    // Fixed decimals, no grouping, never "-0".
    static QString format(double value, int decimals, QChar separator);
    // The shortest text of the value at 15 significant digits: no grouping, no exponent (so parse()
    // reads it back), no trailing zeros, never "-0" ("12,50" becomes "12,5").
    static QString generalForm(double value, QChar separator);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // Turns the separators before the cursor back into grouping dots when they each stand before a
    // group of three digits; true when it did.
    bool regroupBeforeCursor();

    int decimals_ = 2;
    QChar separator_;
    bool keepInvalid_ = false;
    bool convertSeparator_ = true;
};

} // namespace ui
