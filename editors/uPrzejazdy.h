#pragma once

#include "editors/uPurposeRoute.h"

// One trip of przejazdy.DB: the date, the vehicle, the purpose, the route, its length in kilometres, the
// driver and a remark. A route picked from the route dictionary brings its length along.
class TfPrzejazdy : public TpurposeRouteEditor {
    Q_OBJECT
public:
    TfPrzejazdy();

    ui::MaskedDateEdit* fDATA;
    ui::DBLookupComboBox* fNRREJ;
    ui::NumberEdit* fODLEGLOSC;
    ui::DBLookupComboBox* fIDKIEROWCY;
    // Beside it SpeedButton1 chooses no driver (the key 0).
    QLineEdit* fUWAGI;

    // Hides the distance-table button: a trip's route is typed or picked from the route list.
    void FormShow() override;

protected:
    bool SaveChecks() override;

private:
    void fTRASAChange(int Index);
};

extern TfPrzejazdy* fPrzejazdy;
