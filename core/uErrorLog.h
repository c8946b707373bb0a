#pragma once

#include <QString>
#include <exception>

namespace engine {
class EngineError;
enum class FileState;
} // namespace engine

// Shows a database error in the information box and logs it with the code of its call site as
// "[0000000801]  message". Never raises; a failure while showing is ignored.
void ShowDatabaseError(const QString& Message, bool WithPrefix, int Code);
// The same for an engine error; the log line goes on with the SQL that failed, each of its lines indented
// by four blanks, unless the SQL carries a key (ATTACH, PRAGMA key and the like), which is never logged. A
// table file TableFileText tells of is told so, with what to do, whatever WithPrefix says.
void ShowDatabaseError(const engine::EngineError& Error, bool WithPrefix, int Code);
// What a table file shows that only restoring it mends (empty, not a table file, another table, damaged),
// or that its journal is no regular file, in the person's words and naming the file; empty for any other
// state.
QString TableFileText(engine::FileState State, const QString& Path);
// What to do about such a file: restore it, or remove the journal that is no regular file.
QString TableFileRemedyText(engine::FileState State);
// That another user works with the company's files and what to do, in the person's words.
QString CompanyFilesInUseText();
// For an engine error about a table another connection holds: that another user works with it, naming the
// table where the engine names it; empty for any other error.
QString InUseText(const engine::EngineError& Error);
// The system's error number Code (ENOSPC, EXDEV...) in the person's words.
QString SystemErrorText(int Code);
// Only logs a failure that the program takes in its stride, as ShowDatabaseError does (an engine error with
// its SQL).
void LogDatabaseError(const std::exception& Error, int Code);
// Appends "yyyy.mm.dd hh:nn:ss  " + Line to debug/error.txt in the program-data folder; a line that
// cannot be written is lost without a word.
void AppendErrorLog(const QString& Line);
// Hand an http, https or mailto address, or a local document, to the desktop. When it is refused or nothing
// opens it the program says nothing (the desktop may); the error log names it.
void OpenUrlOrLog(const QString& Address);
void OpenDocumentOrLog(const QString& Path);
// debug/error.txt in the program-data folder.
QString ErrorLogFileName();
// Leaves the log holding one empty line; false when it could not be written.
bool ClearErrorLog();
