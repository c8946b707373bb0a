#pragma once

// The fuel-card register: its key (IDKARTY) is typed by the user, must be unique and may change on Edit.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor FuelCardEditor;
