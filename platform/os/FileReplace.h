#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace os {

// The whole new content of one file.
struct FileContent {
    QString path;
    QByteArray bytes;
};

// Puts every content in place of its file, all or none. Each content is first written and synced to a
// temporary file beside its target and each existing target is copied aside; only then are the temporary
// files renamed over the targets, in order. When a rename fails, the targets already replaced get their
// former content back (or go, when they did not exist) and false is returned; no temporary file is left.
// A target keeps its permissions; a new one is readable by all and writable by its owner.
bool replaceFiles(const QList<FileContent>& files);

} // namespace os
