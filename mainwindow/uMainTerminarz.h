#pragma once

// The schedule register's editor steps.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor ScheduleEntryEditor;

// LoadScheduleEntryDialog fills the dialog from the current row of the list (also for Preview and Print).
void LoadScheduleEntryDialog(TfMain& Main);
void AddScheduleEntry(TfMain& Main);
void EditScheduleEntry(TfMain& Main);
