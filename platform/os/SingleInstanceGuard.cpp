#include "platform/os/SingleInstanceGuard.h"

#include "platform/os/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace os {

SingleInstanceGuard::SingleInstanceGuard()
    : path_(runtimeDir() + QStringLiteral("/ApplicationShuDrovana.lock")) {}

SingleInstanceGuard::~SingleInstanceGuard() {
    // The file stays: removing it would let a third instance lock a new file while a second waits on the old.
    if (fd_ >= 0)
        ::close(fd_);
}

bool SingleInstanceGuard::tryAcquire() {
    if (fd_ >= 0)
        return true;
    QDir().mkpath(QFileInfo(path_).absolutePath());
    // Close-on-exec, so that programs started from here do not inherit the lock and keep it after we end.
    const int fd =
        ::open(QFile::encodeName(path_).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool SingleInstanceGuard::isHeld() const {
    return fd_ >= 0;
}

QString SingleInstanceGuard::lockFilePath() const {
    return path_;
}

} // namespace os
