/*
 * Creates common controls with their objectName already set and returns them for further setup.
 * The overloads taking a rectangle build on the plain ones and then place the control. The parent
 * or menu passed in owns the result; a widget made with a null parent belongs to the caller.
 */
#include "platform/ui/NamedWidgets.h"

#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace ui {

QLabel* namedLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QLabel* namedLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry) {
    QLabel* label = namedLabel(parent, name, caption);
    label->setGeometry(geometry);
    return label;
}

QLabel* namedHeading(QWidget* parent, const QString& name, const QString& caption) {
    QLabel* label = namedLabel(parent, name, caption);
    QFont bold = label->font();
    bold.setBold(true);
    // Scales the font the label has already taken from its parent, so 10 points become 12.5.
    bold.setPointSizeF(bold.pointSizeF() * 1.25);
    label->setFont(bold);
    return label;
}

SpeedButton* namedSpeedButton(QWidget* parent, const QString& name, const QString& caption,
                              const QString& hint) {
    auto* button = new SpeedButton(caption, parent);
    button->setObjectName(name);
    // Without a hint the button's tool tip stays as its constructor left it.
    if (!hint.isEmpty())
        button->setToolTip(hint);
    return button;
}

SpeedButton* namedSpeedButton(QWidget* parent, const QString& name, const QString& caption,
                              const QRect& geometry, const QString& hint) {
    SpeedButton* button = namedSpeedButton(parent, name, caption, hint);
    button->setGeometry(geometry);
    return button;
}

QAction* namedMenuAction(QMenu* menu, const QString& name, const QString& caption,
                         const QKeySequence& shortcut) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        // Qt's default, Qt::WindowShortcut, would answer anywhere in the active top-level window;
        // this context needs the focus in a widget the action belongs to or in one of its
        // children.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    return action;
}

QLineEdit* namedLineEdit(QWidget* parent, const QString& name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Zero and negative values skip the call, since a maximum length of 0 would let nothing be
    // typed.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QCheckBox* namedCheckBox(QWidget* parent, const QString& name, const QString& caption) {
    auto* check = new QCheckBox(caption, parent);
    check->setObjectName(name);
    return check;
}

} // namespace ui
