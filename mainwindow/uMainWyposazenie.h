#pragma once

// The equipment register's editor steps.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor EquipmentEditor;

// LoadEquipmentDialog fills the dialog from the current row of the list (also for Preview and Print).
void LoadEquipmentDialog(TfMain& Main);
void AddEquipment(TfMain& Main);
void EditEquipment(TfMain& Main);
