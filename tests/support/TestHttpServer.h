#pragma once

#include <QAtomicInt>
#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>

// A small HTTP server on 127.0.0.1 for the download tests. It runs on a thread of its own, so it answers
// while the program waits in a blocking download; it stops with the object. A path it was not told of
// gets 404.
class TestHttpServer : public QThread {
public:
    enum class Answer {
        Whole,     // status line, headers and the whole body, then the connection is closed
        Stall,     // reads the request and never answers
        Truncated, // declares the whole length, sends half of the body and closes the connection
        // The body (not empty) over and over until the client leaves: Endless declares 8 GiB, Chunked
        // declares no length and sends chunks, Drip declares the body's length and sends a byte per 100 ms.
        Endless,
        Chunked,
        Drip,
        // A header that never ends: EndlessHeaderLine sends the body as one header line that never ends,
        // EndlessHeaderLines sends header lines over and over, HeaderDrip sends a header byte per 100 ms.
        EndlessHeaderLine,
        EndlessHeaderLines,
        HeaderDrip,
    };
    struct Route {
        QByteArray body;
        int status = 200;
        Answer answer = Answer::Whole;
        // The Content-Length headers of a whole answer, one per value; none given is the body's length.
        QList<qint64> lengths = {};
    };

    enum class Security {
        Plain,
        Tls, // https with a certificate signed by itself, which no client trusts
    };

    explicit TestHttpServer(Security security = Security::Plain);
    ~TestHttpServer() override;

    // What a GET of "/files/" + name answers from now on.
    void serve(const QString& name, const Route& route);
    void serve(const QString& name, const QByteArray& body) { serve(name, Route{body}); }
    // "http://127.0.0.1:<port>/files/" ("https:" with Tls): the download base address.
    QString baseUrl() const;
    // The file names asked for, in order.
    QStringList requests() const;
    // The connections the server holds open now.
    int openConnections() const { return openConnections_.loadAcquire(); }

protected:
    void run() override;

private:
    Route routeFor(const QString& path);

    const Security security_;
    mutable QMutex mutex_;
    QHash<QString, Route> routes_;
    QStringList requests_;
    QAtomicInt openConnections_;
    QSemaphore listening_;
    quint16 port_ = 0;
};
