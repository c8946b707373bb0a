#include "platform/engine/Query.h"

#include "platform/engine/Database.h"
#include "platform/engine/EngineError.h"
#include "platform/engine/SqlRewriter.h"
#include "platform/engine/Sqlite.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>

namespace engine {

// --- Field

QVariant Field::value() const {
    return query_->value(query_->recNo(), index_);
}

bool Field::isNull() const {
    const ResultSet& r = query_->result_;
    const int row = query_->recNo();
    return !r.contains(row, index_) || r.type(row, index_) == ResultSet::Type::Null;
}

QString Field::asString() const {
    const ResultSet& r = query_->result_;
    const int row = query_->recNo();
    return r.contains(row, index_) ? r.text(row, index_) : QString();
}

void Field::appendString(QString& text) const {
    const ResultSet& r = query_->result_;
    const int row = query_->recNo();
    if (r.contains(row, index_))
        r.appendText(row, index_, text);
}

qint64 Field::asInteger() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::Double)
        return std::llround(v.toDouble());
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok ? n
                  : std::llround(
                        v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    }
    return v.toLongLong();
}

double Field::asFloat() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    return v.toDouble();
}

QString Field::displayText() const {
    if (query_->handlerFor(index_)) {
        QString text;
        appendDisplayText(text);
        return text;
    }
    return asString();
}

void Field::appendDisplayText(QString& text) const {
    if (const auto* h = query_->handlerFor(index_))
        (*h)(*this, text);
    else
        appendString(text);
}

// --- Query

namespace {
// A tall screen of rows and the rows a grid fits its columns to; the first screen waits for no more.
constexpr int FirstBatchRows = 64;
constexpr int BatchRows = 256;
// A batch asked for grows with the rows read, up to this: a reader that takes the whole list batch by batch
// (an export through the grid) tells the grid of its rows a few dozen times instead of once per screen.
constexpr int LargestBatchRows = 65536;
// A turn of the event loop reads rows for this long, so the rest arrives without holding up the screen.
constexpr qint64 BackgroundSliceMs = 20;

std::atomic<quint64> reads{0};
quint64 nextRead() {
    return ++reads;
}
} // namespace

Query::Query(Database* db, QObject* parent) : QObject(parent), db_(db) {
    background_.setSingleShot(true);
    background_.setInterval(0);
    connect(&background_, &QTimer::timeout, this, &Query::fetchInBackground);
}

Query::~Query() {
    dropPrepared();
}

void Query::setSql(const QStringList& lines) {
    if (active_)
        close();
    // A list fills its lines at every open, mostly with what they hold: the parameters stay as they are.
    if (lines == sql_)
        return;
    endFetch();
    kept_ = ResultSet();
    keptSource_ = {};
    dropPrepared();
    sql_ = lines;
    rebuildParams();
}

void Query::setSql(const QString& text) {
    setSql(text.split(QLatin1Char('\n')));
}

void Query::addLine(const QString& line) {
    QStringList l = sql_;
    l.append(line);
    setSql(l);
}

void Query::setLine(int index, const QString& line) {
    QStringList l = sql_;
    while (l.size() <= index)
        l.append(QString());
    l[index] = line;
    setSql(l);
}

// Parameters in order of first appearance; values of names that stay are kept.
void Query::rebuildParams() {
    static const QRegularExpression placeholder(QStringLiteral(":([A-Za-z0-9_$]+)"));
    std::vector<std::unique_ptr<Param>> old;
    old.swap(params_);
    const QString text = sqlText();
    // Placeholders inside literals are not parameters.
    QString masked = text;
    static const QRegularExpression literal(QStringLiteral("'(?:[^']|'')*'|\"(?:[^\"]|\"\")*\""));
    for (auto it = literal.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        masked.replace(m.capturedStart(), m.capturedLength(), QString(m.capturedLength(), QLatin1Char(' ')));
    }
    for (auto it = placeholder.globalMatch(masked); it.hasNext();) {
        const QString name = it.next().captured(1).toUpper();
        if (findParam(name))
            continue;
        auto p = std::unique_ptr<Param>(new Param(name));
        for (auto& o : old)
            if (o && o->name_ == name)
                p->value_ = o->value_;
        params_.push_back(std::move(p));
    }
}

QVariantList Query::paramValues() const {
    QVariantList values;
    for (const auto& p : params_)
        values.append(p->value_);
    return values;
}

Param& Query::param(int index) {
    if (index < 0 || index >= int(params_.size()))
        throw EngineError(ErrorCategory::Sql, QStringLiteral("Numer parametru poza zakresem: %1").arg(index),
                          sqlText());
    return *params_[std::size_t(index)];
}

// Names are letters, digits, "_" and "$" (see rebuildParams), so no case folding beyond ASCII is needed.
Param* Query::findParam(const QString& name) {
    QStringView n(name);
    if (n.startsWith(QLatin1Char(':')))
        n = n.mid(1);
    for (auto& p : params_)
        if (p->name_.compare(n, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

Param& Query::paramByName(const QString& name) {
    if (Param* p = findParam(name))
        return *p;
    throw EngineError(ErrorCategory::Sql, QStringLiteral("Nie znaleziono parametru '%1'").arg(name),
                      sqlText());
}

namespace {

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        sqlite3_bind_null(stmt, index);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, v.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(stmt, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

struct Query::Prepared {
    RewrittenSql rewritten;
    // Per rewritten statement: the statement, null until prepared, and for each of its parameters
    // (numbered from 1) the index of the query's Param bound to it, or -1 for one left NULL.
    std::vector<sqlite3_stmt*> statements;
    std::vector<std::vector<int>> bound;
};

void Query::releaseStatements(bool readOnLater) {
    // Before a detach a read under way does not wait for the rest of its rows: it stops and reads anew
    // from its first row when it goes on, as after a write. Before a close the rest is read first.
    if (pending_ && readOnLater) {
        parkFetch();
        pending_ = nullptr;
        unprepared_ = true;
        db_->noteStoppedRead(this);
    } else if (pending_) {
        try {
            fetchAll();
        } catch (const EngineError&) {
            // told by fetchFailed and kept for the next reader of the whole result
        }
    }
    if (!prepared_)
        return;
    for (sqlite3_stmt*& s : prepared_->statements) {
        sqlite3_finalize(s);
        s = nullptr;
    }
}

void Query::dropPrepared() {
    endFetch();
    if (!prepared_)
        return;
    // A connection that closed has released them all already, and may be gone.
    const auto& kept = prepared_->statements;
    if (db_ && std::any_of(kept.begin(), kept.end(), [](sqlite3_stmt* s) { return s != nullptr; }))
        db_->forgetStatementsOf(this);
    releaseStatements();
    prepared_.reset();
}

sqlite3_stmt* Query::preparedStatement(std::size_t n, const QVariantList& values) {
    sqlite3_stmt*& stmt = prepared_->statements[n];
    std::vector<int>& bound = prepared_->bound[n];
    if (!stmt) {
        sqlite3* h = db_->handle();
        const QString text = sqlText();
        const QByteArray utf8 = prepared_->rewritten.statements[qsizetype(n)].toUtf8();
        const int rc = sqlite3_prepare_v2(h, utf8.constData(), int(utf8.size()), &stmt, nullptr);
        if (rc != SQLITE_OK)
            throw detail::errorFrom(h, rc, text);
        // SQLite reads no further than a NUL character, so a text that starts with one is empty.
        if (!stmt)
            throw EngineError(ErrorCategory::Sql, QStringLiteral("Zapytanie jest puste"), text);
        db_->keepStatementsOf(this);
        bound.clear();
        const int paramCount = sqlite3_bind_parameter_count(stmt);
        for (int i = 1; i <= paramCount; ++i) {
            const char* pname = sqlite3_bind_parameter_name(stmt, i);
            int index = -1;
            if (pname) {
                const Param* p = findParam(QString::fromUtf8(pname));
                for (std::size_t k = 0; p && k < params_.size(); ++k)
                    if (params_[k].get() == p)
                        index = int(k);
            } else if (i <= int(params_.size())) {
                index = i - 1;
            }
            bound.push_back(index);
        }
    }
    for (std::size_t i = 0; i < bound.size(); ++i)
        if (bound[i] >= 0 && bound[i] < values.size())
            bindValue(stmt, int(i + 1), values[bound[i]]);
    return stmt;
}

void Query::run(bool wantRows) {
    if (!db_)
        throw EngineError(ErrorCategory::Sql, QStringLiteral("Zapytanie nie ma bazy danych"), sqlText());
    if (canFetchMore())
        fetchAll(); // its statement is run anew below
    const QString text = sqlText();
    if (!prepared_) { // setSql drops it when the text changes
        RewrittenSql rewritten =
            rewriteSql(text, [this](const QStringList& tables) { return schemasOf(*db_, tables); });
        prepared_ = std::make_unique<Prepared>();
        prepared_->rewritten = std::move(rewritten);
        prepared_->statements.assign(std::size_t(prepared_->rewritten.statements.size()), nullptr);
        prepared_->bound.resize(prepared_->statements.size());
    }
    const RewrittenSql& rewritten = prepared_->rewritten;
    if (rewritten.statements.isEmpty())
        throw EngineError(ErrorCategory::Sql, QStringLiteral("Zapytanie jest puste"), text);
    // Attaching may detach another file, which releases every kept statement of the connection.
    db_->attachTables(rewritten.tables);
    sqlite3* h = db_->handle();
    Source source{text, paramValues(), rewritten.tables, {}, nextRead()};
    bool stamped = wantRows; // no statement of the run has written
    ResultSet rows;
    QStringList names;
    int affected = 0;
    sqlite3_stmt* unread = nullptr;
    try {
        for (std::size_t n = 0; n < prepared_->statements.size(); ++n) {
            sqlite3_stmt* stmt = preparedStatement(n, source.params);
            // Whatever leaves this run, the statement holds no read lock and no bound value after it.
            // Only a fetch on demand keeps its statement stepping for the rows to come.
            struct Rewind {
                sqlite3_stmt* stmt;
                bool keep = false;
                ~Rewind() {
                    if (keep)
                        return;
                    sqlite3_reset(stmt);
                    sqlite3_clear_bindings(stmt);
                }
            } rewind{stmt};
            if (!sqlite3_stmt_readonly(stmt)) {
                db_->refuseWritesToDamaged(source.tables, text);
                db_->parkReads();
                db_->noteWrite(rewritten.tables);
                stamped = false;
            }
            const bool last = n + 1 == prepared_->statements.size();
            const QByteArray known = last && stamped
                                         ? db_->contentStamp(rewritten.tables, Database::Versions::Known)
                                         : QByteArray();
            // The columns are read after the first step: SQLite prepares a kept statement anew within it
            // when the schema has changed, and "*" may then stand for other columns.
            int rc = sqlite3_step(stmt);
            if (last && stamped) {
                // With a row the statement holds its read of every file it reads, so the stamp is that of
                // the rows and costs no lock. After the last row it holds none: a commit of another
                // connection may have come between, and the stamp holds only when none was seen since.
                source.stamp = db_->contentStamp(rewritten.tables);
                if (rc != SQLITE_ROW && source.stamp != known)
                    source.stamp.clear();
            }
            if (last && wantRows) {
                const int cols = sqlite3_column_count(stmt);
                for (int c = 0; c < cols; ++c)
                    names.append(QString::fromUtf8(sqlite3_column_name(stmt, c)));
                rows.reset(cols);
            }
            const bool batch = last && wantRows && fetchOnDemand_;
            for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
                if (last && wantRows)
                    rows.appendRow(stmt);
                if (batch && rows.rowCount() == FirstBatchRows)
                    break;
            }
            if (batch && rc == SQLITE_ROW) {
                rewind.keep = true;
                unread = stmt;
            } else if (rc != SQLITE_DONE)
                throw detail::errorFrom(h, rc, text);
            affected += sqlite3_changes(h);
        }
    } catch (const EngineError& e) {
        fail(e, source.tables);
    }
    rowsAffected_ = affected;
    lastInsertKey_ = sqlite3_last_insert_rowid(h);
    if (!wantRows)
        return;
    result_ = std::move(rows);
    source_ = std::move(source);
    setColumns(names);
    failed_.reset();
    pending_ = unread;
    if (pending_)
        background_.start();
}

void Query::fail(const EngineError& e, const QStringList& tables) {
    // A statement that failed is prepared anew next time: the schema or the files may have changed.
    dropPrepared();
    if (e.category() == ErrorCategory::Damaged && e.filePath().isEmpty())
        throw db_->damageError(tables, e.message(), sqlText());
    if (e.category() == ErrorCategory::NoSuchTable)
        db_->throwIfOtherTable(e.message(), sqlText());
    throw e;
}

void Query::parkFetch() {
    if (!pending_ || parked_)
        return;
    // The statement lets go of its read; its values stay bound for the read anew.
    sqlite3_reset(pending_);
    parked_ = true;
}

// A read stopped for a write starts again from the first row, over the tables as the write left them. The
// rows shown stay until as many have been read anew, slice by slice as the rest would be read, and then give
// way to them in one go.
bool Query::resumeFetch() {
    parked_ = false;
    if (pendingIntoKept_) { // a list left: opening it again reads it anew
        endFetch();
        kept_ = ResultSet();
        keptSource_ = {};
        keptNames_.clear();
        return false;
    }
    if (unprepared_) {
        try {
            db_->attachTables(source_.tables);
            pending_ = preparedStatement(prepared_->statements.size() - 1, source_.params);
            unprepared_ = false;
            db_->forgetStoppedRead(this);
        } catch (const EngineError& e) {
            readFailed(e);
            return false;
        }
    }
    source_.stamp = db_->contentStamp(source_.tables);
    rereading_.emplace();
    rereading_->reset(result_.columnCount());
    return true;
}

void Query::step(int rows, qint64 deadlineMs) {
    if (!canFetchMore() || (parked_ && !resumeFetch()))
        return;
    // While rows are read anew, they fill up to as many as are shown before any further row is read.
    ResultSet& filling = rereading_ ? *rereading_ : pendingIntoKept_ ? kept_ : result_;
    const int upTo = rereading_ ? result_.rowCount() : INT_MAX;
    const bool shown = !pendingIntoKept_ && !rereading_;
    const int first = filling.rowCount();
    QElapsedTimer clock;
    clock.start();
    int rc = SQLITE_ROW;
    for (int n = 0; n < rows && filling.rowCount() < upTo; ++n) {
        rc = sqlite3_step(pending_);
        if (rc != SQLITE_ROW)
            break;
        filling.appendRow(pending_);
        if (deadlineMs >= 0 && n % 64 == 63 && clock.elapsed() >= deadlineMs)
            break;
    }
    const int fetched = filling.rowCount();
    if (shown && fetched > first && !controlsDisabled())
        emit rowsFetched(first, fetched - 1);
    if (rereading_ && (rc != SQLITE_ROW || fetched >= upTo))
        showReread();
    if (rc != SQLITE_ROW)
        endRead(rc);
}

void Query::showReread() {
    result_ = std::move(*rereading_);
    rereading_.reset();
    source_.read = nextRead();
    row_ = std::min(row_, result_.rowCount() - 1); // -1 when none is left
    if (row_ < 0)
        bof_ = eof_ = true;
    if (!controlsDisabled()) {
        emit dataSetChanged();
        emit afterScroll();
    }
}

void Query::endRead(int rc) {
    if (rc == SQLITE_DONE) {
        endFetch();
        db_->releaseCacheAfterRead();
        return;
    }
    readFailed(detail::errorFrom(db_->handle(), rc, sqlText()));
}

void Query::readFailed(const EngineError& error) {
    const bool shown = !pendingIntoKept_;
    endFetch();
    if (!shown) { // rows that ended in an error are not shown again; the next open reports it
        kept_ = ResultSet();
        keptSource_ = {};
        keptNames_.clear();
        return;
    }
    try {
        fail(error, source_.tables);
    } catch (const EngineError& e) {
        failed_ = e;
    }
    source_.stamp.clear(); // rows that ended in an error are not shown again
    emit fetchFailed(*failed_);
}

void Query::endFetch() {
    if (!canFetchMore())
        return;
    if (pending_) {
        sqlite3_reset(pending_);
        sqlite3_clear_bindings(pending_);
    }
    pending_ = nullptr;
    if (std::exchange(unprepared_, false))
        db_->forgetStoppedRead(this);
    pendingIntoKept_ = false;
    parked_ = false;
    rereading_.reset();
    background_.stop();
}

void Query::fetchMore() {
    step(std::clamp(result_.rowCount() / 4, BatchRows, LargestBatchRows));
}

void Query::fetchInBackground() {
    step(INT_MAX, BackgroundSliceMs);
    if (canFetchMore())
        background_.start();
}

bool Query::fetchTo(int row) {
    while (canFetchMore() && (pendingIntoKept_ || result_.rowCount() <= row))
        step(pendingIntoKept_ ? INT_MAX : std::max(BatchRows, row + 1 - result_.rowCount()));
    // The rows read before the failure still answer; only a row beyond them is not known.
    if (failed_ && result_.rowCount() <= row)
        throw *failed_;
    return row < result_.rowCount();
}

void Query::fetchAll() {
    fetchTo(INT_MAX - 1);
}

int Query::recordCount() const {
    if (!active_)
        return 0;
    const_cast<Query*>(this)->fetchAll();
    return result_.rowCount();
}

void Query::setColumns(QStringList names) {
    columnNames_ = std::move(names);
    handlerOf_.clear();
    fields_.clear();
    for (int c = 0; c < columnNames_.size(); ++c)
        fields_.push_back(std::unique_ptr<Field>(new Field(this, columnNames_[c], c)));
}

namespace {

bool sameValues(const QVariantList& a, const QVariantList& b) {
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].typeId() != b[i].typeId() || a[i] != b[i])
            return false;
    return true;
}

} // namespace

bool Query::reopenKept() {
    bool same = db_ && !keptSource_.stamp.isEmpty() && keptSource_.sql == sqlText() &&
                sameValues(keptSource_.params, paramValues());
    try {
        if (same) {
            db_->attachTables(keptSource_.tables);
            // Rows whose read was stopped for a detach are read anew, from the first screen on. A write
            // of this connection since shows without reading the files, and the read anew stamps them.
            same = !unprepared_ &&
                   db_->contentStamp(keptSource_.tables, Database::Versions::Known) == keptSource_.stamp &&
                   db_->contentStamp(keptSource_.tables) == keptSource_.stamp;
        }
    } catch (const EngineError&) {
        same = false; // reading anew reports it
    }
    if (same) {
        result_ = std::move(kept_);
        source_ = std::move(keptSource_);
        setColumns(std::move(keptNames_));
        pendingIntoKept_ = false; // the rows still to come are shown as they arrive
        if (canFetchMore())
            background_.start();
    } else if (pendingIntoKept_) {
        endFetch();
    }
    kept_ = ResultSet();
    keptSource_ = {};
    keptNames_.clear();
    return same;
}

void Query::open() {
    if (active_)
        close();
    if (!reopenKept())
        run(true);
    active_ = true;
    row_ = result_.rowCount() == 0 ? -1 : 0;
    bof_ = true;
    eof_ = result_.rowCount() == 0;
    if (!controlsDisabled()) {
        emit afterOpen();
        emit dataSetChanged();
        emit afterScroll();
    }
}

void Query::execSql() {
    run(false);
}

void Query::close() {
    if (!active_)
        return;
    active_ = false;
    failed_.reset();
    if (source_.stamp.isEmpty()) {
        endFetch();
    } else {
        // A list left while its rows were still coming goes on reading them, so that opening it again
        // shows them without running the statement anew.
        // Rows being read anew are the ones the statement goes on from: a read of their own.
        const bool reread = rereading_.has_value();
        kept_ = reread ? std::move(*rereading_) : std::move(result_);
        rereading_.reset();
        keptNames_ = columnNames_;
        keptSource_ = std::move(source_);
        if (reread)
            keptSource_.read = nextRead();
        pendingIntoKept_ = canFetchMore();
    }
    result_ = ResultSet();
    source_ = {};
    fields_.clear();
    columnNames_.clear();
    row_ = -1;
    bof_ = eof_ = true;
    if (!controlsDisabled()) {
        emit afterClose();
        emit dataSetChanged();
    }
}

void Query::notifyScroll() {
    if (controlsDisabled())
        scrollPending_ = true;
    else
        emit afterScroll();
}

void Query::setRow(int row) {
    const int old = row_;
    row_ = row;
    if (old != row_)
        notifyScroll();
}

void Query::setRecNo(int row) {
    fetchTo(row);
    if (result_.rowCount() == 0)
        return;
    bof_ = eof_ = false;
    setRow(std::clamp(row, 0, result_.rowCount() - 1));
}

void Query::first() {
    if (result_.rowCount() == 0)
        return;
    setRow(0);
    bof_ = true;
    eof_ = false;
}

void Query::last() {
    fetchAll();
    if (result_.rowCount() == 0)
        return;
    setRow(result_.rowCount() - 1);
    eof_ = true;
    bof_ = false;
}

void Query::next() {
    fetchTo(row_ + 1);
    bof_ = false;
    if (row_ + 1 < result_.rowCount()) {
        setRow(row_ + 1);
        eof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::prior() {
    eof_ = false;
    if (row_ > 0) {
        setRow(row_ - 1);
        bof_ = false;
    } else {
        bof_ = true;
    }
}

int Query::moveBy(int distance) {
    if (distance > 0)
        fetchTo(row_ + distance);
    if (result_.rowCount() == 0)
        return 0;
    const int target = std::clamp(row_ + distance, 0, result_.rowCount() - 1);
    const int moved = target - row_;
    bof_ = distance < 0 && moved != distance;
    eof_ = distance > 0 && moved != distance;
    setRow(target);
    return moved;
}

Field& Query::field(int index) {
    if (index < 0 || index >= int(fields_.size()))
        throw EngineError(ErrorCategory::NoSuchColumn,
                          QStringLiteral("Numer pola poza zakresem: %1").arg(index), sqlText());
    return *fields_[std::size_t(index)];
}

Field* Query::findField(const QString& name) {
    for (auto& f : fields_)
        if (f->name_.compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field& Query::fieldByName(const QString& name) {
    if (Field* f = findField(name))
        return *f;
    throw EngineError(ErrorCategory::NoSuchColumn, QStringLiteral("Nie znaleziono pola '%1'").arg(name),
                      sqlText());
}

QVariant Query::value(int row, int column) const {
    return result_.contains(row, column) ? result_.value(row, column) : QVariant();
}

void Query::setGetTextHandler(const QString& fieldName, Field::GetTextHandler handler) {
    if (handler)
        handlers_.insert(fieldName.toUpper(), std::move(handler));
    else
        handlers_.remove(fieldName.toUpper());
    handlerOf_.clear();
    if (!controlsDisabled())
        emit dataSetChanged();
}

const Field::GetTextHandler* Query::handlerFor(int column) const {
    if (handlers_.isEmpty() || column < 0 || column >= int(columnNames_.size()))
        return nullptr;
    if (handlerOf_.size() != std::size_t(columnNames_.size())) {
        handlerOf_.clear();
        for (const QString& name : columnNames_) {
            const auto it = handlers_.constFind(name.toUpper());
            handlerOf_.push_back(it == handlers_.constEnd() ? nullptr : &it.value());
        }
    }
    return handlerOf_[std::size_t(column)];
}

void Query::setNumberField(const QString& fieldName) {
    numberFields_.insert(fieldName.toUpper());
}

bool Query::isNumberField(int column) const {
    return !numberFields_.isEmpty() && column >= 0 && column < int(columnNames_.size()) &&
           numberFields_.contains(columnNames_[column].toUpper());
}

template <typename Read> auto Query::atRow(int row, Read read) const {
    const QScopedValueRollback current(const_cast<Query*>(this)->row_, row);
    return read();
}

QString Query::displayText(int row, int column) const {
    if (column < 0 || column >= int(fields_.size()))
        return {};
    return atRow(row, [&] { return fields_[std::size_t(column)]->displayText(); });
}

void Query::appendDisplayText(int row, int column, QString& text) const {
    if (column >= 0 && column < int(fields_.size()))
        atRow(row, [&] { fields_[std::size_t(column)]->appendDisplayText(text); });
}

namespace {

bool valuesMatch(const QVariant& cell, const QVariant& wanted, LocateOptions options) {
    if (wanted.isNull() || cell.isNull())
        return wanted.isNull() && cell.isNull();
    const bool numericCell = cell.typeId() == QMetaType::LongLong || cell.typeId() == QMetaType::Double;
    const bool numericWanted = wanted.typeId() != QMetaType::QString;
    if (numericCell && numericWanted)
        return cell.toDouble() == wanted.toDouble();
    const QString a =
        cell.typeId() == QMetaType::Double ? QString::number(cell.toDouble(), 'g', 15) : cell.toString();
    const QString b = wanted.toString();
    const Qt::CaseSensitivity cs =
        options.testFlag(CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    return options.testFlag(PartialKey) ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
}

} // namespace

bool Query::locate(const QStringList& fields, const QVariantList& values, LocateOptions options) {
    if (!active_ || fields.size() != values.size())
        return false;
    QList<int> cols;
    for (const QString& f : fields) {
        const int c = int(columnNames_.indexOf(
            QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(f) + QLatin1Char('$'),
                               QRegularExpression::CaseInsensitiveOption)));
        if (c < 0)
            throw EngineError(ErrorCategory::NoSuchColumn, QStringLiteral("Nie znaleziono pola '%1'").arg(f),
                              sqlText());
        cols.append(c);
    }
    // Only the rows up to the first match are needed.
    for (int r = 0; fetchTo(r); ++r) {
        bool all = true;
        for (int i = 0; i < cols.size() && all; ++i)
            all = valuesMatch(result_.value(r, cols[i]), values[i], options);
        if (all) {
            bof_ = eof_ = false;
            setRow(r);
            return true;
        }
    }
    return false;
}

void Query::disableControls() {
    ++disableCount_;
}

void Query::enableControls() {
    if (disableCount_ == 0)
        return;
    if (--disableCount_ == 0) {
        scrollPending_ = false;
        emit dataSetChanged();
        emit afterScroll();
    }
}

// --- Table

void Table::openTable() {
    QString name = tableName_;
    if (name.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive))
        name.chop(3);
    if (!isPlainTableName(name))
        throw EngineError(ErrorCategory::NoSuchTable,
                          QStringLiteral("Niepoprawna nazwa tabeli: ") + tableName_);
    setSql(QStringLiteral("SELECT * FROM ") + name);
    open();
}

void Table::emptyTable() {
    QString name = tableName_;
    if (name.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive))
        name.chop(3);
    if (!isPlainTableName(name))
        throw EngineError(ErrorCategory::NoSuchTable,
                          QStringLiteral("Niepoprawna nazwa tabeli: ") + tableName_);
    const bool wasActive = active();
    close();
    setSql(QStringLiteral("DELETE FROM ") + name);
    execSql();
    if (wasActive)
        openTable();
}

} // namespace engine
