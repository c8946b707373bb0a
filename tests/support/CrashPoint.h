#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// Stands for a crash at one moment of a commit. While it lives, connections opened afterwards go through a
// file layer that, when SQLite syncs the named file, copies every file of that file's folder as it stands
// and fails the sync, so the live connection rolls back. Once that connection is closed, restore() puts the
// copies back: the folder is then what a crash at that moment would have left (hot journals, the
// super-journal, the dead connection's own files).
class CrashPoint {
public:
    explicit CrashPoint(const QString& filePath);
    ~CrashPoint();
    CrashPoint(const CrashPoint&) = delete;
    CrashPoint& operator=(const CrashPoint&) = delete;

    bool reached() const { return !files_.isEmpty(); }
    void restore() const;

    // For the file layer.
    bool isTarget(const QString& path) const { return path == target_; }
    void reach();

private:
    QString target_;
    QString folder_;
    QHash<QString, QByteArray> files_;
};
