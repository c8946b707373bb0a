/*
 * Checks the window that lists what falls due: dates into output1, odometer targets into output2
 * and low stock into output3. The tests insert rows by SQL, call RunChecks with its four switches
 * and read the memos back as text; the last switch keeps the window closed when nothing is found.
 * The fixture fixes today's date and starts from a default configuration, so the rows and any
 * setting a test changes decide the result. Later tests cover scrolling, copying, saving to a file
 * and the window's position.
 */
#include "core/test_DataBaseFixture.h"
#include "core/uProgramConfig.h"
#include "platform/os/Clock.h"
#include "platform/ui/DesktopHost.h"
#include "platform/ui/LinesView.h"
#include "reports/uSprawdzenieDat.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>

// The empty company with rows made for each case, checked from a fixed day (15 March 2026).
class SprawdzenieDatTest : public DataBaseTest {
protected:
    // The old configuration is copied before the default one replaces it, and today is fixed
    // before any check can run.
    void SetUp() override {
        DataBaseTest::SetUp();
        saved = ProgramConfig;
        ProgramConfig = TconfigPP{};
        form = std::make_unique<TfSprawdzenieDat>();
        os::fixToday(QDate(2026, 3, 15));
    }
    // The form goes first, while the database it reads still stands. ProgramConfig is global, so
    // without putting it back the settings of one test would reach the next.
    void TearDown() override {
        form.reset();
        ProgramConfig = saved;
        DataBaseTest::TearDown();
    }
    // Turns a yyyymmdd number into date text through DateIntToText, so the expected lines do not
    // spell out a date format.
    static QString d(int date) { return DateIntToText(date, true); }
    // Empty parts are kept, so a blank line between entries, or a line break at the end, shows up
    // as an empty string in the list.
    QStringList lines(ui::LinesView* memo) const { return memo->toPlainText().split(QLatin1Char('\n')); }
    // Adds a vehicle of make Iveco and sets its status in a second statement. The tests use 0 for
    // an active vehicle, 1 for a sold one and 2 for an inactive one. Returns the IDPOJAZD that the
    // other tables refer to.
    qint64 vehicle(const QString& registration, int status = 0) {
        const qint64 key = addVehicle(registration, QStringLiteral("Iveco"));
        exec(QStringLiteral("UPDATE pojazdy SET STATUS = %1 WHERE IDPOJAZD = %2").arg(status).arg(key));
        return key;
    }

    TconfigPP saved;
    std::unique_ptr<TfSprawdzenieDat> form;
};

TEST_F(SprawdzenieDatTest, DeadlinesInTheDateWindow) {
    const qint64 active = vehicle(QStringLiteral("WA 1"));
    const qint64 sold = vehicle(QStringLiteral("WA 2"), 1);
    vehicle(QStringLiteral("WA 3")); // no dates at all
    // Seen from 15 March, the 22nd is the last day in reach and the 23rd the first beyond it, so
    // DATAPRZE must not appear. The insurance that ran out in 2024 still does, as the default
    // configuration does not cut it off.
    exec(QStringLiteral("UPDATE pojazdy SET DATAOC = 20240315, DATAAC = 20260322, DATAPRZE = 20260323 "
                        "WHERE IDPOJAZD = %1")
             .arg(active));
    // One day ahead and so within reach, yet missing from the expected list: a sold vehicle's own
    // dates are passed over, while its open repair is not.
    exec(QStringLiteral("UPDATE pojazdy SET DATAOC = 20260316 WHERE IDPOJAZD = %1").arg(sold));
    // A repair of a sold vehicle, with DONE NULL as an older layout leaves it, is still due.
    exec(QStringLiteral(
             "INSERT INTO naprawy (IDPOJAZD, DATA, OPIS, DONE) VALUES (%1, 20260312, 'Hamulce', NULL)")
             .arg(sold));
    // The date is within reach as well; DONE = 'T' is what keeps this repair out.
    exec(QStringLiteral(
             "INSERT INTO naprawy (IDPOJAZD, DATA, OPIS, DONE) VALUES (%1, 20260313, 'Sprzęgło', 'T')")
             .arg(sold));
    exec(QStringLiteral("INSERT INTO opony (IDPOJAZDU, DATAWYMIANY, NREWID, MARKA, RODZAJ) "
                        "VALUES (%1, 20260320, 'OP/1', 'Dębica', 0)")
             .arg(active));

    // The whole list is compared, order included. Entries come by kind, not by date: the tyre
    // change of the 20th follows the repair of the 12th, which itself follows the insurance of the
    // 22nd.
    form->RunChecks(true, false, false, false);
    EXPECT_EQ(lines(form->output1),
              (QStringList{d(20240315) + " Ważność ubezpieczenia OC dla pojazdu WA 1, Iveco",
                           d(20260322) + " Ważność ubezpieczenia AC dla pojazdu WA 1, Iveco",
                           d(20260312) + " Termin naprawy dla pojazdu WA 2, Iveco, Hamulce",
                           d(20260320) + " Wymiana opon (OP/1), pojazd: WA 1, Dębica"}));

    // Three days back reach 12 March, not 11; seven ahead reach 22 March, not 23.
    ProgramConfig.dataWstecznaMin = 3;
    // Four days back, one more than the limit just set, so the insurance line must go while the
    // repair of the 12th stays.
    exec(QStringLiteral("UPDATE pojazdy SET DATAOC = 20260311 WHERE IDPOJAZD = %1").arg(active));
    form->RunChecks(true, false, false, false);
    EXPECT_FALSE(form->output1->toPlainText().contains("OC")) << form->output1->toPlainText().toStdString();
    EXPECT_TRUE(form->output1->toPlainText().contains(d(20260312) + " Termin naprawy"));
    EXPECT_TRUE(form->output1->toPlainText().contains(d(20260322)));
    EXPECT_FALSE(form->output1->toPlainText().contains(d(20260323)));
}

TEST_F(SprawdzenieDatTest, OdometerTargetsOfActiveVehicles) {
    struct Case {
        double reading;
        bool listed;
    } cases[] = {{49000, true}, {48999, false}, {50000, true}, {10049999, true}};
    // The target is 50000 and notice starts 1000 before it: 49000 is listed, 48999 is not. A
    // reading at the target or far past it is listed too.
    for (const Case& c : cases) {
        // Both tables are emptied so that each round has one vehicle with one reading.
        exec(QStringLiteral("DELETE FROM pojazdy"));
        exec(QStringLiteral("DELETE FROM przebiegi"));
        const qint64 key = vehicle(QStringLiteral("WA 9"));
        exec(QStringLiteral("UPDATE pojazdy SET LICZPRZEG = 50000 WHERE IDPOJAZD = %1").arg(key));
        // The fixed format with two decimals matters: by default arg writes six significant
        // digits, which would turn 10049999 into 1.005e+07.
        exec(QStringLiteral("INSERT INTO przebiegi (IDPOJAZD, DATA, LICZNIK) VALUES (%1, 20260301, %2)")
                 .arg(key)
                 .arg(c.reading, 0, 'f', 2));
        form->RunChecks(false, true, false, false);
        EXPECT_EQ(
            form->output2->toPlainText().contains("Termin przeglądu technicznego po przebiegu 50000,00"),
            c.listed)
            << c.reading;
    }
    // An inactive vehicle is left out.
    exec(QStringLiteral("UPDATE pojazdy SET STATUS = 2"));
    // The last reading, 10049999, was listed a moment ago; only the status has changed since.
    form->RunChecks(false, true, false, false);
    EXPECT_EQ(form->output2->toPlainText(), "Niczego nie znaleziono");
}

TEST_F(SprawdzenieDatTest, OdometerTargetsOfEachKindBelongToTheirVehicle) {
    const qint64 first = vehicle(QStringLiteral("WA 1"));
    const qint64 second = vehicle(QStringLiteral("WA 2"));
    vehicle(QStringLiteral("WA 3"));
    // The third reading goes to a key that is neither of these two vehicles', and no line may come
    // of it.
    for (const auto& [key, reading] : {std::pair{first, 20000}, {second, 30000}, {first + second + 1, 5}})
        exec(QStringLiteral("INSERT INTO przebiegi (IDPOJAZD, DATA, LICZNIK) VALUES (%1, 20260301, %2)")
                 .arg(key)
                 .arg(reading));
    // With 1000 of notice, the first vehicle reaches to 21000: 20500 and 20900 are listed, 25000
    // is not, and 20100 is left out as done. The second, at 30000, gets 30200 and also 29500,
    // which it has already passed.
    const QString rows[] = {
        "INSERT INTO naprawy (IDPOJAZD, DATA, LICZTERM, DONE) VALUES (%1, 20260301, 20500, NULL)",
        "INSERT INTO naprawy (IDPOJAZD, DATA, LICZTERM, DONE) VALUES (%1, 20260301, 20100, 'T')",
        "INSERT INTO dokumenty (IDPOJAZD, DATA, LICZTERM) VALUES (%1, 20260301, 25000)", // not reached yet
        "INSERT INTO opony (IDPOJAZDU, LICZTERM) VALUES (%1, 20900)",
        "INSERT INTO wyposazenie (IDPOJAZD, DATA, LICZTERM) VALUES (%2, 20260302, 30200)",
        "INSERT INTO terminy (IDPOJAZDU, DATAOD, LICZTERM) VALUES (%2, 20260303, 29500)",
    };
    // Each row holds only one of the two markers, so chained arg calls would not do: arg fills the
    // lowest marker present, and the first vehicle's key would land in %2.
    for (const QString& row : rows)
        exec(QString(row).replace("%1", QString::number(first)).replace("%2", QString::number(second)));

    form->RunChecks(false, true, false, false);
    const QString one = "WA 1 Iveco,przeb.:20000,00";
    const QString two = "WA 2 Iveco,przeb.:30000,00";
    // Each finding takes three lines: the vehicle with its reading, the target, and a blank. The
    // vehicle is named again for its second finding, and the tyre row, inserted without a date,
    // has no brackets.
    EXPECT_EQ(
        lines(form->output2),
        (QStringList{one, "  Termin naprawy przy stanie licznika 20500,00 (" + d(20260301) + ")", "", one,
                     "  Termin wymiany opon przy stanie licznika 20900,00", "", two,
                     "  Termin wymiany wyposazenia przy stanie licznika 30200,00 (" + d(20260302) + ")", "",
                     two, "  Termin w terminarzu przy stanie licznika 29500,00 (" + d(20260303) + ")", ""}));
}

TEST_F(SprawdzenieDatTest, LowStockOpensTheWindowOnItsOwn) {
    form->RunChecks(false, false, false, true);
    EXPECT_FALSE(form->isVisible());
    // A stock equal to its reminder level counts as low, here 0 and 0; 10 against 2 does not.
    exec(QStringLiteral("INSERT INTO magazyn (CZESC, ILOSC, PRZYPOMNIJ) VALUES ('Filtr oleju', 0, 0)"));
    exec(QStringLiteral("INSERT INTO magazyn (CZESC, ILOSC, PRZYPOMNIJ) VALUES ('Żarówka H7', 10, 2)"));
    form->RunChecks(true, true, true, true);
    EXPECT_TRUE(form->isVisible());
    // The window opens on the dates tab even though the only finding is in the stock list.
    EXPECT_EQ(form->zakladki->currentWidget(), form->daty);
    EXPECT_EQ(form->output1->toPlainText(), "Niczego nie znaleziono");
    EXPECT_EQ(lines(form->output3),
              (QStringList{"Niski stan magazynowy następujących części:", "Filtr oleju (Ilość = 0,00)"}));
    EXPECT_FALSE(myDataBase->Query(QStringLiteral("DBFMagazyn"))
                     .controlsDisabled()); // the stock page's grid follows again
    // Nothing found and only-when-found: the window is left as it was, and nothing found stays hidden.
    form->hide();
    exec(QStringLiteral("DELETE FROM magazyn"));
    form->RunChecks(true, true, true, true);
    EXPECT_FALSE(form->isVisible());
}

// Each tab's memo has no word wrap and both scroll bars: a long line shows whole, the memo scrolls to its
// end, and the whole text can be selected and copied.
TEST_F(SprawdzenieDatTest, LongLinesShowWholeAndTheMemoScrollsBothWays) {
    const qint64 key = vehicle(QStringLiteral("WA 1"));
    const QString description =
        QStringLiteral("Wymiana rozrządu, pompy wody i paska osprzętu wraz z napinaczami; ") +
        QString(30, u'·') +
        QStringLiteral(" termin uzgodniony z serwisem autoryzowanym przy ul. Długiej 12 w Warszawie");
    // The description is placed between single quotes in the SQL, so it must not contain an
    // apostrophe.
    exec(QStringLiteral("INSERT INTO naprawy (IDPOJAZD, DATA, OPIS) VALUES (%1, 20260316, '%2')")
             .arg(key)
             .arg(description));
    // day % 20 + 1 runs over 1 to 20 twice, so 1 to 20 March each get two repairs, enough lines to
    // need vertical scrolling.
    for (int day = 1; day <= 40; ++day)
        exec(QStringLiteral("INSERT INTO naprawy (IDPOJAZD, DATA, OPIS) VALUES (%1, %2, 'Olej')")
                 .arg(key)
                 .arg(20260300 + day % 20 + 1));
    form->RunChecks(true, true, true, false);
    ASSERT_TRUE(form->isVisible());
    QApplication::processEvents();
    const QString line = d(20260316) + " Termin naprawy dla pojazdu WA 1, Iveco, " + description;
    ASSERT_TRUE(lines(form->output1).contains(line));
    // A widget on a tab that is not current reports itself as not visible, so each memo's page is
    // brought forward first. The bars must show even in the two memos that have next to no text.
    for (ui::LinesView* memo : {form->output1, form->output2, form->output3}) {
        SCOPED_TRACE(memo->objectName().toStdString());
        form->zakladki->setCurrentWidget(memo->parentWidget());
        QApplication::processEvents();
        EXPECT_TRUE(memo->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(memo->verticalScrollBar()->isVisible());
    }
    form->zakladki->setCurrentWidget(form->daty);
    QApplication::processEvents();
    QScrollBar& across = *form->output1->horizontalScrollBar();
    // The furthest scroll position plus the visible width is the width that can be reached, and
    // the long line must fit into it.
    EXPECT_GE(across.maximum() + form->output1->viewport()->width(),
              form->output1->fontMetrics().horizontalAdvance(line));
    EXPECT_GT(form->output1->verticalScrollBar()->maximum(), 0);
    // Pictures to be looked at, at the start of the lines and scrolled to the end, when DROVANA_SHOTS
    // names a folder.
    if (const QString folder = qEnvironmentVariable("DROVANA_SHOTS"); !folder.isEmpty()) {
        EXPECT_TRUE(QDir().mkpath(folder));
        for (const auto& [value, name] :
             {std::pair{0, "fSprawdzenieDat"}, {across.maximum(), "fSprawdzenieDat-end"}}) {
            across.setValue(value);
            QApplication::processEvents();
            EXPECT_TRUE(
                form->grab().save(folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png")));
        }
    }
    // Select all, then copy, sent straight to the memo as key presses. The clipboard text ends
    // with one line break more than the memo's own text.
    form->output1->setFocus();
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_C}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(form->output1, &press);
    }
    EXPECT_EQ(QApplication::clipboard()->text(), form->output1->toPlainText() + '\n');
}

TEST_F(SprawdzenieDatTest, SavesTheShownListAsText) {
    form->RunChecks(false, false, true, false);
    const QString file = home() + QStringLiteral("/stan.txt");
    // Both answers are set up before the click, which asks for the file name and then shows a
    // message that has to be closed.
    host.expectSaveFileName(file);
    host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) { d.close(); });
    form->SBcsvClick();
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The file ends its line with CR LF, including the last one.
    EXPECT_EQ(saved.readAll(), QByteArray("Niczego nie znaleziono\r\n"));
}

// The window opens centred on the screen, and so does its "Zapisz do ..." chooser (the desktop's own);
// a window the user moved stays where it was left.
TEST_F(SprawdzenieDatTest, TheWindowAndItsChooserOpenCentredOnTheScreen) {
    // Measures the frame, title bar included, against the part of the screen left free by panels.
    // Centres are whole pixels, hence the tolerance of one pixel.
    const auto offCentre = [](const QWidget& Window) {
        return Window.frameGeometry().center() - Window.screen()->availableGeometry().center();
    };
    form->RunChecks(false, false, true, false);
    ASSERT_TRUE(form->isVisible());
    EXPECT_LE(offCentre(*form).manhattanLength(), 1) << offCentre(*form).x() << "," << offCentre(*form).y();

    // The desktop host opens a real chooser in place of the scripted answer. The test's host is
    // put back right after the click, before this local one goes out of scope.
    ui::DesktopHost desktop;
    ui::setHost(&desktop);
    // Starts far off centre, so the check below fails if the chooser was never measured.
    QPoint chooserOffCentre(1000, 1000);
    // The timer is queued before the click because the chooser runs its own event loop and blocks
    // until closed; the callback fires inside that loop, measures the chooser and rejects it.
    QTimer::singleShot(0, [&] {
        QWidget* chooser = QApplication::activeModalWidget();
        ASSERT_TRUE(qobject_cast<QFileDialog*>(chooser));
        chooserOffCentre = offCentre(*chooser);
        static_cast<QDialog*>(chooser)->reject();
    });
    form->SBcsvClick();
    ui::setHost(&host);
    EXPECT_LE(chooserOffCentre.manhattanLength(), 1) << chooserOffCentre.x() << "," << chooserOffCentre.y();

    // Hidden and opened again, the window must keep the moved position instead of being centred
    // anew.
    form->move(10, 20);
    form->hide();
    form->RunChecks(false, false, true, false);
    EXPECT_EQ(form->pos(), QPoint(10, 20));
}
