#include "platform/engine/TableSwap.h"

#include "platform/engine/EngineError.h"
#include "platform/engine/FileLock.h"
#include "platform/engine/FolderFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace engine {

namespace {

using detail::entriesOf;
using detail::Entry;
using detail::Fd;
using detail::kindAt;
using detail::kindOf;
using detail::openFolder;
using detail::openFolderAt;
using detail::openRegularAt;
using detail::printable;
using detail::readUpTo;
using detail::systemError;

const QByteArray RecordName = ".drovana-swap";
const QByteArray Header = "drovana table swap 1";
const QByteArray WorkWord = "work ";
const QByteArray AsideWord = "aside ";
const QByteArray PutWord = "put ";
const QByteArray RemoveWord = "remove ";
const QByteArray EndLine = "end";
// Written once the moves are through, or undone after a failure: what is left is only to clear away.
const QByteArray DoneLine = "done";
const QByteArray UndoneLine = "undone";
const QByteArray JournalSuffix = "-journal";
const QByteArray NewFolder = "new";
const QByteArray OldFolder = "old";
// The work folder as the swap names it: inside the folder, or with "../" beside it.
const QRegularExpression WorkLine(QStringLiteral("^(\\.\\./)?(\\.drovana-[0-9]{1,10}-[0-9a-f]{16})$"));
// No line of a record is longer: the longest is a journal set aside.
constexpr qsizetype MaxLine = 512;

// A failed system call, told with its own errno: read here, before another call can change it.
[[noreturn]] void fail(const QString& what, const QString& path) {
    const int code = errno;
    EngineError e(ErrorCategory::Io,
                  QStringLiteral("%1 %2: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(code))));
    e.setSystemCode(code);
    throw e;
}

void syncFd(int fd, const QString& what) {
    if (fd >= 0 && ::fsync(fd) != 0)
        fail(QStringLiteral("Nie można zsynchronizować"), what);
}

void append(int fd, const QByteArray& lines, const QString& record) {
    for (qsizetype done = 0; done < lines.size();) {
        const ssize_t n = ::write(fd, lines.constData() + done, size_t(lines.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            fail(QStringLiteral("Nie można zapisać"), record);
        done += n;
    }
    if (::fsync(fd) != 0)
        fail(QStringLiteral("Nie można zsynchronizować"), record);
}

} // namespace

namespace detail {
// The directories a swap works in, each opened once; every move and removal is by name inside them.
struct SwapFolders {
    Fd folder;
    Fd base; // where the work folder lies: the folder, or its parent
    Fd work;
    Fd neu;
    Fd old;
    // The sub-folders that names "sub/file" reach into: the folder's own, and theirs in "new" and "old".
    struct Sub {
        QByteArray name;
        Fd folder;
        Fd neu;
        Fd old;
    };
    std::vector<Sub> subs;
};
} // namespace detail

namespace {

using detail::SwapFolders;

// One rename of the swap. Aside: the folder's file into "old"; put: the staged file into the folder. A file
// the swap removes is set aside with nothing put in its place, and goes with the work folder.
struct Move {
    bool aside;
    QByteArray name;
    int replaced = -1;    // a put: the move that set the folder's file of its name aside, if any
    bool undoable = true; // false for a put that a record says nothing was set aside for
    bool removal = false;
};

// Where a swap's files lie: the folder, "new" or "old".
enum class Place { Folder, New, Old };

// The sub-folder a name "sub/file" lies in; empty for a file of the folder itself.
QByteArray subOf(const QByteArray& name) {
    const qsizetype slash = name.indexOf('/');
    return slash < 0 ? QByteArray() : name.left(slash);
}

// A place's directory, or that of its sub-folder; -1 when it is not open.
int dirOf(const SwapFolders& f, Place p, const QByteArray& sub = {}) {
    const auto pick = [p](const Fd& folder, const Fd& neu, const Fd& old) {
        return (p == Place::Folder ? folder : p == Place::New ? neu : old).get();
    };
    if (sub.isEmpty())
        return pick(f.folder, f.neu, f.old);
    for (const SwapFolders::Sub& s : f.subs)
        if (s.name == sub)
            return pick(s.folder, s.neu, s.old);
    return -1;
}

// The directory a name lies in at a place, and the name's last part.
std::pair<int, QByteArray> locate(const SwapFolders& f, Place p, const QByteArray& name) {
    const QByteArray sub = subOf(name);
    return {dirOf(f, p, sub), sub.isEmpty() ? name : name.mid(sub.size() + 1)};
}

bool opened(const SwapFolders& f, Place p, const QByteArray& name) {
    return locate(f, p, name).first >= 0;
}

Entry kindIn(const SwapFolders& f, Place p, const QByteArray& name) {
    const auto [dir, file] = locate(f, p, name);
    return kindAt(dir, file);
}

bool renameIn(const SwapFolders& f, Place from, Place to, const QByteArray& name) {
    const auto [fromDir, fromFile] = locate(f, from, name);
    const auto [toDir, toFile] = locate(f, to, name);
    return ::renameat(fromDir, fromFile.constData(), toDir, toFile.constData()) == 0;
}

// The directories of a place, its sub-folders' included, for a sync.
std::vector<int> foldersOf(const SwapFolders& f, Place p) {
    std::vector<int> dirs{dirOf(f, p)};
    for (const SwapFolders::Sub& s : f.subs)
        dirs.push_back(dirOf(f, p, s.name));
    return dirs;
}

Place fromOf(const Move& m) {
    return m.aside ? Place::Folder : Place::New;
}

Place toOf(const Move& m) {
    return m.aside ? Place::Old : Place::Folder;
}

QByteArray linesOf(const std::vector<Move>& moves) {
    QByteArray lines;
    for (const Move& m : moves)
        lines += (m.removal ? RemoveWord : m.aside ? AsideWord : PutWord) + m.name + '\n';
    return lines;
}

// Puts back the moves made, last first; false when one could not be put back.
bool undo(const SwapFolders& f, const std::vector<Move>& moves, std::vector<bool>& made) {
    bool whole = true;
    for (size_t i = moves.size(); i-- > 0;) {
        const Move& m = moves[i];
        if (!made[i])
            continue;
        // A file put where the folder had none stays: the folder is not what it was.
        if (!m.undoable) {
            whole = false;
            continue;
        }
        const Place from = fromOf(m);
        const Place to = toOf(m);
        if (opened(f, from, m.name) && kindIn(f, to, m.name) == Entry::File &&
            kindIn(f, from, m.name) == Entry::Missing && renameIn(f, to, from, m.name))
            made[i] = false;
        else
            whole = false;
    }
    return whole;
}

// Makes the moves not made yet, in order, each of a regular file onto a free name. On failure the moves
// made are undone; undone tells whether that succeeded.
bool carryOut(const SwapFolders& f, const std::vector<Move>& moves, std::vector<bool>& made, QString& error,
              int& code, bool& undone) {
    code = 0;
    for (size_t i = 0; i < moves.size(); ++i) {
        const Move& m = moves[i];
        if (made[i])
            continue;
        const Place from = fromOf(m);
        const Place to = toOf(m);
        const QString name = QFile::decodeName(m.name);
        const Entry source = kindIn(f, from, m.name);
        const bool free = opened(f, to, m.name) && kindIn(f, to, m.name) == Entry::Missing;
        if (source == Entry::File && free) {
            if (renameIn(f, from, to, m.name)) {
                made[i] = true;
                continue;
            }
            code = errno;
        }
        error =
            source != Entry::File ? QStringLiteral("Brak przygotowanego pliku: ") + name
            : !opened(f, to, m.name)
                ? QStringLiteral("Nie można przenieść pliku tabeli %1: nie ma folderu docelowego").arg(name)
            : !free ? QStringLiteral("Nie można przenieść pliku tabeli %1: w miejscu docelowym już jest plik")
                          .arg(name)
                    : QStringLiteral("Nie można przenieść pliku tabeli %1: %2")
                          .arg(name, QString::fromLocal8Bit(std::strerror(code)));
        undone = undo(f, moves, made);
        return false;
    }
    return true;
}

// Holds every file of the folder that the moves not made yet replace, exclusively, for as long as the
// result lives.
std::vector<std::unique_ptr<detail::FileLock>> holdTargets(const QString& folder, const SwapFolders& f,
                                                           const std::vector<Move>& moves,
                                                           const std::vector<bool>& made) {
    std::vector<std::unique_ptr<detail::FileLock>> held;
    for (size_t i = 0; i < moves.size(); ++i) {
        const Move& m = moves[i];
        if (made[i] || m.aside || kindIn(f, Place::Folder, m.name) != Entry::File)
            continue;
        const QString path = folder + QLatin1Char('/') + QFile::decodeName(m.name);
        detail::releaseEverywhere(path);
        held.push_back(std::make_unique<detail::FileLock>());
        held.back()->acquire(path, detail::FileLock::Exclusive);
    }
    return held;
}

// Whether a file set aside in "old" stays there: a table the folder lacks, which may be its only copy, and
// its journal, without which that copy may be torn. A file the swap removed goes.
bool keptAside(const SwapFolders& f, const QByteArray& name, const QSet<QByteArray>& tables,
               const QSet<QByteArray>& removed) {
    const QByteArray table =
        name.endsWith(JournalSuffix) && tables.contains(name.chopped(JournalSuffix.size()))
            ? name.chopped(JournalSuffix.size())
            : name;
    return tables.contains(table) && !removed.contains(table) &&
           kindIn(f, Place::Folder, table) != Entry::File;
}

// Removes the regular files of "new" and "old" by name, then the three folders as they come empty: nothing
// else, nothing by path.
void clearWork(const SwapFolders& f, const QByteArray& workName, const QSet<QByteArray>& tables,
               const QSet<QByteArray>& removed) {
    std::vector<QByteArray> subs{QByteArray()};
    for (const SwapFolders::Sub& s : f.subs)
        subs.push_back(s.name);
    for (const Place place : {Place::New, Place::Old})
        for (const QByteArray& sub : subs) {
            const int dir = dirOf(f, place, sub);
            for (const QByteArray& file : entriesOf(dir)) {
                const QByteArray name = sub.isEmpty() ? file : sub + '/' + file;
                if (kindAt(dir, file) == Entry::File &&
                    (place != Place::Old || !keptAside(f, name, tables, removed)))
                    ::unlinkat(dir, file.constData(), 0);
            }
            if (!sub.isEmpty())
                ::unlinkat(dirOf(f, place), sub.constData(), AT_REMOVEDIR);
        }
    if (f.work) {
        ::unlinkat(f.work.get(), NewFolder.constData(), AT_REMOVEDIR);
        ::unlinkat(f.work.get(), OldFolder.constData(), AT_REMOVEDIR);
    }
    if (f.base && !workName.isEmpty())
        ::unlinkat(f.base.get(), workName.constData(), AT_REMOVEDIR);
}

QSet<QByteArray> encodedNames(const QStringList& names) {
    QSet<QByteArray> out;
    for (const QString& name : names)
        out.insert(QFile::encodeName(name));
    return out;
}

// The sub-folders that names reach into.
QList<QByteArray> subsOf(const QSet<QByteArray>& names) {
    QSet<QByteArray> subs;
    for (const QByteArray& name : names)
        if (!subOf(name).isEmpty())
            subs.insert(subOf(name));
    QList<QByteArray> sorted(subs.begin(), subs.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QString recordPath(const QString& folder) {
    return folder + QLatin1Char('/') + QFile::decodeName(RecordName);
}

// The mount a directory lies on: a rename between two mounts fails (EXDEV) even on one file system.
QByteArray mountOf(int fd) {
    QFile info(QStringLiteral("/proc/self/fdinfo/%1").arg(fd));
    if (!info.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : info.readAll().split('\n'))
        if (line.startsWith("mnt_id:"))
            return line.mid(7).trimmed();
    return {};
}

// The folder a swap beside folder makes its work folder in: the real parent of the folder (a folder that is a
// link lies elsewhere than the link), when it is on the folder's mount; invalid otherwise, as for the root of
// a mount. path becomes its path.
Fd realParentOf(int folderFd, const QString& folder, QString& path) {
    const QString real = QFileInfo(folder).canonicalFilePath();
    if (real.isEmpty() || real == QLatin1String("/"))
        return {};
    path = QFileInfo(real).absolutePath();
    Fd parent = openFolder(path);
    struct stat own {
    }, above{}, named{};
    // The parent must hold the folder under its name, and on the same mount.
    if (!parent || ::fstat(folderFd, &own) != 0 || ::fstat(parent.get(), &above) != 0 ||
        own.st_dev != above.st_dev || mountOf(folderFd) != mountOf(parent.get()) ||
        ::fstatat(parent.get(), QFile::encodeName(QFileInfo(real).fileName()).constData(), &named,
                  AT_SYMLINK_NOFOLLOW) != 0 ||
        named.st_dev != own.st_dev || named.st_ino != own.st_ino)
        return {};
    return parent;
}

// -------------------------------------------------------------------------------------------------------
// Reading a record

struct Plan {
    QByteArray work; // the work folder's name; empty when the record does not name it yet
    bool beside = false;
    std::vector<Move> moves;
    QSet<QByteArray> removed; // the files the swap removes
    bool complete = false;    // "end" was written: every staged file is on disk
    bool settled = false;     // "done" or "undone" was written
};

// Whether a line cut short by a crash could have grown into one of a record.
bool couldBeCut(const QByteArray& cut) {
    if (cut.size() > MaxLine || cut.contains('\0'))
        return false;
    for (const QByteArray& start :
         {Header, WorkWord, AsideWord, PutWord, RemoveWord, EndLine, DoneLine, UndoneLine})
        if (start.startsWith(cut) || (start.endsWith(' ') && cut.startsWith(start)))
            return true;
    return false;
}

// Reads a record in the shape TableSwap writes it; false, with why, for any other.
bool readPlan(const QByteArray& bytes, TableSwap::WorkFolder where, const QSet<QByteArray>& tables,
              Plan& plan, QString& why) {
    const auto refuse = [&why](const QString& what) {
        why = what;
        return false;
    };
    QList<QByteArray> lines = bytes.split('\n');
    if (!couldBeCut(lines.takeLast())) // what follows the last line break was cut short by a crash
        return refuse(QStringLiteral("jego ostatni wiersz nie jest wierszem zapisu"));
    if (lines.isEmpty())
        return true; // nothing was written but the record
    if (lines[0] != Header)
        return refuse(QStringLiteral("nie zaczyna się od nagłówka"));
    if (lines.size() < 2)
        return true; // the work folder was not named yet
    const QRegularExpressionMatch work =
        lines[1].startsWith(WorkWord) ? WorkLine.match(QString::fromLatin1(lines[1].mid(WorkWord.size())))
                                      : QRegularExpressionMatch();
    // A swap beside a folder that is the root of its mount makes its work folder inside.
    if (!work.hasMatch() || (work.hasCaptured(1) && where != TableSwap::WorkFolder::Beside))
        return refuse(QStringLiteral("nie wskazuje folderu roboczego, a wymiana w tym folderze go tworzy"));
    plan.work = work.captured(2).toLatin1();
    plan.beside = work.hasCaptured(1);

    // Each name once: its file and its journal set aside, those of the two the folder had, then its put.
    QSet<QByteArray> used;
    QByteArray open; // the name whose put is due
    bool journalAside = false;
    qsizetype i = 2;
    for (; i < lines.size() && !plan.complete; ++i) {
        const QByteArray& line = lines[i];
        if (line == EndLine) {
            if (!open.isEmpty())
                return refuse(QStringLiteral("plik odłożono, a na jego miejsce niczego nie wstawiono"));
            plan.complete = true;
            continue;
        }
        if (line.startsWith(RemoveWord)) {
            const QByteArray name = line.mid(RemoveWord.size());
            if (!open.isEmpty() || !tables.contains(name) || used.contains(name))
                return refuse(QStringLiteral("a file is removed out of order or is none of the folder's"));
            plan.moves.push_back({true, name, -1, true, true});
            plan.removed.insert(name);
            used.insert(name);
            continue;
        }
        const bool aside = line.startsWith(AsideWord);
        if (!aside && !line.startsWith(PutWord))
            return refuse(QStringLiteral("wiersz nie jest krokiem wymiany"));
        const QByteArray name = line.mid(aside ? AsideWord.size() : PutWord.size());
        if (aside) {
            const bool journal =
                name.endsWith(JournalSuffix) && tables.contains(name.chopped(JournalSuffix.size()));
            const QByteArray table = journal ? name.chopped(JournalSuffix.size()) : name;
            const bool follows =
                open.isEmpty() ? !used.contains(table) : open == table && journal && !journalAside;
            if (!tables.contains(table) || !follows)
                return refuse(QStringLiteral("plik odłożono nie po kolei lub nie należy do folderu"));
            plan.moves.push_back({true, name, -1, true});
            open = table;
            journalAside = journal;
            used.insert(table);
        } else {
            if (!tables.contains(name) || (open.isEmpty() ? used.contains(name) : open != name))
                return refuse(QStringLiteral("plik wstawiono nie po kolei lub nie należy do folderu"));
            Move put{false, name, -1, true};
            for (size_t m = plan.moves.size(); m-- > 0 && plan.moves[m].aside;)
                if (plan.moves[m].name == name)
                    put.replaced = int(m);
            // Without a file set aside, the files cannot tell whether it was put in place.
            put.undoable = put.replaced >= 0;
            plan.moves.push_back(put);
            used.insert(name);
            open.clear();
            journalAside = false;
        }
    }
    if (i < lines.size()) {
        plan.settled = lines[i] == DoneLine || lines[i] == UndoneLine;
        if (!plan.settled || i + 1 < lines.size())
            return refuse(QStringLiteral("po jego końcu są dalsze wiersze"));
    }
    if (!plan.complete) { // nothing moved yet
        plan.moves.clear();
        plan.removed.clear();
    }
    return true;
}

// The first lines of a record for the log, printable.
QString headOf(int fd) {
    char buffer[320];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    QByteArray head(buffer, n > 0 ? qsizetype(n) : 0);
    const QList<QByteArray> lines = head.split('\n');
    return printable(lines.mid(0, 6).join(" | "));
}

// Sets a record that is refused aside under a name of its own beside the folder's files.
RecoveredSwap refuseRecord(int folder, const QString& reason, const QString& head) {
    RecoveredSwap refused{TswapRecovery::Refused, reason, head, {}};
    const QByteArray aside =
        RecordName + "-refused-" +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + '-' +
        QByteArray::number(QRandomGenerator::system()->generate(), 16);
    if (::renameat(folder, RecordName.constData(), folder, aside.constData()) == 0) {
        refused.setAside = QFile::decodeName(aside);
        ::fsync(folder);
    }
    return refused;
}

// What a move of a record has come to on disk.
enum class Step { Done, Due, Impossible };

Step stepOf(const SwapFolders& f, const Move& m, const std::vector<Step>& before) {
    if (m.aside) {
        // "old" starts empty: a file there was set aside already.
        if (kindIn(f, Place::Old, m.name) == Entry::File)
            return Step::Done;
        return kindIn(f, Place::Folder, m.name) == Entry::File ? Step::Due : Step::Impossible;
    }
    if (kindIn(f, Place::New, m.name) == Entry::File)
        return Step::Due;
    // Gone from "new": put in place, unless the folder's own file still stands there.
    const bool own = m.replaced >= 0 && before[size_t(m.replaced)] != Step::Done;
    return kindIn(f, Place::Folder, m.name) == Entry::File && !own ? Step::Done : Step::Due;
}

} // namespace

// -------------------------------------------------------------------------------------------------------
// The swap

TableSwap::TableSwap(const QString& folder, WorkFolder where, const QStringList& names)
    : folder_(QDir::cleanPath(folder)), names_(names), places_(std::make_unique<SwapFolders>()) {
    for (const QString& name : names) {
        const QStringList parts = name.split(QLatin1Char('/'));
        if (parts.size() > 2 || parts.contains(QString()) || parts.contains(QStringLiteral(".")) ||
            parts.contains(QStringLiteral("..")))
            throw EngineError(ErrorCategory::Io,
                              QStringLiteral("To nie jest plik do wymiany w folderze: ") + name);
    }
    SwapFolders& f = *places_;
    f.folder = openFolder(folder_);
    if (!f.folder)
        fail(QStringLiteral("Nie można otworzyć folderu"), folder_);
    if (kindAt(f.folder.get(), RecordName) != Entry::Missing) {
        const RecoveredSwap earlier = recoverTableSwap(folder_, where, names);
        if (earlier.state == TswapRecovery::Refused)
            throw EngineError(
                ErrorCategory::Io,
                QStringLiteral("Zapis wymiany tabel folderu %1 odrzucono (%2) i odłożono jako %3")
                    .arg(folder_, earlier.reason, earlier.setAside));
    }
    const QString record = recordPath(folder_);
    record_ = ::openat(f.folder.get(), RecordName.constData(),
                       O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (record_ < 0) {
        if (errno == EEXIST)
            throw EngineError(ErrorCategory::FileInUse,
                              QStringLiteral("Inny program wymienia tabele folderu ") + folder_);
        fail(QStringLiteral("Nie można utworzyć"), record);
    }
    struct stat held {
    }, named{};
    // The name must still lead to the file locked: another process may have cleared it away in between.
    if (::flock(record_, LOCK_EX | LOCK_NB) != 0 || ::fstat(record_, &held) != 0 ||
        ::fstatat(f.folder.get(), RecordName.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino) {
        ::close(record_);
        throw EngineError(ErrorCategory::FileInUse,
                          QStringLiteral("Inny program wymienia tabele folderu ") + folder_);
    }
    QString parent;
    if (where == WorkFolder::Beside)
        f.base = realParentOf(f.folder.get(), folder_, parent);
    const bool beside = bool(f.base);
    if (!beside) {
        parent = folder_;
        f.base = openFolderAt(f.folder.get(), ".");
    }
    const QByteArray name = QStringLiteral(".drovana-%1-%2")
                                .arg(QCoreApplication::applicationPid())
                                .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'))
                                .toLatin1();
    work_ = parent + QLatin1Char('/') + QString::fromLatin1(name);
    try {
        if (!f.base)
            fail(QStringLiteral("Nie można otworzyć folderu"), parent);
        // Named before it is made: a crash leaves nothing the record does not name.
        append(record_, Header + '\n' + WorkWord + (beside ? "../" : "") + name + '\n', record);
        syncFd(f.folder.get(), folder_);
        const auto make = [](int at, const QByteArray& sub, const QString& path) {
            if (::mkdirat(at, sub.constData(), 0700) != 0)
                fail(QStringLiteral("Nie można utworzyć folderu"), path);
            Fd made = openFolderAt(at, sub);
            if (!made)
                fail(QStringLiteral("Nie można otworzyć folderu"), path);
            return made;
        };
        f.work = make(f.base.get(), name, work_);
        f.neu = make(f.work.get(), NewFolder, staging());
        f.old = make(f.work.get(), OldFolder, work_ + QStringLiteral("/old"));
        for (const QByteArray& sub : subsOf(encodedNames(names))) {
            SwapFolders::Sub& s = f.subs.emplace_back();
            s.name = sub;
            s.folder = openFolderAt(f.folder.get(), sub);
            if (!s.folder)
                fail(QStringLiteral("Nie można otworzyć folderu"),
                     folder_ + QLatin1Char('/') + QFile::decodeName(sub));
            s.neu = make(f.neu.get(), sub, staging() + QLatin1Char('/') + QFile::decodeName(sub));
            s.old = make(f.old.get(), sub, work_ + QStringLiteral("/old/") + QFile::decodeName(sub));
        }
    } catch (...) {
        try {
            clearAway();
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
            clearAway();
        } catch (const EngineError&) {
            // What is left is cleared at the next opening of the folder.
        }
    ::close(record_);
}

// Removes the work folder and then the record, which this swap holds locked.
void TableSwap::clearAway() {
    const SwapFolders& f = *places_;
    clearWork(f, QFileInfo(work_).fileName().toLatin1(), encodedNames(names_), removed_);
    ::unlinkat(f.folder.get(), RecordName.constData(), 0);
    syncFd(f.folder.get(), folder_);
}

QString TableSwap::staging() const {
    return work_ + QStringLiteral("/new");
}

void TableSwap::commit(const QStringList& names, const QStringList& removed) {
    const SwapFolders& f = *places_;
    std::vector<Move> moves;
    QSet<QString> given;
    for (const QString& name : names + removed) {
        if (!names_.contains(name) || given.contains(name))
            throw EngineError(ErrorCategory::Io,
                              QStringLiteral("To nie jest plik do wymiany w folderze: ") + name);
        given.insert(name);
    }
    for (const QString& name : names) {
        const QByteArray file = QFile::encodeName(name);
        int replaced = -1;
        // A journal must not meet the file that replaces the one it belongs to.
        for (const QByteArray& aside : {file, file + JournalSuffix}) {
            const Entry kind = kindIn(f, Place::Folder, aside);
            if (kind == Entry::Missing)
                continue;
            if (kind != Entry::File)
                throw EngineError(ErrorCategory::Io,
                                  QStringLiteral("Plik tabeli nie jest zwykłym plikiem: ") +
                                      QFile::decodeName(aside));
            if (aside == file)
                replaced = int(moves.size());
            moves.push_back({true, aside, -1, true});
        }
        if (kindIn(f, Place::New, file) != Entry::File)
            throw EngineError(ErrorCategory::Io, QStringLiteral("Brak przygotowanego pliku: ") + staging() +
                                                     QLatin1Char('/') + name);
        moves.push_back({false, file, replaced, true});
    }
    for (const QString& name : removed) {
        const QByteArray file = QFile::encodeName(name);
        const Entry kind = kindIn(f, Place::Folder, file);
        if (kind == Entry::Missing)
            continue;
        if (kind != Entry::File)
            throw EngineError(ErrorCategory::Io, QStringLiteral("Plik nie jest zwykłym plikiem: ") + name);
        moves.push_back({true, file, -1, true, true});
        removed_.insert(file);
    }
    const QString record = recordPath(folder_);
    const QByteArray lines = linesOf(moves) + EndLine + '\n';
    struct stat written {};
    if (::fstat(record_, &written) != 0 ||
        written.st_size + lines.size() + UndoneLine.size() + 1 > MaxSwapRecordSize)
        throw EngineError(ErrorCategory::Io,
                          QStringLiteral("Zbyt wiele plików na jedną wymianę w folderze ") + folder_);
    std::vector<bool> made(moves.size(), false);
    const auto held = holdTargets(folder_, f, moves, made);
    for (const Move& m : moves)
        if (!m.aside) {
            const auto [dir, file] = locate(f, Place::New, m.name);
            const Fd staged(::openat(dir, file.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
            if (!staged || ::fsync(staged.get()) != 0)
                fail(QStringLiteral("Nie można zsynchronizować"),
                     staging() + QLatin1Char('/') + QFile::decodeName(m.name));
        }
    for (const int dir : foldersOf(f, Place::New))
        syncFd(dir, staging());
    moving_ = true;
    append(record_, lines, record);
    // From here on the swap is carried through, by recoverTableSwap() if this process dies.
    QString error;
    int code = 0;
    bool undone = false;
    if (!carryOut(f, moves, made, error, code, undone)) {
        if (undone) {
            append(record_, UndoneLine + '\n', record);
            moving_ = false;
        }
        EngineError e(ErrorCategory::Io, error);
        e.setSystemCode(code);
        throw e;
    }
    // Every move is made: the swap is through whatever follows. Should "done" not be written (a full disk),
    // the record stays, and recoverTableSwap() finds the moves made and clears it away.
    try {
        for (const Place place : {Place::Folder, Place::New, Place::Old})
            for (const int dir : foldersOf(f, place))
                syncFd(dir, place == Place::Folder ? folder_ : work_);
        append(record_, DoneLine + '\n', record);
        moving_ = false;
    } catch (const EngineError&) {
    }
}

// -------------------------------------------------------------------------------------------------------
// Recovery

RecoveredSwap recoverTableSwap(const QString& requested, TableSwap::WorkFolder where,
                               const QStringList& names) {
    const QString folder = QDir::cleanPath(requested);
    SwapFolders f;
    f.folder = openFolder(folder);
    if (!f.folder)
        return {};
    const int at = f.folder.get();
    const Entry record = kindAt(at, RecordName);
    if (record == Entry::Missing)
        return {};
    if (record != Entry::File)
        return refuseRecord(at, QStringLiteral("zapis nie jest zwykłym plikiem"), kindOf(at, RecordName));
    struct stat held {
    }, named{};
    const Fd fd = openRegularAt(at, RecordName, held);
    if (!fd) {
        const QString error = systemError();
        const Entry now = kindAt(at, RecordName);
        return now == Entry::Missing ? RecoveredSwap{}
               : now == Entry::File ? refuseRecord(at, QStringLiteral("nie można odczytać zapisu: ") + error,
                                                   kindOf(at, RecordName))
                                    : refuseRecord(at, QStringLiteral("zapis nie jest zwykłym plikiem"),
                                                   kindOf(at, RecordName));
    }
    // Held by a swap still running; or gone in between, once that swap ended.
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 ||
        ::fstatat(at, RecordName.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
        held.st_dev != named.st_dev || held.st_ino != named.st_ino)
        return {};
    if (held.st_size > MaxSwapRecordSize)
        return refuseRecord(at, QStringLiteral("zapis ma %1 bajtów").arg(held.st_size), headOf(fd.get()));
    QByteArray bytes;
    if (!readUpTo(fd.get(), MaxSwapRecordSize, bytes))
        fail(QStringLiteral("Nie można odczytać"), recordPath(folder));
    const qsizetype read = bytes.size();
    const QSet<QByteArray> tables = encodedNames(names);
    Plan plan;
    QString why;
    if (read > MaxSwapRecordSize)
        why = QStringLiteral("zapis urósł ponad %1 bajtów").arg(MaxSwapRecordSize);
    else if (readPlan(bytes, where, tables, plan, why))
        why.clear();
    const auto refuse = [&](const QString& reason) { return refuseRecord(at, reason, headOf(fd.get())); };
    if (!why.isEmpty())
        return refuse(why);

    // The work folder and its two folders are real folders, or not there.
    if (!plan.work.isEmpty()) {
        QString parent;
        f.base = plan.beside ? realParentOf(at, folder, parent) : openFolderAt(at, ".");
        const Entry work = kindAt(f.base.get(), plan.work);
        if (work == Entry::Folder)
            f.work = openFolderAt(f.base.get(), plan.work);
        if (work != Entry::Missing && !f.work)
            return refuse(QStringLiteral("jego folder roboczy nie jest folderem"));
        for (const auto& [sub, place] : {std::pair{NewFolder, &f.neu}, std::pair{OldFolder, &f.old}}) {
            const Entry kind = kindAt(f.work.get(), sub);
            if (kind == Entry::Folder)
                *place = openFolderAt(f.work.get(), sub);
            if (kind != Entry::Missing && !*place)
                return refuse(
                    QStringLiteral("jego folder %1 nie jest folderem").arg(QString::fromLatin1(sub)));
        }
    }
    for (const QByteArray& sub : subsOf(tables)) {
        SwapFolders::Sub& s = f.subs.emplace_back();
        s.name = sub;
        for (const auto& [dir, place] :
             {std::pair{at, &s.folder}, std::pair{f.neu.get(), &s.neu}, std::pair{f.old.get(), &s.old}}) {
            const Entry kind = kindAt(dir, sub);
            if (kind == Entry::Folder)
                *place = openFolderAt(dir, sub);
            if (kind != Entry::Missing && !*place)
                return refuse(QStringLiteral("jego folder %1 nie jest folderem").arg(QFile::decodeName(sub)));
        }
    }

    RecoveredSwap result;
    result.state = TswapRecovery::Cleared;
    if (plan.complete && !plan.settled) {
        const std::vector<Move>& moves = plan.moves;
        for (const Move& m : moves)
            for (const Place place : {Place::Folder, Place::New, Place::Old})
                if (const Entry kind = kindIn(f, place, m.name);
                    kind != Entry::Missing && kind != Entry::File)
                    return refuse(
                        QStringLiteral("%1 nie jest zwykłym plikiem").arg(QFile::decodeName(m.name)));
        // Per name the moves made are its first ones; names do not meet, so a failed undo may leave any mix.
        std::vector<Step> steps;
        std::vector<bool> made;
        QSet<QByteArray> due;
        for (const Move& m : moves) {
            steps.push_back(stepOf(f, m, steps));
            const QByteArray table = tables.contains(m.name) ? m.name : m.name.chopped(JournalSuffix.size());
            if (steps.back() == Step::Impossible || (steps.back() == Step::Done && due.contains(table)))
                return refuse(
                    QStringLiteral("pliki nie zgadzają się z nim przy %1").arg(QFile::decodeName(m.name)));
            if (steps.back() == Step::Due)
                due.insert(table);
            made.push_back(steps.back() == Step::Done);
        }
        bool finishable = true;
        for (size_t i = 0; i < moves.size(); ++i)
            finishable = finishable &&
                         (made[i] || (opened(f, moves[i].aside ? Place::Old : Place::New, moves[i].name) &&
                                      kindIn(f, fromOf(moves[i]), moves[i].name) == Entry::File));
        if (finishable) {
            const auto held = holdTargets(folder, f, moves, made);
            QString error;
            int code = 0;
            bool undone = false;
            if (carryOut(f, moves, made, error, code, undone))
                result.state = TswapRecovery::Finished;
            else if (undone)
                result.state = TswapRecovery::Undone;
            else {
                EngineError e(ErrorCategory::Io, error);
                e.setSystemCode(code);
                throw e;
            }
        } else {
            // Back, then: only when every file put in place can be taken back and every name shows whether
            // its moves were made.
            const auto puts =
                std::count_if(moves.begin(), moves.end(), [](const Move& m) { return !m.aside; });
            for (size_t i = 0; i < moves.size(); ++i) {
                const Move& m = moves[i];
                if (m.aside)
                    continue;
                const QString name = QFile::decodeName(m.name);
                if (made[i] && !m.undoable)
                    return refuse(
                        QStringLiteral("%1 wstawiono tam, gdzie folder go nie miał, i nie można tego cofnąć")
                            .arg(name));
                if (made[i] && !opened(f, Place::New, m.name))
                    return refuse(QStringLiteral("przygotowanego pliku nie ma, a wraz z nim folderu, z "
                                                 "którego można by go przywrócić"));
                // Its staged file gone and the folder's own not set aside: either nothing of the name moved,
                // or both its moves were made and the file set aside is gone too. Only a name alone is whole
                // either way.
                if (!made[i] && m.replaced >= 0 && !made[size_t(m.replaced)] &&
                    kindIn(f, Place::New, m.name) != Entry::File && puts > 1)
                    return refuse(
                        QStringLiteral("z plików nie wynika, czy %1 wstawiono na miejsce").arg(name));
            }
            if (!undo(f, moves, made))
                throw EngineError(ErrorCategory::Io,
                                  QStringLiteral("Nie można przywrócić plików tabel folderu ") + folder);
            result.state = TswapRecovery::Undone;
        }
        for (const int dir : foldersOf(f, Place::Folder))
            syncFd(dir, folder);
    }
    clearWork(f, plan.work, tables, plan.removed);
    ::unlinkat(at, RecordName.constData(), 0);
    syncFd(at, folder);
    return result;
}

} // namespace engine
