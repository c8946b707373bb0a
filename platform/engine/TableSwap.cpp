#include "platform/engine/TableSwap.h"

#include "platform/engine/EngineError.h"
#include "platform/engine/FileLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {

namespace {

const QString RecordName = QStringLiteral(".drovana-swap");
const QByteArray Header = "drovana table swap 1";
const QString WorkPrefix = QStringLiteral(".drovana-");
const QByteArray EndLine = "end";
// Written once the moves are through, or undone after a failure: what is left is only to clear away.
const QByteArray DoneLine = "done";
const QByteArray UndoneLine = "undone";

QByteArray encoded(const QString& path) {
    return QFile::encodeName(path);
}

bool present(const QString& path) {
    struct stat st {};
    return ::lstat(encoded(path).constData(), &st) == 0;
}

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

[[noreturn]] void fail(const QString& what, const QString& path) {
    throw EngineError(ErrorCategory::Io, QStringLiteral("%1 %2: %3").arg(what, path, systemError()));
}

void sync(const QString& path, int flags) {
    const int fd = ::open(encoded(path).constData(), flags | O_CLOEXEC);
    if (fd < 0 || ::fsync(fd) != 0) {
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        errno = err;
        fail(QStringLiteral("Cannot sync"), path);
    }
    ::close(fd);
}

void syncFile(const QString& path) {
    sync(path, O_RDONLY | O_NOFOLLOW);
}

void syncFolder(const QString& path) {
    sync(path, O_RDONLY | O_DIRECTORY);
}

void append(int fd, const QByteArray& lines, const QString& record) {
    for (qsizetype done = 0; done < lines.size();) {
        const ssize_t n = ::write(fd, lines.constData() + done, size_t(lines.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(QStringLiteral("Cannot write"), record);
        done += n;
    }
    if (::fsync(fd) != 0)
        fail(QStringLiteral("Cannot sync"), record);
}

bool plainName(const QString& name) {
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QChar::Null);
}

// One rename of the swap. Aside: the folder's file into "old"; put: the staged file into the folder.
struct Move {
    bool aside;
    QString name;
    QString from;
    QString to;
};

struct Plan {
    QString work; // absolute
    std::vector<Move> moves;
    bool complete = false; // "end" was written: every staged file is on disk
    bool settled = false;  // "done" or "undone" was written
};

Move moveOf(bool aside, const QString& name, const QString& folder, const QString& work) {
    const QString inFolder = folder + QLatin1Char('/') + name;
    return aside ? Move{true, name, inFolder, work + QStringLiteral("/old/") + name}
                 : Move{false, name, work + QStringLiteral("/new/") + name, inFolder};
}

QString workLine(const QString& folder, const QString& work) {
    return QDir(folder).relativeFilePath(work);
}

// The work folder a record's line names, or empty when it names anything else.
QString workFolderOf(const QString& folder, const QString& line) {
    const QString name = line.startsWith(QLatin1String("../")) ? line.mid(3) : line;
    if (!plainName(name) || !name.startsWith(WorkPrefix) || name == RecordName)
        return {};
    return QDir::cleanPath(folder + QLatin1Char('/') + line);
}

Plan readPlan(const QString& folder, const QByteArray& bytes, const QString& record) {
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast(); // what follows the last line break was cut short by a crash
    Plan plan;
    if (lines.size() < 2)
        return plan; // the work folder was not made yet
    const auto refuse = [&record] {
        throw EngineError(ErrorCategory::Io, QStringLiteral("Not a table swap record: ") + record);
    };
    if (lines[0] != Header || !lines[1].startsWith("work "))
        refuse();
    plan.work = workFolderOf(folder, QString::fromUtf8(lines[1].mid(5)));
    if (plan.work.isEmpty())
        refuse();
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        if (line == EndLine) {
            plan.complete = true;
            plan.settled = i + 1 < lines.size() && (lines[i + 1] == DoneLine || lines[i + 1] == UndoneLine);
            break;
        }
        const bool aside = line.startsWith("aside ");
        if (!aside && !line.startsWith("put "))
            refuse();
        const QString name = QString::fromUtf8(line.mid(aside ? 6 : 4));
        if (!plainName(name))
            refuse();
        plan.moves.push_back(moveOf(aside, name, folder, plan.work));
    }
    if (!plan.complete)
        plan.moves.clear();
    return plan;
}

// Undoes the moves that were made, last first; false when one could not be undone.
bool undo(const std::vector<Move>& moves) {
    bool whole = true;
    for (auto it = moves.crbegin(); it != moves.crend(); ++it)
        if (present(it->to) && !present(it->from) &&
            ::rename(encoded(it->to).constData(), encoded(it->from).constData()) != 0)
            whole = false;
    return whole;
}

// Makes the moves not made yet, in order. A move is made when its source is gone and its destination is
// there, so a swap cut short anywhere is carried on from where it stood. On failure the moves made are
// undone; undone tells whether that succeeded.
bool carryOut(const std::vector<Move>& moves, QString& error, bool& undone) {
    for (const Move& m : moves) {
        const bool from = present(m.from);
        const bool to = present(m.to);
        // "old" starts empty: a file there was set aside already.
        if (m.aside ? to || !from : !from && to)
            continue;
        if (from && !to && ::rename(encoded(m.from).constData(), encoded(m.to).constData()) == 0)
            continue;
        error = !from ? QStringLiteral("Staged file is missing: ") + m.from
                : to  ? QStringLiteral("Cannot move table file %1: %2 exists").arg(m.from, m.to)
                      : QStringLiteral("Cannot move table file %1: %2").arg(m.from, systemError());
        undone = undo(moves);
        return false;
    }
    return true;
}

// Holds every file of the folder that the moves replace, exclusively, for as long as the result lives.
std::vector<std::unique_ptr<detail::FileLock>> holdTargets(const std::vector<Move>& moves) {
    std::vector<std::unique_ptr<detail::FileLock>> held;
    for (const Move& m : moves) {
        if (m.aside || !present(m.to))
            continue;
        const QString path = detail::regularTableFile(m.to);
        detail::releaseEverywhere(path);
        held.push_back(std::make_unique<detail::FileLock>());
        held.back()->acquire(path, detail::FileLock::Exclusive);
    }
    return held;
}

QString recordPath(const QString& folder) {
    return folder + QLatin1Char('/') + RecordName;
}

// Opens and locks the record of folder; -1 when there is none or another process holds it.
int lockRecord(const QString& folder, int flags) {
    const QByteArray name = encoded(recordPath(folder));
    const int fd = ::open(name.constData(), flags | O_RDWR | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0)
        return -1;
    struct stat held {
    }, named{};
    // The name must still lead to the file locked: a swap that ends removes its record in between.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(fd, &held) != 0 ||
        ::stat(name.constData(), &named) != 0 || held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Removes the work folder and then the record, which the caller holds locked.
void clearAway(const QString& folder, const QString& work) {
    if (!work.isEmpty())
        QDir(work).removeRecursively();
    ::unlink(encoded(recordPath(folder)).constData());
    syncFolder(folder);
}

} // namespace

TableSwap::TableSwap(const QString& folder, WorkFolder where) : folder_(QDir::cleanPath(folder)) {
    if (present(recordPath(folder_)))
        recoverTableSwap(folder_);
    record_ = lockRecord(folder_, O_CREAT | O_EXCL);
    if (record_ < 0) {
        if (errno == EEXIST || present(recordPath(folder_)))
            throw EngineError(ErrorCategory::FileInUse,
                              QStringLiteral("Another program is replacing the tables of ") + folder_);
        fail(QStringLiteral("Cannot create"), recordPath(folder_));
    }
    const QString parent = where == WorkFolder::Inside ? folder_ : QFileInfo(folder_).absolutePath();
    work_ = parent + QLatin1Char('/') + WorkPrefix +
            QStringLiteral("%1-%2")
                .arg(QCoreApplication::applicationPid())
                .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    try {
        // Named before it is made: a crash leaves nothing the record does not name.
        append(record_, Header + "\nwork " + workLine(folder_, work_).toUtf8() + '\n', recordPath(folder_));
        syncFolder(folder_);
        for (const QString& sub : {QString(), QStringLiteral("/new"), QStringLiteral("/old")})
            if (::mkdir(encoded(work_ + sub).constData(), 0700) != 0)
                fail(QStringLiteral("Cannot create folder"), work_ + sub);
    } catch (...) {
        try {
            clearAway(folder_, work_);
        } catch (const EngineError&) {
        }
        ::close(record_);
        throw;
    }
}

TableSwap::~TableSwap() {
    // A swap that failed between "end" and "done" without being undone is left for recoverTableSwap().
    if (!moving_)
        try {
            clearAway(folder_, work_);
        } catch (const EngineError&) {
            // What is left is cleared at the next opening of the folder.
        }
    ::close(record_);
}

QString TableSwap::staging() const {
    return work_ + QStringLiteral("/new");
}

void TableSwap::commit(const QStringList& names) {
    std::vector<Move> moves;
    QByteArray lines;
    for (const QString& name : names) {
        if (!plainName(name))
            throw EngineError(ErrorCategory::Io, QStringLiteral("Not a plain file name: ") + name);
        // A journal must not meet the file that replaces the one it belongs to.
        for (const QString& aside : {name, name + QStringLiteral("-journal")})
            if (present(folder_ + QLatin1Char('/') + aside)) {
                moves.push_back(moveOf(true, aside, folder_, work_));
                lines += "aside " + aside.toUtf8() + '\n';
            }
        moves.push_back(moveOf(false, name, folder_, work_));
        lines += "put " + name.toUtf8() + '\n';
    }
    const auto held = holdTargets(moves);
    for (const Move& m : moves)
        if (!m.aside) {
            if (!present(m.from))
                throw EngineError(ErrorCategory::Io, QStringLiteral("Staged file is missing: ") + m.from);
            syncFile(m.from);
        }
    syncFolder(staging());
    const QString record = recordPath(folder_);
    moving_ = true;
    append(record_, lines + EndLine + '\n', record);
    // From here on the swap is carried through, by recoverTableSwap() if this process dies.
    QString error;
    bool undone = false;
    if (!carryOut(moves, error, undone)) {
        if (undone) {
            append(record_, UndoneLine + '\n', record);
            moving_ = false;
        }
        throw EngineError(ErrorCategory::Io, error);
    }
    for (const QString& moved : {folder_, staging(), work_ + QStringLiteral("/old")})
        syncFolder(moved);
    append(record_, DoneLine + '\n', record);
    moving_ = false;
}

TswapRecovery recoverTableSwap(const QString& requested) {
    const QString folder = QDir::cleanPath(requested);
    const int fd = lockRecord(folder, 0);
    if (fd < 0)
        return TswapRecovery::None;
    const auto release = qScopeGuard([fd] { ::close(fd); });
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        fail(QStringLiteral("Cannot read"), recordPath(folder));
    const Plan plan = readPlan(folder, file.readAll(), recordPath(folder));
    file.close();
    TswapRecovery result = TswapRecovery::Cleared;
    if (plan.complete && !plan.settled) {
        const auto held = holdTargets(plan.moves);
        QString error;
        bool undone = false;
        if (carryOut(plan.moves, error, undone))
            result = TswapRecovery::Finished;
        else if (undone)
            result = TswapRecovery::Undone;
        else
            throw EngineError(ErrorCategory::Io, error);
        syncFolder(folder);
    }
    clearAway(folder, plan.work);
    return result;
}

} // namespace engine
