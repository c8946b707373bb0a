/*
 * Runs os::IniFile against real files in a temporary home and checks both the values it returns
 * and the exact bytes it saves. The usual path is file() to plant the content, an IniFile to read
 * or change it, then bytes() to look at the result without going through the class. Writes reach
 * the disk at once unless they stand between beginWrites and endWrites. Several objects may work
 * on one path, and a write by one must keep what another has saved.
 */
#include "platform/os/IniFile.h"
#include "platform/os/TextEncoding.h"

#include "support/TempHome.h"

#include <QDir>
#include <QFile>

namespace {

class IniFileTest : public TempHomeTest {
protected:
    // Replaces test.ini and returns its path. The file is closed on return, so an IniFile made
    // from the path sees the whole content. EXPECT is used because ASSERT cannot return from a
    // function that yields a value.
    QString file(const QByteArray& content) const {
        const QString path = home() + QStringLiteral("/test.ini");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // Reads the raw content, so spacing, comments and encoding can be compared. An unreadable file
    // gives an empty string.
    static std::string bytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    }
};

TEST_F(IniFileTest, LooksUpWithoutRegardToCaseAndTrimsValues) {
    os::IniFile ini(
        file("[Options]\r\n  DataWsteczna =  7  \r\nname = Jan Kowalski \r\n[TOOLS]\r\ndir2=#\r\n"));
    EXPECT_EQ(ini.readInteger("OPTIONS", "datawsteczna", -1), 7);
    EXPECT_EQ(ini.readString("options", "NAME", "?"), "Jan Kowalski");
    EXPECT_EQ(ini.readString("tools", "DIR2", "?"), "#");
    EXPECT_EQ(ini.readString("tools", "missing", "default"), "default");
    EXPECT_TRUE(ini.sectionExists("Tools"));
    EXPECT_FALSE(ini.valueExists("Options", "dir2"));
    // Lookups ignore case, but listings keep the spelling found in the file.
    EXPECT_EQ(ini.sections(), QStringList({"Options", "TOOLS"}));
    EXPECT_EQ(ini.sectionKeys("options"), QStringList({"DataWsteczna", "name"}));
    // The blanks around "=" are dropped here, unlike in the file itself.
    EXPECT_EQ(ini.sectionValues("options"), QStringList({"DataWsteczna=7", "name=Jan Kowalski"}));
}

TEST_F(IniFileTest, ReadsNumbersAndFlagsLikeTheProfileReader) {
    os::IniFile ini(file("[A]\none=1\nzero=0\ntwo=2\nyes=TRUE\nno=false\nword=abc\n"
                         "dot=2.5\ncomma=2,5\nneg=-3\nempty=\n"));
    // Reading with both defaults tells a parsed flag from a fallback: "two" gives true both times,
    // while "word" gives back whichever default was passed.
    struct Case {
        const char* key;
        bool flag; // read with default false, then true
        bool flagWithTrue;
    } cases[] = {{"one", true, true},    {"zero", false, false}, {"two", true, true},
                 {"yes", true, true},    {"no", false, false},   {"word", false, true},
                 {"empty", false, true}, {"absent", false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(ini.readBool("a", c.key, false), c.flag) << c.key;
        EXPECT_EQ(ini.readBool("a", c.key, true), c.flagWithTrue) << c.key;
    }
    EXPECT_EQ(ini.readInteger("a", "neg", 0), -3);
    EXPECT_EQ(ini.readInteger("a", "word", 42), 42);
    // No rounding or cutting to 2: text that is not a whole number gives the default.
    EXPECT_EQ(ini.readInteger("a", "dot", 42), 42);
    EXPECT_DOUBLE_EQ(ini.readFloat("a", "dot", 0), 2.5);
    // A comma is accepted as the decimal separator too, so "2,5" and "2.5" read alike.
    EXPECT_DOUBLE_EQ(ini.readFloat("a", "comma", 0), 2.5);
    EXPECT_DOUBLE_EQ(ini.readFloat("a", "word", 9.5), 9.5);
}

TEST_F(IniFileTest, WriteKeepsCommentsUnknownKeysAndOrder) {
    const QString path = file("; settings\n[OPTIONS]\nunknown = kept as is\npokazujPoradeDnia=1\n\n"
                              "# other\n[VERSION]\nmain=2.0.1\n");
    os::IniFile ini(path);
    ASSERT_TRUE(ini.writeBool("OPTIONS", "PokazujPoradeDnia", false));
    // The new key goes in before the blank line that closes the section, not after it.
    ASSERT_TRUE(ini.writeInteger("options", "kmOd", 1000));
    // A missing section is added at the end of the file.
    ASSERT_TRUE(ini.writeFloat("NEW", "rate", 0.1));
    // The rewritten key takes the new spelling; a new key follows the section's last key.
    EXPECT_EQ(bytes(path),
              std::string("; settings\n[OPTIONS]\nunknown = kept as is\nPokazujPoradeDnia=0\nkmOd=1000\n\n"
                          "# other\n[VERSION]\nmain=2.0.1\n[NEW]\nrate=0.1\n"));
    ASSERT_TRUE(ini.deleteKey("Options", "UNKNOWN"));
    // Removes the header and its keys. The "# other" line above the header stays, as it stands
    // before the section starts.
    ASSERT_TRUE(ini.eraseSection("version"));
    EXPECT_EQ(bytes(path), std::string("; settings\n[OPTIONS]\nPokazujPoradeDnia=0\nkmOd=1000\n\n"
                                       "# other\n[NEW]\nrate=0.1\n"));
    // A fresh object shows that the values come from the disk and not from the first object's
    // memory.
    os::IniFile other(path);
    EXPECT_FALSE(other.readBool("options", "pokazujporadednia", true));
    EXPECT_DOUBLE_EQ(other.readFloat("new", "rate", 0), 0.1);
}

TEST_F(IniFileTest, RefusesNamesAndValuesThatWouldNotReadBack) {
    const QString path = file("[A]\nk=v\n");
    os::IniFile ini(path);
    // Each of these would change meaning when read again: a line break splits the value, "a=b"
    // reads as key "a", "A]" closes the header early and "[B]" looks like a section. The file must
    // stay untouched.
    EXPECT_FALSE(ini.writeString("A", "k", "two\nlines"));
    EXPECT_FALSE(ini.writeString("A", "a=b", "v"));
    EXPECT_FALSE(ini.writeString("A", "", "v"));
    EXPECT_FALSE(ini.writeString("A]", "k", "v"));
    EXPECT_FALSE(ini.writeString("A", "[B]", "v"));
    EXPECT_EQ(bytes(path), std::string("[A]\nk=v\n"));
}

TEST_F(IniFileTest, ReadsWindows1250AndWritesUtf8) {
    // "Zażółć gęślą jaźń" as a Polish Windows system writes it.
    const QString path = file("[OPTIONS]\nfirmaDir=Za\xbf\xf3\xb3\xe6 g\xea\x9cl\xb9 ja\x9f\xf1\n");
    os::IniFile ini(path);
    const QString polish = QString::fromUtf8("Zażółć gęślą jaźń");
    EXPECT_EQ(ini.readString("OPTIONS", "firmaDir", {}), polish);
    // Adding one key converts the whole file, so the older value is saved as UTF-8 too.
    ASSERT_TRUE(ini.writeString("OPTIONS", "other", "x"));
    EXPECT_EQ(bytes(path), "[OPTIONS]\nfirmaDir=" + polish.toStdString() + "\nother=x\n");
    EXPECT_EQ(os::decodeText("\xef\xbb\xbf" + polish.toUtf8()), polish);
    // Byte 0x81 has no character in Windows-1250 and becomes U+FFFD. The literal is split because
    // "b" would otherwise be taken as another hex digit.
    EXPECT_EQ(os::decodeText("a\x81"
                             "b"),
              QString::fromUtf8("a\xef\xbf\xbd"
                                "b"));
}

TEST_F(IniFileTest, SavesAtomicallyIntoMissingFolders) {
    const QString path = home() + QStringLiteral("/sub/dir/drovana.ini");
    os::IniFile ini(path);
    // Reading a file that does not exist gives the default and is no error.
    EXPECT_EQ(ini.readInteger("OPTIONS", "kmOd", 1000), 1000);
    ASSERT_TRUE(ini.writeInteger("OPTIONS", "kmOd", 5));
    // Hidden files are listed as well, so a temporary file left by the save would show.
    EXPECT_EQ(QDir(home() + "/sub/dir").entryList(QDir::Files | QDir::Hidden), QStringList({"drovana.ini"}));
}

TEST_F(IniFileTest, SeesWhatAnotherWriterSaved) {
    const QString path = file("[INI]\nnews=1\n");
    // Both objects exist before either writes. The write through settings must therefore pick up
    // news=2 from the disk rather than save back the 1 that was there at the start.
    os::IniFile settings(path);
    os::IniFile news(path);
    ASSERT_TRUE(news.writeString("INI", "news", "2"));
    ASSERT_TRUE(settings.writeString("OPTIONS", "kmOd", "1"));
    EXPECT_EQ(os::IniFile(path).readString("ini", "news", {}), "2");
    EXPECT_EQ(news.readString("options", "kmod", {}), "1");
}

TEST_F(IniFileTest, HeldWritesAreSavedTogetherAtTheirEnd) {
    const QString path = file("[A]\nk=v\n");
    os::IniFile ini(path);
    ini.beginWrites();
    ASSERT_TRUE(ini.writeString("A", "k", "w"));
    ASSERT_TRUE(ini.writeInteger("B", "n", 5));
    EXPECT_FALSE(ini.writeString("A", "bad=key", "x")); // refused at once, the others still held
    EXPECT_EQ(ini.readString("a", "k", {}), "w");       // this file reads its held values
    // Nothing has reached the disk yet, although the object already reads the new value.
    EXPECT_EQ(bytes(path), std::string("[A]\nk=v\n"));
    ASSERT_TRUE(ini.endWrites());
    EXPECT_EQ(bytes(path), std::string("[A]\nk=w\n[B]\nn=5\n"));
    // Writes after the end save at once again.
    ASSERT_TRUE(ini.writeString("A", "k", "x"));
    EXPECT_EQ(os::IniFile(path).readString("A", "k", {}), "x");
}

TEST_F(IniFileTest, NeverOverwritesAFileItCannotRead) {
    const QString path = file("[A]\nk=v\n");
    // Writable but not readable: a save that took the failed read for an empty file would wipe the
    // old keys.
    QFile::setPermissions(path, QFile::WriteOwner);
    // A superuser can read the file despite its mode, and then the case cannot be produced.
    if (QFile(path).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "running with rights that read any file";
    os::IniFile ini(path);
    EXPECT_FALSE(ini.writeString("A", "x", "y"));
    // Read access has to come back first, or bytes() would return an empty string.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(bytes(path), std::string("[A]\nk=v\n"));
}

} // namespace
