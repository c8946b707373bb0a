#pragma once

#include <QString>

// Shows a database error in the information box and logs it with the code of its call site as
// "[0000000801]  message". Never raises; a failure while showing is ignored.
void ShowDatabaseError(const QString& Message, bool WithPrefix, int Code);
// Appends "yyyy.mm.dd hh:nn:ss  " + Line to debug/error.txt in the program-data folder; a line that
// cannot be written is lost without a word.
void AppendErrorLog(const QString& Line);
// debug/error.txt in the program-data folder.
QString ErrorLogFileName();
// Leaves the log holding one empty line; false when it could not be written.
bool ClearErrorLog();
