#pragma once

#include <QString>

// What the stock sqlcipher shell, which knows none of the program's functions, makes of a table file: "ok"
// when an integrity check and queries that compare and sort every text column run, otherwise what the
// shell printed.
QString StockShellCheck(const QString& path, const QString& password);
bool StockShellInstalled();
