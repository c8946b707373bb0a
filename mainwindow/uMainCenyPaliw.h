#pragma once

// The fuel-price register: observed prices of one litre by day, fuel kind and place; several prices of one
// kind and day may be stored.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor FuelPriceEditor;
