#pragma once

#include "editors/uVehicleRecord.h"

// One odometer reading of przebiegi.DB: the date, the vehicle, the reading and a remark.
class TfPrzebiegi : public TvehicleRecordForm {
    Q_OBJECT
public:
    // Made before the data module: its lookup binds with BindDataModule.
    TfPrzebiegi();
};

extern TfPrzebiegi* fPrzebiegi;
