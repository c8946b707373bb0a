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
//
// Or it stands for a crash at any sync of a commit in a folder: the syncs of every file directly in the
// folder are counted from 1 and at number `at` the folder is copied as at a crash at a commit. With `at` 0
// it only counts the syncs.
class CrashPoint {
public:
    struct Rename {
        QString folder;
        int at = 0;
        bool landed = false;
    };
    struct Sync {
        int at = 0; // first, so that a Rename's {folder, at} is never taken for one
        QString folder;
    };
    explicit CrashPoint(const QString& filePath);
    explicit CrashPoint(const Rename& rename);
    explicit CrashPoint(const Sync& sync);
    ~CrashPoint();
    CrashPoint(const CrashPoint&) = delete;
    CrashPoint& operator=(const CrashPoint&) = delete;

    bool reached() const { return reached_; }
    void restore() const;

    // For the file layer.
    bool isTarget(const QString& path) const;
    // False when the sync of a target file is to fail.
    bool sync();
    void reach();
    int renames() const { return renames_; }
    int syncs() const { return syncs_; }
    // For the rename hook: false when the rename is to fail.
    bool rename(const char* from, const char* to);

private:
    void installFileLayer();

    QString target_;
    QString folder_;
    Rename rename_;
    int renames_ = 0;
    int syncAt_ = -1; // counting syncs: crash at this one
    int syncs_ = 0;
    bool reached_ = false;
    QHash<QString, QByteArray> files_; // by path under folder_
    QStringList folders_;              // under folder_, parents first
};
