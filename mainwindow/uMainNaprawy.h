#pragma once

// The repair register's editor steps: the repair dialog from its defaults or the cost just saved, and the
// follow-on into the costs.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor RepairEditor;
