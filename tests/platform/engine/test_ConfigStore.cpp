/*
 * Checks the engine's settings store through its get and set calls and through the bytes of the
 * file behind it. A setting is named by a node path, a semicolon and an entry name; in the file
 * the node is a bracketed heading and the entry a NAME=value line below it. The tests run in a
 * temporary home, so the default path leads to a file of their own. Several open a second store or
 * compare raw bytes, to tell what was really written from what a store remembers.
 */
#include "platform/engine/ConfigStore.h"
#include "support/Files.h"
#include "support/TempHome.h"

#include <QFile>
#include <QFileInfo>

class ConfigStoreTest : public TempHomeTest {};

TEST_F(ConfigStoreTest, AbsentFileIsCreatedInTheDataRootWithFreshDefaults) {
    const QString path = home() + QStringLiteral("/engine.cfg");
    EXPECT_EQ(engine::ConfigStore::defaultPath(), path);
    EXPECT_FALSE(QFileInfo::exists(path));

    engine::ConfigStore store;
    QString value;
    EXPECT_TRUE(store.get(QStringLiteral("\\SYSTEM\\INIT\\;LOCAL SHARE"), value));
    EXPECT_EQ(value, QStringLiteral("FALSE"));
    EXPECT_TRUE(QFileInfo::exists(path));

    // An entry may be present with an empty value, as NET DIR is here: get then returns true, and
    // only its result tells this from a missing entry.
    const struct {
        const char* entry;
        const char* value;
    } defaults[] = {
        {"\\DRIVERS\\PARADOX\\INIT\\;NET DIR", ""},
        {"\\DRIVERS\\PARADOX\\INIT\\;TYPE", "FILE"},
        {"\\DRIVERS\\PARADOX\\INIT\\;VERSION", "1.0"},
        {"\\SYSTEM\\INIT\\;VERSION", "1.0"},
    };
    for (const auto& entry : defaults) {
        EXPECT_TRUE(store.get(QString::fromLatin1(entry.entry), value)) << entry.entry;
        EXPECT_EQ(value, QString::fromLatin1(entry.value)) << entry.entry;
    }
    EXPECT_TRUE(store.get(QStringLiteral("\\SYSTEM\\INIT\\;LANGDRIVER"), value));
    EXPECT_FALSE(value.isEmpty());
}

TEST_F(ConfigStoreTest, MissingOrMalformedNamesGiveEmptyAndWriteNothing) {
    engine::ConfigStore store;
    const QString path = engine::ConfigStore::defaultPath();
    QString value = QStringLiteral("stale");
    // This get makes the store create its file with the defaults, so the bytes taken next are
    // those of a complete file and any later difference comes from the loop.
    ASSERT_TRUE(store.get(QStringLiteral("\\SYSTEM\\INIT\\;LOCAL SHARE"), value));
    const QByteArray before = fileBytes(path);

    const char* names[] = {
        "\\SYSTEM\\INIT\\;NO SUCH ENTRY",
        "\\SYSTEM\\INIT\\;local share", // entry names compare exactly
        "\\SYSTEM\\INIT\\;LOCAL SHAR",  // a prefix is not the entry
        "\\SYSTEM\\INIT\\;NET DIR",     // the entry of another node
        "\\NO\\SUCH\\NODE\\;LOCAL SHARE",
        "\\SYSTEM\\INIT\\LOCAL SHARE", // no separator
        ";LOCAL SHARE",
        "\\SYSTEM\\INIT\\;",
    };
    for (const char* name : names) {
        // Set anew for each name, so that an empty value afterwards shows that the failed get
        // cleared it.
        value = QStringLiteral("stale");
        EXPECT_FALSE(store.get(QString::fromLatin1(name), value)) << name;
        EXPECT_TRUE(value.isEmpty()) << name;
        EXPECT_FALSE(store.set(QString::fromLatin1(name), QStringLiteral("TRUE"))) << name;
    }
    EXPECT_EQ(fileBytes(path), before);
}

TEST_F(ConfigStoreTest, SetChangesOnlyItsEntryAndPersists) {
    const QString netDir = QStringLiteral("\\DRIVERS\\PARADOX\\INIT\\;NET DIR");
    // The folder holds a space, a Polish letter and an equals sign: the line must be split at its
    // first equals sign, or the value would come back cut or shifted.
    const QString folder = home() + QStringLiteral("/wspólny katalog=1");
    ASSERT_TRUE(engine::ConfigStore().set(netDir, folder));

    engine::ConfigStore reopened;
    QString value;
    EXPECT_TRUE(reopened.get(netDir, value));
    EXPECT_EQ(value, folder);
    EXPECT_TRUE(reopened.get(QStringLiteral("\\DRIVERS\\PARADOX\\INIT\\;TYPE"), value));
    EXPECT_EQ(value, QStringLiteral("FILE"));
    EXPECT_TRUE(reopened.get(QStringLiteral("\\SYSTEM\\INIT\\;LOCAL SHARE"), value));
    EXPECT_EQ(value, QStringLiteral("FALSE"));

    // Setting an empty text keeps the entry, so the get below still succeeds.
    ASSERT_TRUE(reopened.set(netDir, QString()));
    EXPECT_TRUE(reopened.get(netDir, value));
    EXPECT_TRUE(value.isEmpty());
}

TEST_F(ConfigStoreTest, ValueWithLineBreakCannotPlantAnEntry) {
    engine::ConfigStore store;
    const QString netDir = QStringLiteral("\\DRIVERS\\PARADOX\\INIT\\;NET DIR");
    ASSERT_TRUE(store.set(netDir, QStringLiteral("/srv/net")));
    // Written as it stands, this value would add a heading and a LOCAL SHARE=TRUE line to the
    // file. The whole set is refused, and the earlier /srv/net stays.
    EXPECT_FALSE(store.set(netDir, QStringLiteral("/tmp\n[\\SYSTEM\\INIT\\]\nLOCAL SHARE=TRUE")));
    EXPECT_FALSE(store.set(netDir, QStringLiteral("/tmp\rX=1")));

    QString value;
    EXPECT_TRUE(store.get(netDir, value));
    EXPECT_EQ(value, QStringLiteral("/srv/net"));
    EXPECT_TRUE(store.get(QStringLiteral("\\SYSTEM\\INIT\\;LOCAL SHARE"), value));
    EXPECT_EQ(value, QStringLiteral("FALSE"));
}

TEST_F(ConfigStoreTest, HandWrittenFileKeepsItsOtherLinesAndFirstEntryWins) {
    const QString path = home() + QStringLiteral("/engine.cfg");
    putBytes(path, "; edited by hand\r\n"
                   "[\\DRIVERS\\PARADOX\\INIT\\]\r\n"
                   "NET DIR=/first\r\n"
                   "NET DIR=/second\r\n"
                   "odd line\r\n");
    engine::ConfigStore store(path);
    QString value;
    EXPECT_TRUE(store.get(QStringLiteral("\\DRIVERS\\PARADOX\\INIT\\;NET DIR"), value));
    EXPECT_EQ(value, QStringLiteral("/first"));

    ASSERT_TRUE(store.set(QStringLiteral("\\DRIVERS\\PARADOX\\INIT\\;NET DIR"), QStringLiteral("/new")));
    // Only the first NET DIR line changes, the same one get reads. The comment, the second NET DIR
    // and the odd line stay in place, no defaults are added, and the line ends become plain
    // newlines.
    EXPECT_EQ(fileBytes(path), QByteArray("; edited by hand\n"
                                          "[\\DRIVERS\\PARADOX\\INIT\\]\n"
                                          "NET DIR=/new\n"
                                          "NET DIR=/second\n"
                                          "odd line\n"));
}

TEST_F(ConfigStoreTest, UnreadableFileIsAFailureNotDefaults) {
    // A folder under the file's name exists but cannot be read as a file. So get must fail instead
    // of answering with the default FALSE, and set must leave the folder there.
    const QString path = makeDir(QStringLiteral("engine.cfg"));
    engine::ConfigStore store(path);
    QString value = QStringLiteral("stale");
    EXPECT_FALSE(store.get(QStringLiteral("\\SYSTEM\\INIT\\;LOCAL SHARE"), value));
    EXPECT_TRUE(value.isEmpty());
    EXPECT_FALSE(store.set(QStringLiteral("\\SYSTEM\\INIT\\;LOCAL SHARE"), QStringLiteral("TRUE")));
    EXPECT_TRUE(QFileInfo(path).isDir());
}
