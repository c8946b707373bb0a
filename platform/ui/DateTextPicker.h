#pragma once

#include <QPointer>
#include <QToolButton>

class QCalendarWidget;

namespace ui {

class MaskedDateEdit;

// The small calendar button beside a date field: it drops down a calendar and writes the date picked
// into the field. It is no tab stop and never takes the focus.
class DateTextPicker : public QToolButton {
    Q_OBJECT
public:
    explicit DateTextPicker(QWidget* parent = nullptr);

    void setEdit(MaskedDateEdit* edit);
    MaskedDateEdit* edit() const { return edit_; }

    QDate date() const;
    void setDate(const QDate& date);
    // The field's date, or today when the field names none.
    void setDateFromEdit();

    QCalendarWidget* calendar() const { return calendar_; }
    void showCalendar();

signals:
    // A date was picked and written into the field.
    void datePicked(const QDate& date);

private:
    void pick(const QDate& date);

    QWidget* popup_;
    QCalendarWidget* calendar_;
    QPointer<MaskedDateEdit> edit_;
};

} // namespace ui
