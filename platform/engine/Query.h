#pragma once

#include "platform/engine/EngineError.h"
#include "platform/engine/ResultSet.h"

#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Database;
class Query;

// One column of the current row of a Query.
class Field {
public:
    // Appends the field's display text to text, so that a long list is written without a string per cell.
    using GetTextHandler = std::function<void(const Field&, QString& text)>;

    QString name() const { return name_; }
    int index() const { return index_; }
    QVariant value() const;
    bool isNull() const;
    QString asString() const;
    // asString() appended to text.
    void appendString(QString& text) const;
    qint64 asInteger() const;
    double asFloat() const;
    bool asBoolean() const { return asString() == QLatin1String("T"); }
    // The text a grid shows: the handler's when one is set, else asString().
    QString displayText() const;
    // The same appended to text.
    void appendDisplayText(QString& text) const;

private:
    friend class Query;
    Field(Query* query, QString name, int index) : query_(query), name_(std::move(name)), index_(index) {}
    Query* query_;
    QString name_;
    int index_;
};

class Param {
public:
    QString name() const { return name_; }
    QVariant value() const { return value_; }
    void setValue(const QVariant& v) { value_ = v; }
    void setAsString(const QString& v) { value_ = v; }
    void setAsInteger(qint64 v) { value_ = v; }
    void setAsFloat(double v) { value_ = v; }
    void clear() { value_ = QVariant(); }
    bool isNull() const { return value_.isNull(); }

private:
    friend class Query;
    explicit Param(QString name) : name_(std::move(name)) {}
    QString name_;
    QVariant value_;
};

enum LocateOption { CaseInsensitive = 1, PartialKey = 2 };
Q_DECLARE_FLAGS(LocateOptions, LocateOption)

// An SQL statement as numbered lines with parameters, and a cursor over the materialised result.
// Parameters are ":NAME" places, matched by name without regard to case, or taken by position.
// A query that fetches on demand materialises its first batch of rows at open and the rest as they are
// asked for or in the background. Whatever needs the whole result (the record count, the last record,
// locate) reads it to the end first, so every answer is the one a whole result gives. When reading the
// rest fails, fetchFailed tells it once; the rows read before stay, and whatever needs a row beyond them
// throws that error until the query is opened again. A write of the connection does not wait for the rest:
// the read stops for it and starts anew after it, over the tables as the write left them.
class Query : public QObject {
    Q_OBJECT
public:
    explicit Query(Database* db = nullptr, QObject* parent = nullptr);
    ~Query() override;

    Database* database() const { return db_; }

    // The SQL lines. Change them through setSql/setLine/clearSql/addLine so parameters are re-read.
    const QStringList& sql() const { return sql_; }
    void setSql(const QStringList& lines);
    void setSql(const QString& text);
    void clearSql() { setSql(QStringList{}); }
    void addLine(const QString& line);
    void setLine(int index, const QString& line);
    QString line(int index) const { return sql_.value(index); }
    QString sqlText() const { return sql_.join(QLatin1Char('\n')); }

    int paramCount() const { return int(params_.size()); }
    Param& param(int index);
    Param& paramByName(const QString& name);
    Param* findParam(const QString& name);

    void open();
    void execSql();
    void close();
    bool active() const { return active_; }

    // Off by default: open() reads the whole result.
    void setFetchOnDemand(bool onDemand) { fetchOnDemand_ = onDemand; }
    // The rows read so far, and whether the statement has more.
    int fetchedCount() const { return active_ ? result_.rowCount() : 0; }
    bool canFetchMore() const { return pending_ != nullptr || unprepared_; }
    // Reads another batch of rows, larger as more are read (rowsFetched tells of them, fetchFailed of an
    // error).
    void fetchMore();
    // Reads rows until row is among them; false when the result has fewer rows.
    bool fetchTo(int row);
    // Reads the rest of the result.
    void fetchAll();
    // Reading the rest failed: the result holds only the rows read before.
    bool fetchHasFailed() const { return failed_.has_value(); }
    // Tells the reads of the rows apart: a number of its own for each read anew, the same while the rows
    // shown are those of one read (more of them read since, or shown again by an open over unchanged
    // tables); 0 when closed. What was made from rows read whole holds while the number stays.
    quint64 readNumber() const { return source_.read; }

    // Cursor.
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // Reads the whole result first: reading on demand leaves what a reader sees unchanged.
    int recordCount() const;
    // The first batch is read at open: an empty one is the whole result.
    bool isEmpty() const { return fetchedCount() == 0; }
    int recNo() const { return row_; } // 0-based, -1 when empty
    void setRecNo(int row);
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);

    int fieldCount() const { return int(fields_.size()); }
    Field& field(int index);
    Field& fieldByName(const QString& name);
    Field* findField(const QString& name);
    QStringList fieldNames() const { return columnNames_; }
    QVariant value(int row, int column) const;

    // Display-text handlers by field name; they survive re-opening.
    void setGetTextHandler(const QString& fieldName, Field::GetTextHandler handler);
    QString displayText(int row, int column) const;
    // The same appended to text.
    void appendDisplayText(int row, int column, QString& text) const;
    // Fields whose display text is a number even where the column holds none (an amount computed for the
    // list over a NULL column): a grid aligns them as numbers. They survive re-opening.
    void setNumberField(const QString& fieldName);
    bool isNumberField(int column) const;

    bool locate(const QStringList& fields, const QVariantList& values, LocateOptions options = {});
    bool locate(const QString& field, const QVariant& value, LocateOptions options = {}) {
        return locate(QStringList{field}, QVariantList{value}, options);
    }

    using Bookmark = int;
    Bookmark bookmark() const { return row_; }
    void gotoBookmark(Bookmark b) { setRecNo(b); }

    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return disableCount_ > 0; }

    int rowsAffected() const { return rowsAffected_; }
    qint64 lastInsertKey() const { return lastInsertKey_; }

signals:
    void afterOpen();
    void afterClose();
    void afterScroll();                    // the current row changed
    void dataSetChanged();                 // rows or current row may all differ: a grid resynchronises
    void rowsFetched(int first, int last); // rows appended to the result by a fetch on demand
    void fetchFailed(const engine::EngineError& error); // reading the further rows failed

private:
    friend class Field;
    friend class Database;
    struct Prepared;
    void rebuildParams();
    QVariantList paramValues() const;
    void run(bool wantRows);
    // Steps the pending statement for up to rows rows, or until the deadline when one is given.
    void step(int rows, qint64 deadlineMs = -1);
    void endFetch();
    // Ends the read of the further rows with SQLite's rc: at the end of the result or in an error.
    void endRead(int rc);
    void readFailed(const EngineError& error);
    // Stops the read of the further rows for a write of the connection; the next step reads anew.
    void parkFetch();
    // False when the read ended meanwhile.
    bool resumeFetch();
    // The rows read anew take the place of those shown.
    void showReread();
    // The n-th rewritten statement, prepared when it is not, with its parameters bound to values.
    sqlite3_stmt* preparedStatement(std::size_t n, const QVariantList& values);
    [[noreturn]] void fail(const EngineError& e, const QStringList& tables);
    void fetchInBackground();
    bool reopenKept();
    void setColumns(QStringList names);
    void setRow(int row);
    void notifyScroll();
    const Field::GetTextHandler* handlerFor(int column) const;
    // Calls read with the current row set to row: handlers read the field of the row being drawn.
    template <typename Read> auto atRow(int row, Read read) const;
    // The kept statements are finalized: by the query when its SQL or database changes or a run fails, by
    // the connection before it detaches a file (a read under way then goes on later when readOnLater) or
    // closes (the rest is read first).
    void releaseStatements(bool readOnLater = false);
    void dropPrepared();

    Database* db_;
    QStringList sql_;
    std::vector<std::unique_ptr<Param>> params_;
    std::vector<std::unique_ptr<Field>> fields_;
    QStringList columnNames_;
    ResultSet result_;
    // What the rows were read from. A close keeps them, and an open of the same SQL with the same parameter
    // values over unchanged tables shows them again instead of reading them anew.
    struct Source {
        QString sql;
        QVariantList params;
        QStringList tables;
        QByteArray stamp; // empty: the rows are not kept
        quint64 read = 0;
    };
    Source source_;
    ResultSet kept_;
    QStringList keptNames_;
    Source keptSource_;
    // The SQL rewritten for SQLite and its statements prepared, kept while the SQL text stays the same: a
    // run resets and binds them anew instead of preparing them again.
    std::unique_ptr<Prepared> prepared_;
    QHash<QString, Field::GetTextHandler> handlers_; // upper-case field name
    QSet<QString> numberFields_;                     // upper-case field names
    // Each column's handler, found once after the columns or the handlers changed (empty until then): a
    // grid or an export asks for it at every cell.
    mutable std::vector<const Field::GetTextHandler*> handlerOf_;
    bool active_ = false;
    bool eof_ = true;
    bool bof_ = true;
    int row_ = -1;
    int disableCount_ = 0;
    bool scrollPending_ = false;
    int rowsAffected_ = 0;
    qint64 lastInsertKey_ = 0;
    bool fetchOnDemand_ = false;
    sqlite3_stmt* pending_ = nullptr;    // the statement whose further rows are not read yet
    bool pendingIntoKept_ = false;       // they go to kept_: the query was closed while reading
    bool parked_ = false;                // the pending statement was stopped for a write
    bool unprepared_ = false;            // parked, and let go before a detach: prepared anew to read on
    std::optional<EngineError> failed_;  // how reading the further rows failed
    std::optional<ResultSet> rereading_; // rows read anew after a stop, shown once as many as result_
    QTimer background_;
};

// Connects a query to data-aware widgets.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(Query* dataSet = nullptr, QObject* parent = nullptr)
        : QObject(parent), dataSet_(dataSet) {}
    Query* dataSet() const { return dataSet_; }
    void setDataSet(Query* q) {
        dataSet_ = q;
        emit dataSetReplaced();
    }

signals:
    void dataSetReplaced();

private:
    Query* dataSet_;
};

// One table opened by name (the whole table, in key order).
class Table : public Query {
    Q_OBJECT
public:
    explicit Table(Database* db = nullptr, QObject* parent = nullptr) : Query(db, parent) {}
    void setTableName(const QString& name) { tableName_ = name; }
    void openTable();
    // Deletes every row of the table.
    void emptyTable();

private:
    QString tableName_;
};

} // namespace engine

Q_DECLARE_OPERATORS_FOR_FLAGS(engine::LocateOptions)
