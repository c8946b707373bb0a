#pragma once

#include <QWidget>

class QCheckBox;
class QPlainTextEdit;
namespace ui {
class SpeedButton;
}

// The scratch pad: a memo for what is needed only during this session, never stored. A tool window
// that never blocks the main window; cbTop keeps it above the program's other windows.
class TfFiszka : public QWidget {
    Q_OBJECT
public:
    TfFiszka();

    QPlainTextEdit* MemoFiszka;
    QCheckBox* cbTop;
    ui::SpeedButton* SpeedButton2; // close

    // The two lines that tell what the pad is for, in place of whatever it held.
    void ResetText();
    void SpeedButton2Click();
    void cbTopClick();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

extern TfFiszka* fFiszka;
