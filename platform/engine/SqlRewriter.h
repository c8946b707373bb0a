#pragma once

#include <QString>
#include <QStringList>

namespace engine {

// What the engine adds to SQLite's dialect: table names written with or without ".DB" (also quoted, as
// "koszty.DB"), parameter names without regard to case, and ALTER TABLE with several ADD clauses.
struct RewrittenSql {
    QStringList statements; // ready for SQLite, one per statement
    QStringList tables;     // lower-case base names of the tables the statements name, without repeats
};

RewrittenSql rewriteSql(const QString& sql);

// True for a name that can be a table's base name (letters, digits and "_", not starting with a digit).
bool isPlainTableName(const QString& name);

} // namespace engine
