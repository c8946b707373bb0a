#include "platform/os/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrlQuery>

#include <climits>
#include <fcntl.h>
#include <unistd.h>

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
    // A message without a recipient is still a message: the person fills in the address.
    if (scheme == QLatin1String("mailto") && (!url.path().isEmpty() || url.hasQuery()) &&
        plainMailFields(url))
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

bool startProgram(const QString& program, const QStringList& arguments, const QString& workingDir,
                  const QByteArray& standardInput) {
    if (program.isEmpty())
        return false;
    if (standardInput.isEmpty())
        return QProcess::startDetached(program, arguments, workingDir);
    // The input fits the pipe's buffer, so it is written whole before the program starts and nothing
    // waits for the program to read it; closing the writing end gives the program its end of input.
    if (standardInput.size() > PIPE_BUF)
        return false;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    const bool written = ::write(ends[1], standardInput.constData(), size_t(standardInput.size())) ==
                         ssize_t(standardInput.size());
    ::close(ends[1]);
    bool started = false;
    if (written) {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        process.setWorkingDirectory(workingDir);
        process.setStandardInputFile(QStringLiteral("/dev/fd/") + QString::number(ends[0]));
        started = process.startDetached();
    }
    ::close(ends[0]);
    return started;
}

} // namespace os
