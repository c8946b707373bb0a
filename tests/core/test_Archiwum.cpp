// The archive window: the description file's record, creating an archive, restoring it (also under another
// password) and the refusals that leave the company as it was.

#include "WindowScript.h"
#include "test_DataBaseFixture.h"

#include "core/uArchiwum.h"
#include "core/uPromptForm.h"
#include "core/uQuestionForm.h"
#include "core/uTabele.h"
#include "core/uTemplateWriter.h"
#include "core/uUpgrade.h"
#include "platform/engine/TableFile.h"
#include "platform/engine/TableSwap.h"
#include "platform/os/TextEncoding.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SpeedButton.h"
#include "support/CrashPoint.h"
#include "support/KillSweep.h"
#include "support/OldSchema.h"
#include "support/StockShell.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <sqlcipher/sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

} // namespace

TEST(ArchiveRecord, LaysOutNameAndDateAsSingleBytesAfterTheirLengths) {
    const TarchiveRecord record{QStringLiteral("Kopia łódź"), QStringLiteral("05-03-2026")};
    const QByteArray bytes = ArchiveRecordBytes(record);
    ASSERT_EQ(bytes.size(), ArchiveRecordSize);
    EXPECT_EQ(quint8(bytes[0]), 10);
    EXPECT_EQ(bytes.mid(1, 10), os::encodeWindows1250(record.Name));
    EXPECT_EQ(quint8(bytes[7]), 0xB3); // "ł" in Windows-1250
    EXPECT_EQ(quint8(bytes[101]), 10);
    EXPECT_EQ(bytes.mid(102, 10), QByteArray("05-03-2026"));
    // A name longer than its field is cut to it.
    const QByteArray longName = ArchiveRecordBytes({QString(150, QLatin1Char('x')), QString()});
    EXPECT_EQ(quint8(longName[0]), 100);
    EXPECT_EQ(quint8(longName[101]), 0);
}

class ArchiveRecordFile : public TempHomeTest {};

TEST_F(ArchiveRecordFile, ReadsWhatWasWrittenAndTellsDamage) {
    const QString file = home() + QStringLiteral("/archiwum.bak");
    TarchiveRecord read;
    EXPECT_EQ(ReadArchiveRecord(file, read), TarchiveDescription::Missing);
    EXPECT_EQ(read.Date, EmptyDateText);

    const TarchiveRecord record{QStringLiteral("Zażółć gęślą jaźń"), QStringLiteral("31-12-2025")};
    ASSERT_TRUE(WriteArchiveRecord(file, record));
    ASSERT_EQ(ReadArchiveRecord(file, read), TarchiveDescription::Read);
    EXPECT_EQ(read.Name, record.Name);
    EXPECT_EQ(read.Date, record.Date);

    const QByteArray good = ArchiveRecordBytes(record);
    QByteArray nameTooLong = good;
    nameTooLong[0] = char(101);
    QByteArray dateTooLong = good;
    dateTooLong[101] = char(11);
    const struct {
        const char* what;
        QByteArray bytes;
    } damaged[] = {
        {"short", good.left(111)},    {"long", good + 'x'},         {"empty", {}},
        {"name length", nameTooLong}, {"date length", dateTooLong},
    };
    for (const auto& c : damaged) {
        writeAll(file, c.bytes);
        read = {QStringLiteral("stare"), QStringLiteral("x")};
        EXPECT_EQ(ReadArchiveRecord(file, read), TarchiveDescription::Damaged) << c.what;
        EXPECT_TRUE(read.Name.isEmpty()) << c.what;
        EXPECT_EQ(read.Date, EmptyDateText) << c.what;
    }
}

class ArchiwumTest : public DataBaseTest {
protected:
    void SetUp() override {
        DataBaseTest::SetUp();
        InitTableNames();
        CreateForm(questionForm);
        CreateForm(promptForm);
        CreateForm(fArchiwum);
        dm->WriteDbPassword(password);
        archive = makeDir(QStringLiteral("archiwum"));
        addRepair(QStringLiteral("archived"));
    }

    void addRepair(const QString& description) {
        exec(QStringLiteral("INSERT INTO naprawy (IDPOJAZD, DATA, OPIS) VALUES (1, 20260105, '%1')")
                 .arg(description));
    }
    QStringList repairs() { return column(QStringLiteral("SELECT OPIS FROM naprawy ORDER BY OPIS")); }

    // Shows the archive window on the folder; steps act on it, and it is closed afterwards.
    void inWindow(const QString& folder, const std::function<void(TfArchiwum&)>& steps) {
        script.show(*fArchiwum, [&] {
            fArchiwum->aDir->setText(folder);
            fArchiwum->aDirChange();
            steps(*fArchiwum);
        });
    }
    void expectInfo() { script.expectInfo(); }
    void expectAnswer(bool yes) { script.expectAnswer(yes); }
    void expectPassword(const QString& typed) {
        script.add([this, typed] {
            host.expectDialog(QStringLiteral("promptForm"), [this, typed](QDialog&) {
                promptForm->wynik->setText(typed);
                host.clickButton(*promptForm, QStringLiteral("SpeedButton1"));
            });
        });
    }

    void createArchive(const QString& folder, const QString& name) {
        expectInfo();
        inWindow(folder, [&](TfArchiwum& w) {
            w.nNazwa->setText(name);
            host.clickButton(w, QStringLiteral("stworz"));
        });
    }

    // Both questions before a restore, answered yes.
    void expectRestoreQuestions() {
        expectAnswer(true);
        expectAnswer(true);
    }
    void pressRestore(TfArchiwum& w) { host.clickButton(w, QStringLiteral("odtworz")); }
    // Restores the archive under the company's own password: both questions answered yes, then the success.
    void restoreSucceeds(const QString& folder) {
        expectRestoreQuestions();
        expectInfo();
        inWindow(folder, [&](TfArchiwum& w) { pressRestore(w); });
        EXPECT_EQ(infos.takeLast(),
                  QStringLiteral("Operacja przebiegła pomyślnie. Dane zostały odtworzone z archiwum."));
    }

    // The names of the files in the database folder that are not the company's, the lists' or the engine's.
    QStringList leftovers() const {
        QStringList found;
        for (QDirIterator it(root, QStringList{QStringLiteral(".drovana-*")}, QDir::Dirs | QDir::Hidden);
             it.hasNext();)
            found << it.next();
        return found;
    }

    // The bytes of the named files of a folder (empty for a missing one).
    static QHash<QString, QByteArray> filesOf(const QString& folder, const QStringList& names) {
        QHash<QString, QByteArray> out;
        for (const QString& name : names)
            out.insert(name, readAll(folder + QLatin1Char('/') + name));
        return out;
    }
    // Every company table read through the data module: its row count.
    QStringList rowCounts() {
        QStringList out;
        for (const QString& table : TableNames)
            out << column(QStringLiteral("SELECT COUNT(*) FROM ") + table).value(0);
        return out;
    }

    QString archive;
    WindowScript script{host};
    QStringList& infos = script.infos;
};

TEST_F(ArchiwumTest, CreatesAnArchiveAndShowsItsDescription) {
    // A date with month 13 is refused and writes nothing.
    expectInfo();
    inWindow(archive, [&](TfArchiwum& w) {
        w.nData->setText(QStringLiteral("01-13-2026"));
        host.clickButton(w, QStringLiteral("stworz"));
    });
    EXPECT_TRUE(infos.takeLast().contains(QStringLiteral("Niepoprawny format daty archiwum")));
    EXPECT_FALSE(QFileInfo::exists(archive + QStringLiteral("/archiwum.bak")));

    // Without a date the empty mask is stored, and found again as an empty date.
    expectInfo();
    inWindow(archive, [&](TfArchiwum& w) {
        EXPECT_FALSE(w.odtworz->isEnabled());
        w.nNazwa->setText(QStringLiteral("Przed zamknięciem roku"));
        w.nData->setText(EmptyDateText);
        host.clickButton(w, QStringLiteral("stworz"));
        EXPECT_EQ(w.oNazwa->text(), QStringLiteral("Przed zamknięciem roku"));
        EXPECT_EQ(w.oData->text(), EmptyDateText);
        EXPECT_TRUE(w.odtworz->isEnabled());
    });
    EXPECT_EQ(infos.takeLast(), QStringLiteral("Archiwum zostało stworzone"));
    for (const QString& table : TableNames)
        EXPECT_TRUE(engine::tablefile::opens(archive + QLatin1Char('/') + table, password))
            << table.toStdString();
    QStringList names =
        QDir(archive).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_EQ(names.size(), TableNames.size() + 1) << names.join(QLatin1Char(' ')).toStdString();

    // A folder holding some company's tables but no description is no archive and is not overwritten.
    const QString tables = makeDir(QStringLiteral("inna firma"));
    writeAll(tables + QStringLiteral("/userzy.DB"), "tabela");
    expectInfo();
    inWindow(tables, [&](TfArchiwum& w) { host.clickButton(w, QStringLiteral("stworz")); });
    EXPECT_TRUE(infos.takeLast().contains(QStringLiteral("które nie są archiwum")));
    EXPECT_EQ(readAll(tables + QStringLiteral("/userzy.DB")), QByteArray("tabela"));

    // Replacing it asks first; No leaves the old archive as it was.
    const QByteArray before = readAll(archive + QStringLiteral("/archiwum.bak"));
    expectAnswer(false);
    inWindow(archive, [&](TfArchiwum& w) {
        w.nNazwa->setText(QStringLiteral("inne"));
        host.clickButton(w, QStringLiteral("stworz"));
    });
    EXPECT_EQ(readAll(archive + QStringLiteral("/archiwum.bak")), before);
}

TEST_F(ArchiwumTest, RestoresAnArchiveOfAnotherPasswordAndRekeysIt) {
    createArchive(archive, QStringLiteral("kopia"));
    addRepair(QStringLiteral("added later"));
    exec(QStringLiteral("DELETE FROM naprawy WHERE OPIS = 'archived'"));
    // The archive came from a database with another password.
    const QString other = QStringLiteral("haslo innej bazy");
    for (const QString& table : TableNames)
        engine::tablefile::rekey(archive + QLatin1Char('/') + table, password, other);

    expectRestoreQuestions();
    expectPassword(QStringLiteral("zle"));
    expectInfo();
    expectPassword(other);
    expectInfo();
    inWindow(archive, [&](TfArchiwum& w) { pressRestore(w); });
    ASSERT_EQ(infos.size(), 3);
    EXPECT_EQ(infos[1], QStringLiteral("Podane hasło jest niepoprawne."));
    EXPECT_TRUE(infos[2].contains(QStringLiteral("przyjęły hasło bieżącej bazy danych")))
        << infos[2].toStdString();

    EXPECT_EQ(repairs(), QStringList{QStringLiteral("archived")});
    for (const QString& table : TableNames)
        EXPECT_TRUE(engine::tablefile::opens(company + QLatin1Char('/') + table, password))
            << table.toStdString();
    // The archive itself keeps its password; nothing is left beside the company.
    EXPECT_TRUE(engine::tablefile::opens(archive + QStringLiteral("/koszty.DB"), other));
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
}

// The archive of an older release restores into tables that any SQLite tool can check.
TEST_F(ArchiwumTest, AnArchiveOfAnOlderReleaseRestoresWithTextsComparedAsBytes) {
    createArchive(archive, QStringLiteral("sprzed zmiany"));
    ASSERT_GT(GivePolishCollation(archive, password), 0);
    addRepair(QStringLiteral("added later"));
    restoreSucceeds(archive);
    EXPECT_EQ(repairs(), QStringList{QStringLiteral("archived")});
    if (!StockShellInstalled())
        GTEST_SKIP() << "the sqlcipher shell is not installed";
    for (const QString& table : TableNames)
        EXPECT_EQ(StockShellCheck(company + QLatin1Char('/') + table, password).toStdString(), "ok")
            << table.toStdString();
}

TEST_F(ArchiwumTest, RestoreWithoutLpgLogKeepsTheCompanysOwn) {
    createArchive(archive, QStringLiteral("stara firma"));
    QFile::remove(archive + QStringLiteral("/zuzycielpg.DB"));
    exec(QStringLiteral("INSERT INTO zuzycielpg (IDPOJAZD, DATA) VALUES (1, 20260101)"));
    addRepair(QStringLiteral("added later"));
    restoreSucceeds(archive);
    EXPECT_EQ(repairs(), QStringList{QStringLiteral("archived")});
    EXPECT_EQ(column(QStringLiteral("SELECT COUNT(*) FROM zuzycielpg")), QStringList{QStringLiteral("1")});
}

namespace {

// The rows of a table as the columns of a layout hold them, sorted; the dictionary without the vehicle kinds,
// which the step to 1.0.5 rewrites.
QStringList RowsOf(engine::Database& Db, const QString& Table, LayoutVersion Layout) {
    QStringList columns;
    for (const engine::ColumnDef& c : TableColumns(Table, Layout))
        columns << QStringLiteral("COALESCE(%1, '')").arg(c.name);
    const QString name = engine::tablefile::tableNameOf(Table);
    engine::Query q(&Db);
    q.setSql(QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(" || '|' || ")), name) +
             (name == QLatin1String("slowniki") ? QStringLiteral(" WHERE IDSLOWNIK <> 'RDPOJ'") : QString()));
    q.open();
    QStringList rows;
    for (q.first(); !q.eof(); q.next())
        rows << q.field(0).asString();
    rows.sort();
    return rows;
}

// A row the company held before a restore, every text "dawny wiersz" and every number 900001: the statement
// that adds it and the one that counts such rows by the first column it fills.
struct TformerRow {
    QString insert;
    QString count;
};
TformerRow FormerRow(const QString& Table) {
    QStringList columns;
    QStringList values;
    for (const engine::ColumnDef& c : TableColumns(Table))
        if (c.type != engine::ColumnType::AutoKey) {
            columns << c.name;
            values << (c.type == engine::ColumnType::Text || c.type == engine::ColumnType::TextKey
                           ? QStringLiteral("'dawny wiersz'")
                           : QStringLiteral("900001"));
        }
    const QString name = engine::tablefile::tableNameOf(Table);
    return {QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(name, columns.join(QLatin1Char(',')), values.join(QLatin1Char(','))),
            QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3").arg(name, columns[0], values[0])};
}

// An archive of an older release's company of that layout: a vehicle "WX 1234" and a repair "stara naprawa".
void WriteArchiveOfLayout(const QString& Folder, const QString& Password, LayoutVersion Layout) {
    {
        TtemplateWriter writer(Folder, Password);
        WriteEmptyCompany(writer, QStringLiteral("admin"), Layout);
        writer.insertRows(QStringLiteral("pojazdy.DB"), {QStringLiteral("NRREJ"), QStringLiteral("MARKA")},
                          {{QStringLiteral("WX 1234"), QStringLiteral("Fiat Ducato")}});
        writer.insertRows(QStringLiteral("naprawy.DB"),
                          {QStringLiteral("IDPOJAZD"), QStringLiteral("DATA"), QStringLiteral("OPIS")},
                          {{1, 20050105, QStringLiteral("stara naprawa")}});
    }
    GivePolishCollation(Folder, Password);
    ASSERT_TRUE(WriteArchiveRecord(Folder + QStringLiteral("/archiwum.bak"),
                                   {QStringLiteral("stara firma"), QStringLiteral("05-01-2005")}));
}

} // namespace

// An archive made before a table existed lacks it. It restores, the company is brought up to the current
// layout at once, every archived row is there and none of the company's former ones (but in the LPG fuel log
// that the archive lacks), and the next login finds nothing left to upgrade.
TEST_F(ArchiwumTest, AnArchiveOfEveryOlderLayoutRestoresAndIsUpgraded) {
    const QStringList current = CompanyTablesAt(LayoutVersion::Current);
    for (int v = int(LayoutVersion::Original); v < int(LayoutVersion::Current); ++v) {
        const auto layout = LayoutVersion(v);
        const QStringList archived = CompanyTablesAt(layout);
        // An archive holding every table (1.0.8 and later) restores as it always has.
        if (archived == current)
            continue;
        SCOPED_TRACE(v);
        const QString folder = makeDir(QStringLiteral("archiwum%1").arg(v));
        WriteArchiveOfLayout(folder, password, layout);
        QHash<QString, QStringList> rows;
        {
            engine::Database db(TmyDataBase::DefaultSession());
            db.setParams({QStringLiteral("PATH=") + folder});
            db.open();
            for (const QString& table : archived)
                rows.insert(table, RowsOf(db, table, layout));
        }

        // The company holds rows of its own in every table.
        QHash<QString, QString> former;
        for (const QString& table : current) {
            exec(FormerRow(table).insert);
            former.insert(table, column(FormerRow(table).count).value(0));
        }

        // The restore, then a notice of every version the upgrade reaches from the layout the archive's
        // tables tell (layouts that added no table look alike: the upgrade runs from the oldest of them).
        const QStringList upgraded = UpgradeMarkersAfter(LayoutOfTables(archived));
        expectRestoreQuestions();
        expectInfo();
        for (int i = 0; i < upgraded.size(); ++i)
            expectInfo();
        inWindow(folder, [&](TfArchiwum& w) { pressRestore(w); });
        host.verifyFinished();
        EXPECT_EQ(infos.value(infos.size() - 1 - upgraded.size()),
                  QStringLiteral("Operacja przebiegła pomyślnie. Dane zostały odtworzone z archiwum."));
        EXPECT_TRUE(infos.last().startsWith(QStringLiteral("Baza danych zaktualizowana do wersji")))
            << infos.last().toStdString();

        // The next login.
        dm->ConnectCompany();
        UpgradeCompanyDatabase();
        host.verifyFinished();
        for (const QString& marker : UpgradeMarkersAfter(LayoutVersion::Original))
            EXPECT_TRUE(QFileInfo::exists(company + QLatin1Char('/') + marker)) << marker.toStdString();
        for (const QString& table : current) {
            SCOPED_TRACE(table.toStdString());
            if (archived.contains(table)) {
                const QStringList restored = RowsOf(dm->DatabaseFirma, table, layout);
                for (const QString& row : rows.value(table))
                    EXPECT_TRUE(restored.contains(row)) << row.toStdString();
            }
            // Every column of the current layout can be read.
            EXPECT_NO_THROW(RowsOf(dm->DatabaseFirma, table, LayoutVersion::Current));
            const bool kept = table == QLatin1String("zuzycielpg.DB") && !archived.contains(table);
            EXPECT_EQ(column(FormerRow(table).count).value(0),
                      kept ? former.value(table) : QStringLiteral("0"));
        }
        EXPECT_EQ(column(QStringLiteral("SELECT NRREJ FROM pojazdy")),
                  QStringList{QStringLiteral("WX 1234")});
        EXPECT_EQ(repairs(), QStringList{QStringLiteral("stara naprawa")});
    }
}

// A company table whose size or first page already shows it damaged is refused before anything is copied,
// however large it is; the folder chosen is left as it was.
TEST_F(ArchiwumTest, ATableThatShowsDamageIsRefusedBeforeItIsCopied) {
    const QString costs = company + QStringLiteral("/koszty.DB");
    const QByteArray table = readAll(costs);
    const struct {
        const char* what;
        QByteArray start;
        qint64 size;
    } cases[] = {
        {"4 GiB of zeros", {}, qint64(4) << 30},
        {"a table grown to 4 GiB and a byte", table.left(1024), (qint64(4) << 30) + 1},
    };
    QStringList timings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dm->CloseAllDatasets();
        dm->DatabaseFirma.close();
        writeAll(costs, c.start);
        ASSERT_EQ(::truncate(QFile::encodeName(costs).constData(), c.size), 0); // sparse: costs no disk
        infos.clear();
        expectInfo();
        QElapsedTimer clock;
        clock.start();
        inWindow(archive, [&](TfArchiwum& w) { host.clickButton(w, QStringLiteral("stworz")); });
        const qint64 elapsed = clock.elapsed();
        timings << QStringLiteral("%1: %2 ms").arg(QString::fromLatin1(c.what)).arg(elapsed);
        ASSERT_EQ(infos.size(), 1);
        EXPECT_TRUE(infos[0].startsWith(QStringLiteral("Nie udało się stworzyć archiwum")));
        EXPECT_TRUE(infos[0].contains(QStringLiteral("Plik tabeli jest uszkodzony: koszty.DB")))
            << infos[0].toStdString();
        EXPECT_LT(elapsed, 5000) << "the table was copied";
        EXPECT_TRUE(QDir(archive).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
    std::cout << "damaged table archived: " << timings.join(QStringLiteral(", ")).toStdString() << std::endl;
    writeAll(costs, table);
}

// Every refusal comes before a company file is touched: the company keeps its rows.
TEST_F(ArchiwumTest, RefusedArchivesLeaveTheCompanyAsItWas) {
    createArchive(archive, QStringLiteral("kopia"));
    addRepair(QStringLiteral("added later"));
    const QStringList rows = repairs();
    const QByteArray companyRepairs = readAll(company + QStringLiteral("/naprawy.DB"));
    const QByteArray description = readAll(archive + QStringLiteral("/archiwum.bak"));
    const QHash<QString, QByteArray> archived =
        filesOf(archive, QStringList(TableNames) << ArchiveDescriptionFile);
    const auto restoreArchive = [&] {
        for (auto it = archived.cbegin(); it != archived.cend(); ++it)
            writeAll(archive + QLatin1Char('/') + it.key(), it.value());
    };
    // An archive of the current layout whose younger tables were deleted (by their positions): its tables
    // show their layout.
    const auto removeTables = [&](int From, int To) {
        for (int position = From; position <= To; ++position)
            QFile::remove(archive + QLatin1Char('/') + TableNames[position - 1]);
    };
    QByteArray nameTooLong = description;
    nameTooLong[0] = char(200);
    const QString inside = company + QStringLiteral("/kopie");
    QDir().mkpath(inside);

    const struct {
        const char* what;
        std::function<void()> damage;
        QString folder;
        int questions; // answered before the refusal
        QString expected;
    } cases[] = {
        {"short description",
         [&] { writeAll(archive + QStringLiteral("/archiwum.bak"), description.left(50)); }, archive, 2,
         QStringLiteral("archiwum.bak) jest uszkodzony")},
        {"name length", [&] { writeAll(archive + QStringLiteral("/archiwum.bak"), nameTooLong); }, archive, 2,
         QStringLiteral("archiwum.bak) jest uszkodzony")},
        {"missing tables",
         [&] {
             QFile::remove(archive + QStringLiteral("/koszty.DB"));
             QFile::remove(archive + QStringLiteral("/userzy.DB"));
         },
         archive, 2,
         QStringLiteral("W archiwum brakuje plików: userzy.DB, koszty.DB\nDane nie zostały odtworzone z "
                        "archiwum.")},
        {"current tables without the fuel prices and the warehouse", [&] { removeTables(28, 29); }, archive,
         2, QStringLiteral("W archiwum brakuje plików: cenypaliw.DB, magazyn.DB\nDane nie")},
        {"current tables without tables 17 to 29", [&] { removeTables(17, 29); }, archive, 2,
         QStringLiteral(
             "W archiwum brakuje plików: terminy.DB, opony.DB, rozliczenia.DB, zlecenia.DB, "
             "zuzyciekm.DB, zuzyciekmlpg.DB, zuzyciemth.DB, zuzyciemthlpg.DB, przebiegi.DB, szkody.DB, "
             "kartydrogowe.DB, cenypaliw.DB, magazyn.DB\nDane nie")},
        {"one table of another password",
         [&] {
             engine::tablefile::rekey(archive + QStringLiteral("/koszty.DB"), password,
                                      QStringLiteral("obce"));
         },
         archive, 2, QStringLiteral("Pliki archiwum są niespójne")},
        {"the company folder", [] {}, company, 2, QStringLiteral("Archiwum nie może leżeć w katalogu firmy")},
        {"inside the company folder", [] {}, inside, 2,
         QStringLiteral("Archiwum nie może leżeć w katalogu firmy")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        restoreArchive();
        c.damage();
        infos.clear();
        for (int i = 0; i < c.questions; ++i)
            expectAnswer(true);
        expectInfo();
        inWindow(c.folder, [&](TfArchiwum& w) {
            w.odtworz->setEnabled(true);
            host.clickButton(w, QStringLiteral("odtworz"));
        });
        ASSERT_FALSE(infos.isEmpty());
        EXPECT_TRUE(infos.last().contains(c.expected)) << infos.last().toStdString();
        EXPECT_EQ(repairs(), rows);
        EXPECT_EQ(readAll(company + QStringLiteral("/naprawy.DB")), companyRepairs);
    }
    // Creating or deleting an archive in the company folder is refused too: its tables stay.
    expectInfo();
    inWindow(company, [&](TfArchiwum& w) { host.clickButton(w, QStringLiteral("stworz")); });
    EXPECT_TRUE(infos.last().contains(QStringLiteral("Archiwum nie może leżeć w katalogu firmy")));
    EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("/archiwum.bak")));
}

namespace {

// The header of a hot rollback journal that gives the table one page before the crash: played, it cuts the
// table to 1,024 bytes.
QByteArray HotJournal() {
    QByteArray header = QByteArray::fromHex("d9d505f920a163d7" // magic
                                            "00000000"         // no page records
                                            "12345678"         // checksum seed
                                            "00000001"         // pages before the crash
                                            "00000200"         // sector size
                                            "00000400");       // page size
    header.resize(512, '\0');
    return header;
}

// Every entry of a folder with its bytes (or what a link points to), for telling that nothing changed.
QStringList EntriesOf(const QString& folder) {
    QStringList out;
    for (const QFileInfo& entry : QDir(folder).entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        out << entry.fileName() + QLatin1Char('=') +
                   (entry.isSymLink() ? QStringLiteral("link ") + entry.symLinkTarget()
                    : entry.isFile()  ? QString::fromLatin1(readAll(entry.filePath()).toHex())
                                      : QStringLiteral("other"));
    return out;
}

// Gives the index of the costs by date the vehicle column in its schema: every page still reads, the rows
// no longer match the index, and only an integrity check tells.
void MisdefineCostIndex(const QString& path, const QString& password) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    const QByteArray key = password.toUtf8();
    sqlite3_key(db, key.constData(), int(key.size()));
    EXPECT_EQ(
        sqlite3_exec(db,
                     "PRAGMA writable_schema = ON; UPDATE sqlite_master SET sql = 'CREATE INDEX koszty_DATA "
                     "ON koszty (IDPOJAZD)' WHERE name = 'koszty_DATA'; PRAGMA writable_schema = OFF;",
                     nullptr, nullptr, nullptr),
        SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace

// A restore only reads an archive: one with a journal beside a table, of any kind, is refused before a table
// of it is opened, and nothing in it changes, nor in a file a table of it is a hard link to.
TEST_F(ArchiwumTest, AnArchiveWithAJournalBesideATableIsRefusedAndNothingInItChanges) {
    createArchive(archive, QStringLiteral("kopia"));
    const QString outside = makeDir(QStringLiteral("obcy"));
    writeAll(outside + QStringLiteral("/ofiara.txt"), "nie ruszać");
    const QString costs = archive + QStringLiteral("/koszty.DB");
    const QString journal = costs + QStringLiteral("-journal");
    const QByteArray archivedCosts = readAll(costs);
    const struct {
        const char* what;
        std::function<void()> plant;
    } cases[] = {
        {"a hot journal", [&] { writeAll(journal, HotJournal()); }},
        {"a hot journal beside a hard link to the company's table",
         [&] {
             QFile::remove(costs);
             ASSERT_EQ(::link(QFile::encodeName(company + QStringLiteral("/koszty.DB")).constData(),
                              QFile::encodeName(costs).constData()),
                       0);
             writeAll(journal, HotJournal());
         }},
        {"a journal that is a link to a file outside",
         [&] { ASSERT_TRUE(QFile::link(outside + QStringLiteral("/ofiara.txt"), journal)); }},
        {"a journal that is a FIFO",
         [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(journal).constData(), 0644), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.plant();
        const QStringList archived = EntriesOf(archive);
        const QStringList outsideFiles = EntriesOf(outside);
        dm->CloseAllDatasets();
        dm->DatabaseFirma.close();
        const QHash<QString, QByteArray> companyFiles = filesOf(company, TableNames);
        dm->ConnectCompany();
        infos.clear();
        int written = 0;
        {
            CrashPoint counting(CrashPoint::Event{.at = 0, .folders = {archive}});
            expectRestoreQuestions();
            expectInfo();
            inWindow(archive, [&](TfArchiwum& w) { pressRestore(w); });
            written = counting.events();
        }
        ASSERT_FALSE(infos.isEmpty());
        EXPECT_TRUE(infos.last().contains(QStringLiteral("leży plik dziennika koszty.DB-journal")))
            << infos.last().toStdString();
        EXPECT_TRUE(infos.last().endsWith(QStringLiteral("Dane firmy pozostały bez zmian.")));
        EXPECT_EQ(written, 0) << "the restore wrote into the archive";
        EXPECT_EQ(EntriesOf(archive), archived);
        EXPECT_EQ(EntriesOf(outside), outsideFiles);
        dm->DatabaseFirma.close();
        EXPECT_EQ(filesOf(company, TableNames), companyFiles);
        dm->ConnectCompany();
        QFile::remove(journal);
        QFile::remove(costs);
        writeAll(costs, archivedCosts);
    }
}

// An archive is told made, and a restore goes on, only when every table passes the integrity check: damage
// that reading the tables' pages does not show (an index that no longer matches its rows) is refused before
// anything moves, naming the table.
TEST_F(ArchiwumTest, ATableThatFailsTheIntegrityCheckIsRefusedBeforeAnythingMoves) {
    exec(QStringLiteral("INSERT INTO koszty (IDPOJAZD, DATA) VALUES (1, 20260105)"));
    exec(QStringLiteral("INSERT INTO koszty (IDPOJAZD, DATA) VALUES (2, 20260101)"));
    createArchive(archive, QStringLiteral("kopia"));
    addRepair(QStringLiteral("added later"));
    const QStringList rows = repairs();

    // Restoring an archive whose table is damaged so.
    MisdefineCostIndex(archive + QStringLiteral("/koszty.DB"), password);
    ASSERT_EQ(
        engine::tablefile::check(archive + QStringLiteral("/koszty.DB"), password, QStringLiteral("koszty"))
            .state,
        engine::FileState::Opens)
        << "the damage shows without the integrity check";
    dm->CloseAllDatasets();
    dm->DatabaseFirma.close();
    const QHash<QString, QByteArray> companyFiles = filesOf(company, TableNames);
    dm->ConnectCompany();
    expectRestoreQuestions();
    expectInfo();
    inWindow(archive, [&](TfArchiwum& w) { pressRestore(w); });
    ASSERT_FALSE(infos.isEmpty());
    EXPECT_TRUE(infos.last().contains(QStringLiteral("Tabela koszty.DB w archiwum jest uszkodzona.")))
        << infos.last().toStdString();
    EXPECT_TRUE(infos.last().endsWith(QStringLiteral("Dane firmy pozostały bez zmian.")));
    EXPECT_EQ(repairs(), rows);
    dm->DatabaseFirma.close();
    EXPECT_EQ(filesOf(company, TableNames), companyFiles);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();

    // Archiving a company whose table is damaged so.
    const QByteArray costs = readAll(company + QStringLiteral("/koszty.DB"));
    MisdefineCostIndex(company + QStringLiteral("/koszty.DB"), password);
    dm->ConnectCompany();
    const QString other = makeDir(QStringLiteral("drugie"));
    infos.clear();
    expectInfo();
    inWindow(other, [&](TfArchiwum& w) { host.clickButton(w, QStringLiteral("stworz")); });
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].startsWith(QStringLiteral("Nie udało się stworzyć archiwum")))
        << infos[0].toStdString();
    EXPECT_TRUE(infos[0].contains(QStringLiteral("koszty.DB"))) << infos[0].toStdString();
    EXPECT_TRUE(QDir(other).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    dm->DatabaseFirma.close();
    writeAll(company + QStringLiteral("/koszty.DB"), costs);
    dm->ConnectCompany();
}

namespace {

const char* const WriterVariable = "DROVANA_ARCHIVE_WRITER"; // "<company folder>|<password>|<stop file>"

} // namespace

// Another computer's part in the test below: it saves a cost and a trip in one transaction, and now and then
// deletes older costs, until the stop file appears; a save that waited past the busy limit is tried again.
TEST(ArchiveWriter, SavesUntilStopped) {
    const QStringList job = qEnvironmentVariable(WriterVariable).split(QLatin1Char('|'));
    if (job.size() != 3)
        GTEST_SKIP() << "started only by the archive test as another computer";
    engine::Session session(QStringLiteral("writer"));
    session.addPassword(job[1]);
    engine::Database db(session, QStringLiteral("FIRMA"));
    db.setParams({QStringLiteral("PATH=") + job[0]});
    int commits = 0;
    int busy = 0;
    while (!QFileInfo::exists(job[2])) {
        try {
            engine::Transaction saving(db, {QStringLiteral("koszty"), QStringLiteral("przejazdy")});
            engine::Query q(&db);
            q.setSql(QStringLiteral("INSERT INTO koszty (IDPOJAZD, DATA, NAZWATOWAR, UWAGI, WARTBRUTTO) "
                                    "VALUES (%1, %2, 'zapis drugiego komputera', :UWAGI, 12.5)")
                         .arg(commits % 7)
                         .arg(20260101 + commits % 28));
            q.param(0).setValue(QString(200 + commits % 50, QLatin1Char('x')));
            q.execSql();
            q.setSql(QStringLiteral("INSERT INTO przejazdy (IDPOJAZD, DATA, CELWYJAZDU, IDKIEROWCY) "
                                    "VALUES (%1, %2, 'trasa', %3)")
                         .arg(commits % 5)
                         .arg(20260101 + commits % 28)
                         .arg(commits % 3));
            q.execSql();
            if (commits % 10 == 9) {
                q.setSql(QStringLiteral("DELETE FROM koszty WHERE IDKOSZT IN "
                                        "(SELECT IDKOSZT FROM koszty ORDER BY IDKOSZT LIMIT 4)"));
                q.execSql();
            }
            saving.commit();
            ++commits;
        } catch (const engine::EngineError& e) {
            ASSERT_EQ(e.category(), engine::ErrorCategory::FileInUse) << e.message().toStdString();
            ++busy;
        }
        ::usleep(1000);
    }
    std::printf("writer: %d commits, %d waited past the busy limit\n", commits, busy);
}

// Archives made in a loop while another process saves costs and trips: every archive told made passes the
// integrity check on every table, and the archives kept restore whole once that process has stopped.
TEST_F(ArchiwumTest, AnArchiveMadeWhileAnotherComputerSavesIsWholeAndRestores) {
    const QString stop = home() + QStringLiteral("/stop-writer");
    QProcess writer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(WriterVariable),
               company + QLatin1Char('|') + password + QLatin1Char('|') + stop);
    writer.setProcessEnvironment(env);
    writer.setProcessChannelMode(QProcess::MergedChannels);
    writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ArchiveWriter.*")});
    ASSERT_TRUE(writer.waitForStarted());
    const auto stopping = qScopeGuard([&] {
        writeAll(stop, {});
        writer.waitForFinished(60000);
    });

    constexpr int Rounds = 200;
    constexpr int KeptEvery = 20;
    QStringList kept;
    QStringList broken;
    QStringList refused;
    int made = 0;
    for (int round = 0; round < Rounds; ++round) {
        const QString folder =
            round % KeptEvery == 0 ? makeDir(QStringLiteral("kopia%1").arg(round)) : archive;
        if (QFileInfo::exists(folder + QLatin1Char('/') + ArchiveDescriptionFile))
            expectAnswer(true);
        infos.clear();
        expectInfo();
        inWindow(folder, [&](TfArchiwum& w) {
            w.nNazwa->setText(QStringLiteral("runda %1").arg(round));
            host.clickButton(w, QStringLiteral("stworz"));
        });
        ASSERT_EQ(infos.size(), 1);
        if (infos[0] != QStringLiteral("Archiwum zostało stworzone")) {
            refused << infos[0];
            continue;
        }
        ++made;
        for (const QString& table : TableNames) {
            const engine::FileCheck check = engine::tablefile::check(
                folder + QLatin1Char('/') + table, password, engine::tablefile::tableNameOf(table),
                engine::tablefile::CheckDepth::Integrity, engine::tablefile::CheckAccess::AsFound);
            if (check.state != engine::FileState::Opens)
                broken << QStringLiteral("round %1: %2").arg(round).arg(check.message);
        }
        if (folder != archive)
            kept << folder;
    }
    writeAll(stop, {});
    ASSERT_TRUE(writer.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(writer.readAll());
    EXPECT_EQ(writer.exitCode(), 0) << output.toStdString();
    std::cout
        << "archives while another process saves: " << Rounds << " rounds, " << made << " told made, "
        << broken.size() << " of them damaged, " << refused.size() << " refused; "
        << output.section(QStringLiteral("writer: "), 1, 1).section(QLatin1Char('\n'), 0, 0).toStdString()
        << std::endl;
    EXPECT_TRUE(broken.isEmpty()) << broken.join(QStringLiteral("; ")).toStdString();
    EXPECT_GE(made, Rounds / 2) << refused.join(QStringLiteral("; ")).toStdString();

    for (const QString& folder : std::as_const(kept)) {
        SCOPED_TRACE(folder.toStdString());
        infos.clear();
        restoreSucceeds(folder);
        for (const QString& table : TableNames)
            EXPECT_EQ(engine::tablefile::check(company + QLatin1Char('/') + table, password,
                                               engine::tablefile::tableNameOf(table),
                                               engine::tablefile::CheckDepth::Integrity)
                          .message.toStdString(),
                      "")
                << table.toStdString();
    }
}

namespace {

// A tmpfs of the given size mounted on a folder for the test, unmounted with it; not mounted where the test
// may not mount (not root).
struct Ttmpfs {
    Ttmpfs(const QString& Folder, qint64 Bytes) : folder(Folder) {
        QDir().mkpath(Folder);
        mounted = ::mount("tmpfs", QFile::encodeName(Folder).constData(), "tmpfs", 0,
                          QStringLiteral("size=%1").arg(Bytes).toLatin1().constData()) == 0;
    }
    ~Ttmpfs() {
        if (mounted)
            ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH);
    }
    qint64 freeBytes() const {
        struct statvfs st {};
        return ::statvfs(QFile::encodeName(folder).constData(), &st) == 0
                   ? qint64(st.f_bavail) * qint64(st.f_frsize)
                   : 0;
    }
    QString folder;
    bool mounted = false;
};

// What a dead or failed run of a swap or a copy leaves in a folder.
QStringList SwapLeftovers(const QString& Folder) {
    QStringList found;
    for (const QString& name :
         QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (name.startsWith(QLatin1String(".drovana-")) || name.contains(QLatin1String(".tmp-")) ||
            name.endsWith(QLatin1String(".copying")) || name.endsWith(QLatin1String("-journal")))
            found << Folder + QLatin1Char('/') + name;
    return found;
}

} // namespace

// The company folder as a link to a folder on another file system (as a shared folder may be set up).
class LinkedCompanyTest : public ArchiwumTest {
protected:
    // Moves the company's files to Target and leaves a link to it where the folder was.
    void linkCompanyTo(const QString& Target) {
        dm->CloseAllDatasets();
        dm->DatabaseFirma.close();
        QDir().mkpath(Target);
        for (const QString& name : QDir(company).entryList(QDir::Files | QDir::Hidden)) {
            ASSERT_TRUE(QFile::copy(company + QLatin1Char('/') + name, Target + QLatin1Char('/') + name));
        }
        ASSERT_TRUE(QDir(company).removeRecursively());
        ASSERT_TRUE(QFile::link(Target, company));
        dm->ConnectCompany();
    }
    // Brings the files back into a folder of the company's own.
    void unlinkCompany(const QString& Target) {
        dm->CloseAllDatasets();
        dm->DatabaseFirma.close();
        dm->DatabaseMain.close();
        ASSERT_TRUE(QFile::remove(company));
        QDir().mkpath(company);
        for (const QString& name : QDir(Target).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::copy(Target + QLatin1Char('/') + name, company + QLatin1Char('/') + name));
        dm->ConnectCompany();
    }
};

// The swap works beside the folder the link leads to, or inside it where that is the root of its file system:
// never across file systems.
TEST_F(LinkedCompanyTest, ACompanyFolderLinkedToAnotherFileSystemRestores) {
    createArchive(archive, QStringLiteral("kopia"));
    const struct {
        const char* what;
        QString mount;
        QString target;
    } cases[] = {
        {"a folder of a tmpfs", home() + QStringLiteral("/tmpfs1"), home() + QStringLiteral("/tmpfs1/firma")},
        {"the root of a tmpfs", home() + QStringLiteral("/tmpfs2"), home() + QStringLiteral("/tmpfs2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Ttmpfs tmpfs(c.mount, qint64(64) << 20);
        if (!tmpfs.mounted)
            GTEST_SKIP() << "no tmpfs can be mounted here";
        linkCompanyTo(c.target);
        addRepair(QStringLiteral("added later"));
        infos.clear();
        restoreSucceeds(archive);
        EXPECT_EQ(repairs(), QStringList{QStringLiteral("archived")});
        for (const QString& folder : {root, c.mount, c.target})
            EXPECT_TRUE(SwapLeftovers(folder).isEmpty())
                << SwapLeftovers(folder).join(QLatin1Char(' ')).toStdString();
        unlinkCompany(c.target);
    }
}

// A move of the swap that fails is told with its own error, in Polish, naming the company's folder; and a
// full disk is blamed on the company's folder, once, at any point of the restore, the re-keying included.
TEST_F(LinkedCompanyTest, AFailedMoveAndAFullDiskAreToldOnceOnTheCompanysSide) {
    createArchive(archive, QStringLiteral("kopia"));
    int renames = 0;
    {
        CrashPoint counting({root, 0});
        restoreSucceeds(archive);
        renames = counting.renames();
    }
    addRepair(QStringLiteral("added later"));
    QStringList rows = repairs();
    dm->CloseAllDatasets();
    dm->DatabaseFirma.close();
    const QHash<QString, QByteArray> before = filesOf(company, TableNames);
    dm->ConnectCompany();
    const auto refusedOnce = [&](const QString& expected) {
        ASSERT_EQ(infos.size(), 1) << infos.join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(infos[0].contains(expected)) << infos[0].toStdString();
        EXPECT_TRUE(infos[0].endsWith(QStringLiteral("Dane firmy pozostały bez zmian.")));
    };
    {
        // The last move of the swap fails with EIO; the moves before it are put back.
        CrashPoint crash({root, renames});
        infos.clear();
        expectRestoreQuestions();
        expectInfo();
        inWindow(archive, [&](TfArchiwum& w) { pressRestore(w); });
        ASSERT_TRUE(crash.reached());
    }
    refusedOnce(QStringLiteral("Folder firmy %1: błąd odczytu lub zapisu urządzenia.")
                    .arg(QDir::toNativeSeparators(company)));
    dm->DatabaseFirma.close();
    EXPECT_EQ(filesOf(company, TableNames), before);
    dm->ConnectCompany();

    const QString other = QStringLiteral("haslo innej bazy");
    const QString rekeyed = makeDir(QStringLiteral("inne haslo"));
    for (const QString& table : TableNames) {
        QFile::copy(archive + QLatin1Char('/') + table, rekeyed + QLatin1Char('/') + table);
        engine::tablefile::rekey(rekeyed + QLatin1Char('/') + table, password, other);
    }
    QFile::copy(archive + QLatin1Char('/') + ArchiveDescriptionFile,
                rekeyed + QLatin1Char('/') + ArchiveDescriptionFile);

    const QString mount = home() + QStringLiteral("/pelny");
    const Ttmpfs tmpfs(mount, qint64(16) << 20);
    if (!tmpfs.mounted)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString target = mount + QStringLiteral("/firma");
    linkCompanyTo(target);
    qint64 companySize = 0;
    for (const QByteArray& bytes : before)
        companySize += bytes.size();
    QStringList told;
    for (const bool otherPassword : {false, true})
        for (const qint64 room :
             {qint64(0), qint64(8) << 10, qint64(64) << 10, companySize / 2, companySize, companySize * 5 / 4,
              companySize * 3 / 2, companySize * 7 / 4, companySize * 2}) {
            SCOPED_TRACE((otherPassword ? "another password, " : "") + std::to_string(room) + " bytes free");
            const QString filler = mount + QStringLiteral("/wypelniacz");
            writeAll(filler, {});
            ASSERT_EQ(::truncate(QFile::encodeName(filler).constData(), 0), 0);
            {
                QFile fill(filler);
                ASSERT_TRUE(fill.open(QIODevice::WriteOnly));
                const QByteArray block(1 << 16, 'z');
                while (tmpfs.freeBytes() > room + block.size())
                    ASSERT_EQ(fill.write(block), block.size());
                while (tmpfs.freeBytes() > room && fill.write(QByteArray(4096, 'z')) == 4096)
                    fill.flush();
            }
            infos.clear();
            expectRestoreQuestions();
            if (otherPassword)
                expectPassword(other);
            expectInfo();
            inWindow(otherPassword ? rekeyed : archive, [&](TfArchiwum& w) { pressRestore(w); });
            host.verifyFinished();
            ASSERT_FALSE(infos.isEmpty());
            if (infos.last().startsWith(QStringLiteral("Operacja przebiegła pomyślnie"))) {
                told << QStringLiteral("%1: restored").arg(room);
                QFile::remove(filler);
                addRepair(QStringLiteral("added later"));
                rows = repairs();
                break;
            }
            refusedOnce(QStringLiteral("Folder firmy %1: brak miejsca na dysku.")
                            .arg(QDir::toNativeSeparators(company)));
            told << QStringLiteral("%1: %2").arg(room).arg(infos[0].section(QLatin1Char('\r'), 1, 1));
            EXPECT_EQ(repairs(), rows);
            for (const QString& folder : {mount, target})
                EXPECT_TRUE(SwapLeftovers(folder).isEmpty())
                    << SwapLeftovers(folder).join(QLatin1Char(' ')).toStdString();
            QFile::remove(filler);
        }
    std::cout << "restore on a full disk: " << told.join(QStringLiteral("; ")).toStdString() << std::endl;
    unlinkCompany(target);
}

// A table of the archive's password that this version does not know makes it an archive of a later version,
// refused before anything moves; any other file named like a table is none of the archive's and is left out.
// Each case ends quickly, and nothing outside the archive changes.
TEST_F(ArchiwumTest, AnArchiveOfALaterVersionIsRefusedAndOtherFilesAreLeftOut) {
    createArchive(archive, QStringLiteral("kopia"));
    const QString other = QStringLiteral("haslo innej bazy");
    const QString outside = makeDir(QStringLiteral("obcy"));
    engine::tablefile::create(outside + QStringLiteral("/nowa.DB"),
                              {{QStringLiteral("ID"), engine::ColumnType::AutoKey}}, password);
    const QStringList outsideFiles = QDir(outside).entryList(QDir::Files);
    const QByteArray outsideTable = readAll(outside + QStringLiteral("/nowa.DB"));
    const QString later = archive + QStringLiteral("/nowa.DB");
    const auto newTable = [](const QString& path, const QString& key) {
        engine::tablefile::create(path, {{QStringLiteral("ID"), engine::ColumnType::AutoKey}}, key);
    };
    const auto randomPages = [](int pages) {
        QByteArray bytes(pages * 1024, Qt::Uninitialized);
        for (char& b : bytes)
            b = char(QRandomGenerator::global()->generate());
        return bytes;
    };
    const auto rekeyArchive = [&](const QString& from, const QString& to) {
        for (const QString& table : TableNames)
            engine::tablefile::rekey(archive + QLatin1Char('/') + table, from, to);
    };
    const QString newer =
        QStringLiteral("Archiwum pochodzi z nowszej wersji programu: zawiera tabelę nowa.DB");
    const struct {
        const char* what;
        std::function<void()> plant;
        QString archivePassword;
        QString expected; // empty: the archive is restored
    } cases[] = {
        {"a table of a later version", [&] { newTable(later, password); }, password, newer},
        {"a table of a later version under the archive's other password",
         [&] {
             rekeyArchive(password, other);
             newTable(later, other);
         },
         other, newer},
        {"a table of another password", [&] { newTable(later, other); }, password, {}},
        {"a copy of another table",
         [&] { QFile::copy(archive + QStringLiteral("/koszty.DB"), later); },
         password,
         {}},
        {"random pages", [&] { writeAll(later, randomPages(4)); }, password, {}},
        {"4 GiB of zeros",
         [&] {
             writeAll(later, {});
             ASSERT_EQ(::truncate(QFile::encodeName(later).constData(), qint64(4) << 30), 0);
         },
         password,
         {}},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(QFile::encodeName(later).constData(), 0644), 0); }, password, {}},
        {"a link to a table outside",
         [&] { QFile::link(outside + QStringLiteral("/nowa.DB"), later); },
         password,
         {}},
        {"a dangling link", [&] { QFile::link(outside + QStringLiteral("/brak.DB"), later); }, password, {}},
        {"a folder", [&] { QDir().mkpath(later); }, password, {}},
        {"8 files of random pages",
         [&] {
             for (int i = 0; i < 8; ++i)
                 writeAll(archive + QStringLiteral("/nowa%1.DB").arg(i), randomPages(2));
         },
         password,
         {}},
        {"9 files of random pages",
         [&] {
             for (int i = 0; i < 9; ++i)
                 writeAll(archive + QStringLiteral("/nowa%1.DB").arg(i), randomPages(2));
         },
         password, QStringLiteral("W katalogu archiwum jest więcej niż 8 plików .DB")},
    };
    QStringList timings;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        addRepair(QStringLiteral("added later"));
        const QByteArray companyRepairs = readAll(company + QStringLiteral("/naprawy.DB"));
        c.plant();
        infos.clear();
        expectRestoreQuestions();
        if (c.archivePassword != password)
            expectPassword(c.archivePassword);
        expectInfo();
        QElapsedTimer clock;
        clock.start();
        inWindow(archive, [&](TfArchiwum& w) { pressRestore(w); });
        timings << QStringLiteral("%1: %2 ms").arg(QString::fromLatin1(c.what)).arg(clock.elapsed());
        EXPECT_LT(clock.elapsed(), 10000);
        ASSERT_FALSE(infos.isEmpty());
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(infos.last().startsWith(QStringLiteral("Operacja przebiegła pomyślnie.")))
                << infos.last().toStdString();
            EXPECT_EQ(repairs(), QStringList{QStringLiteral("archived")});
        } else {
            EXPECT_TRUE(infos.last().contains(c.expected)) << infos.last().toStdString();
            EXPECT_TRUE(infos.last().endsWith(QStringLiteral("Dane firmy pozostały bez zmian.")));
            EXPECT_EQ(readAll(company + QStringLiteral("/naprawy.DB")), companyRepairs);
        }
        EXPECT_EQ(QDir(outside).entryList(QDir::Files), outsideFiles);
        EXPECT_EQ(readAll(outside + QStringLiteral("/nowa.DB")), outsideTable);
        for (const QFileInfo& planted :
             QDir(archive).entryInfoList({QStringLiteral("nowa*")}, QDir::AllEntries | QDir::System))
            planted.isDir() && !planted.isSymLink() ? QDir().rmdir(planted.filePath())
                                                    : QFile::remove(planted.filePath());
        if (c.archivePassword != password)
            rekeyArchive(c.archivePassword, password);
    }
    std::cout << "archive folder cases: " << timings.join(QStringLiteral(", ")).toStdString() << std::endl;
}

// The copies are made and checked beside the company; when the swap is refused at the end, because another
// user holds a table, the company keeps its files and rows and nothing is left behind.
TEST_F(ArchiwumTest, RestoreRefusedAtTheSwapLeavesTheCompanyReadable) {
    createArchive(archive, QStringLiteral("kopia"));
    addRepair(QStringLiteral("added later"));
    const QStringList rows = repairs();

    OtherUser other(company, password);
    {
        engine::Transaction working(other.db, {QStringLiteral("przejazdy")});
        engine::Query read(&other.db);
        read.setSql(QStringLiteral("SELECT COUNT(*) FROM przejazdy"));
        read.open();
        expectRestoreQuestions();
        expectInfo();
        inWindow(archive, [&](TfArchiwum& w) { pressRestore(w); });
        ASSERT_FALSE(infos.isEmpty());
        EXPECT_TRUE(infos.last().contains(QStringLiteral("używane przez innego użytkownika")))
            << infos.last().toStdString();
        EXPECT_TRUE(infos.last().contains(QStringLiteral("Dane firmy pozostały bez zmian.")));
    }
    EXPECT_EQ(repairs(), rows);
    EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
}

// Killed at any rename of a restore, from the copies beside the company to the last move into it, the
// company is whole after the next login: all its own tables or all the archive's, each readable with its
// rows, and nothing of the restore is left.
TEST_F(ArchiwumTest, ARestoreKilledAtAnyRenameLeavesTheOldOrTheRestoredCompanyWhole) {
    createArchive(archive, QStringLiteral("kopia"));
    addRepair(QStringLiteral("added later"));
    const QHash<QString, QByteArray> oldFiles = filesOf(company, TableNames);
    const QStringList oldRows = rowCounts();
    const QStringList oldRepairs = repairs();
    int renames = 0;
    {
        CrashPoint counting({root, 0});
        restoreSucceeds(archive);
        renames = counting.renames();
    }
    const QStringList newRows = rowCounts();
    ASSERT_GE(renames, 2 * TableNames.size()); // each table set aside and put in place

    QStringList results;
    for (int at = 1; at <= renames + 1; ++at) {
        const bool landed = at > renames; // the state after the last rename
        SCOPED_TRACE(landed ? std::string("after the last rename") : "at rename " + std::to_string(at));
        dm->DatabaseFirma.close();
        for (auto it = oldFiles.cbegin(); it != oldFiles.cend(); ++it)
            writeAll(company + QLatin1Char('/') + it.key(), it.value());
        dm->ConnectCompany();
        {
            CrashPoint crash({root, landed ? renames : at, landed});
            expectRestoreQuestions();
            expectInfo();
            inWindow(archive, [&](TfArchiwum& w) { pressRestore(w); });
            ASSERT_TRUE(crash.reached());
            dm->DatabaseFirma.close();
            dm->DatabaseMain.close();
            crash.restore();
        }
        infos.clear();
        dm->ConnectCompany(); // what the next login runs
        const QHash<QString, QByteArray> files = filesOf(company, TableNames);
        // Each restored table is enciphered afresh: none of them is the old file.
        const bool restored = std::none_of(TableNames.begin(), TableNames.end(), [&](const QString& table) {
            return files[table] == oldFiles[table];
        });
        EXPECT_TRUE(restored || files == oldFiles) << "a mixture of the old and the restored tables";
        EXPECT_EQ(rowCounts(), restored ? newRows : oldRows);
        EXPECT_EQ(repairs(), restored ? QStringList{QStringLiteral("archived")} : oldRepairs);
        EXPECT_TRUE(leftovers().isEmpty()) << leftovers().join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(QFileInfo::exists(company + QStringLiteral("/.drovana-swap")));
        results << QStringLiteral("%1%2:%3")
                       .arg(landed ? QStringLiteral("after ") : QString())
                       .arg(landed ? renames : at)
                       .arg(restored ? QStringLiteral("restored") : QStringLiteral("old"));
    }
    std::cout << "restore kill points: " << results.join(QLatin1Char(' ')).toStdString() << std::endl;
}

// Restores an archive of the oldest layout into a company holding rows of its own in every table, cut at each
// point in turn: Arm arms the crash for cut `at`, or for the state after the restore (`after`, the first cut
// the restore no longer reached) once it ran through. After each cut the next login must find the company's
// own rows in every table, or the archive's and none of the company's (but in the LPG fuel log the archive
// lacks), every table under the one password, every marker, and nothing of the dead run. Returns the cuts
// that were not so.
class OldArchiveSweep : public ArchiwumTest {
protected:
    using Tarm = std::function<void(std::optional<CrashPoint>& Crash, int At, int After)>;

    QStringList Sweep(const char* What, const Tarm& Arm, int Stride = 1) {
        WriteArchiveOfLayout(archive, password, LayoutVersion::Original);
        const QStringList current = CompanyTablesAt(LayoutVersion::Current);
        for (const QString& table : current)
            exec(FormerRow(table).insert);
        const QStringList oldRepairs = repairs();
        // The upgrade's step to 1.0.5 rewrites the vehicle kinds above 4: on the company's own tables it must
        // never run again.
        const QString kindsSql =
            QStringLiteral("SELECT KOD || ':' || OPIS FROM slowniki WHERE IDSLOWNIK = 'RDPOJ' ORDER BY KOD");
        const QStringList oldKinds = column(kindsSql);
        dm->DatabaseFirma.close();
        const QHash<QString, QByteArray> oldFiles = filesOf(company, TableNames);
        const QHash<QString, QByteArray> archived =
            filesOf(archive, QStringList(TableNames) << ArchiveDescriptionFile);
        const QStringList markers = UpgradeMarkersAfter(LayoutVersion::Original);
        const QString success =
            QStringLiteral("Operacja przebiegła pomyślnie. Dane zostały odtworzone z archiwum.");
        const auto expectNotices = [&](qsizetype count) {
            for (qsizetype i = 0; i < count; ++i)
                host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) { d.close(); });
        };

        QStringList results;
        QStringList broken;
        int beyond = 0; // the first cut the restore did not reach
        for (int at = 1;; at += Stride) {
            const bool after = beyond > 0;
            const std::string cut = after ? "after the restore" : "at cut " + std::to_string(at);
            SCOPED_TRACE(cut);
            dm->DatabaseFirma.close();
            for (auto it = oldFiles.cbegin(); it != oldFiles.cend(); ++it)
                writeAll(company + QLatin1Char('/') + it.key(), it.value());
            for (const QString& marker : markers)
                writeAll(company + QLatin1Char('/') + marker, {});
            dm->ConnectCompany();
            infos.clear();
            {
                std::optional<CrashPoint> crash;
                Arm(crash, at, after ? beyond : 0);
                // What the program shows once it is cut is what a dead program would never show.
                host.setFailureHandler([&crash](const QString& what) {
                    if (!crash || !crash->reached())
                        ADD_FAILURE() << what.toStdString();
                });
                const auto handling = qScopeGuard([this] {
                    host.setFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
                });
                // Every box but the last of a failed restore is followed by another; a restore that succeeds
                // before the crash point comes has no crash, and the upgrade follows.
                std::function<void()> expectBox = [&] {
                    host.expectDialog(QStringLiteral("infoForm"), [&](QDialog& d) {
                        const QString text = infoForm->napis1->text();
                        infos << text;
                        d.close();
                        if (text == success) {
                            if (crash && !crash->reached()) {
                                beyond = at;
                                crash.reset();
                            }
                            expectNotices(markers.size());
                        } else if (!text.contains(QStringLiteral("Dane firmy pozostały bez zmian."))) {
                            expectBox();
                        }
                    });
                };
                expectRestoreQuestions();
                script.add(expectBox);
                inWindow(archive, [&](TfArchiwum& w) { pressRestore(w); });
                host.verifyFinished();
                if (crash) {
                    EXPECT_TRUE(crash->reached());
                    dm->DatabaseFirma.close();
                    dm->DatabaseMain.close();
                    crash->restore();
                }
            }
            if (beyond == at && !after)
                continue; // no crash: the state after the restore comes next
            // The next login. Its connect carries a cut swap through or back, with the markers it removes.
            infos.clear();
            dm->ConnectCompany();
            QStringList wrong;
            const bool restored = column(FormerRow(QStringLiteral("naprawy.DB")).count).value(0) == "0";
            // The company's own tables with every marker, or the archive's without those of later layouts (or
            // with all of them once the restore's own upgrade ran; the columns read below tell the tables).
            QStringList present;
            for (const QString& marker : markers)
                if (QFileInfo::exists(company + QLatin1Char('/') + marker))
                    present << marker;
            if (present.size() != markers.size() && (!restored || !present.isEmpty()))
                wrong << QStringLiteral("markers %1 beside the %2 tables")
                             .arg(present.join(QLatin1Char(' ')),
                                  restored ? QStringLiteral("archive's") : QStringLiteral("company's"));
            expectNotices(markers.size() - present.size());
            UpgradeCompanyDatabase();
            host.verifyFinished();
            if (!restored && column(kindsSql) != oldKinds)
                wrong << QStringLiteral("the vehicle kinds rewritten");

            for (const QString& table : current) {
                const bool kept = !restored || table == QLatin1String("zuzycielpg.DB");
                if (column(FormerRow(table).count).value(0) != (kept ? "1" : "0"))
                    wrong << table + QStringLiteral(" of the other side");
                if (!engine::tablefile::opens(company + QLatin1Char('/') + table, password))
                    wrong << table + QStringLiteral(" does not open with the password");
            }
            if (repairs() != (restored ? QStringList{QStringLiteral("stara naprawa")} : oldRepairs))
                wrong << QStringLiteral("repairs");
            for (const QString& marker : markers)
                if (!QFileInfo::exists(company + QLatin1Char('/') + marker))
                    wrong << marker + QStringLiteral(" missing");
            // Every column of the current layout can be read: the markers match the tables.
            for (const QString& table : current)
                try {
                    RowsOf(dm->DatabaseFirma, table, LayoutVersion::Current);
                } catch (const engine::EngineError& e) {
                    wrong << table + QStringLiteral(": ") + e.message();
                }
            wrong << leftovers();
            for (const QString& name : QDir(company).entryList(QDir::Files | QDir::Hidden | QDir::System))
                if (name.contains(QLatin1String("-journal")) || name.contains(QLatin1String(".tmp-")) ||
                    name.endsWith(QLatin1String(".copying")) ||
                    name.startsWith(QLatin1String(".drovana-swap")))
                    wrong << name;
            if (filesOf(archive, archived.keys()) != archived)
                wrong << QStringLiteral("the archive changed");
            EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral(", ")).toStdString();
            if (!wrong.isEmpty())
                broken << QString::fromStdString(cut) + QStringLiteral(" (") +
                              wrong.join(QStringLiteral(", ")) + QLatin1Char(')');
            results << QStringLiteral("%1:%2")
                           .arg(after ? QStringLiteral("after") : QString::number(at))
                           .arg(restored ? QStringLiteral("restored") : QStringLiteral("old"));
            if (after)
                break;
        }
        std::cout << What << ": " << results.size() << " cuts, " << broken.size() << " broken"
                  << (broken.isEmpty() ? std::string()
                                       : ": " + broken.join(QStringLiteral("; ")).toStdString())
                  << "\n"
                  << What << " kill points: " << results.join(QLatin1Char(' ')).toStdString() << std::endl;
        return broken;
    }
};

// Killed at any rename of the restore, from the copies beside the company to the last move into it.
TEST_F(OldArchiveSweep, AnOldArchiveRestoreKilledAtAnyRenameLeavesTheOldOrTheRestoredCompanyWhole) {
    Sweep("old archive restore, renames", [this](std::optional<CrashPoint>& Crash, int At, int After) {
        if (After > 0)
            Crash.emplace(CrashPoint::Rename{root, After - 1, true});
        else
            Crash.emplace(CrashPoint::Rename{root, At});
    });
}

// Killed at any write, sync, removal, rename or new folder under the database folder, the restore's own and
// SQLite's: cut as KillSweep cuts an operation of over a thousand events, which this restore has.
TEST_F(OldArchiveSweep, AnOldArchiveRestoreKilledAtAnyEventLeavesTheOldOrTheRestoredCompanyWhole) {
    constexpr int Events = 1000;
    Sweep(
        "old archive restore, events",
        [this](std::optional<CrashPoint>& Crash, int At, int After) {
            if (After == 0)
                Crash.emplace(CrashPoint::Event{.at = At, .folders = {root}});
        },
        KillSweep::stride(Events));
}

// Killed at any rename while an archive replaces the one in its folder, the folder holds one of the two
// whole. A table copied through SQLite is enciphered afresh, so every file of the new archive differs from
// the old one's.
TEST_F(ArchiwumTest, AnArchiveReplacedAndKilledAtAnyRenameIsTheOldOrTheNewOneWhole) {
    const QStringList names = QStringList(TableNames) << ArchiveDescriptionFile;
    createArchive(archive, QStringLiteral("stare"));
    const QHash<QString, QByteArray> oldFiles = filesOf(archive, names);
    addRepair(QStringLiteral("added later"));
    const auto replace = [&] {
        expectAnswer(true);
        expectInfo();
        inWindow(archive, [&](TfArchiwum& w) {
            w.nNazwa->setText(QStringLiteral("nowe"));
            host.clickButton(w, QStringLiteral("stworz"));
        });
    };
    int renames = 0;
    {
        CrashPoint counting({archive, 0});
        replace();
        renames = counting.renames();
    }
    const QByteArray newDescription = readAll(archive + QLatin1Char('/') + ArchiveDescriptionFile);
    ASSERT_GE(renames, 2 * names.size());

    QStringList results;
    for (int at = 1; at <= renames + 1; ++at) {
        const bool landed = at > renames;
        SCOPED_TRACE(landed ? std::string("after the last rename") : "at rename " + std::to_string(at));
        QDir(archive).removeRecursively();
        QDir().mkpath(archive);
        for (auto it = oldFiles.cbegin(); it != oldFiles.cend(); ++it)
            writeAll(archive + QLatin1Char('/') + it.key(), it.value());
        {
            CrashPoint crash({archive, landed ? renames : at, landed});
            replace();
            ASSERT_TRUE(crash.reached());
            crash.restore();
        }
        infos.clear();
        QString shown;
        inWindow(archive, [&](TfArchiwum& w) {
            shown = w.oNazwa->text();
            EXPECT_TRUE(w.odtworz->isEnabled());
        });
        const QHash<QString, QByteArray> files = filesOf(archive, names);
        const bool replaced = std::none_of(
            names.begin(), names.end(), [&](const QString& name) { return files[name] == oldFiles[name]; });
        EXPECT_TRUE(replaced || files == oldFiles) << "a mixture of the two archives";
        EXPECT_EQ(shown, replaced ? QStringLiteral("nowe") : QStringLiteral("stare"));
        if (replaced) {
            EXPECT_EQ(files[ArchiveDescriptionFile], newDescription);
        }
        QStringList present =
            QDir(archive).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
        EXPECT_EQ(present.size(), names.size()) << present.join(QLatin1Char(' ')).toStdString();
        for (const QString& table : TableNames)
            EXPECT_TRUE(engine::tablefile::opens(archive + QLatin1Char('/') + table, password))
                << table.toStdString();
        results << QStringLiteral("%1%2:%3")
                       .arg(landed ? QStringLiteral("after ") : QString())
                       .arg(landed ? renames : at)
                       .arg(replaced ? QStringLiteral("new") : QStringLiteral("old"));
    }
    std::cout << "archive kill points: " << results.join(QLatin1Char(' ')).toStdString() << std::endl;
}

// A description that cannot be read makes the folder no archive: nothing there is restored or deleted.
TEST_F(ArchiwumTest, ADamagedDescriptionKeepsRestoreAndDeleteDisabled) {
    createArchive(archive, QStringLiteral("kopia"));
    writeAll(archive + QStringLiteral("/archiwum.bak"), "uszkodzony");
    const QStringList before = QDir(archive).entryList(QDir::Files | QDir::Hidden);
    expectAnswer(true);
    inWindow(archive, [&](TfArchiwum& w) {
        for (const char* button : {"zapisz", "odtworz", "usun"})
            EXPECT_FALSE(w.findChild<QWidget*>(QString::fromLatin1(button))->isEnabled()) << button;
        w.usunClick(); // as its shortcut would
    });
    EXPECT_EQ(QDir(archive).entryList(QDir::Files | QDir::Hidden), before);
}

TEST_F(ArchiwumTest, DeletesTheArchiveFilesButNotTheFolder) {
    createArchive(archive, QStringLiteral("kopia"));
    QFile::remove(archive + QStringLiteral("/zuzycielpg.DB"));
    writeAll(archive + QStringLiteral("/notatka.txt"), "moje");
    expectAnswer(true);
    inWindow(archive, [&](TfArchiwum& w) {
        host.clickButton(w, QStringLiteral("usun"));
        EXPECT_FALSE(w.odtworz->isEnabled());
    });
    EXPECT_EQ(QDir(archive).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("notatka.txt")});
}

// Swap records planted in the company folder (found at login) and in an archive folder (found on choosing
// it): nothing outside the folder changes, every table stays where it was and readable, a refused record is
// told once, naming the folder, and set aside, so that the next swap into the folder goes on.
TEST_F(ArchiwumTest, PlantedSwapRecordsTouchNothingOutsideTheFolder) {
    createArchive(archive, QStringLiteral("kopia"));
    infos.clear();
    const QStringList archived = ArchiveFiles();
    const QString outside = makeDir(QStringLiteral("obcy"));
    const QString workName = QStringLiteral(".drovana-1-0123456789abcdef");
    const QByteArray header = "drovana table swap 1\nwork ";
    const QByteArray pair = "aside koszty.DB\nput koszty.DB\nend\n";
    // Each case starts from the same folder outside, company and archive.
    const auto makeOutside = [&] {
        QDir(outside).removeRecursively();
        for (const QString& name : {QStringLiteral("lista.txt"), QStringLiteral("new/koszty.DB"),
                                    QStringLiteral("old/koszty.DB"), QStringLiteral("old/sub/plik")}) {
            QDir().mkpath(QFileInfo(outside + QLatin1Char('/') + name).absolutePath());
            writeAll(outside + QLatin1Char('/') + name, "obcy " + name.toUtf8());
        }
        writeAll(outside + QStringLiteral("/rekord"),
                 header + workName.toUtf8() + "\naside koszty.DB\nend\n");
    };
    makeOutside();
    const auto outsideNow = [&] {
        QStringList found;
        for (QDirIterator it(outside, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString path = it.next();
            found << path + QLatin1Char('=') + QString::fromUtf8(readAll(path));
        }
        found.sort();
        return found;
    };
    const QStringList outsideBefore = outsideNow();

    // A place is a folder with its own form of the work folder: beside the company, inside an archive.
    struct Place {
        const char* what;
        QString folder;
        QString parent;
        engine::TableSwap::WorkFolder where;
        QStringList names;
    };
    const Place places[] = {
        {"company", company, root, engine::TableSwap::WorkFolder::Beside, CompanyTableNames()},
        {"archive", archive, home(), engine::TableSwap::WorkFolder::Inside, ArchiveFiles()},
    };
    const auto ownLine = [&](const Place& p) {
        return (p.where == engine::TableSwap::WorkFolder::Beside ? "../" : "") + workName.toUtf8();
    };
    const auto ownWork = [&](const Place& p) {
        return (p.where == engine::TableSwap::WorkFolder::Beside ? p.parent : p.folder) + QLatin1Char('/') +
               workName;
    };
    const auto record = [&](const Place& p) { return p.folder + QStringLiteral("/.drovana-swap"); };
    const auto writeRecord = [&](const Place& p, const QByteArray& work, const QByteArray& moves) {
        writeAll(record(p), header + work + '\n' + moves);
    };
    const auto makeWork = [&](const Place& p, bool withNew, bool withOld) {
        for (const char* sub : {"", "/new", "/old"})
            if ((withNew || strcmp(sub, "/new") != 0) && (withOld || strcmp(sub, "/old") != 0)) {
                ASSERT_TRUE(QDir().mkpath(ownWork(p) + QString::fromLatin1(sub)));
            }
    };
    const auto link = [](const QString& target, const QString& name) {
        ASSERT_TRUE(QFile::link(target, name));
    };

    const struct {
        const char* what;
        bool refused;
        std::function<void(const Place&)> plant;
    } cases[] = {
        {"a link as work folder inside", true,
         [&](const Place& p) {
             link(outside, p.folder + QLatin1Char('/') + workName);
             writeRecord(p, workName.toUtf8(), pair);
         }},
        {"a link as work folder beside", true,
         [&](const Place& p) {
             link(outside, p.parent + QLatin1Char('/') + workName);
             writeRecord(p, "../" + workName.toUtf8(), pair);
         }},
        {"a link as new/", true,
         [&](const Place& p) {
             makeWork(p, false, true);
             link(outside + QStringLiteral("/new"), ownWork(p) + QStringLiteral("/new"));
             writeRecord(p, ownLine(p), pair);
         }},
        {"a link as old/", true,
         [&](const Place& p) {
             makeWork(p, true, false);
             link(outside + QStringLiteral("/old"), ownWork(p) + QStringLiteral("/old"));
             writeRecord(p, ownLine(p), pair);
         }},
        {"a record that is a link", true,
         [&](const Place& p) { link(outside + QStringLiteral("/rekord"), record(p)); }},
        {"a work folder with ..", true,
         [&](const Place& p) { writeRecord(p, ownLine(p) + "/../../obcy", pair); }},
        {"an absolute work folder", true, [&](const Place& p) { writeRecord(p, outside.toUtf8(), pair); }},
        {"moves out of the folder", true,
         [&](const Place& p) {
             makeWork(p, true, true);
             writeRecord(p, ownLine(p),
                         "aside ../obcy/lista.txt\nput " + outside.toUtf8() + "/lista.txt\nend\n");
         }},
        {"an unpaired move", true,
         [&](const Place& p) {
             makeWork(p, true, true);
             writeRecord(p, ownLine(p), "aside koszty.DB\nend\n");
         }},
        {"old/ gone", false,
         [&](const Place& p) {
             makeWork(p, true, false);
             writeRecord(p, ownLine(p), pair);
         }},
        {"new/ gone", false,
         [&](const Place& p) {
             makeWork(p, false, true);
             writeRecord(p, ownLine(p), pair);
         }},
        {"a huge record", true,
         [&](const Place& p) {
             writeRecord(p, ownLine(p), pair);
             ASSERT_EQ(::truncate(QFile::encodeName(record(p)).constData(), qint64(8) << 30), 0);
         }},
        {"a FIFO as record", true,
         [&](const Place& p) { ASSERT_EQ(::mkfifo(QFile::encodeName(record(p)).constData(), 0644), 0); }},
    };

    const QHash<QString, QByteArray> companyFiles = filesOf(company, TableNames);
    const QStringList companyRows = rowCounts();
    const QHash<QString, QByteArray> archiveFiles = filesOf(archive, archived);
    QStringList timings;
    for (const auto& c : cases)
        for (const Place& p : places) {
            SCOPED_TRACE(std::string(c.what) + " in the " + p.what + " folder");
            makeOutside();
            dm->DatabaseFirma.close();
            for (const auto& [folder, files] :
                 {std::pair{company, companyFiles}, std::pair{archive, archiveFiles}})
                for (auto it = files.cbegin(); it != files.cend(); ++it)
                    if (readAll(folder + QLatin1Char('/') + it.key()) != it.value())
                        writeAll(folder + QLatin1Char('/') + it.key(), it.value());
            c.plant(p);
            const qsizetype shown = host.messages().size();
            QElapsedTimer clock;
            clock.start();
            {
                // A hang ends the test binary instead of the run.
                alarm(60);
                const auto disarm = qScopeGuard([] { alarm(0); });
                try {
                    if (QString::fromLatin1(p.what) == QLatin1String("company")) {
                        if (c.refused)
                            host.expectMessage();
                        dm->ConnectCompany(); // what the login runs
                    } else {
                        // Chosen while the window is open, not found already as it opens.
                        fArchiwum->aDir->clear();
                        if (c.refused)
                            script.add([this] { host.expectMessage(); });
                        inWindow(archive, [&](TfArchiwum& w) {
                            EXPECT_EQ(w.oNazwa->text(), QStringLiteral("kopia"));
                            EXPECT_TRUE(w.odtworz->isEnabled());
                        });
                    }
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "the recovery threw: " << e.what();
                }
                host.verifyFinished();
            }
            timings << QStringLiteral("%1 (%2): %3 ms")
                           .arg(QString::fromLatin1(c.what), QString::fromLatin1(p.what))
                           .arg(clock.elapsed());
            EXPECT_EQ(outsideNow().join(QLatin1Char(' ')).toStdString(),
                      outsideBefore.join(QLatin1Char(' ')).toStdString());
            EXPECT_TRUE(filesOf(company, TableNames) == companyFiles) << "the company's tables changed";
            EXPECT_TRUE(filesOf(archive, archived) == archiveFiles) << "the archive's files changed";
            try {
                EXPECT_EQ(rowCounts(), companyRows);
            } catch (const engine::EngineError& e) {
                ADD_FAILURE() << "a company table cannot be read: " << e.message().toStdString();
            }
            struct stat st {};
            EXPECT_NE(::lstat(QFile::encodeName(record(p)).constData(), &st), 0)
                << "the record is still there";
            EXPECT_EQ(host.messages().size() - shown, c.refused ? 1 : 0);
            if (c.refused && host.messages().size() > shown) {
                EXPECT_TRUE(host.messages().last().text.contains(p.folder)) << "the message names the folder";
                EXPECT_TRUE(errorLog().contains(p.folder));
            }
            EXPECT_TRUE(infos.isEmpty()) << infos.join(QLatin1Char(' ')).toStdString();
            infos.clear();
            // The next swap into the folder goes on.
            EXPECT_NO_THROW({ engine::TableSwap next(p.folder, p.where, p.names); });
            // What the case planted goes, links first, without following them.
            for (const QString& at : {p.folder, p.parent})
                for (const QFileInfo& planted : QDir(at).entryInfoList(
                         {QStringLiteral(".drovana-*")}, QDir::AllEntries | QDir::Hidden | QDir::System)) {
                    if (planted.isDir() && !planted.isSymLink())
                        QDir(planted.filePath()).removeRecursively();
                    else
                        QFile::remove(planted.filePath());
                }
        }
    std::cout << "planted swap records: " << timings.join(QStringLiteral(", ")).toStdString() << std::endl;
}
