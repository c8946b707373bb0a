#pragma once

// The baseline of the list benchmarks: the final SQL of a list stepped through the raw SQLCipher API, on
// the same table files under the same raw keys (derived before any timed round), reading every value of
// every row as a client that shows them would. Its statements are prepared once, as the engine keeps a
// list's, so that a read of a few rows weighs the same work on both sides.

#include <QString>
#include <climits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {
class Database;
class Query;
} // namespace engine

class RawClient {
public:
    enum class Settings {
        Plain,  // the library's defaults (serialised calls, 2 MB page cache), Polish order by the collator
        Engine, // the engine's connection: its flags, its page cache per file, its collation
    };

    // Attaches the files of the tables that query's SQL names, as the engine found them in db.
    RawClient(Settings settings, engine::Database& db, const engine::Query& query, const QString& password);
    ~RawClient();
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // Steps the query's SQL with its parameter values once, the last statement (the one whose rows a list
    // shows) for up to rows rows; returns the rows it read. Holds no read after it.
    int step(int rows = INT_MAX);
    // A sum over the values the last step read, so that no read can be left out.
    long long checksum() const { return checksum_; }
    // Bytes SQLite holds for the connection (its page cache).
    static long long sqliteBytes();

private:
    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
    const engine::Query& query_;
    long long checksum_ = 0;
};
