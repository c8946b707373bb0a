#pragma once

#include <QString>
#include <optional>

namespace engine::detail {

// SQLite's limit of attached files in the stock library.
inline constexpr int MaxAttached = 10;

// The longest path of SQLite's unix layer; also the longest super-journal name a journal ends with.
inline constexpr int MaxPathLength = 512;

// A super-journal is the NUL-ended names of the journals of every file its transaction wrote, main's
// included: at most main and the ten attached tables, each a path of at most MaxPathLength bytes with
// "-journal" after it. A larger one is none this engine wrote.
inline constexpr qint64 MaxSuperJournalSize = (MaxAttached + 1) * (MaxPathLength + 8 + 1);

// Makes SQLite open every file through a layer over its default one that opens no file through a link and
// none that is not a regular file (a folder, a FIFO, a device): SQLite 3.15 knows no SQLITE_OPEN_NOFOLLOW,
// and would write a table's pages through a journal that is a link to anywhere. Nor does it open a
// super-journal larger than one this engine writes. Names that hold anything but a regular file count as
// existing, so that SQLite takes such a journal for one to roll back, and refuses the table, instead of
// writing a new one through it. Done once, before the first connection; the layer becomes the default.
void useRegularFilesOnly();

struct RefusedFile {
    QString path;
    QString what; // "a link to ...", "a folder", ...
    bool journal; // a journal or super-journal, not a table file
};

// The file the layer refused at this thread's last open, if it refused it; forgotten once asked. SQLite
// tells such a refusal only as "unable to open database file".
std::optional<RefusedFile> takeRefusedOpen();

} // namespace engine::detail
