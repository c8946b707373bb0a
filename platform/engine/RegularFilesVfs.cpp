#include "platform/engine/RegularFilesVfs.h"

#include "platform/engine/FolderFiles.h"

#include <QFile>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <variant>

namespace engine::detail {

namespace {

sqlite3_vfs* baseVfs = nullptr;
sqlite3_vfs regularFilesVfs;

// The unix layer's own open, which it calls through a table of system calls that can be replaced.
using OpenCall = int (*)(const char*, int, int);
OpenCall systemOpen = nullptr;

// The name xOpen is having the unix layer open on this thread. The layer's open of it follows no link and
// keeps nothing but a regular file (for a journal, one of no other name), so a name changed after the checks
// below cannot lead elsewhere either.
thread_local const char* guardedName = nullptr;
thread_local bool guardedJournal = false;
thread_local std::optional<RefusedFile> lastRefusal;

// The folders of the table and main files this process's connections opened: a super-journal SQLite names
// lies in one of them, beside the main file of the commit or beside the journal that names it.
std::mutex foldersMutex;
QSet<QByteArray>& ownFolders() {
    static QSet<QByteArray> folders;
    return folders;
}

QByteArray folderOf(const QByteArray& path) {
    return path.left(path.lastIndexOf('/') + 1);
}

// Whether SQLite may reach name: a journal or write-ahead log, which SQLite names after a file it opened, or
// a super-journal in this engine's shape in the folder of a file it opened. SQLite reads other names only out
// of a journal's or super-journal's contents, which the layer gives it judged and by base name (below), so
// anything else was read out of a file past its judgement and may lead anywhere.
bool mayReach(const QByteArray& name) {
    if (name.endsWith(TableJournalSuffix) || name.endsWith("-wal"))
        return true;
    const std::lock_guard<std::mutex> guard(foldersMutex);
    return isSuperJournalName(baseName(name)) && ownFolders().contains(folderOf(name));
}

int openNoLink(const char* path, int flags, int mode) {
    if (path != guardedName)
        return systemOpen(path, flags, mode);
    const int fd = systemOpen(path, flags | O_NOFOLLOW | O_NONBLOCK, mode);
    if (fd < 0)
        return fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (guardedJournal && st.st_nlink > 1)) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    if (!(flags & O_NONBLOCK))
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// What a name holds that the engine opens no file as: a link (also one to a regular file), a folder, a FIFO,
// or, for a journal, a file that is also another name (a write through it would change that file too).
// Empty for a regular file and for nothing.
QString untrusted(const char* name, bool journal) {
    struct stat st {};
    if (::lstat(name, &st) != 0 || (S_ISREG(st.st_mode) && (!journal || st.st_nlink == 1)))
        return {};
    return kindOf(AT_FDCWD, name);
}

// What SQLite reads of a journal or super-journal the layer judged: the bytes of the file up to `from`, with
// its first ones as they were judged, then `end`. A journal's end names its super-journal by the file of its
// base name in the journal's folder, and a super-journal lists each journal so: the computer that wrote them
// may reach the folder under another path, and no name read from them may lead out of it.
struct Overlay {
    QByteArray head;
    qint64 from = 0;
    QByteArray end;
};

// A journal or super-journal as SQLite holds it: the unix layer's file after this, and what SQLite reads of
// it instead of the file until it writes it.
struct JournalFile {
    sqlite3_file base;
    sqlite3_file* real;
    Overlay* overlay;
};

JournalFile* journalFile(sqlite3_file* f) {
    return reinterpret_cast<JournalFile*>(f);
}
sqlite3_file* real(sqlite3_file* f) {
    return journalFile(f)->real;
}

int jClose(sqlite3_file* f) {
    delete std::exchange(journalFile(f)->overlay, nullptr);
    return real(f)->pMethods->xClose(real(f));
}
int jRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    const Overlay* overlay = journalFile(f)->overlay;
    if (!overlay)
        return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
    auto* out = static_cast<char*>(buffer);
    const qint64 size = overlay->from + overlay->end.size();
    for (qint64 at = offset; at < offset + amount;) {
        char* to = out + (at - offset);
        const qint64 wanted = offset + amount - at;
        if (at >= size) {
            std::memset(to, 0, size_t(wanted));
            return SQLITE_IOERR_SHORT_READ;
        }
        qint64 n = 0;
        if (at < overlay->head.size()) {
            n = std::min(wanted, overlay->head.size() - at);
            std::memcpy(to, overlay->head.constData() + at, size_t(n));
        } else if (at < overlay->from) {
            n = std::min(wanted, overlay->from - at);
            if (const int rc = real(f)->pMethods->xRead(real(f), to, int(n), at); rc != SQLITE_OK)
                return rc;
        } else {
            n = std::min(wanted, size - at);
            std::memcpy(to, overlay->end.constData() + (at - overlay->from), size_t(n));
        }
        at += n;
    }
    return SQLITE_OK;
}
int jWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    delete std::exchange(journalFile(f)->overlay, nullptr);
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int jTruncate(sqlite3_file* f, sqlite3_int64 size) {
    delete std::exchange(journalFile(f)->overlay, nullptr);
    return real(f)->pMethods->xTruncate(real(f), size);
}
int jSync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
}
int jFileSize(sqlite3_file* f, sqlite3_int64* size) {
    if (const Overlay* overlay = journalFile(f)->overlay) {
        *size = overlay->from + overlay->end.size();
        return SQLITE_OK;
    }
    return real(f)->pMethods->xFileSize(real(f), size);
}
int jLock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
int jUnlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
int jCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int jFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int jSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int jDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

// SQLite maps no journal into memory and keeps no shared memory for one.
const sqlite3_io_methods journalMethods = {1,
                                           jClose,
                                           jRead,
                                           jWrite,
                                           jTruncate,
                                           jSync,
                                           jFileSize,
                                           jLock,
                                           jUnlock,
                                           jCheckReservedLock,
                                           jFileControl,
                                           jSectorSize,
                                           jDeviceCharacteristics,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr};

QByteArray readOf(sqlite3_file* file, qint64 at, qint64 length) {
    QByteArray bytes(length, '\0');
    const int rc = file->pMethods->xRead(file, bytes.data(), int(length), at);
    return rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ ? bytes : QByteArray();
}

RefusedFile notTrusted(const QByteArray& path, const QString& what) {
    return RefusedFile{QFile::decodeName(path), what, FileState::NotRegularJournal};
}

// The journals a super-journal lists, each by the file of its base name in the super-journal's folder; a
// refusal naming the super-journal when it lists anything but journals of tables.
std::variant<QByteArray, RefusedFile> localListing(const QByteArray& path, const QByteArray& listing) {
    QByteArray local;
    for (const QByteArray& listed : listing.split('\0')) {
        if (listed.isEmpty())
            continue;
        if (const QString wrong = listedFault(listed, baseName(path)); !wrong.isEmpty())
            return notTrusted(path, wrong);
        local += folderOf(path) + baseName(listed) + '\0';
    }
    return local;
}

// Why SQLite may not play back the journal at name, opened as file, naming the file at fault (the journal
// or the super-journal it names); what it is to read of the journal instead. A journal that is not hot is
// never played back. A hot one must have the header this engine writes for its table, and its super-journal
// (looked for in the journal's folder) must be a regular file of this engine's shape that lists the journal
// and nothing but journals of tables.
std::variant<std::unique_ptr<Overlay>, RefusedFile> judgedJournal(const QByteArray& name,
                                                                  sqlite3_file* file) {
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return notTrusted(name, QStringLiteral("nie można odczytać jego rozmiaru"));
    const QByteArray head = readOf(file, 0, JournalHeadSize);
    if (head.isEmpty() || !isHot(head[0]))
        return std::unique_ptr<Overlay>();
    struct stat table {};
    if (::stat(name.chopped(qsizetype(std::strlen(TableJournalSuffix))).constData(), &table) != 0)
        return notTrusted(name, QStringLiteral("nie ma tabeli tego dziennika"));
    if (const QString wrong = headerFault(head, size, table.st_size); !wrong.isEmpty())
        return notTrusted(name, wrong);
    auto overlay = std::make_unique<Overlay>(Overlay{head, size, {}});
    const qint64 tailSize = std::min<qint64>(size, JournalTailSize);
    const std::optional<SuperJournalRecord> record =
        superJournalNamedBy(readOf(file, size - tailSize, tailSize));
    if (!record || size - record->size < JournalHeadSize + 4)
        return notTrusted(name, QStringLiteral("jego ostatni zapis jest dłuższy niż dziennik"));
    if (record->name.isEmpty())
        return overlay;
    const QByteArray superBase = baseName(record->name);
    if (!isSuperJournalName(superBase))
        return notTrusted(name, QStringLiteral("wskazuje %1, który nie jest dziennikiem nadrzędnym programu")
                                    .arg(printable(record->name)));
    const QByteArray superPath = folderOf(name) + superBase;
    overlay->from = size - record->size;
    overlay->end = superJournalRecord(superPath);
    const Fd folder = openFolder(QFile::decodeName(folderOf(name)));
    if (!folder)
        return notTrusted(name, QStringLiteral("nie można odczytać jego folderu"));
    struct stat st {};
    const Fd super = openRegularAt(folder.get(), superBase, st);
    const QString unopened = super ? QString() : systemError();
    if (!super && kindAt(folder.get(), superBase) == Entry::Missing)
        return overlay; // the commit went through
    if (const QString what = untrusted(superPath.constData(), true); !what.isEmpty())
        return notTrusted(superPath, what);
    if (!super)
        return RefusedFile{QFile::decodeName(superPath), unopened, FileState::UnreadableJournal};
    QByteArray listing;
    if (st.st_size > MaxSuperJournalSize || !readUpTo(super.get(), MaxSuperJournalSize, listing) ||
        listing.size() > MaxSuperJournalSize)
        return notTrusted(superPath,
                          QStringLiteral("%1 bajtów, więcej niż mieści dziennik nadrzędny").arg(st.st_size));
    const auto local = localListing(superPath, listing);
    if (const auto* refused = std::get_if<RefusedFile>(&local))
        return *refused;
    if (!std::get<QByteArray>(local).split('\0').contains(name))
        return notTrusted(superPath, QStringLiteral("nie wymienia %1").arg(printable(baseName(name))));
    return overlay;
}

// What SQLite is to read of the super-journal at name, opened as file to learn whether the journals it lists
// still need it.
std::variant<std::unique_ptr<Overlay>, RefusedFile> judgedSuperJournal(const QByteArray& name,
                                                                       sqlite3_file* file) {
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size > MaxSuperJournalSize)
        return notTrusted(name, QStringLiteral("%1 bajtów, więcej niż mieści dziennik nadrzędny").arg(size));
    const auto local = localListing(name, readOf(file, 0, size));
    if (const auto* refused = std::get_if<RefusedFile>(&local))
        return *refused;
    return std::make_unique<Overlay>(Overlay{{}, 0, std::get<QByteArray>(local)});
}

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    lastRefusal.reset();
    file->pMethods = nullptr;
    const bool journal = flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_MASTER_JOURNAL);
    if (!name) // a temporary file of SQLite's own
        return baseVfs->xOpen(baseVfs, name, file, flags, outFlags);
    const QByteArray path(name);
    const auto refuse = [&](const QString& what, FileState state) {
        lastRefusal = RefusedFile{QFile::decodeName(path), what, state};
        return SQLITE_CANTOPEN;
    };
    const FileState notRegular = journal ? FileState::NotRegularJournal : FileState::NotRegular;
    if (((flags & SQLITE_OPEN_MAIN_JOURNAL) && !path.endsWith(TableJournalSuffix)) ||
        ((flags & SQLITE_OPEN_MASTER_JOURNAL) && !mayReach(path)))
        return refuse(QStringLiteral("nazwa odczytana z pliku, którego program nie ocenił"), notRegular);
    if (const QString what = untrusted(name, journal); !what.isEmpty())
        return refuse(what, notRegular);
    if (flags & SQLITE_OPEN_MAIN_DB) {
        const std::lock_guard<std::mutex> guard(foldersMutex);
        ownFolders().insert(folderOf(path));
    }
    JournalFile* held = journal ? journalFile(file) : nullptr;
    sqlite3_file* opening = held ? reinterpret_cast<sqlite3_file*>(held + 1) : file;
    if (held) {
        held->real = opening;
        held->overlay = nullptr;
        opening->pMethods = nullptr;
    }
    int opened = 0;
    guardedName = name;
    guardedJournal = journal;
    const int rc = baseVfs->xOpen(baseVfs, name, opening, flags, &opened);
    const int error = errno;
    guardedName = nullptr;
    if (outFlags)
        *outFlags = opened;
    if (rc != SQLITE_OK) {
        if (const QString what = untrusted(name, journal); !what.isEmpty())
            return refuse(what, notRegular);
        if (journal && kindAt(AT_FDCWD, path) == Entry::File)
            return refuse(QString::fromLocal8Bit(std::strerror(error)), FileState::UnreadableJournal);
        return rc;
    }
    if (!held)
        return SQLITE_OK;
    const auto closeAndRefuse = [&](const RefusedFile& refused) {
        opening->pMethods->xClose(opening);
        lastRefusal = refused;
        return SQLITE_CANTOPEN;
    };
    // The unix layer opens a file read-only where it may not write it; a journal SQLite cannot write it
    // cannot play back or replace either.
    if ((flags & SQLITE_OPEN_READWRITE) && (opened & SQLITE_OPEN_READONLY))
        return closeAndRefuse(
            {QFile::decodeName(path), QStringLiteral("nie można go zapisać"), FileState::UnreadableJournal});
    // A journal being made, or a super-journal: SQLite writes them.
    if (!(flags & SQLITE_OPEN_CREATE)) {
        auto judged = (flags & SQLITE_OPEN_MAIN_JOURNAL) ? judgedJournal(path, opening)
                                                         : judgedSuperJournal(path, opening);
        if (const auto* refused = std::get_if<RefusedFile>(&judged))
            return closeAndRefuse(*refused);
        held->overlay = std::get<std::unique_ptr<Overlay>>(judged).release();
    }
    file->pMethods = &journalMethods;
    return SQLITE_OK;
}

int xAccess(sqlite3_vfs*, const char* name, int flags, int* result) {
    if (!mayReach(QByteArray(name)))
        return SQLITE_IOERR_ACCESS;
    if (flags == SQLITE_ACCESS_EXISTS && !untrusted(name, false).isEmpty()) {
        *result = 1;
        return SQLITE_OK;
    }
    return baseVfs->xAccess(baseVfs, name, flags, result);
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return mayReach(QByteArray(name)) ? baseVfs->xDelete(baseVfs, name, syncDir) : SQLITE_IOERR_DELETE;
}

} // namespace

void useRegularFilesOnly() {
    static std::once_flag once;
    std::call_once(once, [] {
        baseVfs = sqlite3_vfs_find(nullptr);
        regularFilesVfs = *baseVfs;
        regularFilesVfs.pNext = nullptr;
        regularFilesVfs.zName = "regular-files";
        regularFilesVfs.szOsFile = int(sizeof(JournalFile)) + baseVfs->szOsFile;
        regularFilesVfs.xOpen = xOpen;
        regularFilesVfs.xAccess = xAccess;
        regularFilesVfs.xDelete = xDelete;
        if (baseVfs->iVersion >= 3 && baseVfs->xGetSystemCall && baseVfs->xSetSystemCall) {
            systemOpen = reinterpret_cast<OpenCall>(baseVfs->xGetSystemCall(baseVfs, "open"));
            if (systemOpen)
                baseVfs->xSetSystemCall(baseVfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(openNoLink));
        }
        sqlite3_vfs_register(&regularFilesVfs, 1);
    });
}

std::optional<RefusedFile> takeRefusedOpen() {
    return std::exchange(lastRefusal, std::nullopt);
}

} // namespace engine::detail
