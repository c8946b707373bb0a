#include "platform/ui/Colors.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace ui {

QColor colorFromBgr(quint32 value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void setBackgroundColor(QWidget& widget, quint32 value) {
    QPalette palette = widget.palette();
    const QColor color = colorFromBgr(value);
    // An input's colour is its field; a window's or panel's is its face (and its children keep theirs).
    if (qobject_cast<QLineEdit*>(&widget) || qobject_cast<QAbstractSpinBox*>(&widget)) {
        palette.setColor(QPalette::Base, color);
    } else if (qobject_cast<QComboBox*>(&widget)) {
        palette.setColor(QPalette::Base, color);
        palette.setColor(QPalette::Button, color);
    } else {
        palette.setColor(QPalette::Window, color);
        widget.setAutoFillBackground(true);
    }
    widget.setPalette(palette);
}

} // namespace ui
