#pragma once

// The odometer-reading register's editor steps.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor OdometerReadingEditor;

// LoadOdometerReadingDialog fills the dialog from the current row of the list (also for Preview and Print).
void LoadOdometerReadingDialog(TfMain& Main);
void AddOdometerReading(TfMain& Main);
void EditOdometerReading(TfMain& Main);
