/*
 * Replays the SQL of an engine query through the bare SQLite API, so that the engine's own cost
 * can be measured against it. The constructor rewrites the query's text, attaches one encrypted
 * file per table to an in-memory connection and prepares the rewritten statements. After that,
 * step binds the query's current parameter values, runs the statements in order and reads the rows
 * of the last one. The query is held by reference and looked up at each step, so it must outlive
 * the client.
 */
#include "support/RawClient.h"

#include "platform/engine/Database.h"
#include "platform/engine/PolishCollation.h"
#include "platform/engine/Query.h"
#include "platform/engine/SqlRewriter.h"
#include "platform/engine/Sqlite.h"

#include <QFile>
#include <stdexcept>
#include <string>

namespace {

// SQLite hands over lengths in bytes and promises no terminating NUL, so both texts go on as
// pointer and length.
int collatorOrder(void*, int lenA, const void* a, int lenB, const void* b) {
    return engine::detail::collatorCompare({static_cast<const char*>(a), std::size_t(lenA)},
                                           {static_cast<const char*>(b), std::size_t(lenB)});
}

// The message is copied before sqlite3_free, as SQLite allocated it and the exception must not
// point into freed memory.
void run(sqlite3* db, const QString& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string what = message ? message : "SQL failed";
        sqlite3_free(message);
        throw std::runtime_error(what);
    }
}

long long cacheSizeOf(engine::Database& db, const QString& schema) {
    sqlite3_stmt* stmt = nullptr;
    const QByteArray sql = QStringLiteral("PRAGMA \"%1\".cache_size").arg(schema).toUtf8();
    long long size = 0;
    if (sqlite3_prepare_v2(db.handle(), sql.constData(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        size = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return size;
}

} // namespace

RawClient::RawClient(Settings settings, engine::Database& db, const engine::Query& query,
                     const QString& password)
    : query_(query) {
    // The callback tells the rewriter which schemas db has for the named tables. The result
    // carries the tables to attach and the statements to run.
    const engine::RewrittenSql sql = engine::rewriteSql(
        query.sqlText(), [&db](const QStringList& tables) { return engine::schemasOf(db, tables); });
    // The stock file layer, not the engine's: its checks of what a file is count in the engine's figure.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    // Engine gets a connection without mutexes, a 2000 ms busy wait and the engine's registered
    // functions. Plain gets only the POLISH collation, which the SQL may name and SQLite lacks by
    // itself.
    if (settings == Settings::Engine) {
        sqlite3_open_v2(":memory:", &db_, flags | SQLITE_OPEN_NOMUTEX, "unix");
        sqlite3_busy_timeout(db_, 2000);
        engine::detail::registerFunctions(db_);
    } else {
        sqlite3_open_v2(":memory:", &db_, flags, "unix");
        sqlite3_create_collation(db_, "POLISH", SQLITE_UTF8, nullptr, collatorOrder);
    }
    // Each table lives in a file of its own and is attached under its own name. The key is derived
    // from the password and the salt read from that file, so it differs from file to file.
    for (const QString& table : sql.tables) {
        const QString file = db.tableFilePath(table);
        const QByteArray key = engine::detail::rawKey(password, engine::detail::readSalt(file));
        // A schema name cannot be a bound parameter and is formatted in quotes, while path and key
        // are bound as text.
        const QByteArray attach = QStringLiteral("ATTACH DATABASE ?1 AS \"%1\" KEY ?2").arg(table).toUtf8();
        const QByteArray path = QFile::encodeName(file);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db_, attach.constData(), -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, key.constData(), int(key.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(stmt);
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(db_));
        // The figure is passed on as read: in SQLite a positive one counts pages, a negative one
        // KiB.
        if (settings == Settings::Engine)
            run(db_, QStringLiteral("PRAGMA \"%1\".cache_size = %2").arg(table).arg(cacheSizeOf(db, table)));
    }
    // Preparing resolves table names, so every file must be attached by now.
    for (const QString& statement : sql.statements) {
        const QByteArray utf8 = statement.toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db_));
        statements_.push_back(stmt);
    }
}

// Statements go first: sqlite3_close refuses a connection that still has unfinalized ones and
// would leave it open.
RawClient::~RawClient() {
    for (sqlite3_stmt* stmt : statements_)
        sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

// SQLite keeps this count for the whole process, so other connections' memory is in it too.
long long RawClient::sqliteBytes() {
    return sqlite3_memory_used();
}

int RawClient::step(int rows) {
    int read = 0;
    long long checksum = 0;
    for (sqlite3_stmt* stmt : statements_) {
        // SQLite numbers parameters from 1. One without a name, unknown to the query or null there
        // is bound as NULL.
        for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
            const char* name = sqlite3_bind_parameter_name(stmt, i);
            const engine::Param* p =
                name ? const_cast<engine::Query&>(query_).findParam(QString::fromUtf8(name)) : nullptr;
            if (!p || p->isNull())
                sqlite3_bind_null(stmt, i);
            else if (p->value().typeId() == QMetaType::QString)
                sqlite3_bind_text(stmt, i, p->value().toString().toUtf8().constData(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(stmt, i, p->value().toLongLong());
        }
        // Rows count only for the last statement; those before it are run to their end and their
        // rows dropped.
        const bool last = stmt == statements_.back();
        const int columns = sqlite3_column_count(stmt);
        int rc = SQLITE_DONE;
        // The row limit is tested before stepping, so with rows = 40 there are 40 steps and no
        // search for a 41st row. rc then still holds SQLITE_ROW, which is why that code is no
        // failure below.
        while (!(last && read == rows) && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!last)
                continue;
            ++read;
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER:
                    checksum += sqlite3_column_int64(stmt, c);
                    break;
                case SQLITE_FLOAT:
                    checksum += (long long)sqlite3_column_double(stmt, c);
                    break;
                // A text adds its first byte and its length: "AB" gives 65 + 2 = 67.
                case SQLITE_TEXT:
                    checksum += *sqlite3_column_text(stmt, c) + sqlite3_column_bytes(stmt, c);
                    break;
                default:
                    break;
                }
            }
        }
        // The message is copied before the reset, as later calls on the connection may replace it,
        // and thrown after it, so that a failed statement holds no read either.
        const std::string failure =
            rc == SQLITE_ROW || rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (!failure.empty())
            throw std::runtime_error(failure);
    }
    checksum_ = checksum;
    return read;
}
