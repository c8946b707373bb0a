/*
 * Keeps one process-wide map from canonical path to the stat identity a file had when it was
 * judged; the write check compares that with a fresh stat and throws only on an exact match.
 */
#include "platform/engine/DamagedFiles.h"

#include "platform/engine/EngineError.h"
#include "platform/engine/FileLock.h"
#include "platform/engine/Sqlite.h"
#include "platform/engine/TableFile.h"

#include <QFile>
#include <QHash>
#include <array>
#include <optional>
#include <sys/stat.h>

namespace engine::detail {

namespace {

using Identity = std::array<qint64, 7>;

// Empty when the file cannot be reached.
std::optional<Identity> identityOf(const QString& canonical) {
    struct stat st {};
    if (::stat(QFile::encodeName(canonical).constData(), &st) != 0)
        return std::nullopt;
    // The change time moves even when a rewrite keeps the size and puts the old modification time
    // back.
    return Identity{qint64(st.st_dev),         qint64(st.st_ino),          qint64(st.st_size),
                    qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec), qint64(st.st_ctim.tv_sec),
                    qint64(st.st_ctim.tv_nsec)};
}

QHash<QString, Identity>& judged() {
    static QHash<QString, Identity> files; // canonical path -> the file judged
    return files;
}

} // namespace

void judgeDamaged(const QString& path) {
    const QString canonical = canonicalPath(path);
    // An unreachable file gets no entry; judging a path again replaces its stored identity.
    if (const std::optional<Identity> identity = identityOf(canonical))
        judged().insert(canonical, *identity);
}

void refuseWriteIfDamaged(const QString& path, const QString& sql) {
    if (judged().isEmpty())
        return;
    const QString canonical = canonicalPath(path);
    const auto it = judged().constFind(canonical);
    if (it == judged().constEnd())
        return;
    // A failed stat gives nullopt, which equals no stored identity, so a vanished file also loses
    // its entry and the write goes on.
    if (identityOf(canonical) != *it) {
        judged().erase(it);
        return;
    }
    throw fileError(FileState::Damaged, path, QStringLiteral("uznany za uszkodzony, nie zapisano"), sql);
}

} // namespace engine::detail
