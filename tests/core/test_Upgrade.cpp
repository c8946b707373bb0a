#include "core/uTabele.h"
#include "core/uUpgrade.h"
#include "platform/engine/TableFile.h"
#include "support/BoxNotingHost.h"
#include "support/KillSweep.h"
#include "support/OldSchema.h"
#include "support/StockShell.h"
#include "support/TemplateCompany.h"
#include "support/TestBinaries.h"
#include "test_DataBaseFixture.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <sqlcipher/sqlite3.h>
#include <sys/stat.h>

namespace {

// A company of the oldest layout: the tables of that time with their columns, the standard dictionaries
// of that time, ADMIN and one vehicle; the number of its tables that compare texts in Polish order.
int WriteOldCompany(const QString& folder, const QString& password) {
    {
        TtemplateWriter writer(folder, password);
        WriteEmptyCompany(writer, QStringLiteral("admin"), LayoutVersion::Original);
        writer.insertRows(QStringLiteral("pojazdy.DB"), {QStringLiteral("NRREJ"), QStringLiteral("MARKA")},
                          {{QStringLiteral("WX 1234"), QStringLiteral("Fiat Ducato")}});
    }
    return GivePolishCollation(folder, password);
}

// Lists compared as text, so a failure shows them readably.
std::string Lines(const QStringList& list) {
    return list.join(QLatin1Char('\n')).toStdString();
}

QString TemplateFolder() {
    return TemplateCompany::templateDir() + QLatin1Char('/') + EmptyCompanyDir;
}

// Every file under a folder by its path inside it, hidden ones too.
QHash<QString, QByteArray> treeOf(const QString& folder) {
    QHash<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(f.fileName()), f.readAll());
    }
    return files;
}

// The folder holds exactly those files afterwards, and no other entry.
void putTree(const QString& folder, const QHash<QString, QByteArray>& files) {
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        if (QFileInfo info(folder + QLatin1Char('/') + name); info.isDir() && !info.isSymLink())
            ASSERT_TRUE(QDir(info.filePath()).removeRecursively());
        else
            ASSERT_TRUE(QFile::remove(info.filePath()));
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        const QString path = folder + QLatin1Char('/') + it.key();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(it.value()) == it.value().size());
    }
}

} // namespace

// The company of the data module's tests, replaced by the same company as the oldest layout holds it,
// keyed with a database password of its own (not the template password).
class UpgradeTest : public DataBaseTest {
protected:
    void SetUp() override {
        DataBaseTest::SetUp();
        TmyDataBase::DefaultSession().removeAllPasswords();
        password = QStringLiteral("haslo-bazy");
        // Written once: the engine derives each file's key once for all tests.
        static const int oldTables = WriteOldCompany(oldCompany.path(), password);
        polishTables = oldTables;
        dm->DatabaseFirma.close();
        dm->DatabaseMain.close();
        polishTables += GivePolishCollation(root, TemplateCompany::templatePassword());
        for (const QString& f : QDir(company).entryList(QDir::Files))
            ASSERT_TRUE(QFile::remove(company + QLatin1Char('/') + f));
        for (const QString& f : QDir(oldCompany.path()).entryList(QDir::Files))
            ASSERT_TRUE(
                QFile::copy(oldCompany.path() + QLatin1Char('/') + f, company + QLatin1Char('/') + f));
        TmyDataBase::DefaultSession().addPassword(password);
        TmyDataBase::DefaultSession().addPassword(
            TemplateCompany::templatePassword()); // the database folder's
        dm->WriteDbPassword(password);
        dm->ConnectCompany();
    }

    // The next information boxes, each noted as "caption: text".
    void expectBoxes(int count) {
        for (int i = 0; i < count; ++i)
            host.expectDialog(QStringLiteral("infoForm"), [this](QDialog& d) {
                boxes << d.windowTitle() + QStringLiteral(": ") + infoForm->napis1->text();
                d.close();
            });
    }

    // The codes of the log lines, in their order.
    QStringList loggedCodes() const {
        QStringList codes;
        static const QRegularExpression line(
            QStringLiteral("^\\d{4}\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d  \\[(\\d{10})\\]  "),
            QRegularExpression::MultilineOption);
        for (auto it = line.globalMatch(errorLog()); it.hasNext();)
            codes << it.next().captured(1).remove(QRegularExpression(QStringLiteral("^0+")));
        return codes;
    }

    // "NAME TYPE" of every column of a company table, as the file declares them.
    QStringList declaredColumns(const QString& table) {
        const QString name = engine::tablefile::tableNameOf(table);
        engine::Query q(&dm->DatabaseFirma);
        q.setSql(QStringLiteral("SELECT * FROM ") + name);
        q.open();
        QStringList out;
        sqlite3_stmt* info = nullptr;
        const QByteArray pragma = QStringLiteral("PRAGMA %1.table_info(%1)").arg(name).toUtf8();
        if (sqlite3_prepare_v2(dm->DatabaseFirma.handle(), pragma.constData(), -1, &info, nullptr) !=
            SQLITE_OK)
            return {QStringLiteral("cannot read the columns of ") + table};
        while (sqlite3_step(info) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 1))) +
                       QLatin1Char(' ') +
                       QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(info, 2)));
        sqlite3_finalize(info);
        return out;
    }

    // Every entry of the company folder, hidden ones too, with its size.
    QStringList folderListing() const {
        QStringList out;
        for (const QFileInfo& f :
             QDir(company).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name))
            out << f.fileName() + QLatin1Char(' ') + QString::number(f.size());
        return out;
    }

    bool exists(const QString& name) const { return QFileInfo::exists(company + QLatin1Char('/') + name); }

    // What the company and the database folder hold, table by table: the columns as declared, the
    // indexes, every row, whether the database password opens it; then the markers and every other name.
    QStringList companyState() {
        QStringList state;
        for (const QString& table : CompanyTableNames()) {
            const QString path = company + QLatin1Char('/') + table;
            if (!QFileInfo::exists(path)) {
                state << table + QStringLiteral(" missing");
                continue;
            }
            state << table + QStringLiteral(" opens: ") +
                         (engine::tablefile::opens(path, password) ? QStringLiteral("yes")
                                                                   : QStringLiteral("no"))
                  << declaredColumns(table).join(QLatin1Char(','));
            const QString name = engine::tablefile::tableNameOf(table);
            state << column(QStringLiteral(
                                "SELECT name FROM %1.sqlite_master WHERE type = 'index' ORDER BY name")
                                .arg(name))
                         .join(QLatin1Char(','));
            engine::Query rows(&dm->DatabaseFirma);
            rows.setSql(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(name));
            rows.open();
            for (rows.first(); !rows.eof(); rows.next()) {
                QStringList values;
                for (int i = 0; i < rows.fieldCount(); ++i)
                    values << rows.field(i).asString();
                state << values.join(QLatin1Char('|'));
            }
        }
        for (const QString& table : {CompanyListTable, DistanceTable}) {
            engine::Query q(&dm->DatabaseMain);
            q.setSql(QStringLiteral("SELECT sql FROM %1.sqlite_master ORDER BY name")
                         .arg(engine::tablefile::tableNameOf(table)));
            q.open();
            for (q.first(); !q.eof(); q.next())
                state << q.field(0).asString();
        }
        dm->DatabaseFirma.close();
        dm->DatabaseMain.close();
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QStringList names;
        while (it.hasNext())
            names << QDir(root).relativeFilePath(it.next());
        names.sort();
        state << names;
        dm->ConnectCompany();
        return state;
    }

    // For every marker in the company folder, the tables and columns of its layout.
    QStringList markersWithoutTheirTables() {
        QStringList wrong;
        for (int v = int(LayoutVersion::Original); v <= int(LayoutVersion::Current); ++v) {
            const auto version = LayoutVersion(v);
            const QString marker = UpgradeMarkerOf(version);
            if (marker.isEmpty() || !exists(marker))
                continue;
            for (const QString& table : CompanyTablesAt(version)) {
                const QStringList declared = exists(table) ? declaredColumns(table) : QStringList();
                for (const engine::ColumnDef& c : TableColumns(table, version))
                    if (!declared.contains(c.name + QLatin1Char(' ') +
                                           engine::columnSqlType(c.type).section(QLatin1Char(' '), 0, 0)))
                        wrong << marker + QStringLiteral(": ") + table + QLatin1Char('.') + c.name;
            }
        }
        return wrong;
    }

    // Kills the upgrade of the company as it is now at every event in the database folder, then logs in
    // again: each time the markers match the tables after the cut, and the next login's upgrade leaves
    // the company exactly as one whole upgrade does, nothing of the dead run left.
    void sweepKilledUpgrade(const char* layout) {
        dm->DatabaseFirma.close();
        dm->DatabaseMain.close();
        const QHash<QString, QByteArray> before = treeOf(root);
        const auto upgradeAtLogin = [] {
            ui::BoxNotingHost boxes;
            boxes.setFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
            const ui::ScriptedHostInstaller installed(boxes);
            UpgradeCompanyDatabase();
        };
        KillSweep sweep;
        sweep.folders = {root};
        sweep.reset = [&] {
            dm->DatabaseFirma.close();
            dm->DatabaseMain.close();
            putTree(root, before);
            dm->ConnectCompany();
        };
        sweep.operation = upgradeAtLogin;
        sweep.settle = [&] {
            dm->DatabaseFirma.close();
            dm->DatabaseMain.close();
        };
        sweep.reset();
        upgradeAtLogin();
        const QStringList upgraded = companyState();
        sweep.whole = [&] {
            dm->ConnectCompany(); // the next start
            const QStringList unmatched = markersWithoutTheirTables();
            EXPECT_TRUE(unmatched.isEmpty()) << Lines(unmatched);
            upgradeAtLogin();
            const QStringList state = companyState();
            EXPECT_EQ(Lines(state), Lines(upgraded));
            return unmatched.isEmpty() && state == upgraded;
        };
        EXPECT_GT(sweep.run(layout).events, 100);
    }

    TcompanyUpgrade upgrade(const QString& templates = TemplateFolder()) {
        return TcompanyUpgrade(*dm, company, templates, TemplateCompany::templatePassword());
    }

    static inline QTemporaryDir oldCompany;
    int polishTables = 0; // of the company and the database folder
    QStringList boxes;
};

TEST_F(UpgradeTest, OldCompanyReachesTheCurrentLayoutInOneRunAndTheNextRunDoesNothing) {
    ASSERT_GT(polishTables, 2);
    // The LPG fuel log's notice, then one for every numbered version.
    const QStringList markers = UpgradeMarkersAfter(LayoutVersion::Original);
    expectBoxes(1 + int(markers.size()));
    UpgradeCompanyDatabase();
    host.verifyFinished();

    QStringList expectedBoxes{
        QStringLiteral("Informacja: Zaktualizowano bazę danych dla wskazanej firmy. Dodano nową "
                       "tabelę tankowań Gazu LPG. Funkcjonalność programu została rozszerzona.")};
    for (const QString& marker : markers)
        expectedBoxes << QStringLiteral("Informacja: Baza danych zaktualizowana do wersji %1.")
                             .arg(marker.mid(QStringLiteral("update").size()));
    EXPECT_EQ(Lines(boxes), Lines(expectedBoxes));

    // Every table and column of the current layout, with the types a new company has.
    for (const QString& table : CompanyTableNames()) {
        QStringList expected;
        for (const engine::ColumnDef& c : TableColumns(table))
            expected << c.name + QLatin1Char(' ') +
                            engine::columnSqlType(c.type).section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(Lines(declaredColumns(table)), Lines(expected)) << table.toStdString();
        // and the indexes a new company has, whether the table was there or came from the templates
        QStringList indexes;
        for (const QStringList& columns : TableIndexes(table))
            indexes << engine::tablefile::tableNameOf(table) + QLatin1Char('_') +
                           columns.join(QLatin1Char('_'));
        indexes.sort();
        EXPECT_EQ(
            Lines(column(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'index' AND name NOT "
                                        "LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name")
                             .arg(engine::tablefile::tableNameOf(table)))),
            Lines(indexes))
            << table.toStdString();
    }
    // The new tables carry the database password, no longer the template password.
    for (const QString& table : CompanyTableNames()) {
        if (TableLayoutOf(table).since != LayoutVersion::Original) {
            EXPECT_FALSE(engine::tablefile::opens(company + QLatin1Char('/') + table,
                                                  TemplateCompany::templatePassword()))
                << table.toStdString();
        }
    }

    EXPECT_EQ(Lines(column(QStringLiteral("SELECT NRREJ || '/' || STATUS FROM pojazdy"))), "WX 1234/0");
    QStringList kinds{"Samochód osobowy", "Samochód ciężarowy", "Motocykl", "Motorower"};
    for (int n = 1; n <= 16; ++n)
        kinds << QStringLiteral("Inne %1").arg(n);
    EXPECT_EQ(Lines(column(QStringLiteral("SELECT OPIS FROM slowniki WHERE IDSLOWNIK='RDPOJ' ORDER BY KOD"))),
              Lines(kinds));
    EXPECT_EQ(Lines(column(QStringLiteral("SELECT group_concat(UZUP1, ',') FROM (SELECT UZUP1 FROM slowniki "
                                          "WHERE IDSLOWNIK='RDPOJ' AND KOD>4 "
                                          "ORDER BY KOD)"))),
              "5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20");
    EXPECT_EQ(Lines(column(QStringLiteral(
                  "SELECT COUNT(*) FROM slowniki WHERE IDSLOWNIK='RDPLA' AND OPIS='Karta płatnicza'"))),
              "1");

    for (const QString& marker : markers)
        EXPECT_TRUE(exists(marker)) << marker.toStdString();
    // The stock shell checks and queries every table, which the program's collation in the schema prevented.
    QStringList files;
    for (const QString& table : CompanyTableNames())
        files << company + QLatin1Char('/') + table;
    for (const QString& table : {CompanyListTable, DistanceTable})
        files << root + QLatin1Char('/') + table;
    if (!StockShellInstalled())
        GTEST_SKIP() << "the sqlcipher shell is not installed";
    for (const QString& file : std::as_const(files))
        EXPECT_EQ(
            StockShellCheck(file, file.startsWith(company) ? password : TemplateCompany::templatePassword())
                .toStdString(),
            "ok")
            << file.toStdString();
    for (const char* backup :
         {"pojazdy.BAK", "stawki.BAK", "slowniki.BAK", "pojazdy.BK2", "dokumenty.BK2", "naprawy.BK2",
          "opony.BK2", "terminy.BK2", "wyposazenie.BK2", "pojazdy.BK3", "koszty.BK3", "naprawy.BK3"})
        EXPECT_TRUE(exists(QLatin1String(backup))) << backup;
    // The first backup is the table as the old release left it.
    QFile original(oldCompany.path() + QStringLiteral("/pojazdy.DB"));
    QFile backup(company + QStringLiteral("/pojazdy.BAK"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly) && backup.open(QIODevice::ReadOnly));
    EXPECT_TRUE(original.readAll() == backup.readAll());

    // Tables that came from the templates already hold the later columns, so those steps log nothing. The
    // lines of the released steps, as support reads them; a later step's lines follow them, and the company
    // data row comes last.
    const QString done = QStringLiteral("9999999999");
    QStringList codes{done, "100003", "100005", "100012"};
    for (int i = 0; i < 4; ++i)
        codes << QStringLiteral("100007");
    codes << QStringList{"100009", "100014", "100016", "100017", done};
    codes << QStringList{"1200002", "1200004", "1200006", "1200008", "1200010",
                         "1200012", "1200013", "1200015", "1200017", "1200023"};
    for (int i = 0; i < 6; ++i)
        codes << QStringLiteral("1200026");
    codes << done;
    codes << QStringList{"1300002", "1300004", "1300006", "1300007", "1300009",
                         "1300010", "1300012", "1300015", done};
    codes << QStringList{"1400002", "1400004", done, done, done};
    for (int i = 0; i < polishTables; ++i)
        codes << QStringLiteral("1800002");
    codes << done;
    // naprawy, koszty, dokumenty, przejazdy and wyposazenie of the old release
    for (int i = 0; i < 5; ++i)
        codes << QStringLiteral("1900002");
    // the old release's fuel log; the other fuel logs and the fuel prices came from the templates
    codes << QStringList{done, "2000002", done};
    const QStringList logged = loggedCodes();
    EXPECT_EQ(Lines(logged.mid(0, codes.size())), Lines(codes));
    EXPECT_EQ(logged.value(logged.size() - 1), QStringLiteral("1700001"));
    // The company data row that reports read, which the old release's empty company lacked.
    EXPECT_EQ(Lines(column(QStringLiteral("SELECT IDFIRMA || '/' || NAZWA || '/' || INNE FROM firma"))),
              "1//");
    const QString log = errorLog();
    for (const QString& text : {QStringLiteral("[9999999999]  Dodano tabelę zuzycielpg.DB DIR=") + company,
                                QStringLiteral("[0000100003]  plik pojazdy.BAK utworzony"),
                                QStringLiteral("[0000100007]  tabela stworzona terminy.DB"),
                                QStringLiteral("[0001200015]  dodano nowe pole w zbiorze dokumenty.DB"),
                                QStringLiteral("[0001300015]  dodano tabelę kartydrogowe.DB"),
                                QStringLiteral("[0001800002]  przebudowano zbiór pojazdy.DB"),
                                QStringLiteral("[0001800002]  przebudowano zbiór firmy.DB"),
                                QStringLiteral("[0001900002]  dodano indeksy w zbiorze koszty.DB"),
                                QStringLiteral("[0002000002]  dodano indeksy w zbiorze zuzycie.DB"),
                                QStringLiteral("[9999999999]  baza danych zaktualizowana do wersji 1.0.13")})
        EXPECT_TRUE(log.contains(text)) << text.toStdString();

    // The next login: no box (the scripted host fails on any), no new file, no new log line.
    const QStringList listing = folderListing();
    UpgradeCompanyDatabase();
    EXPECT_EQ(Lines(folderListing()), Lines(listing));
    EXPECT_EQ(errorLog().toStdString(), log.toStdString());
}

TEST_F(UpgradeTest, AFailedStatementUndoesTheWholeVersionAndTheRetryKeepsTheBackups) {
    // A rate table that already holds the last of the columns the version adds: the ALTER TABLE fails
    // after the dictionary and the vehicle table were changed in the same version.
    const QString rates = company + QStringLiteral("/stawki.DB");
    ASSERT_TRUE(QFile::remove(rates));
    engine::tablefile::create(rates,
                              TableColumns(QStringLiteral("stawki.DB"), LayoutVersion::Original)
                                  << engine::ColumnDef{QStringLiteral("RDPOJ20"), engine::ColumnType::Number},
                              password);
    const QStringList kindsBefore = column(QStringLiteral("SELECT OPIS FROM slowniki ORDER BY KOD"));

    for (int attempt = 0; attempt < 2; ++attempt) {
        boxes.clear();
        expectBoxes(2);
        upgrade().UpgradeTo105();
        host.verifyFinished();
        ASSERT_EQ(boxes.size(), 2);
        EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Błąd bazy danych: Wystąpił nieoczekiwany błąd.")));
        EXPECT_EQ(boxes[1].toStdString(),
                  ("Błąd: Podczas próby aktualizacji wystąpił błąd. Aktualizacja zakończyła "
                   "się niepowodzeniem. Zgłoś problem u producenta."));

        EXPECT_FALSE(dm->ColumnsExist(QStringLiteral("pojazdy.DB"), QStringLiteral("STAWKA")));
        EXPECT_FALSE(dm->ColumnsExist(QStringLiteral("stawki.DB"), QStringLiteral("RDPOJ5")));
        EXPECT_EQ(Lines(column(QStringLiteral("SELECT OPIS FROM slowniki ORDER BY KOD"))),
                  Lines(kindsBefore));
        for (const char* name : {"terminy.DB", "opony.DB", "rozliczenia.DB", "zlecenia.DB", "update1.0.5"})
            EXPECT_FALSE(exists(QLatin1String(name))) << name;
        EXPECT_TRUE(QDir(company)
                        .entryList({QStringLiteral(".upgrade-*")}, QDir::AllEntries | QDir::Hidden)
                        .isEmpty());
    }
    // Only the first attempt made the backups.
    EXPECT_EQ(Lines(loggedCodes()),
              Lines({"100003", "100005", "100012", "100013", "100001", "100013", "100001"}));
}

TEST_F(UpgradeTest, ATemplateTableThatCannotBeRekeyedIsReportedAndNotCreated) {
    // Templates whose LPG log and store table carry another password than the template password.
    const QString templates = makeDir(QStringLiteral("szablony"));
    for (const QString& table : CompanyTableNames())
        ASSERT_TRUE(
            QFile::copy(TemplateFolder() + QLatin1Char('/') + table, templates + QLatin1Char('/') + table));
    ASSERT_TRUE(QFile::remove(templates + QStringLiteral("/zuzycielpg.DB")));
    ASSERT_TRUE(QFile::remove(templates + QStringLiteral("/magazyn.DB")));
    {
        TtemplateWriter foreign(templates, QStringLiteral("obce-haslo"));
        foreign.createTable(QStringLiteral("zuzycielpg.DB"));
        foreign.createTable(QStringLiteral("magazyn.DB"));
    }

    expectBoxes(5);
    TcompanyUpgrade steps = upgrade(templates);
    steps.AddLpgFuelLog();
    steps.UpgradeTo108();
    host.verifyFinished();

    ASSERT_EQ(boxes.size(), 5);
    EXPECT_TRUE(boxes[0].startsWith(QStringLiteral("Błąd bazy danych: ")));
    EXPECT_EQ(boxes[1].toStdString(), ("Błąd: Nie udało się stworzyć tabeli tankowań Gazu LPG"));
    EXPECT_TRUE(boxes[2].startsWith(QStringLiteral("Błąd bazy danych: ")));
    EXPECT_EQ(boxes[3].toStdString(), ("Błąd: Nie udało się stworzyć tabeli magazyn.DB"));
    EXPECT_TRUE(boxes[4].startsWith(QStringLiteral("Błąd: Podczas próby aktualizacji")));

    // Neither the failed table nor the one keyed before it in the same version is in place.
    for (const char* name : {"zuzycielpg.DB", "cenypaliw.DB", "magazyn.DB", "update1.0.8"})
        EXPECT_FALSE(exists(QLatin1String(name))) << name;
    EXPECT_EQ(Lines(loggedCodes()), Lines({"220", "220", "1400003", "1400005"}));
    EXPECT_TRUE(
        errorLog().contains(QStringLiteral("[0001400003]  Nie udało się stworzyć tabeli magazyn.DB")));
    EXPECT_FALSE(errorLog().contains(QStringLiteral("dodano tabelę")));
}

TEST_F(UpgradeTest, AnOldCompanyUpgradeKilledAtAnyEventIsWholeAfterTheNextLogin) {
    sweepKilledUpgrade("original layout upgrade");
}

TEST_F(UpgradeTest, A106CompanyUpgradeKilledAtAnyEventIsWholeAfterTheNextLogin) {
    dm->DatabaseFirma.close();
    for (const QString& f : QDir(company).entryList(QDir::Files))
        ASSERT_TRUE(QFile::remove(company + QLatin1Char('/') + f));
    WriteEmptyCompany(company, password, QStringLiteral("admin"), LayoutVersion::V1_0_6);
    ASSERT_TRUE(WriteUpgradeMarkers(company, LayoutVersion::V1_0_6));
    GivePolishCollation(company, password);
    dm->ConnectCompany();
    exec(QStringLiteral("INSERT INTO pojazdy (NRREJ, MARKA) VALUES ('WX 1234', 'Fiat Ducato')"));
    sweepKilledUpgrade("1.0.6 layout upgrade");
}

// Two computers logging in to an older company at once, started together: each step is done by one of
// them and told once, and neither shows a failure.
TEST_F(UpgradeTest, TwoComputersLoggingInAtOnceDoEachStepOnceAndShowNoFailure) {
    dm->DatabaseFirma.close();
    dm->DatabaseMain.close();
    const QHash<QString, QByteArray> before = treeOf(root);
    QStringList notices{
        QStringLiteral("Informacja: Zaktualizowano bazę danych dla wskazanej firmy. Dodano nową "
                       "tabelę tankowań Gazu LPG. Funkcjonalność programu została rozszerzona.")};
    for (const QString& marker : UpgradeMarkersAfter(LayoutVersion::Original))
        notices << QStringLiteral("Informacja: Baza danych zaktualizowana do wersji %1.")
                       .arg(marker.mid(QStringLiteral("update").size()));
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        putTree(root, before);
        const QString other = makeDir(QStringLiteral("inny-komputer-%1").arg(round));
        const QString ready = other + QStringLiteral("/gotowy");
        const QString start = other + QStringLiteral("/start");
        QProcess peer;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DROVANA_HOME"), other);
        peer.setProcessEnvironment(environment);
        peer.start(besideTestBinaries(DROVANA_PEER_LOGIN), {root, companyDir, password, ready, start});
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(ready) && peer.state() != QProcess::NotRunning && waited.elapsed() < 60000)
            QThread::msleep(1);
        ASSERT_TRUE(QFileInfo::exists(ready)) << peer.readAllStandardError().toStdString();
        dm->ConnectCompany();
        ASSERT_TRUE(QFile(start).open(QIODevice::WriteOnly));
        ui::BoxNotingHost here;
        here.setFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        {
            ui::ScriptedHostInstaller installed(here);
            UpgradeCompanyDatabase();
        }
        ASSERT_TRUE(peer.waitForFinished(120000));
        EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
        QStringList shown = here.boxes;
        shown << QString::fromUtf8(peer.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        std::sort(shown.begin(), shown.end());
        QStringList once = notices;
        std::sort(once.begin(), once.end());
        EXPECT_EQ(Lines(shown), Lines(once)) << "here: " << Lines(here.boxes);

        for (const QString& marker : UpgradeMarkersAfter(LayoutVersion::Original))
            EXPECT_TRUE(exists(marker)) << marker.toStdString();
        for (const QString& table : CompanyTableNames())
            EXPECT_TRUE(engine::tablefile::opens(company + QLatin1Char('/') + table, password))
                << table.toStdString();
        EXPECT_EQ(Lines(column(QStringLiteral("SELECT COUNT(*) || '/' || COUNT(DISTINCT OPIS) FROM slowniki "
                                              "WHERE IDSLOWNIK='RDPOJ'"))),
                  "20/20");
        EXPECT_EQ(Lines(column(QStringLiteral("SELECT COUNT(*) FROM slowniki WHERE IDSLOWNIK='RDPLA' AND "
                                              "OPIS='Karta płatnicza'"))),
                  "1");
        EXPECT_EQ(Lines(column(QStringLiteral("SELECT COUNT(*) FROM firma"))), "1");
        dm->DatabaseFirma.close();
        dm->DatabaseMain.close();
    }
}

// What a cut upgrade leaves in the company folder goes at the next login, and only that: a work folder
// of the steps' shape and a lock file nobody holds. A link in such a name, a FIFO, and a work folder holding
// what the steps never write are left, the last one told in the log, and nothing outside changes.
TEST_F(UpgradeTest, TheNextLoginRemovesWhatACutUpgradeLeftAndNothingElse) {
    expectBoxes(1 + int(UpgradeMarkersAfter(LayoutVersion::Original).size()));
    UpgradeCompanyDatabase();
    host.verifyFinished();
    const QStringList listing = folderListing();
    const QString outside = makeDir(QStringLiteral("obok"));
    QFile(outside + QStringLiteral("/terminy.DB")).open(QIODevice::WriteOnly);
    const auto put = [this](const QString& name) {
        QDir().mkpath(QFileInfo(company + QLatin1Char('/') + name).absolutePath());
        QFile(company + QLatin1Char('/') + name).open(QIODevice::WriteOnly);
    };
    put(QStringLiteral(".upgrade.lock"));
    put(QStringLiteral(".upgrade-aB3dE9/terminy.DB"));
    put(QStringLiteral(".upgrade-aB3dE9/terminy.DB-journal"));
    put(QStringLiteral(".upgrade-Zz0000/.engine-host-1-2.main"));
    ASSERT_TRUE(QFile::link(outside, company + QStringLiteral("/.upgrade-LiNk00")));
    put(QStringLiteral(".upgrade-FiFo00/terminy.DB"));
    ASSERT_EQ(
        ::mkfifo(QFile::encodeName(company + QStringLiteral("/.upgrade-FiFo00/kolejka")).constData(), 0600),
        0);

    UpgradeCompanyDatabase(); // no box: the scripted host fails on any
    QStringList expected = listing;
    for (const QString& name : {QStringLiteral(".upgrade-FiFo00"), QStringLiteral(".upgrade-LiNk00")})
        expected << name + QLatin1Char(' ') +
                        QString::number(QFileInfo(company + QLatin1Char('/') + name).size());
    expected.sort();
    QStringList left = folderListing();
    left.sort();
    EXPECT_EQ(Lines(left), Lines(expected));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/terminy.DB")));
    EXPECT_TRUE(QFileInfo(company + QStringLiteral("/.upgrade-FiFo00/kolejka")).exists());
    EXPECT_TRUE(
        errorLog().contains(QStringLiteral("]  Nie udało się usunąć pozostałości przerwanej aktualizacji: ") +
                            company + QStringLiteral("/.upgrade-FiFo00")));
}

// A version whose commit landed but whose marker a cut lost runs again at the next login and changes
// nothing the user may have changed since: the vehicle kinds keep their keys, a vehicle its kind and
// status, and no dictionary row doubles.
TEST_F(UpgradeTest, AVersionRunAgainAfterItsMarkerWasLostChangesNothing) {
    expectBoxes(1 + int(UpgradeMarkersAfter(LayoutVersion::Original).size()));
    UpgradeCompanyDatabase();
    host.verifyFinished();
    exec(QStringLiteral("UPDATE pojazdy SET STATUS = 2, RODZAJ = (SELECT KOD FROM slowniki WHERE "
                        "IDSLOWNIK = 'RDPOJ' AND OPIS = 'Inne 3')"));
    const auto state = [this] {
        return column(QStringLiteral(
                   "SELECT KOD || ' ' || IDSLOWNIK || ' ' || OPIS FROM slowniki ORDER BY KOD")) +
               column(QStringLiteral("SELECT p.NRREJ || ' ' || p.STATUS || ' ' || s.OPIS FROM pojazdy p JOIN "
                                     "slowniki s ON s.KOD = p.RODZAJ"));
    };
    const QStringList before = state();
    ASSERT_TRUE(before.contains(QStringLiteral("WX 1234 2 Inne 3")));
    const QStringList lost{QStringLiteral("update1.0.5"), QStringLiteral("update1.0.7")};
    for (const QString& marker : lost)
        ASSERT_TRUE(QFile::remove(company + QLatin1Char('/') + marker));

    expectBoxes(2);
    UpgradeCompanyDatabase();
    host.verifyFinished();
    EXPECT_EQ(Lines(boxes.mid(boxes.size() - 2)), "Informacja: Baza danych zaktualizowana do wersji 1.0.5.\n"
                                                  "Informacja: Baza danych zaktualizowana do wersji 1.0.7.");
    EXPECT_EQ(Lines(state()), Lines(before));
    for (const QString& marker : lost)
        EXPECT_TRUE(exists(marker)) << marker.toStdString();
}
