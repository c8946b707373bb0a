#include "platform/engine/ResultSet.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <sqlcipher/sqlite3.h>

namespace engine {

void ResultSet::reset(int columns) {
    *this = ResultSet();
    columns_ = columns;
}

int ResultSet::chunkRows(std::size_t chunk) {
    if (chunk == 0)
        return FirstChunkRows;
    return chunk < SmallChunks ? FirstChunkRows << (chunk - 1) : RowsPerChunk;
}

ResultSet::Place ResultSet::place(int row, int column) const {
    std::size_t chunk;
    int first;
    if (row < FirstChunkRows) {
        chunk = 0;
        first = 0;
    } else if (row < RowsPerChunk) {
        chunk = std::size_t(std::bit_width(unsigned(row / FirstChunkRows)));
        first = FirstChunkRows << (chunk - 1);
    } else {
        chunk = SmallChunks + std::size_t((row - RowsPerChunk) / RowsPerChunk);
        first = RowsPerChunk + int(chunk - SmallChunks) * RowsPerChunk;
    }
    return {chunk, std::size_t(row - first) * std::size_t(columns_) + std::size_t(column)};
}

const char* ResultSet::storeBytes(const void* data, int length) {
    const std::size_t need = sizeof(quint32) + std::size_t(length);
    char* at;
    if (need > BlockSize / 4) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(need));
        textBytes_ += need;
        at = blocks_.back().get();
    } else {
        if (need > left_) {
            const std::size_t size = std::max(nextBlockSize_, need);
            nextBlockSize_ = std::min(BlockSize, size * 2);
            blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
            textBytes_ += size;
            free_ = blocks_.back().get();
            left_ = size;
        }
        at = free_;
        free_ += need;
        left_ -= need;
    }
    const quint32 n = quint32(length);
    std::memcpy(at, &n, sizeof n);
    if (length > 0)
        std::memcpy(at + sizeof n, data, std::size_t(length));
    return at;
}

void ResultSet::appendRow(sqlite3_stmt* stmt) {
    const Place at = place(rows_, 0);
    if (at.chunk == chunks_.size()) {
        const std::size_t cells = std::size_t(chunkRows(at.chunk)) * std::size_t(columns_);
        chunks_.push_back(
            {std::make_unique_for_overwrite<Cell[]>(cells), std::make_unique_for_overwrite<Type[]>(cells)});
    }
    Chunk& chunk = chunks_[at.chunk];
    for (int c = 0; c < columns_; ++c) {
        Cell& cell = chunk.cells[at.cell + std::size_t(c)];
        Type& type = chunk.types[at.cell + std::size_t(c)];
        switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER:
            type = Type::Integer;
            cell.integer = sqlite3_column_int64(stmt, c);
            break;
        case SQLITE_FLOAT:
            type = Type::Real;
            cell.real = sqlite3_column_double(stmt, c);
            break;
        case SQLITE_TEXT: {
            type = Type::Text;
            const unsigned char* text = sqlite3_column_text(stmt, c);
            cell.text = storeBytes(text, sqlite3_column_bytes(stmt, c));
            break;
        }
        case SQLITE_BLOB: {
            type = Type::Blob;
            const void* blob = sqlite3_column_blob(stmt, c);
            cell.text = storeBytes(blob, sqlite3_column_bytes(stmt, c));
            break;
        }
        default:
            type = Type::Null;
            cell.integer = 0;
        }
    }
    ++rows_;
}

std::string_view ResultSet::bytes(int row, int column) const {
    const char* at = cell(row, column).text;
    quint32 n;
    std::memcpy(&n, at, sizeof n);
    return {at + sizeof n, n};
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

std::size_t ResultSet::bytesHeld() const {
    std::size_t cells = 0;
    for (std::size_t c = 0; c < chunks_.size(); ++c)
        cells += std::size_t(chunkRows(c)) * std::size_t(columns_);
    return cells * (sizeof(Cell) + sizeof(Type)) + textBytes_ + chunks_.capacity() * sizeof(Chunk) +
           blocks_.capacity() * sizeof(blocks_[0]);
}

} // namespace engine
