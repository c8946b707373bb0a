#include "platform/engine/RegularFilesVfs.h"

#include "platform/engine/FolderFiles.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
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
// keeps nothing but a regular file, so a name changed after the check below cannot lead elsewhere either.
thread_local const char* guardedName = nullptr;
thread_local std::optional<RefusedFile> lastRefusal;

int openNoLink(const char* path, int flags, int mode) {
    if (path != guardedName)
        return systemOpen(path, flags, mode);
    const int fd = systemOpen(path, flags | O_NOFOLLOW | O_NONBLOCK, mode);
    if (fd < 0)
        return fd;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = ENXIO;
        return -1;
    }
    if (!(flags & O_NONBLOCK))
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// True when name is there and is no regular file: a link (also one to a regular file), a folder, a FIFO.
bool holdsOther(const char* name) {
    struct stat st {};
    return ::lstat(name, &st) == 0 && !S_ISREG(st.st_mode);
}

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    lastRefusal.reset();
    file->pMethods = nullptr;
    if (!name) // a temporary file of SQLite's own
        return baseVfs->xOpen(baseVfs, name, file, flags, outFlags);
    const auto refuse = [&](const QString& what) {
        lastRefusal = RefusedFile{QFile::decodeName(name), what, (flags & SQLITE_OPEN_MAIN_DB) == 0};
        return SQLITE_CANTOPEN;
    };
    if (holdsOther(name))
        return refuse(kindOf(AT_FDCWD, name));
    guardedName = name;
    const int rc = baseVfs->xOpen(baseVfs, name, file, flags, outFlags);
    guardedName = nullptr;
    if (rc != SQLITE_OK)
        return holdsOther(name) ? refuse(kindOf(AT_FDCWD, name)) : rc;
    sqlite3_int64 size = 0;
    if ((flags & SQLITE_OPEN_MASTER_JOURNAL) &&
        (file->pMethods->xFileSize(file, &size) != SQLITE_OK || size > MaxSuperJournalSize)) {
        file->pMethods->xClose(file);
        file->pMethods = nullptr;
        return refuse(QStringLiteral("%1 bajtów").arg(size));
    }
    return SQLITE_OK;
}

int xAccess(sqlite3_vfs*, const char* name, int flags, int* result) {
    if (flags == SQLITE_ACCESS_EXISTS && holdsOther(name)) {
        *result = 1;
        return SQLITE_OK;
    }
    return baseVfs->xAccess(baseVfs, name, flags, result);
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
