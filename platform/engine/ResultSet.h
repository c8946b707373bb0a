#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3_stmt;

namespace engine {

// The rows of a query's result, kept compactly: each row is one record in large byte blocks, a tag of four
// bits per value (or the number of a set of tags seen before, for most rows of a list have the same)
// followed by the values, integers as variable-length numbers, reals that are whole cents as
// their cents, and texts that repeat in a column stored once. A million rows of a joined list then take
// about a hundred bytes each. QString and QVariant are made only when a value is read.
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
        return row >= 0 && row < rowCount() && column >= 0 && column < columns_;
    }

    // Readers take a row and column that contains() accepts.
    Type type(int row, int column) const;
    qint64 integer(int row, int column) const;
    double real(int row, int column) const;
    // The bytes of a text or blob.
    std::string_view bytes(int row, int column) const;
    QVariant value(int row, int column) const;
    // The value as text: empty for NULL, a real with up to 15 significant digits.
    QString text(int row, int column) const;
    // The same appended to text; a text value is decoded straight into it.
    void appendText(int row, int column, QString& text) const;

private:
    // How a value is stored.
    enum Tag : quint8 { NullTag, IntegerTag, RealTag, CentsTag, TextTag, SharedTextTag, BlobTag };
    struct Cell {
        Tag tag;
        const unsigned char* at; // the stored value, after the tags of the row
    };
    Cell cell(int row, int column) const;
    const unsigned char* record(int row) const;
    // The row's tags, and where its values begin.
    const unsigned char* tagsOf(const unsigned char* record, const unsigned char*& values) const;
    static int chunkRows(std::size_t chunk);
    // The chunk of a row's pointer and its place in it.
    static std::pair<std::size_t, std::size_t> place(int row);
    // A text seen before in the column, or one stored now for the next rows; -1 for a text too short to be
    // worth it, and for every text once the column has shown that its texts do not repeat.
    qint64 share(int column, std::string_view text);

    // The rows are found through chunks of pointers that grow from 64 rows to 4096, and kept in blocks that
    // grow from 4 KB to 1 MB, so a short list stays small.
    static constexpr int FirstChunkRows = 64;
    static constexpr int RowsPerChunk = 4096;
    static constexpr std::size_t SmallChunks = 7; // 64, 64, 128, ..., 2048 rows: 4096 in all
    static constexpr std::size_t FirstBlockSize = 4096;
    static constexpr std::size_t BlockSize = std::size_t(1) << 20;
    // Different texts a column shares. A column of unique texts (a document number) stops there, and stops
    // looking its texts up as well unless they have repeated at least as often as they were new.
    static constexpr std::size_t SharedPerColumn = 4096;
    // A place holds the size of a shared text in the low bits of its key, the upper bits of its hash in the
    // rest; the topmost of them choose where it goes.
    static constexpr quint32 MaxSharedSize = 0xfff;
    static constexpr int PlaceShift = 19;
    static_assert(2 * SharedPerColumn <= (std::size_t(1) << (32 - PlaceShift)));
    // The texts a column shares, by hash: open addressing over twice as many places, each with the text's
    // size, part of its hash and its first sixteen bytes, so that most texts are told apart or found equal
    // without reading the text kept.
    struct Place {
        quint64 head = 0; // the first eight bytes
        quint64 next = 0; // the eight after them
        quint32 key = 0;  // the hash's upper bits and the size
        quint32 id = 0;   // plus one; 0: free
    };
    struct SharedTexts {
        std::vector<Place> places;
        std::size_t count = 0;
        std::size_t hits = 0;
        bool off = false;
        // The text the column had in the row before, which a column of few often repeats; its key is the
        // size alone.
        Place last;
    };
    // Twice the places, or the first ones.
    static void grow(SharedTexts& seen);

    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::unique_ptr<const unsigned char*[]>> chunks_;
    // Byte blocks handed out in pieces.
    struct Blocks {
        std::vector<std::unique_ptr<unsigned char[]>> blocks;
        unsigned char* free = nullptr; // in the block being filled
        std::size_t left = 0;
        std::size_t nextSize = FirstBlockSize;
        unsigned char* reserve(std::size_t bytes);
    };
    Blocks rowBlocks_;
    // The shared texts and tag sets apart from the rows, so that the few bytes every row compares with stay
    // in the processor's caches while the rows stream past.
    Blocks sharedBlocks_;
    std::vector<std::string_view> shared_;
    // The sets of tags rows share, numbered from 1 (0: the row's own tags follow).
    static constexpr std::size_t SharedTagSets = 127;
    std::vector<const unsigned char*> tagSets_;
    std::unordered_map<std::string_view, quint8> tagSetOf_;
    quint8 lastTagSet_ = 0;
    std::vector<SharedTexts> sharing_;
    std::vector<unsigned char> row_; // the row being appended
    // The row read last: its tags, and where each of its values begins as far as the row was walked, so
    // that its values are read in any order without walking it again.
    mutable int lastRow_ = -1;
    mutable const unsigned char* lastTags_ = nullptr;
    mutable std::vector<const unsigned char*> valueAt_; // by column, up to the last one walked to
};

} // namespace engine
