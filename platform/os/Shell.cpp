#include "platform/os/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace os {

QUrl openableUrl(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::TolerantMode);
    if (!url.isValid())
        return {};
    const QString scheme = url.scheme().toLower();
    if ((scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty())
        return url;
    if (scheme == QLatin1String("mailto") && !url.path().isEmpty())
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
