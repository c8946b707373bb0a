#pragma once

// The person register: its key (NREW) is typed by the user, must be unique and may change on Edit; other
// tables keep referring to a re-keyed person by the old number.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor PersonEditor;
