#pragma once

// Internal helpers shared by the engine's units: error mapping, connection set-up, keys, file locks.

#include "platform/engine/EngineError.h"

#include <QByteArray>
#include <QString>
#include <sqlcipher/sqlite3.h>

namespace engine::detail {

EngineError errorFrom(sqlite3* db, int rc, const QString& sql = {});
void check(sqlite3* db, int rc, const QString& sql = {});

// Registers the Polish collation and the Unicode UPPER/LOWER functions on a connection.
void registerFunctions(sqlite3* db);

// Opens a connection with the engine's settings (rollback journal, functions, busy timeout).
sqlite3* openConnection(const QString& path, int flags);

// The first 16 bytes of a table file: SQLCipher's key salt. Throws Io when the file cannot be read.
QByteArray readSalt(const QString& path);
// "x'<hex key>'": the raw key for a password and salt, derived once per pair and cached.
QByteArray rawKey(const QString& password, const QByteArray& salt);
// 16 random bytes for a new file's salt.
QByteArray newSalt();
// "x'<hex key><hex salt>'": a raw key for a new file with this salt.
QByteArray rawKeyForNewFile(const QString& password, const QByteArray& salt);

} // namespace engine::detail
