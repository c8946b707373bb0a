/*
 * Hands out the installed host, or a desktop host built on first use, and completes chosen file
 * names from the chooser's filter.
 */
#include "platform/ui/Host.h"

#include "platform/ui/DesktopHost.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace ui {

namespace {
Host* installedHost = nullptr;
}

Host& host() {
    static DesktopHost desktop;
    return installedHost ? *installedHost : desktop;
}

void setHost(Host* host) {
    installedHost = host;
}

QString defaultSuffix(const QString& filter) {
    // For "Archive (*.tar.gz *.zip)" the capture is "tar.gz"; "(*)" and "(*.*)" do not match, and
    // captured(1) is then empty.
    static const QRegularExpression firstPattern(QStringLiteral("^[^(;]*\\(\\s*\\*\\.([^\\s;*?)]+)[\\s)]"));
    return firstPattern.match(filter).captured(1);
}

QString withDefaultSuffix(const QString& file, const QString& filter) {
    const QString suffix = defaultSuffix(filter);
    const QFileInfo info(file);
    if (file.isEmpty() || suffix.isEmpty() || info.isDir() || info.fileName().contains(QLatin1Char('.')))
        return file;
    return file + QLatin1Char('.') + suffix;
}

} // namespace ui
