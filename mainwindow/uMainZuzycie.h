#pragma once

// The three fuel logs (continuous, per distance, per engine hour), each in its liquid-fuel or LPG table as
// the page's fuel-kind choice switches it. An entry belongs to the vehicle chosen in the vehicle filter and
// to its day: a second refuelling of that day is added into the day's row when the user agrees.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor FuelLogEditor;
extern const TrecordEditor FuelLogKmEditor;
extern const TrecordEditor FuelLogMthEditor;

void AddFuelLog(TfMain& Main);
void EditFuelLog(TfMain& Main);
void AddFuelLogKm(TfMain& Main);
void EditFuelLogKm(TfMain& Main);
void AddFuelLogMth(TfMain& Main);
void EditFuelLogMth(TfMain& Main);
