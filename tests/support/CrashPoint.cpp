/*
 * Copies folders at a chosen moment of file activity, fails the operation of that moment and later
 * puts the copies back. Two layers feed it: a wrapper around SQLite's default file layer reports
 * syncs, and replacements of the C library's file functions report renames and other changes. Both
 * ask the one object in armed, which counts the call, decides whether it goes on and takes the
 * copy when its number comes up. The constructor used decides what is watched, and restore()
 * follows the same choice. The copies are held in memory and go with the object.
 */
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
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Holds one crash point at a time. A constructor stores its object here and the destructor clears
// the pointer whichever object it holds, so two crash points must not live at once.
CrashPoint* armed = nullptr;
// Set while the crash point copies or puts back its folders, so that its own writes are no events.
bool passThrough = false;
sqlite3_vfs* realVfs = nullptr;
// SQLite keeps pointers to this structure and, through open files, to the method table below. Both
// are static so that they outlive the crash point that filled them in.
sqlite3_vfs crashVfs;
sqlite3_io_methods crashMethods;

// SQLite hands over a pointer to base, which is cast back to the whole structure, so base must
// stay the first member. The real layer's file object lies directly behind this one in the same
// block of memory.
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
    // Once the crash point is reached, syncs go through again, so the live connection can roll
    // back. The target test comes before sync(), which counts, so that syncs of other files do not
    // use up numbers.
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
    // Decided once, when the file is opened: a file opened before the crash point is armed is not
    // a target. SQLite passes a null name for temporary files, which are not targets either.
    file->target = armed && name && armed->isTarget(QFileInfo(QFile::decodeName(name)).absoluteFilePath());
    const int rc = realVfs->xOpen(realVfs, name, file->real, flags, outFlags);
    // SQLite calls xClose after a failed open only when pMethods is set, so the wrapper has
    // methods exactly when the real file has them.
    file->base.pMethods = file->real->pMethods ? &crashMethods : nullptr;
    return rc;
}

// The system's rename, past the hooks below.
int renameAt(int fromDir, const char* from, int toDir, const char* to, unsigned flags = 0) {
    // Calling the C library's rename here would lead back into the hook below. Flags of 0 make
    // this a plain rename, and syscall sets errno on failure.
    return int(::syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
}

// The path a name in a directory stands for.
QByteArray pathAt(int dir, const char* name) {
    // An absolute name ignores the directory. A relative one under AT_FDCWD is returned as it is
    // and resolved against the current directory later by QFileInfo.
    if (dir == AT_FDCWD || name[0] == '/')
        return name;
    char folder[4096];
    const ssize_t n =
        ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(dir)).constData(), folder, sizeof folder);
    // readlink adds no closing zero, so the length has to come from its result. A descriptor open
    // on /tmp/a and the name b give /tmp/a/b.
    return QByteArray(folder, n > 0 ? qsizetype(n) : 0) + '/' + name;
}

// Empty when the link cannot be read, and event() lets an empty path go on.
QByteArray pathOf(int fd) {
    char path[4096];
    const ssize_t n =
        ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), path, sizeof path);
    return QByteArray(path, n > 0 ? qsizetype(n) : 0);
}

// Asked before any path is worked out: it spares ordinary writes the lookup and guarantees that
// armed is set when the path version of goesOn() uses it.
bool countingEvents() {
    return armed && !passThrough && armed->countsEvents();
}

// False, with errno set, when the event crash point fails this event on the path.
bool goesOn(const QByteArray& path) {
    if (armed->event(path))
        return true;
    errno = EIO;
    return false;
}

bool goesOn(int fd) {
    return !countingEvents() || goesOn(pathOf(fd));
}

bool goesOn(int dir, const char* name) {
    return !countingEvents() || goesOn(pathAt(dir, name));
}

// A rename counts as one event, on its old name. If that goes on, the rename counter is asked too.
// errno is set after that call because the copying it may do can change errno.
bool renames(int fromDir, const char* from, int toDir, const char* to) {
    if (!goesOn(fromDir, from))
        return false;
    if (armed && !passThrough &&
        !armed->rename(pathAt(fromDir, from).constData(), pathAt(toDir, to).constData())) {
        errno = EIO;
        return false;
    }
    return true;
}

} // namespace

// Every rename, write, truncation, sync, removal, link and new folder of the process passes here while the
// test runs, the libraries' own calls included; the system's own call is made by number, past them.
extern "C" int rename(const char* from, const char* to) noexcept {
    return renames(AT_FDCWD, from, AT_FDCWD, to) ? renameAt(AT_FDCWD, from, AT_FDCWD, to) : -1;
}

extern "C" int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
    return renames(fromDir, from, toDir, to) ? renameAt(fromDir, from, toDir, to) : -1;
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) noexcept {
    return renames(fromDir, from, toDir, to) ? renameAt(fromDir, from, toDir, to, flags) : -1;
}

extern "C" ssize_t write(int fd, const void* bytes, size_t n) {
    return goesOn(fd) ? ::syscall(SYS_write, fd, bytes, n) : -1;
}

extern "C" ssize_t pwrite64(int fd, const void* bytes, size_t n, off64_t at) {
    return goesOn(fd) ? ::syscall(SYS_pwrite64, fd, bytes, n, at) : -1;
}

extern "C" ssize_t pwrite(int fd, const void* bytes, size_t n, off_t at) {
    // Passes through pwrite64 so that one call counts as one event; ftruncate, unlink, rmdir, link
    // and mkdir forward in the same way.
    return pwrite64(fd, bytes, n, at);
}

extern "C" int ftruncate64(int fd, off64_t size) noexcept {
    return goesOn(fd) ? int(::syscall(SYS_ftruncate, fd, size)) : -1;
}

extern "C" int ftruncate(int fd, off_t size) noexcept {
    return ftruncate64(fd, size);
}

extern "C" int fsync(int fd) {
    return goesOn(fd) ? int(::syscall(SYS_fsync, fd)) : -1;
}

extern "C" int fdatasync(int fd) {
    return goesOn(fd) ? int(::syscall(SYS_fdatasync, fd)) : -1;
}

extern "C" ssize_t sendfile(int to, int from, off_t* at, size_t n) noexcept {
    // The event belongs to the file written to; the one read from does not matter. copy_file_range
    // below does the same.
    return goesOn(to) ? ::syscall(SYS_sendfile, to, from, at, n) : -1;
}

extern "C" ssize_t copy_file_range(int from, loff_t* fromAt, int to, loff_t* toAt, size_t n, unsigned flags) {
    return goesOn(to) ? ::syscall(SYS_copy_file_range, from, fromAt, to, toAt, n, flags) : -1;
}

extern "C" int unlinkat(int dir, const char* name, int flags) noexcept {
    return goesOn(dir, name) ? int(::syscall(SYS_unlinkat, dir, name, flags)) : -1;
}

extern "C" int unlink(const char* name) noexcept {
    return unlinkat(AT_FDCWD, name, 0);
}

extern "C" int rmdir(const char* name) noexcept {
    return unlinkat(AT_FDCWD, name, AT_REMOVEDIR);
}

extern "C" int remove(const char* name) noexcept {
    struct stat st {};
    // lstat, not stat, so that a link to a folder is removed as a link. If lstat fails, the flag
    // is 0 and unlinkat itself reports the error.
    return unlinkat(AT_FDCWD, name, ::lstat(name, &st) == 0 && S_ISDIR(st.st_mode) ? AT_REMOVEDIR : 0);
}

extern "C" int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) noexcept {
    return goesOn(toDir, to) ? int(::syscall(SYS_linkat, fromDir, from, toDir, to, flags)) : -1;
}

extern "C" int link(const char* from, const char* to) noexcept {
    return linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

extern "C" int mkdirat(int dir, const char* name, mode_t mode) noexcept {
    return goesOn(dir, name) ? int(::syscall(SYS_mkdirat, dir, name, mode)) : -1;
}

extern "C" int mkdir(const char* name, mode_t mode) noexcept {
    return mkdirat(AT_FDCWD, name, mode);
}

CrashPoint::CrashPoint(const Rename& rename)
    : folder_(QFileInfo(rename.folder).absoluteFilePath()), rename_(rename) {
    armed = this;
}

bool CrashPoint::rename(const char* from, const char* to) {
    // The trailing slash keeps a folder such as /x/ab from counting for /x/a. After the crash
    // point is reached the renames go on, so the live operation can undo its work.
    if (countsEvents() || !target_.isEmpty() || syncAt_ >= 0 || reached() ||
        !QFileInfo(QFile::decodeName(from)).absoluteFilePath().startsWith(folder_ + QLatin1Char('/')))
        return true;
    // The count is at least 1 here, so an at of 0 matches no rename and the object only counts.
    if (++renames_ != rename_.at)
        return true;
    // When landed is set the rename is carried out first, so the copy shows its result, yet the
    // caller is still told it failed. If the rename really fails, nothing is copied and reached()
    // stays false.
    if (rename_.landed && renameAt(AT_FDCWD, from, AT_FDCWD, to) != 0)
        return false;
    reach();
    return false;
}

CrashPoint::CrashPoint(const QString& filePath)
    : target_(QFileInfo(filePath).absoluteFilePath()), folder_(QFileInfo(filePath).absolutePath()) {
    installFileLayer();
}

// An at of 0 also selects this mode, since it is told from the others by syncAt_ >= 0; the default
// is -1.
CrashPoint::CrashPoint(const Sync& sync)
    : folder_(QFileInfo(sync.folder).absoluteFilePath()), syncAt_(sync.at) {
    installFileLayer();
}

CrashPoint::CrashPoint(const Event& event) : eventAt_(event.at) {
    for (const QString& folder : event.folders) {
        const QString real = QFileInfo(folder).canonicalFilePath();
        // canonicalFilePath is empty for a folder that does not exist, and the absolute path then
        // stands in for it.
        eventFolders_.append(real.isEmpty() ? QFileInfo(folder).absoluteFilePath() : real);
    }
    armed = this;
}

bool CrashPoint::underEventFolders(const QString& path) const {
    // The folder part as the system names it, so that a path through a link meets the folders' real paths.
    const QFileInfo info(path);
    // Only the parent is resolved: the last name may not exist yet, or may itself be the link the
    // event is about.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString full =
        (folder.isEmpty() ? info.absolutePath() : folder) + QLatin1Char('/') + info.fileName();
    return std::any_of(eventFolders_.cbegin(), eventFolders_.cend(), [&](const QString& root) {
        return full == root || full.startsWith(root + QLatin1Char('/'));
    });
}

bool CrashPoint::event(const QByteArray& path) {
    if (path.isEmpty() || !underEventFolders(QFile::decodeName(path)))
        return true;
    // Unlike renames in the rename mode, every later event under the folders fails too, as a dead
    // process could no longer clean up.
    if (reached())
        return false;
    if (++events_ != eventAt_)
        return true;
    // Set for the copying and cleared afterwards, because the hooks run in the same process as the
    // code that copies.
    passThrough = true;
    snapshotEventFolders();
    passThrough = false;
    reached_ = true;
    return false;
}

// Regular files are copied with their permissions, links kept as links; anything else (a FIFO a test
// planted) is neither copied nor removed.
void CrashPoint::snapshotEventFolders() {
    for (const QString& root : std::as_const(eventFolders_)) {
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info = it.fileInfo();
            // Links are tested first because isDir and isFile look at what a link points to.
            // readlink keeps the target as written, so relative and dangling links come back
            // unchanged.
            if (info.isSymLink()) {
                char target[4096];
                const ssize_t n = ::readlink(QFile::encodeName(path).constData(), target, sizeof target);
                links_.insert(path, QByteArray(target, n > 0 ? qsizetype(n) : 0));
            } else if (info.isDir()) {
                folders_.append(path);
            } else if (info.isFile()) {
                QFile f(path);
                if (f.open(QIODevice::ReadOnly)) {
                    files_.insert(path, f.readAll());
                    permissions_.insert(path, f.permissions());
                }
            }
        }
    }
    // A parent's path is the beginning of its children's paths, so sorting puts it before them.
    std::sort(folders_.begin(), folders_.end());
}

void CrashPoint::restoreEventFolders() const {
    passThrough = true;
    for (const QString& root : eventFolders_) {
        QStringList folders;
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info = it.fileInfo();
            if (info.isSymLink() || info.isFile())
                QFile::remove(path);
            else if (info.isDir())
                folders.prepend(path); // children before their parents
        }
        for (const QString& folder : std::as_const(folders))
            ::rmdir(QFile::encodeName(folder).constData()); // stays when it holds what is not copied
    }
    // Folders come first because links and files need their parents. EXPECT is used instead of
    // ASSERT, which would return at once and leave passThrough set.
    for (const QString& folder : folders_)
        EXPECT_TRUE(QDir().mkpath(folder)) << folder.toStdString();
    for (auto it = links_.constBegin(); it != links_.constEnd(); ++it)
        EXPECT_EQ(::symlink(it.value().constData(), QFile::encodeName(it.key()).constData()), 0)
            << it.key().toStdString();
    for (auto it = files_.constBegin(); it != files_.constEnd(); ++it) {
        QFile f(it.key());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(it.value()) == it.value().size())
            << it.key().toStdString();
        f.close();
        // Permissions are set after the content is written, as a read-only file could not be
        // opened for writing.
        f.setPermissions(permissions_.value(it.key()));
    }
    // From here on events under the folders fail again while this object lives, because reached()
    // stays true.
    passThrough = false;
}

bool CrashPoint::isTarget(const QString& path) const {
    // When syncs are counted, any file directly in the folder matches, journals included, but none
    // in a subfolder. Otherwise only the named file itself does.
    return syncAt_ >= 0 ? QFileInfo(path).absolutePath() == folder_ : path == target_;
}

bool CrashPoint::sync() {
    // For a named file syncAt_ is -1, so its first sync is the crash. With an at of 3, two syncs
    // go on and the third takes the copy.
    if (syncAt_ >= 0 && ++syncs_ != syncAt_)
        return true;
    reach();
    return false;
}

void CrashPoint::installFileLayer() {
    realVfs = sqlite3_vfs_find(nullptr);
    // Everything but the name, the file size and xOpen stays that of the real layer, so deleting
    // and looking up files go straight to it.
    crashVfs = *realVfs;
    crashVfs.zName = "crashpoint";
    // SQLite allocates this many bytes per open file: the wrapper plus what the real layer needs
    // right behind it.
    crashVfs.szOsFile = int(sizeof(CrashFile)) + realVfs->szOsFile;
    crashVfs.xOpen = xOpen;
    // Version 3 of the method table, which includes the shared memory and the fetch methods.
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
    // The 1 makes this the default layer, so connections opened from now on use it without naming
    // it.
    sqlite3_vfs_register(&crashVfs, 1);
}

CrashPoint::~CrashPoint() {
    // Only the modes that watch syncs have registered the layer.
    if (!target_.isEmpty() || syncAt_ >= 0)
        sqlite3_vfs_unregister(&crashVfs);
    armed = nullptr;
}

// A crash at a commit leaves the file's folder; one at a rename leaves everything under the folder.
void CrashPoint::reach() {
    const QDir dir(folder_);
    // True in the rename mode, where whole trees can move. A commit works on files of one folder,
    // so its subfolders are neither copied nor, in restore(), touched.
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
        // Reads what has been written so far, whether or not it has been synced.
        if (f.open(QIODevice::ReadOnly))
            files_.insert(dir.relativeFilePath(path), f.readAll());
    }
    reached_ = true;
    std::sort(folders_.begin(), folders_.end());
}

void CrashPoint::restore() const {
    ASSERT_TRUE(reached()) << "the crash point was never reached";
    if (countsEvents())
        return restoreEventFolders();
    const QDir dir(folder_);
    // Removing the subfolders whole also gets rid of folders that appeared after the copy; those
    // that were there are made again below, parents first.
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
