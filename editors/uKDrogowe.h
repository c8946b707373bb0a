#pragma once

#include "editors/uPurposeRoute.h"

namespace ui {
class TimeEdit;
}

// One road card of kartydrogowe.DB: the card's number and issue date, the vehicle, the driver and his
// licence, purpose and route, start and end of the work with date and time, the odometer before and
// after, the driving time, the daily rest and the working hours in total.
class TfKDrogowe : public TpurposeRouteEditor {
    Q_OBJECT
public:
    TfKDrogowe();
    // Binds the lookups to the data module, which is made after this dialog.
    void BindDataModule();

    ui::MaskedDateEdit* fDATAWYST;
    ui::DBLookupComboBox* fIDPOJAZD;
    ui::DBLookupComboBox* fIDKIEROWCY;
    // Beside it SpeedButton1 chooses no driver (the key 0).
    QLineEdit* fNRKARTY;
    QLineEdit* fPRAWOJAZDY;
    ui::MaskedDateEdit* fDATASTART;
    ui::TimeEdit* fGODZSTART;
    ui::MaskedDateEdit* fDATAEND;
    ui::TimeEdit* fGODZEND;
    ui::NumberEdit* fLICZSTART;
    ui::NumberEdit* fLICZEND;
    ui::NumberEdit* fCZAS;
    ui::NumberEdit* fODPOCZYNEK;
    ui::NumberEdit* fGODZSUMA;
    QLineEdit* fUWAGI;

protected:
    bool SaveChecks() override;

private:
    ui::TimeEdit* AddTime(ui::MaskedDateEdit* Date, const QString& Name, const QString& Hint);
    // Blank or a valid time, else the message.
    bool CheckOptionalTime(ui::TimeEdit* Field, const QString& Message);
};

extern TfKDrogowe* fKDrogowe;
