#pragma once

#include "editors/uEditorBase.h"

// One damage or collision of szkody.DB: the date, the vehicle, the driver, the odometer at the event, a
// description, the net, VAT and gross amount of the damage and a remark. The box at the bottom left asks
// for the damage to go on into the costs.
class TfSzkody : public TeditorBase {
    Q_OBJECT
public:
    TfSzkody();

    QCheckBox* dodajDoKosztow;
    ui::MaskedDateEdit* fDATA;
    ui::DBLookupComboBox* fNRREJ;
    ui::DBLookupComboBox* fIDKIEROWCY;
    ui::SpeedButton* SpeedButton3; // no driver
    ui::NumberEdit* fLICZNIK;
    QLineEdit* fOPIS;
    ui::NumberEdit* fWARTNETTO;
    ui::DBLookupComboBox* stawkaVAT;
    ui::NumberEdit* fWARTVAT;
    ui::NumberEdit* fWARTBRUTTO;
    QLineEdit* fUWAGI;

    TamountChain* Amounts;

protected:
    bool SaveChecks() override;
};

extern TfSzkody* fSzkody;
