#pragma once

// The damage register's editor steps: the damage dialog's defaults and the follow-on into the costs.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor DamageEditor;

// LoadDamageDialog fills the dialog from the current row of the list (also for Preview and Print).
void LoadDamageDialog(TfMain& Main);
void AddDamage(TfMain& Main);
void EditDamage(TfMain& Main);
