#include "platform/os/FileReplace.h"

#include "support/TempHome.h"

#include <QDir>
#include <QFile>

namespace {

class FileReplaceTest : public TempHomeTest {
protected:
    QString path(const QString& name) const { return home() + QLatin1Char('/') + name; }
    void put(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray read(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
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
    EXPECT_EQ(QFile::permissions(path(QStringLiteral("a.ini"))),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                  QFileDevice::WriteUser | QFileDevice::ReadGroup);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("a.ini"), QStringLiteral("b.cfg")}));
}

// When the second file cannot take its content, whether found while writing or at the rename, the first
// keeps (or gets back) its former content, a first file that was not there is not left behind, and no
// temporary file stays.
TEST_F(FileReplaceTest, WhenOneFileCannotBeReplacedNoneIs) {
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
            QFile::remove(path(QStringLiteral("a.ini")));
            if (firstExisted)
                put(QStringLiteral("a.ini"), "old a");
            QDir().mkpath(path(QStringLiteral("folder/inside")));
            const QStringList before = names();
            EXPECT_FALSE(
                os::replaceFiles({{path(QStringLiteral("a.ini")), "new a"}, {path(c.second), "new b"}}));
            EXPECT_EQ(read(QStringLiteral("a.ini")), firstExisted ? "old a" : "(none)");
            EXPECT_EQ(names(), before);
            EXPECT_TRUE(QDir(path(QStringLiteral("folder/inside"))).exists());
        }
}
