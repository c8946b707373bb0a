#pragma once

#include <QByteArray>
#include <QFileDevice>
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
    struct Event {
        int at = 0; // write as CrashPoint::Event{.at = n, .folders = {...}}
        QStringList folders;
    };
    explicit CrashPoint(const QString& filePath);
    explicit CrashPoint(const Rename& rename);
    explicit CrashPoint(const Sync& sync);
    explicit CrashPoint(const Event& event);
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
    int events() const { return events_; }

    // For the system-call hooks: whether events are counted, and false when the event on a path is to fail.
    bool countsEvents() const { return !eventFolders_.isEmpty(); }
    bool event(const QByteArray& path);
    // For the rename hook: false when the rename is to fail.
    bool rename(const char* from, const char* to);

private:
    void installFileLayer();

    bool underEventFolders(const QString& path) const;
    void snapshotEventFolders();
    void restoreEventFolders() const;

    QString target_;
    QString folder_;
    Rename rename_;
    int renames_ = 0;
    int syncAt_ = -1; // counting syncs: crash at this one
    int syncs_ = 0;
    QStringList eventFolders_;
    int eventAt_ = 0;
    int events_ = 0;
    QHash<QString, QByteArray> links_; // by absolute path: the target of each symbolic link
    QHash<QString, QFileDevice::Permissions> permissions_;
    bool reached_ = false;
    QHash<QString, QByteArray> files_; // by path under folder_
    QStringList folders_;              // under folder_, parents first
};
