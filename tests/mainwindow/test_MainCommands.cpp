// Delete, Search and the totals on the lists of the sample company.

#include "CompanySql.h"
#include "MainWindowFixture.h"

#include "core/uErrorLog.h"
#include "core/uProgramConfig.h"
#include "core/uQuestionForm.h"
#include "mainwindow/uFindText.h"
#include "mainwindow/uSumy.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Locale.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"
#include "reports/uCsvImport.h"
#include "support/TestDay.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <functional>

namespace {

// Expected amounts go through the program's own number formatting with its current decimal
// separator, so comparisons with the cells do not depend on the machine's locale.
QString Fixed2(double value) {
    return ui::NumberEdit::format(value, 2, ui::decimalSeparator());
}

} // namespace

// Runs the main window's commands on the sample company and checks them against SQL sent straight
// to the same database. Commands start from a button click, an emitted signal or a direct call of
// the handler. Dialog answers are queued first, since a command returns only when its dialogs are
// done; host.verifyFinished() then shows that each queued dialog really appeared.
class MainCommandsTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        CreateForm(questionForm);
        CreateForm(fSumy);
        // The setting is global, so it is set anew here whatever the test before left in it; tests
        // that delete without a question switch it off themselves.
        ProgramConfig.pytajPrzedKasowaniem = true;
    }

    void TearDown() override {
        // The totals window stays open beside the main window after a command, so it is hidden
        // before the base tears down.
        fSumy->hide();
        MainWindowTest::TearDown();
    }

    // These three bypass the program's lists. A test that needs an open list to show such a change
    // calls OpenList afterwards.
    void exec(const QString& sql) { CompanySql::Exec(dm->DatabaseFirma, sql); }
    QVariantList row(const QString& sql) { return CompanySql::Row(dm->DatabaseFirma, sql); }
    qint64 scalar(const QString& sql) { return CompanySql::Scalar(dm->DatabaseFirma, sql); }

    // Only queues the answer, so it must come before the command that asks. SpeedButton1 is yes
    // and SpeedButton2 is no; title and wording are checked either way.
    void answer(bool yes) {
        host.expectDialog(QStringLiteral("questionForm"), [this, yes](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Pytanie"));
            EXPECT_EQ(questionForm->napis1->text(), QStringLiteral("Czy napewno usunąć zaznaczoną pozycję?"));
            host.clickButton(d, yes ? QStringLiteral("SpeedButton1") : QStringLiteral("SpeedButton2"));
        });
    }

    // Only the beginning of the message is compared; the text after it may vary. As with answer(),
    // the call must precede the search.
    void expectNotFound() {
        host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Informacja"));
            EXPECT_TRUE(
                infoForm->napis1->text().startsWith(QStringLiteral("Podany tekst nie został znaleziony")));
            d.close();
        });
    }

    // Row 0 of the totals grid holds the headings and row 1 the values. Cell() takes the column
    // first, then the row.
    QStringList totalsRow(int row) {
        QStringList cells;
        for (int c = 0; c < fSumy->SumyGrid->columnCount(); ++c)
            cells << fSumy->Cell(c, row);
        return cells;
    }

    // Costs of this year, several times the first batch of a list; the condition that selects them.
    QString fillCostsOfThisYear() {
        // For 2026 this is 20260000, to which month * 100 + day is added.
        const int Y = TestDay.year() * 10000;
        const QString columns = QStringLiteral(
            "IDPOJAZD, RODZWYD, NAZWATOWAR, NRDOKUMENT, WARTNETTO, WARTVAT, WARTBRUTTO, CZYVAT, DATAWYSTAW, "
            "RODZAJPLAT, LICZNIK, IDKIEROWCY, ISFUEL, FUEL, CK, IDDROGOWA");
        // Both bounds are exclusive and lie outside the real dates: 1 January is Y + 101 and 31
        // December is Y + 1231.
        const QString thisYear = QStringLiteral("DATA > %1 AND DATA < %2").arg(Y).arg(Y + 1300);
        // Every pass copies the whole table into itself, so a few passes are enough, but at least
        // one cost must exist to start from. Month and day come from the key of the copied row:
        // key 40 gives month 40 % 12 + 1 = 5 and day 40 % 28 + 1 = 13, hence Y + 513. Days stop at
        // 28, so the date exists in every month. The spaces in "% 12" and "% 28" keep arg() from
        // taking them for placeholders.
        while (scalar(QStringLiteral("SELECT COUNT(*) FROM koszty WHERE ") + thisYear) < 900)
            exec(QStringLiteral("INSERT INTO koszty (DATA, %1) SELECT %2 + 100 * (IDKOSZT % 12 + 1) + "
                                "IDKOSZT % 28 + 1, %1 FROM koszty")
                     .arg(columns)
                     .arg(Y));
        return thisYear;
    }

    void chooseYear(int year) {
        // The years are appended behind the single entry the box is expected to hold, so 1970
        // lands at index 1 and a year at year - 1969: 1971 is index 2.
        for (int y = 1970; y <= 2100; ++y)
            window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))->addItem(QString::number(y));
        window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))->setCurrentIndex(year - 1969);
        // Entry 0 sets no single month, so the period is the whole year. The handler called next
        // applies both boxes to the lists.
        window->findChild<QComboBox*>(QStringLiteral("CBCurrentMonth"))->setCurrentIndex(0);
        window->CBCurrentMonthChange();
    }
};

TEST_F(MainCommandsTest, DeleteRemovesTheCurrentRowAfterTheQuestionWhenTheSettingsAskForIt) {
    struct Case {
        const char* name;
        bool ask;
        bool yes;
        bool deleted;
    };
    // The cases run one after another on the same list, and two of them remove a row for good, so
    // the number of rows is taken afresh in each round.
    const Case cases[] = {{"answered Tak", true, true, true},
                          {"answered Nie", true, false, false},
                          {"without the question", false, false, true}};
    window->OpenPage("IKoszty");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramConfig.pytajPrzedKasowaniem = c.ask;
        engine::Query& costs = dm->Query(QStringLiteral("DBFKoszty"));
        const int rows = costs.recordCount();
        ASSERT_GT(rows, 2);
        // Record numbers start at 0, so this is the second row. Standing there lets the last check
        // tell a list that stayed put from one reopened on its first row.
        costs.setRecNo(1);
        const qint64 key = costs.fieldByName(QStringLiteral("IDKOSZT")).asInteger();
        // In the case without the question nothing is queued, so a question that appeared all the
        // same would fail the test.
        if (c.ask)
            answer(c.yes);
        window->findChild<ui::SpeedButton*>(QStringLiteral("SBUsun"))->click();
        host.verifyFinished();
        // The table is asked by key, which shows that this very row went or stayed; the record
        // count after it shows that the list followed.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM koszty WHERE IDKOSZT = %1").arg(key)),
                  c.deleted ? 0 : 1);
        EXPECT_EQ(costs.recordCount(), c.deleted ? rows - 1 : rows);
        // A reopened list stands on its first row; an unchanged one where it stood.
        EXPECT_EQ(costs.recNo(), c.deleted ? 0 : 1);
    }
}

TEST_F(MainCommandsTest, DeletingTheChosenVehicleLeavesItsTripsAndResetsTheVehicleFilter) {
    window->ReloadVehicleFilter();
    // The join yields only a vehicle that has trips, without which the unchanged trip count at the
    // end would say nothing.
    const QVariantList vehicle = row(QStringLiteral("SELECT P.IDPOJAZD, P.NRREJ FROM pojazdy AS P JOIN "
                                                    "przejazdy AS T ON T.IDPOJAZD = P.IDPOJAZD LIMIT 1"));
    const QString registration = vehicle.value(1).toString();
    const QString trips = QStringLiteral("SELECT COUNT(*) FROM przejazdy WHERE IDPOJAZD = %1")
                              .arg(vehicle.value(0).toLongLong());
    const qint64 tripCount = scalar(trips);
    ASSERT_GT(tripCount, 0);
    window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))
        ->setCurrentIndex(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->findText(registration));
    // Called directly so that the chosen entry takes effect on the lists; the vehicle list then
    // holds just this one row.
    window->CBPojazdChange();
    window->SBPojazdyClick();
    ASSERT_EQ(dm->Query(QStringLiteral("DBFpojazdy")).recordCount(), 1);

    // No: the filter list is refilled all the same and keeps the vehicle.
    answer(false);
    window->SBUsunClick();
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->currentText(), registration);
    EXPECT_EQ(CurrentVehicleText, registration);

    answer(true);
    window->SBUsunClick();
    // With the vehicle gone, its entry has left the box, the choice falls back to entry 0 and the
    // global text is empty. The vehicle list is no longer narrowed, so it shows the remaining
    // vehicles.
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->currentIndex(), 0);
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->findText(registration), -1);
    EXPECT_TRUE(CurrentVehicleText.isEmpty());
    EXPECT_GT(dm->Query(QStringLiteral("DBFpojazdy")).recordCount(), 0);
    // The trips still carry the key of the deleted vehicle; deleting does not cascade to them.
    EXPECT_EQ(scalar(trips), tripCount);
}

TEST_F(MainCommandsTest, DeleteDoesNothingOnAnEmptyListOrAPageWithoutOne) {
    window->OpenPage("IZuzycie"); // no vehicle chosen: an empty log
    ASSERT_TRUE(dm->Query(QStringLiteral("DBFZuzycie")).isEmpty());
    window->SBUsunClick();
    window->SBStartClick();
    window->SBUsunClick();
    // Neither asked anything: an unscripted question would have failed the test.
    EXPECT_EQ(host.pendingSteps(), 0);
}

TEST_F(MainCommandsTest, DeletingAFuelLogRowRecomputesTheAverageUnderTheList) {
    // Needed before the page opens, because the log has no rows while no vehicle is chosen.
    showFuelLogs();
    ProgramConfig.pytajPrzedKasowaniem = false;
    window->OpenPage("IZuzycie");
    engine::Query& log = dm->Query(QStringLiteral("DBFZuzycie"));
    const int rows = log.recordCount();
    ASSERT_GT(rows, 2);
    const double before = dm->AverageConsumption;
    // The row at the end of the log is the one deleted, and the average without it has to differ
    // from the one before.
    log.last();
    window->SBUsunClick();
    EXPECT_EQ(log.recordCount(), rows - 1);
    EXPECT_NE(dm->AverageConsumption, before);
    // Comparing the label with the new average shows that the text was refreshed too, not just the
    // value behind it.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("srZuzycie"))->text(),
              Fixed2(dm->AverageConsumption));
}

TEST_F(MainCommandsTest, SearchFindsTheTextFromTheFirstRowOnAndWrapsWithANotice) {
    // The table is cut down to three known rows, so the row numbers expected below are fixed:
    // Alternator 0, Bęben 1, Cewka 2.
    exec(QStringLiteral("DELETE FROM magazyn"));
    exec(QStringLiteral("INSERT INTO magazyn (CZESC, UWAGI, ILOSC, PRZYPOMNIJ) VALUES "
                        "('Alternator', 'uszczelka XYZZY-1', 2, 1), ('Bęben', 'ŁOSIE', 12.5, 0), "
                        "('Cewka', 'xyzzy-3', 3, 0)"));
    window->OpenPage("IMagazyn");
    engine::Query& stock = dm->Query(QStringLiteral("DBFMagazyn"));
    ASSERT_EQ(stock.recordCount(), 3);
    // The search texts are written with a comma and adapted to the locale, since the search
    // compares with numbers as they are displayed.
    const QString point = QLocale().decimalPoint();

    struct Press {
        const char* text; // nullptr: the same text again
        int row;          // where the list stands afterwards
        // True when the press runs past the last row without a match; the message appears and the
        // list returns to row 0.
        bool notice;
    };
    // In the first search the opening press examines row 0 itself and stops there. The next one
    // starts behind it and finds row 2, the third finds nothing further and wraps to row 0 with
    // the notice. The fourth goes on from behind row 0 and so reaches row 2 again, not row 0.
    const struct {
        const char* name;
        QList<Press> presses;
    } searches[] = {
        // The first press examines the first row; small letters find capitals.
        {"a to z in either case",
         {{"xyzzy", 0, false}, {nullptr, 2, false}, {nullptr, 0, true}, {nullptr, 2, false}}},
        {"a Polish capital only as a capital", {{"łosie", 0, true}, {"ŁOSIE", 1, false}}},
        {"an empty text matches nothing", {{"", 0, true}}},
        {"numbers as the grid shows them", {{"12,50", 1, false}}},
    };
    for (const auto& search : searches) {
        SCOPED_TRACE(search.name);
        // Starting from the last row makes it visible that opening the search moves the list to
        // its first row.
        stock.last();
        window->findChild<ui::SpeedButton*>(QStringLiteral("SBSzukaj"))->click();
        EXPECT_TRUE(window->FindText->isVisible());
        EXPECT_EQ(stock.recNo(), 0);
        for (const Press& p : search.presses) {
            // A null text leaves the field as it is, which makes the press a find-next. An empty
            // string is not null and does replace the text.
            if (p.text)
                window->FindText->eSzukaj->setText(
                    QString::fromUtf8(p.text).replace(QLatin1Char(','), point));
            // The notice has to be expected before Find is emitted, because the search does not
            // return while the message is open.
            if (p.notice)
                expectNotFound();
            emit window->FindText->Find();
            host.verifyFinished();
            EXPECT_EQ(stock.recNo(), p.row) << (p.text ? p.text : "again");
        }
    }
}

TEST_F(MainCommandsTest, SearchFindsDatesInTheirShownForm) {
    window->OpenPage("IKoszty");
    engine::Query& costs = dm->Query(QStringLiteral("DBFKoszty"));
    ASSERT_GT(costs.recordCount(), 3);
    costs.setRecNo(3);
    // The text is taken as the list displays it, not as the stored whole number.
    const QString shown = costs.fieldByName(QStringLiteral("DATA")).displayText();
    window->SBSzukajClick();
    window->FindText->eSzukaj->setText(shown);
    window->FindTextFind();
    EXPECT_EQ(costs.fieldByName(QStringLiteral("DATA")).displayText(), shown);
    // Opening the search went back to row 0, and an earlier row may carry the same date, so the
    // match can lie before row 3 but never after it.
    EXPECT_LE(costs.recNo(), 3);
}

TEST_F(MainCommandsTest, TotalsOfEmptyListsAreZeroAndAPageWithoutAListAsksForOne) {
    window->SBStartClick();
    window->SBSumaClick();
    EXPECT_TRUE(fSumy->isVisible());
    EXPECT_EQ(fSumy->windowTitle(),
              QStringLiteral("Włącz odpowiednią tabelę i ponownie kliknij \"Przelicz sumy\""));
    EXPECT_EQ(fSumy->SumyGrid->columnCount(), 1);
    // Without a list the grid shrinks to a single column with an empty heading and an empty value.
    EXPECT_EQ(totalsRow(0), QStringList{QString()});
    EXPECT_EQ(totalsRow(1), QStringList{QString()});

    // The sample company has no entries in this year, so all four lists below are empty.
    chooseYear(1971);
    // Amounts are shown with two decimals even when they are zero, while the count in the first
    // column is a plain "0".
    const QString zero = Fixed2(0);
    const struct {
        const char* Button;
        const char* caption;
        QStringList values;
    } cases[] = {
        {"SBKoszty", "Sumy dla tabeli KOSZTY", {"0", zero, zero, zero, zero}},
        {"SBPrzejazdy", "Sumy dla tabeli PRZEJAZDY", {"0", zero, zero}},
        {"SBZuzycie", "Sumy dla tabeli ZUŻYCIE PALIWA", {"0", zero, zero}},
        {"SBOpony", "Sumy dla tabeli OPONY", {"0", zero, zero, zero}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        window->findChild<ui::SpeedButton*>(QString::fromLatin1(c.Button))->click();
        window->findChild<ui::SpeedButton*>(QStringLiteral("SBSuma"))->click();
        EXPECT_EQ(fSumy->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(totalsRow(1), c.values);
    }
    // The grid still shows the tyre list, the last case of the loop, so these headings belong to
    // its four values.
    EXPECT_EQ(totalsRow(0), QStringList({"Ilość opon", "Netto", "VAT", "Brutto"}));

    // The rate list's totals ignore every filter.
    window->SBSlownikiClick();
    window->findChild<QStackedWidget*>(QStringLiteral("SlZakladki"))
        ->setCurrentWidget(window->findChild<QWidget*>("SlStawki"));
    window->SBSumaClick();
    // The year 1971 is still chosen and would empty a list that follows the filters, yet the count
    // is that of the whole table.
    EXPECT_EQ(totalsRow(1),
              QStringList{QString::number(scalar(QStringLiteral("SELECT COUNT(*) FROM stawki")))});
}

TEST_F(MainCommandsTest, CostTotalsFollowEveryFilterOfTheCostPage) {
    // Grouping with the largest count first picks the vehicle with the most fuel costs, so that
    // some are likely to be left once the year is applied as well.
    const QVariantList vehicle =
        row(QStringLiteral("SELECT B.IDPOJAZD, B.NRREJ FROM koszty AS A JOIN pojazdy AS B ON A.IDPOJAZD = "
                           "B.IDPOJAZD WHERE ISFUEL = 'T' "
                           "GROUP BY B.IDPOJAZD, B.NRREJ ORDER BY COUNT(*) DESC"));
    window->ReloadVehicleFilter();
    window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))
        ->setCurrentIndex(
            window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->findText(vehicle.value(1).toString()));
    window->CBPojazdChange();
    chooseYear(TestDay.year());
    window->OpenPage("IKoszty");
    // The third filter, after the vehicle and the year; the expected query below combines the same
    // three conditions.
    window->findChild<QCheckBox*>(QStringLiteral("filtrIsFuel"))->click();
    window->SBSumaClick();

    const int Y = TestDay.year() * 10000;
    const QVariantList expected =
        row(QStringLiteral(
                "SELECT COUNT(*), SUM(WARTNETTO), SUM(WARTVAT), SUM(WARTBRUTTO), SUM(FUEL) FROM koszty "
                "WHERE ISFUEL = 'T' AND IDPOJAZD = %1 AND DATA > %2 AND DATA < %3")
                .arg(vehicle.value(0).toLongLong())
                .arg(Y)
                .arg(Y + 1300));
    // With no matching cost the sums would be null, and the comparison would only be one of zeros.
    ASSERT_GT(expected.value(0).toInt(), 0);
    // The count is a whole number and stays unformatted; columns 1 to 4 are the sums and get two
    // decimals.
    QStringList values{expected.value(0).toString()};
    for (int i = 1; i < 5; ++i)
        values << Fixed2(expected.value(i).toDouble());
    EXPECT_EQ(totalsRow(1), values);
    // The totals and the visible list must agree on the number of rows, since both answer to the
    // same filters.
    EXPECT_EQ(totalsRow(1).first().toInt(), dm->Query(QStringLiteral("DBFKoszty")).recordCount());
}

TEST_F(MainCommandsTest, TripAndFuelLogTotalsWalkTheListAndLeaveItOnItsRow) {
    window->OpenPage("IPrzejazdy");
    engine::Query& trips = dm->Query(QStringLiteral("DBFPrzejazdy"));
    ASSERT_GT(trips.recordCount(), 3);
    double amounts = 0;
    // The expected sum is built from the displayed amounts, row by row, and the loop leaves the
    // list at its end.
    for (trips.first(); !trips.eof(); trips.next())
        amounts += ui::parseNumber(trips.fieldByName(QStringLiteral("KWOTA")).displayText());
    ASSERT_GT(amounts, 0);
    // The third row, neither the first nor the last, so a walk that forgot to return would be
    // noticed.
    trips.setRecNo(2);
    const qint64 current = trips.fieldByName(QStringLiteral("IDPRZEJAZD")).asInteger();
    window->SBSumaClick();
    EXPECT_EQ(fSumy->Cell(0, 1), QString::number(trips.recordCount()));
    EXPECT_EQ(fSumy->Cell(2, 1), Fixed2(amounts));
    EXPECT_EQ(trips.fieldByName(QStringLiteral("IDPRZEJAZD")).asInteger(), current);
    // Controls still disabled after the walk would leave the grid cut off from later moves of the
    // list.
    EXPECT_FALSE(trips.controlsDisabled());

    showFuelLogs();
    window->OpenPage("IZuzycie");
    engine::Query& log = dm->Query(QStringLiteral("DBFZuzycie"));
    ASSERT_GT(log.recordCount(), 2);
    // The expected figure is LICZNIK of the last row minus LICZNIK of the first, not a sum over
    // the rows, so both ends are read before the list is put on row 1.
    log.last();
    const double last = log.fieldByName(QStringLiteral("LICZNIK")).asFloat();
    log.first();
    const double first = log.fieldByName(QStringLiteral("LICZNIK")).asFloat();
    log.setRecNo(1);
    const int date = int(log.fieldByName(QStringLiteral("DATA")).asInteger());
    window->SBSumaClick();
    EXPECT_EQ(fSumy->Cell(2, 1), Fixed2(last - first));
    EXPECT_EQ(log.fieldByName(QStringLiteral("DATA")).asInteger(), date);
    EXPECT_EQ(log.recNo(), 1);
}

// Pictures of the find dialog, of the totals of the cost list and of the list sorted by a title click,
// to be looked at: written only when DROVANA_SHOTS names a folder (scripts/screenshots.sh).
TEST_F(MainCommandsTest, ScreenshotsOfTheFindDialogTheTotalsAndASortedList) {
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    window->OpenPage("IKoszty");
    window->SBSzukajClick();
    window->FindText->eSzukaj->setText(QStringLiteral("paliwo"));
    // Neither window blocks the other, so the find dialog and the totals can be open together for
    // both pictures.
    window->SBSumaClick();
    QApplication::processEvents();
    EXPECT_TRUE(window->FindText->grab().save(folder + QStringLiteral("/FindText.png")));
    EXPECT_TRUE(fSumy->grab().save(folder + QStringLiteral("/fSumy-koszty.png")));
    // A fixed size keeps the pictures comparable from run to run.
    window->resize(1280, 800);
    window->GridTitleClick(window->findChild<ui::DBGrid*>("KosztyGrid"), QStringLiteral("WARTBRUTTO"));
    QApplication::processEvents();
    EXPECT_TRUE(window->grab().save(folder + QStringLiteral("/IKoszty-sorted.png")));
}

TEST_F(MainCommandsTest, CsvExportWritesTheGridAsShownAndLeavesTheCurrentRow) {
    window->OpenPage("IKoszty");
    engine::Query& costs = dm->Query(QStringLiteral("DBFKoszty"));
    costs.setRecNo(2);
    const qint64 key = costs.fieldByName(QStringLiteral("IDKOSZT")).asInteger();
    // Quotes, the separator and a line break in one value are what a CSV writer has to quote;
    // char(10) puts the line break in.
    exec(QStringLiteral("UPDATE koszty SET NAZWATOWAR = 'olej \"5W30\"; 4 l' || char(10) || 'i filtr' "
                        "WHERE IDKOSZT = %1")
             .arg(key));
    // The update went past the list, so it is read again and then put back on the edited row by
    // its key.
    dm->OpenList(QStringLiteral("DBFKoszty"));
    dm->Locate(QStringLiteral("DBFKoszty"), key);
    const int current = costs.recNo();

    const QString file = home() + QStringLiteral("/koszty.csv");
    // The file name and the closing message are both queued before the click, as the export asks
    // for one and then shows the other.
    host.expectSaveFileName(file);
    host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) {
        EXPECT_EQ(infoForm->napis1->text(), QStringLiteral("Eksport zakończony poprawnie"));
        d.close();
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBcsv"))->click();
    host.verifyFinished();
    EXPECT_EQ(costs.recNo(), current);
    // Without a translation for it the proposed name is its key.
    EXPECT_EQ(host.proposedPaths(), QStringList{QStringLiteral("file_name.csv")});

    QString error;
    TcsvSheet sheet;
    // Reading the file back with the import's own reader undoes the quoting, so values can be
    // compared directly with the grid.
    ASSERT_EQ(ReadCsvFile(file, QLatin1Char(';'), sheet, error), TcsvRead::Read);
    const QAbstractItemModel* model = window->findChild<ui::DBGrid*>("KosztyGrid")->model();
    // One line more than there are records, for the headings.
    ASSERT_EQ(sheet.Rows.size(), costs.recordCount() + 1);
    EXPECT_EQ(sheet.Rows.at(0).size(), model->columnCount());
    EXPECT_EQ(sheet.Rows.at(0).at(1), model->headerData(1, Qt::Horizontal).toString());
    for (int c = 0; c < model->columnCount(); ++c)
        EXPECT_EQ(sheet.Rows.at(current + 1).at(c), model->index(current, c).data().toString()) << c;
    // The cells are joined so that the text is found whatever column it stands in, with the line
    // break kept inside the value.
    EXPECT_TRUE(sheet.Rows.at(current + 1).join(QLatin1Char('|')).contains("olej \"5W30\"; 4 l\ni filtr"));

    // An unwritable file is reported, nothing else changes.
    host.expectSaveFileName(home() + QStringLiteral("/brak/koszty.csv"));
    host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) {
        EXPECT_EQ(infoForm->napis1->text(), QStringLiteral("Nie udało się wyeksportować danych"));
        d.close();
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBcsv"))->click();
}

// The cost page reads its list in batches; every command over the list answers as it does on the whole
// list read at once.
TEST_F(MainCommandsTest, CommandsOnACostListReadInBatchesAnswerAsOnTheWholeList) {
    const QString thisYear = fillCostsOfThisYear();
    const qint64 searched = scalar(
        QStringLiteral("SELECT IDKOSZT FROM koszty WHERE %1 ORDER BY DATA DESC LIMIT 1").arg(thisYear));
    // Gives one row a text to search for and a key to locate, both used by the commands below.
    exec(QStringLiteral("UPDATE koszty SET NAZWATOWAR = 'Szukany XYZZY' WHERE IDKOSZT = %1").arg(searched));
    chooseYear(TestDay.year());
    engine::Query& costs = dm->Query(QStringLiteral("DBFKoszty"));
    // A copy, not a reference: sorting changes the list's parameter, and every round starts by
    // putting this state back.
    const TqueryParam order = dm->Param(QStringLiteral("CostListParam"));

    using Command = std::function<QString()>;
    // Each command sums up its effect in one text, such as a row number, a line of totals or a
    // whole file, so the two runs can be compared as strings. The lambdas capture by reference and
    // act on the list as it stands when they are called.
    const std::vector<std::pair<const char*, Command>> commands = {
        {"record count", [&] { return QString::number(costs.recordCount()); }},
        {"locate after an edit",
         [&] {
             // The answer holds the row of the list and the row of the grid, so a grid left behind
             // shows up as a difference.
             dm->Locate(QStringLiteral("DBFKoszty"), searched);
             return QStringLiteral("%1 %2")
                 .arg(costs.recNo())
                 .arg(window->findChild<ui::DBGrid*>("KosztyGrid")->currentIndex().row());
         }},
        {"locate a key not shown",
         [&] {
             // No row has the key -1, so what is compared is where the list stands after a miss.
             dm->Locate(QStringLiteral("DBFKoszty"), -1);
             return QString::number(costs.recNo());
         }},
        {"search to the end",
         [&] {
             window->findChild<ui::SpeedButton*>(QStringLiteral("SBSzukaj"))->click();
             window->FindText->eSzukaj->setText(QStringLiteral("xyzzy"));
             emit window->FindText->Find();
             window->FindText->hide();
             return QString::number(costs.recNo());
         }},
        {"totals",
         [&] {
             window->SBSumaClick();
             return totalsRow(1).join(QLatin1Char('|'));
         }},
        {"sort by a column",
         [&] {
             emit window->findChild<ui::DBGrid*>("KosztyGrid")->titleClicked(QStringLiteral("WARTBRUTTO"));
             const QString first = costs.fieldByName(QStringLiteral("IDKOSZT")).asString();
             // Going to the last row brings in the far end of the sort order, so the answer covers
             // both ends of the list.
             costs.last();
             return first + QLatin1Char(' ') + costs.fieldByName(QStringLiteral("IDKOSZT")).asString();
         }},
        {"CSV export",
         [&] {
             const QString file = home() + QStringLiteral("/koszty.csv");
             // Without this, a failed export would leave the file of the previous round to be read
             // as if it were new. A file that cannot be opened gives an empty answer, which the
             // check for empty answers rejects.
             QFile::remove(file);
             host.expectSaveFileName(file);
             host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) { d.close(); });
             window->findChild<ui::SpeedButton*>(QStringLiteral("SBcsv"))->click();
             QFile written(file);
             return written.open(QIODevice::ReadOnly) ? QString::fromUtf8(written.readAll()) : QString();
         }},
    };
    window->OpenPage("IKoszty");
    for (const auto& [name, command] : commands) {
        SCOPED_TRACE(name);
        // Indexed by the flag itself: answers[1] comes from the list read whole, answers[0] from
        // the one read in batches.
        QString answers[2];
        for (const bool whole : {true, false}) {
            dm->Param(QStringLiteral("CostListParam")) = order;
            exec(QStringLiteral("UPDATE koszty SET DATA = DATA WHERE 1 = 0")); // the list is read anew
            dm->OpenList(QStringLiteral("DBFKoszty"));
            // In the other round there must still be rows to read, otherwise both rounds would
            // test the same thing.
            if (whole)
                costs.fetchAll();
            else
                ASSERT_TRUE(costs.canFetchMore());
            answers[whole] = command();
            host.verifyFinished();
        }
        EXPECT_EQ(answers[false], answers[true]);
        // Two empty answers would be equal too, so equality alone is not enough.
        EXPECT_FALSE(answers[true].isEmpty());
    }
}

namespace {

// sendEvent delivers at once and returns after the widget has handled the key, so the effect can
// be checked on the next line. It does not take the event over, which is why a local object will
// do.
void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(widget, &press);
}

// Ends only when the list has no more to fetch, which holds for a complete list and also for one
// whose reading failed. There is no time limit.
void WaitForTheRest(engine::Query& list) {
    while (list.canFetchMore())
        QApplication::processEvents();
}

} // namespace

// The last-record key, End and a scroll to the bottom of a list still being read read the rest at once,
// under a busy cursor, and stand on the true last row; find-next after the key finds nothing to do.
TEST_F(MainCommandsTest, TheLastRecordKeysGoToTheEndOfAListStillBeingReadWhereFindNextDoesNothing) {
    fillCostsOfThisYear();
    chooseYear(TestDay.year());
    window->OpenPage("IKoszty");
    engine::Query& costs = dm->Query(QStringLiteral("DBFKoszty"));
    auto* grid = window->findChild<ui::DBGrid*>("KosztyGrid");
    // Every batch is and-ed into this flag, so a single one that arrives without the wait cursor
    // turns it false until it is set again.
    bool busy = true;
    QObject::connect(&costs, &engine::Query::rowsFetched, [&busy] {
        // The pointer is null while no override cursor is set, so it is tested before its shape is
        // read.
        busy = busy && QApplication::overrideCursor() &&
               QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    });
    const std::pair<const char*, std::function<void()>> moves[] = {
        {"Ctrl+End", [&] { PressKey(grid, Qt::Key_End, Qt::ControlModifier); }},
        {"End", [&] { PressKey(grid, Qt::Key_End); }},
        {"scroll to the bottom",
         [&] { grid->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum); }},
    };
    for (const auto& [name, move] : moves) {
        SCOPED_TRACE(name);
        exec(QStringLiteral("UPDATE koszty SET DATA = DATA WHERE 1 = 0")); // the list is read anew
        dm->OpenList(QStringLiteral("DBFKoszty"));
        ASSERT_TRUE(costs.canFetchMore());
        // Set again after OpenList, because the first batch read there does not have to come under
        // the busy cursor.
        busy = true;
        move();
        EXPECT_TRUE(busy);
        // No override cursor may remain, or the pointer would stay busy after the move.
        EXPECT_FALSE(QApplication::overrideCursor());
        EXPECT_FALSE(costs.canFetchMore());
        // Rows count from 0, so the last of 900 has the number 899.
        EXPECT_EQ(costs.recNo(), costs.recordCount() - 1);
        EXPECT_EQ(grid->currentIndex().row(), costs.recNo());
        // One step short of the maximum is still accepted as the bottom.
        EXPECT_GE(grid->verticalScrollBar()->value(), grid->verticalScrollBar()->maximum() - 1);
    }

    // Find-next on a list just moved to its end: nothing happens, no message, no move.
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBSzukaj"))->click();
    window->FindText->eSzukaj->setText(QStringLiteral("nie ma takiego tekstu"));
    exec(QStringLiteral("UPDATE koszty SET DATA = DATA WHERE 1 = 0"));
    dm->OpenList(QStringLiteral("DBFKoszty"));
    ASSERT_TRUE(costs.canFetchMore());
    PressKey(grid, Qt::Key_End, Qt::ControlModifier);
    const int last = costs.recNo();
    // No message is expected here, so a notice that the text was not found would fail the test.
    emit window->FindText->Find();
    host.verifyFinished();
    EXPECT_EQ(costs.recNo(), last);
    EXPECT_EQ(grid->currentIndex().row(), last);
    window->FindText->hide();
}

// The schedule read in key order, a page near the end of its file damaged: the rest of the list fails after
// its first rows. The failure is told once, with the list's code, when it happens; the rows read stay and
// the grid and the list stand on the same row; the export refuses a part of the list; Delete removes the
// highlighted row.
TEST_F(MainCommandsTest, AListWhoseRestFailsToReadTellsItOnceAndActsOnTheHighlightedRow) {
    constexpr int Rows = 4000;
    exec(QStringLiteral("DELETE FROM terminy"));
    // Numbers 1 to 4000 come from the recursive query. hex(zeroblob(150)) is 300 zeros; each
    // becomes the five characters "opis ", and the 1500 characters are cut to 250. This filler
    // makes the rows wide, so that the table spreads over many pages of its file.
    exec(QStringLiteral(
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
             "INSERT INTO terminy (DATAOD, DATADO, RODZAJTERMINU, IDPOJAZDU, SPRODDO, NREW, "
             "KONTRAHENT, OPIS, LICZTERM) SELECT 20240101, 20241231, 0, 0, 'F', '', "
             "'kontrahent ' || i, substr(replace(hex(zeroblob(150)), '0', 'opis '), 1, 250) || i, 0 "
             "FROM n")
             .arg(Rows));
    // The keys run on without gaps from here, so row r of the list in key order has the key first
    // + r.
    const qint64 first = scalar(QStringLiteral("SELECT MIN(IDTERMINU) FROM terminy"));
    const QString table = dm->DatabaseFirma.tableFilePath(QStringLiteral("terminy"));
    // The engine lets go of its files before the table is altered from outside.
    dm->DatabaseFirma.releaseFiles();
    {
        // ReadWrite keeps the existing contents, which WriteOnly would cut off. The block closes
        // the file before the list is opened.
        QFile damaged(table);
        ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
        const qint64 pages = damaged.size() / 4096;
        // Whole pages are counted first, so the result is a page start plus 1000: with 300 pages
        // it is page 255, offset 255 * 4096 + 1000 = 1045480. The 64 bytes written there lie
        // inside that one page.
        ASSERT_TRUE(damaged.seek(pages * 85 / 100 * 4096 + 1000));
        ASSERT_EQ(damaged.write(QByteArray(64, '\x5a')), 64);
    }
    // Without a period the list covers all the rows, whatever year the test runs in.
    dm->Param(QStringLiteral("ScheduleListParam")).PeriodFilter.clear();
    engine::Query& schedule = dm->Query(QStringLiteral("DBFTerminarz"));
    auto* grid = window->findChild<ui::DBGrid*>("TerminarzGrid");
    const auto expectFailureTold = [this] {
        host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) {
            EXPECT_TRUE(infoForm->napis1->text().contains(QStringLiteral("terminy.DB")))
                << infoForm->napis1->text().toStdString();
            d.close();
        });
    };
    // Counts how often the code stands in the error log; a log that does not exist counts as 0.
    const auto toldInLog = [] {
        QFile log(ErrorLogFileName());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()).count("[0000044031]") : 0;
    };

    // Queued before the page opens, since the failure may come at any time from then until the
    // reading has ended.
    expectFailureTold();
    window->OpenPage("ITerminarz");
    ASSERT_TRUE(schedule.active());
    WaitForTheRest(schedule);
    host.verifyFinished();
    ASSERT_TRUE(schedule.fetchHasFailed());
    const int read = schedule.fetchedCount();
    // The reading got well past its start but not to the end, so there are both rows to keep and
    // rows that never came.
    EXPECT_GT(read, 256);
    EXPECT_LT(read, Rows);
    EXPECT_EQ(toldInLog(), 1);

    // The rows read answer as before, told no more; the grid and the list stand on one row.
    for (const int row : {20, 300, read - 1, 20}) {
        grid->setCurrentIndex(grid->model()->index(row, 1));
        EXPECT_EQ(schedule.recNo(), row);
        EXPECT_EQ(schedule.fieldByName(QStringLiteral("IDTERMINU")).asInteger(), first + row);
    }
    // On a list whose reading has failed, the end is the last row read. The key must not start the
    // reading again, which the unchanged count in the log confirms.
    PressKey(grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(schedule.recNo(), read - 1);
    EXPECT_EQ(grid->currentIndex().row(), read - 1);
    grid->setCurrentIndex(grid->model()->index(20, 1));
    EXPECT_EQ(toldInLog(), 1);

    // Search and export need the whole list: they say they cannot have it.
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBSzukaj"))->click();
    window->FindText->eSzukaj->setText(QStringLiteral("nie ma takiego tekstu"));
    // A search for a text that is not there has to go through all rows, so it runs into the
    // missing rest and reports that instead of "not found".
    expectFailureTold();
    emit window->FindText->Find();
    host.verifyFinished();
    window->FindText->hide();
    // The search moved the list, so row 20 is highlighted again for the deletion below.
    grid->setCurrentIndex(grid->model()->index(20, 1));
    const QString file = home() + QStringLiteral("/terminy.csv");
    {
        // An older export lies at the chosen path; a refused export must leave its contents as
        // they are. The block closes the file so that the text is on disk before the click.
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("stary eksport\n");
    }
    host.expectSaveFileName(file);
    host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) {
        EXPECT_EQ(infoForm->napis1->text(), QStringLiteral("Nie udało się wyeksportować danych"));
        d.close();
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBcsv"))->click();
    host.verifyFinished();
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), QByteArray("stary eksport\n"));
    }

    // Delete takes the highlighted row, but a table judged damaged takes no write: that is told, and
    // neither the highlighted row nor the first one goes.
    EXPECT_EQ(schedule.recNo(), 20);
    // Two dialogs in a row: the usual question, answered yes, and then the refusal that names the
    // damage.
    answer(true);
    host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) {
        EXPECT_TRUE(infoForm->napis1->text().contains(QStringLiteral("uszkodzony")))
            << infoForm->napis1->text().toStdString();
        d.close();
    });
    window->findChild<ui::SpeedButton*>(QStringLiteral("SBUsun"))->click();
    // Any reading the attempt started is brought to its end before the table is queried.
    WaitForTheRest(schedule);
    host.verifyFinished();
    const QString count = QStringLiteral("SELECT COUNT(*) FROM terminy WHERE IDTERMINU = %1");
    // The highlighted row 20 has the key first + 20. The key of row 0 is checked too, as that is
    // the row a list that had jumped to its start would have offered for deletion.
    EXPECT_EQ(scalar(count.arg(first + 20)), 1);
    EXPECT_EQ(scalar(count.arg(first)), 1);
}
