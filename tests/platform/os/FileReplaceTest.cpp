/*
 * Checks that os::replaceFiles swaps a set of files as one unit and that os::finishReplacements
 * settles the work folders an interrupted swap leaves behind. The fixture writes, reads and lists
 * files under the temporary home, and the tests compare contents and the full listing, so stray
 * leftovers count as failures. Interrupted states are planted by hand: a ".replace-" folder holds
 * the new contents, and its ".names" file lists the targets, closed by an "end" line. A lock on
 * the work folder marks a replacement that is still running.
 */
#include "platform/os/FileReplace.h"

#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class FileReplaceTest : public TempHomeTest {
protected:
    QString path(const QString& name) const { return home() + QLatin1Char('/') + name; }
    // The file is closed when f goes out of scope, so the bytes are on disk once put returns. A
    // failed open ends put but not the calling test.
    void put(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A missing file reads as "(none)", which keeps it distinct from an empty one.
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    // Hidden entries are included because work folders start with a dot; without them a leftover
    // would go unnoticed.
    QStringList names() const {
        return QDir(home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

} // namespace

TEST_F(FileReplaceTest, EveryFileGetsItsNewContentAndAReplacedFileKeepsItsPermissions) {
    put(QStringLiteral("a.ini"), "old a");
    QFile::setPermissions(path(QStringLiteral("a.ini")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    ASSERT_TRUE(os::replaceFiles(
        {{path(QStringLiteral("a.ini")), "new a"}, {path(QStringLiteral("b.cfg")), "new b"}}));
    EXPECT_EQ(read(QStringLiteral("a.ini")), "new a");
    EXPECT_EQ(read(QStringLiteral("b.cfg")), "new b");
    // Qt reports the current user's rights beside the owner's, so the User flags appear here
    // although they were not set above.
    EXPECT_EQ(QFile::permissions(path(QStringLiteral("a.ini"))),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser | QFileDevice::ReadGroup);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("a.ini"), QStringLiteral("b.cfg")}));
}

// When the second file cannot take its content, whether found while writing or at the rename, the first
// keeps (or gets back) its former content, a first file that was not there is not left behind, and no
// temporary file stays.
TEST_F(FileReplaceTest, WhenOneFileCannotBeReplacedNoneIs) {
    // A regular file, so no folder can be made for "plain/b.cfg".
    put(QStringLiteral("plain"), "a file, no folder");
    const struct {
        const char* why;
        QString second;
    } cases[] = {
        {"its rename fails", QStringLiteral("folder")},
        {"its folder cannot be made", QStringLiteral("plain/b.cfg")},
    };
    for (const auto& c : cases)
        for (const bool firstExisted : {true, false}) {
            SCOPED_TRACE(std::string(c.why) + (firstExisted ? ", first existed" : ", first is new"));
            // Clears what the previous round left, so that the "first is new" rounds really start
            // without a.ini.
            QFile::remove(path(QStringLiteral("a.ini")));
            if (firstExisted)
                put(QStringLiteral("a.ini"), "old a");
            // The inner folder keeps "folder" non-empty, and a file cannot be renamed over a
            // directory.
            QDir().mkpath(path(QStringLiteral("folder/inside")));
            // Taken after the setup, so any difference later comes from replaceFiles itself.
            const QStringList before = names();
            EXPECT_FALSE(
                os::replaceFiles({{path(QStringLiteral("a.ini")), "new a"}, {path(c.second), "new b"}}));
            EXPECT_EQ(read(QStringLiteral("a.ini")), firstExisted ? "old a" : "(none)");
            EXPECT_EQ(names(), before);
            EXPECT_TRUE(QDir(path(QStringLiteral("folder/inside"))).exists());
        }
}

// What a replacement killed on the way leaves, and what someone else put there: a decided record is carried
// through, anything else of the work folder's shape goes, a live replacement and anything not of that
// shape are left alone, and nothing outside the folder is touched.
TEST_F(FileReplaceTest, FinishingCarriesADecidedReplacementThroughAndRemovesTheRest) {
    const QString outside = makeDir(QStringLiteral("obok"));
    // Plants a work folder as an interrupted replacement would leave it: the folder first, then
    // the given files inside it.
    const auto work = [this](const QString& name, const QList<std::pair<const char*, QByteArray>>& files) {
        QDir().mkpath(path(name));
        for (const auto& [file, bytes] : files)
            put(name + QLatin1Char('/') + QLatin1String(file), bytes);
    };
    const struct {
        const char* what;
        // Runs after a.ini and b.cfg have been reset to their old contents, so a case sets up just
        // what differs.
        std::function<void()> plant;
        QByteArray a, b;       // afterwards
        QStringList left = {}; // beside a.ini and b.cfg
    } cases[] = {
        {"decided, nothing renamed yet",
         [&] {
             // The closing "end" line makes the record complete, so both files must still be moved
             // into place.
             work(".replace-AAAAAA",
                  {{"a.ini", "new a"}, {"b.cfg", "new b"}, {".names", "a.ini\nb.cfg\nend\n"}});
         },
         "new a", "new b"},
        {"decided, one renamed",
         [&] {
             // a.ini is already in place and gone from the work folder. Its absence there must not
             // stop b.cfg from being renamed.
             put("a.ini", "new a");
             work(".replace-AAAAAA", {{"b.cfg", "new b"}, {".names", "a.ini\nb.cfg\nend\n"}});
         },
         "new a", "new b"},
        {"record cut short",
         [&] {
             // Without the "end" line the list may be incomplete ("b.c" is a cut "b.cfg"), so
             // nothing is renamed, not even a.ini, whose name is whole.
             work(".replace-AAAAAA", {{"a.ini", "new a"}, {".names", "a.ini\nb.c"}});
         },
         "old a", "old b"},
        {"no record",
         [&] {
             work(".replace-AAAAAA", {{"a.ini", "new a"}, {"b.cfg", "new b"}});
         },
         "old a", "old b"},
        {"a record naming a file outside",
         [&] {
             // From the work folder this path leads to obok/a.ini. The record is complete, yet it
             // must not be followed, and the folder is still removed.
             work(".replace-AAAAAA", {{"a.ini", "new a"}, {".names", "../obok/a.ini\nend\n"}});
         },
         "old a", "old b"},
        {"a record that is a FIFO",
         [&] {
             work(".replace-AAAAAA", {{"a.ini", "new a"}});
             // Opening a FIFO for reading normally blocks until a writer comes, so a careless read
             // of the record would hang here. The folder is expected to stay.
             ASSERT_EQ(::mkfifo(QFile::encodeName(path(".replace-AAAAAA/.names")).constData(), 0600), 0);
         },
         "old a",
         "old b",
         {".replace-AAAAAA"}},
        {"a huge record",
         [&] {
             // The record ends properly, but its 100000-character name must not lead to any
             // replacement.
             work(".replace-AAAAAA", {{"a.ini", "new a"}, {".names", QByteArray(100000, 'x') + "\nend\n"}});
         },
         "old a", "old b"},
        {"a link in the work folder's name",
         [&] { ASSERT_TRUE(QFile::link(outside, path(".replace-BBBBBB"))); },
         "old a",
         "old b",
         {".replace-BBBBBB"}},
        {"a folder inside the work folder",
         [&] { QDir().mkpath(path(".replace-AAAAAA/inside")); },
         "old a",
         "old b",
         {".replace-AAAAAA"}},
        {"another name",
         [&] {
             // Seven letters after the dash instead of six, so even a complete record is not acted
             // on.
             work(".replace-AAAAAAA", {{"a.ini", "new a"}, {".names", "a.ini\nend\n"}});
         },
         "old a",
         "old b",
         {".replace-AAAAAAA"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the home folder between cases. Links are removed as links, since a recursive
        // removal through one would empty the folder it points to. The "obok" folder goes too and
        // is made again below.
        for (const QString& name : names())
            QFileInfo(path(name)).isDir() && !QFileInfo(path(name)).isSymLink()
                ? void(QDir(path(name)).removeRecursively())
                : void(QFile::remove(path(name)));
        put("a.ini", "old a");
        put("b.cfg", "old b");
        QDir().mkpath(outside);
        put("obok/a.ini", "outside");
        c.plant();
        os::finishReplacements(home());
        EXPECT_EQ(read("a.ini"), c.a);
        EXPECT_EQ(read("b.cfg"), c.b);
        EXPECT_EQ(read("obok/a.ini"), "outside");
        // names() comes back sorted, so the expected list has to be sorted as well:
        // ".replace-AAAAAA" moves ahead of "a.ini".
        QStringList expected = QStringList{"a.ini", "b.cfg", "obok"} + c.left;
        expected.sort();
        EXPECT_EQ(names(), expected);
    }
}

TEST_F(FileReplaceTest, ALiveReplacementsWorkFolderIsLeftAlone) {
    put("a.ini", "old a");
    QDir().mkpath(path(".replace-CCCCCC"));
    put(".replace-CCCCCC/a.ini", "new a");
    // flock belongs to the open file description, so this lock also blocks a second open of the
    // folder within the same process.
    const int held = ::open(QFile::encodeName(path(".replace-CCCCCC")).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    os::finishReplacements(home());
    EXPECT_EQ(read(".replace-CCCCCC/a.ini"), "new a");
    ::close(held);
    // Closing the descriptor released the lock. With no record inside, the folder is now removed
    // and a.ini keeps its old content.
    os::finishReplacements(home());
    EXPECT_EQ(names(), QStringList{"a.ini"});
    EXPECT_EQ(read("a.ini"), "old a");
}
