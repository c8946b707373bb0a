#pragma once

#include <QDialog>

class QKeyEvent;
class QLayout;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
namespace ui {
class SpeedButton;
}

// A window that is neither a record editor nor a message box (options, notes, the tip of the day): the
// dialogs' colour, a bold heading line at the top, centred on the screen each time it is shown, and a row
// of buttons at the bottom. The window adds its controls to Layout between the two.
class TplainDialog : public QDialog {
    Q_OBJECT
public:
    QLabel* Heading;

protected:
    TplainDialog(const QString& Name, const QString& Caption, const QString& HeadingText);

    // A control or a row of controls below those added before, above the buttons.
    void AddBody(QWidget* Control, int Stretch = 0);
    void AddBody(QLayout* Row);
    // A button of the bottom row, in the order added; Stretch first pushes it to the right.
    ui::SpeedButton* AddButton(const QString& Name, const QString& Caption, int Width = 89,
                               bool Stretch = false);

    // A page for a tab of the window: controls laid out top to bottom in its QVBoxLayout.
    static QWidget* NewPage(const QString& Name);

    void showEvent(QShowEvent* Event) override;
    // Enter presses DefaultButton, when the window has one and the control with the focus leaves the key.
    void keyPressEvent(QKeyEvent* Event) override;

    QVBoxLayout* Layout;
    QHBoxLayout* Buttons;
    ui::SpeedButton* DefaultButton = nullptr;
};
