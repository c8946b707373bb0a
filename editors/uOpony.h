#pragma once

#include "editors/uEditorBase.h"

// One tyre or set of tyres of opony.DB: its inventory number, how many tyres, make, kind, size, tread,
// maximum mileage and features; the purchase (date, document, net, VAT and gross amount); the vehicle it
// is fitted to, the date of the next change, whether it is in store, the odometer reading at which to
// change it, and a remark. The box at the bottom left asks for the purchase to go on into the costs.
class TfOpony : public TeditorBase {
    Q_OBJECT
public:
    TfOpony();

    QCheckBox* dodajDoKosztow;
    QLineEdit* fNREWID;
    ui::NumberEdit* fILOSC;
    QLineEdit* fMARKA;
    ui::DBLookupComboBox* fRODZAJ;
    ui::SpeedButton* SpeedButton1; // no kind
    ui::SpeedButton* OpenSlowniki1;
    ui::DBLookupComboBox* fROZMIAR;
    ui::SpeedButton* SpeedButton3; // no size
    ui::SpeedButton* OpenSlowniki2;
    QLineEdit* fBIEZNIK;
    ui::NumberEdit* fPRZEBMAX;
    QLineEdit* fCECHY;
    ui::MaskedDateEdit* fDATAZAKUPU;
    QLineEdit* fNRDOKUMENTU;
    ui::NumberEdit* fNETTO;
    ui::DBLookupComboBox* stawkaVAT;
    ui::NumberEdit* fVAT;
    ui::NumberEdit* fBRUTTO;
    ui::DBLookupComboBox* fIDPOJAZDU;
    ui::SpeedButton* SpeedButton5; // no vehicle
    ui::MaskedDateEdit* fDATAWYMIANY;
    QCheckBox* fMAGAZYN;
    ui::NumberEdit* fLICZTERM;
    QLineEdit* fINNE;

    TamountChain* Amounts;

protected:
    bool SaveChecks() override;
};

extern TfOpony* fOpony;
