#pragma once

#include "editors/uEditorBase.h"

// One entry of the schedule terminy.DB: a period from one date to another with an optional odometer
// reading, a person, a vehicle, a contractor, a kind and a description. The user chooses which of the
// two dates the deadline check watches.
class TfTerminarz : public TeditorBase {
    Q_OBJECT
public:
    TfTerminarz();

    // The items of fSPRODDO.
    enum TwatchedDate { WatchDateTo, WatchDateFrom };

    ui::MaskedDateEdit* fDATAOD;
    ui::MaskedDateEdit* fDATADO;
    ui::NumberEdit* fLICZTERM;
    QComboBox* fSPRODDO;
    ui::DBLookupComboBox* fNREW;
    ui::SpeedButton* SpeedButton1; // no person
    ui::DBLookupComboBox* fIDPOJAZDU;
    ui::SpeedButton* SpeedButton3; // no vehicle
    QComboBox* fKONTRAHENT;
    ui::SpeedButton* SpeedButton5; // no contractor
    ui::SpeedButton* goToSlownik2;
    ui::DBLookupComboBox* fRODZAJTERMINU;
    ui::SpeedButton* SpeedButton2; // no kind
    ui::SpeedButton* goToSlownik1;
    QLineEdit* fOPIS;

    // The focus on the "from" date, its text not selected.
    void FormShow() override;

protected:
    bool SaveChecks() override;
};

extern TfTerminarz* fTerminarz;
