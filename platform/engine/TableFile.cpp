#include "platform/engine/TableFile.h"

#include "platform/engine/EngineError.h"
#include "platform/engine/FileLock.h"
#include "platform/engine/SqlRewriter.h"
#include "platform/engine/Sqlite.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>

namespace engine {

QString columnSqlType(ColumnType type) {
    switch (type) {
    case ColumnType::AutoKey:
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColumnType::IntegerKey:
        return QStringLiteral("INTEGER PRIMARY KEY");
    case ColumnType::TextKey:
        return QStringLiteral("TEXT COLLATE POLISH PRIMARY KEY");
    case ColumnType::Text:
        return QStringLiteral("TEXT COLLATE POLISH");
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::Number:
        return QStringLiteral("REAL");
    }
    return {};
}

namespace tablefile {

namespace {

using detail::check;

struct Connection {
    sqlite3* db = nullptr;
    ~Connection() { sqlite3_close(db); }
    void exec(const char* sql) {
        check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), QString::fromUtf8(sql));
    }
};

void applyKey(sqlite3* db, const QByteArray& key) {
    check(db, sqlite3_key(db, key.constData(), int(key.size())));
}

// Reads the schema page: a wrong key shows only at the first read.
void readFirstPage(sqlite3* db, const QString& path) {
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_NOTADB)
        throw EngineError(ErrorCategory::WrongPassword,
                          QStringLiteral("Invalid password for table ") + QFileInfo(path).fileName());
    check(db, rc);
}

QString tempPathFor(const QString& path) {
    return path + QStringLiteral(".tmp-%1").arg(QCoreApplication::applicationPid());
}

void removeTemp(const QString& tmp) {
    QFile::remove(tmp);
    QFile::remove(tmp + QStringLiteral("-journal"));
}

void renameOver(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw EngineError(ErrorCategory::Io, QStringLiteral("Cannot replace table file: ") + to);
}

// Runs change on a private copy of path opened with password, then puts the copy in its place.
void rewriteCopy(const QString& requested, const QString& password,
                 const std::function<void(sqlite3*)>& change, const QString& checkPassword) {
    const QString path = detail::regularTableFile(requested);
    detail::releaseEverywhere(path);
    detail::FileLock lock;
    lock.acquire(path, detail::FileLock::Exclusive);
    const QByteArray salt = detail::readSalt(path);
    const QByteArray key = detail::rawKey(password, salt);
    {
        // Opening the original first rolls back a journal a crash may have left, and checks the password.
        Connection original;
        original.db = detail::openConnection(path, SQLITE_OPEN_READWRITE);
        applyKey(original.db, key);
        readFirstPage(original.db, path);
    }
    const QString tmp = tempPathFor(path);
    removeTemp(tmp);
    if (!QFile::copy(path, tmp))
        throw EngineError(ErrorCategory::Io, QStringLiteral("Cannot copy table file: ") + path);
    try {
        {
            Connection copy;
            copy.db = detail::openConnection(tmp, SQLITE_OPEN_READWRITE);
            applyKey(copy.db, key);
            readFirstPage(copy.db, tmp);
            change(copy.db);
        }
        verifyOpens(tmp, checkPassword);
        renameOver(tmp, path);
    } catch (...) {
        removeTemp(tmp);
        throw;
    }
}

} // namespace

QString tableNameOf(const QString& path) {
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive))
        name.chop(3);
    return name;
}

void create(const QString& path, const QList<ColumnDef>& columns, const QString& password) {
    const QString table = tableNameOf(path);
    if (!isPlainTableName(table))
        throw EngineError(ErrorCategory::Io, QStringLiteral("Not a valid table name: ") + table);
    if (QFileInfo::exists(path))
        throw EngineError(ErrorCategory::Io, QStringLiteral("Table already exists: ") + path);
    if (columns.isEmpty())
        throw EngineError(ErrorCategory::Sql, QStringLiteral("A table needs at least one column: ") + table);
    QStringList defs;
    for (const ColumnDef& c : columns) {
        if (!isPlainTableName(c.name))
            throw EngineError(ErrorCategory::Sql, QStringLiteral("Not a valid column name: ") + c.name);
        defs.append(c.name + QLatin1Char(' ') + columnSqlType(c.type));
    }
    const QString sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", ")));
    const QString tmp = tempPathFor(path);
    removeTemp(tmp);
    try {
        {
            Connection c;
            c.db = detail::openConnection(tmp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            applyKey(c.db, detail::rawKeyForNewFile(password));
            const QByteArray utf8 = sql.toUtf8();
            c.exec(utf8.constData());
        }
        renameOver(tmp, path);
    } catch (...) {
        removeTemp(tmp);
        throw;
    }
}

void verifyOpens(const QString& requested, const QString& password) {
    const QString path = detail::regularTableFile(requested);
    const QByteArray key = detail::rawKey(password, detail::readSalt(path));
    // Read-write where the folder allows it: a journal that a crash left beside the file is rolled back by
    // the first read, which a read-only connection cannot do.
    const QFileInfo info(path);
    const bool writable = info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
    Connection c;
    c.db = detail::openConnection(path, writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    applyKey(c.db, key);
    readFirstPage(c.db, path);
}

bool opens(const QString& path, const QString& password) {
    try {
        verifyOpens(path, password);
        return true;
    } catch (const EngineError&) {
        return false;
    }
}

void rekey(const QString& path, const QString& oldPassword, const QString& newPassword) {
    rewriteCopy(
        path, oldPassword,
        [&](sqlite3* db) {
            const QByteArray key = detail::rawKey(newPassword, detail::readSalt(path));
            check(db, sqlite3_rekey(db, key.constData(), int(key.size())));
        },
        newPassword);
}

void pack(const QString& path, const QString& password) {
    rewriteCopy(
        path, password,
        [](sqlite3* db) {
            check(db, sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr), QStringLiteral("VACUUM"));
        },
        password);
}

} // namespace tablefile
} // namespace engine
