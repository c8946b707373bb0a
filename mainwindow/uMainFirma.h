#pragma once

// The company data: one record shown by its page handler (TfMain::SBDaneFirmyClick), editable with the
// register's modify right.

struct TrecordEditor;

extern const TrecordEditor CompanyEditor;
