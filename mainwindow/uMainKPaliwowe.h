#pragma once

// The fuel-card register: its key (IDKARTY) is typed by the user, must be unique and may change on Edit.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor FuelCardEditor;

// LoadFuelCardDialog fills fKPaliwowe from the current row of the fuel-card list (also for Preview and
// Print).
void LoadFuelCardDialog(TfMain& Main);
void AddFuelCard(TfMain& Main);
void EditFuelCard(TfMain& Main);
