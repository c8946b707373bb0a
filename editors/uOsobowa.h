#pragma once

#include "editors/uEditorBase.h"

// One person of osobowa.DB (drivers and staff). The register number is the record's key and is typed
// by the user; Save hands it over trimmed.
class TfOsobowa : public TeditorBase {
    Q_OBJECT
public:
    TfOsobowa();

    QLineEdit* fNREW;
    QLineEdit* fNAZWISKO;
    QLineEdit* fIMIE;
    QLineEdit* fADRES;
    QLineEdit* fNUMER;
    QLineEdit* fMIASTO;
    QLineEdit* fKOD;
    QLineEdit* fKRAJ;
    QLineEdit* fTELEFON;
    QLineEdit* fKONTAKT;
    QLineEdit* fUWAGI;

protected:
    bool SaveChecks() override;
};

extern TfOsobowa* fOsobowa;
