#pragma once

// The repair register's editor steps: the repair dialog from its defaults or the cost just saved, and the
// follow-on into the costs.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor RepairEditor;

// LoadRepairDialog fills the dialog from the current row of the list (also for Preview and Print).
void LoadRepairDialog(TfMain& Main);
void AddRepair(TfMain& Main);
void EditRepair(TfMain& Main);
