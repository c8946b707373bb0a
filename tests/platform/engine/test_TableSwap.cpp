// Staged table files put in place of a folder's, all or none.

#include "EngineFixture.h"

#include "platform/engine/EngineError.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TableSwapTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const QString& table : tables) {
            makeTable(table, costColumns);
            exec(QStringLiteral("INSERT INTO %1 (DATA) VALUES (1)").arg(table));
        }
        db->close();
        ASSERT_TRUE(QDir().mkpath(staging()) && QDir().mkpath(aside()));
        for (const QString& table : tables) {
            before << contents(file(table));
            engine::tablefile::create(staged(table), costColumns, password);
        }
    }
    QString staging() const { return dir.path() + "/staging"; }
    QString aside() const { return dir.path() + "/aside"; }
    QString staged(const QString& table) const { return staging() + "/" + table + ".DB"; }
    QList<QPair<QString, QString>> swap() const {
        QList<QPair<QString, QString>> pairs;
        for (const QString& table : tables)
            pairs.append({staged(table), file(table)});
        return pairs;
    }
    void expectUnchanged() {
        for (int i = 0; i < tables.size(); ++i)
            EXPECT_EQ(contents(file(tables[i])), before[i]) << tables[i].toStdString();
        EXPECT_TRUE(QDir(aside()).isEmpty());
    }

    const QStringList tables{"koszty", "naprawy", "szkody"};
    QList<QByteArray> before;
};

TEST_F(TableSwapTest, ReplacesEveryFileAndSetsTheOldOnesAsideWithTheirJournals) {
    QFile journal(file("naprawy") + "-journal");
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write("stary dziennik");
    journal.close();
    engine::tablefile::replaceAll(swap(), aside());
    EXPECT_EQ(column("SELECT COUNT(*) FROM koszty"), QStringList{"0"});
    EXPECT_FALSE(QFile::exists(file("naprawy") + "-journal"));
    EXPECT_EQ(contents(aside() + "/naprawy.DB-journal"), QByteArray("stary dziennik"));
    EXPECT_EQ(contents(aside() + "/szkody.DB"), before[2]);
}

TEST_F(TableSwapTest, AMoveThatFailsPutsBackWhatMovedBeforeIt) {
    QFile::remove(staged("szkody"));
    try {
        engine::tablefile::replaceAll(swap(), aside());
        ADD_FAILURE() << "no error raised";
    } catch (const engine::EngineError& e) {
        EXPECT_EQ(e.category(), engine::ErrorCategory::Io);
    }
    expectUnchanged();
    EXPECT_TRUE(QFile::exists(staged("koszty")));
}

TEST_F(TableSwapTest, AFileAnotherProgramHoldsRefusesTheWholeSwap) {
    const int fd = ::open(QFile::encodeName(file("szkody")).constData(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    try {
        engine::tablefile::replaceAll(swap(), aside());
        ADD_FAILURE() << "no error raised";
    } catch (const engine::EngineError& e) {
        EXPECT_EQ(e.category(), engine::ErrorCategory::FileInUse);
    }
    ::close(fd);
    expectUnchanged();
}
