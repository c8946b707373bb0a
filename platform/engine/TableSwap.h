#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>

namespace engine {

namespace detail {
struct SwapFolders;
}

// Staged files put in place of a folder's own, all or none, also across a crash.
//
// A swap keeps a record, ".drovana-swap" in the target folder, of these lines, each ended by a line break:
//
//     drovana table swap 1
//     work .drovana-<process>-<16 hex digits>   its work folder in the folder, or "work ../.drovana-..."
//                                               beside it (in the folder's real parent, the folder being
//                                               perhaps a link): staged files in "new", replaced ones in
//                                               "old"
//     aside <name>                              for each name commit() is given, in that order: the folder's
//     aside <name>-journal                      file and its journal set aside, those of the two it has,
//     put <name>                                and the staged file put in their place
//     remove <name>                             for each name commit() removes that the folder has: set
//                                               aside, and cleared away with the work folder
//     end                                       every staged file is on disk: the moves begin
//     done | undone                             the moves are through, or were put back after a failure
//
// Each step is synced before the next begins, so a crash cuts at most the last line short. A record without
// "end" means nothing of the folder moved yet: its work folder is removed. A record with "end" is carried
// through, or undone where that cannot be done. recoverTableSwap() does that for a swap that a crash cut
// short; the next opening of the folder calls it. Even with every file of a layout a record stays far below
// MaxSwapRecordSize; a larger one is none of ours.
//
// While a swap lives, its record is locked: another process neither starts a second swap into the folder
// nor recovers this one.
inline constexpr qint64 MaxSwapRecordSize = 64 * 1024;

class TableSwap {
public:
    // Where the work folder lies: inside the target folder, or beside it (in its real parent; inside when the
    // folder is the root of its mount). Either way it is on the target's mount, so every move is a rename.
    enum class WorkFolder { Inside, Beside };

    // Finishes an earlier swap into folder that a crash left, then writes the record and makes the work
    // folder. names are the files a swap into folder may put in place (each with its journal): a file of the
    // folder, or "sub/file", a file of its sub-folder sub, which must be a folder of its own (no link).
    // Throws FileInUse when another process is swapping into folder, Io when the record or the work folder
    // cannot be made, or when an earlier record was refused (it is set aside, so the next swap goes on).
    TableSwap(const QString& folder, WorkFolder where, const QStringList& names);
    // Removes the work folder, with the staged files and the replaced ones, and the record.
    ~TableSwap();
    TableSwap(const TableSwap&) = delete;
    TableSwap& operator=(const TableSwap&) = delete;

    // Where the caller puts the files to stage, under the names commit() is given.
    QString staging() const;

    // Puts each staged file in place of the folder's file of the same name, setting the replaced file
    // aside with its journal. Every name must be one given at construction, once; the staged files and the
    // ones replaced must be regular files (a link is refused, not followed), or the whole swap is refused
    // (Io) before anything moves. Every file replaced is held exclusively first, so a file another
    // connection holds refuses the whole swap (FileInUse) too. A move that fails puts back what moved
    // before it (Io, with the move's errno as its systemCode()). The files of removed that the folder has
    // (names given at construction, none of names) go in the same swap: a crash keeps them with the files
    // replaced or removes them with those.
    void commit(const QStringList& names, const QStringList& removed = {});

private:
    void clearAway();

    QString folder_;
    QStringList names_;
    QString work_;                                // the work folder's path, for staging()
    QSet<QByteArray> removed_;                    // what commit() removes: not kept in "old"
    std::unique_ptr<detail::SwapFolders> places_; // the folder, the work folder's parent, it, new and old
    int record_ = -1;                             // the record, open and locked
    bool moving_ = false;                         // "end" is written and neither "done" nor "undone"
};

enum class TswapRecovery {
    None,     // no record, or its swap is still running in another process
    Cleared,  // the swap had not begun moving: its work folder is removed
    Finished, // the moves were carried through
    Undone,   // a staged file had gone, so the moves that were made are undone
    Refused,  // the record is none this program writes, the folder's files do not fit it, or its moves can
              // be brought neither all back nor all forward: nothing moved, and the record is set aside
};

struct RecoveredSwap {
    TswapRecovery state = TswapRecovery::None;
    QString reason;   // refused: what is wrong
    QString head;     // refused: the record's first lines, or what it is when it is no regular file
    QString setAside; // refused: the record's name now, beside the folder's files (empty: it could not move)
};

// Carries through, or where that cannot be done undoes, a swap into folder that a crash cut short, then
// removes its work folder and record; where and names are those of the swaps into folder. It moves and
// removes only names inside the folder and its work folder, never follows a link, and undoes only moves the
// record and the files show were made. A record it cannot trust is refused and set aside, every file left
// where it is. Throws FileInUse when a file to move is held by another connection, Io when a move fails;
// the record then stays for a later try.
RecoveredSwap recoverTableSwap(const QString& folder, TableSwap::WorkFolder where, const QStringList& names);

} // namespace engine
