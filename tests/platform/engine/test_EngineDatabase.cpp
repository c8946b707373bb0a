#include "EngineFixture.h"

#include "platform/engine/EngineError.h"
#include "platform/engine/Sqlite.h"
#include "support/CrashPoint.h"
#include "support/Files.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using engine::ColumnType;
using engine::EngineError;
using engine::ErrorCategory;
using engine::Query;

namespace {

ErrorCategory categoryOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const EngineError& e) {
        return e.category();
    }
    ADD_FAILURE() << "no error raised";
    return ErrorCategory::Sql;
}

// 3000 costs, some 300 pages of koszty.DB.
const char* const ManyCosts =
    "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000) "
    "INSERT INTO koszty (DATA, RODZWYD) SELECT x, hex(randomblob(40)) FROM n";

// What a SQLite tool without the program's functions makes of a table file: "ok", or the first error of an
// integrity check or a query that compares texts.
QString PlainToolCheck(const QString& path, const QString& password, const QString& table,
                       const QString& textColumn) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray key = engine::detail::rawKey(password, engine::detail::readSalt(path));
    sqlite3_key(db, key.constData(), int(key.size()));
    QString result = QStringLiteral("ok");
    for (const QString& sql :
         {QStringLiteral("PRAGMA integrity_check"),
          QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = 'x'").arg(table, textColumn),
          QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table, textColumn)}) {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            result = QString::fromUtf8(error);
            sqlite3_free(error);
            break;
        }
    }
    sqlite3_close(db);
    return result;
}

} // namespace

TEST_F(EngineTest, WritesAndReadsThroughParametersWithTheirValuesKept) {
    makeTable("koszty", costColumns);
    Query ins(db.get());
    ins.setSql({"INSERT INTO koszty.DB (IDPOJAZD, DATA, RODZWYD, WARTBRUTTO)",
                "VALUES (:p0, :P1, :param2, :PARAM3)"});
    ASSERT_EQ(ins.paramCount(), 4);
    const QString quoted = "Olej 5W-30 'Castrol' \"Edge\"";
    ins.paramByName("P0").setAsInteger(3);
    ins.paramByName("p1").setAsInteger(20261216);
    ins.paramByName(":PARAM2").setAsString(quoted);
    ins.param(3).setAsFloat(12.5);
    ins.execSql();
    EXPECT_EQ(ins.rowsAffected(), 1);
    EXPECT_EQ(ins.lastInsertKey(), 1);
    ins.paramByName("param2").setAsString(QString()); // an empty text stays empty, not NULL
    ins.execSql();
    EXPECT_EQ(ins.lastInsertKey(), 2);

    Query q(db.get());
    q.setSql("SELECT * FROM KOSZTY ORDER BY IDKOSZT");
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("rodzwyd").asString(), quoted);
    EXPECT_DOUBLE_EQ(q.fieldByName("WARTBRUTTO").asFloat(), 12.5);
    EXPECT_EQ(q.fieldByName("WARTBRUTTO").asString(), "12.5");
    EXPECT_EQ(q.fieldByName("DATA").asInteger(), 20261216);
    q.next();
    EXPECT_FALSE(q.fieldByName("RODZWYD").isNull());
    EXPECT_EQ(column("SELECT count(*) FROM koszty WHERE RODZWYD = ''"), QStringList{"1"});
}

TEST_F(EngineTest, AutoincrementKeysAreNeverReused) {
    makeTable("koszty", costColumns);
    exec("INSERT INTO koszty (DATA) VALUES (1)");
    exec("INSERT INTO koszty (DATA) VALUES (2)");
    exec("DELETE FROM koszty WHERE IDKOSZT = 2");
    Query q(db.get());
    q.setSql("INSERT INTO koszty (DATA) VALUES (3)");
    q.execSql();
    EXPECT_EQ(q.lastInsertKey(), 3);
}

TEST_F(EngineTest, CursorFollowsTheOldDatasetRules) {
    makeTable("koszty", costColumns);
    for (int i = 1; i <= 3; ++i)
        exec(QString("INSERT INTO koszty (DATA) VALUES (%1)").arg(i));
    Query q(db.get());
    q.setSql("SELECT DATA FROM koszty ORDER BY DATA");
    int scrolls = 0;
    QObject::connect(&q, &Query::afterScroll, [&] { ++scrolls; });
    q.open();
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    QStringList seen;
    for (; !q.eof(); q.next())
        seen.append(q.field(0).asString());
    EXPECT_EQ(seen, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(q.recNo(), 2); // Next past the end stays on the last row
    q.prior();
    EXPECT_EQ(q.field(0).asInteger(), 2);
    const auto mark = q.bookmark();
    q.last();
    EXPECT_TRUE(q.eof());
    q.gotoBookmark(mark);
    EXPECT_EQ(q.field(0).asInteger(), 2);
    EXPECT_TRUE(q.locate("DATA", 3));
    EXPECT_EQ(q.recNo(), 2);
    EXPECT_FALSE(q.locate("DATA", 7));
    EXPECT_EQ(q.recNo(), 2);

    const int before = scrolls;
    q.disableControls();
    q.first();
    q.next();
    EXPECT_EQ(scrolls, before);
    q.enableControls();
    EXPECT_EQ(scrolls, before + 1);

    q.setGetTextHandler("data", [](const engine::Field& f, QString& text) { text += "#" + f.asString(); });
    EXPECT_EQ(q.displayText(0, 0), "#1");
    q.close();
    q.open(); // handlers survive re-opening
    EXPECT_EQ(q.field(0).displayText(), "#1");
}

TEST_F(EngineTest, LocateByTextHonoursCaseAndPartialOptions) {
    makeTable("koszty", costColumns);
    exec("INSERT INTO koszty (RODZWYD) VALUES ('Paliwo'), ('Przegląd')");
    Query q(db.get());
    q.setSql("SELECT RODZWYD FROM koszty");
    q.open();
    EXPECT_FALSE(q.locate("RODZWYD", QString("paliwo")));
    EXPECT_TRUE(q.locate("RODZWYD", QString("paliwo"), engine::CaseInsensitive));
    EXPECT_TRUE(q.locate("RODZWYD", QString("Prze"), engine::PartialKey));
    EXPECT_EQ(q.recNo(), 1);
}

TEST_F(EngineTest, TextsSortInPolishOrderWithExactEquality) {
    makeTable("osobowa", {{"NREW", ColumnType::TextKey}, {"NAZWISKO", ColumnType::Text}});
    const QStringList names{"Żak",   "Łukasz", "Lis",  "Ćwik",    "Cieślak", "Zawada",
                            "Śliwa", "Sowa",   "Ąbel", "Adamski", "adamski"};
    for (int i = 0; i < names.size(); ++i)
        exec(QString("INSERT INTO osobowa VALUES ('%1', '%2')").arg(i).arg(names[i]));
    const QStringList sorted = column("SELECT NAZWISKO FROM osobowa ORDER BY NAZWISKO");
    EXPECT_EQ(sorted, (QStringList{"Adamski", "adamski", "Ąbel", "Cieślak", "Ćwik", "Lis", "Łukasz", "Sowa",
                                   "Śliwa", "Zawada", "Żak"}));
    EXPECT_EQ(column("SELECT NREW FROM osobowa WHERE NAZWISKO = 'adamski'"), QStringList{"10"});
    EXPECT_EQ(column("SELECT UPPER(NAZWISKO) FROM osobowa WHERE NREW = '0'"), QStringList{"ŻAK"});
}

// Files of older layouts name the program's collation in their schema; rebuilt, any tool can check them,
// while the program still sorts their texts in Polish order.
TEST_F(EngineTest, OlderFilesWithThePolishCollationBecomeBinaryWithRowsAndKeyCounterKept) {
    makeTable("osobowa", {{"NREW", ColumnType::TextKey}, {"NAZWISKO", ColumnType::Text}});
    makeTable("koszty", costColumns);
    db->attachTables({"osobowa", "koszty"});
    db->exec("DROP TABLE osobowa.osobowa");
    db->exec(
        "CREATE TABLE osobowa.osobowa (NREW TEXT COLLATE POLISH PRIMARY KEY, NAZWISKO TEXT COLLATE POLISH)");
    db->exec("DROP TABLE koszty.koszty");
    db->exec("CREATE TABLE koszty.koszty (IDKOSZT INTEGER PRIMARY KEY AUTOINCREMENT, DATA INTEGER, "
             "RODZWYD TEXT COLLATE POLISH)");
    exec("INSERT INTO osobowa VALUES ('b2', 'Żak'), ('B1', 'Łukasz'), ('a3', 'Lis')");
    exec("INSERT INTO koszty (DATA, RODZWYD) VALUES (1, 'paliwo'), (2, 'myjnia'), (3, 'opłata')");
    exec("DELETE FROM koszty WHERE IDKOSZT = 3");
    EXPECT_TRUE(PlainToolCheck(file("osobowa"), password, "osobowa", "NAZWISKO").contains("POLISH"));

    EXPECT_TRUE(db->makeTextColumnsBinary("osobowa.DB"));
    EXPECT_TRUE(db->makeTextColumnsBinary("koszty"));
    EXPECT_FALSE(db->makeTextColumnsBinary("koszty"));

    for (const auto& [table, text] : {std::pair{"osobowa", "NAZWISKO"}, std::pair{"koszty", "RODZWYD"}})
        EXPECT_EQ(PlainToolCheck(file(table), password, table, text), "ok") << table;
    EXPECT_EQ(column("SELECT NREW || NAZWISKO FROM osobowa ORDER BY NAZWISKO"),
              (QStringList{"a3Lis", "B1Łukasz", "b2Żak"}));
    EXPECT_EQ(column("SELECT NREW FROM osobowa ORDER BY NREW"), (QStringList{"a3", "B1", "b2"}));
    EXPECT_EQ(column("SELECT NAZWISKO FROM osobowa WHERE NREW = 'b2'"), QStringList{"Żak"});
    EXPECT_EQ(column("SELECT IDKOSZT || RODZWYD || DATA FROM koszty ORDER BY IDKOSZT"),
              (QStringList{"1paliwo1", "2myjnia2"}));
    Query q(db.get());
    q.setSql("INSERT INTO koszty (DATA) VALUES (4)");
    q.execSql();
    EXPECT_EQ(q.lastInsertKey(), 4);
    EXPECT_EQ(categoryOf([&] { exec("INSERT INTO osobowa VALUES ('a3', 'Nowak')"); }), ErrorCategory::Sql);
}

TEST_F(EngineTest, KeepsAtMostTenFilesAttachedAndDerivesEachKeyOnce) {
    for (int i = 0; i < 14; ++i)
        makeTable(QString("t%1").arg(i), {{"ID", ColumnType::AutoKey}});
    const int derived = engine::keyDerivationCount();
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 14; ++i) {
            EXPECT_EQ(column(QString("SELECT count(*) FROM T%1.db").arg(i)), QStringList{"0"});
            EXPECT_LE(db->attachedCount(), 10);
        }
    EXPECT_EQ(engine::keyDerivationCount(), derived); // created files put their keys in the cache
}

// Each query keeps its statement prepared between runs. A closed connection, a column added by another
// connection, a failed run and more tables used in turn than may be attached must not leave a statement
// that writes wrong or fails.
TEST_F(EngineTest, StatementsKeptPreparedRunRightAfterCloseSchemaChangeErrorAndDetach) {
    constexpr int Tables = 12;
    std::vector<std::unique_ptr<Query>> inserts;
    for (int t = 0; t < Tables; ++t) {
        makeTable(QString("t%1").arg(t), {{"ID", ColumnType::AutoKey},
                                          {"N", ColumnType::Integer},
                                          {"V", ColumnType::Number},
                                          {"T", ColumnType::Text}});
        inserts.push_back(std::make_unique<Query>(db.get()));
        inserts.back()->setSql(QString("INSERT INTO t%1.DB (N, V, T) VALUES (:N, :V, :T)").arg(t));
    }
    // Row n of table t: an integer or NULL, a real and a Polish text.
    const auto text = [](int t, int n) { return QString("Żółw %1/%2").arg(t).arg(n); };
    std::vector<int> written(Tables, 0);
    const auto insert = [&](int t) {
        Query& q = *inserts[std::size_t(t)];
        const int n = written[std::size_t(t)]++;
        q.paramByName("N").setValue(n % 2 ? QVariant() : QVariant(qint64(t * 100 + n)));
        q.paramByName("V").setAsFloat(n + 0.5);
        q.paramByName("T").setAsString(text(t, n));
        q.execSql();
        EXPECT_EQ(q.lastInsertKey(), n + 1) << t;
    };

    insert(0);
    Query all(db.get());
    all.setSql("SELECT * FROM t0");
    all.open();
    all.close();
    insert(0);
    db->close(); // the statement is not run on the closed connection
    insert(0);
    all.open();
    EXPECT_EQ(all.recordCount(), 3);
    all.close();
    {
        engine::Database other(session);
        other.setParams({"PATH=" + dir.path()});
        Query alter(&other);
        alter.setSql("ALTER TABLE t0 ADD COLUMN EXTRA INTEGER");
        alter.execSql();
    }
    insert(0);
    all.open(); // the new column shows
    EXPECT_EQ(all.fieldNames(), QStringList({"ID", "N", "V", "T", "EXTRA"}));
    EXPECT_EQ(all.recordCount(), 4);
    Query again(db.get());
    again.setSql("INSERT INTO t1 (ID, T) VALUES (:ID, 'x')");
    again.paramByName("ID").setAsInteger(0);
    again.execSql();
    EXPECT_THROW(again.execSql(), EngineError); // the key is taken
    again.paramByName("ID").setAsInteger(-1);
    again.execSql();
    EXPECT_EQ(again.lastInsertKey(), -1);

    Query count(db.get());
    count.setSql("SELECT count(*) FROM t2");
    for (int round = 0; round < 2; ++round) {
        for (int t = 0; t < Tables; ++t) {
            insert(t);
            EXPECT_LE(db->attachedCount(), 10);
        }
        count.open(); // a write by a kept statement is not hidden by kept rows
        EXPECT_EQ(count.field(0).asInteger(), round + 1);
        count.close();
    }

    Query read(db.get());
    for (int t = 0; t < Tables; ++t) {
        read.setSql(
            QString("SELECT N, typeof(N), V, typeof(V), T FROM t%1 WHERE T <> 'x' ORDER BY ID").arg(t));
        read.open();
        ASSERT_EQ(read.recordCount(), written[std::size_t(t)]) << t;
        for (int n = 0; n < read.recordCount(); ++n, read.next()) {
            EXPECT_EQ(read.field(1).asString(), n % 2 ? "null" : "integer") << t << " " << n;
            if (n % 2 == 0) {
                EXPECT_EQ(read.field(0).asInteger(), t * 100 + n);
            }
            EXPECT_EQ(read.field(3).asString(), "real");
            EXPECT_DOUBLE_EQ(read.field(2).asFloat(), n + 0.5);
            EXPECT_EQ(read.field(4).asString(), text(t, n));
        }
    }
}

TEST_F(EngineTest, OpensAFileWithTheFirstPasswordThatFitsAndRefusesOtherwise) {
    makeTable("firmy", {{"NAZWA", ColumnType::Text}}, "inne");
    EXPECT_EQ(categoryOf([&] { column("SELECT * FROM firmy"); }), ErrorCategory::WrongPassword);
    int asked = 0;
    session.setPasswordHandler([&](engine::Session&) {
        ++asked;
        return false;
    });
    EXPECT_EQ(categoryOf([&] { column("SELECT * FROM firmy"); }), ErrorCategory::WrongPassword);
    EXPECT_EQ(asked, 1);
    session.addPassword("inne");
    EXPECT_TRUE(column("SELECT * FROM firmy").isEmpty());
}

TEST_F(EngineTest, ReportsErrorsByCategory) {
    makeTable("koszty", costColumns);
    EXPECT_EQ(categoryOf([&] { column("SELECT * FROM brak"); }), ErrorCategory::NoSuchTable);
    EXPECT_EQ(categoryOf([&] { column("SELECT NIEMA FROM koszty"); }), ErrorCategory::NoSuchColumn);
    EXPECT_EQ(categoryOf([&] { column("SELEKT 1"); }), ErrorCategory::Sql);
    try {
        column("SELECT NIEMA FROM koszty");
    } catch (const EngineError& e) {
        EXPECT_TRUE(e.message().contains("NIEMA"));
        EXPECT_EQ(e.sql(), "SELECT NIEMA FROM koszty");
    }
}

// A statement of nothing but blanks, comments and semicolons (or one that SQLite reads as such) is
// refused, by a list open and by a write alike; a comment after a real statement leaves it as it is.
TEST_F(EngineTest, AStatementWithoutSqlIsRefusedAsEmpty) {
    const QString nul(QChar(0));
    for (const QString& sql : {QString(" "), QString("/* x */"), QString("-- x"),
                               QString(" ; /* a */ ;\n-- b\n"), nul + "SELECT 1"}) {
        SCOPED_TRACE(sql.toStdString());
        for (const bool list : {true, false}) {
            engine::Query q(db.get());
            q.setSql(sql);
            try {
                list ? q.open() : q.execSql();
                ADD_FAILURE() << "not refused";
            } catch (const EngineError& e) {
                EXPECT_EQ(e.category(), ErrorCategory::Sql);
                EXPECT_EQ(e.message(), "Zapytanie jest puste");
            }
        }
    }
    EXPECT_EQ(column("SELECT 'a' -- trailing"), QStringList{"a"});
    EXPECT_EQ(column("SELECT 'b'; /* trailing */"), QStringList{"b"});
}

TEST_F(EngineTest, TransactionOverSeveralFilesIsAllOrNothing) {
    makeTable("koszty", costColumns);
    makeTable("naprawy", {{"IDNAPRAWY", ColumnType::AutoKey}, {"OPIS", ColumnType::Text}});
    try {
        engine::Transaction t(*db, {"koszty.DB", "naprawy"});
        exec("INSERT INTO koszty (DATA) VALUES (1)");
        exec("INSERT INTO naprawy (OPIS) VALUES ('x')");
        exec("INSERT INTO naprawy (NIEMA) VALUES ('x')");
        t.commit();
    } catch (const EngineError&) {
    }
    EXPECT_EQ(column("SELECT count(*) FROM koszty"), QStringList{"0"});
    EXPECT_EQ(column("SELECT count(*) FROM naprawy"), QStringList{"0"});
    {
        engine::Transaction t(*db, {"koszty", "naprawy"});
        exec("INSERT INTO koszty (DATA) VALUES (1)");
        exec("INSERT INTO naprawy (OPIS) VALUES ('x')");
        t.commit();
    }
    db->close(); // read back from the files themselves
    EXPECT_EQ(column("SELECT count(*) FROM koszty"), QStringList{"1"});
    EXPECT_EQ(column("SELECT count(*) FROM naprawy"), QStringList{"1"});
}

TEST_F(EngineTest, ATransactionRefusesATableItDidNotName) {
    makeTable("koszty", costColumns);
    makeTable("naprawy", {{"IDNAPRAWY", ColumnType::AutoKey}});
    engine::Transaction t(*db, {"koszty"});
    EXPECT_THROW(column("SELECT * FROM naprawy"), EngineError);
}

// SQLite only says that a file of the transaction is locked; the error names the one another connection
// writes, and so does a maintenance refused for a file held.
TEST_F(EngineTest, AFileInUseIsNamedByTheError) {
    makeTable("koszty", costColumns);
    makeTable("naprawy", {{"IDNAPRAWY", ColumnType::AutoKey}});
    engine::Session otherSession("inny");
    otherSession.addPassword(password);
    engine::Database other(otherSession, "INNY");
    other.setParams({"PATH=" + dir.path()});
    const auto refusal = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EngineError& e) {
            return std::pair(e.category(), QFileInfo(e.filePath()).fileName());
        }
        return std::pair(ErrorCategory::Sql, QStringLiteral("no error raised"));
    };
    for (const QString held : {"koszty", "naprawy"}) {
        SCOPED_TRACE(held.toStdString());
        engine::Transaction writing(other, {held});
        EXPECT_EQ(refusal([&] {
                      engine::Transaction t(*db, {"koszty", "naprawy"});
                  }),
                  std::pair(ErrorCategory::FileInUse, held + ".DB"));
        EXPECT_EQ(refusal([&] { engine::tablefile::pack(file(held), password); }),
                  std::pair(ErrorCategory::FileInUse, held + ".DB"));
    }
    // Once the other is through, the transaction begins and waits for no one.
    QElapsedTimer took;
    took.start();
    engine::Transaction t(*db, {"koszty", "naprawy"});
    EXPECT_LT(took.elapsed(), 1000);
}

TEST_F(EngineTest, MaintenanceRekeysAndPacksButNeverTakesAHeldFile) {
    makeTable("koszty", costColumns);
    exec("INSERT INTO koszty (DATA) VALUES (5)");
    const QString path = file("koszty");

    engine::tablefile::rekey(path, password, "nowe"); // the idle attachment is let go
    EXPECT_FALSE(engine::tablefile::opens(path, password));
    EXPECT_TRUE(engine::tablefile::opens(path, "nowe"));
    EXPECT_EQ(categoryOf([&] { engine::tablefile::verifyOpens(path, password); }),
              ErrorCategory::WrongPassword);
    engine::tablefile::pack(path, "nowe");
    session.addPassword("nowe");
    EXPECT_EQ(column("SELECT DATA FROM koszty"), QStringList{"5"});

    // Another program holds the file: refused, and the file is left as it was.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_SH), 0);
    EXPECT_EQ(categoryOf([&] { engine::tablefile::rekey(path, "nowe", "trzecie"); }),
              ErrorCategory::FileInUse);
    EXPECT_EQ(categoryOf([&] { engine::tablefile::pack(path, "nowe"); }), ErrorCategory::FileInUse);
    ::close(fd);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList({"*.tmp-*"}, QDir::Files), QStringList{});

    // A connection in a transaction holds it too.
    {
        engine::Transaction t(*db, {"koszty"});
        EXPECT_EQ(categoryOf([&] { engine::tablefile::pack(path, "nowe"); }), ErrorCategory::FileInUse);
    }
    EXPECT_EQ(categoryOf([&] { engine::tablefile::rekey(path, "zle", "x"); }), ErrorCategory::WrongPassword);
    EXPECT_EQ(categoryOf([&] { makeTable("koszty", costColumns); }), ErrorCategory::Io);
}

// Maintenance of a name that is not a plain file in the folder is refused at once: a FIFO must not hold the
// open, and a link must not carry a write out of the folder.
TEST_F(EngineTest, MaintenanceRefusesWhatIsNotARegularFileOfTheFolder) {
    QTemporaryDir outside;
    const QString foreign = outside.path() + "/koszty.DB";
    engine::tablefile::create(foreign, costColumns, password);
    const QByteArray foreignBefore = fileBytes(foreign);
    struct Case {
        const char* what;
        std::function<void(const QString&)> make;
    };
    const std::vector<Case> cases = {
        {"FIFO", [](const QString& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0); }},
        {"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }},
        {"link out of the folder", [&](const QString& p) { ASSERT_TRUE(QFile::link(foreign, p)); }},
        {"dangling link", [&](const QString& p) { ASSERT_TRUE(QFile::link(dir.path() + "/brak.DB", p)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = file("koszty");
        c.make(path);
        for (const auto& operation :
             std::vector<std::function<void()>>{[&] { engine::tablefile::pack(path, password); },
                                                [&] { engine::tablefile::rekey(path, password, "nowe"); },
                                                [&] { engine::tablefile::verifyOpens(path, password); }}) {
            auto done = std::async(std::launch::async, [&] { return categoryOf(operation); });
            // Before this was refused, the open of a FIFO waited for a writer: give it one so the test ends.
            for (int tries = 0; done.wait_for(std::chrono::milliseconds(200)) != std::future_status::ready;
                 ++tries) {
                if (tries == 5)
                    ADD_FAILURE() << "the operation blocked";
                const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
            EXPECT_EQ(done.get(), ErrorCategory::Io);
        }
        QFileInfo(path).isDir() ? QDir().rmdir(path) : QFile::remove(path);
    }
    EXPECT_EQ(fileBytes(foreign), foreignBefore);

    // A link to a table file beside it is followed: the file it names is packed, the link stays a link.
    makeTable("stare", costColumns);
    exec("INSERT INTO stare (DATA) VALUES (7)");
    db->close();
    ASSERT_TRUE(QFile::link(file("stare"), file("koszty")));
    engine::tablefile::pack(file("koszty"), password);
    EXPECT_TRUE(QFileInfo(file("koszty")).isSymLink());
    EXPECT_EQ(column("SELECT DATA FROM stare"), QStringList{"7"});
}

// A table file that the file itself shows is broken is named and told apart from a wrong password.
TEST_F(EngineTest, AListOpenNamesADamagedTableFileAndTellsItFromAWrongPassword) {
    const QString path = file("koszty");
    makeTable("naprawy", {{"IDNAPRAWY", ColumnType::AutoKey}, {"OPIS", ColumnType::Text}});
    makeTable("koszty", costColumns);
    exec(ManyCosts);
    db->close();
    const QByteArray good = fileBytes(path);
    QByteArray overwritten = good;
    for (qsizetype i = 40 * 1024; i < 41 * 1024; ++i)
        overwritten[i] = char(i * 7);
    struct Case {
        const char* what;
        QByteArray contents;
        ErrorCategory category;
        QString message;
    };
    const std::vector<Case> cases = {
        {"zero length", {}, ErrorCategory::Damaged, "Plik tabeli jest pusty: koszty.DB"},
        {"random bytes", QByteArray(3000, 'x'), ErrorCategory::Damaged, "To nie jest plik tabeli: koszty.DB"},
        {"a page overwritten", overwritten, ErrorCategory::Damaged, "Plik tabeli jest uszkodzony: koszty.DB"},
        {"cut short", good.left(good.size() / 2 + 100), ErrorCategory::Damaged,
         "Plik tabeli jest uszkodzony: koszty.DB"},
        {"one byte short", good.chopped(1), ErrorCategory::Damaged, "Plik tabeli jest uszkodzony: koszty.DB"},
        {"a byte too many", good + 'x', ErrorCategory::Damaged, "Plik tabeli jest uszkodzony: koszty.DB"},
        {"every page zero", QByteArray(good.size(), '\0'), ErrorCategory::Damaged,
         "Plik tabeli jest uszkodzony: koszty.DB"},
        {"another table's file", fileBytes(file("naprawy")), ErrorCategory::Damaged,
         "Plik tabeli zawiera inną tabelę: koszty.DB (naprawy)"},
        {"another key", {}, ErrorCategory::WrongPassword, "Niepoprawne hasło tabeli koszty.DB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(path);
        if (c.category == ErrorCategory::WrongPassword) {
            makeTable("koszty", costColumns, "inne");
        } else {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.contents);
        }
        try {
            column("SELECT count(*), max(RODZWYD) FROM koszty");
            ADD_FAILURE() << "no error raised";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.category(), c.category);
            EXPECT_TRUE(e.message().startsWith(c.message)) << e.message().toStdString();
        }
        db->close();
    }
}

// Once the engine has judged a table damaged, no statement, transaction or maintenance writes its file, in
// any connection of the process, until another file (a restored one) takes its place.
TEST_F(EngineTest, ATableJudgedDamagedTakesNoWriteUntilItIsRestored) {
    const QString path = file("koszty");
    makeTable("koszty", costColumns);
    exec(ManyCosts);
    db->close();
    const QByteArray good = fileBytes(path);
    QByteArray damaged = good;
    damaged.replace(40 * 1024, 1024, QByteArray(1024, '\0'));
    putBytes(path, damaged);
    // The read judges it; writes that miss the broken page would go through but for the judgement.
    EXPECT_EQ(categoryOf([&] { column("SELECT count(*), max(RODZWYD) FROM koszty"); }),
              ErrorCategory::Damaged);
    engine::Session otherSession("other");
    otherSession.addPassword(password);
    engine::Database other(otherSession);
    other.setParams({"PATH=" + dir.path()});
    const auto write = [&](engine::Database& on, const QString& sql) {
        Query q(&on);
        q.setSql(sql);
        q.execSql();
    };
    for (engine::Database* on : {db.get(), &other}) {
        for (const char* sql :
             {"INSERT INTO koszty (DATA) VALUES (5)", "UPDATE koszty SET DATA = 1 WHERE IDKOSZT = 1",
              "DELETE FROM koszty WHERE IDKOSZT = 2", "SELECT 1; INSERT INTO koszty (DATA) VALUES (6)"}) {
            SCOPED_TRACE(sql);
            try {
                write(*on, sql);
                ADD_FAILURE() << "written";
            } catch (const EngineError& e) {
                EXPECT_EQ(e.category(), ErrorCategory::Damaged);
                EXPECT_TRUE(e.message().startsWith("Plik tabeli jest uszkodzony: koszty.DB"))
                    << e.message().toStdString();
            }
        }
        EXPECT_EQ(categoryOf([&] { engine::Transaction t(*on, {"koszty"}); }), ErrorCategory::Damaged);
    }
    db->close();
    other.close();
    EXPECT_EQ(categoryOf([&] { engine::tablefile::pack(path, password); }), ErrorCategory::Damaged);
    EXPECT_EQ(fileBytes(path), damaged);

    // A restored file takes writes again.
    putBytes(path + ".restored", good);
    ASSERT_TRUE(QFile::remove(path) && QFile::rename(path + ".restored", path));
    EXPECT_NO_THROW(exec("INSERT INTO koszty (DATA) VALUES (5)"));
    EXPECT_EQ(column("SELECT count(*) FROM koszty"), QStringList{"3001"});
}

// A write transaction locks only the files it writes: another user's update of a table this connection has
// only read goes through while the transaction is open, and the transaction still commits.
TEST_F(EngineTest, AWriteLocksOnlyTheFilesItWrites) {
    makeTable("koszty", costColumns);
    makeTable("naprawy", {{"IDNAPRAWY", ColumnType::AutoKey}, {"OPIS", ColumnType::Text}});
    exec("INSERT INTO naprawy (OPIS) VALUES ('stara')");
    EXPECT_EQ(column("SELECT OPIS FROM naprawy"), QStringList{"stara"}); // read, so still attached

    engine::Session otherSession("other");
    otherSession.addPassword(password);
    engine::Database other(otherSession);
    other.setParams({"PATH=" + dir.path()});
    {
        engine::Transaction writing(*db, {"koszty"});
        exec("INSERT INTO koszty (DATA) VALUES (1)");
        Query update(&other);
        update.setSql("UPDATE naprawy SET OPIS = 'nowa'");
        EXPECT_NO_THROW(update.execSql());
        writing.commit();
    }
    EXPECT_EQ(column("SELECT OPIS FROM naprawy"), QStringList{"nowa"});
    EXPECT_EQ(column("SELECT count(*) FROM koszty"), QStringList{"1"});
}

// The files of a connection that ended in a crash are removed at the next connect, but a super-journal only
// once every table whose journal names it has been rolled back, so a two-table commit cut short stays all or
// nothing. The engine's own file names cannot collide between computers.
TEST_F(EngineTest, CrashLeftoversGoOnlyAfterTheTablesTheyNameAreRolledBack) {
    makeTable("koszty", costColumns);
    makeTable("naprawy", {{"IDNAPRAWY", ColumnType::AutoKey}, {"OPIS", ColumnType::Text}});
    exec("INSERT INTO koszty (DATA) VALUES (1)");
    exec("INSERT INTO naprawy (OPIS) VALUES ('stara')");
    db->close();
    const auto engineFiles = [&](const QString& pattern) {
        return QDir(dir.path()).entryList({pattern}, QDir::Files | QDir::Hidden);
    };
    {
        // Cut short once koszty is written, before naprawy is.
        const CrashPoint crash(file("koszty"));
        {
            engine::Transaction t(*db, {"koszty", "naprawy"});
            exec("UPDATE koszty SET DATA = 2");
            exec("UPDATE naprawy SET OPIS = 'nowa'");
            EXPECT_THROW(t.commit(), EngineError);
        }
        db->close();
        crash.restore();
    }
    for (int crash = 1; crash <= 3; ++crash) { // leftovers of an older naming, long dead
        QFile f(dir.path() + QString("/.engine-4242-%1.main").arg(crash));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    ASSERT_EQ(engineFiles(".engine-*.main-mj*").size(), 1);
    ASSERT_TRUE(QFileInfo::exists(file("koszty") + "-journal"));
    const QStringList beforeLive = engineFiles(".engine-*.main");
    ASSERT_EQ(beforeLive.size(), 4);

    // A connection that cannot open the tables yet (no password) rolls nothing back, so it keeps the
    // super-journal and its connection's main file.
    engine::Session noPassword("none");
    engine::Database early(noPassword);
    early.setParams({"PATH=" + dir.path()});
    early.open();
    EXPECT_EQ(engineFiles(".engine-*.main-mj*").size(), 1);
    early.close();

    engine::Session otherSession("other");
    otherSession.addPassword(password);
    engine::Database live(otherSession);
    live.setParams({"PATH=" + dir.path()});
    live.open();
    QStringList liveMain = engineFiles(".engine-*.main");
    for (const QString& name : beforeLive)
        liveMain.removeAll(name);
    ASSERT_EQ(liveMain.size(), 1);

    EXPECT_EQ(column("SELECT DATA FROM koszty"), QStringList{"1"});
    EXPECT_EQ(column("SELECT OPIS FROM naprawy"), QStringList{"stara"});
    EXPECT_EQ(engineFiles(".engine-*.main-mj*"), QStringList{});
    EXPECT_FALSE(QFileInfo::exists(file("koszty") + "-journal"));
    const QStringList mains = engineFiles(".engine-*.main");
    ASSERT_EQ(mains.size(), 2); // this connection's and the live one's
    EXPECT_TRUE(mains.contains(liveMain[0]));
    const QRegularExpression named("^\\.engine-.+-\\d+-[0-9a-f]{16}\\.main$");
    for (const QString& name : mains)
        EXPECT_TRUE(named.match(name).hasMatch()) << name.toStdString();
}

// Whatever sync of a connection's first two-table commit a crash cuts short, the next connection finds both
// tables as they were or both as written, and once it has read them none of the dead connection's own files
// (its main file, that file's journal, the super-journal) stays in the folder. So in a folder named with
// Polish letters (SQLite sums the bytes of a super-journal's name as signed chars), and in a folder the next
// connection reaches under another path than the writer did (another computer's mount point), where the
// writer's path leads nowhere. A table's journal that a crash left before its header was written may stay:
// SQLite ignores it and replaces it at the next write.
TEST_F(EngineTest, ACrashAtAnySyncOfACommitLeavesNothingAfterTheNextConnect) {
    struct Place {
        const char* what;
        QString folder;  // where the tables are
        QString written; // the path the writer reaches them by
        QString read;    // the path the next connection reaches them by
        std::function<bool()> arrive = [] { return true; };
        std::function<void()> leave = [] {};
    };
    const QString top = dir.path();
    const auto link = [](const QString& target, const QString& path) {
        return [target, path] { return QFile::link(target, path); };
    };
    const auto unlink = [](const QString& path) { return [path] { QFile::remove(path); }; };
    std::vector<Place> places = {
        {"a folder of plain letters", top + "/firma", top + "/firma", top + "/firma"},
        {"a folder of Polish letters", top + "/zażółć/gęślą jaźń", top + "/zażółć/gęślą jaźń",
         top + "/zażółć/gęślą jaźń"},
        {"a folder reached under another path, through a link", top + "/serwer/firma", top + "/stacja1",
         top + "/stacja2", link(top + "/serwer/firma", top + "/stacja1"), unlink(top + "/stacja1")},
        {"a folder reached under another path, through a bind mount", top + "/dysk/firma", top + "/montaz",
         top + "/dysk/firma",
         [top] {
             return QDir().mkpath(top + "/montaz") &&
                    QProcess::execute("mount", {"--bind", top + "/dysk/firma", top + "/montaz"}) == 0;
         },
         [top] { ::umount2(QFile::encodeName(top + "/montaz").constData(), MNT_DETACH); }},
    };
    // Also when a step fails while mounted: the temporary folder is removed through no mount.
    const auto unmount = qScopeGuard([&] { places.back().leave(); });
    ASSERT_TRUE(QFile::link(top + "/serwer/firma", top + "/stacja2"));
    const auto rowsOf = [&](engine::Database& on) {
        QStringList rows;
        for (const char* sql : {"SELECT DATA FROM koszty", "SELECT OPIS FROM naprawy"}) {
            Query q(&on);
            q.setSql(sql);
            q.open();
            rows << q.field(0).asString();
        }
        return rows;
    };
    const auto commit = [&](engine::Database& on) {
        engine::Transaction t(on, {"koszty", "naprawy"});
        for (const char* sql : {"UPDATE koszty SET DATA = 2", "UPDATE naprawy SET OPIS = 'nowa'"}) {
            Query q(&on);
            q.setSql(sql);
            q.execSql();
        }
        t.commit();
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.what);
        ASSERT_TRUE(QDir().mkpath(place.folder));
        engine::tablefile::create(place.folder + "/koszty.DB", costColumns, password);
        engine::tablefile::create(place.folder + "/naprawy.DB",
                                  {{"IDNAPRAWY", ColumnType::AutoKey}, {"OPIS", ColumnType::Text}}, password);
        {
            engine::Database first(session);
            first.setParams({"PATH=" + place.folder});
            Query q(&first);
            q.setSql("INSERT INTO koszty (DATA) VALUES (1)");
            q.execSql();
            q.setSql("INSERT INTO naprawy (OPIS) VALUES ('stara')");
            q.execSql();
        }
        const QByteArray koszty = fileBytes(place.folder + "/koszty.DB");
        const QByteArray naprawy = fileBytes(place.folder + "/naprawy.DB");
        const auto putBack = [&] {
            for (const QString& name : QDir(place.folder).entryList(QDir::Files | QDir::Hidden))
                QFile::remove(place.folder + "/" + name);
            putBytes(place.folder + "/koszty.DB", koszty);
            putBytes(place.folder + "/naprawy.DB", naprawy);
        };
        const auto engineFiles = [&] {
            return QDir(place.folder).entryList({".engine-*"}, QDir::Files | QDir::Hidden);
        };
        if (!place.arrive()) {
            std::printf("no %s here\n", place.what);
            continue;
        }
        int syncs = 0;
        {
            engine::Database writer(session);
            writer.setParams({"PATH=" + place.written});
            CrashPoint counting(CrashPoint::Sync{.at = 0, .folder = place.written});
            commit(writer);
            writer.close();
            syncs = counting.syncs();
        }
        place.leave();
        ASSERT_GE(syncs, 8); // two syncs of each journal, the super-journal, each table
        for (int at = 1; at <= syncs; ++at) {
            SCOPED_TRACE("crash at sync " + std::to_string(at));
            putBack();
            ASSERT_TRUE(place.arrive());
            {
                engine::Database writer(session);
                writer.setParams({"PATH=" + place.written});
                const CrashPoint crash(CrashPoint::Sync{.at = at, .folder = place.written});
                EXPECT_THROW(commit(writer), EngineError);
                writer.close();
                crash.restore();
            }
            place.leave();
            ASSERT_FALSE(engineFiles().isEmpty());
            engine::Database next(session);
            next.setParams({"PATH=" + place.read});
            const QStringList rows = rowsOf(next);
            EXPECT_TRUE(rows == QStringList({"1", "stara"}) || rows == QStringList({"2", "nowa"}))
                << rows.join(' ').toStdString();
            EXPECT_EQ(engineFiles().size(), 1) << engineFiles().join(' ').toStdString(); // this connection's
            for (const QString& journal : QDir(place.folder).entryList({"*.DB-journal"}, QDir::Files))
                EXPECT_EQ(fileBytes(place.folder + "/" + journal).left(1), QByteArray(1, '\0'))
                    << journal.toStdString();
            next.close();
            EXPECT_EQ(engineFiles(), QStringList{});
        }
    }
}

// A file's page cache follows its size: one that grows while attached gets a cache it fits in, and no file
// gets one smaller than itself while the process budget has room.
TEST_F(EngineTest, APageCacheGrowsWithItsFile) {
    makeTable("koszty", costColumns);
    const auto cacheKiB = [&] { return -column("PRAGMA koszty.cache_size").value(0).toLongLong(); };
    column("SELECT COUNT(*) FROM koszty");
    const qint64 small = cacheKiB();
    exec("INSERT INTO koszty (IDPOJAZD, DATA, RODZWYD) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + "
         "1 "
         "FROM n WHERE i < 40000) SELECT i, 20240101 + i % 28, hex(zeroblob(100)) FROM n");
    column("SELECT COUNT(*) FROM koszty");
    const qint64 sizeKiB = QFileInfo(file("koszty")).size() / 1024;
    ASSERT_GT(sizeKiB, small) << "the file must outgrow its first cache";
    EXPECT_GE(cacheKiB(), sizeKiB);
}
