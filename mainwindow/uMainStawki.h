#pragma once

// The rate-set register's editor steps and the rates page's column titles.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor RateSetEditor;

// The rate columns of the grid and the rate dialog's labels take the names of the vehicle kinds.
void NameRateColumns(TfMain& Main);

// LoadRateSetDialog fills fStawki from the current row of the rate list (also for Preview and Print).
void LoadRateSetDialog(TfMain& Main);
