#pragma once

#include <QList>
#include <QString>

namespace engine {

enum class ColumnType {
    AutoKey,    // integer key filled on insert, never reusing a deleted key
    IntegerKey, // integer primary key typed by the program
    TextKey,    // text primary key typed by the user
    Text,
    Integer,
    Number,
};

struct ColumnDef {
    QString name;
    ColumnType type;
};

// The SQL type text of a column, as CREATE TABLE and ALTER TABLE write it.
QString columnSqlType(ColumnType type);

// Maintenance of one table file (a SQLCipher file holding one table named after the file's base name).
// Every operation needs sole access: a file that a connection holds is refused with FileInUse. Writes go
// to a temporary copy that replaces the file only when it is complete.
namespace tablefile {

// Creates path (which must not exist) holding one empty table, keyed with password and salt (16 bytes;
// a fresh random one when empty). Files that share password and salt share one derived key, so a folder
// of them opens with one key derivation instead of one per file.
void create(const QString& path, const QList<ColumnDef>& columns, const QString& password,
            const QByteArray& salt = {});
// 16 random bytes, a salt for create().
QByteArray newSalt();

// Throws WrongPassword when password does not open path, Io when it is not a readable table file.
void verifyOpens(const QString& path, const QString& password);
bool opens(const QString& path, const QString& password);

void rekey(const QString& path, const QString& oldPassword, const QString& newPassword);
void pack(const QString& path, const QString& password);

// The table name a file holds: its base name ("koszty" for ".../koszty.DB").
QString tableNameOf(const QString& path);

} // namespace tablefile

// Number of key derivations done by this process, for benchmarks that must show keys are cached.
int keyDerivationCount();
// Drops every derived key the process holds, so that a benchmark can measure what a fresh process pays.
void forgetDerivedKeys();

} // namespace engine
