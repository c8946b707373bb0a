#include "support/CrashPoint.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sqlcipher/sqlite3.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

CrashPoint* armed = nullptr;
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs crashVfs;
sqlite3_io_methods crashMethods;

struct CrashFile {
    sqlite3_file base;
    sqlite3_file* real;
    bool target;
};

sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<CrashFile*>(f)->real;
}

int xClose(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
int xRead(sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
    return real(f)->pMethods->xRead(real(f), b, n, o);
}
int xWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    return real(f)->pMethods->xWrite(real(f), b, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 s) {
    return real(f)->pMethods->xTruncate(real(f), s);
}
int xSync(sqlite3_file* f, int flags) {
    if (armed && !armed->reached() && reinterpret_cast<CrashFile*>(f)->target && !armed->sync())
        return SQLITE_IOERR_FSYNC;
    return real(f)->pMethods->xSync(real(f), flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s) {
    return real(f)->pMethods->xFileSize(real(f), s);
}
int xLock(sqlite3_file* f, int l) {
    return real(f)->pMethods->xLock(real(f), l);
}
int xUnlock(sqlite3_file* f, int l) {
    return real(f)->pMethods->xUnlock(real(f), l);
}
int xCheckReservedLock(sqlite3_file* f, int* r) {
    return real(f)->pMethods->xCheckReservedLock(real(f), r);
}
int xFileControl(sqlite3_file* f, int op, void* a) {
    return real(f)->pMethods->xFileControl(real(f), op, a);
}
int xSectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
int xDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int xShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), i, s, e, p);
}
int xShmLock(sqlite3_file* f, int o, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), o, n, flags);
}
void xShmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
int xShmUnmap(sqlite3_file* f, int d) {
    return real(f)->pMethods->xShmUnmap(real(f), d);
}
int xFetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
    return real(f)->pMethods->xFetch(real(f), o, n, p);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 o, void* p) {
    return real(f)->pMethods->xUnfetch(real(f), o, p);
}

int xOpen(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<CrashFile*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->target = armed && name && armed->isTarget(QFileInfo(QFile::decodeName(name)).absoluteFilePath());
    const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
    file->base.pMethods = file->real->pMethods ? &crashMethods : nullptr;
    return rc;
}

// The system's rename, past the hooks below.
int renameAt(int fromDir, const char* from, int toDir, const char* to) {
    return int(::syscall(SYS_renameat2, fromDir, from, toDir, to, 0));
}

// The path a name in a directory stands for.
QByteArray pathAt(int dir, const char* name) {
    if (dir == AT_FDCWD || name[0] == '/')
        return name;
    char folder[4096];
    const ssize_t n =
        ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(dir)).constData(), folder, sizeof folder);
    return QByteArray(folder, n > 0 ? qsizetype(n) : 0) + '/' + name;
}

} // namespace

// Every rename of the process passes here while the test runs, the library's own calls included.
extern "C" int rename(const char* from, const char* to) noexcept {
    if (armed && !armed->rename(from, to)) {
        errno = EIO;
        return -1;
    }
    return renameAt(AT_FDCWD, from, AT_FDCWD, to);
}

extern "C" int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
    if (armed && !armed->rename(pathAt(fromDir, from).constData(), pathAt(toDir, to).constData())) {
        errno = EIO;
        return -1;
    }
    return renameAt(fromDir, from, toDir, to);
}

CrashPoint::CrashPoint(const Rename& rename)
    : folder_(QFileInfo(rename.folder).absoluteFilePath()), rename_(rename) {
    armed = this;
}

bool CrashPoint::rename(const char* from, const char* to) {
    if (!target_.isEmpty() || syncAt_ >= 0 || reached() ||
        !QFileInfo(QFile::decodeName(from)).absoluteFilePath().startsWith(folder_ + QLatin1Char('/')))
        return true;
    if (++renames_ != rename_.at)
        return true;
    if (rename_.landed && renameAt(AT_FDCWD, from, AT_FDCWD, to) != 0)
        return false;
    reach();
    return false;
}

CrashPoint::CrashPoint(const QString& filePath)
    : target_(QFileInfo(filePath).absoluteFilePath()), folder_(QFileInfo(filePath).absolutePath()) {
    installFileLayer();
}

CrashPoint::CrashPoint(const Sync& sync)
    : folder_(QFileInfo(sync.folder).absoluteFilePath()), syncAt_(sync.at) {
    installFileLayer();
}

bool CrashPoint::isTarget(const QString& path) const {
    return syncAt_ >= 0 ? QFileInfo(path).absolutePath() == folder_ : path == target_;
}

bool CrashPoint::sync() {
    if (syncAt_ >= 0 && ++syncs_ != syncAt_)
        return true;
    reach();
    return false;
}

void CrashPoint::installFileLayer() {
    realVfs = sqlite3_vfs_find(nullptr);
    crashVfs = *realVfs;
    crashVfs.zName = "crashpoint";
    crashVfs.szOsFile = int(sizeof(CrashFile)) + realVfs->szOsFile;
    crashVfs.xOpen = xOpen;
    crashMethods = {3,
                    xClose,
                    xRead,
                    xWrite,
                    xTruncate,
                    xSync,
                    xFileSize,
                    xLock,
                    xUnlock,
                    xCheckReservedLock,
                    xFileControl,
                    xSectorSize,
                    xDeviceCharacteristics,
                    xShmMap,
                    xShmLock,
                    xShmBarrier,
                    xShmUnmap,
                    xFetch,
                    xUnfetch};
    armed = this;
    sqlite3_vfs_register(&crashVfs, 1);
}

CrashPoint::~CrashPoint() {
    if (!target_.isEmpty() || syncAt_ >= 0)
        sqlite3_vfs_unregister(&crashVfs);
    armed = nullptr;
}

// A crash at a commit leaves the file's folder; one at a rename leaves everything under the folder.
void CrashPoint::reach() {
    const QDir dir(folder_);
    const bool all = target_.isEmpty() && syncAt_ < 0;
    QDirIterator it(folder_, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    all ? QDirIterator::Subdirectories : QDirIterator::NoIteratorFlags);
    while (it.hasNext()) {
        const QString path = it.next();
        if (it.fileInfo().isDir()) {
            if (all)
                folders_.append(dir.relativeFilePath(path));
            continue;
        }
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            files_.insert(dir.relativeFilePath(path), f.readAll());
    }
    reached_ = true;
    std::sort(folders_.begin(), folders_.end());
}

void CrashPoint::restore() const {
    ASSERT_TRUE(reached()) << "the crash point was never reached";
    const QDir dir(folder_);
    if (target_.isEmpty() && syncAt_ < 0) {
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
            QDir(dir.filePath(name)).removeRecursively();
    }
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        QFile::remove(dir.filePath(name));
    for (const QString& folder : folders_)
        ASSERT_TRUE(dir.mkpath(folder)) << folder.toStdString();
    for (auto it = files_.constBegin(); it != files_.constEnd(); ++it) {
        QFile f(dir.filePath(it.key()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(it.value());
    }
}
