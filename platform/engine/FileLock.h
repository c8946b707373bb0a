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

    // Throws FileInUse when the lock is held elsewhere, Io when the file cannot be opened.
    void acquire(const QString& path, Mode mode);
    void release();

private:
    int fd_ = -1;
};

// Asks every connection of this process to let go of an idle file before maintenance takes it.
void releaseEverywhere(const QString& path);

// The canonical form under which files are compared.
QString canonicalPath(const QString& path);

} // namespace engine::detail
