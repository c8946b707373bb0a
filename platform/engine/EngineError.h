#pragma once

#include <QString>
#include <stdexcept>

namespace engine {

enum class FileState;

// Damaged: a table file that is empty, is no table file, holds another table or has broken pages.
enum class ErrorCategory { WrongPassword, FileInUse, NoSuchTable, NoSuchColumn, Sql, Io, Damaged };

// The one error type of the engine: the engine's own message, what kind of failure it was, and the SQL
// that caused it (empty for file operations).
class EngineError : public std::runtime_error {
public:
    EngineError(ErrorCategory category, const QString& message, const QString& sql = {});
    // An error about one table file: what the file shows gives the category.
    EngineError(FileState state, const QString& path, const QString& message, const QString& sql = {});

    ErrorCategory category() const { return category_; }
    QString message() const { return message_; }
    QString sql() const { return sql_; }
    // For an error about one table file, that file and what it shows; empty and FileState::Opens otherwise.
    QString filePath() const { return filePath_; }
    FileState fileState() const { return fileState_; }
    // The system's error number behind a failed file operation (ENOSPC, EXDEV...); 0 when none is known.
    int systemCode() const { return systemCode_; }
    void setSystemCode(int code) { systemCode_ = code; }

private:
    ErrorCategory category_;
    QString message_;
    QString sql_;
    QString filePath_;
    FileState fileState_;
    int systemCode_ = 0;
};

// The start of the message when a table's folder takes no file locks (a network folder mounted without
// them): the engine then cannot keep two programs from writing a table at once, and refuses to open it.
inline const QString NoFileLocksMessage = QStringLiteral("Blokady plików nie działają w folderze tabeli ");

} // namespace engine
