/*
 * Opens SQLite connections to encrypted table files, derives their keys and turns failures into
 * EngineError values. openConnection returns a connection without a key; rawKey or
 * rawKeyForNewFile makes the key text from the password and a salt, which readSalt takes from a
 * file or newSalt draws. Derived keys stay in one cache shared by the whole process until
 * forgetDerivedKeys empties it. stateWithoutKey and stateAfterKeyFailure judge a file by its size
 * and raw bytes, and fileError puts such a state into a message for the user.
 */
#include "platform/engine/Sqlite.h"

#include "platform/engine/PolishCollation.h"
#include "platform/engine/RegularFilesVfs.h"
#include "platform/engine/TableFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <cerrno>
#include <cstring>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace engine {

namespace {
// Counts derivations really run; a key found in the cache does not add to it.
int derivations = 0;
}

int keyDerivationCount() {
    return derivations;
}

namespace detail {

EngineError errorFrom(sqlite3* db, int rc, const QString& sql) {
    // A refusal noted during the open carries the file and its state, which SQLite's own code does
    // not, so it is asked for first. The low byte of rc is the primary code, so extended codes
    // fall into the same cases.
    if ((rc & 0xff) == SQLITE_CANTOPEN)
        if (const std::optional<RefusedFile> refused = takeRefusedOpen())
            return fileError(refused->state, refused->path, refused->what, sql);
    const QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
    ErrorCategory category = ErrorCategory::Sql;
    switch (rc & 0xff) {
    // A wrong key leaves the first page unreadable as a database, and SQLCipher reports that with
    // this code. A file that is no table at all can end here too.
    case SQLITE_NOTADB:
        category = ErrorCategory::WrongPassword;
        break;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        category = ErrorCategory::FileInUse;
        break;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_PERM:
        category = ErrorCategory::Io;
        break;
    case SQLITE_CORRUPT:
        category = ErrorCategory::Damaged;
        break;
    default:
        // SQLite has one general code for these, so only the message text tells them apart.
        if (msg.startsWith(QLatin1String("no such table")))
            category = ErrorCategory::NoSuchTable;
        else if (msg.startsWith(QLatin1String("no such column")) ||
                 msg.contains(QLatin1String("has no column named")))
            category = ErrorCategory::NoSuchColumn;
    }
    EngineError error(category, msg, sql);
    if (category == ErrorCategory::Io) {
        const int code = db ? sqlite3_system_errno(db) : 0;
        // A full disk may come without a system error number; ENOSPC then stands in for it.
        error.setSystemCode(code ? code : (rc & 0xff) == SQLITE_FULL ? ENOSPC : 0);
    }
    return error;
}

// A step that yields a row or reaches the end has succeeded too, hence three good codes.
void check(sqlite3* db, int rc, const QString& sql) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw errorFrom(db, rc, sql);
}

namespace {

// The lengths are in bytes and the texts need not end in a zero, so the lengths go along with
// them.
int polishCollation(void*, int lenA, const void* a, int lenB, const void* b) {
    return polishCompare({static_cast<const char*>(a), std::size_t(lenA)},
                         {static_cast<const char*>(b), std::size_t(lenB)});
}

// Takes the place of SQLite's own pair, which changes ASCII letters only: here "łódź" becomes
// "ŁÓDŹ". NULL stays NULL.
void caseFunction(sqlite3_context* ctx, int, sqlite3_value** argv, bool upper) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // The text has to be fetched before its length: the first call converts the value to UTF-8,
    // and the second then counts those bytes.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QString s = QString::fromUtf8(text, sqlite3_value_bytes(argv[0]));
    const QByteArray out = (upper ? s.toUpper() : s.toLower()).toUtf8();
    // SQLite has to copy the text, because out is gone when this function returns.
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void upperFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    caseFunction(ctx, argc, argv, true);
}
void lowerFunction(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    caseFunction(ctx, argc, argv, false);
}

// The library derives a passphrase's key with PBKDF2-HMAC-SHA1 over the file's salt in 64000 rounds.
// Deriving the same raw key here opens every file made with the passphrase, and files made with the raw key
// open with the passphrase too; any other count would lock out every existing table file.
constexpr int PassphraseKeyRounds = 64000;

QByteArray deriveHex(const QString& password, const QByteArray& salt) {
    const QByteArray pass = password.toUtf8();
    unsigned char key[32];
    PKCS5_PBKDF2_HMAC_SHA1(pass.constData(), int(pass.size()),
                           reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()),
                           PassphraseKeyRounds, sizeof key, key);
    ++derivations;
    const QByteArray hex = QByteArray(reinterpret_cast<const char*>(key), sizeof key).toHex();
    OPENSSL_cleanse(key, sizeof key);
    return hex;
}

QHash<QByteArray, QByteArray>& keyCache() {
    static QHash<QByteArray, QByteArray> cache;
    return cache;
}

} // namespace

// Functions and collations belong to one connection, so each new one needs this call before a
// statement that uses the Polish collation.
void registerFunctions(sqlite3* db) {
    sqlite3_create_collation(db, PolishCollationName, SQLITE_UTF8, nullptr, polishCollation);
    sqlite3_create_function(db, "UPPER", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, upperFunction,
                            nullptr, nullptr);
    sqlite3_create_function(db, "LOWER", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, lowerFunction,
                            nullptr, nullptr);
}

sqlite3* openConnection(const QString& path, int flags) {
    useRegularFilesOnly();
    sqlite3* db = nullptr;
    // The program uses a connection from one thread only: no mutex around every call.
    const int rc =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite may hand back a connection even when opening fails, so its message is read before it
    // is closed. An error that already carries a file state goes out unchanged; the others get the
    // path added.
    if (rc != SQLITE_OK) {
        EngineError e = errorFrom(db, rc);
        sqlite3_close(db);
        if (e.fileState() != FileState::Opens)
            throw e;
        throw EngineError(ErrorCategory::Io, e.message() + QStringLiteral(": ") + path);
    }
    sqlite3_extended_result_codes(db, 0);
    // Short: a person waits on it, and a table another user is writing is told and tried again.
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    registerFunctions(db);
    // SQLite need not have read the file yet, so a wrong password shows only at the first read
    // after the key is set.
    return db;
}

// Opens means here only that nothing speaks against the file before a key is tried; the password
// may still be wrong.
FileState stateWithoutKey(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return FileState::Unreadable;
    const qint64 size = f.size();
    if (size == 0)
        return FileState::Empty;
    if (size < TablePageSize)
        return FileState::NotATableFile;
    const QByteArray firstPage = f.read(TablePageSize);
    // The length 16 counts the zero byte that ends the header text. A file that starts this way is
    // a database without encryption.
    if (firstPage.startsWith(QByteArray("SQLite format 3\0", 16)))
        return FileState::NotATableFile;
    // No key writes a first page of zeros (it holds the key's salt and an encrypted header); SQLCipher reads
    // a zeroed page as an empty one, so the file would pass for one under another password.
    if (firstPage.count('\0') == firstPage.size())
        return FileState::Damaged;
    return FileState::Opens;
}

// A size of 0, which QFileInfo also gives for a missing file, passes this test.
bool holdsWholePages(const QString& path) {
    return QFileInfo(path).size() % TablePageSize == 0;
}

// A table file is a whole number of pages, so leftover bytes point to another kind of file: three
// pages and 10 bytes give NotATableFile.
FileState stateAfterKeyFailure(const QString& path) {
    return holdsWholePages(path) ? FileState::WrongPassword : FileState::NotATableFile;
}

// Opens is no failure and gives an empty text. The detail shows only in the states that append
// more.
QString describeState(FileState state, const QString& path, const QString& detail) {
    const QString name = QFileInfo(path).fileName();
    const QString more = detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + QLatin1Char(')');
    switch (state) {
    case FileState::Opens:
        return {};
    case FileState::Missing:
        return QStringLiteral("Tabela nie istnieje: ") + path;
    case FileState::NotRegular:
        return QStringLiteral("Plik tabeli nie jest zwykłym plikiem: ") + name + more;
    case FileState::NotRegularJournal:
        return QStringLiteral("Dziennik tabeli nie jest zwykłym plikiem: ") + name + more;
    case FileState::UnreadableJournal:
        return QStringLiteral("Nie można odczytać ani zapisać dziennika tabeli: ") + name + more;
    case FileState::Empty:
        return QStringLiteral("Plik tabeli jest pusty: ") + name;
    case FileState::NotATableFile:
        return QStringLiteral("To nie jest plik tabeli: ") + name;
    case FileState::Damaged:
        return QStringLiteral("Plik tabeli jest uszkodzony: ") + name + more;
    case FileState::OtherTable:
        return QStringLiteral("Plik tabeli zawiera inną tabelę: ") + name + more;
    case FileState::WrongPassword:
        return QStringLiteral("Niepoprawne hasło tabeli ") + name;
    case FileState::InUse:
        return QStringLiteral("Tabela jest używana przez inne połączenie: ") + name;
    case FileState::Unreadable:
        return QStringLiteral("Nie można odczytać pliku tabeli: ") + name + more;
    }
    return {};
}

ErrorCategory categoryOf(FileState state) {
    switch (state) {
    case FileState::WrongPassword:
        return ErrorCategory::WrongPassword;
    case FileState::InUse:
        return ErrorCategory::FileInUse;
    case FileState::Empty:
    case FileState::NotATableFile:
    case FileState::Damaged:
    case FileState::OtherTable:
        return ErrorCategory::Damaged;
    // Missing files, files or journals that are not regular or cannot be read, and Opens itself
    // end here.
    default:
        return ErrorCategory::Io;
    }
}

EngineError fileError(FileState state, const QString& path, const QString& detail, const QString& sql) {
    return EngineError(state, path, describeState(state, path, detail), sql);
}

QByteArray readSalt(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EngineError(ErrorCategory::Io, QStringLiteral("Nie można otworzyć pliku tabeli: ") + path);
    // SQLCipher keeps the salt unencrypted in the first 16 bytes, so it can be read before there
    // is a key.
    const QByteArray salt = f.read(16);
    if (salt.size() != 16)
        throw EngineError(ErrorCategory::Io, QStringLiteral("To nie jest plik tabeli: ") + path);
    return salt;
}

// The salt is part of the cache's lookup key, since one password gives another key for each salt.
// The result is x, a quote, 64 hex digits and a quote, 67 characters, a form SQLCipher takes as
// the key itself without deriving one.
QByteArray rawKey(const QString& password, const QByteArray& salt) {
    QByteArray id = password.toUtf8();
    id.append('\0').append(salt);
    auto& cache = keyCache();
    auto it = cache.find(id);
    if (it == cache.end())
        it = cache.insert(id, deriveHex(password, salt));
    return "x'" + it.value() + "'";
}

QByteArray newSalt() {
    QByteArray salt(16, '\0');
    // Only a return of 1 means the bytes are random; otherwise no salt is handed out.
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), 16) != 1)
        throw EngineError(ErrorCategory::Io,
                          QStringLiteral("Brak źródła liczb losowych dla klucza nowej tabeli"));
    return salt;
}

// A new file has no salt to read yet, so the key text carries both: 64 hex digits of key and 32 of
// salt, 96 between the quotes.
QByteArray rawKeyForNewFile(const QString& password, const QByteArray& salt) {
    if (salt.size() != 16)
        throw EngineError(ErrorCategory::Io, QStringLiteral("Sól klucza tabeli ma 16 bajtów"));
    QByteArray key = rawKey(password, salt);
    key.chop(1); // the closing quote: the salt follows the key
    return key + salt.toHex() + "'";
}

} // namespace detail

// After this the next rawKey call for a file derives its key anew, even with the same password.
void forgetDerivedKeys() {
    QHash<QByteArray, QByteArray>& cache = detail::keyCache();
    for (QByteArray& key : cache)
        OPENSSL_cleanse(key.data(), size_t(key.size()));
    cache.clear();
}

} // namespace engine
