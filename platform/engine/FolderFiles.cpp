/*
 * Looks up, describes and opens directory entries relative to an open directory descriptor, and
 * reads files up to a limit. Descriptors travel in Fd, whose invalid state (-1) is how a failed
 * open is reported, so callers test the result instead of catching an exception. The openers
 * taking a directory descriptor pass an invalid one through as another invalid Fd.
 */
#include "platform/engine/FolderFiles.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine::detail {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        reset();
        // Leaving -1 in other keeps the descriptor with one owner, so it is not closed twice.
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void Fd::reset() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

Entry kindAt(int dir, const QByteArray& name) {
    struct stat st {};
    // AT_FDCWD is negative as well, so it has to be told apart from an invalid descriptor.
    if (dir < 0 && dir != AT_FDCWD)
        return Entry::Missing;
    // Only ENOENT proves absence; after another error, such as EACCES, something may be there,
    // hence Other.
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno != ENOENT ? Entry::Other : Entry::Missing;
    return S_ISREG(st.st_mode) ? Entry::File : S_ISDIR(st.st_mode) ? Entry::Folder : Entry::Other;
}

QString kindOf(int dir, const QByteArray& name) {
    struct stat st {};
    if (::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return systemError();
    if (S_ISLNK(st.st_mode)) {
        char target[256];
        const ssize_t n = ::readlinkat(dir, name.constData(), target, sizeof target);
        // readlinkat() adds no terminating zero, so the length comes from n; a target over 256
        // bytes is cut, and a failed read shows as empty.
        return QStringLiteral("dowiązanie do ") + QString::fromUtf8(target, n > 0 ? qsizetype(n) : 0);
    }
    if (S_ISREG(st.st_mode) && st.st_nlink > 1)
        return QStringLiteral("plik o %1 nazwach").arg(st.st_nlink);
    return S_ISREG(st.st_mode)    ? QStringLiteral("zwykły plik")
           : S_ISDIR(st.st_mode)  ? QStringLiteral("folder")
           : S_ISFIFO(st.st_mode) ? QStringLiteral("kolejka FIFO")
                                  : QStringLiteral("plik specjalny");
}

Fd openFolder(const QString& path) {
    return Fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

Fd openFolderAt(int dir, const QByteArray& name) {
    return Fd(dir < 0 ? -1
                      : ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

QString printable(QByteArray bytes) {
    for (char& c : bytes)
        if (quint8(c) < 0x20 || quint8(c) == 0x7f)
            c = '?';
    return QString::fromUtf8(bytes);
}

Fd openRegularAt(int dir, const QByteArray& name, struct stat& st) {
    Fd fd(dir < 0 ? -1 : ::openat(dir, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd && (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)))
        fd.reset();
    return fd;
}

bool readUpTo(int fd, qsizetype cap, QByteArray& bytes) {
    // The extra byte reveals an oversized file: with cap 100, a file of 250 bytes yields 101, more
    // than cap, while one of 40 yields 40 once pread() returns 0.
    bytes = QByteArray(cap + 1, Qt::Uninitialized);
    qsizetype read = 0;
    while (read < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + read, size_t(bytes.size() - read), off_t(read));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        read += n;
    }
    bytes.truncate(read);
    return true;
}

} // namespace engine::detail
