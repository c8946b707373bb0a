#pragma once

#include "editors/uEditorBase.h"

// The three fuel-log dialogs: one line of the continuous log, the log per distance or the log per engine
// hour of the vehicle chosen on the page. They share one design and one Save and differ in what the first
// quantity, fBAK, means: the fuel in the tank before refuelling, the kilometres driven or the hours worked.
// The vehicle and the fuel kind come from the page, not from the dialog.
class TfuelLogEditor : public TeditorBase {
    Q_OBJECT
public:
    // The texts by which the three dialogs differ.
    struct Ttexts {
        const char* Name;
        const char* Table;       // the liquid-fuel table; its LPG twin has the same columns
        const char* FirstColumn; // the column of fBAK
        const char* Caption;
        const char* Header;
        const char* FirstLabel;
        const char* FirstUnit;
        const char* FirstHint;
        const char* FirstMessage; // refusal of a first quantity that is no number
        const char* SecondLabel;
        const char* SecondHint;
    };

    ui::MaskedDateEdit* FDATA;
    ui::NumberEdit* fBAK;
    ui::NumberEdit* fTANKOWANIE;
    ui::NumberEdit* fLICZNIK;
    // Go on to a cost prefilled from this entry.
    QCheckBox* dodajDoKosztow;

protected:
    explicit TfuelLogEditor(const Ttexts& Texts);
    bool SaveChecks() override;

private:
    QString FFirstMessage;
};

class TfZuzycie : public TfuelLogEditor {
    Q_OBJECT
public:
    TfZuzycie();
};

class TfZuzycieKm : public TfuelLogEditor {
    Q_OBJECT
public:
    TfZuzycieKm();
    ui::SpeedButton* SpeedButton1;
    // The distance since the newest earlier entry of the page, from the odometer.
    void SpeedButton1Click();
};

class TfZuzycieMth : public TfuelLogEditor {
    Q_OBJECT
public:
    TfZuzycieMth();
};

extern TfZuzycie* fZuzycie;
extern TfZuzycieKm* fZuzycieKm;
extern TfZuzycieMth* fZuzycieMth;
