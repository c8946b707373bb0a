#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace os {

// What reading a file that anyone may have put in place came to.
enum class RegularFileRead {
    Read,
    CannotOpen, // with the system's message
    NotRegular, // a FIFO, a device, a folder, or a link to one
    TooLarge,   // more than the bytes allowed
};

// The bytes of a regular file of at most maxBytes. It is opened without blocking, so that a FIFO cannot
// hold the open, and judged by what is open: a link is followed, but only to a regular file. Nothing
// beyond maxBytes is read, even from a file that grows or reports no size.
RegularFileRead readRegularFile(const QString& path, qint64 maxBytes, QByteArray& bytes, QString& error);

// The names of a directory's entries, "." and ".." left out; empty when it cannot be listed.
QList<QByteArray> entriesOf(int dir);

} // namespace os
