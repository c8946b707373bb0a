/*
 * Gives dialogs a common frame: a heading on top, a row of buttons at the bottom and body controls
 * between them. A derived constructor adds bodies and buttons in the order they should appear, and
 * may set DefaultButton, which a plain Enter then clicks. Each showing centres the window again.
 */
#include "core/uPlainDialog.h"

#include "platform/ui/Colors.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/WindowPlacement.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TplainDialog::TplainDialog(const QString& Name, const QString& Caption, const QString& HeadingText)
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Heading(ui::namedHeading(this, QStringLiteral("Heading"), HeadingText)), Layout(new QVBoxLayout(this)),
      Buttons(new QHBoxLayout) {
    setObjectName(Name);
    setWindowTitle(Caption);
    ui::setBackgroundColor(*this, ui::DialogColor);
    Layout->setContentsMargins(12, 10, 12, 10);
    Layout->addWidget(Heading);
    Layout->addLayout(Buttons);
}

void TplainDialog::AddBody(QWidget* Control, int Stretch) {
    // The button row stays last, so a body goes in just before it. With heading and buttons the
    // count is 2 and the first body lands at index 1, the next at 2.
    Layout->insertWidget(Layout->count() - 1, Control, Stretch);
}

void TplainDialog::AddBody(QLayout* Row) {
    Layout->insertLayout(Layout->count() - 1, Row);
}

ui::SpeedButton* TplainDialog::AddButton(const QString& Name, const QString& Caption, int Width,
                                         bool Stretch) {
    ui::SpeedButton* button = ui::namedSpeedButton(this, Name, Caption);
    button->setFixedSize(Width, 30);
    if (Stretch)
        Buttons->addStretch(1);
    Buttons->addWidget(button);
    return button;
}

QWidget* TplainDialog::NewPage(const QString& Name) {
    // The page has no parent yet; the caller has to put it into a container, such as a tab widget,
    // that takes ownership.
    auto* page = new QWidget;
    page->setObjectName(Name);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(6);
    return page;
}

void TplainDialog::showEvent(QShowEvent* Event) {
    QDialog::showEvent(Event);
    ui::centreOnScreen(*this);
}

void TplainDialog::keyPressEvent(QKeyEvent* Event) {
    const bool enter = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter;
    // With no default button, or a disabled one, the key goes on to QDialog, as do the other keys,
    // Esc among them.
    if (enter && Event->modifiers() == Qt::NoModifier && DefaultButton && DefaultButton->isEnabled()) {
        DefaultButton->click();
        return;
    }
    QDialog::keyPressEvent(Event);
}
