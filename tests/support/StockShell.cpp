#include "support/StockShell.h"

#include "core/uTabele.h"
#include "platform/engine/Sqlite.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

QString StockShell() {
    return QStandardPaths::findExecutable(QStringLiteral("sqlcipher"));
}

} // namespace

bool StockShellInstalled() {
    return !StockShell().isEmpty();
}

QString StockShellCheck(const QString& path, const QString& password) {
    const QString shell = StockShell();
    const QString table = engine::tablefile::tableNameOf(path);
    QStringList texts;
    for (const engine::ColumnDef& c : TableColumns(QFileInfo(path).fileName()))
        if (c.type == engine::ColumnType::Text || c.type == engine::ColumnType::TextKey)
            texts << c.name;
    // The raw key spares the shell a key derivation per file.
    const QByteArray key = engine::detail::rawKey(password, engine::detail::readSalt(path));
    QString script =
        QStringLiteral("PRAGMA key = \"%1\";\nPRAGMA integrity_check;\n").arg(QLatin1String(key));
    if (!texts.isEmpty())
        script +=
            QStringLiteral("SELECT count(*) FROM %1 WHERE %2 > 'M';\nSELECT count(*) FROM (SELECT * FROM %1 "
                           "ORDER BY %3);\n")
                .arg(table, texts.join(QStringLiteral(" > 'M' OR ")), texts.join(QLatin1Char(',')));
    QProcess process;
    process.start(shell, {QStringLiteral("-bail"), path});
    process.write(script.toUtf8());
    process.closeWriteChannel();
    process.waitForFinished(30000);
    const QString out = QString::fromUtf8(process.readAllStandardOutput());
    const QString errors = QString::fromUtf8(process.readAllStandardError());
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && errors.isEmpty() &&
        out.startsWith(QLatin1String("ok\n")))
        return QStringLiteral("ok");
    return errors + out;
}
