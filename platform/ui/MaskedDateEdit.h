#pragma once

#include "platform/ui/MaskedEdit.h"

#include <QDate>

namespace ui {

// A date field DD<sep>MM<sep>YYYY with the system date separator; a blank field reads back as
// emptyText(separator), whichever separator is in use.
class MaskedDateEdit : public MaskedEdit {
    Q_OBJECT
public:
    explicit MaskedDateEdit(QWidget* parent = nullptr);

    // The date separator of the program's locale (ui::programLocale).
    static QChar systemSeparator();
    // "  " sep "  " sep "    ".
    static QString emptyText(QChar separator);
    using MaskedEdit::emptyText;

    QChar separator() const { return separator_; }
    // Keeps the digits typed so far.
    void setSeparator(QChar separator);

    // The date the text names; invalid when it names none.
    QDate date() const;
    // Writes the date as dd<sep>mm<sep>yyyy.
    void setDate(const QDate& date);

private:
    QChar separator_;
};

} // namespace ui
