#include "platform/ui/SpeedButton.h"

#include <QDialog>
#include <QEvent>

namespace ui {

SpeedButton::SpeedButton(const QString& caption, QWidget* parent) : QToolButton(parent) {
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

bool SpeedButton::event(QEvent* event) {
    // Known once the button sits in its window: in a dialog it shows its frame, so that "Zapisz" does not
    // look like a label; toolbars and section rows keep it flat.
    if (event->type() == QEvent::Polish)
        setAutoRaise(!qobject_cast<QDialog*>(window()));
    return QToolButton::event(event);
}

void markDefaultButton(SpeedButton& button) {
    QFont font = button.font();
    font.setBold(true);
    button.setFont(font);
}

} // namespace ui
