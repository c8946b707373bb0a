/*
 * Drives the CSV import windows for costs and fuel through their own widgets and checks grid,
 * message boxes, buttons and database rows. A test writes a sheet, loads it, maps its columns to
 * the combos, verifies and then imports, and the buttons open up in that order. A dialog the
 * window is going to raise is queued on host before the call that raises it, in order of
 * appearance, and its handler presses a button or closes the box. The refusal test calls LoadFile
 * directly, without the file dialog, to run the same odd files through four windows.
 */
#include "core/test_DataBaseFixture.h"
#include "core/uQuestionForm.h"
#include "platform/ui/SpeedButton.h"
#include "reports/uImportKoszty.h"
#include "reports/uImportZuzycie.h"

#include "support/Files.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

class ImportWindowTest : public DataBaseTest {
protected:
    // No test here inserts the vehicle WA 5287K that the sheets name, so the tests lean on the
    // data of this template company.
    TemplateCompany::Kind kind() const override { return TemplateCompany::Kind::Demo; }
    void SetUp() override {
        DataBaseTest::SetUp();
        // Starting an import asks for confirmation through questionForm, so the form is created
        // here, once the base fixture is up.
        CreateForm(questionForm);
    }
    // Writes to the same path on each call, and WriteOnly truncates, so a later sheet replaces the
    // earlier one under an unchanged name. The local QFile is closed on return, which puts the
    // bytes on disk before the caller hands the name to a window.
    QString file(const QByteArray& bytes) {
        const QString name = home() + QStringLiteral("/import.csv");
        QFile out(name);
        out.open(QIODevice::WriteOnly);
        out.write(bytes);
        return name;
    }
};

TEST_F(ImportWindowTest, ASpreadsheetFileInWindows1250ImportsThroughTheWindow) {
    TfImportKoszty window;
    window.show();
    EXPECT_FALSE(window.zweryfikuj->isEnabled());
    // Saved by a Polish spreadsheet program: Windows-1250, ";", CR LF, a header line.
    host.expectOpenFileName(file("Data;Nr rej.;Rodzaj\r\n01-12-2031;WA 5287K;Op\xB3"
                                 "ata drogowa\r\n"
                                 "02-12-2031;WA 5287K;Myjnia \"Pod Lasem\"\r\n"));
    // The click takes the file name queued just above; queued later, the name would come too late
    // for it.
    window.SpeedButton1Click();
    // Three columns of the file, then the window's own two: the status at index 3 and the error
    // text at index 4.
    ASSERT_EQ(window.CSV->columnCount(), 5);
    // Byte B3 is ł in Windows-1250. The literal above is split right after it, because a hex
    // escape would swallow the following "a" as one more digit. Row 1 is the first data row here,
    // as the header line fills row 0.
    EXPECT_EQ(window.CSV->item(1, 2)->text(), "Opłata drogowa");
    // The status column shows its whole title.
    const QHeaderView* header = window.CSV->horizontalHeader();
    EXPECT_GE(window.CSV->columnWidth(3),
              header->fontMetrics().horizontalAdvance(window.CSV->horizontalHeaderItem(3)->text()) + 8);
    // Combo item 0 maps no column, so item n stands for the sheet's column n counted from 1: date,
    // registration, kind of cost.
    window.Mapping[0]->setCurrentIndex(1);
    window.Mapping[1]->setCurrentIndex(2);
    window.Mapping[2]->setCurrentIndex(3);
    // Takes the header line out of the work, which leaves two data rows, the number the summary
    // gives below.
    window.pominPierwszy->setChecked(true);
    EXPECT_FALSE(window.rozpocznij->isEnabled());

    QString shown;
    // The handler runs inside the click below, so it keeps the text in shown for the check
    // afterwards and closes the box to let the click return.
    host.expectDialog(QStringLiteral("infoForm"), [&shown](QDialog& box) {
        shown = static_cast<TinfoForm&>(box).napis1->text();
        box.close();
    });
    window.zweryfikujClick();
    EXPECT_EQ(shown, "Nie wykryto problemów. Arkusz .CSV wydaje się być poprawny.");
    EXPECT_TRUE(window.rozpocznij->isEnabled());

    // Two boxes come in turn, the question and then the summary. SpeedButton1 is the answer that
    // lets the import go on.
    host.expectDialog(QStringLiteral("questionForm"),
                      [](QDialog& box) { static_cast<TquestionForm&>(box).SpeedButton1->click(); });
    host.expectDialog(QStringLiteral("infoForm"), [&shown](QDialog& box) {
        shown = static_cast<TinfoForm&>(box).napis1->text();
        box.close();
    });
    window.rozpocznijClick();
    EXPECT_EQ(shown, "Operacja zakończona. Dodano wierszy: 2.");
    // Dates are stored as whole numbers, year first: 01-12-2031 becomes 20311201. The second value
    // shows that quotes inside an unquoted cell reach the table as they are.
    EXPECT_EQ(column("SELECT RODZWYD FROM koszty WHERE DATA IN (20311201, 20311202) ORDER BY DATA"),
              (QStringList{"Opłata drogowa", "Myjnia \"Pod Lasem\""}));
    EXPECT_EQ(window.CSV->item(1, 3)->text(), "Ok");

    // With the variable unset this does nothing; it never decides whether the test passes.
    if (const QByteArray shots = qgetenv("DROVANA_SHOTS"); !shots.isEmpty())
        window.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/import-kosztow.png"));
}

// An import while another user writes the table (a second import, say) waits for the engine's limit, then
// says who holds the table, in the summary and in every row, and writes nothing.
TEST_F(ImportWindowTest, AnImportThatWaitsForAnotherUserSaysThatItHoldsTheTable) {
    TfImportKoszty window;
    window.show();
    // There is no header line this time, so grid rows 0 and 1 are both data.
    host.expectOpenFileName(file("01-12-2031;WA 5287K;Myjnia\r\n02-12-2031;WA 5287K;Myjnia\r\n"));
    window.SpeedButton1Click();
    for (int i = 0; i < 3; ++i)
        window.Mapping[i]->setCurrentIndex(i + 1);
    QString shown;
    // Queues a handler for one box per call, so it is called twice: verification and import each
    // end in an info box. Both write to the same shown, and the later text replaces the earlier.
    const auto keepShown = [this, &shown] {
        host.expectDialog(QStringLiteral("infoForm"), [&shown](QDialog& box) {
            shown = static_cast<TinfoForm&>(box).napis1->text();
            box.close();
        });
    };
    keepShown();
    window.zweryfikujClick();
    // The sheet itself must be faultless, or the errors checked below could not be put down to the
    // busy table. The box text is printed if it is not.
    ASSERT_FALSE(window.HasErrors) << shown.toStdString();

    OtherUser other(company, password);
    {
        // Lives until the closing brace, so the other user holds koszty during the whole of
        // rozpocznijClick and has let go before the rows are counted.
        engine::Transaction importing(other.db, {QStringLiteral("koszty")});
        host.expectDialog(QStringLiteral("questionForm"),
                          [](QDialog& box) { static_cast<TquestionForm&>(box).SpeedButton1->click(); });
        keepShown();
        window.rozpocznijClick();
    }
    const QString inUse = QStringLiteral(
        "Inny użytkownik pracuje właśnie z tabelą koszty.DB. Odczekaj chwilę i spróbuj ponownie.");
    // The summary joins three parts: the general notice of errors, the reason with the table's
    // name, and the count of rows added, here 0.
    EXPECT_EQ(shown,
              QStringLiteral("Operacja zakończona Podczas importu pojawiły się błędy. Prosze sprawdzić ich "
                             "opis w tabeli .CSV. ") +
                  inUse + QStringLiteral(" Dodano wierszy: 0."));
    // Both rows carry the reason, not just the one the import was at when the wait ran out.
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(window.CSV->item(r, 3)->text(), "Błędy");
        EXPECT_EQ(window.CSV->item(r, 4)->text(), inUse);
    }
    // Counted after the other user's transaction has ended. A row written in spite of the reported
    // failure would show here.
    EXPECT_EQ(column("SELECT COUNT(*) FROM koszty WHERE DATA IN (20311201, 20311202)"), QStringList{"0"});

    if (const QByteArray shots = qgetenv("DROVANA_SHOTS"); !shots.isEmpty())
        window.grab().save(QString::fromLocal8Bit(shots) +
                           QStringLiteral("/import-kosztow-tabela-zajeta.png"));
}

TEST_F(ImportWindowTest, FuelKindComboOffersItsFixedChoicesFirst) {
    TfImportZuzycieKm window;
    window.show();
    host.expectOpenFileName(file("15-12-2031;WA 5287K;10;20\n"));
    window.SpeedButton1Click();
    // Two fixed items stand before the four columns of the sheet, so this combo has 6 items and
    // its first file column sits at index 2, not 1.
    EXPECT_EQ(window.Mapping[2]->count(), 2 + 4);
    EXPECT_EQ(window.Mapping[2]->itemText(1), "Gaz LPG");
    EXPECT_EQ(window.Mapping[0]->itemText(0), "Brak danych");
    // A second file of as many columns keeps the mapping; another width resets it.
    window.Mapping[0]->setCurrentIndex(1);
    // The name is the same as before and only the bytes differ, so it is the number of columns,
    // still four, that keeps the mapping.
    host.expectOpenFileName(file("16-12-2031;WA 5287K;11;21\n"));
    window.SpeedButton1Click();
    EXPECT_EQ(window.Mapping[0]->currentIndex(), 1);
    // Two columns instead of four: the mapping falls back to item 0, "Brak danych".
    host.expectOpenFileName(file("16-12-2031;WA 5287K\n"));
    window.SpeedButton1Click();
    EXPECT_EQ(window.Mapping[0]->currentIndex(), 0);
}

// A file without a row to import says so at verification, and importing stays out of reach.
TEST_F(ImportWindowTest, AFileWithoutRowsSaysSoAndImportsNothing) {
    TfImportZuzycie window;
    window.show();
    // SkipFirst belongs to the header-only case: its single line is ticked away, which leaves
    // nothing to import. The blank-line case has two line ends and still counts as no rows.
    const struct {
        const char* What;
        QByteArray Bytes;
        bool SkipFirst;
    } files[] = {{"empty", "", false},
                 {"header only", "Data;Pojazd;Litry\r\n", true},
                 {"blank lines", "\r\n\r\n", false}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.What);
        host.expectOpenFileName(file(f.Bytes));
        window.SpeedButton1Click();
        // Set in each round, because one window serves all three files and would keep the tick of
        // the round before.
        window.pominPierwszy->setChecked(f.SkipFirst);
        QString shown;
        host.expectDialog(QStringLiteral("infoForm"), [&shown](QDialog& box) {
            // The box title goes in front of the text, so the comparison below covers "Uwaga" as
            // well as the message.
            shown = box.windowTitle() + ": " + static_cast<TinfoForm&>(box).napis1->text();
            box.close();
        });
        // Calls the handler itself and not the button, so verification runs whether or not the
        // button is enabled for a sheet without rows.
        window.zweryfikujClick();
        EXPECT_EQ(shown, "Uwaga: Arkusz .CSV nie zawiera wierszy do zaimportowania.");
        EXPECT_FALSE(window.rozpocznij->isEnabled());
        EXPECT_FALSE(window.zapisz->isEnabled());
    }
}

namespace {

// Longer than this is a hang: a refused sheet ends far sooner.
constexpr qint64 HangMs = 10000;

} // namespace

// Whatever the chosen file turns out to be, each import window ends the load quickly, keeps nothing of a
// file it refuses and says what is wrong; a link to a regular sheet, chosen in the dialog, is read.
TEST_F(ImportWindowTest, WhatIsNoSheetIsRefusedQuicklyAndNothingOfItStays) {
    // shared holds the files the windows open; outside holds a sheet that is reached only through
    // a link. Its bytes are compared at the end, since loading must not change it.
    const QString shared = makeDir(QStringLiteral("udostepniony"));
    const QString outside = makeDir(QStringLiteral("poza"));
    const QByteArray good = "15-12-2031;WA 5287K;10;20\n16-12-2031;WA 5287K;11;21\n";
    const QString foreign = outside + QStringLiteral("/cudzy.csv");
    putBytes(foreign, good);
    putBytes(shared + QStringLiteral("/dobry.csv"), good);
    // Returns a function that makes the link later, once the case has its path. The target is
    // captured by value because the argument may be a temporary that is gone by then. ASSERT_
    // needs a function returning void, which these lambdas are, and a failure leaves the lambda
    // only.
    const auto link = [](const QString& target) {
        return [target](const QString& p) { ASSERT_TRUE(QFile::link(target, p)); };
    };
    const auto bytes = [](const QByteArray& content) {
        return [content](const QString& p) { putBytes(p, content); };
    };
    const auto fifo = [](const QString& p) {
        ASSERT_EQ(::mkfifo(QFile::encodeName(p).constData(), 0600), 0);
    };
    QByteArray rows;
    // Runs up to and including MaxCsvRows, so the sheet is one line over the limit: 100 001 lines
    // for the 100 000 of the message.
    for (int r = 0; r <= MaxCsvRows; ++r)
        rows += "x\n";
    // Rows of 30 cells, a few more than the cells allowed.
    QByteArray cells;
    // 29 separators make 30 cells. With 2 000 000 cells allowed, 2 000 000 / 30 gives 66 666, so
    // 66 667 rows hold 2 000 010 cells. Both the rows and the 30 columns stay under their own
    // limits, so the cell limit alone can refuse this sheet.
    for (qint64 r = 0; r <= MaxCsvCells / 30; ++r)
        cells += QByteArray(29, ';') + "\r\n";
    // The start of the message when a file is refused for its format. A file that cannot be opened
    // gets another text, and the loop below tells the two apart by this prefix.
    const QString refused =
        QStringLiteral("Wystąpił nieoczekiwany błąd. Orginalny komunikat: Niepoprawny format "
                       "arkusza .CSV: ");
    const QString notRegular = refused + "plik nie jest zwykłym plikiem";
    const struct {
        const char* What;
        // Makes the case's file, link, folder or FIFO at the path it is given.
        std::function<void(const QString&)> Make;
        // Tells the helper thread that opening this path could block until a writer comes.
        bool Fifo;
        QString Box;   // the error box, empty when the sheet is read
        int Rows;      // of a sheet read
        QString First; // its first cell as the grid shows it
    } cases[] = {
        {"FIFO", fifo, true, notRegular, 0, {}},
        {"link to a FIFO",
         [&](const QString& p) {
             fifo(p + ".fifo");
             link(p + ".fifo")(p);
         },
         true,
         notRegular,
         0,
         {}},
        {"link to /dev/zero", link(QStringLiteral("/dev/zero")), false, notRegular, 0, {}},
        {"folder", [](const QString& p) { ASSERT_TRUE(QDir().mkdir(p)); }, false, notRegular, 0, {}},
        {"zeros past the size, a sparse file",
         [](const QString& p) {
             // truncate needs an existing file, so an empty one is made first and then stretched
             // to one byte past the limit without writing the data.
             putBytes(p, {});
             ASSERT_EQ(::truncate(QFile::encodeName(p).constData(), MaxCsvFileBytes + 1), 0);
         },
         false,
         refused + "plik jest większy niż 32 MiB",
         0,
         {}},
        {"one row too many",
         bytes(rows),
         false,
         refused + "arkusz ma więcej niż 100\u00A0000 wierszy",
         0,
         {}},
        {"one line of separators",
         bytes(QByteArray(4 << 20, ';')),
         false,
         refused + "arkusz ma więcej niż 256 kolumn",
         0,
         {}},
        {"too many cells",
         bytes(cells),
         false,
         refused + "arkusz ma więcej niż 2\u00A0000\u00A0000 komórek",
         0,
         {}},
        {"dangling link",
         link(shared + QStringLiteral("/brak.csv")),
         false,
         QStringLiteral(
             "Wystąpił nieoczekiwany błąd. Orginalny komunikat: Błąd podczas otwierania pliku. Jeśli "
             "plik otwarty jest w innym programie (Np. MS Excel), zamknij go i spróbuj załadować go "
             "ponownie. No such file or directory"),
         0,
         {}},
        // A giant cell is read, and shown cut so that the grid paints at once.
        {"one line of 24 MiB of letters",
         bytes(QByteArray(24 << 20, 'x')),
         false,
         {},
         1,
         QString(1000, QLatin1Char('x')) + QChar(0x2026)},
        {"one line of 8 MiB of zeros",
         bytes(QByteArray(8 << 20, '\0')),
         false,
         {},
         1,
         QString(1000, QChar(0)) + QChar(0x2026)},
        // Bytes neither UTF-8 nor Windows-1250 knows are shown as such.
        {"undefined bytes", bytes("\x81\x98;x\n"), false, {}, 1, QStringLiteral("\uFFFD\uFFFD")},
        {"link to a sheet beside it",
         link(shared + QStringLiteral("/dobry.csv")),
         false,
         {},
         2,
         "15-12-2031"},
        {"link to a sheet elsewhere", link(foreign), false, {}, 2, "15-12-2031"},
    };
    // Loading alone must not write, so both tables are counted before and after all the windows
    // and cases.
    const int costs = column("SELECT COUNT(*) FROM koszty").value(0).toInt();
    const int fuel = column("SELECT COUNT(*) FROM zuzycie").value(0).toInt();
    TfImportKoszty costWindow;
    TfImportZuzycie fuelWindow;
    TfImportZuzycieKm kmWindow;
    TfImportZuzycieMth mthWindow;
    int made = 0;
    // The list type is spelled out because the four pointers have different types, from which the
    // compiler could not deduce one.
    for (TfImportWindow* window :
         std::initializer_list<TfImportWindow*>{&costWindow, &fuelWindow, &kmWindow, &mthWindow}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->show();
        for (const auto& c : cases) {
            SCOPED_TRACE(c.What);
            // A sheet loaded before: a refused file leaves nothing of it either.
            window->LoadFile(shared + QStringLiteral("/dobry.csv"));
            ASSERT_EQ(window->CSV->rowCount(), 2);
            // made runs on across the windows, 4 times 14 cases, so paths go from arkusz1.csv to
            // arkusz56.csv. Making a folder, link or FIFO fails on a name already taken.
            const QString path = shared + QStringLiteral("/arkusz%1.csv").arg(++made);
            c.Make(path);
            // Before FIFOs were refused, their open waited for a writer: one comes once it is a hang.
            std::atomic<bool> waited = false;
            // Declared after path and waited, which it reads by reference, so it is joined before
            // they go. For a case without a FIFO the loop ends at once.
            std::jthread writer([&](std::stop_token stop) {
                QElapsedTimer since;
                since.start();
                while (c.Fifo && !stop.stop_requested()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    if (since.elapsed() < HangMs)
                        continue;
                    // Opening a FIFO for writing with O_NONBLOCK succeeds only while a reader has
                    // it open, so a valid descriptor proves that the load sits in its open. The
                    // writer's arrival also frees that open, and the test fails instead of
                    // hanging.
                    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) {
                        waited = true;
                        ::close(fd);
                    }
                }
            });
            QString box;
            // A sheet that can be read must raise no box: none is queued, box stays empty and
            // equals the empty c.Box below.
            if (!c.Box.isEmpty())
                host.expectDialog(QStringLiteral("infoForm"), [&box](QDialog& d) {
                    box = static_cast<TinfoForm&>(d).napis1->text();
                    d.close();
                });
            QElapsedTimer t;
            t.start();
            window->LoadFile(path);
            window->grab(); // painted
            // Covers loading and painting together. The thread is stopped after this reading, so
            // its 50 ms sleeps do not count.
            EXPECT_LT(t.elapsed(), HangMs);
            writer.request_stop();
            writer.join();
            EXPECT_FALSE(waited) << "the open waited for a writer";
            host.verifyFinished();
            EXPECT_EQ(box, c.Box);
            if (c.Box.isEmpty()) {
                EXPECT_EQ(window->CSV->rowCount(), c.Rows);
                ASSERT_TRUE(window->CSV->item(0, 0));
                // For the line of 24 MiB the expected text is 1000 letters and an ellipsis, 1001
                // characters in all.
                EXPECT_EQ(window->CSV->item(0, 0)->text(), c.First);
            } else {
                // Nothing of the file to verify, so nothing to import.
                EXPECT_FALSE(window->zweryfikuj->isEnabled());
                EXPECT_FALSE(window->rozpocznij->isEnabled());
                // The dangling link fails on opening and its text lacks the prefix, so the column
                // count is checked for format refusals alone.
                if (c.Box.startsWith(refused)) {
                    EXPECT_EQ(window->CSV->columnCount(), 1);
                }
            }
        }
    }
    // Four windows with eight format refusals each make 32 entries; the dangling link is logged
    // under another text and is not among them.
    EXPECT_EQ(errorLog().count(QStringLiteral("[0000000802]  Niepoprawny format arkusza .CSV: ")), 4 * 8);
    EXPECT_EQ(column("SELECT COUNT(*) FROM koszty").value(0).toInt(), costs);
    EXPECT_EQ(column("SELECT COUNT(*) FROM zuzycie").value(0).toInt(), fuel);
    EXPECT_EQ(fileBytes(foreign), good);
}

// An import writes what its verification found once: importing the sheet again takes a new verification,
// as a changed mapping does, and the result sheet can still be saved.
TEST_F(ImportWindowTest, AVerifiedSheetIsImportedOnce) {
    TfImportKoszty costWindow;
    TfImportZuzycie fuelWindow;
    const struct {
        TfImportWindow* Window;
        // 0 leaves a combo unmapped: for fuel, the first two combos take the date and the vehicle
        // and the sixth takes the third column.
        QList<int> Mapping; // the combo item of cb1, cb2, ...
        // A query whose number must grow with each import: the row count for costs, the sum of
        // TANKOWANIE for fuel.
        const char* Total;
    } imports[] = {
        {&costWindow, {1, 2, 3}, "SELECT COUNT(*) FROM koszty WHERE DATA IN (20311201, 20311202)"},
        {&fuelWindow,
         {1, 2, 0, 0, 0, 3},
         "SELECT SUM(TANKOWANIE) FROM zuzycie WHERE DATA IN (20311201, 20311202)"},
    };
    for (const auto& i : imports) {
        SCOPED_TRACE(i.Window->objectName().toStdString());
        TfImportWindow& window = *i.Window;
        window.show();
        host.expectOpenFileName(file("01-12-2031;WA 5287K;20\n02-12-2031;WA 5287K;30\n"));
        window.SpeedButton1Click();
        for (int c = 0; c < i.Mapping.size(); ++c)
            window.Mapping[c]->setCurrentIndex(i.Mapping.at(c));
        // Goes through click(), which does nothing on a disabled button, so these helpers also
        // test whether the button is enabled; calling the handler would pass over that.
        const auto verify = [&] {
            host.expectDialog(QStringLiteral("infoForm"), [](QDialog& box) { box.close(); });
            window.zweryfikuj->click();
        };
        QString summary;
        const auto import = [&] {
            host.expectDialog(QStringLiteral("questionForm"),
                              [](QDialog& box) { static_cast<TquestionForm&>(box).SpeedButton1->click(); });
            host.expectDialog(QStringLiteral("infoForm"), [&summary](QDialog& box) {
                summary = static_cast<TinfoForm&>(box).napis1->text();
                box.close();
            });
            window.rozpocznij->click();
        };
        const auto total = [&] { return column(QString::fromLatin1(i.Total)).value(0).toDouble(); };
        const double before = total();
        verify();
        import();
        EXPECT_EQ(summary, "Operacja zakończona. Dodano wierszy: 2.");
        const double once = total();
        EXPECT_GT(once, before);
        // A finished import closes its own button but leaves verifying and saving open.
        EXPECT_FALSE(window.rozpocznij->isEnabled());
        EXPECT_TRUE(window.zweryfikuj->isEnabled());
        EXPECT_TRUE(window.zapisz->isEnabled());
        window.rozpocznij->click(); // no question: nothing happens
        host.verifyFinished();
        // Had the extra click written the sheet again, the total would have moved past once.
        EXPECT_EQ(total(), once);
        // Verified again, the sheet is imported again on purpose.
        verify();
        import();
        // The sheet was not loaded again, so the second import must add just as much as the first.
        EXPECT_DOUBLE_EQ(total() - once, once - before);
    }
}
