#include "platform/ui/Colors.h"

#include <QAbstractSpinBox>
#include <QApplication>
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

void installReadablePalette() {
    QPalette palette = QApplication::palette();
    // Dark enough for 3:1 on the lavender dialog face (RGB 192, 192, 208), more on lighter grounds.
    const QColor disabledText(84, 84, 94);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, disabledText);
    QApplication::setPalette(palette);
}

} // namespace ui
