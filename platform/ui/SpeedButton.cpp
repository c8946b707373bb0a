#include "platform/ui/SpeedButton.h"

namespace ui {

SpeedButton::SpeedButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

} // namespace ui
