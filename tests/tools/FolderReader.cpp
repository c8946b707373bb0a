/*
 * Opens a folder as a database under one password and returns query results as plain values. Every
 * call runs its own query to the end, so results stay usable after it; single values and counts
 * are taken from the full row list.
 */
#include "FolderReader.h"

#include "platform/engine/Query.h"

FolderReader::FolderReader(const QString& folder, const QString& password)
    : session_(QStringLiteral("FolderReader")), db_(session_) {
    session_.addPassword(password);
    db_.setParams({QStringLiteral("PATH=") + folder});
}

QList<QVariantList> FolderReader::rows(const QString& sql) {
    engine::Query q(&db_);
    q.setSql(sql);
    q.open();
    QList<QVariantList> result;
    for (int r = 0; r < q.recordCount(); ++r) {
        QVariantList row;
        for (int c = 0; c < q.fieldCount(); ++c)
            row << q.value(r, c);
        result << row;
    }
    return result;
}

QVariant FolderReader::value(const QString& sql) {
    const QList<QVariantList> all = rows(sql);
    // Also covers a row without columns, so first() is never called on an empty list.
    return all.isEmpty() || all.first().isEmpty() ? QVariant() : all.first().first();
}

qint64 FolderReader::count(const QString& table, const QString& condition) {
    return value(QStringLiteral("SELECT COUNT(*) FROM %1 %2")
                     .arg(table, condition.isEmpty() ? QString() : QStringLiteral("WHERE ") + condition))
        .toLongLong();
}

QStringList FolderReader::columns(const QString& table) {
    engine::Query q(&db_);
    // The condition is never true: the column names come back without any row being read, also for
    // an empty table.
    q.setSql(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    q.open();
    return q.fieldNames();
}
