#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <string_view>
#include <vector>

struct sqlite3_stmt;

namespace engine {

// The rows of a query's result, kept compactly: one fixed-size cell per value, in chunks of rows, and the
// texts in large UTF-8 blocks. QString and QVariant are made only when a value is read; clearing frees a
// few large blocks instead of a QVariant per cell.
class ResultSet {
public:
    enum class Type : quint8 { Null, Integer, Real, Text, Blob };

    ResultSet() = default;
    ResultSet(ResultSet&&) noexcept = default;
    ResultSet& operator=(ResultSet&&) noexcept = default;

    // Empties the result and sets the number of columns of the rows to come.
    void reset(int columns);
    // Appends the statement's current row.
    void appendRow(sqlite3_stmt* stmt);

    int rowCount() const { return rows_; }
    int columnCount() const { return columns_; }
    bool contains(int row, int column) const {
        return row >= 0 && row < rows_ && column >= 0 && column < columns_;
    }

    // Readers take a row and column that contains() accepts.
    Type type(int row, int column) const {
        const Place p = place(row, column);
        return chunks_[p.chunk].types[p.cell];
    }
    qint64 integer(int row, int column) const { return cell(row, column).integer; }
    double real(int row, int column) const { return cell(row, column).real; }
    // The bytes of a text or blob.
    std::string_view bytes(int row, int column) const;
    QVariant value(int row, int column) const;
    // The value as text: empty for NULL, a real with up to 15 significant digits.
    QString text(int row, int column) const;

    // Bytes held, for the benchmarks.
    std::size_t bytesHeld() const;

private:
    // Chunks grow from 64 rows to 4096 and text blocks from 4 KB to 1 MB, so a short list stays small.
    static constexpr int FirstChunkRows = 64;
    static constexpr int RowsPerChunk = 4096;
    static constexpr std::size_t SmallChunks = 7; // 64, 64, 128, ..., 2048 rows: 4096 in all
    static constexpr std::size_t FirstBlockSize = 4096;
    static constexpr std::size_t BlockSize = std::size_t(1) << 20;

    union Cell {
        qint64 integer;
        double real;
        const char* text; // a length (4 bytes, native order) followed by the bytes, in a text block
    };
    struct Chunk {
        std::unique_ptr<Cell[]> cells;
        std::unique_ptr<Type[]> types;
    };

    struct Place {
        std::size_t chunk;
        std::size_t cell;
    };
    static int chunkRows(std::size_t chunk);
    Place place(int row, int column) const;
    const Cell& cell(int row, int column) const {
        const Place p = place(row, column);
        return chunks_[p.chunk].cells[p.cell];
    }
    const char* storeBytes(const void* data, int length);

    int columns_ = 0;
    int rows_ = 0;
    std::vector<Chunk> chunks_;
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* free_ = nullptr; // in the block being filled; a large text gets a block of its own
    std::size_t left_ = 0;
    std::size_t nextBlockSize_ = FirstBlockSize;
    std::size_t textBytes_ = 0; // of every block
};

} // namespace engine
