/*
 * Rebuilds the tables of a folder so that their TEXT columns carry the POLISH collation. The
 * schema text of each table is read and edited, a table made from it takes over the rows, and that
 * one then takes the old name.
 */
#include "support/OldSchema.h"

#include "platform/engine/Database.h"
#include "platform/engine/Query.h"
#include "platform/engine/Session.h"
#include "platform/engine/TableFile.h"

#include <QDir>
#include <QRegularExpression>

int GivePolishCollation(const QString& folder, const QString& password) {
    engine::Session session(QStringLiteral("stary zapis"));
    session.addPassword(password);
    session.open();
    engine::Database db(session);
    db.setParams({QStringLiteral("PATH=") + folder});
    db.open();
    int changed = 0;
    for (const QString& file : QDir(folder).entryList({QStringLiteral("*.DB")}, QDir::Files)) {
        const QString name = engine::tablefile::tableNameOf(file);
        engine::Query q(&db);
        // The table's name stands for its schema too, so one argument fills both places.
        q.setSql(QStringLiteral("SELECT sql FROM %1.sqlite_master WHERE name = '%1'").arg(name));
        q.open();
        const QString sql = q.field(0).asString();
        q.close();
        // From the first bracket on, so the new table can have another name.
        QString columns = sql.mid(sql.indexOf(QLatin1Char('(')));
        columns.replace(QRegularExpression(QStringLiteral("\\bTEXT\\b")),
                        QStringLiteral("TEXT COLLATE POLISH"));
        // A table without text columns is left alone and not counted.
        if (!columns.contains(QLatin1String("POLISH")))
            continue;
        // The rows are copied before the drop, which also frees the name for the rename.
        for (const QString& step :
             {QStringLiteral("CREATE TABLE %1.old ") + columns,
              QStringLiteral("INSERT INTO %1.old SELECT * FROM %1.%1"), QStringLiteral("DROP TABLE %1.%1"),
              QStringLiteral("ALTER TABLE %1.old RENAME TO %1")})
            db.exec(step.arg(name));
        ++changed;
    }
    return changed;
}
