#pragma once

#include "editors/uVehicleRecord.h"

// One document of dokumenty.DB: a vehicle's paper with its date, expiry date or odometer reading, kind,
// name, number and description.
class TfDokumenty : public TvehicleRecordForm {
    Q_OBJECT
public:
    // Made before the data module: its lookup binds with BindDataModule.
    TfDokumenty();
    // The document kinds, before each showing.
    void reloadRodzajDokumentow() { ReloadKinds(); }
};

extern TfDokumenty* fDokumenty;
