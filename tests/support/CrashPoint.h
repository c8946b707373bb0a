#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// Stands for a crash at one moment of a commit. While it lives, connections opened afterwards go through a
// file layer that, when SQLite syncs the named file, copies every file of that file's folder as it stands
// and fails the sync, so the live connection rolls back. Once that connection is closed, restore() puts the
// copies back: the folder is then what a crash at that moment would have left (hot journals, the
// super-journal, the dead connection's own files).
//
// Or it stands for a crash at a rename of a file under a folder: the renames under it are counted from 1,
// and at number `at` everything under the folder is copied as it stands (before that rename, or after it
// when `landed`) and the rename is reported failed, so the live operation undoes what it can; restore()
// then puts the copies back. With `at` 0 it only counts the renames.
class CrashPoint {
public:
    struct Rename {
        QString folder;
        int at = 0;
        bool landed = false;
    };
    explicit CrashPoint(const QString& filePath);
    explicit CrashPoint(const Rename& rename);
    ~CrashPoint();
    CrashPoint(const CrashPoint&) = delete;
    CrashPoint& operator=(const CrashPoint&) = delete;

    bool reached() const { return reached_; }
    void restore() const;

    // For the file layer.
    bool isTarget(const QString& path) const { return path == target_; }
    void reach();
    int renames() const { return renames_; }
    // For the rename hook: false when the rename is to fail.
    bool rename(const char* from, const char* to);

private:
    QString target_;
    QString folder_;
    Rename rename_;
    int renames_ = 0;
    bool reached_ = false;
    QHash<QString, QByteArray> files_; // by path under folder_
    QStringList folders_;              // under folder_, parents first
};
