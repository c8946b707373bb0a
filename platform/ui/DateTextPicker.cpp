/*
 * Drops a calendar down from the button and passes the chosen date first to the linked edit, then
 * to listeners of datePicked(). showCalendar() does not read the edit: the calendar opens on the
 * date it last held unless setDateFromEdit() or setDate() ran before.
 */
#include "platform/ui/DateTextPicker.h"

#include "platform/os/Clock.h"
#include "platform/ui/MaskedDateEdit.h"

#include <algorithm>

#include <QCalendarWidget>
#include <QScreen>
#include <QVBoxLayout>

namespace ui {

DateTextPicker::DateTextPicker(QWidget* parent)
    : QToolButton(parent), popup_(new QWidget(this, Qt::Popup)), calendar_(new QCalendarWidget(popup_)) {
    setArrowType(Qt::DownArrow);
    setToolTip(QStringLiteral("Wybierz datę z kalendarza"));
    setFocusPolicy(Qt::NoFocus);
    calendar_->setObjectName(QStringLiteral("calendar"));
    calendar_->setGridVisible(true);
    auto* layout = new QVBoxLayout(popup_);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(calendar_);
    connect(this, &QToolButton::clicked, this, &DateTextPicker::showCalendar);
    connect(calendar_, &QCalendarWidget::clicked, this, &DateTextPicker::pick);
    connect(calendar_, &QCalendarWidget::activated, this, &DateTextPicker::pick);
}

void DateTextPicker::setEdit(MaskedDateEdit* edit) {
    edit_ = edit;
}

QDate DateTextPicker::date() const {
    return calendar_->selectedDate();
}

void DateTextPicker::setDate(const QDate& date) {
    calendar_->setSelectedDate(date);
}

void DateTextPicker::setDateFromEdit() {
    const QDate date = edit_ ? edit_->date() : QDate();
    setDate(date.isValid() ? date : os::today());
}

void DateTextPicker::showCalendar() {
    // The placement needs the popup's final size, which is not settled before its first showing.
    popup_->adjustSize();
    // Below the button, its right edge on the button's, kept on the screen.
    const QRect screenArea = screen()->availableGeometry();
    QPoint place = mapToGlobal(QPoint(width() - popup_->width(), height()));
    // On a screen from 0 to 1919 a popup 250 wide keeps x within 0 to 1669. The inner max serves a
    // screen narrower than the popup, since std::clamp needs its bounds in order.
    place.setX(std::clamp(place.x(), screenArea.left(),
                          std::max(screenArea.left(), screenArea.right() - popup_->width())));
    if (place.y() + popup_->height() > screenArea.bottom())
        place.setY(mapToGlobal(QPoint(0, 0)).y() - popup_->height());
    popup_->move(place);
    popup_->show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void DateTextPicker::pick(const QDate& date) {
    popup_->hide();
    // edit_ turns null when the edit is destroyed; the date is then only signalled.
    if (edit_)
        edit_->setDate(date);
    emit datePicked(date);
}

} // namespace ui
