#pragma once

// The road-card register: a vehicle's road card with its odometer readings, the start and end of the work
// and the working hours; no column is unique, the key comes from the table.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor RoadCardEditor;
