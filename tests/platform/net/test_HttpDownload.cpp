#include "platform/net/HttpDownload.h"
#include "support/TempHome.h"
#include "support/TestHttpServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

using namespace std::chrono_literals;

namespace {

// The peak of resident memory since the last reset, in KiB.
qint64 peakMemoryKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void resetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

class HttpDownloadTest : public TempHomeTest {
protected:
    QString target() const { return home() + QStringLiteral("/news.txt"); }
    static QByteArray read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    void writeOld() const {
        QFile file(target());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old news");
    }
    net::DownloadResult get(const QString& name, std::chrono::milliseconds timeout = 5s,
                            qint64 maxBytes = 1 << 20) {
        return net::download(net::fileUrl(server.baseUrl(), name), target(), timeout, maxBytes);
    }
    void expectOldFileAlone() const {
        EXPECT_EQ(read(target()), "old news");
        EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList{QStringLiteral("news.txt")});
    }

    TestHttpServer server;
};

} // namespace

TEST_F(HttpDownloadTest, ACompleteBodyReplacesTheTarget) {
    writeOld();
    const QByteArray body = QByteArray("Nowa wersja\r\n").repeated(5000);
    server.serve(QStringLiteral("news.txt"), body);
    const net::DownloadResult result = get(QStringLiteral("news.txt"), 5s, body.size());
    EXPECT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(read(target()), body);
    EXPECT_EQ(server.requests(), QStringList{QStringLiteral("news.txt")});
}

// Whatever goes wrong on the way, the file that was there stays as it was and no temporary file is left.
TEST_F(HttpDownloadTest, AFailedTransferLeavesTheTargetAsItWas) {
    const QByteArray body = QByteArray("x").repeated(4000);
    server.serve(QStringLiteral("stalled"), TestHttpServer::Route{body, 200, TestHttpServer::Answer::Stall});
    server.serve(QStringLiteral("cut"), TestHttpServer::Route{body, 200, TestHttpServer::Answer::Truncated});
    server.serve(QStringLiteral("error"), TestHttpServer::Route{"internal", 500});
    server.serve(QStringLiteral("long"), body + 'x');
    for (const QString& name : {QStringLiteral("missing"), QStringLiteral("stalled"), QStringLiteral("cut"),
                                QStringLiteral("error"), QStringLiteral("long")}) {
        SCOPED_TRACE(name.toStdString());
        writeOld();
        const net::DownloadResult result = get(name, 700ms, body.size());
        EXPECT_EQ(result.status, net::DownloadStatus::TransferFailed);
        EXPECT_FALSE(result.detail.isEmpty());
        expectOldFileAlone();
    }
}

// An answer far longer than the file may be, one that never ends and one that trickles are each given up
// at the size or time limit, without piling the answer up in memory.
TEST_F(HttpDownloadTest, AnEndlessOrTricklingAnswerEndsAtTheLimitsWithoutFillingMemory) {
    const QByteArray piece = QByteArray("0123456789abcdef").repeated(4096);
    server.serve(QStringLiteral("huge"), TestHttpServer::Route{piece, 200, TestHttpServer::Answer::Endless});
    server.serve(QStringLiteral("chunked"),
                 TestHttpServer::Route{piece, 200, TestHttpServer::Answer::Chunked});
    server.serve(QStringLiteral("drip"), TestHttpServer::Route{piece, 200, TestHttpServer::Answer::Drip});
    const auto limit = 2s;
    for (const QString& name : {QStringLiteral("huge"), QStringLiteral("chunked"), QStringLiteral("drip")}) {
        SCOPED_TRACE(name.toStdString());
        writeOld();
        resetPeakMemory();
        const qint64 before = peakMemoryKiB();
        QElapsedTimer clock;
        clock.start();
        const net::DownloadResult result = get(name, limit);
        EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(limit + 1s).count());
        EXPECT_EQ(result.status, net::DownloadStatus::TransferFailed);
        EXPECT_LT(peakMemoryKiB() - before, 20 * 1024);
        expectOldFileAlone();
    }
}

TEST_F(HttpDownloadTest, OnlyWebAddressesAreFetched) {
    writeOld();
    for (const QString& base : {QStringLiteral("file:///etc/"), QStringLiteral("ftp://127.0.0.1/"),
                                QStringLiteral("data:text/plain,"), QStringLiteral("http:///files/")}) {
        SCOPED_TRACE(base.toStdString());
        EXPECT_TRUE(net::fileUrl(base, QStringLiteral("passwd")).isEmpty());
        EXPECT_EQ(net::download(QUrl(base + QStringLiteral("passwd")), target(), 1s, 1 << 20).status,
                  net::DownloadStatus::TransferFailed);
    }
    EXPECT_EQ(read(target()), "old news");
    // A name is a name: its "?" and "#" do not become a query or a fragment.
    EXPECT_EQ(net::fileUrl(QStringLiteral("https://example.org/files/?x=1"), QStringLiteral("a?b#c.txt"))
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("https://example.org/files/a%3Fb%23c.txt"));
}

TEST_F(HttpDownloadTest, ATargetThatCannotBeWrittenIsAFileFailure) {
    server.serve(QStringLiteral("news.txt"), QByteArray("news"));
    const net::DownloadResult result =
        net::download(net::fileUrl(server.baseUrl(), QStringLiteral("news.txt")),
                      home() + QStringLiteral("/no such folder/news.txt"), 5s, 1 << 20);
    EXPECT_EQ(result.status, net::DownloadStatus::FileFailed);
    EXPECT_TRUE(server.requests().isEmpty()) << "nothing is fetched for a file that cannot be made";
}
