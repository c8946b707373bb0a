#pragma once

#include "editors/uEditorBase.h"

// One vehicle of pojazdy.DB: registration and identification, kind and status, papers, policies,
// inspection dates and odometer readings, tachograph, hourly rate, consumption norm, owner and driver.
// The main window fills it, checks that the registration is not taken yet and writes the row.
class TfPojazdy : public TeditorBase {
    Q_OBJECT
public:
    TfPojazdy();

    QLineEdit* fNRREJ;
    ui::NumberEdit* fLP;
    QLineEdit* fNREWID;
    ui::DBLookupComboBox* fNRFLOTY;
    QLineEdit* fPOPRZNRREJ;
    QLineEdit* fMARKA;
    ui::DBLookupComboBox* fRODZAJ;
    QLineEdit* fPOJEMNOSC;
    QComboBox* fROCZNIK; // the years 1970 to 2100, filled by the session start
    QComboBox* fSTATUS;  // TmyDataBase::VehicleStatusNames(), the item index is stored
    QLineEdit* fSERIADREJ;
    ui::MaskedDateEdit* fDATAPRZE;
    QLineEdit* fNRSILNIKA;
    ui::NumberEdit* fLICZPRZEG;
    QComboBox* fNREW; // owner: the company or a person, or any text
    QLineEdit* fNRNADWOZIA;
    QLineEdit* fNRPOLOC;
    ui::MaskedDateEdit* fDATAOC;
    QLineEdit* fNRPOLAC;
    ui::MaskedDateEdit* fDATAAC;
    ui::NumberEdit* fLICZGWAR;
    ui::MaskedDateEdit* fDATAPRZEGW;
    ui::MaskedDateEdit* fDATATACHO;
    ui::NumberEdit* fSTAWKA;
    ui::NumberEdit* fNORMAOD;
    ui::NumberEdit* fNORMADO;
    ui::DBLookupComboBox* fIDKIEROWCY;
    QLineEdit* fUWAGI;

    ui::SpeedButton* SpeedButton1;  // no driver
    ui::SpeedButton* SpeedButton2;  // no fleet
    ui::SpeedButton* OpenSlowniki1; // the fleet dictionary

protected:
    bool SaveChecks() override;

private:
    bool CheckYear();
    bool CheckCapacity();
};

extern TfPojazdy* fPojazdy;
