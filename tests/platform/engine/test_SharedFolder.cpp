// One company shared by two programs that reach its folder by different paths, as computers of an office
// reach the folder the server shares: every write of both lands, and none is refused while the other
// writes. Each writer is this binary started once more with SharedFolderWriter named in the environment.

#include "platform/engine/Database.h"
#include "platform/engine/Query.h"
#include "platform/engine/Session.h"
#include "support/TempHome.h"
#include "support/TemplateCompany.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <unistd.h>

namespace {

constexpr int WritesEach = 100;
const char* const WriterVariable = "DROVANA_SHARED_WRITER"; // "<company folder>|<tag>|<password>"

qint64 scalar(engine::Database& db, const QString& sql) {
    engine::Query q(&db);
    q.setSql(sql);
    q.open();
    return q.field(0).asInteger();
}

// The writer's part: each cost in a transaction of its own, as the cost editor saves it, a moment apart as
// people save (a writer looping without a pause could keep the other waiting past the busy limit). A write
// that waited past the limit is refused, and fails the writer.
TEST(SharedFolderWriter, WritesItsCosts) {
    const QStringList job = qEnvironmentVariable(WriterVariable).split(QLatin1Char('|'));
    if (job.size() != 3)
        GTEST_SKIP() << "started only by the shared-folder test";
    engine::Session session(QStringLiteral("writer"));
    session.addPassword(job[2]);
    engine::Database db(session, QStringLiteral("FIRMA"));
    db.setParams({QStringLiteral("PATH=") + job[0]});
    qint64 longest = 0;
    for (int i = 0; i < WritesEach; ++i) {
        QElapsedTimer took;
        took.start();
        engine::Query q(&db);
        q.setSql(QStringLiteral("INSERT INTO koszty (IDPOJAZD, DATA, NAZWATOWAR, WARTBRUTTO) "
                                "VALUES (1, 20250101, :NAZWA, 10)"));
        q.param(0).setValue(job[1] + QLatin1Char(' ') + QString::number(i));
        ASSERT_NO_THROW(q.execSql()) << job[1].toStdString() << " " << i;
        longest = std::max(longest, took.elapsed());
        ::usleep(20000);
    }
    std::printf("%s: longest write %lld ms\n", qPrintable(job[1]), static_cast<long long>(longest));
}

class SharedFolderTest : public TempHomeTest {
protected:
    // Starts a writer over the company folder under path.
    std::unique_ptr<QProcess> writer(const QString& path, const QString& tag) {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(WriterVariable),
                   path + QLatin1Char('|') + tag + QLatin1Char('|') + TemplateCompany::templatePassword());
        process->setProcessEnvironment(env);
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--gtest_filter=SharedFolderWriter.*")});
        return process;
    }

    // Two writers over the company, the first through the database folder, the second through other, the
    // same folder under another path; then every cost of both is there, once.
    void writeThroughTwoPaths(const TemplateCompany::Database& company, const QString& other) {
        engine::Session session(QStringLiteral("check"));
        session.addPassword(TemplateCompany::templatePassword());
        engine::Database db(session, QStringLiteral("FIRMA"));
        db.setParams({QStringLiteral("PATH=") + company.companyFolder()});
        const qint64 before = scalar(db, QStringLiteral("SELECT COUNT(*) FROM koszty"));
        db.close();

        auto first = writer(company.companyFolder(), QStringLiteral("pierwszy"));
        auto second = writer(other + QLatin1Char('/') + company.companyDir, QStringLiteral("drugi"));
        for (QProcess* process : {first.get(), second.get()}) {
            ASSERT_TRUE(process->waitForFinished(120000));
            const QString output = QString::fromLocal8Bit(process->readAll());
            EXPECT_EQ(process->exitCode(), 0) << output.toStdString();
            EXPECT_TRUE(output.contains(QStringLiteral("longest write"))) << output.toStdString();
            for (const QString& line : output.split(QLatin1Char('\n')))
                if (line.contains(QStringLiteral("longest write")))
                    std::printf("%s\n", qPrintable(line));
        }

        EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM koszty")), before + 2 * WritesEach);
        for (const char* tag : {"pierwszy", "drugi"})
            EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(DISTINCT NAZWATOWAR) FROM koszty "
                                                "WHERE NAZWATOWAR LIKE '%1 %'")
                                     .arg(QLatin1String(tag))),
                      WritesEach)
                << tag;
    }

    TemplateCompany::Database company() {
        return TemplateCompany::make(home() + QStringLiteral("/serwer"), TemplateCompany::Kind::Demo);
    }
};

TEST_F(SharedFolderTest, TwoProgramsWritingThroughALinkLoseNothing) {
    const TemplateCompany::Database shared = company();
    const QString link = home() + QStringLiteral("/udzial");
    ASSERT_EQ(::symlink(QFile::encodeName(shared.folder).constData(), QFile::encodeName(link).constData()),
              0);
    writeThroughTwoPaths(shared, link);
}

// A folder mounted a second time, as a network folder is: only where this user may mount.
TEST_F(SharedFolderTest, TwoProgramsWritingThroughABindMountLoseNothing) {
    const TemplateCompany::Database shared = company();
    const QString mounted = makeDir(QStringLiteral("udzial"));
    if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), shared.folder, mounted}) != 0)
        GTEST_SKIP() << "no bind mount here";
    struct Unmount {
        QString folder;
        ~Unmount() { QProcess::execute(QStringLiteral("umount"), {folder}); }
    } unmount{mounted};
    writeThroughTwoPaths(shared, mounted);
}

} // namespace
