#pragma once

#include "platform/engine/Journals.h"
#include "platform/engine/TableFile.h"

#include <QString>
#include <optional>

namespace engine::detail {

// SQLite's limit of attached files in the stock library.
inline constexpr int MaxAttached = 10;

// A super-journal is the NUL-ended names of the journals of every file its transaction wrote, main's
// included: at most main and the ten attached tables, each a path of at most MaxPathLength bytes with
// "-journal" after it. A larger one is none this engine wrote.
inline constexpr qint64 MaxSuperJournalSize = (MaxAttached + 1) * (MaxPathLength + 8 + 1);

// Makes SQLite open every file through a layer over its default one that opens no file through a link and
// none that is not a regular file (a folder, a FIFO, a device): SQLite 3.15 knows no SQLITE_OPEN_NOFOLLOW,
// and would write a table's pages through a journal that is a link to anywhere. Nor does it open a journal
// or super-journal that is also another name, or a super-journal larger than one this engine writes. Names
// that hold anything but a regular file count as existing, so that SQLite takes such a journal for one to
// roll back, and refuses the table, instead of writing a new one through it.
//
// SQLite plays a hot journal back on its own, trusting what the journal says. So the layer judges each one
// before SQLite reads it: its header must be one this engine writes for its table, and the super-journal it
// names is looked for only by its base name in the journal's own folder (the computer that wrote it may
// reach the folder under another path), only in the shape this engine's connections name one, and it must
// list the journal and nothing but journals of tables. Every journal or super-journal SQLite then opens,
// looks for or removes is one of the connections' own or one of the names so read, by its base name in that
// folder; nothing elsewhere is reached. Done once, before the first connection; the layer becomes the
// default.
void useRegularFilesOnly();

struct RefusedFile {
    QString path;
    QString what; // "a link to ...", "a folder", "pages of 512 bytes, ..."
    FileState state;
};

// The file the layer refused at this thread's last open, if it refused it; forgotten once asked. SQLite
// tells such a refusal only as "unable to open database file".
std::optional<RefusedFile> takeRefusedOpen();

} // namespace engine::detail
