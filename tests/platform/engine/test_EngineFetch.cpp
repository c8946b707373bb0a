#include "EngineFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <functional>

namespace {

constexpr int Costs = 1000; // several batches

// Every row of the result, one line each.
QString rowsOf(engine::Query& q) {
    QString out;
    for (int r = 0; r < q.recordCount(); ++r) {
        for (int c = 0; c < q.fieldCount(); ++c)
            out += q.value(r, c).toString() + QLatin1Char(';');
        out += QLatin1Char('\n');
    }
    return out;
}

QString current(engine::Query& q) {
    return QStringLiteral("%1 %2 eof=%3 bof=%4")
        .arg(q.recNo())
        .arg(q.fieldByName("IDKOSZT").asString())
        .arg(int(q.eof()))
        .arg(int(q.bof()));
}

} // namespace

class FetchTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fill();
    }
    // The cost table anew, with the same rows and keys; kind gives each row's RODZWYD.
    void fresh(const QString& kind = QStringLiteral("'rodzaj ' || (i % 13)")) {
        db.reset();
        QFile::remove(file("koszty"));
        db = std::make_unique<engine::Database>(session, "TEST");
        db->setParams({"PATH=" + dir.path()});
        fillCosts(kind);
    }
    void fill() {
        fillCosts();
        for (int t = 0; t < 10; ++t)
            makeTable(QStringLiteral("inna%1").arg(t), {{"ID", engine::ColumnType::AutoKey}});
    }
    void fillCosts(const QString& kind = QStringLiteral("'rodzaj ' || (i % 13)")) {
        makeTable("koszty", costColumns);
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO koszty (IDPOJAZD, DATA, RODZWYD, WARTBRUTTO) "
                            "SELECT i % 7, 20260000 + i % 300, %2, i * 1.5 FROM n")
                 .arg(Costs)
                 .arg(kind));
    }
    // Ten other tables read: the cost table's file is detached for them.
    void detachCosts() {
        for (int t = 0; t < 10; ++t)
            column(QStringLiteral("SELECT ID FROM inna%1").arg(t));
        ASSERT_FALSE(db->attachedTables().contains("koszty"));
    }
    void open(engine::Query& q, bool onDemand) {
        q.setSql(QStringLiteral("SELECT * FROM koszty ORDER BY DATA DESC, IDKOSZT"));
        q.setFetchOnDemand(onDemand);
        q.open();
    }
};

// Each operation gives the same answer on a list read in batches as on one read whole, also when a write,
// a transaction or a detach comes while the rest of the rows is still to be read. The write does not wait
// for the rest: the list reads anew after it, so it answers as a whole list read after the write does.
TEST_F(FetchTest, EveryOperationOnAListReadInBatchesAnswersAsOnTheWholeList) {
    using Operation = std::function<QString(engine::Query&)>;
    const auto writeKoszty = [this] {
        exec("INSERT INTO koszty (IDPOJAZD, DATA, RODZWYD, WARTBRUTTO) VALUES (1, 20270101, 'nowy', 1)");
    };
    const std::vector<std::pair<const char*, Operation>> operations = {
        {"record count", [](engine::Query& q) { return QString::number(q.recordCount()); }},
        {"last",
         [](engine::Query& q) {
             q.last();
             return current(q);
         }},
        {"walk to the end",
         [](engine::Query& q) {
             double total = 0;
             int rows = 0;
             for (q.first(); !q.eof(); q.next(), ++rows)
                 total += q.fieldByName("WARTBRUTTO").asFloat();
             return QStringLiteral("%1 %2 %3").arg(rows).arg(total).arg(current(q));
         }},
        {"locate a late row",
         [](engine::Query& q) {
             const bool found = q.locate("IDKOSZT", 3);
             return QStringLiteral("%1 %2").arg(int(found)).arg(current(q));
         }},
        {"locate a missing row",
         [](engine::Query& q) {
             return QStringLiteral("%1 %2").arg(int(q.locate("IDKOSZT", -5))).arg(current(q));
         }},
        {"record number beyond the first batch",
         [](engine::Query& q) {
             q.setRecNo(900);
             return current(q);
         }},
        {"move by",
         [](engine::Query& q) { return QStringLiteral("%1 %2").arg(q.moveBy(2000)).arg(current(q)); }},
        {"bookmark",
         [](engine::Query& q) {
             q.setRecNo(700);
             const auto b = q.bookmark();
             q.first();
             q.gotoBookmark(b);
             return current(q);
         }},
        {"write to the table being read",
         [&](engine::Query& q) {
             writeKoszty();
             return rowsOf(q);
         }},
        {"transaction over the table being read",
         [&](engine::Query& q) {
             engine::Transaction t(*db, {"koszty"});
             writeKoszty();
             t.commit();
             return rowsOf(q);
         }},
        {"transaction rolled back",
         [&](engine::Query& q) {
             {
                 engine::Transaction t(*db, {"koszty"});
                 writeKoszty();
             }
             return rowsOf(q);
         }},
        {"its file detached for others",
         [this](engine::Query& q) {
             detachCosts();
             return rowsOf(q);
         }},
        {"close and open again",
         [](engine::Query& q) {
             q.close();
             q.open();
             return rowsOf(q);
         }},
        {"run again while being read",
         [this](engine::Query& q) {
             exec("UPDATE koszty SET RODZWYD = 'zmieniony' WHERE IDKOSZT = 2");
             q.execSql();
             return rowsOf(q);
         }},
    };
    const QStringList readAfterTheWrite = {"write to the table being read",
                                           "transaction over the table being read",
                                           "run again while being read"};
    for (const auto& [name, operation] : operations) {
        SCOPED_TRACE(name);
        QString expected;
        {
            engine::Query whole(db.get());
            open(whole, false);
            expected = operation(whole);
            if (readAfterTheWrite.contains(QLatin1String(name))) {
                open(whole, false);
                expected = rowsOf(whole);
            }
        }
        fresh(); // a case may have written: both start from the same rows
        {
            engine::Query batched(db.get());
            open(batched, true);
            ASSERT_TRUE(batched.canFetchMore());
            ASSERT_LT(batched.fetchedCount(), Costs);
            EXPECT_EQ(operation(batched), expected);
        }
        fresh();
    }
}

TEST_F(FetchTest, TheRestArrivesInTheBackgroundAndAReaderSeesEachRowOnce) {
    engine::Query q(db.get());
    open(q, true);
    QList<std::pair<int, int>> fetched;
    QObject::connect(&q, &engine::Query::rowsFetched, [&](int first, int last) {
        fetched.append({first, last});
    });
    const int first = q.fetchedCount();
    EXPECT_FALSE(q.isEmpty());
    q.fetchMore();
    while (q.canFetchMore())
        QCoreApplication::processEvents();
    ASSERT_FALSE(fetched.isEmpty());
    int next = first;
    for (const auto& [from, to] : fetched) {
        EXPECT_EQ(from, next);
        next = to + 1;
    }
    EXPECT_EQ(next, Costs);
    EXPECT_EQ(q.fetchedCount(), Costs);
    engine::Query whole(db.get());
    open(whole, false);
    EXPECT_EQ(rowsOf(q), rowsOf(whole));
}

TEST_F(FetchTest, AnEmptyFirstBatchIsTheWholeResult) {
    engine::Query q(db.get());
    q.setSql("SELECT * FROM koszty WHERE IDKOSZT < 0");
    q.setFetchOnDemand(true);
    q.open();
    EXPECT_TRUE(q.isEmpty());
    EXPECT_FALSE(q.canFetchMore());
    EXPECT_TRUE(q.eof());
}

// A list closed while its rows are still coming goes on reading them, and opening it again shows them
// without running the statement anew; a write meanwhile makes the open read the list anew.
TEST_F(FetchTest, AListClosedWhileBeingReadOpensAgainWithTheRowsReadSoFar) {
    engine::Query whole(db.get());
    open(whole, false);
    const QString expected = rowsOf(whole);
    whole.close();

    engine::Query q(db.get());
    open(q, true);
    q.fetchMore();
    q.fetchMore();
    const int read = q.fetchedCount();
    ASSERT_LT(read, Costs);
    q.close();
    q.open();
    EXPECT_GE(q.fetchedCount(), read);
    EXPECT_EQ(rowsOf(q), expected);

    open(q, true);
    q.close();
    while (q.canFetchMore())
        QCoreApplication::processEvents();
    q.open();
    EXPECT_EQ(q.fetchedCount(), Costs);
    EXPECT_EQ(rowsOf(q), expected);

    // Its file detached meanwhile: the rest is not read for the detach, and the open reads anew.
    {
        engine::Query left(db.get());
        open(left, true);
        left.close();
        detachCosts();
        left.open();
        EXPECT_LT(left.fetchedCount(), Costs);
        EXPECT_EQ(rowsOf(left), expected);
    }
    // A list stopped for a detach is read whole before the connection closes.
    {
        engine::Query shown(db.get());
        open(shown, true);
        detachCosts();
        EXPECT_LT(shown.fetchedCount(), Costs);
        db->close();
        EXPECT_FALSE(shown.canFetchMore());
        EXPECT_EQ(rowsOf(shown), expected);
        db->open();
    }

    open(q, true);
    q.close();
    exec("DELETE FROM koszty WHERE IDKOSZT = 1");
    q.open();
    EXPECT_EQ(q.recordCount(), Costs - 1);
}

// A page near the end of the file damaged: the first batch opens, the rest fails on the way. The failure
// is told once, when it happens; the rows read before still answer, and only what needs a row beyond them
// throws the error again.
TEST_F(FetchTest, AReadThatFailsAfterTheFirstBatchIsToldOnceAndKeepsTheRowsRead) {
    fresh(QStringLiteral("substr(replace(hex(zeroblob(100)), '0', 'rodzaj '), 1, 300) || i"));
    db->releaseFiles();
    {
        QFile damaged(file("koszty"));
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        ASSERT_TRUE(damaged.seek(damaged.size() / 4096 * 85 / 100 * 4096 + 1000));
        ASSERT_EQ(damaged.write(QByteArray(64, '\x5a')), 64);
    }
    engine::Query q(db.get());
    q.setSql("SELECT * FROM koszty");
    q.setFetchOnDemand(true);
    QStringList told;
    QObject::connect(&q, &engine::Query::fetchFailed,
                     [&](const engine::EngineError& e) { told.append(e.message()); });
    q.open();
    ASSERT_TRUE(q.canFetchMore());
    while (q.canFetchMore())
        QCoreApplication::processEvents();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].contains("koszty.DB")) << told[0].toStdString();
    EXPECT_TRUE(q.fetchHasFailed());
    const int read = q.fetchedCount();
    ASSERT_GT(read, 256);
    ASSERT_LT(read, Costs);

    q.setRecNo(read - 1);
    EXPECT_EQ(q.recNo(), read - 1);
    EXPECT_EQ(q.fieldByName("IDKOSZT").asInteger(), read);
    q.setRecNo(10);
    EXPECT_EQ(q.moveBy(5), 5);
    EXPECT_TRUE(q.locate("IDKOSZT", 100));
    EXPECT_EQ(q.recNo(), 99);
    EXPECT_TRUE(q.fetchTo(read - 1));
    const std::pair<const char*, std::function<void()>> beyond[] = {
        {"record count", [&] { q.recordCount(); }},
        {"last", [&] { q.last(); }},
        {"next after the rows read",
         [&] {
             q.setRecNo(read - 1);
             q.next();
         }},
        {"locate a key not read", [&] { q.locate("IDKOSZT", Costs); }},
        {"a row not read", [&] { q.fetchTo(read); }},
    };
    for (const auto& [name, operation] : beyond) {
        SCOPED_TRACE(name);
        EXPECT_THROW(operation(), engine::EngineError);
    }
    EXPECT_EQ(told.size(), 1);

    // Opened again, the list reads anew and fails anew.
    q.close();
    EXPECT_FALSE(q.fetchHasFailed());
    q.open();
    while (q.canFetchMore())
        QCoreApplication::processEvents();
    EXPECT_EQ(told.size(), 2);
}

// Neither a write nor the detach of the list's file for other tables waits for the rest of a long list:
// the list reads anew after it, batch by batch as the rest would be read, keeps its rows and current row
// until the new ones have caught up with them, and then answers as a whole list read then does.
TEST_F(FetchTest, AWriteOrADetachDoesNotWaitForTheRestOfAListBeingRead) {
    const std::vector<std::pair<const char*, std::function<void()>>> interruptions = {
        {"write",
         [this] {
             exec("INSERT INTO koszty (IDPOJAZD, DATA, RODZWYD, WARTBRUTTO) VALUES (1, 20270101, 'nowy', 1)");
         }},
        {"detach", [this] { detachCosts(); }},
    };
    for (const auto& [name, interrupt] : interruptions) {
        SCOPED_TRACE(name);
        fresh();
        engine::Query q(db.get());
        open(q, true);
        q.setRecNo(100);
        const int read = q.fetchedCount();
        const quint64 firstRead = q.readNumber();
        int resets = 0;
        QObject::connect(&q, &engine::Query::dataSetChanged, [&resets] { ++resets; });
        interrupt();
        EXPECT_EQ(q.fetchedCount(), read);
        EXPECT_TRUE(q.canFetchMore());
        EXPECT_EQ(q.recNo(), 100);
        q.fetchMore(); // one batch is fewer rows than are shown
        EXPECT_EQ(resets, 0);
        EXPECT_EQ(q.fetchedCount(), read);
        EXPECT_EQ(q.readNumber(), firstRead); // the rows shown are still those of the first read
        while (q.canFetchMore())
            QCoreApplication::processEvents();
        EXPECT_EQ(resets, 1);
        EXPECT_NE(q.readNumber(), firstRead);
        EXPECT_EQ(q.recNo(), 100);
        engine::Query whole(db.get());
        open(whole, false);
        EXPECT_EQ(q.recordCount(), whole.recordCount());
        EXPECT_EQ(rowsOf(q), rowsOf(whole));

        // Left while its rows are read anew, the list keeps those: opened again it shows them and the rest.
        engine::Query left(db.get());
        open(left, true);
        left.setRecNo(100);
        const quint64 leftRead = left.readNumber();
        interrupt();
        left.fetchMore();
        left.close();
        open(left, true);
        EXPECT_NE(left.readNumber(), leftRead);
        engine::Query now(db.get());
        open(now, false);
        EXPECT_EQ(rowsOf(left), rowsOf(now));
    }
}
