#pragma once

// The trip register: the business trips of a vehicle with their distance; no column is unique, the key
// comes from the table. The rate and amount of the list are computed on display, never written.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor TripEditor;
