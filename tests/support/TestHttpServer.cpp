/*
 * Answers HTTP requests from a table of routes, either properly or in deliberately broken ways:
 * stalled, cut short or never ending. The constructor starts the thread and waits until the port
 * is known; from then on the event loop in run() accepts connections, gathers each request header
 * and writes the answer its route asks for. Routes and the request log are shared with the calling
 * thread under one mutex, while the connection count is atomic.
 */
#include "support/TestHttpServer.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <memory>

namespace {

// Route keys and the base address both carry this prefix; the request log has it cut off.
const QString FilesPath = QStringLiteral("/files/");

QByteArray statusLine(int status) {
    const QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Error";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
}

// Writes Piece again whenever the socket has sent most of what it holds, until the client leaves.
void keepSending(QTcpSocket* socket, const QByteArray& piece) {
    const auto more = [socket, piece] {
        // Keeps about four pieces queued: with a piece of 1000 bytes writing stops once 4000 are
        // waiting, and bytesWritten tops it up. This bounds memory even though the answer has no
        // end.
        while (socket->bytesToWrite() < 4 * piece.size())
            socket->write(piece);
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

// Writes Prefix and then Unit over and over, a byte per 100 ms, until the client leaves.
void drip(QTcpSocket* socket, const QByteArray& prefix, const QByteArray& unit) {
    // The socket owns the timer, so dripping stops when the socket is deleted.
    auto* timer = new QTimer(socket);
    QObject::connect(timer, &QTimer::timeout, socket, [socket, prefix, unit, sent = qsizetype(0)]() mutable {
        const qsizetype at = sent++;
        // With a prefix of 3 bytes and a unit of 2, bytes 0 to 2 come from the prefix, then 3 is
        // unit[0], 4 is unit[1] and 5 is unit[0] again. The unit must not be empty, as its size is
        // the divisor.
        socket->write(at < prefix.size() ? prefix.mid(at, 1)
                                         : unit.mid((at - prefix.size()) % unit.size(), 1));
    });
    timer->start(100);
}

// A key and a certificate for 127.0.0.1 signed with that key, made anew for each server.
QSslConfiguration untrustedConfiguration() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* certificate = X509_new();
    // Versions count from zero here, so 2 means X.509 v3.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from an hour ago to an hour ahead, which also tolerates a validity check made in the
    // very second of creation.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer equal to subject makes it self-signed. The signature covers the fields, so it has to
    // follow all of the setters.
    X509_set_issuer_name(certificate, name);
    X509_sign(certificate, key, EVP_sha256());
    BIO* pem = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(pem, certificate);
    PEM_write_bio_PrivateKey(pem, key, nullptr, nullptr, 0, nullptr, nullptr);
    char* data = nullptr;
    const long size = BIO_get_mem_data(pem, &data);
    // Copies the text, because data points into memory that BIO_free releases.
    const QByteArray text(data, size);
    BIO_free(pem);
    X509_free(certificate);
    EVP_PKEY_free(key);
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Both PEM blocks are in the same text; each parser picks out its own.
    configuration.setLocalCertificate(QSslCertificate(text));
    configuration.setPrivateKey(QSslKey(text, QSsl::Ec));
    return configuration;
}

} // namespace

// Returns only after run() has stored the port, so baseUrl() can read port_ without the lock.
TestHttpServer::TestHttpServer(Security security) : security_(security) {
    start();
    listening_.acquire();
}

TestHttpServer::~TestHttpServer() {
    // Ends exec() and waits for run() to return, so that the thread no longer uses the members
    // when they are destroyed.
    quit();
    wait();
}

void TestHttpServer::serve(const QString& name, const Route& route) {
    QMutexLocker lock(&mutex_);
    // A second call for the same name replaces the earlier route; requests already being answered
    // keep their copy.
    routes_.insert(FilesPath + name, route);
}

QString TestHttpServer::baseUrl() const {
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(security_ == Security::Tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(port_)
        .arg(FilesPath);
}

QStringList TestHttpServer::requests() const {
    QMutexLocker lock(&mutex_);
    return requests_;
}

// Runs on the server thread. Logging happens before the lookup, so requests that get 404 or no
// answer are listed too; a path outside the prefix is logged whole.
TestHttpServer::Route TestHttpServer::routeFor(const QString& path) {
    QMutexLocker lock(&mutex_);
    requests_.append(path.startsWith(FilesPath) ? path.mid(FilesPath.size()) : path);
    return routes_.value(path, Route{"not found", 404});
}

// The listener is created here and not in the constructor, so that it and its sockets belong to
// this thread and their signals are handled by its event loop.
void TestHttpServer::run() {
    std::unique_ptr<QTcpServer> listener = std::make_unique<QTcpServer>();
    if (security_ == Security::Tls) {
        auto tls = std::make_unique<QSslServer>();
        tls->setSslConfiguration(untrustedConfiguration());
        listener = std::move(tls);
    }
    QTcpServer& server = *listener;
    // No port is given, so the system picks a free one and several servers can run side by side.
    server.listen(QHostAddress::LocalHost);
    port_ = server.serverPort();
    listening_.release();
    // A TLS connection is pending only once its handshake is done.
    const auto accept = [&] {
        // One signal can stand for several waiting connections, and both signals below lead here;
        // a call that finds none does nothing.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            openConnections_.ref();
            auto* request = new QByteArray;
            // The buffer must outlive single readyRead calls, so it is freed with its socket.
            QObject::connect(socket, &QObject::destroyed, [request] { delete request; });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                openConnections_.deref();
                socket->deleteLater();
            });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                request->append(socket->readAll());
                // A header may arrive in parts; nothing is answered before its closing blank line.
                if (!request->contains("\r\n\r\n"))
                    return;
                // "GET /files/name HTTP/1.1"
                const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
                // "GET /files/a%20b HTTP/1.1" gives "/files/a b", the form in which serve() stores
                // its key.
                const Route route =
                    routeFor(words.size() > 1 ? QUrl::fromPercentEncoding(words.at(1)) : QString());
                request->clear();
                if (route.answer == Answer::Stall)
                    return;
                const QByteArray head =
                    statusLine(route.status) + "Content-Type: application/octet-stream\r\n";
                switch (route.answer) {
                case Answer::EndlessHeaderLine:
                    socket->write(head + "X-Filler: ");
                    keepSending(socket, route.body);
                    return;
                case Answer::EndlessHeaderLines:
                    socket->write(head);
                    // Needs a body of at least 64 bytes for full lines: each is then 10 + 64 + 2 =
                    // 76 bytes, and a piece of 1024 lines is 77824 bytes.
                    keepSending(socket,
                                QByteArray("X-Filler: " + route.body.left(64) + "\r\n").repeated(1024));
                    return;
                case Answer::HeaderDrip:
                    drip(socket, head, "X-Drip: 1\r\n");
                    return;
                case Answer::Chunked:
                    socket->write(head + "Transfer-Encoding: chunked\r\n\r\n");
                    // Chunk sizes are hexadecimal: a body of 26 bytes goes out as "1a", the body
                    // and a line end. The zero chunk that would finish the answer is never sent.
                    keepSending(socket,
                                QByteArray::number(route.body.size(), 16) + "\r\n" + route.body + "\r\n");
                    return;
                default:
                    break;
                }
                QList<qint64> lengths = route.lengths;
                // Lengths given by the route win over the real size, so a test can declare a wrong
                // length or several of them.
                if (lengths.isEmpty())
                    lengths.append(route.answer == Answer::Endless ? qint64(8) << 30 : route.body.size());
                QByteArray header = head;
                for (const qint64 length : lengths)
                    header += "Content-Length: " + QByteArray::number(length) + "\r\n";
                socket->write(header + "Connection: close\r\n\r\n");
                if (route.answer == Answer::Endless) {
                    keepSending(socket, route.body);
                } else if (route.answer == Answer::Drip) {
                    drip(socket, {}, route.body);
                } else {
                    // A truncated body of 11 bytes sends 5 after a header that promised 11.
                    socket->write(route.answer == Answer::Truncated ? route.body.left(route.body.size() / 2)
                                                                    : route.body);
                    // Closes only after the queued bytes are written.
                    socket->disconnectFromHost();
                }
            });
        }
    };
    QObject::connect(&server, &QTcpServer::newConnection, &server, accept);
    QObject::connect(&server, &QTcpServer::pendingConnectionAvailable, &server, accept);
    exec();
}
