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

// Creates path (which must not exist) holding one empty table.
void create(const QString& path, const QList<ColumnDef>& columns, const QString& password);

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

} // namespace engine
