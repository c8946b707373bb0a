// Staged table files put in place of a folder's, all or none, also across a crash.

#include "EngineFixture.h"

#include "platform/engine/EngineError.h"
#include "platform/engine/TableSwap.h"
#include "support/CrashPoint.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <optional>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

using engine::TableSwap;

} // namespace

class TableSwapTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(fresh.isValid());
        for (const QString& table : tables) {
            makeTable(table, costColumns);
            exec(QStringLiteral("INSERT INTO %1 (DATA) VALUES (1)").arg(table));
            engine::tablefile::create(fresh.filePath(table + ".DB"), costColumns, password);
            staged << contents(fresh.filePath(table + ".DB"));
        }
        db->close();
        writeBytes(file("naprawy") + "-journal", "stary dziennik");
        for (const QString& table : tables)
            before << contents(file(table));
        entries = folderEntries();
    }
    QStringList names() const {
        QStringList out;
        for (const QString& table : tables)
            out << table + ".DB";
        return out;
    }
    void stage(const TableSwap& swap) {
        for (const QString& table : tables)
            ASSERT_TRUE(QFile::copy(fresh.filePath(table + ".DB"), swap.staging() + "/" + table + ".DB"));
    }
    QStringList folderEntries() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    // The folder holds its own tables, or every staged one, and nothing of the swap.
    enum Side { Old, New, Mixed };
    Side side() const {
        int old = 0, neu = 0;
        for (int i = 0; i < tables.size(); ++i) {
            const QByteArray now = contents(file(tables[i]));
            old += now == before[i];
            neu += now == staged[i];
        }
        const bool journal = QFile::exists(file("naprawy") + "-journal");
        if (old == tables.size() && journal)
            return Old;
        return neu == tables.size() && !journal ? New : Mixed;
    }
    void expectUnchanged() {
        EXPECT_EQ(side(), Old);
        EXPECT_EQ(folderEntries(), entries);
    }

    const QStringList tables{"koszty", "naprawy", "szkody"};
    QTemporaryDir fresh;
    QList<QByteArray> before;
    QList<QByteArray> staged;
    QStringList entries;
};

TEST_F(TableSwapTest, ReplacesEveryFileAndSetsTheOldOnesAsideWithTheirJournals) {
    {
        TableSwap swap(dir.path(), TableSwap::WorkFolder::Inside, names());
        stage(swap);
        swap.commit(names());
        EXPECT_EQ(contents(swap.staging() + "/../old/naprawy.DB-journal"), QByteArray("stary dziennik"));
    }
    EXPECT_EQ(side(), New);
    entries.removeOne("naprawy.DB-journal");
    EXPECT_EQ(folderEntries(), entries);
    db->open();
    EXPECT_EQ(column("SELECT COUNT(*) FROM koszty"), QStringList{"0"});
}

TEST_F(TableSwapTest, RefusalsBeforeAnyMoveLeaveTheFolderAsItWas) {
    const struct {
        const char* what;
        std::function<void(TableSwap&)> commit;
        engine::ErrorCategory expected;
    } cases[] = {
        {"a staged file is missing",
         [&](TableSwap& swap) {
             QFile::remove(swap.staging() + "/szkody.DB");
             swap.commit(names());
         },
         engine::ErrorCategory::Io},
        {"another program holds a file",
         [&](TableSwap& swap) {
             const int fd = ::open(QFile::encodeName(file("szkody")).constData(), O_RDONLY);
             ASSERT_EQ(::flock(fd, LOCK_SH), 0);
             const auto closing = qScopeGuard([fd] { ::close(fd); });
             swap.commit(names());
         },
         engine::ErrorCategory::FileInUse},
        {"a name given twice", [&](TableSwap& swap) { swap.commit(names() << "koszty.DB"); },
         engine::ErrorCategory::Io},
        {"a name the swap was not made for", [&](TableSwap& swap) { swap.commit({"slowniki.DB"}); },
         engine::ErrorCategory::Io},
        {"another swap into the folder is under way",
         [&](TableSwap&) { TableSwap second(dir.path(), TableSwap::WorkFolder::Inside, names()); },
         engine::ErrorCategory::FileInUse},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            TableSwap swap(dir.path(), TableSwap::WorkFolder::Inside, names());
            stage(swap);
            c.commit(swap);
            ADD_FAILURE() << "no error raised";
        } catch (const engine::EngineError& e) {
            EXPECT_EQ(e.category(), c.expected) << e.message().toStdString();
        }
        expectUnchanged();
    }
}

// Killed at any rename, from the staging to the last move, the folder is whole again after the recovery that
// its next opening runs: its own files when the record was not complete, the staged ones after it.
TEST_F(TableSwapTest, ACrashAtAnyRenameLeavesTheOldOrTheNewFilesWhole) {
    const auto swapWith = [&](CrashPoint& crash) {
        try {
            TableSwap swap(dir.path(), TableSwap::WorkFolder::Inside, names());
            stage(swap);
            swap.commit(names());
        } catch (const engine::EngineError&) {
        }
        if (crash.reached())
            crash.restore();
    };
    int renames = 0;
    {
        CrashPoint counting({dir.path(), 0});
        swapWith(counting);
        renames = counting.renames();
    }
    ASSERT_GE(renames, 7); // three set aside, one journal, three put
    const QByteArray journal = "stary dziennik";
    for (int at = 1; at <= renames + 1; ++at) {
        const bool landed = at > renames;
        SCOPED_TRACE(landed ? "after the last rename" : "at rename " + std::to_string(at));
        for (int i = 0; i < tables.size(); ++i)
            writeBytes(file(tables[i]), before[i]);
        writeBytes(file("naprawy") + "-journal", journal);
        {
            CrashPoint crash({dir.path(), landed ? renames : at, landed});
            swapWith(crash);
            ASSERT_TRUE(crash.reached());
        }
        const engine::TswapRecovery recovered =
            engine::recoverTableSwap(dir.path(), TableSwap::WorkFolder::Inside, names()).state;
        const Side now = side();
        EXPECT_NE(now, Mixed);
        EXPECT_EQ(recovered == engine::TswapRecovery::Finished, now == New);
        QStringList expected = entries;
        if (now == New)
            expected.removeOne("naprawy.DB-journal");
        EXPECT_EQ(folderEntries(), expected);
    }
}

// Files of a sub-folder go in the same swap as the folder's own: cut at any rename, the folder and its
// sub-folder are both what they were or both what was staged, and nothing of the swap is left. A sub-folder
// that is a link is refused before anything moves, and nothing where it leads changes.
TEST_F(TableSwapTest, FilesOfASubFolderMoveInTheSameSwapAsTheFolders) {
    const QString sub = dir.path() + "/firma";
    ASSERT_TRUE(QDir().mkpath(sub));
    writeBytes(sub + "/koszty.DB", "koszty firmy");
    entries = folderEntries();
    const QStringList subNames{"firma/koszty.DB", "firma/znacznik"};
    const QStringList all = names() + subNames;
    const auto swapWith = [&](CrashPoint& crash) {
        try {
            TableSwap swap(dir.path(), TableSwap::WorkFolder::Inside, all);
            stage(swap);
            writeBytes(swap.staging() + "/firma/koszty.DB", "nowe koszty firmy");
            writeBytes(swap.staging() + "/firma/znacznik", "");
            swap.commit(all);
        } catch (const engine::EngineError&) {
        }
        if (crash.reached())
            crash.restore();
    };
    int renames = 0;
    {
        CrashPoint counting({dir.path(), 0});
        swapWith(counting);
        renames = counting.renames();
    }
    ASSERT_GE(renames, 10);
    for (int at = 1; at <= renames + 1; ++at) {
        const bool landed = at > renames;
        SCOPED_TRACE(landed ? "after the last rename" : "at rename " + std::to_string(at));
        for (int i = 0; i < tables.size(); ++i)
            writeBytes(file(tables[i]), before[i]);
        writeBytes(file("naprawy") + "-journal", "stary dziennik");
        writeBytes(sub + "/koszty.DB", "koszty firmy");
        QFile::remove(sub + "/znacznik");
        {
            CrashPoint crash({dir.path(), landed ? renames : at, landed});
            swapWith(crash);
            ASSERT_TRUE(crash.reached());
        }
        engine::recoverTableSwap(dir.path(), TableSwap::WorkFolder::Inside, all);
        const Side now = side();
        ASSERT_NE(now, Mixed);
        const bool subNew = contents(sub + "/koszty.DB") == "nowe koszty firmy";
        EXPECT_EQ(subNew, now == New);
        EXPECT_EQ(QFileInfo::exists(sub + "/znacznik"), now == New);
        QStringList expected = entries;
        if (now == New)
            expected.removeOne("naprawy.DB-journal");
        EXPECT_EQ(folderEntries(), expected);
    }

    QTemporaryDir outside;
    writeBytes(outside.filePath("koszty.DB"), "obce");
    ASSERT_TRUE(QDir(sub).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), sub));
    writeBytes(file("koszty"), before[0]);
    EXPECT_THROW(TableSwap(dir.path(), TableSwap::WorkFolder::Inside, all), engine::EngineError);
    EXPECT_EQ(contents(outside.filePath("koszty.DB")), "obce");
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"koszty.DB"});
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/.drovana-swap"));
}

// A record of another shape is set aside, not carried out: every file stays where it is.
TEST_F(TableSwapTest, ARecordTheProgramDidNotWriteIsSetAside) {
    const QString record = dir.path() + "/.drovana-swap";
    ASSERT_TRUE(QDir().mkpath(dir.path() + "/keep"));
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"another header", "some other file\nwork .drovana-1-0123456789abcdef\nend\n"},
        {"a work folder out of the folder", "drovana table swap 1\nwork ../../keep\nend\n"},
        {"a work folder of another name", "drovana table swap 1\nwork keep\nend\n"},
        {"a work folder beside", "drovana table swap 1\nwork ../.drovana-1-0123456789abcdef\nend\n"},
        {"a move out of the folder",
         "drovana table swap 1\nwork .drovana-1-0123456789abcdef\nput ../koszty.DB\nend\n"},
        {"a file of another table",
         "drovana table swap 1\nwork .drovana-1-0123456789abcdef\nput slowniki.DB\nend\n"},
        {"a put before its aside",
         "drovana table swap 1\nwork .drovana-1-0123456789abcdef\nput koszty.DB\naside koszty.DB\nend\n"},
        {"a name twice",
         "drovana table swap 1\nwork .drovana-1-0123456789abcdef\nput koszty.DB\nput koszty.DB\nend\n"},
        {"lines after the end", "drovana table swap 1\nwork .drovana-1-0123456789abcdef\nend\ndone\nend\n"},
        {"a last line of no record", "drovana table swap 1\nwork .drovana-1-0123456789abcdef\nrm -rf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(record, c.bytes);
        const engine::RecoveredSwap recovered =
            engine::recoverTableSwap(dir.path(), TableSwap::WorkFolder::Inside, names());
        EXPECT_EQ(recovered.state, engine::TswapRecovery::Refused);
        EXPECT_FALSE(QFileInfo::exists(record));
        EXPECT_TRUE(recovered.head.startsWith(QString::fromUtf8(c.bytes.left(c.bytes.indexOf('\n')))))
            << recovered.head.toStdString();
        const QString aside = dir.path() + "/" + recovered.setAside;
        EXPECT_TRUE(recovered.setAside.startsWith(".drovana-swap-refused-"));
        EXPECT_EQ(contents(aside), c.bytes);
        QFile::remove(aside);
        EXPECT_TRUE(QFileInfo(dir.path() + "/keep").isDir());
        EXPECT_EQ(side(), Old);
    }
}

// A swap cut short whose files went missing afterwards, so that its moves can be brought neither all back
// nor all forward: the record is refused and set aside, never taken as undone, and every file stays where it
// is.
TEST_F(TableSwapTest, ARecordWhoseMovesCanGoNeitherBackNorForwardIsRefused) {
    const QStringList two{"koszty.DB", "szkody.DB"};
    const auto everything = [&] {
        QStringList found;
        for (QDirIterator it(dir.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            if (it.fileName() != ".drovana-swap" && !it.fileName().startsWith(".drovana-swap-refused-"))
                found << path + "=" + QString::fromLatin1(contents(path).toHex().left(64));
        }
        found.sort();
        return found;
    };
    const struct {
        const char* what;
        bool folderLacksTheFirst; // the first table is put where the folder had none
        int cutAt;                // the rename of commit() the crash comes at
        const char* lost;         // deleted under the work folder after the crash
    } cases[] = {
        // aside koszty, put koszty | aside szkody, put szkody
        {"old/ deleted after the first table was put in place", false, 3, "old"},
        // put koszty, aside szkody | put szkody
        {"the second staged file deleted after a first one the folder lacked", true, 3, "new/szkody.DB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int i = 0; i < tables.size(); ++i)
            writeBytes(file(tables[i]), before[i]);
        if (c.folderLacksTheFirst)
            QFile::remove(file("koszty"));
        QString work;
        {
            std::optional<CrashPoint> crash;
            {
                TableSwap swap(dir.path(), TableSwap::WorkFolder::Inside, two);
                for (const QString& name : two)
                    ASSERT_TRUE(QFile::copy(fresh.filePath(name), swap.staging() + "/" + name));
                work = QFileInfo(swap.staging()).absolutePath();
                crash.emplace(CrashPoint::Rename{dir.path(), c.cutAt});
                EXPECT_THROW(swap.commit(two), engine::EngineError);
            }
            ASSERT_TRUE(crash->reached());
            crash->restore();
        }
        const QString lost = work + "/" + c.lost;
        if (QFileInfo(lost).isDir())
            ASSERT_TRUE(QDir(lost).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(lost));
        ASSERT_EQ(contents(file("koszty")), staged[0]) << "the first table was put in place";
        const QStringList left = everything();

        const engine::RecoveredSwap recovered =
            engine::recoverTableSwap(dir.path(), TableSwap::WorkFolder::Inside, two);
        EXPECT_EQ(recovered.state, engine::TswapRecovery::Refused) << recovered.reason.toStdString();
        EXPECT_TRUE(recovered.setAside.startsWith(".drovana-swap-refused-"));
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/.drovana-swap"));
        EXPECT_EQ(everything(), left);
        QFile::remove(dir.path() + "/" + recovered.setAside);
        QDir(work).removeRecursively();
    }
}

// Files a swap removes (a marker that no longer fits the tables put in place) go in the same swap: killed at
// any write, sync, removal, rename or new folder, the folder is whole again after its recovery, its own files
// with every one of them, or the staged ones without them.
TEST_F(TableSwapTest, FilesRemovedInASwapGoWithItAtAnyCut) {
    const QStringList markers{"update1.0.5", "update1.0.6"};
    const QStringList allowed = names() + markers + QStringList{"update1.0.7"};
    const auto swapWith = [&](CrashPoint& crash) {
        try {
            TableSwap swap(dir.path(), TableSwap::WorkFolder::Inside, allowed);
            // Staging is cut too: a copy may fail.
            for (const QString& table : tables)
                QFile::copy(fresh.filePath(table + ".DB"), swap.staging() + "/" + table + ".DB");
            // The third marker is missing: nothing to remove.
            swap.commit(names(), markers + QStringList{"update1.0.7"});
        } catch (const engine::EngineError&) {
        }
        if (crash.reached())
            crash.restore();
    };
    const auto reset = [&] {
        for (int i = 0; i < tables.size(); ++i)
            writeBytes(file(tables[i]), before[i]);
        writeBytes(file("naprawy") + "-journal", "stary dziennik");
        for (const QString& marker : markers)
            writeBytes(dir.path() + "/" + marker, {});
    };
    reset();
    entries = folderEntries();
    int events = 0;
    {
        CrashPoint counting(CrashPoint::Event{.at = 0, .folders = {dir.path()}});
        swapWith(counting);
        events = counting.events();
    }
    EXPECT_EQ(side(), New);
    for (const QString& marker : markers)
        EXPECT_FALSE(QFileInfo::exists(dir.path() + "/" + marker));
    ASSERT_GT(events, 10);
    int finished = 0;
    for (int at = 1; at <= events; ++at) {
        SCOPED_TRACE("at event " + std::to_string(at));
        reset();
        {
            CrashPoint crash(CrashPoint::Event{.at = at, .folders = {dir.path()}});
            swapWith(crash);
            ASSERT_TRUE(crash.reached());
        }
        const engine::TswapRecovery recovered =
            engine::recoverTableSwap(dir.path(), TableSwap::WorkFolder::Inside, allowed).state;
        const Side now = side();
        EXPECT_NE(now, Mixed);
        finished += now == New;
        QStringList expected = entries;
        if (now == New) {
            expected.removeOne("naprawy.DB-journal");
            for (const QString& marker : markers)
                expected.removeOne(marker);
        }
        EXPECT_EQ(folderEntries(), expected) << int(recovered);
    }
    std::cout << "swap with removals: " << events << " cuts, " << finished << " carried through" << std::endl;
}

// A swap that was through, but whose table has since gone from the folder, keeps the table set aside, which
// may be its only copy, and its journal with it.
TEST_F(TableSwapTest, ATableKeptAsideKeepsItsJournal) {
    const QString work = dir.path() + "/.drovana-1-0123456789abcdef";
    ASSERT_TRUE(QDir().mkpath(work + "/new"));
    ASSERT_TRUE(QDir().mkpath(work + "/old"));
    ASSERT_TRUE(QFile::rename(file("naprawy"), work + "/old/naprawy.DB"));
    ASSERT_TRUE(QFile::rename(file("naprawy") + "-journal", work + "/old/naprawy.DB-journal"));
    writeBytes(dir.path() + "/.drovana-swap", "drovana table swap 1\nwork .drovana-1-0123456789abcdef\n"
                                              "aside naprawy.DB\naside naprawy.DB-journal\nput naprawy.DB\n"
                                              "end\ndone\n");
    EXPECT_EQ(engine::recoverTableSwap(dir.path(), TableSwap::WorkFolder::Inside, names()).state,
              engine::TswapRecovery::Cleared);
    EXPECT_EQ(contents(work + "/old/naprawy.DB"), before[1]);
    EXPECT_EQ(contents(work + "/old/naprawy.DB-journal"), QByteArray("stary dziennik"));
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/.drovana-swap"));
}

// A move that fails is told with its own error number, not one a later call left.
TEST_F(TableSwapTest, AFailedMoveIsToldWithItsOwnError) {
    TableSwap swap(dir.path(), TableSwap::WorkFolder::Inside, names());
    stage(swap);
    CrashPoint crash({dir.path(), 2}); // the first put: the moves before it are put back
    try {
        swap.commit(names());
        ADD_FAILURE() << "no error raised";
    } catch (const engine::EngineError& e) {
        EXPECT_EQ(e.systemCode(), EIO);
        EXPECT_TRUE(e.message().endsWith(QString::fromLocal8Bit(std::strerror(EIO))))
            << e.message().toStdString();
    }
    EXPECT_EQ(side(), Old);
}

// Beside a folder that is a link to another file system, the work folder lies beside the folder the link
// leads to, or inside it when that is the root of its file system: every move stays a rename.
TEST_F(TableSwapTest, BesideALinkedFolderTheWorkFolderLiesOnItsFileSystem) {
    QTemporaryDir place;
    const QString mount = place.path() + "/tmpfs";
    QDir().mkpath(mount);
    if (::mount("tmpfs", QFile::encodeName(mount).constData(), "tmpfs", 0, "size=16m") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const auto unmount = qScopeGuard([&] { ::umount2(QFile::encodeName(mount).constData(), MNT_DETACH); });
    for (const QString& target : {mount + "/baza/firma", mount}) {
        SCOPED_TRACE(target.toStdString());
        QDir().mkpath(target);
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(dir.path() + "/" + name, target + "/" + name));
        const QString link = place.path() + "/firma";
        ASSERT_TRUE(QFile::link(target, link));
        {
            TableSwap swap(link, TableSwap::WorkFolder::Beside, names());
            // The root of a mount: inside the folder itself.
            const QString expected = target == mount ? link : mount + "/baza";
            EXPECT_EQ(QFileInfo(QFileInfo(swap.staging()).absolutePath()).absolutePath(), expected);
            for (const QString& table : tables)
                ASSERT_TRUE(QFile::copy(fresh.filePath(table + ".DB"), swap.staging() + "/" + table + ".DB"));
            EXPECT_NO_THROW(swap.commit(names()));
        }
        for (int i = 0; i < tables.size(); ++i)
            EXPECT_EQ(contents(target + "/" + tables[i] + ".DB"), staged[i]);
        for (const QString& folder : {place.path(), mount, mount + "/baza", target})
            EXPECT_TRUE(QDir(folder).entryList({".drovana-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());
        QFile::remove(link);
    }
}

// Once every move is made the swap is through: a record whose last line cannot be written (the disk full) is
// no failure, and the next recovery finds the moves made and clears it away.
TEST_F(TableSwapTest, ARecordThatCannotBeClosedAfterTheMovesIsNoFailure) {
    std::optional<TableSwap> swap(std::in_place, dir.path(), TableSwap::WorkFolder::Inside, names());
    stage(*swap);
    const QByteArray moves = "aside koszty.DB\nput koszty.DB\naside naprawy.DB\naside naprawy.DB-journal\n"
                             "put naprawy.DB\naside szkody.DB\nput szkody.DB\nend\n";
    const qint64 full = QFileInfo(dir.path() + "/.drovana-swap").size() + moves.size();
    struct rlimit was {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
    const auto signal = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit cap = was;
    cap.rlim_cur = rlim_t(full);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &cap), 0);
    EXPECT_NO_THROW(swap->commit(names()));
    ::setrlimit(RLIMIT_FSIZE, &was);
    ::signal(SIGXFSZ, signal);
    EXPECT_EQ(contents(dir.path() + "/.drovana-swap").right(moves.size()), moves);
    swap.reset();
    EXPECT_EQ(side(), New);
    EXPECT_EQ(engine::recoverTableSwap(dir.path(), TableSwap::WorkFolder::Inside, names()).state,
              engine::TswapRecovery::Finished);
    EXPECT_FALSE(QFileInfo::exists(dir.path() + "/.drovana-swap"));
    EXPECT_EQ(side(), New);
}
