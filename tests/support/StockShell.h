#pragma once

#include <QString>

// What the stock sqlcipher shell, which knows none of the program's functions, makes of a table file: "ok"
// when an integrity check and queries that compare and sort every text column run, otherwise what the
// shell printed.
QString StockShellCheck(const QString& path, const QString& password);
// Runs statements in the stock shell, a process of its own, on a table file: empty when they ran, otherwise
// what the shell printed.
QString StockShellRun(const QString& path, const QString& password, const QString& sql);
bool StockShellInstalled();
