/*
 * Creates, checks, copies, rekeys and compacts keyed single-table database files. A new or
 * rewritten file is built under a temporary name beside the target, its connection is closed, and
 * a rename puts it in place; a rewrite is also read back under its password before that. Opening
 * goes through openKeyed(), which derives the key from the password and the salt in the file, and
 * the first read then shows whether the key fits. check() turns what it meets into a FileCheck,
 * and verifyOpens() and opens() are built on it. Rewrites and SoleAccess make this process's
 * connections let go before they take the exclusive lock.
 */
#include "platform/engine/TableFile.h"

#include "platform/engine/DamagedFiles.h"
#include "platform/engine/EngineError.h"
#include "platform/engine/FileLock.h"
#include "platform/engine/FolderFiles.h"
#include "platform/engine/SqlRewriter.h"
#include "platform/engine/Sqlite.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

QString columnSqlType(ColumnType type) {
    switch (type) {
    case ColumnType::AutoKey:
        // AUTOINCREMENT makes SQLite keep the highest key handed out in its own sqlite_sequence
        // table, so a deleted key does not come back. That extra table is one reason check() skips
        // names beginning with sqlite_.
        return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColumnType::IntegerKey:
        return QStringLiteral("INTEGER PRIMARY KEY");
    case ColumnType::TextKey:
        return QStringLiteral("TEXT PRIMARY KEY");
    case ColumnType::Text:
        return QStringLiteral("TEXT");
    case ColumnType::Integer:
        return QStringLiteral("INTEGER");
    case ColumnType::Number:
        return QStringLiteral("REAL");
    }
    // Reached only by a value outside the enumeration; it gives a null string, which in create()
    // would leave the column without a type.
    return {};
}

namespace tablefile {

namespace {

using detail::check;

// Owns one SQLite handle and closes it when the scope ends. The blocks around it matter: they end
// the connection before its file is copied, verified or renamed.
struct Connection {
    sqlite3* db = nullptr;
    // Closing a null handle does nothing in SQLite, so this also holds when openConnection() threw
    // and db was not set.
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
    // The count itself is thrown away; the query is there to make SQLite decrypt and parse the
    // first page.
    const int rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_NOTADB)
        throw EngineError(ErrorCategory::WrongPassword,
                          QStringLiteral("Niepoprawne hasło tabeli ") + QFileInfo(path).fileName());
    check(db, rc);
}

// What a read that fails once the key has opened the first page tells of the file.
FileState stateOfFailedRead(int rc) {
    // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT is 517 = 2 * 256
    // + 5, so it is treated as SQLITE_BUSY, which is 5.
    switch (rc & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return FileState::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return FileState::InUse;
    default:
        return FileState::Unreadable;
    }
}

// The first column of every row of sql; rc tells how the reading ended.
QStringList texts(sqlite3* db, const char* sql, int& rc) {
    // Rows read before a failure are still returned, so a caller has to look at rc before it uses
    // the list.
    QStringList out;
    sqlite3_stmt* stmt = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        out.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
        // Set back to SQLITE_OK so that the loop condition lets the next step run; SQLITE_DONE or
        // an error stays in rc and ends the loop.
        rc = SQLITE_OK;
    }
    if (rc == SQLITE_DONE)
        rc = SQLITE_OK;
    // When the prepare failed stmt is still null, and finalizing null is a no-op.
    sqlite3_finalize(stmt);
    return out;
}

// The copy lies in the same folder as the file, which keeps the later rename within one file
// system. For process 4711, koszty.DB gives koszty.DB.tmp-4711, the shape that removeDeadCopies()
// looks for.
QString tempPathFor(const QString& path) {
    return path + QStringLiteral(".tmp-%1").arg(QCoreApplication::applicationPid());
}

// Results are ignored: either file may well not exist, and in the catch blocks the first error is
// the one to report.
void removeTemp(const QString& tmp) {
    QFile::remove(tmp);
    QFile::remove(tmp + QStringLiteral("-journal"));
}

// Removes the copies of path, with their journals, that processes died leaving: while path is held
// exclusively no process writes one. Only regular files of that shape go, by name in the folder.
void removeDeadCopies(const QString& path) {
    const QFileInfo file(path);
    const detail::Fd dir = detail::openFolder(file.absolutePath());
    // The file name is escaped because its dot would otherwise match any character. For koszty.DB
    // the pattern takes koszty.DB.tmp-4711 and koszty.DB.tmp-4711-journal, but not
    // koszty.DB.tmp-4711.bak.
    const QRegularExpression shape(
        QStringLiteral("^%1\\.tmp-[0-9]{1,10}(-journal)?$").arg(QRegularExpression::escape(file.fileName())));
    for (const QByteArray& name : detail::entriesOf(dir.get()))
        if (shape.match(QFile::decodeName(name)).hasMatch() && detail::isSoleFileAt(dir.get(), name))
            ::unlinkat(dir.get(), name.constData(), 0);
}

// rename() replaces the target in one step, so whoever opens the name gets the old file or the
// complete new one. QFile::rename() would refuse an existing target.
void renameOver(const QString& from, const QString& to) {
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw EngineError(ErrorCategory::Io, QStringLiteral("Nie można zastąpić pliku tabeli: ") + to);
}

// Runs change on a private copy of path opened with password, then puts the copy in its place.
void rewriteCopy(const QString& requested, const QString& password,
                 const std::function<void(sqlite3*)>& change, const QString& checkPassword) {
    const QString path = detail::regularTableFile(requested);
    detail::refuseWriteIfDamaged(path);
    // This comes before the lock because connections of this process would otherwise count as
    // holders and have the lock refused.
    detail::releaseEverywhere(path);
    detail::FileLock lock;
    lock.acquire(path, detail::FileLock::Exclusive);
    // Read under the lock. The copy carries the same first bytes, so this one key opens both the
    // original and the copy.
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
    // This has to precede the copy: QFile::copy() does not overwrite, so a file left by a dead
    // process with the same number would make it fail.
    removeDeadCopies(path);
    if (!QFile::copy(path, tmp))
        throw EngineError(ErrorCategory::Io, QStringLiteral("Nie można skopiować pliku tabeli: ") + path);
    try {
        {
            Connection copy;
            copy.db = detail::openConnection(tmp, SQLITE_OPEN_READWRITE);
            applyKey(copy.db, key);
            readFirstPage(copy.db, tmp);
            change(copy.db);
        }
        // The last gate before the original is replaced: if the copy does not read through under
        // checkPassword, this throws and the original stays in place.
        verifyOpens(tmp, checkPassword);
        renameOver(tmp, path);
    } catch (...) {
        removeTemp(tmp);
        throw;
    }
}

// A connection to path under password's key, read-write where the folder allows it: a journal that a
// crash left beside the file is rolled back by the first read, which a read-only connection cannot do.
void openKeyed(Connection& c, const QString& path, const QString& password,
               CheckAccess access = CheckAccess::Recover) {
    const QByteArray key = detail::rawKey(password, detail::readSalt(path));
    const QFileInfo info(path);
    // Rolling a journal back writes the file and then deletes the journal from its folder, so both
    // must be writable.
    const bool writable =
        access == CheckAccess::Recover && info.isWritable() && QFileInfo(info.absolutePath()).isWritable();
    c.db = detail::openConnection(path, writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY);
    applyKey(c.db, key);
}

} // namespace

// Takes ".DB" off in any letter case: "/dane/koszty.db" gives "koszty". A name with another ending
// is returned whole.
QString tableNameOf(const QString& path) {
    QString name = QFileInfo(path).fileName();
    if (name.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive))
        name.chop(3);
    return name;
}

QByteArray newSalt() {
    return detail::newSalt();
}

void create(const QString& path, const QList<ColumnDef>& columns, const QString& password,
            const QByteArray& salt) {
    const QString table = tableNameOf(path);
    if (!isPlainTableName(table))
        throw EngineError(ErrorCategory::Io, QStringLiteral("Niepoprawna nazwa tabeli: ") + table);
    if (QFileInfo::exists(path))
        throw EngineError(ErrorCategory::Io, QStringLiteral("Tabela już istnieje: ") + path);
    if (columns.isEmpty())
        throw EngineError(ErrorCategory::Sql,
                          QStringLiteral("Tabela musi mieć co najmniej jedną kolumnę: ") + table);
    QStringList defs;
    for (const ColumnDef& c : columns) {
        // Table and column names go into the SQL without quotes, so both must pass this test
        // first.
        if (!isPlainTableName(c.name))
            throw EngineError(ErrorCategory::Sql, QStringLiteral("Niepoprawna nazwa kolumny: ") + c.name);
        defs.append(c.name + QLatin1Char(' ') + columnSqlType(c.type));
    }
    // For koszty.DB with an AutoKey column id and a Text column nazwa this gives CREATE TABLE
    // koszty (id INTEGER PRIMARY KEY AUTOINCREMENT, nazwa TEXT).
    const QString sql = QStringLiteral("CREATE TABLE %1 (%2)").arg(table, defs.join(QStringLiteral(", ")));
    const QString tmp = tempPathFor(path);
    removeTemp(tmp);
    try {
        {
            Connection c;
            c.db = detail::openConnection(tmp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            // The key must be set before the first statement, since that statement writes the
            // first page.
            applyKey(c.db, detail::rawKeyForNewFile(password, salt.isEmpty() ? detail::newSalt() : salt));
            const QByteArray utf8 = sql.toUtf8();
            c.exec(utf8.constData());
        }
        renameOver(tmp, path);
    } catch (...) {
        removeTemp(tmp);
        throw;
    }
}

namespace {

// A file found in state; one that shows damage is judged so.
FileCheck verdict(const QString& path, FileState state, const QString& more = {}) {
    // Not a plain conversion: a state of the Damaged category is also recorded against the path,
    // which later makes rewriteCopy() refuse the file.
    if (detail::categoryOf(state) == ErrorCategory::Damaged)
        detail::judgeDamaged(path);
    return FileCheck{state, detail::describeState(state, path, more), {}};
}

// What a file shows before any key; path becomes the regular file to open.
FileCheck checkBeforeKey(const QString& requested, QString& path) {
    const QFileInfo asked(requested);
    // exists() follows links, so a link to nothing looks absent; the second test sends it on to
    // regularTableFile() instead of reporting Missing.
    if (!asked.exists() && !asked.isSymLink())
        return {FileState::Missing, detail::describeState(FileState::Missing, requested), {}};
    try {
        path = detail::regularTableFile(requested);
    } catch (const EngineError& e) {
        return {FileState::NotRegular, e.message(), {}};
    }
    return verdict(path, detail::stateWithoutKey(path));
}

} // namespace

FileCheck checkShape(const QString& requested) {
    QString path;
    const FileCheck before = checkBeforeKey(requested, path);
    // A journal beside the file may still roll its size back to whole pages.
    if (before.state == FileState::Opens && !detail::holdsWholePages(path) &&
        !QFileInfo::exists(path + QStringLiteral("-journal")))
        return verdict(path, FileState::Damaged, detail::NotWholePages);
    return before;
}

// The order decides the answer: what shows without a key, then the key, the table name, the pages
// of each table, the optional integrity check, and the file size last. The first finding is
// returned.
FileCheck check(const QString& requested, const QString& password, const QString& table, CheckDepth depth,
                CheckAccess access) {
    QString path;
    if (FileCheck before = checkBeforeKey(requested, path); before.state != FileState::Opens)
        return before;
    const auto failed = [&path](FileState state, const QString& more = {}) {
        return verdict(path, state, more);
    };
    // The engine's file layer names the file it refused: the table file, or its journal.
    const auto refused = [](const EngineError& e) {
        return e.fileState() == FileState::NotRegular || e.fileState() == FileState::NotRegularJournal ||
               e.fileState() == FileState::UnreadableJournal;
    };
    Connection c;
    try {
        openKeyed(c, path, password, access);
    } catch (const EngineError& e) {
        if (refused(e))
            return FileCheck{e.fileState(), e.message(), e.filePath()};
        return failed(FileState::Unreadable, e.message());
    }
    const auto failedRead = [&](int rc) {
        const EngineError e = detail::errorFrom(c.db, rc);
        if (refused(e))
            return FileCheck{e.fileState(), e.message(), e.filePath()};
        return failed(stateOfFailedRead(rc), QString::fromUtf8(sqlite3_errmsg(c.db)));
    };
    int rc = SQLITE_OK;
    // This is the first read, so it also tests the key. The underscore is escaped because LIKE
    // takes it for any one character; a table called sqliteX is therefore still listed.
    const QStringList tables = texts(
        c.db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'",
        rc);
    // Here SQLITE_NOTADB means the key did not open the first page. From later reads the same code
    // goes through stateOfFailedRead() and becomes Damaged.
    if (rc == SQLITE_NOTADB)
        return failed(detail::stateAfterKeyFailure(path));
    if (rc != SQLITE_OK)
        return failedRead(rc);
    if (!table.isEmpty() && !tables.contains(table, Qt::CaseInsensitive))
        return failed(FileState::OtherTable, tables.join(QStringLiteral(", ")));
    // Every page of the tables is read: a cut or overwritten file shows only there.
    for (const QString& t : tables) {
        const QByteArray sql = QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t).toUtf8();
        rc = sqlite3_exec(c.db, sql.constData(), nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return failedRead(rc);
    }
    if (depth == CheckDepth::Integrity) {
        // The argument 1 stops at the first problem; a sound database answers with the single row
        // "ok".
        const QStringList found = texts(c.db, "PRAGMA integrity_check(1)", rc);
        if (rc != SQLITE_OK)
            return failedRead(rc);
        if (found != QStringList{QStringLiteral("ok")})
            return failed(FileState::Damaged, found.join(QLatin1Char(' ')));
    }
    // Left to the end because the reads above may have rolled back a journal and so restored the
    // size.
    if (!detail::holdsWholePages(path))
        return failed(FileState::Damaged, detail::NotWholePages);
    return {};
}

void verifyOpens(const QString& path, const QString& password, const QString& table) {
    const FileCheck result = check(path, password, table);
    // When a journal is at fault, result.file names it, so the error points there and not at the
    // table file.
    if (result.state != FileState::Opens)
        throw EngineError(result.state, result.file.isEmpty() ? path : result.file, result.message);
}

// False covers each EngineError, including a file in use or damaged, so it does not prove that the
// password is wrong.
bool opens(const QString& path, const QString& password) {
    try {
        verifyOpens(path, password);
        return true;
    } catch (const EngineError&) {
        return false;
    }
}

// Unlike opens(), this does not go through verdict(), so asking does not mark a file as damaged.
bool keyOpens(const QString& requested, const QString& password) {
    try {
        const QString path = detail::regularTableFile(requested);
        if (detail::stateWithoutKey(path) != FileState::Opens)
            return false;
        Connection c;
        openKeyed(c, path, password);
        readFirstPage(c.db, path);
        return true;
    } catch (const EngineError&) {
        return false;
    }
}

namespace {

// The backup of source's pages into copy, under one read lock of source.
void backUp(Connection& source, Connection& copy, const QString& path, const QString& target) {
    // SQLite leaves an error of this call on the destination connection, which is why copy.db is
    // asked below.
    sqlite3_backup* backup = sqlite3_backup_init(copy.db, "main", source.db, "main");
    if (!backup)
        check(copy.db, sqlite3_errcode(copy.db));
    // One step copies every page; a writer holding the file is waited for.
    constexpr int BusyTimeout = 2000;
    constexpr int Pause = 20;
    int rc = SQLITE_OK;
    // Tries at 0, 20, 40 and so on up to 2000 ms of pauses: at most 101 steps with 100 sleeps
    // between them, besides what the connections' own busy timeout adds.
    for (int waited = 0;; waited += Pause) {
        rc = sqlite3_backup_step(backup, -1);
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || waited >= BusyTimeout)
            break;
        sqlite3_sleep(Pause);
    }
    // Must run on each path, before either connection is closed; the result of the last step stays
    // in rc for the tests below.
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE)
        return;
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw detail::fileError(FileState::InUse, path);
    // Which side failed: the writing of target, or the reading of source.
    const int primary = rc & 0xff;
    // SQLITE_READONLY_ROLLBACK is 776, whose low byte is SQLITE_READONLY (8), yet it tells of a
    // journal beside the source that a read-only connection cannot roll back. It is therefore
    // excluded from the failures of the target.
    const bool written = primary == SQLITE_FULL ||
                         (primary == SQLITE_READONLY && rc != SQLITE_READONLY_ROLLBACK) ||
                         primary == SQLITE_CANTOPEN || rc == SQLITE_IOERR_WRITE || rc == SQLITE_IOERR_FSYNC ||
                         rc == SQLITE_IOERR_TRUNCATE;
    const int code = sqlite3_system_errno(written ? copy.db : source.db);
    EngineError e(primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? ErrorCategory::Damaged
                                                                        : ErrorCategory::Io,
                  QStringLiteral("Nie można skopiować pliku tabeli %1: %2")
                      .arg(written ? target : path, QString::fromUtf8(sqlite3_errstr(rc))));
    // A full disk may be reported without a system error number; ENOSPC then stands in for it.
    e.setSystemCode(code ? code : primary == SQLITE_FULL ? ENOSPC : 0);
    throw e;
}

} // namespace

void copyCommitted(const QString& requested, const QString& sourcePassword, const QString& target,
                   const QString& targetPassword, CheckAccess access) {
    const QString path = detail::regularTableFile(requested);
    const QByteArray salt = detail::readSalt(path);
    Connection source;
    openKeyed(source, path, sourcePassword, access);
    // Tests the source's password before the target is created, so a wrong one leaves no file
    // behind.
    readFirstPage(source.db, path);
    try {
        Connection copy;
        copy.db = detail::openConnection(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
        applyKey(copy.db, detail::rawKeyForNewFile(targetPassword, salt));
        backUp(source, copy, path, target);
    } catch (...) {
        // The copy's connection is already closed here. Whatever bears the target's name is
        // deleted with its journal, so the caller must pass a name that is not in use.
        removeTemp(target);
        throw;
    }
}

TableSchema schemaOf(const QString& requested, const QString& password) {
    const QString path = detail::regularTableFile(requested);
    Connection c;
    openKeyed(c, path, password, CheckAccess::AsFound);
    readFirstPage(c.db, path);
    TableSchema schema;
    int rc = SQLITE_OK;
    sqlite3_stmt* stmt = nullptr;
    const QByteArray info = QStringLiteral("PRAGMA table_info(\"%1\")").arg(tableNameOf(path)).toUtf8();
    rc = sqlite3_prepare_v2(c.db, info.constData(), -1, &stmt, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        // Column 1 of table_info is the column's name; column 0 is its position.
        schema.columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
        rc = SQLITE_OK;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw detail::fileError(stateOfFailedRead(rc), path, QString::fromUtf8(sqlite3_errmsg(c.db)));
    // Indexes that SQLite makes by itself are included, such as sqlite_autoindex_koszty_1 for a
    // TextKey column.
    schema.indexes = texts(c.db, "SELECT name FROM sqlite_master WHERE type = 'index'", rc);
    if (rc != SQLITE_OK)
        throw detail::fileError(stateOfFailedRead(rc), path, QString::fromUtf8(sqlite3_errmsg(c.db)));
    return schema;
}

void rekey(const QString& path, const QString& oldPassword, const QString& newPassword) {
    rewriteCopy(
        path, oldPassword,
        [&](sqlite3* db) {
            // The new key is derived with the salt the file already has. verifyOpens() then
            // derives it again from the salt in the finished copy, so the two must agree for the
            // change to go through.
            const QByteArray key = detail::rawKey(newPassword, detail::readSalt(path));
            check(db, sqlite3_rekey(db, key.constData(), int(key.size())));
        },
        newPassword);
}

void pack(const QString& path, const QString& password) {
    rewriteCopy(
        path, password,
        [](sqlite3* db) {
            // VACUUM rebuilds the database without its free pages; run on the copy, a failure does
            // not touch the original.
            check(db, sqlite3_exec(db, "VACUUM", nullptr, nullptr, nullptr), QStringLiteral("VACUUM"));
        },
        password);
}

SoleAccess::SoleAccess(const QStringList& paths) {
    for (const QString& path : paths) {
        struct stat st {};
        // lstat() does not follow links, so a link is skipped even when it leads to a regular
        // file.
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        detail::releaseEverywhere(path);
        // Stored before it is acquired: if acquire() throws, the vector is destroyed with the
        // locks taken so far.
        held_.push_back(std::make_unique<detail::FileLock>());
        held_.back()->acquire(path, detail::FileLock::Exclusive);
    }
}

// Defined here because destroying the unique_ptr elements needs the full FileLock type, which the
// header only declares.
SoleAccess::~SoleAccess() = default;

} // namespace tablefile
} // namespace engine
