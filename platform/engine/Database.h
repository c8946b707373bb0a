#pragma once

#include <QObject>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace engine {

class EngineError;
class Query;
class Session;
namespace detail {
class FileLock;
}
struct PreparedSql;

// A folder of table files reached through one SQLite connection. A statement's tables are attached
// (at most ten at once, least recently used detached first) under their base names just before it runs.
class Database : public QObject {
    Q_OBJECT
public:
    explicit Database(Session& session, const QString& alias = {}, QObject* parent = nullptr);
    ~Database() override;

    Session& session() const { return session_; }
    QString alias() const { return alias_; }

    // Parameters as "NAME=value" lines; "PATH=" names the folder.
    QStringList params() const { return params_; }
    void setParams(const QStringList& params);
    QString path() const;

    void open();
    void close();
    bool connected() const { return db_ != nullptr; }

    // Detaches every file not needed by a running transaction, so maintenance can take it.
    void releaseFiles();
    // Detaches one file when it is attached and idle; used before maintenance takes the file.
    void releaseFile(const QString& filePath);
    int attachedCount() const;
    QStringList attachedTables() const;

    // Low level, for Query and Transaction.
    sqlite3* handle() const { return db_; }
    void attachTables(const QStringList& tables);
    QString tableFilePath(const QString& table, bool rescan = true);
    void beginTransaction(const QStringList& tables);
    void commit();
    void rollback();

    // The error for a statement on tables that SQLite found damaged, naming the files that fail a check.
    EngineError damageError(const QStringList& tables, const QString& message, const QString& sql);
    // For SQLite's "no such table: t" where t's file is attached: throws Damaged naming what the file holds.
    void throwIfOtherTable(const QString& message, const QString& sql);
    // Throws Damaged when the file of one of the tables has been judged damaged: a writing statement that
    // names it, or a transaction over it, is refused before anything is written.
    void refuseWritesToDamaged(const QStringList& tables, const QString& sql = {});

    // Changes whenever the contents of the tables may have changed since: a write to one of them through
    // this connection, or a commit by another one (also while the file was detached). Empty for a table not
    // attached, or for none. Reading the files' versions takes a read lock of each, unless a statement of
    // the connection holds one, and then gives the version of what that statement reads. Versions::Known
    // reads no file: a stamp it gives differs from an earlier one only when the connection wrote the tables
    // or saw another one's commit since, and an equal one tells nothing of a commit not seen yet.
    enum class Versions { Read, Known };
    QByteArray contentStamp(const QStringList& tables, Versions versions = Versions::Read);
    // Counts a statement of this connection that may have written the tables (every attached one when none
    // is named): what was read from other tables stays valid.
    void noteWrite(const QStringList& tables = {});

    // Queries that keep statements prepared on this connection. It makes them let go before it detaches a
    // file or closes, for a statement is compiled against the files attached when it was prepared.
    void keepStatementsOf(Query* query);
    void forgetStatementsOf(Query* query);
    // Queries whose read on demand was stopped for a detach and goes on later, prepared anew: a close
    // reads them whole first, as it does those still reading.
    void noteStoppedRead(Query* query);
    void forgetStoppedRead(Query* query);
    // Stops every result still being fetched on demand, so that a write or a transaction boundary neither
    // waits for the rest of a long list nor changes a read under way; each reads anew after it.
    void parkReads();

    // After a list has been read whole its rows are held by the query, so the pages it left in the cache
    // are given back (SQLite's unused pages, and the freed memory to the system) once they exceed
    // keptCacheKiB: they would otherwise double what a large list costs in memory. That takes a while, so
    // it is done at the next turn of the event loop, once what the read was for has been shown.
    void releaseCacheAfterRead();

    // Runs sql (no result rows expected) with positional values; for short internal statements.
    int exec(const QString& sql, const QVariantList& values = {});

    // Rebuilds a table whose schema, as older files have it, gives its texts the Polish collation, so that
    // they compare as bytes and any SQLite tool can check and query the file; rows, columns and the key
    // counter stay as they were. One transaction; false when the schema needed no change.
    bool makeTextColumnsBinary(const QString& table);

private:
    struct Attached;
    struct Detached {
        quint64 generation;
        QByteArray firstPage; // as stored: every commit changes it, for it counts the commits
    };
    qint64 dataVersion(Attached& a);
    QByteArray storedFirstPage(const QString& schema);
    bool refreshGeneration(Attached& a);
    void attachOne(const QString& schema, const QString& filePath);
    void detachOne(std::size_t index);
    // Before a detach the reads under way stop and go on later; before a close they are read whole.
    enum class Reads { GoOnLater, ReadWhole };
    void releaseStatements(Reads reads);
    void releaseCache();
    qint64 cacheFor(const QString& filePath) const;
    void scanFolder();
    void ensureOpen();
    void removeLeftovers();
    // The attached file that another connection is writing, found when a transaction could not begin.
    QString fileWrittenElsewhere();
    // True when no journal of the table files in folder needs the super-journal superName any more.
    bool recoverJournalsOf(int folder, const QByteArray& superName, const QByteArray& mainName);

    Session& session_;
    QString alias_;
    QStringList params_;
    sqlite3* db_ = nullptr;
    QString mainFile_;
    std::unique_ptr<detail::FileLock> mainLock_; // held while the connection lives: it is not a leftover
    std::vector<std::unique_ptr<Attached>> attached_;
    QHash<QString, QString> files_; // lower-case base name -> file path
    quint64 useClock_ = 0;
    int transactionDepth_ = 0;
    bool releaseDue_ = false;
    quint64 generations_ = 0;
    QHash<QString, Detached> detached_; // canonical path -> how the file was when it was detached
    std::vector<Query*> keeping_;       // queries holding prepared statements of this connection
    std::vector<Query*> stopped_;       // queries whose read was stopped for a detach
};

// What the engine leaves where it is and tells instead of failing: a crash leftover at a connect that no
// connection of this engine can have left (a link, a FIFO, a folder, a super-journal too large or naming
// files that are none of the folder's tables). The program logs it. Each is told once a process while it
// stays as it is.
using NoticeHandler = std::function<void(const QString& text)>;
void setNoticeHandler(NoticeHandler handler);

// Scope guard: rolls back when left without commit(). Attaches its tables before BEGIN.
class Transaction {
public:
    Transaction(Database& db, const QStringList& tables);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};

} // namespace engine
