#pragma once

#include "core/uPlainDialog.h"

#include <QStringList>

class QCheckBox;
class QLabel;
namespace ui {
class SpeedButton;
}

// The tip of the day: one tip of porady.dat in the program-data folder, drawn at random and never the
// one shown last. The caller ticks niePokazuj from the settings before showing and writes it back after.
class TfPoradaDnia : public TplainDialog {
    Q_OBJECT
public:
    // At most this many tips are kept; further lines are ignored.
    static constexpr int MaxTips = 300;

    TfPoradaDnia();

    QLabel* porada;
    QCheckBox* niePokazuj;
    ui::SpeedButton* SpeedButton1;  // "&Następna porada >>"
    ui::SpeedButton* SpeedButton51; // OK

    // The tips read when the form was made (the program's start).
    const QStringList& Tips() const { return FTips; }

    // Reads the tips file; a missing or unreadable file leaves no tips, without a message.
    void FormCreate();
    // A new tip, unlike the one shown last; the only tip of a file of one; nothing without tips.
    void ShowNextTip();
    void SpeedButton1Click();
    void SpeedButton51Click();

protected:
    void showEvent(QShowEvent* Event) override;

private:
    QStringList FTips;
    int FLastTip = -1;
};

extern TfPoradaDnia* fPoradaDnia;

// The window ticked "do not show" exactly when the setting says so, shown when the setting asks for it (or
// Always), and the setting written back from the tick.
void ShowTipOfTheDay(bool Always);

// Gives the program-data folder the tips file that ships with the program when it has none.
void InstallTipsFile();
