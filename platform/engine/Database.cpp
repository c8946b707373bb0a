#include "platform/engine/Database.h"

#include "platform/engine/DamagedFiles.h"
#include "platform/engine/EngineError.h"
#include "platform/engine/FileLock.h"
#include "platform/engine/FolderFiles.h"
#include "platform/engine/Journals.h"
#include "platform/engine/PolishCollation.h"
#include "platform/engine/Query.h"
#include "platform/engine/RegularFilesVfs.h"
#include "platform/engine/Session.h"
#include "platform/engine/SqlRewriter.h"
#include "platform/engine/Sqlite.h"
#include "platform/engine/TableFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <utility>

namespace engine {

namespace {

constexpr std::size_t maxAttached = detail::MaxAttached;

// Page cache. A page read again from a table file is decrypted again, and a scan of a file larger than its
// cache reads all of it every time, so each attached file gets a cache as large as the file and an eighth
// (what it may grow by while attached), as long as every file attached in the process fits one budget;
// SQLite takes the memory only as pages are read. The budget holds the working set of the largest companies
// whole: at a million costs koszty.DB is about 180 MB with its indexes, przejazdy.DB 70 MB and the other
// tables 40 MB together, so half a gigabyte leaves room for both lists and the reports over them.
constexpr qint64 processCacheBudgetKiB = 512 * 1024;
constexpr qint64 minCacheKiB = 2 * 1024;
// What a connection keeps in its caches after reading a list whole: the small tables and the pages a
// screen of lookups needs stay, the pages of a large table read from end to end go.
constexpr qint64 keptCacheKiB = 16 * 1024;

std::set<Database*>& allDatabases() {
    static std::set<Database*> all;
    return all;
}

using detail::Entry;
using detail::Fd;

// How a journal stands to a super-journal.
enum class JournalNeed { None, Needs, NotRegular };

using detail::TableJournalSuffix;

// Whether the journal still needs the super-journal superName: it ends with the record that names it
// (SQLite writes it when the commit reaches that table, and then rolls the table back only while the
// super-journal exists) and it is hot. One that is also another name counts as no regular file: the engine's
// file layer opens no such journal.
JournalNeed journalNeeds(int folder, const QByteArray& journal, const QByteArray& superName) {
    struct stat st {};
    const Fd fd = detail::openRegularAt(folder, journal, st);
    if (!fd || st.st_nlink > 1)
        return detail::kindAt(folder, journal) == Entry::Missing ? JournalNeed::None
                                                                 : JournalNeed::NotRegular;
    const qint64 tailSize = std::min<qint64>(st.st_size, detail::JournalTailSize);
    QByteArray tail(qsizetype(tailSize), '\0');
    char first = 0;
    if (::pread(fd.get(), &first, 1, 0) != 1 || !detail::isHot(first) ||
        ::pread(fd.get(), tail.data(), size_t(tailSize), off_t(st.st_size - tailSize)) != ssize_t(tailSize))
        return JournalNeed::None;
    const std::optional<detail::SuperJournalRecord> named = detail::superJournalNamedBy(tail);
    return named && detail::baseName(named->name) == superName ? JournalNeed::Needs : JournalNeed::None;
}

std::mutex toldMutex;
NoticeHandler& noticeHandler() {
    static NoticeHandler handler;
    return handler;
}

// Tells a leftover that is left in place, once a process for as long as it stays as it is.
void tellLeftover(int folder, const QByteArray& name, const QString& path, const QString& why) {
    struct stat st {};
    ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW);
    const QString seen = QStringLiteral("%1 %2 %3 %4 %5 %6")
                             .arg(path)
                             .arg(st.st_dev)
                             .arg(st.st_ino)
                             .arg(st.st_size)
                             .arg(st.st_mtim.tv_sec)
                             .arg(st.st_mtim.tv_nsec);
    static QSet<QString> told;
    const std::lock_guard<std::mutex> guard(toldMutex);
    if (told.contains(seen))
        return;
    told.insert(seen);
    if (noticeHandler())
        noticeHandler()(
            QStringLiteral("Pozostałość po awarii pozostawiona na miejscu: %1 (%2)").arg(path, why));
}

// Unique among the computers that share a folder: the host, the process and a random part.
QString ownMainFileName() {
    QString host = QSysInfo::machineHostName().left(32);
    for (QChar& c : host)
        if (c.unicode() > 127 || (!c.isLetterOrNumber() && c != QLatin1Char('-')))
            c = QLatin1Char('_');
    return QStringLiteral(".engine-%1-%2-%3.main")
        .arg(host)
        .arg(QCoreApplication::applicationPid())
        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
}

} // namespace

struct Database::Attached {
    QString schema;
    QString path; // canonical
    detail::FileLock lock;
    quint64 lastUse = 0;
    qint64 cacheKiB = 0;
    // Tells the contents apart: a new number whenever the file may have changed since it was seen last.
    quint64 generation = 0;
    qint64 dataVersion = -1; // SQLite's for this attachment; another connection's commit changes it
    // Reads dataVersion; kept prepared, for every open of a list reads it for each of the list's files.
    sqlite3_stmt* versionQuery = nullptr;
    // The generation at which cacheKiB was fitted to the file's size: only a change can have grown it.
    quint64 sizedAt = 0;
    ~Attached() { sqlite3_finalize(versionQuery); }
};

namespace detail {
void releaseEverywhere(const QString& path) {
    for (Database* db : allDatabases())
        db->releaseFile(path);
}
} // namespace detail

void setNoticeHandler(NoticeHandler handler) {
    const std::lock_guard<std::mutex> guard(toldMutex);
    noticeHandler() = std::move(handler);
}

Database::Database(Session& session, const QString& alias, QObject* parent)
    : QObject(parent), session_(session), alias_(alias) {
    allDatabases().insert(this);
}

Database::~Database() {
    close();
    allDatabases().erase(this);
}

void Database::setParams(const QStringList& params) {
    if (connected())
        close();
    params_ = params;
}

QString Database::path() const {
    for (const QString& p : params_)
        if (p.startsWith(QLatin1String("PATH="), Qt::CaseInsensitive))
            return p.mid(5).trimmed();
    return QDir::currentPath();
}

void Database::open() {
    if (db_)
        return;
    const QString folder = path();
    if (!QFileInfo(folder).isDir())
        throw EngineError(ErrorCategory::Io, QStringLiteral("Folder nie istnieje: ") + folder);
    // An empty, unencrypted main file of our own: only then does SQLite commit a transaction over several
    // attached files atomically (its super-journal is written beside main). It is created and locked before
    // SQLite opens it, so another connection that finds it unlocked knows it for a crash's leftover.
    const QStringList candidates{folder, session_.privateDir(), QDir::tempPath()};
    for (const QString& dir : candidates) {
        if (dir.isEmpty() || !QFileInfo(dir).isDir())
            continue;
        for (int attempt = 0; attempt < 3 && !db_; ++attempt) {
            const QString file = QDir(dir).filePath(ownMainFileName());
            auto lock = std::make_unique<detail::FileLock>();
            if (!lock->createExclusive(file))
                continue;
            try {
                db_ = detail::openConnection(file, SQLITE_OPEN_READWRITE);
                sqlite3_exec(db_, "PRAGMA main.journal_mode=DELETE", nullptr, nullptr, nullptr);
                mainFile_ = file;
                mainLock_ = std::move(lock);
            } catch (const EngineError&) {
                db_ = nullptr;
                QFile::remove(file);
            }
        }
        if (db_)
            break;
    }
    if (!db_)
        throw EngineError(ErrorCategory::Io,
                          QStringLiteral("Nie można otworzyć bazy danych w folderze ") + folder);
    scanFolder();
    removeLeftovers();
}

void Database::removeLeftovers() {
    const Fd folder = detail::openFolder(path());
    if (!folder)
        return;
    const QList<QByteArray> names = detail::entriesOf(folder.get());
    for (const QByteArray& mainName : names) {
        if (!detail::isMainFileName(mainName) || detail::kindAt(folder.get(), mainName) != Entry::File)
            continue;
        const QString deadMain = QDir(path()).filePath(QFile::decodeName(mainName));
        if (deadMain == mainFile_)
            continue;
        detail::FileLock owner;
        try {
            owner.acquire(deadMain, detail::FileLock::Exclusive);
        } catch (const EngineError&) {
            continue; // a live connection's
        }
        bool needed = false;
        for (const QByteArray& superName : names) {
            if (!superName.startsWith(mainName + "-mj") || !detail::isSuperJournalName(superName))
                continue;
            if (recoverJournalsOf(folder.get(), superName, mainName))
                ::unlinkat(folder.get(), superName.constData(), 0);
            else
                needed = true;
        }
        // The main file stays as long as a super-journal of its name does: its lock tells it is a leftover.
        if (!needed) {
            ::unlinkat(folder.get(), (mainName + TableJournalSuffix).constData(), 0);
            ::unlinkat(folder.get(), mainName.constData(), 0);
        }
    }
}

bool Database::recoverJournalsOf(int folder, const QByteArray& superName, const QByteArray& mainName) {
    const QDir dir(path());
    const QString superJournal = dir.filePath(QFile::decodeName(superName));
    struct stat st {};
    const Fd fd = detail::openRegularAt(folder, superName, st);
    if (!fd) {
        tellLeftover(folder, superName, superJournal, detail::kindOf(folder, superName));
        return false;
    }
    QByteArray bytes;
    if (st.st_size > detail::MaxSuperJournalSize ||
        !detail::readUpTo(fd.get(), detail::MaxSuperJournalSize, bytes) ||
        bytes.size() > detail::MaxSuperJournalSize) {
        tellLeftover(folder, superName, superJournal,
                     QStringLiteral("%1 bajtów, więcej niż mieści dziennik nadrzędny").arg(st.st_size));
        return false;
    }
    // Each journal by its name in this folder: the computer that wrote it may reach the folder under another
    // path. Main's is listed too, but main is never written.
    QList<QByteArray> journals;
    for (const QByteArray& listed : bytes.split('\0')) {
        const QByteArray name = detail::baseName(listed);
        if (listed.isEmpty() || name == mainName + TableJournalSuffix)
            continue;
        if (const QString wrong = detail::listedFault(listed, superName); !wrong.isEmpty()) {
            tellLeftover(folder, superName, superJournal, wrong);
            return false;
        }
        journals << name;
    }
    bool left = false;
    for (const QByteArray& journal : std::as_const(journals)) {
        JournalNeed need = journalNeeds(folder, journal, superName);
        if (need == JournalNeed::Needs) {
            // Attaching reads the file, and that rolls the interrupted change back while the super-journal
            // still says it was not committed.
            try {
                attachTables({detail::tableOfJournal(journal)});
                releaseFile(dir.filePath(
                    QFile::decodeName(journal.chopped(qsizetype(std::strlen(TableJournalSuffix))))));
            } catch (const EngineError&) {
            }
            need = journalNeeds(folder, journal, superName);
        }
        if (need == JournalNeed::NotRegular)
            tellLeftover(folder, journal, dir.filePath(QFile::decodeName(journal)),
                         detail::kindOf(folder, journal));
        left = left || need != JournalNeed::None;
    }
    return !left;
}

void Database::close() {
    if (!db_)
        return;
    // Every list stays whole; SQLite closes no connection with statements left.
    while (!stopped_.empty()) {
        Query* q = stopped_.back();
        try {
            q->fetchAll();
        } catch (const EngineError&) {
            // told by fetchFailed and kept for the next reader of the whole result
        }
        forgetStoppedRead(q);
    }
    releaseStatements(Reads::ReadWhole);
    if (transactionDepth_ > 0)
        rollback();
    attached_.clear(); // the connection's close detaches; this releases the locks
    sqlite3_close(db_);
    db_ = nullptr;
    QFile::remove(mainFile_);
    QFile::remove(mainFile_ + QStringLiteral("-journal"));
    mainFile_.clear();
    mainLock_.reset();
    files_.clear();
}

void Database::ensureOpen() {
    if (!db_)
        open();
}

void Database::scanFolder() {
    files_.clear();
    const QDir dir(path());
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString& e : entries) {
        if (e.size() > 3 && e.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive)) {
            const QString base = e.left(e.size() - 3);
            if (isPlainTableName(base))
                files_.insert(base.toLower(), dir.filePath(e));
        }
    }
}

QString Database::tableFilePath(const QString& table, bool rescan) {
    QString key = table.toLower();
    if (key.endsWith(QLatin1String(".db")))
        key.chop(3);
    auto it = files_.constFind(key);
    if (it != files_.constEnd() && QFileInfo::exists(it.value()))
        return it.value();
    if (!rescan)
        return {};
    scanFolder();
    return files_.value(key);
}

int Database::attachedCount() const {
    return int(attached_.size());
}

QStringList Database::attachedTables() const {
    QStringList out;
    for (const auto& a : attached_)
        out.append(a->schema);
    return out;
}

void Database::attachTables(const QStringList& tables) {
    ensureOpen();
    if (tables.size() > int(maxAttached))
        throw EngineError(ErrorCategory::Sql, QStringLiteral("Polecenie może wymieniać najwyżej 10 tabel"));
    QStringList needed;
    for (const QString& t : tables) {
        const QString schema = t.toLower();
        auto it = std::find_if(attached_.begin(), attached_.end(),
                               [&](const auto& a) { return a->schema == schema; });
        if (it != attached_.end()) {
            Attached& a = **it;
            a.lastUse = ++useClock_;
            // A file that grew past its cache while attached (a large import) gets a larger one.
            if (std::exchange(a.sizedAt, a.generation) != a.generation &&
                QFileInfo(a.path).size() / 1024 > a.cacheKiB) {
                const qint64 had = std::exchange(a.cacheKiB, 0);
                a.cacheKiB = std::max(had, cacheFor(a.path));
                if (a.cacheKiB > had)
                    exec(QStringLiteral("PRAGMA \"%1\".cache_size = -%2").arg(schema).arg(a.cacheKiB));
            }
            continue;
        }
        needed.append(schema);
    }
    for (const QString& schema : needed) {
        const QString file = tableFilePath(schema);
        if (file.isEmpty())
            continue; // SQLite reports the missing table by name
        if (transactionDepth_ > 0)
            throw EngineError(ErrorCategory::Sql,
                              QStringLiteral("Tabeli %1 nie wymieniono na początku transakcji").arg(schema));
        while (attached_.size() >= maxAttached) {
            std::size_t lru = 0;
            bool found = false;
            for (std::size_t i = 0; i < attached_.size(); ++i) {
                if (tables.contains(attached_[i]->schema))
                    continue;
                if (!found || attached_[i]->lastUse < attached_[lru]->lastUse) {
                    lru = i;
                    found = true;
                }
            }
            detachOne(lru);
        }
        attachOne(schema, file);
    }
}

void Database::attachOne(const QString& schema, const QString& listedPath) {
    QString filePath;
    try {
        filePath = detail::regularTableFile(listedPath);
    } catch (const EngineError& e) {
        if (!QFileInfo(listedPath).exists() && !QFileInfo(listedPath).isSymLink())
            throw;
        throw EngineError(FileState::NotRegular, listedPath, e.message());
    }
    if (const FileState shape = detail::stateWithoutKey(filePath); shape != FileState::Opens) {
        if (detail::categoryOf(shape) == ErrorCategory::Damaged)
            detail::judgeDamaged(filePath);
        throw detail::fileError(shape, filePath);
    }
    auto entry = std::make_unique<Attached>();
    entry->schema = schema;
    entry->path = detail::canonicalPath(filePath);
    entry->lock.acquire(filePath, detail::FileLock::Shared);
    const QByteArray salt = detail::readSalt(filePath);
    const QString attachSql = QStringLiteral("ATTACH DATABASE ?1 AS \"%1\" KEY ?2").arg(schema);
    const QString probeSql = QStringLiteral("SELECT count(*) FROM \"%1\".sqlite_master").arg(schema);
    const QString detachSql = QStringLiteral("DETACH DATABASE \"%1\"").arg(schema);
    for (int round = 0; round < 2; ++round) {
        for (const QString& password : session_.passwords()) {
            const QByteArray key = detail::rawKey(password, salt);
            // A wrong key shows at the attach (when SQLite reads the schema at once) or at the first read.
            bool attachedNow = false;
            try {
                exec(attachSql, {filePath, QString::fromLatin1(key)});
                attachedNow = true;
                exec(probeSql);
                // SQLite reads the whole pages of a file cut or grown by part of a page, and writes on.
                if (!detail::holdsWholePages(filePath))
                    throw EngineError(ErrorCategory::Damaged, detail::NotWholePages);
                entry->cacheKiB = cacheFor(filePath);
                exec(QStringLiteral("PRAGMA \"%1\".cache_size = -%2").arg(schema).arg(entry->cacheKiB));
                entry->lastUse = ++useClock_;
                entry->dataVersion = dataVersion(*entry);
                const QByteArray firstPage = storedFirstPage(schema);
                const auto was = detached_.constFind(entry->path);
                const bool unchanged = was != detached_.constEnd() && !firstPage.isEmpty() &&
                                       was->firstPage == firstPage && entry->dataVersion >= 0;
                entry->generation = unchanged ? was->generation : ++generations_;
                entry->sizedAt = entry->generation;
                detached_.remove(entry->path);
                attached_.push_back(std::move(entry));
                return;
            } catch (const EngineError& e) {
                if (attachedNow)
                    sqlite3_exec(db_, detachSql.toUtf8().constData(), nullptr, nullptr, nullptr);
                if (e.category() == ErrorCategory::Damaged) {
                    detail::judgeDamaged(filePath);
                    throw detail::fileError(FileState::Damaged, filePath, e.message());
                }
                if (e.category() != ErrorCategory::WrongPassword)
                    throw;
            }
        }
        if (!session_.askPassword())
            break;
    }
    throw detail::fileError(detail::stateAfterKeyFailure(filePath), filePath);
}

qint64 Database::cacheFor(const QString& filePath) const {
    qint64 held = 0;
    for (const Database* db : allDatabases())
        for (const auto& a : db->attached_)
            held += a->cacheKiB;
    const qint64 wanted = std::max(minCacheKiB, QFileInfo(filePath).size() / 1024 * 9 / 8);
    return std::max(minCacheKiB, std::min(wanted, processCacheBudgetKiB - held));
}

qint64 Database::dataVersion(Attached& a) {
    if (!a.versionQuery) {
        const QByteArray sql = QStringLiteral("PRAGMA \"%1\".data_version").arg(a.schema).toUtf8();
        if (sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &a.versionQuery, nullptr) != SQLITE_OK)
            return -1;
    }
    const bool read = sqlite3_step(a.versionQuery) == SQLITE_ROW;
    const qint64 version = read ? sqlite3_column_int64(a.versionQuery, 0) : -1;
    sqlite3_reset(a.versionQuery);
    return version;
}

// Read through SQLite's own handle of the file: opening and closing another one would drop its locks.
QByteArray Database::storedFirstPage(const QString& schema) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db_, schema.toUtf8().constData(), SQLITE_FCNTL_FILE_POINTER, &file) !=
            SQLITE_OK ||
        !file || !file->pMethods)
        return {};
    QByteArray page(1024, '\0');
    return file->pMethods->xRead(file, page.data(), int(page.size()), 0) == SQLITE_OK ? page : QByteArray();
}

bool Database::refreshGeneration(Attached& a) {
    const qint64 version = dataVersion(a);
    if (version < 0 || version != a.dataVersion) {
        a.dataVersion = version;
        a.generation = ++generations_;
    }
    return version >= 0;
}

void Database::detachOne(std::size_t index) {
    Attached& a = *attached_[index];
    // The page first, then the version: a commit between the two only costs a reread.
    const QByteArray firstPage = storedFirstPage(a.schema);
    if (refreshGeneration(a) && !firstPage.isEmpty())
        detached_.insert(a.path, {a.generation, firstPage});
    releaseStatements(Reads::GoOnLater);
    // A detach renumbers the files attached after it: their kept statements are prepared anew.
    for (const auto& other : attached_)
        sqlite3_finalize(std::exchange(other->versionQuery, nullptr));
    const QString sql = QStringLiteral("DETACH DATABASE \"%1\"").arg(a.schema);
    exec(sql);
    attached_.erase(attached_.begin() + std::ptrdiff_t(index));
}

void Database::releaseFiles() {
    if (!db_ || transactionDepth_ > 0)
        return;
    while (!attached_.empty())
        detachOne(attached_.size() - 1);
}

void Database::releaseFile(const QString& filePath) {
    if (!db_ || transactionDepth_ > 0)
        return;
    const QString canonical = detail::canonicalPath(filePath);
    for (std::size_t i = 0; i < attached_.size(); ++i) {
        if (attached_[i]->path == canonical) {
            detachOne(i);
            return;
        }
    }
}

EngineError Database::damageError(const QStringList& tables, const QString& message, const QString& sql) {
    QStringList files;
    for (const auto& a : attached_) {
        if (!tables.contains(a->schema))
            continue;
        const QByteArray check = QStringLiteral("PRAGMA \"%1\".quick_check(1)").arg(a->schema).toUtf8();
        sqlite3_stmt* stmt = nullptr;
        const bool ok = sqlite3_prepare_v2(db_, check.constData(), -1, &stmt, nullptr) == SQLITE_OK &&
                        sqlite3_step(stmt) == SQLITE_ROW &&
                        qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "ok") == 0;
        sqlite3_finalize(stmt);
        if (!ok) {
            files.append(a->path);
            detail::judgeDamaged(a->path);
        }
    }
    if (files.isEmpty()) {
        for (const QString& t : tables) {
            const QString file = tableFilePath(t, false);
            files.append(file.isEmpty() ? t + QStringLiteral(".DB") : file);
        }
    }
    QStringList names;
    for (const QString& f : std::as_const(files))
        names.append(QFileInfo(f).fileName());
    return EngineError(FileState::Damaged, files.first(),
                       detail::describeState(FileState::Damaged, names.join(QStringLiteral(", ")), message),
                       sql);
}

void Database::refuseWritesToDamaged(const QStringList& tables, const QString& sql) {
    for (const QString& t : tables)
        if (const QString file = tableFilePath(t, false); !file.isEmpty())
            detail::refuseWriteIfDamaged(file, sql);
}

void Database::throwIfOtherTable(const QString& message, const QString& sql) {
    const QString table =
        message.section(QLatin1Char(':'), 1).trimmed().section(QLatin1Char('.'), -1).toLower();
    for (const auto& a : attached_) {
        if (a->schema != table)
            continue;
        QStringList held;
        const QByteArray list = QStringLiteral("SELECT name FROM \"%1\".sqlite_master WHERE type = 'table' "
                                               "AND name NOT LIKE 'sqlite!_%' ESCAPE '!'")
                                    .arg(a->schema)
                                    .toUtf8();
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, list.constData(), -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                held.append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))));
        sqlite3_finalize(stmt);
        detail::judgeDamaged(a->path);
        throw detail::fileError(FileState::OtherTable, a->path, held.join(QStringLiteral(", ")), sql);
    }
}

void Database::keepStatementsOf(Query* query) {
    if (std::find(keeping_.begin(), keeping_.end(), query) == keeping_.end())
        keeping_.push_back(query);
}

void Database::forgetStatementsOf(Query* query) {
    std::erase(keeping_, query);
}

void Database::releaseCacheAfterRead() {
    if (releaseDue_)
        return;
    releaseDue_ = true;
    QMetaObject::invokeMethod(this, &Database::releaseCache, Qt::QueuedConnection);
}

void Database::releaseCache() {
    releaseDue_ = false;
    int used = 0, highest = 0;
    if (!db_ || sqlite3_db_status(db_, SQLITE_DBSTATUS_CACHE_USED, &used, &highest, 0) != SQLITE_OK ||
        used / 1024 <= keptCacheKiB)
        return;
    sqlite3_db_release_memory(db_);
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void Database::parkReads() {
    for (Query* q : keeping_)
        q->parkFetch();
}

void Database::noteStoppedRead(Query* query) {
    if (std::find(stopped_.begin(), stopped_.end(), query) == stopped_.end())
        stopped_.push_back(query);
}

void Database::forgetStoppedRead(Query* query) {
    std::erase(stopped_, query);
}

void Database::releaseStatements(Reads reads) {
    for (Query* q : std::exchange(keeping_, {}))
        q->releaseStatements(reads == Reads::GoOnLater);
}

namespace {

// sql prepared with its values bound as texts, in order.
sqlite3_stmt* prepareWithTexts(sqlite3* db, const QString& sql, const QVariantList& values) {
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    if (rc != SQLITE_OK)
        throw detail::errorFrom(db, rc, sql);
    for (int i = 0; i < values.size(); ++i) {
        const QByteArray v = values[i].toString().toUtf8();
        sqlite3_bind_text(stmt, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    return stmt;
}

// The first column of the first row of sql; null when there is no row.
QVariant firstValue(sqlite3* db, const QString& sql, const QVariantList& values = {}) {
    sqlite3_stmt* stmt = prepareWithTexts(db, sql, values);
    QVariant value;
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW && sqlite3_column_type(stmt, 0) == SQLITE_INTEGER)
        value = qint64(sqlite3_column_int64(stmt, 0));
    else if (rc == SQLITE_ROW && sqlite3_column_type(stmt, 0) != SQLITE_NULL)
        value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw detail::errorFrom(db, rc, sql);
    return value;
}

} // namespace

int Database::exec(const QString& sql, const QVariantList& values) {
    ensureOpen();
    sqlite3_stmt* stmt = prepareWithTexts(db_, sql, values);
    if (!sqlite3_stmt_readonly(stmt))
        parkReads();
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw detail::errorFrom(db_, rc, sql);
    return sqlite3_changes(db_);
}

bool Database::makeTextColumnsBinary(const QString& table) {
    QString schema = table.toLower();
    if (schema.endsWith(QLatin1String(".db")))
        schema.chop(3);
    if (!isPlainTableName(schema))
        throw EngineError(ErrorCategory::Sql, QStringLiteral("Niepoprawna nazwa tabeli: ") + table);
    Transaction transaction(*this, {schema});
    const QString master = schema + QStringLiteral(".sqlite_master");
    const QVariant name = firstValue(
        db_,
        QStringLiteral("SELECT name FROM %1 WHERE type = 'table' AND name = ? COLLATE NOCASE").arg(master),
        {schema});
    const QString createSql =
        firstValue(db_, QStringLiteral("SELECT sql FROM %1 WHERE type = 'table' AND name = ?").arg(master),
                   {name.toString()})
            .toString();
    static const QRegularExpression polish(
        QStringLiteral("\\s+COLLATE\\s+%1\\b").arg(QLatin1String(detail::PolishCollationName)),
        QRegularExpression::CaseInsensitiveOption);
    const qsizetype columns = createSql.indexOf(QLatin1Char('('));
    if (name.isNull() || columns < 0 || !createSql.contains(polish))
        return false;
    const QString original = name.toString();
    const QString rebuilt = original + QStringLiteral("__rebuilt");
    const bool counted =
        !firstValue(db_, QStringLiteral("SELECT name FROM %1 WHERE name = 'sqlite_sequence'").arg(master))
             .isNull();
    const QVariant counter =
        counted
            ? firstValue(db_, QStringLiteral("SELECT seq FROM %1.sqlite_sequence WHERE name = ?").arg(schema),
                         {original})
            : QVariant();
    QString definitions = createSql.mid(columns);
    definitions.remove(polish);
    exec(QStringLiteral("CREATE TABLE %1.%2 ").arg(schema, rebuilt) + definitions);
    exec(QStringLiteral("INSERT INTO %1.%2 SELECT * FROM %1.%3").arg(schema, rebuilt, original));
    exec(QStringLiteral("DROP TABLE %1.%2").arg(schema, original));
    exec(QStringLiteral("ALTER TABLE %1.%2 RENAME TO %3").arg(schema, rebuilt, original));
    // The copy counted only the keys still in use; a deleted key must not come back.
    if (!counter.isNull()) {
        exec(QStringLiteral("DELETE FROM %1.sqlite_sequence WHERE name = ?").arg(schema), {original});
        exec(QStringLiteral("INSERT INTO %1.sqlite_sequence (name, seq) VALUES (?, %2)")
                 .arg(schema)
                 .arg(counter.toLongLong()),
             {original});
    }
    noteWrite();
    transaction.commit();
    return true;
}

void Database::beginTransaction(const QStringList& tables) {
    QStringList names;
    for (QString t : tables) {
        if (t.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive))
            t.chop(3);
        names.append(t.toLower());
    }
    if (transactionDepth_ > 0) {
        attachTables(names); // already attached ones only; anything new is refused
        ++transactionDepth_;
        return;
    }
    attachTables(names);
    refuseWritesToDamaged(names);
    // BEGIN IMMEDIATE reserves every attached file: files attached for earlier reads are let go first, so
    // another user's write to a table this connection only read is not refused.
    for (std::size_t i = attached_.size(); i-- > 0;)
        if (!names.contains(attached_[i]->schema))
            detachOne(i);
    parkReads();
    try {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
    } catch (const EngineError& e) {
        const QString held = e.category() == ErrorCategory::FileInUse ? fileWrittenElsewhere() : QString();
        if (held.isEmpty())
            throw;
        throw detail::fileError(FileState::InUse, held, {}, e.sql());
    }
    transactionDepth_ = 1;
}

QString Database::fileWrittenElsewhere() {
    // SQLite only says that one of the files is locked: each is tried for a write of its own, without
    // waiting.
    sqlite3_busy_timeout(db_, 0);
    QString held;
    for (const auto& a : attached_) {
        const QByteArray probe =
            QStringLiteral("BEGIN; DELETE FROM \"%1\".\"%1\" WHERE 0;").arg(a->schema).toUtf8();
        const int rc = sqlite3_exec(db_, probe.constData(), nullptr, nullptr, nullptr);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if ((rc & 0xff) == SQLITE_BUSY) {
            held = a->path;
            break;
        }
    }
    sqlite3_busy_timeout(db_, detail::BusyTimeoutMs);
    return held;
}

void Database::commit() {
    if (transactionDepth_ == 0)
        throw EngineError(ErrorCategory::Sql, QStringLiteral("Żadna transakcja nie jest rozpoczęta"));
    if (transactionDepth_ == 1) {
        parkReads();
        exec(QStringLiteral("COMMIT")); // a failed commit stays open for the rollback
    }
    --transactionDepth_;
}

void Database::noteWrite(const QStringList& tables) {
    for (const auto& a : attached_)
        if (tables.isEmpty() || tables.contains(a->schema, Qt::CaseInsensitive))
            a->generation = ++generations_;
}

QByteArray Database::contentStamp(const QStringList& tables, Versions versions) {
    QByteArray stamp;
    for (const QString& table : tables) {
        const QString schema = table.toLower();
        auto it = std::find_if(attached_.begin(), attached_.end(),
                               [&](const auto& a) { return a->schema == schema; });
        if (it == attached_.end() || (versions == Versions::Read && !refreshGeneration(**it)))
            return {};
        stamp += ' ' + QByteArray::number((*it)->generation);
    }
    return stamp;
}

void Database::rollback() {
    if (transactionDepth_ == 0)
        return;
    transactionDepth_ = 0;
    noteWrite();
    parkReads();
    if (!sqlite3_get_autocommit(db_))
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

TableSchemas schemasOf(Database& db, const QStringList& tables) {
    db.attachTables(tables);
    const QStringList attached = db.attachedTables();
    TableSchemas schemas;
    for (const QString& table : tables) {
        if (!attached.contains(table))
            continue; // a missing table: SQLite names it when the statement is prepared
        const QByteArray sql = QStringLiteral("PRAGMA \"%1\".table_info(\"%1\")").arg(table).toUtf8();
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db.handle(), sql.constData(), int(sql.size()), &stmt, nullptr);
        QHash<QString, QString>& columns = schemas[table];
        while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto text = [stmt](int c) {
                return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
            };
            columns.insert(text(1).toLower(), text(2));
            rc = SQLITE_OK;
        }
        sqlite3_finalize(stmt);
        if (rc != SQLITE_DONE)
            throw detail::errorFrom(db.handle(), rc, QString::fromUtf8(sql));
    }
    return schemas;
}

Transaction::Transaction(Database& db, const QStringList& tables) : db_(db) {
    db_.beginTransaction(tables);
}

Transaction::~Transaction() {
    if (!done_)
        db_.rollback();
}

void Transaction::commit() {
    db_.commit();
    done_ = true;
}

} // namespace engine
