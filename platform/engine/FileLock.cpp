/*
 * Takes advisory flock locks on table files and settles which real file a path leads to. A lock
 * lives with the descriptor kept in fd_, until release() or the destructor closes it. Links are
 * resolved by regularTableFile() beforehand, since acquire() opens with O_NOFOLLOW and fails on
 * one. Failures are thrown as EngineError, except that createExclusive() answers false.
 */
#include "platform/engine/FileLock.h"

#include "platform/engine/EngineError.h"
#include "platform/engine/Sqlite.h"
#include "platform/engine/TableFile.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::detail {

void FileLock::acquire(const QString& path, Mode mode) {
    // The old lock goes first, so a failed acquire leaves this object holding nothing.
    release();
    // O_NONBLOCK: a FIFO put in the file's place must not hold the open.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0)
        throw EngineError(ErrorCategory::Io, QStringLiteral("Nie można otworzyć pliku tabeli: ") + path);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw EngineError(ErrorCategory::Io, QStringLiteral("Plik tabeli nie jest zwykłym plikiem: ") + path);
    }
    if (::flock(fd, (mode == Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        // close() may overwrite errno, which the choice of error below depends on.
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            throw fileError(FileState::InUse, path);
        if (err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS)
            throw EngineError(ErrorCategory::Io, NoFileLocksMessage + path);
        throw EngineError(ErrorCategory::Io, QStringLiteral("Nie można zablokować pliku tabeli: ") + path);
    }
    fd_ = fd;
}

bool FileLock::createExclusive(const QString& path) {
    release();
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return false;
    // Equal device and inode numbers show that the name still leads to the descriptor just locked;
    // a lock on an unlinked file would not keep out anyone opening the name afresh.
    struct stat held {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 ||
        ::stat(name.constData(), &named) != 0 || held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

void FileLock::release() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

QString regularTableFile(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        throw EngineError(ErrorCategory::Io, QStringLiteral("Tabela nie istnieje: ") + path);
    QString target = path;
    if (S_ISLNK(st.st_mode)) {
        // Both sides are canonical, as the folder may itself be reached through a link. With /db/a
        // linking to /db/b, both give /db and /db/b is returned; a target in /db/sub, or a
        // dangling link with its empty target, is refused.
        target = info.canonicalFilePath();
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        if (target.isEmpty() || QFileInfo(target).absolutePath() != folder)
            throw EngineError(ErrorCategory::Io,
                              QStringLiteral("Plik tabeli jest dowiązaniem poza swój folder: ") + name);
        if (::lstat(QFile::encodeName(target).constData(), &st) != 0)
            throw EngineError(ErrorCategory::Io, QStringLiteral("Tabela nie istnieje: ") + path);
    }
    if (!S_ISREG(st.st_mode))
        throw EngineError(ErrorCategory::Io, QStringLiteral("Plik tabeli nie jest zwykłym plikiem: ") + name);
    return target;
}

QString canonicalPath(const QString& path) {
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    // Qt gives an empty canonical path for a file that does not exist; the absolute path then
    // stands in, its links unresolved.
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

} // namespace engine::detail
