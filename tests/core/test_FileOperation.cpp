/*
 * Exercises copying, moving, renaming and deleting files in a temporary home, both singly through
 * Execute() and as a queue that Run() works through. Both calls return 0 or an errno value. The
 * queue works with the fixture's one operation, so a Mode set there governs the queue as well; a
 * test that sets no Mode copies.
 */
#include "core/uFileOperation.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <cerrno>

namespace {

class FileOperationTest : public TempHomeTest {
protected:
    void SetUp() override {
        TempHomeTest::SetUp();
        queue.SetOperation(&operation);
    }
    QString path(const QString& name) const { return home() + "/" + name; }
    // Creates missing folders on the way. A failed ASSERT here leaves only this helper, not the
    // test that called it.
    void put(const QString& name, const QByteArray& content = "x") {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    QByteArray content(const QString& name) const {
        QFile file(path(name));
        // The marker tells a missing file from an empty one.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList files(const QString& folder) const {
        // Hidden files are listed too, so a hidden temporary copy would not go unnoticed; sorting
        // by name makes the lists comparable.
        return QDir(path(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    // Declared before the queue that is given its address, so it is destroyed after the queue.
    TFileOperation operation;
    TFileOperations queue;
};

} // namespace

TEST_F(FileOperationTest, QueueStopsAtTheFirstFailureAndKeepsWhatWasDone) {
    for (int i = 1; i <= 29; ++i) {
        // File 5 is queued but never created, which makes it the first failure.
        if (i != 5)
            put(QString("firma/t%1.DB").arg(i), QByteArray::number(i));
        queue.AddSource(path(QString("firma/t%1.DB").arg(i)));
        queue.AddDestination(path(QString("archiwum/nowy/t%1.DB").arg(i))); // the folders do not exist yet
    }
    EXPECT_EQ(queue.Run(), ENOENT);
    EXPECT_TRUE(operation.ErrorText().contains("t5.DB"));
    // Files 6 to 29 exist, yet none of them is copied after the failure.
    EXPECT_EQ(files("archiwum/nowy"), (QStringList{"t1.DB", "t2.DB", "t3.DB", "t4.DB"}));
    EXPECT_EQ(content("archiwum/nowy/t4.DB"), "4");
}

TEST_F(FileOperationTest, CopyOverwritesAndExtraSourcesReuseTheLastDestination) {
    put("a/x.DB", "nowy");
    put("a/y.DB", "y");
    put("b/x.DB", "stary");
    queue.AddSource(path("a/x.DB"));
    queue.AddDestination(path("b"));
    // Gets no destination of its own, so it goes to the folder b given for x.DB.
    queue.AddSource(path("a/y.DB"));
    EXPECT_EQ(queue.Run(), 0);
    EXPECT_EQ(content("b/x.DB"), "nowy");
    EXPECT_EQ(content("b/y.DB"), "y");
    EXPECT_EQ(files("b"), (QStringList{"x.DB", "y.DB"})); // no temporary copies left behind

    // A delete queue has no destinations at all.
    operation.Mode = TFileMode::foDelete;
    queue.Clear();
    queue.AddSource(path("b/x.DB"));
    queue.AddSource(path("b/y.DB"));
    EXPECT_EQ(queue.Run(), 0);
    EXPECT_TRUE(files("b").isEmpty());
    // No Clear() comes between the runs, so the queue still holds the two sources it has just
    // deleted.
    EXPECT_EQ(queue.Run(), ENOENT); // gone files are a failure, not a success
}

TEST_F(FileOperationTest, SeveralSourcesAndPatternsGoIntoTheDestinationFolder) {
    put("src/a.DB");
    put("src/b.db");
    put("src/c.txt");
    put("src/bez_rozszerzenia");
    put("src/sub/d.DB");
    struct Case {
        QStringList sources;
        QStringList copied;
    } cases[] = {
        {{"src/a.DB", "src/c.txt"}, {"a.DB", "c.txt"}},
        {{"src/*.DB"}, {"a.DB", "b.db"}}, // letter case does not matter
        {{"src/?.txt"}, {"c.txt"}},
        {{"src/*.*"}, {"a.DB", "b.db", "bez_rozszerzenia", "c.txt"}}, // files only, without extension too
        {{"src/*.xyz"}, {}},                                          // nothing to do is no failure
    };
    for (const Case& c : cases) {
        // Clears the previous case's copies, which would otherwise count as copied by this one.
        QDir(path("dst")).removeRecursively();
        operation.Source.clear();
        for (const QString& s : c.sources)
            operation.Source << path(s);
        operation.Destination = path("dst");
        EXPECT_EQ(operation.Execute(), 0) << c.sources.join(";").toStdString();
        EXPECT_EQ(files("dst"), c.copied) << c.sources.join(";").toStdString();
    }
}

TEST_F(FileOperationTest, DeleteMoveAndRename) {
    put("tmp/s1/a.x");
    put("tmp/s1/b");
    put("tmp/s1/inner/c.x");
    operation.Mode = TFileMode::foDelete;
    // The pattern also takes b, which has no dot in its name.
    operation.Source = {path("tmp/s1/*.*")};
    EXPECT_EQ(operation.Execute(), 0);
    EXPECT_TRUE(files("tmp/s1").isEmpty());
    EXPECT_TRUE(QFile::exists(path("tmp/s1/inner/c.x"))); // folders are not touched by patterns
    operation.Source = {path("tmp/s1/inner")};
    // A folder named outright is refused instead of being deleted.
    EXPECT_EQ(operation.Execute(), EISDIR);

    put("m/a.DB", "a");
    operation.Mode = TFileMode::foMove;
    operation.Source = {path("m/a.DB")};
    // The folder n does not exist yet; the move has to create it.
    operation.Destination = path("n/b.DB");
    EXPECT_EQ(operation.Execute(), 0);
    EXPECT_FALSE(QFile::exists(path("m/a.DB")));
    EXPECT_EQ(content("n/b.DB"), "a");

    operation.Mode = TFileMode::foRename;
    operation.Source = {path("n/b.DB")};
    operation.Destination = "c.DB"; // a bare name stays in the folder
    EXPECT_EQ(operation.Execute(), 0);
    EXPECT_EQ(files("n"), QStringList{"c.DB"});

    operation.Mode = TFileMode::foCopy;
    operation.Destination.clear();
    // The source was set to n/b.DB, which the rename has just taken away, yet the result is EINVAL
    // and not ENOENT: the empty destination is reported first.
    EXPECT_EQ(operation.Execute(), EINVAL);
}
