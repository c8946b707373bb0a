#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace engine {

namespace detail {
class FileLock;
}

enum class ColumnType {
    AutoKey,    // integer key filled on insert, never reusing a deleted key
    IntegerKey, // integer primary key typed by the program
    TextKey,    // text primary key typed by the user
    Text,
    Integer,
    Number,
};

struct ColumnDef {
    QString name;
    ColumnType type;
};

// The SQL type text of a column, as CREATE TABLE and ALTER TABLE write it.
QString columnSqlType(ColumnType type);

// Why a table file does not open, as far as the file shows it.
enum class FileState {
    Opens,
    Missing,           // no such file
    NotRegular,        // a folder, a FIFO, a device or a link out of the folder
    NotRegularJournal, // its journal, or a super-journal its journal names, is a link, a folder, a FIFO, a
                       // file of more names, or in a shape or of a size this engine never writes
    UnreadableJournal, // its journal, or a super-journal its journal names, cannot be read or written
    Empty,             // zero length
    NotATableFile,     // too short, not whole pages, or a database without a key
    Damaged,           // the key opens it, but pages are missing or broken
    OtherTable,        // the key opens it, but it holds another table than its name says
    WrongPassword,     // whole pages that the key does not open
    InUse,             // another connection keeps it locked
    Unreadable,        // the system refused it (rights, a crash's journal that a read-only folder keeps)
};

struct FileCheck {
    FileState state = FileState::Opens;
    QString message; // the engine's text, naming the file
    QString file;    // the file the state tells of when it is not the one checked: its journal
};

// Maintenance of one table file (a SQLCipher file holding one table named after the file's base name).
// Every operation needs sole access: a file that a connection holds is refused with FileInUse. Writes go
// to a temporary copy that replaces the file only when it is complete.
namespace tablefile {

// Creates path (which must not exist) holding one empty table, keyed with password and salt (16 bytes;
// a fresh random one when empty). Files that share password and salt share one derived key, so a folder
// of them opens with one key derivation instead of one per file.
void create(const QString& path, const QList<ColumnDef>& columns, const QString& password,
            const QByteArray& salt = {});
// 16 random bytes, a salt for create().
QByteArray newSalt();

// How far check() reads: every page of the tables, or SQLite's integrity check, which reads the indexes and
// the free pages too and takes longer (for small files).
enum class CheckDepth { Tables, Integrity };

// How check() opens a file: where the folder can be written, so that a crash's journal beside it is rolled
// back first; or as found, read-only, so that nothing in its folder changes (an archive): a crash's journal
// beside it then leaves the file Unreadable.
enum class CheckAccess { Recover, AsFound };

// Opens path with password and reads its tables through; with table given, the file must hold that table.
// A file found damaged (FileState Empty to OtherTable) is judged so: it takes no write until it is restored.
FileCheck check(const QString& path, const QString& password, const QString& table = {},
                CheckDepth depth = CheckDepth::Tables, CheckAccess access = CheckAccess::Recover);
// What check() finds before any key, and a size of part of a page where no journal beside the file may still
// roll it back: cheap whatever the file's size, so a copy need not begin with a file that shows damage.
FileCheck checkShape(const QString& path);
// check() that throws: WrongPassword only for a real key failure, Damaged for what the file shows is broken
// (FileState Empty to OtherTable), FileInUse, or Io.
void verifyOpens(const QString& path, const QString& password, const QString& table = {});
bool opens(const QString& path, const QString& password);
// True when password is path's key: the first page opens with it, whatever the rest of the file shows.
bool keyOpens(const QString& path, const QString& password);

// What a table file holds, read as found: the columns of its table and the names of its indexes.
struct TableSchema {
    QStringList columns;
    QStringList indexes;
};
// Throws as verifyOpens() does when the file cannot be read.
TableSchema schemaOf(const QString& path, const QString& password);

// Copies one committed state of the table file source (under sourcePassword) to target (which must not
// exist), keyed with targetPassword and source's salt, holding source's read lock for the whole copy: a
// writer of another connection waits, and one of this process makes the copy start again. Source is opened
// as check() opens it with access. Throws FileInUse when a writer keeps the file past the engine's busy
// timeout, WrongPassword, Damaged, Io (with the system's error number where there is one, the message naming
// the side that failed).
void copyCommitted(const QString& source, const QString& sourcePassword, const QString& target,
                   const QString& targetPassword, CheckAccess access = CheckAccess::Recover);

void rekey(const QString& path, const QString& oldPassword, const QString& newPassword);
void pack(const QString& path, const QString& password);

// Sole access to table files for as long as it lives, as maintenance takes it: this process's connections
// let go of them first, and a file another connection holds refuses the whole hold (FileInUse, naming the
// file) with none kept. Names that are no regular file are left out: no connection opens them.
class SoleAccess {
public:
    explicit SoleAccess(const QStringList& paths);
    ~SoleAccess();
    SoleAccess(const SoleAccess&) = delete;
    SoleAccess& operator=(const SoleAccess&) = delete;

private:
    std::vector<std::unique_ptr<detail::FileLock>> held_;
};

// The table name a file holds: its base name ("koszty" for ".../koszty.DB").
QString tableNameOf(const QString& path);

} // namespace tablefile

// Number of key derivations done by this process, for benchmarks that must show keys are cached.
int keyDerivationCount();
// Drops every derived key the process holds, so that a benchmark can measure what a fresh process pays.
void forgetDerivedKeys();

} // namespace engine
