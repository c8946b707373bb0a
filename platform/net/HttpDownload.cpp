#include "platform/net/HttpDownload.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

#include <optional>

namespace net {

namespace {

// What Qt may hold of an answer that the file has not taken yet: without a bound it reads a fast answer
// into memory as quickly as the network delivers it.
constexpr qint64 ReadBufferSize = 64 * 1024;

bool webAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// Qt unpacks a compressed body, whose declared length is that of the packed one.
std::optional<qint64> declaredLength(const QNetworkReply& reply) {
    const QVariant declared = reply.header(QNetworkRequest::ContentLengthHeader);
    if (!declared.isValid() || !reply.rawHeader("Content-Encoding").isEmpty())
        return std::nullopt;
    return declared.toLongLong();
}

} // namespace

QUrl fileUrl(const QString& baseAddress, const QString& fileName) {
    QUrl url(baseAddress.trimmed(), QUrl::StrictMode);
    if (!webAddress(url))
        return {};
    url.setQuery(QString());
    url.setFragment(QString());
    url.setPath(url.path() + fileName, QUrl::DecodedMode);
    return url;
}

DownloadResult download(const QUrl& url, const QString& targetPath, std::chrono::milliseconds timeout,
                        qint64 maxBytes) {
    const QDeadlineTimer deadline(timeout);
    const QString address = url.toString(QUrl::RemoveUserInfo);
    if (!webAddress(url))
        return {DownloadStatus::TransferFailed, QStringLiteral("not an http or https address: ") + address};
    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly))
        return {DownloadStatus::FileFailed, file.errorString()};

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    reply->setReadBufferSize(ReadBufferSize);

    enum class Stop { None, Time, Size, File };
    Stop stop = Stop::None;
    const auto giveUp = [&](Stop why) {
        if (stop != Stop::None)
            return;
        stop = why;
        reply->abort();
    };
    const auto tooLong = [&](qint64 length) { return length > maxBytes; };
    // The time limit holds for the whole transfer: a steady flow of data does not prolong it.
    const auto take = [&] {
        if (stop != Stop::None)
            return;
        if (deadline.hasExpired())
            return giveUp(Stop::Time);
        const QByteArray part = reply->readAll();
        if (tooLong(file.pos() + part.size()))
            return giveUp(Stop::Size);
        if (file.write(part) < 0)
            giveUp(Stop::File);
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        if (const std::optional<qint64> length = declaredLength(*reply); length && tooLong(*length))
            giveUp(Stop::Size);
    });
    QObject::connect(reply, &QIODevice::readyRead, reply, take);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] { giveUp(Stop::Time); });
    timer.start(std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()));
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();
    take();
    // The handlers use this call's locals, some of which go before the reply does.
    reply->disconnect();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const std::optional<qint64> declared = declaredLength(*reply);
    DownloadResult result{DownloadStatus::Done, {}};
    if (stop == Stop::Time)
        result = {
            DownloadStatus::TransferFailed,
            QStringLiteral("no complete answer within %1 ms from %2").arg(timeout.count()).arg(address)};
    else if (stop == Stop::Size)
        result = {DownloadStatus::TransferFailed,
                  QStringLiteral("the answer from %1 is longer than %2 bytes").arg(address).arg(maxBytes)};
    else if (stop == Stop::File)
        result = {DownloadStatus::FileFailed, file.errorString()};
    else if (reply->error() != QNetworkReply::NoError)
        result = {DownloadStatus::TransferFailed, reply->errorString()};
    else if (status < 200 || status > 299)
        result = {DownloadStatus::TransferFailed, QStringLiteral("HTTP status %1").arg(status)};
    else if (declared && *declared != file.pos())
        result = {DownloadStatus::TransferFailed,
                  QStringLiteral("%1 of %2 bytes received").arg(file.pos()).arg(*declared)};
    else if (!file.commit())
        result = {DownloadStatus::FileFailed, file.errorString()};
    if (!result.ok())
        file.cancelWriting();
    return result;
}

} // namespace net
