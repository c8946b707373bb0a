#pragma once

#include "core/uPlainDialog.h"

class QLineEdit;
class QPlainTextEdit;
namespace ui {
class DateTextPicker;
class MaskedDateEdit;
class SpeedButton;
} // namespace ui

// The company's 30 note slots, paged one at a time: a text and the date from which it is due. The
// window changes only the notes in memory; whoever opens it writes all slots afterwards.
class TfNotatki : public TplainDialog {
    Q_OBJECT
public:
    TfNotatki();

    QLineEdit* ilosc_n; // the slot in view, 1 to 30
    QPlainTextEdit* notatka;
    ui::MaskedDateEdit* termin;
    ui::DateTextPicker* DateTimePicker1;
    ui::SpeedButton* prev;
    ui::SpeedButton* next;
    ui::SpeedButton* usun;
    ui::SpeedButton* BitBtn1; // OK

    // The slot in view, 1 to 30.
    int Slot() const { return FSlot; }

    // Slot 1 in view.
    void FormShow();
    // The slot in view stored.
    void FormClose();
    void prevClick();
    void nextClick();
    // Empties the slot in view, after the question when the settings ask for it.
    void usunClick();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* Event) override;
    void done(int Result) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    void LoadSlot(int Slot);
    void StoreSlot();

    int FSlot = 1;
};

extern TfNotatki* fNotatki;
