#pragma once

// The trip register: the business trips of a vehicle with their distance; no column is unique, the key
// comes from the table. The rate and amount of the list are computed on display, never written.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor TripEditor;

// LoadTripDialog fills fPrzejazdy from the current row of the trip list (also for Preview and Print).
void LoadTripDialog(TfMain& Main);
void AddTrip(TfMain& Main);
void EditTrip(TfMain& Main);
