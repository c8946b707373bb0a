#include "platform/engine/FileLock.h"

#include "platform/engine/EngineError.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine::detail {

void FileLock::acquire(const QString& path, Mode mode) {
    release();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw EngineError(ErrorCategory::Io, QStringLiteral("Cannot open table file: ") + path);
    if (::flock(fd, (mode == Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK)
            throw EngineError(ErrorCategory::FileInUse,
                              QStringLiteral("Table is in use by another connection: ") +
                                  QFileInfo(path).fileName());
        throw EngineError(ErrorCategory::Io, QStringLiteral("Cannot lock table file: ") + path);
    }
    fd_ = fd;
}

void FileLock::release() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
        fd_ = -1;
    }
}

QString canonicalPath(const QString& path) {
    const QFileInfo fi(path);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? fi.absoluteFilePath() : c;
}

} // namespace engine::detail
