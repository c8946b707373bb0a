#pragma once

// Reading what another user or device may have put in a folder: entries by name inside a directory opened
// once, never through a link, never blocking on a FIFO, never more than a cap.

#include "platform/os/RegularFile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <sys/stat.h>
#include <utility>

namespace engine::detail {

// The system's text for errno.
QString systemError();

// A file descriptor, closed with its owner.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset();

private:
    int fd_ = -1;
};

enum class Entry { Missing, File, Folder, Other };

// What a name in a directory is, the name itself and not what a link leads to.
Entry kindAt(int dir, const QByteArray& name);
// What a name that is no regular file is, for a log: "a link to ...", "a folder", "a FIFO", "a file of 2
// names"... dir may be AT_FDCWD with a whole path.
QString kindOf(int dir, const QByteArray& name);

// A directory by the path a person chose.
Fd openFolder(const QString& path);
// A directory by its name in another, never through a link.
Fd openFolderAt(int dir, const QByteArray& name);
using os::entriesOf;

// bytes for a log line: every control character a '?'.
QString printable(QByteArray bytes);

// A regular file by its name in a directory, for reading: never through a link, and a FIFO put there does
// not hold the open. Invalid when the name is anything else; st then tells the file opened.
Fd openRegularAt(int dir, const QByteArray& name, struct stat& st);
// Up to cap + 1 bytes of fd from its start, so that a file that grew past cap shows it; false on a read
// error.
bool readUpTo(int fd, qsizetype cap, QByteArray& bytes);

} // namespace engine::detail
