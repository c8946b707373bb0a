#pragma once

// The settlement and work-order registers' editor steps: their lookups, a settlement prefilled from the
// work order just saved, and the work order's follow-on into the settlements.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor SettlementEditor;
extern const TrecordEditor OrderEditor;

// LoadSettlementDialog and LoadOrderDialog fill fRozliczenia and fZlecenia from the current row of their
// lists (also for Preview and Print).
void LoadSettlementDialog(TfMain& Main);
void AddSettlement(TfMain& Main);
void EditSettlement(TfMain& Main);
void LoadOrderDialog(TfMain& Main);
void AddOrder(TfMain& Main);
void EditOrder(TfMain& Main);
