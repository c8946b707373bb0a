#pragma once

// Internal helpers shared by the engine's units: error mapping, connection set-up, keys, file locks.

#include "platform/engine/EngineError.h"

#include <QByteArray>
#include <QString>
#include <sqlcipher/sqlite3.h>

namespace engine {
enum class FileState;
}

namespace engine::detail {

EngineError errorFrom(sqlite3* db, int rc, const QString& sql = {});
void check(sqlite3* db, int rc, const QString& sql = {});

// Registers the Polish collation and the Unicode UPPER/LOWER functions on a connection.
void registerFunctions(sqlite3* db);

// How long a statement waits for another connection's lock before it is refused.
inline constexpr int BusyTimeoutMs = 2000;
// Opens a connection with the engine's settings (rollback journal, functions, busy timeout).
sqlite3* openConnection(const QString& path, int flags);

// What a table file shows before any key: Empty, NotATableFile (shorter than a page, or a database
// without a key), Damaged (a first page of zeros, which no key writes), Unreadable, or Opens when a key may
// open it.
FileState stateWithoutKey(const QString& path);
// What a file that no key opened is: WrongPassword for whole pages (under a key they look like random
// bytes, so random bytes of whole pages look the same), NotATableFile otherwise.
FileState stateAfterKeyFailure(const QString& path);
// The page size of every table file the engine makes.
inline constexpr qint64 TablePageSize = 1024;

// True when the file is whole pages of the engine's page size.
bool holdsWholePages(const QString& path);
// describeState's detail for a file that is not.
inline const QString NotWholePages = QStringLiteral("nie składa się z pełnych stron");
// The engine's text for a state, naming the file; detail is what SQLite said or the tables found.
QString describeState(FileState state, const QString& path, const QString& detail = {});
ErrorCategory categoryOf(FileState state);
// The error for a table file in state, with describeState's text.
EngineError fileError(FileState state, const QString& path, const QString& detail = {},
                      const QString& sql = {});

// The first 16 bytes of a table file: SQLCipher's key salt. Throws Io when the file cannot be read.
QByteArray readSalt(const QString& path);
// "x'<hex key>'": the raw key for a password and salt, derived once per pair and cached.
QByteArray rawKey(const QString& password, const QByteArray& salt);
// 16 random bytes for a new file's salt.
QByteArray newSalt();
// "x'<hex key><hex salt>'": a raw key for a new file with this salt.
QByteArray rawKeyForNewFile(const QString& password, const QByteArray& salt);

} // namespace engine::detail
