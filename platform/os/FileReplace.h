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

// Puts every content in place of its file, all or none, also when the program is killed on the way. The
// files must be in one folder. The contents are written and synced into a work folder beside them
// (".replace-XXXXXX"); with several files a record of their names is synced there too, after which the
// replacement is decided; then each is renamed over its target. What a kill leaves, the next
// finishReplacements in the folder carries through (a record written) or removes (none yet). False, with
// every target as it was, when a content cannot be written or a target is a folder; false also when a
// rename fails after the record, which the next finishReplacements then completes.
// A target keeps its permissions; a new one is readable by all and writable by its owner.
bool replaceFiles(const QList<FileContent>& files);

// Completes or removes the work folders in the folder that replacements killed on the way left; a live
// replacement's (another instance of the program) is left alone. Called at start-up on the program-data
// folder and by every replacement on its own folder. Only entries of the shape replaceFiles writes are
// acted on, by name inside the folders, never through a link.
void finishReplacements(const QString& folder);

} // namespace os
