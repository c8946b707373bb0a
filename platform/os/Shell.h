#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace os {

// The address when it may be opened: an http or https address with a host, or a mailto address (with a
// recipient, a query or both) whose query holds only subject, body, to, cc and bcc.
// An empty QUrl for anything else (file:, javascript:, data:, a bare path...).
QUrl openableUrl(const QString& address);
// Opens an address accepted by openableUrl() in the desktop's program for it; false when refused or failed.
bool openUrl(const QString& address);
// Opens an existing local file in the desktop's program for it; false when there is no such file or it
// failed.
bool openDocument(const QString& localPath);
// Starts a program with an argument list, detached and without a shell; false when it could not start.
// A standard input given is what the program reads there, then the end of its input: it travels through
// a pipe that no other process can open, never the command line or the environment.
bool startProgram(const QString& program, const QStringList& arguments, const QString& workingDir = {},
                  const QByteArray& standardInput = {});

} // namespace os
