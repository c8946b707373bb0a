// Hot journals: those that a crash leaves beside a table, and those that another user or device plants in a
// shared folder. The engine judges each before SQLite plays it back. One whose header this engine never
// writes, or whose super-journal (looked for only by its base name in the journal's folder) is not one of
// this engine's listing journals of tables, refuses its table naming the file at fault; nothing outside the
// folder is opened for it, changed or removed, and the table stays as it was.

#include "EngineFixture.h"

#include "platform/engine/EngineError.h"
#include "support/CrashPoint.h"
#include "support/Files.h"
#include "support/NoOverride.h"
#include "support/Planted.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <functional>
#include <sys/stat.h>

using engine::EngineError;
using engine::FileState;

namespace {

const QString CostJournal = QStringLiteral("koszty.DB-journal");
const QByteArray JournalMagic("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
constexpr qint64 JournalPageSize = 1024;

QByteArray bigEndian(quint32 value) {
    QByteArray bytes;
    for (const int shift : {24, 16, 8, 0})
        bytes.append(char(value >> shift));
    return bytes;
}

quint32 bigEndianAt(const QByteArray& bytes, qsizetype at) {
    quint32 value = 0;
    for (qsizetype i = 0; i < 4; ++i)
        value = value << 8 | quint8(bytes[at + i]);
    return value;
}

// The record at a journal's end that names its super-journal, as SQLite writes it: the page number that
// marks it, the name, its length, its bytes summed as signed chars, the magic.
QByteArray superRecord(const QByteArray& name) {
    quint32 sum = 0;
    for (const char c : name)
        sum += quint32(qint32(static_cast<signed char>(c)));
    return bigEndian(0x40000000 / JournalPageSize + 1) + name + bigEndian(quint32(name.size())) +
           bigEndian(sum) + JournalMagic;
}

// A hot journal as SQLite writes one for a table of `pages` pages: its header in a sector of 512 bytes, no
// page to restore, and the record naming the super-journal `super`.
QByteArray plantedJournal(qint64 pages, const QByteArray& super) {
    const QByteArray head = JournalMagic + bigEndian(0) + bigEndian(0x5eed) + bigEndian(quint32(pages)) +
                            bigEndian(512) + bigEndian(JournalPageSize);
    return head.leftJustified(512, '\0') + superRecord(super);
}

// Names a super-journal lists, each ended by a NUL.
QByteArray listOf(const QList<QByteArray>& names) {
    QByteArray bytes;
    for (const QByteArray& name : names)
        bytes += name + '\0';
    return bytes;
}

} // namespace

// A company folder beside another company's and the company list, and a folder out of them all.
class HotJournals : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(top.isValid());
        ASSERT_TRUE(QDir().mkpath(company) && QDir().mkpath(other));
        session.addPassword(password);
        engine::tablefile::create(in("koszty.DB"), costColumns, password);
        engine::tablefile::create(
            in("naprawy.DB"),
            {{"IDNAPRAWY", engine::ColumnType::AutoKey}, {"OPIS", engine::ColumnType::Text}}, password);
        engine::tablefile::create(other + "/uprawnienia.DB", {{"ID", engine::ColumnType::AutoKey}}, password);
        engine::tablefile::create(top.path() + "/firmy.DB", {{"NAZWA", engine::ColumnType::Text}}, password);
        db.setParams({"PATH=" + company});
        exec("INSERT INTO koszty (DATA) VALUES (1)");
        db.close();
    }

    QString in(const QString& name) const { return company + "/" + name; }
    void exec(const QString& sql) {
        engine::Query q(&db);
        q.setSql(sql);
        q.execSql();
    }
    qint64 scalar(const QString& sql) {
        engine::Query q(&db);
        q.setSql(sql);
        q.open();
        return q.field(0).asInteger();
    }
    qint64 pages() const { return QFileInfo(in("koszty.DB")).size() / JournalPageSize; }

    // Everything but the company folder: the other company, the company list and the folder out of them.
    QMap<QString, QByteArray> elsewhere() const {
        QMap<QString, QByteArray> entries;
        const auto all = folderSnapshot(top.path());
        for (auto it = all.begin(); it != all.end(); ++it)
            if (!it.key().startsWith("firma/"))
                entries.insert(it.key(), it.value());
        const auto out = outside.snapshot();
        for (auto it = out.begin(); it != out.end(); ++it)
            entries.insert("outside/" + it.key(), it.value());
        return entries;
    }

    // Reading the costs, and saving one, are each refused naming file.
    void expectRefused(const QString& file, FileState state, bool read = true) {
        std::vector<std::pair<const char*, std::function<void()>>> steps;
        if (read)
            steps.push_back({"read", [&] { scalar("SELECT count(*) FROM koszty"); }});
        steps.push_back({"save", [&] {
                             engine::Transaction t(db, {"koszty"});
                             exec("INSERT INTO koszty (DATA) VALUES (2)");
                             t.commit();
                         }});
        for (const auto& [step, run] : steps) {
            SCOPED_TRACE(step);
            try {
                run();
                ADD_FAILURE() << "not refused";
            } catch (const EngineError& e) {
                EXPECT_EQ(e.fileState(), state) << e.message().toStdString();
                EXPECT_EQ(e.filePath(), file) << e.message().toStdString();
            }
        }
        db.close();
    }

    // Many costs, then a change of every one cut short by a crash at the sync of the table: the table as the
    // crash left it, the journal that rolls it back, and every file of the folder then.
    struct Cut {
        QByteArray table, journal;
        QMap<QString, QByteArray> files;
        void putBack(const QString& folder) const {
            for (auto it = files.begin(); it != files.end(); ++it)
                putBytes(folder + "/" + it.key(), it.value());
        }
    };
    Cut cutCommit() {
        exec("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 3000) "
             "INSERT INTO koszty (DATA, RODZWYD) SELECT x, hex(randomblob(40)) FROM n");
        db.close();
        Cut cut;
        {
            const CrashPoint crash(in("koszty.DB"));
            {
                engine::Transaction t(db, {"koszty"});
                exec("UPDATE koszty SET DATA = DATA + 1");
                EXPECT_THROW(t.commit(), EngineError);
            }
            db.close();
            crash.restore();
        }
        cut.table = fileBytes(in("koszty.DB"));
        cut.journal = fileBytes(in(CostJournal));
        for (const QString& name : QDir(company).entryList(QDir::Files | QDir::Hidden))
            cut.files.insert(name, fileBytes(in(name)));
        EXPECT_GT(bigEndianAt(cut.journal, 8), 100u) << "pages in the journal";
        return cut;
    }

    QTemporaryDir top;
    const QString company = top.path() + "/firma";
    const QString other = top.path() + "/firma2";
    OutsideFolder outside;
    QString password = "sekret";
    engine::Session session;
    engine::Database db{session, "TEST"};
};

// A planted journal whose end names any file but a super-journal of this engine's shape: the costs are
// refused naming the journal, and the file named stays as it was (SQLite opened it, read it as a list of
// journals and removed it). The company list is checked at the login the same way. A super-journal of this
// engine's shape named in another folder is looked for only in the journal's: there is none there, so
// SQLite takes the journal for one of a commit that went through.
TEST_F(HotJournals, AJournalNamingAFileAnywhereRefusesItsTableAndTheFileStays) {
    ASSERT_TRUE(QFile::link(outside.folder(), in("udzial")));
    const QString superElsewhere = outside.path(".engine-vm-1-00000000000000aa.main-mj0000009AB");
    putBytes(superElsewhere, listOf({QFile::encodeName(outside.path("koszty.DB-journal"))}));
    const struct {
        const char* what;
        QString named;
        bool refused = true;
    } cases[] = {
        {"a file out of the folder", outside.path("notatki.txt")},
        {"a file out of the folder by ../", company + "/../firma2/uprawnienia.DB"},
        {"a file out of the folder through a link", in("udzial/notatki.txt")},
        {"another company's table", other + "/uprawnienia.DB"},
        {"the company list", top.path() + "/firmy.DB"},
        {"another table of the folder", in("naprawy.DB")},
        {"a super-journal of this engine's shape out of the folder", superElsewhere, false},
    };
    const QByteArray koszty = fileBytes(in("koszty.DB")), naprawy = fileBytes(in("naprawy.DB"));
    const auto before = elsewhere();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        putBytes(in(CostJournal), plantedJournal(pages(), QFile::encodeName(c.named)));
        if (c.refused) {
            expectRefused(in(CostJournal), FileState::NotRegularJournal);
            EXPECT_EQ(fileBytes(in("koszty.DB")), koszty);
            EXPECT_TRUE(QFileInfo::exists(in(CostJournal)));
        } else {
            EXPECT_EQ(scalar("SELECT count(*) FROM koszty"), 1);
            db.close();
            EXPECT_FALSE(QFileInfo::exists(in(CostJournal)));
        }
        EXPECT_EQ(fileBytes(in("naprawy.DB")), naprawy);
        EXPECT_EQ(elsewhere(), before);
        QFile::remove(in(CostJournal));
    }

    const auto outsideBefore = outside.snapshot();
    const QString list = top.path() + "/firmy.DB";
    putBytes(list + "-journal", plantedJournal(QFileInfo(list).size() / JournalPageSize,
                                               QFile::encodeName(outside.path("notatki.txt"))));
    const engine::FileCheck check = engine::tablefile::check(list, password, "firmy");
    EXPECT_EQ(check.state, FileState::NotRegularJournal) << check.message.toStdString();
    EXPECT_EQ(check.file, list + "-journal");
    EXPECT_EQ(outside.snapshot(), outsideBefore);
}

// A planted super-journal of this engine's shape that a planted journal names: one that lists anything but
// journals of tables (a file anywhere, with a '-' in its path or without, a table file), or more than a
// super-journal holds, is told at the connect and refuses the costs at every read naming the super-journal,
// and nothing it lists is opened (SQLite aborted the program, or failed every read). One that another
// computer wrote, listing the folder's journals under the path it reached the folder by, is the folder's
// own: it and they are looked for by base name, the costs are rolled back and every leftover goes.
TEST_F(HotJournals, ASuperJournalListingAnythingButJournalsOfTablesRefusesTheTableNamingIt) {
    QTemporaryDir plain(QDir::tempPath() + "/ofiaraXXXXXX");
    ASSERT_FALSE(plain.path().contains('-')) << "a folder whose path has no '-'";
    putBytes(plain.path() + "/notatki.txt", "notatki");
    const QString deadMain = ".engine-vm-4242-00000000000000aa.main";
    const QString superJournal = deadMain + "-mj0BADF090D";
    const QByteArray writer = "/mnt/serwer/firma/"; // the folder as the writer reached it
    const QByteArray journal = writer + "koszty.DB-journal";
    QStringList notices;
    engine::setNoticeHandler([&](const QString& text) { notices << text; });
    const struct {
        const char* what;
        QByteArray listed;
        bool refused = true;
    } cases[] = {
        {"a file out of the folder without a '-'",
         listOf({QFile::encodeName(plain.path() + "/notatki.txt"), journal})},
        {"a file out of the folder with a '-'",
         listOf({QFile::encodeName(outside.path("zero-first")), journal})},
        {"a table file of the folder", listOf({QFile::encodeName(in("naprawy.DB")), journal})},
        {"more than a super-journal holds", listOf(QList<QByteArray>(1000, journal))},
        {"the folder's journals as the writer reached it",
         listOf({writer + QFile::encodeName(deadMain) + "-journal", journal, writer + "naprawy.DB-journal"}),
         false},
    };
    const QByteArray koszty = fileBytes(in("koszty.DB"));
    const auto before = elsewhere();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        notices.clear();
        putBytes(in(deadMain), {});
        putBytes(in(superJournal), c.listed);
        const QByteArray named =
            QFile::encodeName(c.refused ? in(superJournal) : QFile::decodeName(writer) + superJournal);
        putBytes(in(CostJournal), plantedJournal(pages(), named));
        db.open();
        EXPECT_EQ(notices.size(), c.refused ? 1 : 0) << notices.join('\n').toStdString();
        if (c.refused) {
            expectRefused(in(superJournal), FileState::NotRegularJournal);
            EXPECT_EQ(fileBytes(in("koszty.DB")), koszty);
            for (const QString& left : {CostJournal, superJournal, deadMain})
                EXPECT_TRUE(QFileInfo::exists(in(left))) << left.toStdString();
        } else {
            EXPECT_EQ(scalar("SELECT count(*) FROM koszty"), 1);
            db.close();
            EXPECT_EQ(QDir(company).entryList({".engine-*", "*-journal"}, QDir::Files | QDir::Hidden),
                      QStringList{});
        }
        EXPECT_EQ(elsewhere(), before);
        EXPECT_EQ(fileBytes(plain.path() + "/notatki.txt"), "notatki");
        for (const QString& left : {CostJournal, superJournal, deadMain})
            QFile::remove(in(left));
    }
    engine::setNoticeHandler({});
}

// A crash's journal with one field of its header changed to what this engine never writes: other page and
// sector sizes, more pages than the journal holds, a table larger than the table file. The costs are
// refused naming the journal, and the table keeps its bytes and size (SQLite read past its buffers, or
// grew the table to terabytes). The journal as the crash left it rolls the table back.
TEST_F(HotJournals, AJournalWhoseHeaderThisEngineNeverWritesRefusesItsTable) {
    const Cut cut = cutCommit();
    const quint32 records = bigEndianAt(cut.journal, 8);
    const struct {
        const char* what;
        int at;
        quint32 value;
    } cases[] = {
        {"pages of 512 bytes", 24, 512},
        {"pages of 2048 bytes", 24, 2048},
        {"pages of 65536 bytes", 24, 65536},
        {"sectors of 32 bytes", 20, 32},
        {"sectors of 256 bytes", 20, 256},
        {"sectors of 1000 bytes", 20, 1000},
        {"sectors of 128 KiB", 20, 1 << 17},
        {"more pages than the journal holds", 8, records + 1000},
        {"pages without a count", 8, 0xffffffff},
        {"a table of 2 TiB", 16, 1u << 31},
        {"a table a page larger than the file", 16, quint32(cut.table.size() / JournalPageSize + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray changed = cut.journal;
        changed.replace(c.at, 4, bigEndian(c.value));
        cut.putBack(company);
        putBytes(in(CostJournal), changed);
        expectRefused(in(CostJournal), FileState::NotRegularJournal);
        EXPECT_EQ(QFileInfo(in("koszty.DB")).size(), cut.table.size());
        EXPECT_EQ(fileBytes(in("koszty.DB")), cut.table);
        EXPECT_EQ(fileBytes(in(CostJournal)), changed);
    }
    cut.putBack(company);
    EXPECT_EQ(scalar("SELECT count(*) FROM koszty WHERE DATA = IDKOSZT - 1"), 3000);
    db.close();
    EXPECT_FALSE(QFileInfo::exists(in(CostJournal)));
}

// A journal this program may neither read nor write: a crash's journal of mode 000 or left read-only, and
// one no write began (SQLite ignores it at a read) that a save cannot replace. What would play it back or
// replace it is refused naming the journal, the table stays as it was, and once the journal may be read and
// written again, the crash's is rolled back.
TEST_F(HotJournals, AJournalThatCannotBeReadOrWrittenRefusesItsTableNamingIt) {
    const Cut cut = cutCommit();
    const struct {
        const char* what;
        mode_t mode;
        bool hot;
    } cases[] = {
        {"a crash's journal of mode 000", 0000, true},
        {"a crash's journal left read-only", 0444, true},
        {"a journal no write began, read-only", 0444, false},
    };
    const QByteArray begun = QByteArray(1, '\0') + cut.journal.mid(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cut.putBack(company);
        putBytes(in(CostJournal), c.hot ? cut.journal : begun);
        ASSERT_EQ(::chmod(QFile::encodeName(in(CostJournal)).constData(), c.mode), 0);
        {
            const NoOverride asAnyUser;
            expectRefused(in(CostJournal), FileState::UnreadableJournal, c.hot);
        }
        EXPECT_EQ(fileBytes(in("koszty.DB")), cut.table);
        ASSERT_EQ(::chmod(QFile::encodeName(in(CostJournal)).constData(), 0644), 0);
        if (c.hot) {
            EXPECT_EQ(scalar("SELECT count(*) FROM koszty WHERE DATA = IDKOSZT - 1"), 3000);
            db.close();
        }
        QFile::remove(in(CostJournal));
    }
}

// A crash's journal with bytes changed at random in its header and in the record at its end, as fuzzing
// plants them: whether its table is refused or rolled back, the read ends, the table does not grow, and
// nothing outside the folder changes.
TEST_F(HotJournals, AJournalChangedAtRandomChangesNothingOutsideItsFolder) {
    const Cut cut = cutCommit();
    const auto before = elsewhere();
    QRandomGenerator random(51);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        QByteArray changed = cut.journal;
        for (int n = 1 + int(random.bounded(4)); n > 0; --n) {
            const bool head = random.bounded(2) == 0;
            const qsizetype at =
                head ? qsizetype(random.bounded(28)) : changed.size() - 1 - qsizetype(random.bounded(600));
            changed[at] = char(random.bounded(256));
        }
        cut.putBack(company);
        putBytes(in(CostJournal), changed);
        try {
            scalar("SELECT count(*) FROM koszty");
        } catch (const EngineError&) {
        }
        db.close();
        EXPECT_LE(QFileInfo(in("koszty.DB")).size(), cut.table.size());
        EXPECT_EQ(elsewhere(), before);
    }
}
