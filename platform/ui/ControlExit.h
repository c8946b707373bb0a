#pragma once

#include <QFocusEvent>

namespace ui {

// Whether losing the focus leaves the control for another one of the window. Switching windows or
// opening a list or menu does not.
inline bool isControlExit(const QFocusEvent& event) {
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason;
}

} // namespace ui
