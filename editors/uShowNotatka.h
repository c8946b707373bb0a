#pragma once

#include "core/uPlainDialog.h"

class QPlainTextEdit;
namespace ui {
class SpeedButton;
}

// One note that is due, shown at the start of a session; it can be deleted from here.
class TfShowNotatka : public TplainDialog {
    Q_OBJECT
public:
    TfShowNotatka();

    // The slot (1 to 30) whose note is shown; set before showing.
    int SlotIndex = 1;
    QPlainTextEdit* notatka;
    ui::SpeedButton* SpeedButton1; // OK
    ui::SpeedButton* SpeedButton3; // delete

    void SpeedButton1Click();
    // Empties the slot and writes all notes, after the question when the settings ask for it; closes in
    // every case.
    void SpeedButton3Click();

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;
};

extern TfShowNotatka* fShowNotatka;

// Shows every note with a text whose date is not after today (a note without a valid date always is),
// one window after the other, in slot order.
void RemindDueNotes();
