#pragma once

#include "editors/uEditorBase.h"

// The company's own data, the one row of firma.DB: name, tax numbers, bank, address and the address for
// letters. Any contents are accepted; the main window reads and writes the row.
class TfFirma : public TeditorBase {
    Q_OBJECT
public:
    TfFirma();

    QLineEdit* fNAZWA;
    QLineEdit* fNIP;
    QLineEdit* fREGON;
    QLineEdit* fKOD;
    QLineEdit* fMIASTO;
    QLineEdit* fULICA;
    QLineEdit* fNUMER;
    QLineEdit* fTELEFON;
    QLineEdit* fFAX;
    QLineEdit* fEMAIL;
    QLineEdit* fWWW;
    QLineEdit* fBANK;
    QLineEdit* fROR;
    QLineEdit* fKKOD;
    QLineEdit* fKMIASTO;
    QLineEdit* fKULICA;
    QLineEdit* fKNUMER;
    QLineEdit* fKTELEFON;
    QLineEdit* fKFAX;
    QLineEdit* fKEMAIL;
    QLineEdit* fINNE;

protected:
    bool SaveChecks() override { return true; }
};

extern TfFirma* fFirma;
