/*
 * Reads a regular file into memory up to a size limit, and lists the names in an open folder. Both
 * work on descriptors they open and close themselves.
 */
#include "platform/os/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

RegularFileRead readRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& error) {
    bytes.clear();
    // Without O_NONBLOCK, opening a pipe that has no writer would wait. The kind is checked
    // afterwards on the descriptor, so it is that of the very file being read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return RegularFileRead::CannotOpen;
    }
    struct stat st {};
    RegularFileRead result = RegularFileRead::Read;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        result = RegularFileRead::NotRegular;
    else if (st.st_size > maxBytes)
        result = RegularFileRead::TooLarge;
    else {
        // One byte more than allowed tells a file that grew past the limit.
        bytes.resize(qsizetype(std::min<qint64>(st.st_size, maxBytes) + 1));
        qsizetype read = 0;
        for (;;) {
            // With a limit of 10 and a file of 3 bytes that keeps growing, the buffer goes 4, 8,
            // 11; the eleventh byte ends the loop as TooLarge.
            if (read == bytes.size()) {
                if (read > maxBytes)
                    break;
                bytes.resize(qsizetype(std::min<qint64>(qint64(read) * 2, maxBytes + 1)));
            }
            const ssize_t n = ::read(fd, bytes.data() + read, size_t(bytes.size() - read));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                error = QString::fromLocal8Bit(std::strerror(errno));
                result = RegularFileRead::CannotOpen;
                break;
            }
            if (n == 0)
                break;
            read += n;
        }
        bytes.truncate(read);
        if (result == RegularFileRead::Read && read > maxBytes)
            result = RegularFileRead::TooLarge;
    }
    ::close(fd);
    if (result != RegularFileRead::Read)
        bytes.clear();
    return result;
}

// Opens the folder anew, because closedir closes the descriptor given to fdopendir; the caller's
// stays open. A failure gives an empty list, just as an empty folder does.
QList<QByteArray> entriesOf(int dir) {
    QList<QByteArray> names;
    const int listed = dir < 0 ? -1 : ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* d = listed < 0 ? nullptr : ::fdopendir(listed);
    if (!d) {
        if (listed >= 0)
            ::close(listed);
        return names;
    }
    while (const dirent* e = ::readdir(d)) {
        const QByteArray name(e->d_name);
        if (name != "." && name != "..")
            names << name;
    }
    ::closedir(d);
    return names;
}

} // namespace os
