#include "platform/ui/Colors.h"

#include <QPalette>
#include <QWidget>

namespace ui {

QColor colorFromBgr(quint32 value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void setBackgroundColor(QWidget& widget, quint32 value) {
    QPalette palette = widget.palette();
    palette.setColor(QPalette::Window, colorFromBgr(value));
    widget.setPalette(palette);
    widget.setAutoFillBackground(true);
}

} // namespace ui
