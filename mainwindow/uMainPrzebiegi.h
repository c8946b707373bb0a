#pragma once

// The odometer-reading register's editor steps.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor OdometerReadingEditor;
