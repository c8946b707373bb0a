// Database administration: emptying registers and dictionaries, packing the tables, the error log.

#include "WindowScript.h"
#include "test_DataBaseFixture.h"

#include "core/uAdministracjaBaza.h"
#include "core/uErrorLog.h"
#include "core/uQuestionForm.h"
#include "core/uRegisterData.h"
#include "support/Files.h"
#include "support/KillSweep.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLabel>
#include <algorithm>
#include <functional>

class AdministracjaBazaTest : public DataBaseTest {
protected:
    void SetUp() override {
        DataBaseTest::SetUp();
        InitTableNames();
        CreateForm(questionForm);
        CreateForm(fAdministracjaBaza);
        dm->WriteDbPassword(password);
    }

    void inWindow(const std::function<void(TfAdministracjaBaza&)>& steps) {
        script.show(*fAdministracjaBaza, [&] { steps(*fAdministracjaBaza); });
    }
    void expectInfo() { script.expectInfo(); }
    void expectYes() { script.expectAnswer(true); }
    // Chooses the entry and presses "Wyczyść zbiór", answering yes.
    void clear(const QString& caption) {
        expectYes();
        expectInfo();
        inWindow([&](TfAdministracjaBaza& w) {
            w.tabela->setCurrentText(caption);
            ASSERT_EQ(w.tabela->currentText(), caption);
            host.clickButton(w, QStringLiteral("SpeedButton4"));
        });
    }
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1")) {
        return column(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).value(0).toInt();
    }

    WindowScript script{host};
    QStringList& infos = script.infos;
    const QStringList fuelLogs{QStringLiteral("zuzycie"),    QStringLiteral("zuzycielpg"),
                               QStringLiteral("zuzyciekm"),  QStringLiteral("zuzyciekmlpg"),
                               QStringLiteral("zuzyciemth"), QStringLiteral("zuzyciemthlpg")};
};

// Every register's entry in the order of their places, the company data's at its own, then the
// dictionaries; the box lists them all.
TEST_F(AdministracjaBazaTest, ListsTheRegistersAndDictionariesInOrder) {
    using K = TfAdministracjaBaza::TclearKind;
    const QList<TfAdministracjaBaza::TclearEntry>& list = fAdministracjaBaza->ClearList;
    QList<std::pair<int, QString>> places{
        {TfAdministracjaBaza::CompanyEntryPosition, QStringLiteral("Dane Firmy")}};
    for (const TregisterData& r : RegisterData())
        if (r.Clear.Caption)
            places.append({r.Clear.Position, QString::fromUtf8(r.Clear.Caption)});
    std::stable_sort(places.begin(), places.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList expected;
    for (const auto& place : std::as_const(places))
        expected << place.second;
    QStringList tables;
    qsizetype dictionaries = 0;
    for (const TfAdministracjaBaza::TclearEntry& entry : list) {
        if (entry.Kind == K::Dictionary)
            ++dictionaries;
        else
            tables << entry.Caption;
        // no register's entry after the first dictionary
        EXPECT_TRUE(entry.Kind == K::Dictionary || dictionaries == 0) << entry.Caption.toStdString();
    }
    EXPECT_EQ(tables, expected);
    EXPECT_GT(dictionaries, 0);
    EXPECT_EQ(list.first().Caption, QStringLiteral("Pojazdy"));
    EXPECT_EQ(list[expected.indexOf(QStringLiteral("Dane Firmy"))].Kind, K::Company);
    // the fuel logs together
    const auto fuelLogs = std::find_if(list.begin(), list.end(), [](const auto& entry) {
        return entry.Targets.contains(QStringLiteral("zuzycie.DB"));
    });
    ASSERT_NE(fuelLogs, list.end());
    EXPECT_EQ(fuelLogs->Targets.size(), 6);
    EXPECT_EQ(list.last().Targets, QStringList{QStringLiteral("PMIEJ")});
    EXPECT_EQ(fAdministracjaBaza->tabela->count(), list.size());
}

TEST_F(AdministracjaBazaTest, EmptiesTheSixFuelLogsTogether) {
    for (const QString& table : fuelLogs)
        exec(QStringLiteral("INSERT INTO %1 (IDPOJAZD, DATA) VALUES (1, 20260101)").arg(table));
    exec(QStringLiteral("INSERT INTO naprawy (IDPOJAZD, DATA, OPIS) VALUES (1, 20260101, 'zostaje')"));
    clear(QStringLiteral("Zyżycie paliwa"));
    EXPECT_EQ(infos.last(), QStringLiteral("Zyżycie paliwa został wyczyszczony."));
    for (const QString& table : fuelLogs)
        EXPECT_EQ(count(table), 0) << table.toStdString();
    EXPECT_EQ(count(QStringLiteral("naprawy")), 1);
}

TEST_F(AdministracjaBazaTest, AFuelLogThatFailsLeavesTheOthersFull) {
    for (const QString& table : fuelLogs)
        exec(QStringLiteral("INSERT INTO %1 (IDPOJAZD, DATA) VALUES (1, 20260101)").arg(table));
    // The last of the six is damaged: the five emptied before it come back.
    dm->DatabaseFirma.close();
    QFile damaged(company + QStringLiteral("/zuzyciemthlpg.DB"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    dm->DatabaseFirma.open();
    expectYes();
    expectInfo(); // the error box
    inWindow([&](TfAdministracjaBaza& w) {
        w.tabela->setCurrentText(QStringLiteral("Zyżycie paliwa"));
        host.clickButton(w, QStringLiteral("SpeedButton4"));
    });
    EXPECT_TRUE(errorLog().contains(QStringLiteral("[0000000300]")));
    for (const QString& table : fuelLogs.mid(0, 5))
        EXPECT_EQ(count(table), 1) << table.toStdString();
}

TEST_F(AdministracjaBazaTest, EmptiesOneDictionaryAndBlanksTheCompanyRow) {
    exec(QStringLiteral("UPDATE firma SET NAZWA = 'Transport Sp. z o.o.', NIP = '123'"));
    const int others = count(QStringLiteral("slowniki"), QStringLiteral("IDSLOWNIK <> 'RTERM'"));
    ASSERT_GT(count(QStringLiteral("slowniki"), QStringLiteral("IDSLOWNIK = 'RTERM'")), 0);
    clear(QStringLiteral("Słowniki -> Rodzaje terminów"));
    EXPECT_EQ(count(QStringLiteral("slowniki"), QStringLiteral("IDSLOWNIK = 'RTERM'")), 0);
    EXPECT_EQ(count(QStringLiteral("slowniki")), others);

    clear(QStringLiteral("Dane Firmy"));
    EXPECT_EQ(count(QStringLiteral("firma")), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT NAZWA || NIP FROM firma")), QStringList{QString()});
}

TEST_F(AdministracjaBazaTest, PacksEveryTableOrStopsAtOneAnotherUserHolds) {
    expectInfo();
    inWindow([&](TfAdministracjaBaza& w) { host.clickButton(w, QStringLiteral("SpeedButton6")); });
    EXPECT_EQ(infos.takeLast(), QStringLiteral("Optymalizacja zakończyła się powodzeniem"));

    OtherUser other(company, password);
    engine::Transaction working(other.db, {QStringLiteral("koszty")});
    expectInfo(); // the error box
    expectInfo();
    inWindow([&](TfAdministracjaBaza& w) { host.clickButton(w, QStringLiteral("SpeedButton6")); });
    EXPECT_TRUE(infos.takeLast().startsWith(QStringLiteral("Nie wszystkie tabele udało się zoptymalizować")));
    // Told in the person's words, naming the table; the log keeps the engine's text.
    EXPECT_EQ(infos.takeLast(), QStringLiteral("Inny użytkownik pracuje właśnie z tabelą koszty.DB. Odczekaj "
                                               "chwilę i spróbuj ponownie."));
    EXPECT_TRUE(errorLog().contains(
        QStringLiteral("[0000000370]  Tabela jest używana przez inne połączenie: koszty.DB")));
}

// Emptying the fuel logs and packing, killed at any write, sync, removal or rename in the company's folder:
// at the next start the fuel logs are all full or all empty and every table reads whole; no journal that
// a connection would play is left once the tables have been read, and no copy of a table once the next pack
// has run.
TEST_F(AdministracjaBazaTest, EmptyingTheFuelLogsOrPackingCutAtAnyEventLeavesTheCompanyWhole) {
    for (const QString& table : fuelLogs)
        exec(QStringLiteral("INSERT INTO %1 (IDPOJAZD, DATA) VALUES (1, 20260101)").arg(table));
    dm->DatabaseFirma.close();
    QHash<QString, QByteArray> saved;
    for (const QString& name : QDir(company).entryList(QDir::Files | QDir::Hidden))
        saved.insert(name, fileBytes(company + QLatin1Char('/') + name));
    const auto reset = [&] {
        for (const QString& name : QDir(company).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(company + QLatin1Char('/') + name);
        for (auto it = saved.cbegin(); it != saved.cend(); ++it)
            putBytes(company + QLatin1Char('/') + it.key(), it.value());
    };
    const auto nextStart = [&] {
        myDataBase = nullptr;
        dm.reset();
        TmyDataBase::DefaultSession().removeAllPasswords();
        TmyDataBase::DefaultSession().addPassword(password);
        dm = std::make_unique<TmyDataBase>();
        myDataBase = dm.get();
        dm->ConnectCompany();
    };
    // Any file the folder did not hold but the engine's own and a journal no connection plays (one cut
    // before its header was written, which SQLite reads past until the table's next write).
    const auto leftovers = [&] {
        QStringList found;
        for (const QString& name : QDir(company).entryList(QDir::Files | QDir::Hidden)) {
            const QByteArray head = fileBytes(company + QLatin1Char('/') + name).left(1);
            const bool idle =
                name.endsWith(QStringLiteral("-journal")) && (head.isEmpty() || head[0] == '\0');
            if (!saved.contains(name) && !idle && !name.startsWith(QStringLiteral(".engine-")))
                found << name;
        }
        return found;
    };
    const TfAdministracjaBaza::TclearEntry fuel =
        *std::find_if(fAdministracjaBaza->ClearList.cbegin(), fAdministracjaBaza->ClearList.cend(),
                      [](const auto& entry) { return entry.Targets.contains(QStringLiteral("zuzycie.DB")); });
    const struct {
        const char* what;
        std::function<void()> step;
        std::function<void()> after; // what the next start runs before the check
    } cases[] = {
        {"emptying the fuel logs", [&] { fAdministracjaBaza->ClearEntry(fuel); }, [] {}},
        {"packing", [&] { fAdministracjaBaza->PackCompanyTables(); },
         [&] { EXPECT_TRUE(fAdministracjaBaza->PackCompanyTables()); }},
    };
    // A cut run tells its failure in boxes nobody answers.
    host.setFailureHandler([](const QString&) {});
    for (const auto& c : cases) {
        KillSweep sweep;
        sweep.folders = {company};
        sweep.reset = [&] {
            reset();
            nextStart();
        };
        sweep.operation = c.step;
        sweep.settle = [&] {
            dm->CloseAllDatasets();
            dm->DatabaseFirma.close();
        };
        sweep.whole = [&] {
            // The next start is another process: what this one left carries another process's number.
            const QString own = QStringLiteral(".tmp-%1").arg(QCoreApplication::applicationPid());
            for (const QString& name : QDir(company).entryList({QLatin1Char('*') + own + QLatin1Char('*')},
                                                               QDir::Files | QDir::Hidden))
                QFile::rename(company + QLatin1Char('/') + name,
                              company + QLatin1Char('/') +
                                  QString(name).replace(own, QStringLiteral(".tmp-1")));
            nextStart();
            int full = 0;
            for (const QString& table : fuelLogs)
                full += count(table);
            EXPECT_TRUE(full == 0 || full == fuelLogs.size()) << full;
            bool read = true;
            for (const QString& table : TableNames)
                try {
                    column(QStringLiteral("SELECT COUNT(*) FROM ") + table);
                } catch (const engine::EngineError& e) {
                    ADD_FAILURE() << table.toStdString() << ": " << e.message().toStdString();
                    read = false;
                }
            c.after();
            EXPECT_EQ(leftovers(), QStringList());
            return (full == 0 || full == fuelLogs.size()) && read && leftovers().isEmpty();
        };
        EXPECT_EQ(sweep.run(c.what).broken, 0);
    }
    host.verifyFinished();
    host.setFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
}

TEST_F(AdministracjaBazaTest, OpensAndClearsTheErrorLog) {
    expectInfo();
    inWindow([&](TfAdministracjaBaza& w) { host.clickButton(w, QStringLiteral("SpeedButton5")); });
    EXPECT_EQ(infos.takeLast(), QStringLiteral("Log błędów jest pusty"));
    EXPECT_TRUE(host.openedDocuments().isEmpty());

    AppendErrorLog(QStringLiteral("[0000000001]  coś"));
    inWindow([&](TfAdministracjaBaza& w) { host.clickButton(w, QStringLiteral("SpeedButton5")); });
    EXPECT_EQ(host.openedDocuments(), QStringList{ErrorLogFileName()});
    // No program to show it: the box says which file it is and where.
    host.setShellResult(false);
    expectInfo();
    inWindow([&](TfAdministracjaBaza& w) { host.clickButton(w, QStringLiteral("SpeedButton5")); });
    const QFileInfo log(ErrorLogFileName());
    EXPECT_EQ(infos.takeLast(),
              QStringLiteral("Nie udało się otworzyć pliku error.txt: brak programu do jego "
                             "wyświetlenia. Plik znajduje się w folderze: ") +
                  QDir::toNativeSeparators(log.absolutePath()));
    host.setShellResult(true);

    expectYes();
    expectInfo();
    inWindow([&](TfAdministracjaBaza& w) { host.clickButton(w, QStringLiteral("SpeedButton3")); });
    EXPECT_EQ(infos.takeLast(), QStringLiteral("Log błędów programu został wyczyszczony."));
    EXPECT_EQ(errorLog(), QStringLiteral("\r\n"));
}
