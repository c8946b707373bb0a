#pragma once

// The road-card register: a vehicle's road card with its odometer readings, the start and end of the work
// and the working hours; no column is unique, the key comes from the table.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor RoadCardEditor;

// LoadRoadCardDialog fills fKDrogowe from the current row of the road-card list (also for Preview and
// Print).
void LoadRoadCardDialog(TfMain& Main);
void AddRoadCard(TfMain& Main);
void EditRoadCard(TfMain& Main);
