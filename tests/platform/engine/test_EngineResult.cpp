#include "EngineFixture.h"

#include <bit>
#include <climits>
#include <sqlcipher/sqlite3.h>

using engine::ColumnType;
using engine::Query;

namespace {

const QList<engine::ColumnDef> noteColumns = {
    {"ID", ColumnType::AutoKey},   {"OPIS", ColumnType::Text},  {"ILE", ColumnType::Integer},
    {"KWOTA", ColumnType::Number}, {"UWAGI", ColumnType::Text},
};

// Row i of the notes: every kind of value in turn, and texts long enough to fill several text blocks.
QString description(int i) {
    switch (i % 4) {
    case 0:
        return {};
    case 1:
        return QString("Zażółć gęślą jaźń %1").arg(i);
    case 2:
        return QString(3000 + i % 7, QChar(u'ł'));
    default:
        return QString("wiersz %1").arg(i);
    }
}

} // namespace

// Values read back from a result of many rows: NULL, integers, reals, empty texts, texts with Polish letters
// and long texts, across the chunks of rows and the blocks of texts the result is kept in.
TEST_F(EngineTest, AResultGivesBackEveryKindOfValue) {
    makeTable("notatki", noteColumns);
    constexpr int rows = 9000;
    {
        engine::Transaction t(*db, {"notatki"});
        Query insert(db.get());
        insert.setSql("INSERT INTO notatki (OPIS, ILE, KWOTA, UWAGI) VALUES (:OPIS, :ILE, :KWOTA, :UWAGI)");
        for (int i = 0; i < rows; ++i) {
            insert.paramByName("OPIS").setAsString(description(i));
            i % 5 == 0 ? insert.paramByName("ILE").clear()
                       : insert.paramByName("ILE").setAsInteger(-i * 1000003LL);
            insert.paramByName("KWOTA").setAsFloat(i / 8.0 + 0.1);
            i % 3 == 0 ? insert.paramByName("UWAGI").clear() : insert.paramByName("UWAGI").setAsString("");
            insert.execSql();
        }
        t.commit();
    }
    Query q(db.get());
    q.setSql("SELECT OPIS, ILE, KWOTA, UWAGI, ID FROM notatki ORDER BY ID");
    q.open();
    ASSERT_EQ(q.recordCount(), rows);
    for (int i = 0; i < rows; ++i) {
        SCOPED_TRACE(i);
        q.setRecNo(i);
        ASSERT_EQ(q.field(0).asString(), description(i));
        ASSERT_EQ(q.value(i, 0).typeId(), QMetaType::QString);
        ASSERT_EQ(q.field(1).isNull(), i % 5 == 0);
        ASSERT_EQ(q.value(i, 1), i % 5 == 0 ? QVariant() : QVariant(qlonglong(-i * 1000003LL)));
        ASSERT_EQ(q.field(1).asString(), i % 5 == 0 ? QString() : QString::number(-i * 1000003LL));
        ASSERT_EQ(q.value(i, 2), QVariant(i / 8.0 + 0.1));
        ASSERT_EQ(q.field(2).asString(), QString::number(i / 8.0 + 0.1, 'g', 15));
        ASSERT_EQ(q.field(3).isNull(), i % 3 == 0);
        ASSERT_EQ(q.value(i, 3).typeId(), i % 3 == 0 ? QMetaType::UnknownType : QMetaType::QString);
        ASSERT_EQ(q.field(4).asInteger(), i + 1);
    }
    EXPECT_EQ(q.value(rows, 0), QVariant());
    EXPECT_EQ(q.value(0, 5), QVariant());
    ASSERT_TRUE(q.locate("OPIS", description(8001)));
    EXPECT_EQ(q.recNo(), 8001);
    q.close();
    EXPECT_EQ(q.recordCount(), 0);
    q.setSql("SELECT OPIS FROM notatki WHERE ID < 0");
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_TRUE(q.eof());
}

// Values a result stores in a shorter form come back with the same type and bits: integers at the ends of
// their range, reals that are and are not whole cents (negative zero among them), blobs, and texts that
// repeat in a column with more different values than the column shares.
TEST_F(EngineTest, AResultGivesBackEachValueExactlyAsSQLiteReadIt) {
    const QList<QVariant> values = {QVariant(qlonglong(LLONG_MIN)),
                                    QVariant(qlonglong(LLONG_MAX)),
                                    QVariant(qlonglong(0)),
                                    QVariant(qlonglong(-1)),
                                    QVariant(12.34),
                                    QVariant(-12.34),
                                    QVariant(-0.0),
                                    QVariant(0.1 + 0.2),
                                    QVariant(1e300),
                                    QVariant(123456789012.07),
                                    QVariant(1e13),
                                    QVariant(QByteArray("\0\xff", 2)),
                                    QVariant(QString("ąę"))};
    Query q(db.get());
    q.setSql(
        "SELECT :V, 'k' || (:I % 6000), :I FROM (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
        "FROM n WHERE i < 10000) SELECT i FROM n)");
    for (const QVariant& v : values) {
        SCOPED_TRACE(v.toString().toStdString());
        q.close();
        q.paramByName("V").setValue(v);
        q.paramByName("I").setValue(qlonglong(7));
        q.open();
        const QVariant back = q.value(0, 0);
        EXPECT_EQ(back.typeId(), v.typeId());
        if (v.typeId() == QMetaType::Double)
            EXPECT_EQ(std::bit_cast<quint64>(back.toDouble()), std::bit_cast<quint64>(v.toDouble()));
        else
            EXPECT_EQ(back, v);
    }
    q.close();
    // Texts that differ only after their first eight or sixteen bytes, repeated in turn and in runs.
    q.setSql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
             "SELECT 'k' || (i % 6000), i * 0.01, 'abcdefgh' || (i % 7), 'abcdefgh-' || (i / 3 % 5), "
             "'abcdefghijklmnop-' || (i % 3) FROM n");
    q.open();
    ASSERT_EQ(q.recordCount(), 20000);
    for (int r = 0; r < 20000; ++r) {
        ASSERT_EQ(q.value(r, 0).toString(), QString("k%1").arg((r + 1) % 6000));
        ASSERT_EQ(q.value(r, 1).toDouble(), (r + 1) * 0.01);
        ASSERT_EQ(q.value(r, 2).toString(), QString("abcdefgh%1").arg((r + 1) % 7));
        ASSERT_EQ(q.value(r, 3).toString(), QString("abcdefgh-%1").arg((r + 1) / 3 % 5));
        ASSERT_EQ(q.value(r, 4).toString(), QString("abcdefghijklmnop-%1").arg((r + 1) % 3));
    }
}

// A value appended to a text reads as asString() gives it, whichever order the columns of a row are read
// in: texts decoded where they are appended (Polish letters, a leading byte-order mark, bytes that are no
// UTF-8) and every other kind of value.
TEST_F(EngineTest, AValueAppendedToATextReadsAsItsString) {
    Query q(db.get());
    q.setSql("SELECT NULL, 7, -2.5, '', 'abc', 'Zażółć', char(65279) || 'x', CAST(X'C328FF41E282' AS TEXT), "
             "X'00FF', 1e300 UNION ALL SELECT 1, 'b', 3, 'd', NULL, 'f', 7, 'h', 9, 'j'");
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    for (int row = 0; row < 2; ++row) {
        q.setRecNo(row);
        QStringList strings;
        for (int c = 0; c < q.fieldCount(); ++c)
            strings << q.field(c).asString();
        for (const int c : {9, 0, 5, 2, 8, 1, 7, 3, 6, 4}) {
            SCOPED_TRACE(QString("row %1, column %2").arg(row).arg(c).toStdString());
            QString text = "przed ";
            q.field(c).appendString(text);
            EXPECT_EQ(text, "przed " + strings[c]);
        }
    }
    q.setRecNo(0);
    EXPECT_EQ(q.field(5).asString(), "Zażółć");
    EXPECT_EQ(q.field(7).asString(), QString::fromUtf8("\xC3\x28\xFF\x41\xE2\x82"));
}

// A list opened again with nothing changed shows the rows it read before, under the same read number;
// anything that may change them makes it read them anew, which reads the table's pages (a check of what
// changed reads only a first page or two).
TEST_F(EngineTest, AReopenReadsAgainOnlyWhenSomethingChanged) {
    makeTable("koszty", costColumns);
    makeTable("naprawy", costColumns);
    exec("INSERT INTO koszty (IDPOJAZD, DATA, RODZWYD, WARTBRUTTO) VALUES (1, 10, 'paliwo', 100)");
    exec(
        "INSERT INTO koszty (IDPOJAZD, DATA, RODZWYD, WARTBRUTTO) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
        "SELECT i + 1 FROM n WHERE i < 2000) SELECT 9, i, 'opis kosztu numer ' || i, i FROM n");
    const auto pagesRead = [&] {
        int total = 0;
        for (const int counter : {SQLITE_DBSTATUS_CACHE_HIT, SQLITE_DBSTATUS_CACHE_MISS}) {
            int current = 0;
            int highest = 0;
            sqlite3_db_status(db->handle(), counter, &current, &highest, 0);
            total += current;
        }
        return total;
    };
    Query list(db.get());
    list.setSql({"SELECT RODZWYD FROM koszty", "WHERE IDPOJAZD = :POJAZD", "ORDER BY DATA"});
    list.paramByName("POJAZD").setAsInteger(1);
    list.open();
    engine::Database other(session, "OTHER");
    other.setParams({"PATH=" + dir.path()});
    int rowsWritten = 1;
    const auto insert = [&](engine::Database& into) {
        Query q(&into);
        q.setSql(
            QString("INSERT INTO koszty (IDPOJAZD, DATA, RODZWYD, WARTBRUTTO) VALUES (1, %1, 'myjnia', 5)")
                .arg(++rowsWritten * 10));
        q.execSql();
        if (&into != db.get())
            into.releaseFiles();
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool readsAgain;
        int rows;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, false, 1},
        {"a write of this connection", [&] { insert(*db); }, true, 2},
        {"a write of this connection to another table",
         [&] { exec("INSERT INTO naprawy (IDPOJAZD, DATA, RODZWYD, WARTBRUTTO) VALUES (1, 5, 'opona', 9)"); },
         false, 2},
        {"a commit of another connection", [&] { insert(other); }, true, 3},
        {"the file let go and attached again", [&] { db->releaseFiles(); }, false, 3},
        {"a commit of another connection while the file was let go",
         [&] {
             db->releaseFiles();
             insert(other);
         },
         true, 4},
        {"a parameter", [&] { list.paramByName("POJAZD").setAsInteger(2); }, true, 0},
        {"the parameter back", [&] { list.paramByName("POJAZD").setAsInteger(1); }, true, 4},
        {"a line of the SQL", [&] { list.setLine(2, "ORDER BY DATA DESC"); }, true, 4},
        {"a rolled back write",
         [&] {
             engine::Transaction t(*db, {"koszty"});
             exec("DELETE FROM koszty");
             db->rollback();
         },
         true, 4},
        {"the same lines set again", [&] { list.setLine(2, "ORDER BY DATA DESC"); }, false, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const quint64 shown = list.readNumber();
        list.close();
        c.change();
        const int before = pagesRead();
        list.open();
        EXPECT_EQ(pagesRead() - before > 20, c.readsAgain) << pagesRead() - before;
        EXPECT_EQ(list.readNumber() != shown, c.readsAgain);
        EXPECT_EQ(list.recordCount(), c.rows);
    }
    EXPECT_EQ(list.fieldNames(), QStringList{"RODZWYD"});
    EXPECT_EQ(list.field(0).asString(), "myjnia");
}

// A list stamps its rows with the tables' versions as it reads them. Another connection's commit as the read
// ends (SQLite's profile callback runs once the statement has let go of the file) or after the list closed
// shows at the next open, whether the list had rows or none.
TEST_F(EngineTest, ACommitOfAnotherConnectionAsOrAfterAListIsReadShowsAtItsNextOpen) {
    makeTable("koszty", costColumns);
    engine::Database other(session, "OTHER");
    other.setParams({"PATH=" + dir.path()});
    struct Commit {
        engine::Database* by;
        bool armed = false;
        bool done = false;
        void run() {
            armed = false;
            try {
                Query q(by);
                q.setSql(
                    "INSERT INTO koszty (IDPOJAZD, DATA, RODZWYD, WARTBRUTTO) VALUES (1, 99, 'myjnia', 5)");
                q.execSql();
                by->releaseFiles();
                done = true;
            } catch (const engine::EngineError&) {
            }
        }
    } commit{&other};
    db->open();
    sqlite3_profile(
        db->handle(),
        [](void* c, const char* sql, sqlite3_uint64) {
            auto* commit = static_cast<Commit*>(c);
            if (commit->armed && QByteArray(sql).startsWith("SELECT RODZWYD"))
                commit->run();
        },
        &commit);
    for (const int rows : {0, 2}) {
        for (const bool asReadEnds : {true, false}) {
            SCOPED_TRACE(QString("%1 rows, the commit %2")
                             .arg(rows)
                             .arg(asReadEnds ? "as the read ends" : "after the close")
                             .toStdString());
            exec("DELETE FROM koszty");
            for (int i = 0; i < rows; ++i)
                exec(QString("INSERT INTO koszty (IDPOJAZD, DATA, RODZWYD, WARTBRUTTO) VALUES (1, %1, "
                             "'paliwo', 1)")
                         .arg(i));
            Query list(db.get());
            list.setSql("SELECT RODZWYD FROM koszty ORDER BY DATA");
            commit.done = false;
            commit.armed = asReadEnds;
            list.open();
            EXPECT_EQ(list.recordCount(), rows);
            list.close();
            if (!asReadEnds)
                commit.run();
            ASSERT_TRUE(commit.done);
            list.open();
            EXPECT_EQ(list.recordCount(), rows + 1);
        }
    }
    sqlite3_profile(db->handle(), nullptr, nullptr);
}
