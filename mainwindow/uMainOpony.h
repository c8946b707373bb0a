#pragma once

// The tyre register's editor steps: the tyre dialog from its defaults or the cost just saved, and the
// follow-on into the costs.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor TyreEditor;

// LoadTyreDialog fills the dialog from the current row of the list (also for Preview and Print).
void LoadTyreDialog(TfMain& Main);
void AddTyre(TfMain& Main);
void EditTyre(TfMain& Main);
