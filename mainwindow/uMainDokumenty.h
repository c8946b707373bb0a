#pragma once

// The document register's editor steps.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor DocumentEditor;
