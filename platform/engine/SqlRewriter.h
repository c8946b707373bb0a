#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace engine {

class Database;

// What the engine adds to SQLite's dialect: table names written with or without ".DB" (also quoted, as
// "koszty.DB"), parameter names without regard to case, and ALTER TABLE with several ADD clauses.
struct RewrittenSql {
    QStringList statements; // ready for SQLite, one per statement
    QStringList tables;     // lower-case base names of the tables the statements name, without repeats
};

// Declared column types of tables: lower-case table base name -> lower-case column name -> declared type.
using TableSchemas = QHash<QString, QHash<QString, QString>>;
// Gives the schemas of the tables a statement names; asked only for statements that sort or group.
using SchemaReader = std::function<TableSchemas(const QStringList& tables)>;

// The declared column types of the tables (lower-case base names) as their files in db hold them; attaches
// them first. A table without a file is left out.
TableSchemas schemasOf(Database& db, const QStringList& tables);

// With schemas, only the sort and group terms that may be texts get the Polish collation; without, all do.
RewrittenSql rewriteSql(const QString& sql, const SchemaReader& schemas = {});

// True for a name that can be a table's base name (letters, digits and "_", not starting with a digit).
bool isPlainTableName(const QString& name);

} // namespace engine
