#pragma once

#include <QColor>

class QWidget;

namespace ui {

// A colour given as a class-library number, 0x00BBGGRR (13680832 is RGB 192, 192, 208).
QColor colorFromBgr(quint32 value);
// Paints the widget's background in that colour.
void setBackgroundColor(QWidget& widget, quint32 value);

} // namespace ui
