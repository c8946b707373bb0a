#include "platform/engine/RegularFilesVfs.h"

#include "platform/engine/FolderFiles.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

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

// The names SQLite reads out of the journals and super-journals judged on this thread (a super-journal's,
// the journals it lists), each to the file of its base name in the folder of the journal that held it.
thread_local QHash<QByteArray, QByteArray> localNames;
// The unix layer keeps a pointer to the name of a file it opened: the local names it is given stay.
thread_local std::set<QByteArray> givenNames;

// The table and main files this process's connections opened: their journals, and the super-journals SQLite
// names after a main file, are the connections' own.
std::mutex ownMutex;
QSet<QByteArray>& ownFiles() {
    static QSet<QByteArray> files;
    return files;
}

bool isOwn(const QByteArray& file) {
    const std::lock_guard<std::mutex> guard(ownMutex);
    return ownFiles().contains(file);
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
    if (::lstat(name, &st) != 0)
        return {};
    if (!S_ISREG(st.st_mode))
        return kindOf(AT_FDCWD, name);
    if (journal && st.st_nlink > 1)
        return QStringLiteral("a file of %1 names").arg(st.st_nlink);
    return {};
}

bool isJournalOpen(int flags) {
    return flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_MASTER_JOURNAL);
}

const char* given(const QByteArray& name) {
    return givenNames.insert(name).first->constData();
}

// The file SQLite means by the name of a journal (one SQLite made of a file it opened, or one read out of a
// judged super-journal), of a write-ahead log beside a file it opened, or of a super-journal (one SQLite
// names after a main file it opened, or one read out of a judged journal). Null for any other name: SQLite
// read it out of a file the engine has not judged, and it may lead anywhere.
const char* meantFile(const char* name) {
    const QByteArray asked(name);
    const bool journal = asked.endsWith(TableJournalSuffix);
    if (journal || asked.endsWith("-wal")) {
        if (isOwn(asked.left(asked.lastIndexOf('-'))))
            return name;
    } else if (const qsizetype at = asked.lastIndexOf("-mj");
               at > 0 && isSuperJournalName(baseName(asked)) && isOwn(asked.left(at))) {
        return name;
    }
    const auto local = localNames.constFind(asked);
    return local != localNames.constEnd() && !asked.endsWith("-wal") ? given(*local) : nullptr;
}

QByteArray folderOf(const QByteArray& path) {
    return path.left(path.lastIndexOf('/') + 1);
}

// What SQLite may not trust in the journal opened as file at name, and the file at fault (the journal or the
// super-journal it names); nullopt when SQLite may play it back. A journal that is not hot is never played.
// The names read are kept for SQLite's lookups of them that follow.
std::optional<RefusedFile> judged(const QByteArray& name, sqlite3_file* file) {
    const auto fault = [](const QByteArray& path, const QString& what) {
        return RefusedFile{QFile::decodeName(path), what, FileState::NotRegularJournal};
    };
    const auto read = [file](qint64 at, qint64 length) {
        QByteArray bytes(length, '\0');
        const int rc = file->pMethods->xRead(file, bytes.data(), int(length), at);
        return rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ ? bytes : QByteArray();
    };
    sqlite3_int64 size = 0;
    if (file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return fault(name, QStringLiteral("its size cannot be read"));
    if (const QByteArray first = read(0, 1); first.isEmpty() || !isHot(first[0]))
        return std::nullopt;
    struct stat table {};
    const QByteArray tableName = name.chopped(qsizetype(std::strlen(TableJournalSuffix)));
    if (::stat(tableName.constData(), &table) != 0)
        return fault(name, QStringLiteral("a journal of no table"));
    if (const QString wrong = headerFault(read(0, JournalHeadSize), size, table.st_size); !wrong.isEmpty())
        return fault(name, QStringLiteral("a journal of ") + wrong);
    const qint64 tailSize = std::min<qint64>(size, JournalTailSize);
    const std::optional<QByteArray> superName = superJournalNamedBy(read(size - tailSize, tailSize));
    if (!superName)
        return fault(name, QStringLiteral("its last record is longer than the journal"));
    if (superName->isEmpty())
        return std::nullopt;
    const QByteArray superBase = baseName(*superName);
    if (!isSuperJournalName(superBase))
        return fault(
            name, QStringLiteral("it names %1, no super-journal of this engine").arg(printable(*superName)));
    const QByteArray folderPath = folderOf(name);
    const QByteArray superPath = folderPath + superBase;
    const Fd folder = openFolder(QFile::decodeName(folderPath));
    if (!folder)
        return fault(name, QStringLiteral("its folder cannot be read"));
    struct stat st {};
    const Fd super = openRegularAt(folder.get(), superBase, st);
    const QString unopened = super ? QString() : systemError();
    if (!super && kindAt(folder.get(), superBase) == Entry::Missing) {
        localNames.insert(*superName, superPath); // the commit went through
        return std::nullopt;
    }
    if (const QString what = untrusted(superPath.constData(), true); !what.isEmpty())
        return fault(superPath, what);
    if (!super)
        return RefusedFile{QFile::decodeName(superPath), unopened, FileState::UnreadableJournal};
    QByteArray listing;
    if (st.st_size > MaxSuperJournalSize || !readUpTo(super.get(), MaxSuperJournalSize, listing) ||
        listing.size() > MaxSuperJournalSize)
        return fault(superPath, QStringLiteral("%1 bytes, more than a super-journal holds").arg(st.st_size));
    bool listsJournal = false;
    QHash<QByteArray, QByteArray> found{{*superName, superPath}};
    for (const QByteArray& listed : listing.split('\0')) {
        if (listed.isEmpty())
            continue;
        if (const QString wrong = listedFault(listed, superBase); !wrong.isEmpty())
            return fault(superPath, wrong);
        listsJournal = listsJournal || baseName(listed) == baseName(name);
        found.insert(listed, folderPath + baseName(listed));
    }
    if (!listsJournal)
        return fault(superPath, QStringLiteral("it does not list %1").arg(printable(baseName(name))));
    localNames.insert(found);
    return std::nullopt;
}

int xOpen(sqlite3_vfs*, const char* asked, sqlite3_file* file, int flags, int* outFlags) {
    lastRefusal.reset();
    file->pMethods = nullptr;
    if (!asked) // a temporary file of SQLite's own
        return baseVfs->xOpen(baseVfs, asked, file, flags, outFlags);
    const bool journal = isJournalOpen(flags);
    const auto refuse = [&](const char* path, const QString& what, FileState state) {
        lastRefusal = RefusedFile{QFile::decodeName(path), what, state};
        return SQLITE_CANTOPEN;
    };
    const FileState notRegular = journal ? FileState::NotRegularJournal : FileState::NotRegular;
    const char* name = journal ? meantFile(asked) : asked;
    if (!name || ((flags & SQLITE_OPEN_MAIN_JOURNAL) && !QByteArray(name).endsWith(TableJournalSuffix)) ||
        ((flags & SQLITE_OPEN_MASTER_JOURNAL) && !isSuperJournalName(baseName(name))))
        return refuse(asked, QStringLiteral("a name read out of a file the engine has not judged"),
                      notRegular);
    if (const QString what = untrusted(name, journal); !what.isEmpty())
        return refuse(name, what, notRegular);
    if (flags & SQLITE_OPEN_MAIN_DB) {
        const std::lock_guard<std::mutex> guard(ownMutex);
        ownFiles().insert(QByteArray(name));
    }
    int opened = 0;
    guardedName = name;
    guardedJournal = journal;
    const int rc = baseVfs->xOpen(baseVfs, name, file, flags, &opened);
    const int error = errno;
    guardedName = nullptr;
    if (outFlags)
        *outFlags = opened;
    if (rc != SQLITE_OK) {
        if (const QString what = untrusted(name, journal); !what.isEmpty())
            return refuse(name, what, notRegular);
        if (journal && kindAt(AT_FDCWD, name) == Entry::File)
            return refuse(name, QString::fromLocal8Bit(std::strerror(error)), FileState::UnreadableJournal);
        return rc;
    }
    const auto closeAndRefuse = [&](const RefusedFile& refused) {
        file->pMethods->xClose(file);
        file->pMethods = nullptr;
        lastRefusal = refused;
        return SQLITE_CANTOPEN;
    };
    const QString path = QFile::decodeName(name);
    // The unix layer opens a file read-only where it may not write it; a journal SQLite cannot write it
    // cannot play back or replace either.
    if (journal && (flags & SQLITE_OPEN_READWRITE) && (opened & SQLITE_OPEN_READONLY))
        return closeAndRefuse({path, QStringLiteral("it cannot be written"), FileState::UnreadableJournal});
    sqlite3_int64 size = 0;
    if ((flags & SQLITE_OPEN_MASTER_JOURNAL) &&
        (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size > MaxSuperJournalSize))
        return closeAndRefuse({path, QStringLiteral("%1 bytes").arg(size), FileState::NotRegularJournal});
    if ((flags & SQLITE_OPEN_MAIN_JOURNAL) && !(flags & SQLITE_OPEN_CREATE))
        if (const std::optional<RefusedFile> refused = judged(QByteArray(name), file))
            return closeAndRefuse(*refused);
    return SQLITE_OK;
}

int xAccess(sqlite3_vfs*, const char* asked, int flags, int* result) {
    const char* name = meantFile(asked);
    if (!name)
        return SQLITE_IOERR_ACCESS;
    if (flags == SQLITE_ACCESS_EXISTS && !untrusted(name, false).isEmpty()) {
        *result = 1;
        return SQLITE_OK;
    }
    return baseVfs->xAccess(baseVfs, name, flags, result);
}

int xDelete(sqlite3_vfs*, const char* asked, int syncDir) {
    const char* name = meantFile(asked);
    return name ? baseVfs->xDelete(baseVfs, name, syncDir) : SQLITE_IOERR_DELETE;
}

} // namespace

void useRegularFilesOnly() {
    static std::once_flag once;
    std::call_once(once, [] {
        baseVfs = sqlite3_vfs_find(nullptr);
        regularFilesVfs = *baseVfs;
        regularFilesVfs.pNext = nullptr;
        regularFilesVfs.zName = "regular-files";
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
