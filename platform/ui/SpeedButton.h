#pragma once

#include <QToolButton>

namespace ui {

// A button that shows its caption (with an & mnemonic) and never takes the focus, so pressing it leaves
// the focus where the person was typing. Flat with a frame on hover, but framed in a dialog.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(const QString& caption = {}, QWidget* parent = nullptr);

protected:
    bool event(QEvent* event) override;
};

// The button that Enter presses in its window, shown in bold; the window's key handler does the pressing.
void markDefaultButton(SpeedButton& button);

} // namespace ui
