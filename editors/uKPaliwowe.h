#pragma once

#include "editors/uEditorBase.h"

class QLabel;

// One fuel card of kpaliwowe.DB. The card's identifier is the record's key and is typed by the user; the
// PIN is masked and never shown.
class TfKPaliwowe : public TeditorBase {
    Q_OBJECT
public:
    // Made before the data module: its lookups bind with BindDataModule.
    TfKPaliwowe();

    QLineEdit* fIDKARTY;
    QLineEdit* fNAZWA;
    QLineEdit* fSTACJA;
    ui::MaskedDateEdit* fTERMIN;
    ui::DBLookupComboBox* fNRREJ;
    ui::SpeedButton* SpeedButton2; // no vehicle
    ui::DBLookupComboBox* fIDKIEROWCY;
    ui::SpeedButton* SpeedButton1; // no driver
    QLabel* LKierowcaUwaga;
    QLineEdit* fWWW;
    QLineEdit* fEMAIL;
    QLineEdit* fPIN;
    QLabel* LPINUwaga;
    QLineEdit* fUWAGI;

protected:
    bool SaveChecks() override;
};

extern TfKPaliwowe* fKPaliwowe;
