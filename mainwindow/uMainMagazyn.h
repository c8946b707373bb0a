#pragma once

// The warehouse register's editor steps.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor StockItemEditor;

// LoadStockItemDialog fills the dialog from the current row of the list (also for Preview and Print).
void LoadStockItemDialog(TfMain& Main);
void AddStockItem(TfMain& Main);
void EditStockItem(TfMain& Main);
