#pragma once

#include "editors/uEditorBase.h"

// One repair of naprawy.DB: the vehicle, the date, what was repaired and whether it is done, the driver,
// the odometer before it and the reading at which the next one is due, a remark. The net, VAT and gross
// amounts are hidden: the main window fills them (from the repair edited or the cost it follows) and
// reads them back. The box at the bottom left asks for the repair to go on into the costs.
class TfNaprawy : public TeditorBase {
    Q_OBJECT
public:
    TfNaprawy();

    QCheckBox* fDONE;
    ui::DBLookupComboBox* fNRREJ;
    ui::MaskedDateEdit* fDATA;
    ui::NumberEdit* fLICZTERM;
    QComboBox* fOPIS;
    ui::SpeedButton* OpenSlowniki1;
    ui::DBLookupComboBox* fIDKIEROWCY;
    ui::SpeedButton* SpeedButton3; // no driver
    ui::NumberEdit* fWARTNETTO;
    ui::DBLookupComboBox* stawkaVAT;
    ui::NumberEdit* fWARTVAT;
    ui::NumberEdit* fWARTBRUTTO;
    QLineEdit* fUWAGI;
    ui::NumberEdit* fLICZNIK;
    QCheckBox* dodajDoKosztow;

    TamountChain* Amounts;

    // The repair descriptions, each once; the typed text stays.
    void reloadRODZAJ();

protected:
    bool SaveChecks() override;
};

extern TfNaprawy* fNaprawy;
