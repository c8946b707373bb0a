#include "platform/net/HttpDownload.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>

namespace net {

namespace {

bool webAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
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

DownloadResult download(const QUrl& url, const QString& targetPath, std::chrono::milliseconds timeout) {
    if (!webAddress(url))
        return {DownloadStatus::TransferFailed,
                QStringLiteral("not an http or https address: ") + url.toString(QUrl::RemoveUserInfo)};
    QSaveFile file(targetPath);
    if (!file.open(QIODevice::WriteOnly))
        return {DownloadStatus::FileFailed, file.errorString()};

    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = manager.get(request);
    bool written = true;
    QObject::connect(reply, &QIODevice::readyRead, reply, [&] {
        if (written && file.write(reply->readAll()) < 0)
            written = false;
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer deadline;
    deadline.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    deadline.start(timeout);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    if (written && reply->bytesAvailable() > 0 && file.write(reply->readAll()) < 0)
        written = false;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    DownloadResult result{DownloadStatus::Done, {}};
    if (timedOut)
        result = {DownloadStatus::TransferFailed, QStringLiteral("no complete answer within %1 ms from %2")
                                                      .arg(timeout.count())
                                                      .arg(url.toString(QUrl::RemoveUserInfo))};
    else if (reply->error() != QNetworkReply::NoError)
        result = {DownloadStatus::TransferFailed, reply->errorString()};
    else if (status < 200 || status > 299)
        result = {DownloadStatus::TransferFailed, QStringLiteral("HTTP status %1").arg(status)};
    // Qt unpacks a compressed body, whose declared length is that of the packed one.
    else if (declared.isValid() && reply->rawHeader("Content-Encoding").isEmpty() &&
             declared.toLongLong() != file.pos())
        result = {DownloadStatus::TransferFailed,
                  QStringLiteral("%1 of %2 bytes received").arg(file.pos()).arg(declared.toLongLong())};
    else if (!written || !file.commit())
        result = {DownloadStatus::FileFailed, file.errorString()};
    if (!result.ok())
        file.cancelWriting();
    return result;
}

} // namespace net
