// What another user or device can plant in a folder of tables: crash leftovers in shapes no connection of
// the engine leaves, and a table's journal that is no regular file. A connect and a save each end at once,
// nothing outside the folder is created or changed, what is not the engine's is left where it is and told
// once, and a journal that is no regular file refuses its table, naming the journal.

#include "EngineFixture.h"

#include "platform/engine/EngineError.h"
#include "support/Files.h"
#include "support/Planted.h"

#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A dead connection's main file and the super-journal beside it, as a crash leaves them.
const QString DeadMain = QStringLiteral(".engine-vm-4242-00000000000000aa.main");
const QString SuperJournal = DeadMain + QStringLiteral("-mj0BADF090D");
const QString Journal = QStringLiteral("koszty.DB-journal");

// A file of size bytes that takes no room: a hole, with head written at its start.
void makeSparse(const QString& path, qint64 size, const QByteArray& head) {
    putBytes(path, head);
    ASSERT_EQ(::truncate(QFile::encodeName(path).constData(), off_t(size)), 0);
}

} // namespace

class PlantedFiles : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        makeTable("koszty", costColumns);
        makeTable("naprawy",
                  {{"IDNAPRAWY", engine::ColumnType::AutoKey}, {"OPIS", engine::ColumnType::Text}});
        exec("INSERT INTO koszty (DATA) VALUES (1)");
        db->close();
        engine::setNoticeHandler([this](const QString& text) { notices << text; });
    }
    void TearDown() override { engine::setNoticeHandler({}); }

    QString in(const QString& name) const { return dir.filePath(name); }

    // Runs step, which must end within the bound; FIFOs are fed meanwhile, so a step that blocks on one ends.
    void bounded(const char* what, const std::function<void()>& step) {
        const FifoFeeder feeder({dir.path(), outside.folder()});
        QElapsedTimer took;
        took.start();
        step();
        EXPECT_LT(took.elapsed(), PlantedBound.count()) << what;
    }

    // A cost written in a transaction of its own, as the cost editor saves it.
    void saveCost() {
        engine::Transaction t(*db, {"koszty"});
        exec("INSERT INTO koszty (DATA) VALUES (2)");
        t.commit();
    }

    OutsideFolder outside;
    QStringList notices;
};

// Leftovers of a dead connection (its main file and a super-journal) that no connection of the engine
// leaves: each connect ends at once, reads no more than a super-journal can hold, opens none of the names
// listed outside the folder's table journals, leaves the leftover where it is and tells it once; the table
// takes a cost as usual, unless the journal named is itself no regular file.
TEST_F(PlantedFiles, ALeftoverOfNoShapeTheEngineWritesIsLeftAndToldOnceAndHoldsNoConnect) {
    const QByteArray journalInFolder = QFile::encodeName(in(Journal)) + '\0';
    struct Case {
        const char* what;
        std::function<void(const QString& superJournal)> plant;
        bool journalRefused = false; // the save is refused: the journal named is no regular file
    };
    std::vector<Case> cases;
    for (const PlantedKind& kind : notRegularKinds("naprawy.DB", outside))
        cases.push_back({kind.what, kind.plant});
    const std::vector<Case> shapes = {
        {"huge", [](const QString& s) { makeSparse(s, qint64(1) << 30, "koszty.DB-journal"); }},
        {"many names", [](const QString& s) { putBytes(s, QByteArray("a\0", 2).repeated(4'000'000)); }},
        {"zeros", [](const QString& s) { putBytes(s, QByteArray(64 << 20, '\0')); }},
        {"naming a FIFO out of the folder",
         [&](const QString& s) { putBytes(s, QFile::encodeName(outside.path("pipe"))); }},
        {"naming a file out of the folder",
         [&](const QString& s) { putBytes(s, QFile::encodeName(outside.path("notatki.txt")) + '\0'); }},
    };
    cases.insert(cases.end(), shapes.begin(), shapes.end());
    // The journal it names is itself no regular file.
    for (const PlantedKind& kind : notRegularKinds("naprawy.DB", outside))
        cases.push_back({kind.what,
                         [&, plant = kind.plant](const QString& s) {
                             putBytes(s, journalInFolder);
                             plant(in(Journal));
                         },
                         true});
    const QByteArray naprawy = fileBytes(file("naprawy"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.journalRefused ? "naming a journal that is " : "") + c.what);
        notices.clear();
        putBytes(in(DeadMain), {});
        c.plant(in(SuperJournal));
        const auto left = folderSnapshot(dir.path());
        for (int connect = 1; connect <= 2; ++connect) {
            bounded("connect", [&] { db->open(); });
            db->close();
        }
        EXPECT_EQ(folderSnapshot(dir.path()), left);
        EXPECT_EQ(notices.size(), 1) << notices.join('\n').toStdString();
        const QString notice = notices.value(0);
        EXPECT_TRUE(notice.startsWith("Pozostałość po awarii pozostawiona na miejscu: "))
            << notice.toStdString();
        EXPECT_TRUE(notice.contains(c.journalRefused ? Journal : SuperJournal)) << notice.toStdString();
        const int before = c.journalRefused ? 0 : column("SELECT count(*) FROM koszty").value(0).toInt();
        bounded("save", [&] {
            try {
                saveCost();
                EXPECT_FALSE(c.journalRefused) << "saved";
            } catch (const engine::EngineError& e) {
                EXPECT_TRUE(c.journalRefused) << e.message().toStdString();
                EXPECT_EQ(e.fileState(), engine::FileState::NotRegularJournal) << e.message().toStdString();
                EXPECT_EQ(e.filePath(), in(Journal));
            }
        });
        db->close();
        if (c.journalRefused)
            removePlanted(in(Journal));
        else
            EXPECT_EQ(column("SELECT count(*) FROM koszty").value(0).toInt(), before + 1);
        db->close();
        EXPECT_EQ(fileBytes(file("naprawy")), naprawy);
        EXPECT_EQ(outside.snapshot(), outside.before);
        removePlanted(in(SuperJournal));
        QFile::remove(in(DeadMain));
    }
}

// A table's journal that is no regular file is neither followed nor written through: a read and a save of
// the table are refused naming the journal, the table and everything outside stay as they were, and the
// journal is left. A regular journal that SQLite does not play back, however large, it replaces as ever.
TEST_F(PlantedFiles, AJournalThatIsNoRegularFileRefusesItsTableNamingItAndIsNeverWrittenThrough) {
    struct Case {
        const char* what;
        std::function<void(const QString& journal)> plant;
        bool refused = true;
    };
    std::vector<Case> cases;
    for (const PlantedKind& kind : notRegularKinds("naprawy.DB", outside))
        cases.push_back({kind.what, kind.plant});
    cases.push_back({"another name of another table of the folder", [&](const QString& j) {
                         ASSERT_EQ(::link(QFile::encodeName(file("naprawy")).constData(),
                                          QFile::encodeName(j).constData()),
                                   0);
                     }});
    cases.push_back(
        {"huge and regular, not yet begun",
         [](const QString& j) { makeSparse(j, qint64(1) << 30, QByteArray(1, '\0') + "dziennik"); }, false});
    cases.push_back({"zeros", [](const QString& j) { putBytes(j, QByteArray(1 << 20, '\0')); }, false});
    const QByteArray naprawy = fileBytes(file("naprawy"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray koszty = fileBytes(file("koszty"));
        c.plant(in(Journal));
        bounded("connect", [&] { db->open(); });
        for (const auto& [step, run] : std::vector<std::pair<const char*, std::function<void()>>>{
                 {"read", [&] { column("SELECT count(*) FROM koszty"); }}, {"save", [&] { saveCost(); }}}) {
            SCOPED_TRACE(step);
            bounded(step, [&] {
                try {
                    run();
                    EXPECT_FALSE(c.refused) << "not refused";
                } catch (const engine::EngineError& e) {
                    EXPECT_TRUE(c.refused) << e.message().toStdString();
                    EXPECT_EQ(e.fileState(), engine::FileState::NotRegularJournal)
                        << e.message().toStdString();
                    EXPECT_EQ(e.filePath(), in(Journal));
                    EXPECT_TRUE(
                        e.message().startsWith("Dziennik tabeli nie jest zwykłym plikiem: " + Journal))
                        << e.message().toStdString();
                }
            });
        }
        db->close();
        if (c.refused) {
            EXPECT_EQ(fileBytes(file("koszty")), koszty);
            EXPECT_TRUE(QFileInfo(in(Journal)).exists() || QFileInfo(in(Journal)).isSymLink());
        }
        EXPECT_EQ(fileBytes(file("naprawy")), naprawy);
        EXPECT_EQ(outside.snapshot(), outside.before);
        QFileInfo(in(Journal)).isDir() && !QFileInfo(in(Journal)).isSymLink() ? QDir().rmdir(in(Journal))
                                                                              : QFile::remove(in(Journal));
    }
    EXPECT_EQ(column("SELECT count(*) FROM koszty"), QStringList{"3"});
}
