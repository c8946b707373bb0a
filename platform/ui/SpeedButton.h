#pragma once

#include <QToolButton>

namespace ui {

// A flat button that shows its caption (with an & mnemonic) and never takes the focus, so pressing it
// leaves the focus where the person was typing.
class SpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit SpeedButton(const QString& caption = {}, QWidget* parent = nullptr);
};

} // namespace ui
