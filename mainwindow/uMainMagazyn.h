#pragma once

// The warehouse register's editor steps.

class TfMain;
struct TrecordEditor;

extern const TrecordEditor StockItemEditor;
