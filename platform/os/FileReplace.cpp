#include "platform/os/FileReplace.h"

#include "platform/os/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace os {

namespace {

// ".replace-" and six random characters, as mkdtemp makes them.
const QByteArray WorkPrefix = ".replace-";
constexpr qsizetype WorkNameSize = 15;
// In a work folder: the names of the files it replaces, one a line, then the line "end". Written only for
// several files: one file needs no record, its rename is the whole replacement.
const QByteArray RecordName = ".names";
const QByteArray RecordEnd = "end";
constexpr qint64 RecordCap = 64 * 1024;

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_;
};

bool regularAt(int dir, const QByteArray& name) {
    struct stat st {};
    return ::fstatat(dir, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
}

bool writtenAt(int dir, const QByteArray& name, const QByteArray& bytes, mode_t mode) {
    const Fd file(
        ::openat(dir, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode));
    if (!file || ::fchmod(file.get(), mode) != 0)
        return false;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(file.get(), bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return ::fsync(file.get()) == 0;
}

// The names a complete record of the work folder lists; nothing when there is none, or it was cut short or
// is not of the shape written here (the replacement was then not decided).
std::optional<QList<QByteArray>> recordedNames(int work) {
    const Fd file(::openat(work, RecordName.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!file || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > RecordCap)
        return std::nullopt;
    QByteArray bytes(qsizetype(st.st_size), '\0');
    if (::pread(file.get(), bytes.data(), size_t(bytes.size()), 0) != ssize_t(bytes.size()))
        return std::nullopt;
    QList<QByteArray> names = bytes.split('\n');
    if (names.size() < 2 || !names.takeLast().isEmpty() || names.takeLast() != RecordEnd)
        return std::nullopt;
    for (const QByteArray& name : std::as_const(names))
        if (name.isEmpty() || name == "." || name == ".." || name == RecordName || name.contains('/') ||
            name.contains('\0'))
            return std::nullopt;
    return names;
}

// Renames what a decided replacement has not yet put in place, then removes the work folder: its files
// (the record last, so that a kill in between repeats the same) and the folder itself. False when that
// could not be done; a decided record then stays for the next try.
bool finish(int folder, const QByteArray& workName, int work) {
    if (const std::optional<QList<QByteArray>> names = recordedNames(work)) {
        bool placed = true;
        for (const QByteArray& name : *names)
            if (regularAt(work, name))
                placed = ::renameat(work, name.constData(), folder, name.constData()) == 0 && placed;
        if (!placed || ::fsync(folder) != 0)
            return false;
    }
    for (const QByteArray& name : entriesOf(work))
        if (name != RecordName && regularAt(work, name))
            ::unlinkat(work, name.constData(), 0);
    if (regularAt(work, RecordName))
        ::unlinkat(work, RecordName.constData(), 0);
    return ::unlinkat(folder, workName.constData(), AT_REMOVEDIR) == 0;
}

void finishIn(int folder) {
    for (const QByteArray& name : entriesOf(folder)) {
        if (!name.startsWith(WorkPrefix) || name.size() != WorkNameSize)
            continue;
        const Fd work(::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        // A live replacement holds its work folder.
        if (work && ::flock(work.get(), LOCK_EX | LOCK_NB) == 0)
            finish(folder, name, work.get());
    }
}

} // namespace

void finishReplacements(const QString& folder) {
    const Fd dir(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir)
        finishIn(dir.get());
}

bool replaceFiles(const QList<FileContent>& files) {
    if (files.isEmpty())
        return true;
    const QString folderPath = QFileInfo(files.first().path).absolutePath();
    QList<QByteArray> names;
    for (const FileContent& file : files) {
        if (QFileInfo(file.path).absolutePath() != folderPath)
            return false;
        names << QFile::encodeName(QFileInfo(file.path).fileName());
    }
    QDir().mkpath(folderPath);
    const Fd folder(::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder)
        return false;
    finishIn(folder.get());

    QList<mode_t> modes;
    for (const QByteArray& name : std::as_const(names)) {
        struct stat st {};
        if (::fstatat(folder.get(), name.constData(), &st, 0) != 0) {
            modes << mode_t(0644);
            continue;
        }
        if (S_ISDIR(st.st_mode))
            return false;
        modes << mode_t(st.st_mode & 07777);
    }
    QByteArray workPath = QFile::encodeName(folderPath) + '/' + WorkPrefix + "XXXXXX";
    if (!::mkdtemp(workPath.data()))
        return false;
    const QByteArray workName = workPath.mid(workPath.lastIndexOf('/') + 1);
    const Fd work(
        ::openat(folder.get(), workName.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    bool written = work && ::flock(work.get(), LOCK_EX | LOCK_NB) == 0;
    for (qsizetype i = 0; written && i < files.size(); ++i)
        written = writtenAt(work.get(), names[i], files[i].bytes, modes[i]);
    if (written && files.size() > 1)
        written = writtenAt(work.get(), RecordName, names.join('\n') + '\n' + RecordEnd + '\n', 0600);
    if (written)
        written = ::fsync(work.get()) == 0;
    if (!written) {
        if (work)
            ::unlinkat(work.get(), RecordName.constData(), 0);
        if (!work || !finish(folder.get(), workName, work.get()))
            ::rmdir(workPath.constData());
        return false;
    }
    // Decided: from here on a kill is carried through by the next finishReplacements.
    bool placed = true;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (::renameat(work.get(), names[i].constData(), folder.get(), names[i].constData()) == 0)
            continue;
        // Nothing is in place yet: the replacement can still be withdrawn.
        if (i == 0 && (files.size() == 1 || (::unlinkat(work.get(), RecordName.constData(), 0) == 0 &&
                                             ::fsync(work.get()) == 0))) {
            finish(folder.get(), workName, work.get());
            return false;
        }
        placed = false;
    }
    placed = ::fsync(folder.get()) == 0 && placed;
    return finish(folder.get(), workName, work.get()) && placed;
}

} // namespace os
