// Database administration: emptying registers and dictionaries, packing the tables, the error log.

#include "WindowScript.h"
#include "test_DataBaseFixture.h"

#include "core/uAdministracjaBaza.h"
#include "core/uErrorLog.h"
#include "core/uQuestionForm.h"
#include "core/uRegisterData.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <algorithm>
#include <functional>

// Drives the database administration window through a scripted host and checks what its buttons do
// to the tables, the boxes shown and the error log. A test first queues the boxes it expects, in
// the order they will open, then calls inWindow, which shows the window, runs the clicks inside it
// and closes it. The texts of the information boxes gather in infos, which the tests read from the
// end. Rows are prepared and counted by SQL outside the window, so a result does not rest on what
// the window says about itself.
class AdministracjaBazaTest : public DataBaseTest {
protected:
    // The base set-up comes first, as the later lines use what it prepares. questionForm has to
    // exist before a test runs, because expectAnswer presses a button on that very form.
    void SetUp() override {
        DataBaseTest::SetUp();
        InitTableNames();
        CreateForm(questionForm);
        CreateForm(fAdministracjaBaza);
        dm->WriteDbPassword(password);
    }

    // The steps run while the window is modal, and the call returns only once it has closed.
    // Anything a click opens must therefore be queued before the click.
    void inWindow(const std::function<void(TfAdministracjaBaza&)>& steps) {
        script.show(*fAdministracjaBaza, [&] { steps(*fAdministracjaBaza); });
    }
    void expectInfo() { script.expectInfo(); }
    void expectYes() { script.expectAnswer(true); }
    // Chooses the entry and presses "Wyczyść zbiór", answering yes.
    void clear(const QString& caption) {
        // The question opens before the result box, so they are queued in that order. Both wait in
        // the script until the window is shown.
        expectYes();
        expectInfo();
        inWindow([&](TfAdministracjaBaza& w) {
            w.tabela->setCurrentText(caption);
            // A combo box that is not editable ignores a text it does not list, and the button
            // would then clear whichever entry was selected. A failed assertion leaves only this
            // lambda, before the click.
            ASSERT_EQ(w.tabela->currentText(), caption);
            host.clickButton(w, QStringLiteral("SpeedButton4"));
        });
    }
    // The default condition holds for every row, so without a second argument the whole table is
    // counted. A query that gives no row also yields 0.
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1")) {
        return column(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where)).value(0).toInt();
    }

    // Must stay above infos, which refers to a member of it: members are initialised in the order
    // of their declaration.
    WindowScript script{host};
    QStringList& infos = script.infos;
    // The order matters: the failure test damages the last table and expects the first five to
    // keep their rows.
    const QStringList fuelLogs{QStringLiteral("zuzycie"),    QStringLiteral("zuzycielpg"),
                               QStringLiteral("zuzyciekm"),  QStringLiteral("zuzyciekmlpg"),
                               QStringLiteral("zuzyciemth"), QStringLiteral("zuzyciemthlpg")};
};

// Every register's entry in the order of their places, the company data's at its own, then the
// dictionaries; the box lists them all.
TEST_F(AdministracjaBazaTest, ListsTheRegistersAndDictionariesInOrder) {
    using K = TfAdministracjaBaza::TclearKind;
    const QList<TfAdministracjaBaza::TclearEntry>& list = fAdministracjaBaza->ClearList;
    // The company data has no entry in RegisterData, so its place is added by hand.
    QList<std::pair<int, QString>> places{
        {TfAdministracjaBaza::CompanyEntryPosition, QStringLiteral("Dane Firmy")}};
    // A register without a caption has no entry in the box and is passed over.
    for (const TregisterData& r : RegisterData())
        if (r.Clear.Caption)
            places.append({r.Clear.Position, QString::fromUtf8(r.Clear.Caption)});
    // Stable, so registers sharing a position keep their order in RegisterData: positions 2, 1, 1
    // come out as the second, the third, then the first.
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
    // An index into expected also fits list, because the checks above require the registers to
    // come first and in this same order.
    EXPECT_EQ(list[expected.indexOf(QStringLiteral("Dane Firmy"))].Kind, K::Company);
    // the fuel logs together
    const auto fuelLogs = std::find_if(list.begin(), list.end(), [](const auto& entry) {
        return entry.Targets.contains(QStringLiteral("zuzycie.DB"));
    });
    // Asserted, not just expected, since the next line dereferences the iterator.
    ASSERT_NE(fuelLogs, list.end());
    EXPECT_EQ(fuelLogs->Targets.size(), 6);
    EXPECT_EQ(list.last().Targets, QStringList{QStringLiteral("PMIEJ")});
    EXPECT_EQ(fAdministracjaBaza->tabela->count(), list.size());
}

TEST_F(AdministracjaBazaTest, EmptiesTheSixFuelLogsTogether) {
    for (const QString& table : fuelLogs)
        exec(QStringLiteral("INSERT INTO %1 (IDPOJAZD, DATA) VALUES (1, 20260101)").arg(table));
    // A row in an unrelated register, to show that only the fuel logs are emptied.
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
    // Overwritten while the program's own connection is closed, then opened again so that the
    // clearing meets the damaged file.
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
    // The damaged table is left out of the count. Each of the others got one row, so 0 here would
    // mean its deletion was not undone.
    for (const QString& table : fuelLogs.mid(0, 5))
        EXPECT_EQ(count(table), 1) << table.toStdString();
}

TEST_F(AdministracjaBazaTest, EmptiesOneDictionaryAndBlanksTheCompanyRow) {
    exec(QStringLiteral("UPDATE firma SET NAZWA = 'Transport Sp. z o.o.', NIP = '123'"));
    // Counted beforehand so that the total can be compared afterwards: with 10 rows, 3 of them
    // RTERM, this is 7, and 7 must remain.
    const int others = count(QStringLiteral("slowniki"), QStringLiteral("IDSLOWNIK <> 'RTERM'"));
    // With no such rows at the start, the check for 0 after clearing would prove nothing.
    ASSERT_GT(count(QStringLiteral("slowniki"), QStringLiteral("IDSLOWNIK = 'RTERM'")), 0);
    clear(QStringLiteral("Słowniki -> Rodzaje terminów"));
    EXPECT_EQ(count(QStringLiteral("slowniki"), QStringLiteral("IDSLOWNIK = 'RTERM'")), 0);
    EXPECT_EQ(count(QStringLiteral("slowniki")), others);

    clear(QStringLiteral("Dane Firmy"));
    // The company's row is blanked, not deleted, so one row must still be there.
    EXPECT_EQ(count(QStringLiteral("firma")), 1);
    EXPECT_EQ(column(QStringLiteral("SELECT NAZWA || NIP FROM firma")), QStringList{QString()});
}

TEST_F(AdministracjaBazaTest, PacksEveryTableOrStopsAtOneAnotherUserHolds) {
    expectInfo();
    inWindow([&](TfAdministracjaBaza& w) { host.clickButton(w, QStringLiteral("SpeedButton6")); });
    EXPECT_EQ(infos.takeLast(), QStringLiteral("Optymalizacja zakończyła się powodzeniem"));

    OtherUser other(company, password);
    // Holds koszty from a second connection until the test ends. Declared after other, it is
    // destroyed before the connection it uses.
    engine::Transaction working(other.db, {QStringLiteral("koszty")});
    // Two boxes follow one click, the error and then the summary, so takeLast below reads the
    // summary first.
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

TEST_F(AdministracjaBazaTest, OpensAndClearsTheErrorLog) {
    expectInfo();
    inWindow([&](TfAdministracjaBaza& w) { host.clickButton(w, QStringLiteral("SpeedButton5")); });
    EXPECT_EQ(infos.takeLast(), QStringLiteral("Log błędów jest pusty"));
    EXPECT_TRUE(host.openedDocuments().isEmpty());

    AppendErrorLog(QStringLiteral("[0000000001]  coś"));
    // No box is queued, as a log with content is handed straight to the host to open.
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
    // Clearing leaves a single line break in the log, not an empty text.
    EXPECT_EQ(errorLog(), QStringLiteral("\r\n"));
}
