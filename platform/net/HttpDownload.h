#pragma once

#include <QString>
#include <QUrl>

#include <chrono>

namespace net {

enum class DownloadStatus {
    Done,
    TransferFailed, // refused address, no connection, an error status, a too long header, two different
                    // lengths, a cut-off or too long body, or the time ran out
    FileFailed,     // the target could not be created or the complete body could not be put in its place
};

struct DownloadResult {
    DownloadStatus status = DownloadStatus::TransferFailed;
    QString detail; // why, for the error log
    bool ok() const { return status == DownloadStatus::Done; }
};

// The address of a file in a download folder on a server: the base address followed by the file name,
// the name taken as it is (a "?" or "#" in it stays part of the path). Empty unless the base is an http or
// https address with a host.
QUrl fileUrl(const QString& baseAddress, const QString& fileName);

// A blocking GET of an http or https address into targetPath. The body goes, as it arrives, into a
// temporary file beside the target, which replaces the target only when the whole body came with a
// success status; otherwise the target stays as it was and the temporary file goes. The window does not
// take user input meanwhile. The download is given up when it has not ended within timeout of the call,
// the header included, when the header grows past its cap or when the body grows longer than maxBytes; once
// the call has returned, no connection of it is left open.
DownloadResult download(const QUrl& url, const QString& targetPath, std::chrono::milliseconds timeout,
                        qint64 maxBytes);

} // namespace net
