#include "platform/net/HttpDownload.h"
#include "support/TempHome.h"
#include "support/TestHttpServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <string>
#include <utility>

using namespace std::chrono_literals;

namespace {

// A number of /proc/self/status ("VmHWM" is the peak of resident memory since the last reset in KiB,
// "Threads" the process's threads).
qint64 processStatus(const QByteArray& name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').value(0).toLongLong();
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
    // Once a call has returned nothing of it reads on: within a short while the server sees the connection
    // closed and the process has no more threads than before the call.
    void expectNothingReadingOn(qint64 threadsBefore) const {
        const QDeadlineTimer soon(1s);
        while ((server.openConnections() > 0 || processStatus("Threads") > threadsBefore) &&
               !soon.hasExpired())
            QThread::msleep(10);
        EXPECT_EQ(server.openConnections(), 0);
        EXPECT_LE(processStatus("Threads"), threadsBefore);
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

// An answer far longer than the file may be, one that never ends, one that trickles and one whose header
// never ends are each given up at the size or time limit, a header longer than its cap at once, without
// piling the answer up in memory; once the call has returned, nothing of it reads on.
TEST_F(HttpDownloadTest, AnEndlessOrTricklingAnswerEndsAtTheLimitsAndNothingReadsOn) {
    const QByteArray piece = QByteArray("0123456789abcdef").repeated(4096);
    for (const auto& [name, answer] : {std::pair{"huge", TestHttpServer::Answer::Endless},
                                       {"chunked", TestHttpServer::Answer::Chunked},
                                       {"drip", TestHttpServer::Answer::Drip},
                                       {"header-line", TestHttpServer::Answer::EndlessHeaderLine},
                                       {"header-lines", TestHttpServer::Answer::EndlessHeaderLines},
                                       {"header-drip", TestHttpServer::Answer::HeaderDrip}})
        server.serve(QString::fromLatin1(name), TestHttpServer::Route{piece, 200, answer});
    // A first download starts whatever the process keeps for the next ones.
    server.serve(QStringLiteral("news.txt"), QByteArray("news"));
    ASSERT_TRUE(get(QStringLiteral("news.txt")).ok());
    struct Case {
        const char* name;
        std::chrono::milliseconds limit;
        std::chrono::milliseconds within;
    };
    for (const Case& c :
         {Case{"huge", 2s, 3500ms}, Case{"chunked", 2s, 3500ms}, Case{"drip", 2s, 3500ms},
          Case{"header-line", 2s, 3500ms}, Case{"header-lines", 2s, 3500ms}, Case{"header-drip", 2s, 3500ms},
          Case{"header-line", 60s, 5s}, Case{"header-lines", 60s, 5s}}) {
        SCOPED_TRACE(std::string(c.name) + " within " + std::to_string(c.limit.count()) + " ms");
        writeOld();
        resetPeakMemory();
        const qint64 memoryBefore = processStatus("VmHWM");
        const qint64 threadsBefore = processStatus("Threads");
        QElapsedTimer clock;
        clock.start();
        const net::DownloadResult result = get(QString::fromLatin1(c.name), c.limit);
        EXPECT_LT(clock.elapsed(), c.within.count());
        EXPECT_EQ(result.status, net::DownloadStatus::TransferFailed);
        EXPECT_LT(processStatus("VmHWM") - memoryBefore, 20 * 1024);
        expectOldFileAlone();
        expectNothingReadingOn(threadsBefore);
    }
}

// Two different lengths leave no telling where the body ends; the same length twice is one length.
TEST_F(HttpDownloadTest, AnAnswerOfTwoDifferentLengthsIsRefused) {
    const QByteArray body = QByteArray("Nowe porady\r\n").repeated(100);
    const qint64 whole = body.size();
    server.serve(QStringLiteral("whole-half"),
                 TestHttpServer::Route{body, 200, TestHttpServer::Answer::Whole, {whole, whole / 2}});
    server.serve(QStringLiteral("half-whole"),
                 TestHttpServer::Route{body, 200, TestHttpServer::Answer::Whole, {whole / 2, whole}});
    server.serve(QStringLiteral("whole-more"),
                 TestHttpServer::Route{body, 200, TestHttpServer::Answer::Whole, {whole, whole + 1}});
    for (const QString& name :
         {QStringLiteral("whole-half"), QStringLiteral("half-whole"), QStringLiteral("whole-more")}) {
        SCOPED_TRACE(name.toStdString());
        writeOld();
        const net::DownloadResult result = get(name);
        EXPECT_EQ(result.status, net::DownloadStatus::TransferFailed);
        EXPECT_FALSE(result.detail.isEmpty());
        expectOldFileAlone();
    }
    server.serve(QStringLiteral("twice"),
                 TestHttpServer::Route{body, 200, TestHttpServer::Answer::Whole, {whole, whole}});
    const net::DownloadResult result = get(QStringLiteral("twice"));
    EXPECT_TRUE(result.ok()) << result.detail.toStdString();
    EXPECT_EQ(read(target()), body);
}

TEST_F(HttpDownloadTest, AServerWhoseCertificateIsNotTrustedGetsNoRequest) {
    TestHttpServer untrusted(TestHttpServer::Security::Tls);
    untrusted.serve(QStringLiteral("news.txt"), QByteArray("news"));
    writeOld();
    const net::DownloadResult result =
        net::download(net::fileUrl(untrusted.baseUrl(), QStringLiteral("news.txt")), target(), 5s, 1 << 20);
    EXPECT_EQ(result.status, net::DownloadStatus::TransferFailed);
    EXPECT_TRUE(result.detail.contains(QStringLiteral("certificate"))) << result.detail.toStdString();
    EXPECT_TRUE(untrusted.requests().isEmpty());
    expectOldFileAlone();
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
