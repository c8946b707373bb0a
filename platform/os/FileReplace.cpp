#include "platform/os/FileReplace.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace os {

namespace {

// A temporary file beside Target holding Bytes, synced to the disk; null when it cannot be made.
std::unique_ptr<QTemporaryFile> writtenBeside(const QString& Target, const QByteArray& Bytes,
                                              QFileDevice::Permissions Permissions) {
    const QFileInfo target(Target);
    auto file = std::make_unique<QTemporaryFile>(target.absolutePath() + QStringLiteral("/.") +
                                                 target.fileName() + QStringLiteral(".XXXXXX"));
    if (!file->open() || file->write(Bytes) != Bytes.size() || !file->flush() ||
        ::fsync(file->handle()) != 0 || !file->setPermissions(Permissions))
        return nullptr;
    file->close();
    return file;
}

bool renamed(const QString& From, const QString& To) {
    return std::rename(QFile::encodeName(From).constData(), QFile::encodeName(To).constData()) == 0;
}

} // namespace

bool replaceFiles(const QList<FileContent>& files) {
    struct Replacement {
        QString target;
        std::unique_ptr<QTemporaryFile> fresh;
        std::unique_ptr<QTemporaryFile> former; // null when the target did not exist
    };
    std::vector<Replacement> steps;
    for (const FileContent& file : files) {
        Replacement step{file.path, nullptr, nullptr};
        QDir().mkpath(QFileInfo(file.path).absolutePath());
        QFileDevice::Permissions permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther;
        if (QFileInfo::exists(file.path)) {
            QFile current(file.path);
            if (!current.open(QIODevice::ReadOnly))
                return false;
            permissions = current.permissions();
            step.former = writtenBeside(file.path, current.readAll(), permissions);
            if (!step.former || current.error() != QFileDevice::NoError)
                return false;
        }
        step.fresh = writtenBeside(file.path, file.bytes, permissions);
        if (!step.fresh)
            return false;
        steps.push_back(std::move(step));
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (renamed(steps[i].fresh->fileName(), steps[i].target)) {
            steps[i].fresh->setAutoRemove(false);
            continue;
        }
        while (i-- > 0) {
            Replacement& done = steps[i];
            if (!done.former)
                QFile::remove(done.target);
            else if (renamed(done.former->fileName(), done.target))
                done.former->setAutoRemove(false);
        }
        return false;
    }
    return true;
}

} // namespace os
