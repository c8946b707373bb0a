#pragma once

// The vehicle register's editor steps: the owner list and lookups of the dialog, a new vehicle's
// defaults, and the vehicle filter that follows every write.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor VehicleEditor;

// LoadVehicleDialog fills fPojazdy from the current row of the vehicle list (also for Preview and Print).
void LoadVehicleDialog(TfMain& Main);
