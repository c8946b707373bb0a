#include "platform/engine/ResultSet.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <sqlcipher/sqlite3.h>

namespace engine {

namespace {

void putNumber(std::vector<unsigned char>& out, quint64 n) {
    while (n >= 0x80) {
        out.push_back(static_cast<unsigned char>(n | 0x80));
        n >>= 7;
    }
    out.push_back(static_cast<unsigned char>(n));
}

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
    return (quint64(n) << 1) ^ quint64(n >> 63);
}
qint64 unzigzag(quint64 n) {
    return qint64(n >> 1) ^ -qint64(n & 1);
}

// The real as whole cents when they give back exactly the same bits.
bool asCents(double x, qint64& cents) {
    if (!std::isfinite(x) || std::fabs(x) >= 1e13)
        return false;
    cents = std::llround(x * 100);
    return std::bit_cast<quint64>(double(cents) / 100.0) == std::bit_cast<quint64>(x);
}

// A length and the bytes.
std::string_view lengthAndBytes(const unsigned char* at) {
    const quint64 n = getNumber(at);
    return {reinterpret_cast<const char*>(at), std::size_t(n)};
}

} // namespace

void ResultSet::reset(int columns) {
    *this = ResultSet();
    columns_ = columns;
    sharing_.resize(std::size_t(columns));
}

unsigned char* ResultSet::reserve(std::size_t bytes) {
    if (bytes > BlockSize / 4) {
        blocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(bytes));
        return blocks_.back().get();
    }
    if (bytes > left_) {
        const std::size_t size = std::max(nextBlockSize_, bytes);
        nextBlockSize_ = std::min(BlockSize, size * 2);
        blocks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(size));
        free_ = blocks_.back().get();
        left_ = size;
    }
    unsigned char* at = free_;
    free_ += bytes;
    left_ -= bytes;
    return at;
}

qint64 ResultSet::share(int column, std::string_view text) {
    auto& seen = sharing_[std::size_t(column)];
    if (const auto it = seen.find(text); it != seen.end())
        return it->second;
    if (seen.size() >= SharedPerColumn)
        return -1;
    std::vector<unsigned char> stored;
    putNumber(stored, text.size());
    const std::size_t head = stored.size();
    unsigned char* at = reserve(head + text.size());
    std::memcpy(at, stored.data(), head);
    if (!text.empty())
        std::memcpy(at + head, text.data(), text.size());
    const auto id = quint32(shared_.size());
    shared_.push_back(at);
    seen.emplace(std::string_view(reinterpret_cast<const char*>(at + head), text.size()), id);
    return id;
}

void ResultSet::appendRow(sqlite3_stmt* stmt) {
    const std::size_t tags = std::size_t(columns_ + 1) / 2;
    row_.assign(tags, 0);
    for (int c = 0; c < columns_; ++c) {
        Tag tag = NullTag;
        switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
            tag = IntegerTag;
            putNumber(row_, zigzag(sqlite3_column_int64(stmt, c)));
            break;
        case SQLITE_FLOAT: {
            const double x = sqlite3_column_double(stmt, c);
            qint64 cents;
            if (asCents(x, cents)) {
                tag = CentsTag;
                putNumber(row_, zigzag(cents));
            } else {
                tag = RealTag;
                const auto bits = std::bit_cast<quint64>(x);
                const auto* b = reinterpret_cast<const unsigned char*>(&bits);
                row_.insert(row_.end(), b, b + sizeof bits);
            }
            break;
        }
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
            const std::string_view t(text ? text : "", std::size_t(sqlite3_column_bytes(stmt, c)));
            if (const qint64 id = share(c, t); id >= 0) {
                tag = SharedTextTag;
                putNumber(row_, quint64(id));
            } else {
                tag = TextTag;
                putNumber(row_, t.size());
                row_.insert(row_.end(), t.begin(), t.end());
            }
            break;
        }
        case SQLITE_BLOB: {
            tag = BlobTag;
            const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, c));
            const auto n = std::size_t(sqlite3_column_bytes(stmt, c));
            putNumber(row_, n);
            if (n > 0)
                row_.insert(row_.end(), blob, blob + n);
            break;
        }
        default:
            break;
        }
        row_[std::size_t(c) / 2] |= static_cast<unsigned char>(tag << (c % 2 * 4));
    }
    // The tags as the number of a set seen before, as a set kept now, or in the row.
    const std::string_view tagSet(reinterpret_cast<const char*>(row_.data()), tags);
    auto known = tagSetOf_.find(tagSet);
    if (known == tagSetOf_.end() && tagSets_.size() < SharedTagSets) {
        unsigned char* kept = reserve(tags);
        std::memcpy(kept, row_.data(), tags);
        tagSets_.push_back(kept);
        known =
            tagSetOf_
                .emplace(std::string_view(reinterpret_cast<const char*>(kept), tags), quint8(tagSets_.size()))
                .first;
    }
    const bool shared = known != tagSetOf_.end();
    const std::size_t skipped = shared ? tags : 0;
    unsigned char* at = reserve(1 + row_.size() - skipped);
    at[0] = shared ? known->second : 0;
    std::memcpy(at + 1, row_.data() + skipped, row_.size() - skipped);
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

ResultSet::Cell ResultSet::cell(int row, int column) const {
    const unsigned char* at = nullptr;
    const unsigned char* tags = tagsOf(record(row), at);
    const auto tagOf = [tags](int c) { return Tag(tags[c / 2] >> (c % 2 * 4) & 0xf); };
    int c = 0;
    if (row == lastRow_ && column >= lastColumn_) {
        c = lastColumn_;
        at = last_.at;
    }
    for (; c < column; ++c) {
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
            getNumber(at);
            break;
        }
    }
    lastRow_ = row;
    lastColumn_ = column;
    last_ = {tagOf(column), at};
    return last_;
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

qint64 ResultSet::integer(int row, int column) const {
    Cell c = cell(row, column);
    return c.tag == IntegerTag ? unzigzag(getNumber(c.at)) : 0;
}

double ResultSet::real(int row, int column) const {
    Cell c = cell(row, column);
    if (c.tag == CentsTag)
        return double(unzigzag(getNumber(c.at))) / 100.0;
    if (c.tag != RealTag)
        return 0;
    quint64 bits;
    std::memcpy(&bits, c.at, sizeof bits);
    return std::bit_cast<double>(bits);
}

std::string_view ResultSet::bytes(int row, int column) const {
    Cell c = cell(row, column);
    if (c.tag == SharedTextTag)
        return lengthAndBytes(sharedText(quint32(getNumber(c.at))));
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

} // namespace engine
