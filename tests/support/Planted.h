#pragma once

// Files another user or device plants in a folder, and what a test checks around them: that a folder
// outside stays as it was, and that no FIFO holds the program for good.

#include "support/Files.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Every entry under folder by its path there, as the entry itself is: a file's bytes (a large one's size
// and time), a link's target, or what else it is.
inline QMap<QString, QByteArray> folderSnapshot(const QString& folder) {
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray name = QFile::encodeName(path);
        struct stat st {};
        QByteArray seen = "gone";
        if (::lstat(name.constData(), &st) == 0) {
            if (S_ISLNK(st.st_mode)) {
                char target[4096];
                const ssize_t n = ::readlink(name.constData(), target, sizeof target);
                seen = "link " + QByteArray(target, n > 0 ? qsizetype(n) : 0);
            } else if (S_ISREG(st.st_mode) && st.st_size > (1 << 20)) {
                seen = "file of " + QByteArray::number(qint64(st.st_size)) + " bytes at " +
                       QByteArray::number(qint64(st.st_mtim.tv_sec)) + "." +
                       QByteArray::number(qint64(st.st_mtim.tv_nsec));
            } else if (S_ISREG(st.st_mode)) {
                QFile f(path);
                seen = "file " + (f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("unreadable"));
            } else {
                seen = S_ISDIR(st.st_mode) ? "folder" : S_ISFIFO(st.st_mode) ? "fifo" : "special";
            }
        }
        entries.insert(QDir(folder).relativeFilePath(path), seen);
    }
    return entries;
}

// While it lives, every FIFO directly in the folders is opened at both ends and drained a few times a
// second: an open or a write that waits on one ends, so a program that would block for good only takes
// long, and the test fails on its time instead of hanging.
class FifoFeeder {
public:
    explicit FifoFeeder(QStringList folders)
        : folders_(std::move(folders)), thread_([this] {
              std::unique_lock<std::mutex> lock(mutex_);
              while (!wake_.wait_for(lock, std::chrono::milliseconds(200), [this] { return stop_; })) {
                  for (const QString& folder : folders_)
                      for (const QString& name : QDir(folder).entryList(QDir::System | QDir::Hidden)) {
                          const QByteArray path = QFile::encodeName(QDir(folder).filePath(name));
                          struct stat st {};
                          if (::lstat(path.constData(), &st) != 0 || !S_ISFIFO(st.st_mode))
                              continue;
                          const int fd = ::open(path.constData(), O_RDWR | O_NONBLOCK);
                          char buffer[65536];
                          while (fd >= 0 && ::read(fd, buffer, sizeof buffer) > 0) {
                          }
                          if (fd >= 0)
                              ::close(fd);
                      }
              }
          }) {}
    ~FifoFeeder() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    FifoFeeder(const FifoFeeder&) = delete;
    FifoFeeder& operator=(const FifoFeeder&) = delete;

private:
    QStringList folders_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

// What only a hang or a read of everything planted takes: each step of a test ends within it.
inline constexpr std::chrono::milliseconds PlantedBound{10000};

// A folder outside the database that nothing the program does may change or add to: a file that begins with
// a zero (as SQLite takes for a journal it may write over), a text, a FIFO and a folder with a file.
class OutsideFolder {
public:
    OutsideFolder() {
        EXPECT_TRUE(dir_.isValid());
        putBytes(path(QStringLiteral("zero-first")), QByteArray(1, '\0') + QByteArray(4095, 'x'));
        putBytes(path(QStringLiteral("notatki.txt")), "notatki");
        EXPECT_EQ(::mkfifo(QFile::encodeName(path(QStringLiteral("pipe"))).constData(), 0600), 0);
        EXPECT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("sub")));
        putBytes(path(QStringLiteral("sub/plik")), "plik");
        before = snapshot();
    }
    QString folder() const { return dir_.path(); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    QMap<QString, QByteArray> snapshot() const { return folderSnapshot(dir_.path()); }

    QMap<QString, QByteArray> before;

private:
    QTemporaryDir dir_;
};

struct PlantedKind {
    const char* what;
    std::function<void(const QString& path)> plant;
};

// What a name can be planted as that no program makes there: a FIFO, a link to a sibling (a name in the
// same folder), links out of the folder to a file that begins with a zero, to a FIFO and to nothing, a
// folder, and another name of that file out of the folder (a hard link: a write through it changes the file).
inline std::vector<PlantedKind> notRegularKinds(const QString& sibling, const OutsideFolder& outside) {
    const auto link = [](const QString& target) {
        return [target](const QString& p) { ASSERT_TRUE(QFile::link(target, p)); };
    };
    return {
        {"a FIFO", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
        {"a link to another file of the folder",
         [sibling](const QString& p) {
             ASSERT_TRUE(QFile::link(QFileInfo(p).absolutePath() + '/' + sibling, p));
         }},
        {"a link out of the folder to a file that begins with a zero", link(outside.path("zero-first"))},
        {"a link out of the folder to a FIFO", link(outside.path("pipe"))},
        {"a dangling link out of the folder", link(outside.path("nowy"))},
        {"a folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }},
        {"another name of a file out of the folder that begins with a zero",
         [target = QFile::encodeName(outside.path("zero-first"))](const QString& p) {
             ASSERT_EQ(::link(target.constData(), QFile::encodeName(p).constData()), 0);
         }},
    };
}

// True when the name is still there, whatever it is.
inline bool planted(const QString& path) {
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

// Takes away what was planted under the name.
inline void removePlanted(const QString& path) {
    QFileInfo(path).isDir() && !QFileInfo(path).isSymLink() ? QDir().rmdir(path) : QFile::remove(path);
}
