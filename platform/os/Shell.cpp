#include "platform/os/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrlQuery>

namespace os {

namespace {

// Some mail programs attach local files named in a mailto address; only the plain message fields pass.
bool plainMailFields(const QUrl& url) {
    static const QStringList allowed = {QStringLiteral("subject"), QStringLiteral("body"),
                                        QStringLiteral("cc"), QStringLiteral("bcc"), QStringLiteral("to")};
    for (const auto& item : QUrlQuery(url).queryItems())
        if (!allowed.contains(item.first, Qt::CaseInsensitive))
            return false;
    return true;
}

} // namespace

QUrl openableUrl(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return url;
    if (scheme == QLatin1String("mailto") && !url.path().isEmpty() && plainMailFields(url))
        return url;
    return {};
}

bool openUrl(const QString& address) {
    const QUrl url = openableUrl(address);
    return !url.isEmpty() && QDesktopServices::openUrl(url);
}

bool openDocument(const QString& localPath) {
    if (localPath.isEmpty())
        return false;
    const QFileInfo file(localPath);
    return file.isFile() && QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingDir) {
    return !program.isEmpty() && QProcess::startDetached(program, arguments, workingDir);
}

} // namespace os
