#pragma once

#include <QString>

namespace engine::detail {

// An advisory lock on a table file, independent of SQLite's own locks: every attached file holds a shared
// one, maintenance takes an exclusive one, so a file another connection holds is refused, not overwritten.
class FileLock {
public:
    enum Mode { Shared, Exclusive };
    FileLock() = default;
    ~FileLock() { release(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Throws FileInUse when the lock is held elsewhere, Io when the file cannot be opened or is not a
    // regular file. Never blocks and never follows a link: callers pass regularTableFile()'s answer.
    void acquire(const QString& path, Mode mode);
    // Creates path, which must not exist, and holds it exclusively; false when that could not be done or
    // the name no longer leads to the file locked (another connection removed it in between).
    bool createExclusive(const QString& path);
    void release();

private:
    int fd_ = -1;
};

// Asks every connection of this process to let go of an idle file before maintenance takes it.
void releaseEverywhere(const QString& path);

// The regular file that path names: path itself, or the target of a link to a file in the same folder.
// Throws Io for anything else (missing, a FIFO, a device, a folder, a link out of the folder), so that no
// open blocks on a pipe and no write lands outside the database folder.
QString regularTableFile(const QString& path);

// The canonical form under which files are compared.
QString canonicalPath(const QString& path);

} // namespace engine::detail
