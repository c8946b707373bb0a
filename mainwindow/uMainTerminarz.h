#pragma once

// The schedule register's editor steps.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor ScheduleEntryEditor;
