#include "support/TestHttpServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

namespace {

const QString FilesPath = QStringLiteral("/files/");

QByteArray statusLine(int status) {
    const QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Error";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\n";
}

// Writes Piece again whenever the socket has sent most of what it holds, until the client leaves.
void keepSending(QTcpSocket* socket, const QByteArray& piece) {
    const auto more = [socket, piece] {
        while (socket->bytesToWrite() < 4 * piece.size())
            socket->write(piece);
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    more();
}

} // namespace

TestHttpServer::TestHttpServer() {
    start();
    listening_.acquire();
}

TestHttpServer::~TestHttpServer() {
    quit();
    wait();
}

void TestHttpServer::serve(const QString& name, const Route& route) {
    QMutexLocker lock(&mutex_);
    routes_.insert(FilesPath + name, route);
}

QString TestHttpServer::baseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(FilesPath);
}

QStringList TestHttpServer::requests() const {
    QMutexLocker lock(&mutex_);
    return requests_;
}

TestHttpServer::Route TestHttpServer::routeFor(const QString& path) {
    QMutexLocker lock(&mutex_);
    requests_.append(path.startsWith(FilesPath) ? path.mid(FilesPath.size()) : path);
    return routes_.value(path, Route{"not found", 404});
}

void TestHttpServer::run() {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    port_ = server.serverPort();
    listening_.release();
    QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            auto* request = new QByteArray;
            QObject::connect(socket, &QObject::destroyed, [request] { delete request; });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                request->append(socket->readAll());
                if (!request->contains("\r\n\r\n"))
                    return;
                // "GET /files/name HTTP/1.1"
                const QList<QByteArray> words = request->left(request->indexOf("\r\n")).split(' ');
                const Route route =
                    routeFor(words.size() > 1 ? QUrl::fromPercentEncoding(words.at(1)) : QString());
                request->clear();
                if (route.answer == Answer::Stall)
                    return;
                const QByteArray head =
                    statusLine(route.status) + "Content-Type: application/octet-stream\r\n";
                if (route.answer == Answer::Chunked) {
                    socket->write(head + "Transfer-Encoding: chunked\r\n\r\n");
                    const QByteArray chunk =
                        QByteArray::number(route.body.size(), 16) + "\r\n" + route.body + "\r\n";
                    keepSending(socket, chunk);
                    return;
                }
                const qint64 length = route.answer == Answer::Endless ? qint64(8) << 30 : route.body.size();
                socket->write(head + "Content-Length: " + QByteArray::number(length) + "\r\n" +
                              "Connection: close\r\n\r\n");
                if (route.answer == Answer::Endless) {
                    keepSending(socket, route.body);
                } else if (route.answer == Answer::Drip) {
                    auto* drip = new QTimer(socket);
                    QObject::connect(drip, &QTimer::timeout, socket,
                                     [socket, body = route.body, sent = qsizetype(0)]() mutable {
                                         socket->write(body.mid(sent++ % body.size(), 1));
                                     });
                    drip->start(100);
                } else {
                    socket->write(route.answer == Answer::Truncated ? route.body.left(route.body.size() / 2)
                                                                    : route.body);
                    socket->disconnectFromHost();
                }
            });
        }
    });
    exec();
}
