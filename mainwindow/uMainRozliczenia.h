#pragma once

// The settlement and work-order registers' editor steps: their lookups, a settlement prefilled from the
// work order just saved, and the work order's follow-on into the settlements.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor SettlementEditor;
extern const TrecordEditor OrderEditor;
