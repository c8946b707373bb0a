#pragma once

// Copying, moving, deleting and renaming of files, one operation or a queue of source and destination
// pairs. Targets are overwritten and missing folders created without asking.

#include <QObject>
#include <QString>
#include <QStringList>

enum class TFileMode { foCopy, foDelete, foMove, foRename };

class TFileOperation : public QObject {
    Q_OBJECT
public:
    explicit TFileOperation(QObject* parent = nullptr);

    TFileMode Mode = TFileMode::foCopy;
    // Files, or patterns with "*" and "?" in the file name (matched without regard to case, files only;
    // "*.*" matches every file). A pattern that matches nothing is no failure; a plain path that names no
    // file is.
    QStringList Source;
    // Copy and move: the target file, or the folder that receives the files when it is an existing folder,
    // when a source is a pattern or when there are several sources. Rename: the new path (a bare name
    // stays in the source's folder). Not used by delete.
    QString Destination;

    // 0 on success; otherwise the system error code of the first failure, which ends the operation (the
    // files done before it stay done) and is described by ErrorText. A copy replaces its target only when
    // complete.
    int Execute();
    QString ErrorText() const { return errorText_; }

private:
    int fail(int code, const QString& path, const QString& reason);
    QString errorText_;
};

// A queue of sources and destinations run one pair after the other through the attached operation.
class TFileOperations {
public:
    void SetOperation(TFileOperation* Operation) { operation_ = Operation; }
    void Clear();
    void AddSource(const QString& Path) { sources_ << Path; }
    void AddDestination(const QString& Path) { destinations_ << Path; }
    // A source without a destination of its own takes the previous one. Stops at the first failure and
    // returns its code (the operation's ErrorText tells which file); 0 when every pair succeeded or the
    // queue is empty.
    int Run();

private:
    TFileOperation* operation_ = nullptr;
    QStringList sources_;
    QStringList destinations_;
};
