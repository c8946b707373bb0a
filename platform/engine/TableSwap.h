#pragma once

#include <QString>
#include <QStringList>

namespace engine {

// Staged files put in place of a folder's own, all or none, also across a crash.
//
// A swap keeps a record, ".drovana-swap" in the target folder, that names its work folder (staged files in
// "new", replaced files in "old") and, once every staged file is on disk, the moves it will make, ending
// with "end". Each step is synced before the next begins. A record without "end" means nothing of the
// folder moved yet: what it names is removed. A record with "end" is carried through. recoverTableSwap()
// does that for a swap that a crash cut short; the next opening of the folder calls it.
//
// While a swap lives, its record is locked: another process neither starts a second swap into the folder
// nor recovers this one.
class TableSwap {
public:
    // Where the work folder lies: inside the target folder, or beside it (in its parent). Either way it is on
    // the target's file system, so every move is a rename.
    enum class WorkFolder { Inside, Beside };

    // Finishes an earlier swap into folder that a crash left, then writes the record and makes the work
    // folder. Throws FileInUse when another process is swapping into folder, Io when the record or the work
    // folder cannot be made.
    TableSwap(const QString& folder, WorkFolder where);
    // Removes the work folder, with the staged files and the replaced ones, and the record.
    ~TableSwap();
    TableSwap(const TableSwap&) = delete;
    TableSwap& operator=(const TableSwap&) = delete;

    // Where the caller puts the files to stage, under the names commit() is given.
    QString staging() const;

    // Puts each staged file in place of the folder's file of the same name (a link is replaced, not
    // followed), setting the replaced file aside with its journal. Every file replaced that exists is held
    // exclusively first, so a file another connection holds refuses the whole swap (FileInUse) before
    // anything moves; a staged file that is missing refuses it too (Io). A move that fails puts back what
    // moved before it (Io).
    void commit(const QStringList& names);

private:
    QString folder_;
    QString work_;
    int record_ = -1;     // the record, open and locked
    bool moving_ = false; // "end" is written and neither "done" nor "undone"
};

enum class TswapRecovery {
    None,     // no record, or its swap is still running in another process
    Cleared,  // the swap had not begun moving: its work folder is removed
    Finished, // the moves were carried through
    Undone,   // a staged file had gone, so the moves that were made are undone
};

// Carries through, or where that cannot be done undoes, a swap into folder that a crash cut short, then
// removes its work folder and record. Throws FileInUse when a file to move is held by another connection,
// Io when the record is not one this program wrote or a move fails; the record then stays for a later try.
TswapRecovery recoverTableSwap(const QString& folder);

} // namespace engine
