#pragma once

#include <QColor>

class QWidget;

namespace ui {

// A colour given as a class-library number, 0x00BBGGRR (13680832 is RGB 192, 192, 208).
QColor colorFromBgr(quint32 value);
// The face of the dialogs and of the splash window.
constexpr quint32 DialogColor = 13680832;
// Paints the widget in that colour: an input field its field, any other widget its face.
void setBackgroundColor(QWidget& widget, quint32 value);

// Gives disabled texts (unavailable choices, commands switched off) a colour that can still be read.
void installReadablePalette();

} // namespace ui
