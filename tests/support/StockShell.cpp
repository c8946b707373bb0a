/*
 * Starts the sqlcipher command-line shell as a child process on one keyed table file, feeds it a
 * script through standard input and judges the run by its exit and its error output. Both public
 * checks go through the same helper and differ in the script they build and in how they report
 * success: one answers "ok", the other an empty string. On failure both return the error text
 * followed by the normal output.
 */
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

// What the shell printed for the script run on the file under its raw key, and whether it ended well with
// nothing printed as an error.
struct ShellRun {
    QString out;
    QString errors;
    bool ok = false;
};

ShellRun RunShell(const QString& path, const QString& password, const QString& script) {
    // The raw key spares the shell a key derivation per file.
    const QByteArray key = engine::detail::rawKey(password, engine::detail::readSalt(path));
    QProcess process;
    // With -bail the shell stops at the first failing statement and ends with an error code.
    process.start(StockShell(), {QStringLiteral("-bail"), path});
    // The key has to come before any statement that reads the file.
    process.write(QStringLiteral("PRAGMA key = \"%1\";\n").arg(QLatin1String(key)).toUtf8());
    process.write(script.toUtf8());
    // End of input is what makes the shell leave; with the channel open it would wait for more
    // statements.
    process.closeWriteChannel();
    process.waitForFinished(30000);
    ShellRun run{QString::fromUtf8(process.readAllStandardOutput()),
                 QString::fromUtf8(process.readAllStandardError())};
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 && run.errors.isEmpty();
    return run;
}

} // namespace

bool StockShellInstalled() {
    return !StockShell().isEmpty();
}

QString StockShellCheck(const QString& path, const QString& password) {
    const QString table = engine::tablefile::tableNameOf(path);
    QStringList texts;
    for (const engine::ColumnDef& c : TableColumns(QFileInfo(path).fileName()))
        if (c.type == engine::ColumnType::Text || c.type == engine::ColumnType::TextKey)
            texts << c.name;
    QString script = QStringLiteral("PRAGMA integrity_check;\n");
    // The separator carries the comparison: columns A and B give "A > 'M' OR B > 'M'", the last ">
    // 'M'" coming from the template, and "ORDER BY A,B".
    if (!texts.isEmpty())
        script +=
            QStringLiteral("SELECT count(*) FROM %1 WHERE %2 > 'M';\nSELECT count(*) FROM (SELECT * FROM %1 "
                           "ORDER BY %3);\n")
                .arg(table, texts.join(QStringLiteral(" > 'M' OR ")), texts.join(QLatin1Char(',')));
    const ShellRun run = RunShell(path, password, script);
    if (run.ok && run.out.startsWith(QLatin1String("ok\n")))
        return QStringLiteral("ok");
    return run.errors + run.out;
}

QString StockShellRun(const QString& path, const QString& password, const QString& sql) {
    const ShellRun run = RunShell(path, password, sql + QStringLiteral(";\n"));
    return run.ok ? QString() : run.errors + run.out;
}
