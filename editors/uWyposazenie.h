#pragma once

#include "editors/uVehicleRecord.h"

// One equipment item of wyposazenie.DB: fitted to a vehicle on a date at an odometer reading, with its
// expiry date or odometer reading, kind and description.
class TfWyposazenie : public TvehicleRecordForm {
    Q_OBJECT
public:
    // Made before the data module: its lookup binds with BindDataModule.
    TfWyposazenie();
    // The equipment kinds, before each showing.
    void reloadRodzajWypos() { ReloadKinds(); }
};

extern TfWyposazenie* fWyposazenie;
