#pragma once

#include "platform/engine/Database.h"
#include "platform/engine/Query.h"

#include <QVariantList>

// Statements run straight on a company's tables, to set up rows and to check what a command left.
namespace CompanySql {

inline void Exec(engine::Database& Db, const QString& Sql) {
    engine::Query q(&Db);
    q.setSql(Sql);
    q.execSql();
}

// The first row of the result; empty without one.
inline QVariantList Row(engine::Database& Db, const QString& Sql) {
    engine::Query q(&Db);
    q.setSql(Sql);
    q.open();
    QVariantList values;
    for (int c = 0; !q.isEmpty() && c < q.fieldCount(); ++c)
        values << q.field(c).value();
    return values;
}

inline qint64 Scalar(engine::Database& Db, const QString& Sql) {
    return Row(Db, Sql).value(0).toLongLong();
}

} // namespace CompanySql
