/*
 * Turns the rows of a running SQLite statement into compact byte records and decodes single values
 * from them on request. After reset() fixes the number of columns, appendRow() encodes a row in a
 * scratch buffer, sends its texts through share(), and copies the finished record into a block
 * that never moves. The readers all go through cell(), which finds a value by walking the row from
 * its first column and remembers how far it came. Records, shared texts and tag sets are held by
 * plain pointers into the blocks, so these must live as long as the result does.
 */
#include "platform/engine/ResultSet.h"

#include <QStringDecoder>
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <sqlcipher/sqlite3.h>

namespace engine {

namespace {

// Writes the number in 1 to 10 bytes and says how many.
std::size_t putNumber(unsigned char* out, quint64 n) {
    // Seven bits go into each byte, lowest first, and the top bit says that more follow: 300
    // becomes 0xAC 0x02. The 64 bits of the largest number need ten bytes, so the caller must have
    // that much room.
    std::size_t bytes = 0;
    for (; n >= 0x80; n >>= 7)
        out[bytes++] = static_cast<unsigned char>(n | 0x80);
    out[bytes++] = static_cast<unsigned char>(n);
    return bytes;
}

// Moves the pointer past the number, which callers use to step to what follows. It has no bound of
// its own and relies on bytes that putNumber wrote.
quint64 getNumber(const unsigned char*& at) {
    quint64 n = 0;
    for (int shift = 0;; shift += 7) {
        const unsigned char b = *at++;
        n |= quint64(b & 0x7f) << shift;
        if (b < 0x80)
            return n;
    }
}

// Small numbers of either sign in few bytes.
quint64 zigzag(qint64 n) {
    // The sign moves to the lowest bit: 0, -1, 1, -2 become 0, 1, 2, 3. Without this a small
    // negative number would have its top bits set and take all ten bytes.
    return (quint64(n) << 1) ^ quint64(n >> 63);
}
qint64 unzigzag(quint64 n) {
    return qint64(n >> 1) ^ -qint64(n & 1);
}

// The real as whole cents when they give back exactly the same bits.
bool asCents(double x, qint64& cents) {
    // The limit keeps x * 100 below 1e15, where a double still holds whole numbers exactly and
    // llround cannot overflow.
    if (!std::isfinite(x) || std::fabs(x) >= 1e13)
        return false;
    cents = std::llround(x * 100);
    // 12.34 gives 1234 and divides back to the same bits, so it is kept as cents; 0.125 rounds to
    // 13 and comes back as 0.13, so it is not. Comparing bits instead of values also keeps -0.0 a
    // real, since 0 cents would lose its sign.
    return std::bit_cast<quint64>(double(cents) / 100.0) == std::bit_cast<quint64>(x);
}

// Up to eight bytes of the text from the place given, as one word (zeros past its end).
quint64 wordAt(std::string_view text, std::size_t from) {
    quint64 word = 0;
    if (from + sizeof word <= text.size())
        std::memcpy(&word, text.data() + from, sizeof word);
    else
        for (std::size_t i = from; i < text.size(); ++i)
            word |= quint64(static_cast<unsigned char>(text[i])) << (8 * (i - from));
    return word;
}

// A quick hash of a short text: a column's shared texts are few, and each lookup compares the bytes anyway.
quint32 textHash(std::string_view text) {
    // The size is part of the seed because wordAt pads with zeros: a text and the same text with a
    // NUL byte after it would otherwise give the same words.
    quint64 h = 0x9e3779b97f4a7c15ULL ^ text.size();
    for (std::size_t from = 0; from < text.size(); from += 8)
        h = std::rotl((h ^ wordAt(text, from)) * 0x87c37b91114253d5ULL, 31);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdULL;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53ULL;
    h ^= h >> 33;
    return quint32(h);
}

// A length and the bytes.
std::string_view lengthAndBytes(const unsigned char* at) {
    const quint64 n = getNumber(at);
    return {reinterpret_cast<const char*>(at), std::size_t(n)};
}

} // namespace

// Assigning a fresh result frees the blocks and forgets the row read last, so views that bytes()
// gave before must not be used afterwards.
void ResultSet::reset(int columns) {
    *this = ResultSet();
    columns_ = columns;
    sharing_.resize(std::size_t(columns));
}

unsigned char* ResultSet::Blocks::reserve(std::size_t bytes) {
    // A piece above a quarter of the largest block (256 KB) gets a block of its own, and the block
    // being filled stays in use for the pieces after it.
    if (bytes > BlockSize / 4) {
        blocks.push_back(std::make_unique_for_overwrite<unsigned char[]>(bytes));
        return blocks.back().get();
    }
    // What is left of the old block stays unused. Blocks are never resized, and a growing vector
    // moves only the owners, so pointers handed out earlier stay valid.
    if (bytes > left) {
        const std::size_t size = std::max(nextSize, bytes);
        nextSize = std::min(BlockSize, size * 2);
        blocks.push_back(std::make_unique_for_overwrite<unsigned char[]>(size));
        free = blocks.back().get();
        left = size;
    }
    unsigned char* at = free;
    free += bytes;
    left -= bytes;
    return at;
}

// The number of places stays a power of two, so that the mask can stand in for a remainder. The
// key alone gives the new slot, as it keeps the hash bits above PlaceShift; no text is read or
// hashed again.
void ResultSet::grow(SharedTexts& seen) {
    std::vector<Place> places(std::max<std::size_t>(64, seen.places.size() * 2));
    const std::size_t mask = places.size() - 1;
    for (const Place& place : seen.places) {
        if (place.id == 0)
            continue;
        std::size_t slot = (place.key >> PlaceShift) & mask;
        while (places[slot].id != 0)
            slot = (slot + 1) & mask;
        places[slot] = place;
    }
    seen.places = std::move(places);
}

// The number returned is an index into shared_, which all columns use together, while the lookup
// is by column: a text found in two columns is stored once for each.
qint64 ResultSet::share(int column, std::string_view text) {
    // A text of a byte or none takes no more room in the row than its number would; a long one is seldom
    // repeated.
    if (text.size() < 2 || text.size() > MaxSharedSize)
        return -1;
    SharedTexts& seen = sharing_[std::size_t(column)];
    if (seen.off)
        return -1;
    const quint64 head = wordAt(text, 0), next = wordAt(text, 8);
    // The same size and first bytes as a text kept: the same text when the rest is the same too.
    const auto sameRest = [&](quint32 id) {
        return text.size() <= 16 ||
               std::memcmp(shared_[id].data() + 16, text.data() + 16, text.size() - 16) == 0;
    };
    // The row before is tried first, which spares the hash and the probing when a column repeats
    // itself.
    if (seen.last.id != 0 && seen.last.key == text.size() && seen.last.head == head &&
        seen.last.next == next && sameRest(seen.last.id - 1)) {
        ++seen.hits;
        return seen.last.id - 1;
    }
    // Keeps the places at least twice the texts: with 64 places, the 33rd text makes them 128. At
    // 8192 places they stop growing, and since at most 4096 are filled, the probing below always
    // meets a free one and ends.
    if (seen.places.size() < 2 * (seen.count + 1) && seen.places.size() < 2 * SharedPerColumn)
        grow(seen);
    const quint32 hash = textHash(text);
    const quint32 key = (hash & ~MaxSharedSize) | quint32(text.size());
    const std::size_t mask = seen.places.size() - 1;
    std::size_t slot = (hash >> PlaceShift) & mask;
    for (;; slot = (slot + 1) & mask) {
        const Place& place = seen.places[slot];
        if (place.id == 0)
            break;
        if (place.key == key && place.head == head && place.next == next && sameRest(place.id - 1)) {
            ++seen.hits;
            seen.last = {head, next, quint32(text.size()), place.id};
            return place.id - 1;
        }
    }
    // The column is full. With fewer than 4096 hits by now, its lookups stop for good; otherwise
    // known texts are still found and only new ones go into their rows.
    if (seen.count >= SharedPerColumn) {
        seen.off = seen.hits < seen.count;
        return -1;
    }
    // The text is copied because the caller's bytes belong to SQLite and last only until the
    // statement moves on.
    unsigned char* at = sharedBlocks_.reserve(text.size());
    std::memcpy(at, text.data(), text.size());
    const auto id = quint32(shared_.size());
    shared_.emplace_back(reinterpret_cast<const char*>(at), text.size());
    seen.places[slot] = {head, next, key, id + 1};
    seen.last = {head, next, quint32(text.size()), id + 1};
    ++seen.count;
    return id;
}

// Builds the row in row_ as tags followed by values, then stores it behind one byte that holds the
// number of its tag set. A record keeps no length, so it can be read only by following its tags.
void ResultSet::appendRow(sqlite3_stmt* stmt) {
    const std::size_t tags = std::size_t(columns_ + 1) / 2;
    std::size_t used = tags;
    // Room for n more bytes of the row, where they go.
    const auto room = [&](std::size_t n) {
        // Growing may move row_, so a pointer from room() holds only until the next call of it.
        if (row_.size() < used + n)
            row_.resize(std::max(2 * row_.size(), used + n));
        return row_.data() + used;
    };
    const auto number = [&](quint64 n) { used += putNumber(room(10), n); };
    const auto bytes = [&](const void* from, std::size_t n) {
        number(n);
        if (n > 0)
            std::memcpy(room(n), from, n);
        used += n;
    };
    // Makes row_ large enough for the tags, which must then be cleared: the buffer still holds the
    // row before, and the tags are put in with OR.
    room(0);
    std::memset(row_.data(), 0, tags);
    for (int c = 0; c < columns_; ++c) {
        Tag tag = NullTag;
        // The column's value read once: the engine's connections have no mutex, so a column value is as
        // safe to read as a protected one, and each read through it spares a lookup of the column.
        sqlite3_value* value = sqlite3_column_value(stmt, c);
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            tag = IntegerTag;
            number(zigzag(sqlite3_value_int64(value)));
            break;
        case SQLITE_FLOAT: {
            const double x = sqlite3_value_double(value);
            qint64 cents;
            if (asCents(x, cents)) {
                tag = CentsTag;
                number(zigzag(cents));
            } else {
                tag = RealTag;
                std::memcpy(room(sizeof x), &x, sizeof x);
                used += sizeof x;
            }
            break;
        }
        case SQLITE_TEXT: {
            // The text is asked for before its size, so that the size is that of the UTF-8 form.
            const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
            const std::string_view t(text ? text : "", std::size_t(sqlite3_value_bytes(value)));
            if (const qint64 id = share(c, t); id >= 0) {
                tag = SharedTextTag;
                number(quint64(id));
            } else {
                tag = TextTag;
                bytes(t.data(), t.size());
            }
            break;
        }
        case SQLITE_BLOB:
            tag = BlobTag;
            bytes(sqlite3_value_blob(value), std::size_t(sqlite3_value_bytes(value)));
            break;
        default:
            break;
        }
        // Two tags share a byte, the even column in the lower half: column 3 goes into the upper
        // half of byte 1.
        row_[std::size_t(c) / 2] |= static_cast<unsigned char>(tag << (c % 2 * 4));
    }
    // The tags as the number of a set seen before (most often the last row's), as a set kept now, or in
    // the row.
    quint8 set = 0;
    if (lastTagSet_ > 0 && std::memcmp(tagSets_[lastTagSet_ - 1u], row_.data(), tags) == 0) {
        set = lastTagSet_;
    } else if (const auto known = tagSetOf_.find({reinterpret_cast<const char*>(row_.data()), tags});
               known != tagSetOf_.end()) {
        set = known->second;
    } else if (tagSets_.size() < SharedTagSets) {
        // The map's key must view these kept bytes and not row_, which the next row overwrites.
        unsigned char* kept = sharedBlocks_.reserve(tags);
        std::memcpy(kept, row_.data(), tags);
        tagSets_.push_back(kept);
        set = quint8(tagSets_.size());
        tagSetOf_.emplace(std::string_view(reinterpret_cast<const char*>(kept), tags), set);
    }
    lastTagSet_ = set;
    // A row with a known set leaves its tags out: with 20 columns that saves ten bytes. When no
    // number was free, the tags stay and the first byte is 0.
    const std::size_t skipped = set > 0 ? tags : 0;
    unsigned char* at = rowBlocks_.reserve(1 + used - skipped);
    at[0] = set;
    std::memcpy(at + 1, row_.data() + skipped, used - skipped);
    // Rows arrive in order, so a missing chunk can only be the one right after the last.
    const auto [chunk, index] = place(rows_);
    if (chunk == chunks_.size())
        chunks_.push_back(
            std::make_unique_for_overwrite<const unsigned char*[]>(std::size_t(chunkRows(chunk))));
    chunks_[chunk][index] = at;
    ++rows_;
}

int ResultSet::chunkRows(std::size_t chunk) {
    if (chunk == 0)
        return FirstChunkRows;
    return chunk < SmallChunks ? FirstChunkRows << (chunk - 1) : RowsPerChunk;
}

// Must agree with chunkRows. Row 200 is 3 times 64 and a rest; 3 has two bits, so it is in chunk
// 2, which starts at row 128, at place 72. Row 10000 is in chunk 8 at place 1808.
std::pair<std::size_t, std::size_t> ResultSet::place(int row) {
    if (row < FirstChunkRows)
        return {0, std::size_t(row)};
    if (row < RowsPerChunk) {
        const auto chunk = std::size_t(std::bit_width(unsigned(row / FirstChunkRows)));
        return {chunk, std::size_t(row - (FirstChunkRows << (chunk - 1)))};
    }
    return {SmallChunks + std::size_t((row - RowsPerChunk) / RowsPerChunk), std::size_t(row % RowsPerChunk)};
}

const unsigned char* ResultSet::record(int row) const {
    const auto [chunk, index] = place(row);
    return chunks_[chunk][index];
}

const unsigned char* ResultSet::tagsOf(const unsigned char* record, const unsigned char*& values) const {
    if (record[0] > 0) {
        values = record + 1;
        return tagSets_[record[0] - 1u];
    }
    values = record + 1 + (columns_ + 1) / 2;
    return record + 1;
}

// Though const, this writes the remembered row, so two threads must not read one result at the
// same time. Appending rows leaves what is remembered valid, as records do not move.
ResultSet::Cell ResultSet::cell(int row, int column) const {
    if (row != lastRow_) {
        const unsigned char* at = nullptr;
        lastTags_ = tagsOf(record(row), at);
        lastRow_ = row;
        valueAt_.assign(1, at);
    }
    const auto tagOf = [tags = lastTags_](int c) { return Tag(tags[c / 2] >> (c % 2 * 4) & 0xf); };
    // Starts at the last column whose place is known and steps over one value at a time; a column
    // already passed needs no step. A NULL takes no bytes, so the next value begins at the same
    // place.
    for (auto c = int(valueAt_.size()) - 1; c < column; ++c) {
        const unsigned char* at = valueAt_.back();
        switch (tagOf(c)) {
        case NullTag:
            break;
        case RealTag:
            at += sizeof(double);
            break;
        case TextTag:
        case BlobTag: {
            const quint64 n = getNumber(at);
            at += n;
            break;
        }
        case IntegerTag:
        case CentsTag:
        case SharedTextTag:
            // Called only to move past the number.
            getNumber(at);
            break;
        }
        valueAt_.push_back(at);
    }
    return {tagOf(column), valueAt_[std::size_t(column)]};
}

ResultSet::Type ResultSet::type(int row, int column) const {
    switch (cell(row, column).tag) {
    case IntegerTag:
        return Type::Integer;
    case RealTag:
    case CentsTag:
        return Type::Real;
    case TextTag:
    case SharedTextTag:
        return Type::Text;
    case BlobTag:
        return Type::Blob;
    case NullTag:
        break;
    }
    return Type::Null;
}

// There is no conversion between types: anything but an integer gives 0, a real included. Reading
// the number advances only the copied cell, not the remembered place.
qint64 ResultSet::integer(int row, int column) const {
    Cell c = cell(row, column);
    return c.tag == IntegerTag ? unzigzag(getNumber(c.at)) : 0;
}

double ResultSet::real(int row, int column) const {
    Cell c = cell(row, column);
    // The same division that asCents checked, so the original bits come back.
    if (c.tag == CentsTag)
        return double(unzigzag(getNumber(c.at))) / 100.0;
    if (c.tag != RealTag)
        return 0;
    quint64 bits;
    // Copied because values lie in the record without alignment.
    std::memcpy(&bits, c.at, sizeof bits);
    return std::bit_cast<double>(bits);
}

// The view points into the result's own blocks and is not ended by a NUL. Numbers and NULL give an
// empty view.
std::string_view ResultSet::bytes(int row, int column) const {
    Cell c = cell(row, column);
    if (c.tag == SharedTextTag)
        return shared_[getNumber(c.at)];
    if (c.tag == TextTag || c.tag == BlobTag)
        return lengthAndBytes(c.at);
    return {};
}

QVariant ResultSet::value(int row, int column) const {
    switch (type(row, column)) {
    case Type::Integer:
        return QVariant(qlonglong(integer(row, column)));
    case Type::Real:
        return QVariant(real(row, column));
    case Type::Text: {
        const std::string_view t = bytes(row, column);
        return QVariant(QString::fromUtf8(t.data(), qsizetype(t.size())));
    }
    case Type::Blob: {
        const std::string_view b = bytes(row, column);
        return QVariant(QByteArray(b.data(), qsizetype(b.size())));
    }
    case Type::Null:
        break;
    }
    return {};
}

QString ResultSet::text(int row, int column) const {
    switch (type(row, column)) {
    case Type::Integer:
        return QString::number(integer(row, column));
    case Type::Real:
        // Fifteen digits hide binary rounding: 0.1 + 0.2 reads as 0.3.
        return QString::number(real(row, column), 'g', 15);
    case Type::Text:
    case Type::Blob: {
        const std::string_view t = bytes(row, column);
        return QString::fromUtf8(t.data(), qsizetype(t.size()));
    }
    case Type::Null:
        break;
    }
    return {};
}

void ResultSet::appendText(int row, int column, QString& text) const {
    const Type kind = type(row, column);
    if (kind != Type::Text && kind != Type::Blob) {
        text += this->text(row, column);
        return;
    }
    const std::string_view bytes = this->bytes(row, column);
    // Plain ASCII, where each byte is one character, needs no decoder.
    if (std::all_of(bytes.begin(), bytes.end(),
                    [](char b) { return static_cast<unsigned char>(b) < 0x80; })) {
        text += QLatin1StringView(bytes.data(), qsizetype(bytes.size()));
        return;
    }
    // Decodes as QString::fromUtf8 does (an initial byte-order mark dropped, a bad sequence replaced).
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype start = text.size();
    // Makes room for the most characters the bytes could decode to; the last resize cuts the text
    // back to those written.
    text.resize(start + utf8.requiredSpace(qsizetype(bytes.size())));
    const QChar* end =
        utf8.appendToBuffer(text.data() + start, QByteArrayView(bytes.data(), qsizetype(bytes.size())));
    text.resize(end - text.constData());
}

} // namespace engine
