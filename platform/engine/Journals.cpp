/*
 * Decides from raw bytes and file names whether a rollback journal or super-journal has the shape
 * this engine leaves behind. Name checks build on one another: a super-journal's name is a main
 * file's name plus a suffix, and a listed journal must belong to a table or to that main file.
 * Byte checks read big-endian fields from a journal's head and tail. The functions keep no state
 * beyond constant patterns; refusals come back as Polish text, with an empty string meaning
 * acceptance.
 */
#include "platform/engine/Journals.h"

#include "platform/engine/FolderFiles.h"
#include "platform/engine/SqlRewriter.h"
#include "platform/engine/Sqlite.h"

#include <QFile>
#include <QRegularExpression>
#include <cstring>

namespace engine::detail {

namespace {

const unsigned char Magic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

// The sector sizes a journal of this engine gives: SQLite writes 512 where the file system overwrites
// sectors safely and the device's own elsewhere, and reads none larger than 64 KiB.
constexpr quint32 MinSectorSize = 512;
constexpr quint32 MaxSectorSize = 0x10000;

quint32 be32(const QByteArray& bytes, qsizetype at) {
    // The step through quint8 matters where char is signed: a byte such as 0xd9 would otherwise
    // widen with its upper bits set and spoil the fields beside it. The caller makes sure that at
    // + 3 lies within bytes.
    const auto b = [&](qsizetype i) { return quint32(quint8(bytes[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// SQLite's checksum of a super-journal's name: its bytes summed as (signed) chars.
quint32 checksumOf(const QByteArray& name) {
    // Unsigned, so the sum wraps modulo 2^32: a lone byte 0xC5 counts as -59 and gives 0xFFFFFFC5.
    quint32 sum = 0;
    for (const char c : name)
        sum += quint32(qint32(static_cast<signed char>(c)));
    return sum;
}

const QRegularExpression& mainFileShape() {
    static const QRegularExpression shape(QStringLiteral("^\\.engine-[A-Za-z0-9_-]+\\.main$"));
    return shape;
}

} // namespace

QByteArray baseName(const QByteArray& path) {
    // Without a '/' lastIndexOf gives -1, so the whole path is returned; a path ending in '/'
    // gives an empty name.
    return path.mid(path.lastIndexOf('/') + 1);
}

QString tableOfJournal(const QByteArray& name) {
    const QString file = QFile::decodeName(name);
    const QString suffix = QString::fromLatin1(TableJournalSuffix);
    if (!file.endsWith(suffix))
        return {};
    QString table = file.chopped(suffix.size());
    if (!table.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive))
        return {};
    table.chop(3);
    return isPlainTableName(table) ? table.toLower() : QString();
}

bool isMainFileName(const QByteArray& name) {
    return mainFileShape().match(QString::fromLatin1(name)).hasMatch();
}

bool isSuperJournalName(const QByteArray& name) {
    // SQLite's own pattern: "-mj", six hex digits, a '9', two more.
    static const QRegularExpression suffix(QStringLiteral("-mj[0-9A-F]{6}9[0-9A-F]{2}$"));
    // Latin-1 turns each byte into one character, so the match's position in text is also a byte
    // offset into name.
    const QString text = QString::fromLatin1(name);
    const QRegularExpressionMatch found = suffix.match(text);
    return found.hasMatch() && isMainFileName(name.left(found.capturedStart()));
}

std::optional<SuperJournalRecord> superJournalNamedBy(const QByteArray& tail) {
    const qsizetype size = tail.size();
    // The last 16 bytes are the length, the checksum and the 8 magic bytes, with the name just
    // before them.
    if (size < 16 || std::memcmp(tail.constData() + size - 8, Magic, sizeof Magic) != 0)
        return SuperJournalRecord{};
    const quint32 length = be32(tail, size - 16);
    if (length == 0 || length > quint32(MaxPathLength))
        return SuperJournalRecord{};
    // Must come before the name is cut out, as its start would otherwise be negative. With a full
    // tail of JournalTailSize bytes any length accepted above fits, so this happens only for a
    // shorter journal.
    if (length > quint32(size - 16))
        return std::nullopt;
    const QByteArray name = tail.mid(size - 16 - length, length);
    if (be32(tail, size - 12) != checksumOf(name))
        return SuperJournalRecord{}; // SQLite then rolls back without a super-journal
    // The checksum covers the whole stored name, so the cut at a NUL comes after it, and size
    // still counts the full length: "a\0b" gives the name "a" and size 19.
    const qsizetype end = name.indexOf('\0');
    return SuperJournalRecord{end < 0 ? name : name.left(end), qint64(length) + 16};
}

QByteArray superJournalRecord(const QByteArray& name) {
    QByteArray record = name;
    // Length first, then checksum, each with its highest byte first, as be32 reads them back: 300
    // becomes 00 00 01 2C.
    for (const quint32 value : {quint32(name.size()), checksumOf(name)})
        for (const int shift : {24, 16, 8, 0})
            record.append(char(value >> shift));
    return record.append(reinterpret_cast<const char*>(Magic), sizeof Magic);
}

QString headerFault(const QByteArray& head, qint64 journalSize, qint64 tableSize) {
    // The size test goes first: it guarantees the 28 bytes that the field reads below reach.
    if (head.size() < JournalHeadSize || std::memcmp(head.constData(), Magic, sizeof Magic) != 0)
        return QStringLiteral("brak nagłówka dziennika");
    const quint32 records = be32(head, 8), originalPages = be32(head, 16), sector = be32(head, 20),
                  page = be32(head, 24);
    if (page != TablePageSize)
        return QStringLiteral("strony po %1 bajtów, a tabela ma strony po %2").arg(page).arg(TablePageSize);
    // A power of two shares no bit with its predecessor: 1024 & 1023 is 0, while 1536 & 1535 is
    // 1024 and is refused.
    if (sector < MinSectorSize || sector > MaxSectorSize || (sector & (sector - 1)) != 0)
        return QStringLiteral("sektory po %1 bajtów").arg(sector);
    // Records start after one sector, and each holds a page with its 4-byte number and 4-byte
    // checksum. Widening to 64 bits first keeps a huge record count from wrapping round to a small
    // size that would pass.
    if (qint64(sector) + qint64(records) * (TablePageSize + 8) > journalSize)
        return QStringLiteral("%1 stron, więcej niż mieści jego %2 bajtów").arg(records).arg(journalSize);
    // A write never makes a table shorter than it was: a table of fewer pages is not the one journaled.
    if (qint64(originalPages) * TablePageSize > tableSize)
        return QStringLiteral("tabela z %1 stron, a plik tabeli ma %2 bajtów")
            .arg(originalPages)
            .arg(tableSize);
    return {};
}

QString listedFault(const QByteArray& listed, const QByteArray& superJournal) {
    const QByteArray name = baseName(listed);
    // The last "-mj" is the one sought, since a host name may contain another:
    // ".engine-a-1-b.main-mj0123459AB" gives ".engine-a-1-b.main-journal". superJournal must be a
    // base name, as it is compared with one.
    const QByteArray mainJournal =
        superJournal.left(superJournal.lastIndexOf("-mj")) + QByteArray(TableJournalSuffix);
    if (name == mainJournal || !tableOfJournal(name).isEmpty())
        return {};
    return QStringLiteral("wymienia %1, który nie jest dziennikiem tabeli").arg(printable(listed));
}

} // namespace engine::detail
