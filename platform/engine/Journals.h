#pragma once

// The journals SQLite leaves beside a table when a write is cut short, read as SQLite reads them, so that
// the engine can judge one before SQLite plays it back: a journal or super-journal that another user or
// device put in a shared folder must not make SQLite write or remove anything but the table it belongs to.

#include <QByteArray>
#include <QString>
#include <optional>

namespace engine::detail {

inline constexpr char TableJournalSuffix[] = "-journal";

// The longest path of SQLite's unix layer; also the longest super-journal name a journal ends with.
inline constexpr int MaxPathLength = 512;

// How many bytes of a journal's start hold its header's fields, and how many of its end may hold the
// record that names its super-journal (the name, its length, checksum and the magic).
inline constexpr int JournalHeadSize = 28;
inline constexpr int JournalTailSize = MaxPathLength + 16;

// The part of a path after its last '/'.
QByteArray baseName(const QByteArray& path);
// The table whose journal a base name is ("koszty" for "koszty.DB-journal"); empty when it is no table's
// journal.
QString tableOfJournal(const QByteArray& name);
// An engine connection's own main file: ".engine-<host>-<process>-<random>.main".
bool isMainFileName(const QByteArray& name);
// A super-journal as SQLite names one after an engine connection's main file: that name, "-mj" and nine
// hex digits.
bool isSuperJournalName(const QByteArray& name);

// True when SQLite takes a journal that begins with this byte for one to play back. It writes the header
// only once the journal has been synced, before any page of the table.
inline bool isHot(char first) {
    return first != '\0';
}

// The record at a journal's end that names its super-journal: the name as written, up to its first NUL, and
// how many bytes from the name's start to the journal's end hold it. Empty when the journal names none.
struct SuperJournalRecord {
    QByteArray name;
    qint64 size = 0;
};
// The record a journal's end holds, read as SQLite reads it: its checksum sums the name's bytes as signed
// chars. nullopt when it claims more bytes than the journal holds, which SQLite fails to read. tail: the
// journal's last bytes, at most JournalTailSize.
std::optional<SuperJournalRecord> superJournalNamedBy(const QByteArray& tail);
// The record as SQLite writes it for name (after the page number that marks it).
QByteArray superJournalRecord(const QByteArray& name);

// What in a hot journal's header this engine never writes, judged against its table: empty when SQLite may
// play it back. head: the journal's first JournalHeadSize bytes.
QString headerFault(const QByteArray& head, qint64 journalSize, qint64 tableSize);

// What is wrong with a name a super-journal lists: empty for a table's journal, or for the journal of the
// main file the super-journal is named after (listed too, though the main file is never written).
QString listedFault(const QByteArray& listed, const QByteArray& superJournal);

} // namespace engine::detail
