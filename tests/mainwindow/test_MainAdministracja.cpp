// The Administration menu's archive and database-administration items, and pictures of both windows.

#include "MainWindowFixture.h"

#include "core/uAdministracjaBaza.h"
#include "core/uArchiwum.h"
#include "core/uQuestionForm.h"
#include "platform/engine/Query.h"
#include "platform/ui/DBGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>

// Lends one archive window and one administration window to the program through its global
// pointers, so the main window's menu actions open these very objects and a test can reach their
// controls directly. Every test queues its dialog handlers on host before it triggers an action,
// because the checks after trigger() count on the window having been answered and closed by then.
class MainAdministracjaTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        InitTableNames();
        CreateForm(questionForm);
        // The globals only borrow; the unique_ptr members below keep ownership.
        fArchiwum = archive.get();
        fAdministracjaBaza = administration.get();
    }
    void TearDown() override {
        // Both globals go back to null before the base tear-down, while the windows themselves
        // live until the fixture object is destroyed. Nothing running in between can reach them
        // through the globals.
        fArchiwum = nullptr;
        fAdministracjaBaza = nullptr;
        MainWindowTest::TearDown();
    }

    // Member initialisers run when the fixture object is constructed, so both windows exist before
    // SetUp hands out their addresses.
    std::unique_ptr<TfArchiwum> archive = std::make_unique<TfArchiwum>();
    std::unique_ptr<TfAdministracjaBaza> administration = std::make_unique<TfAdministracjaBaza>();
};

// Emptying the vehicles empties the vehicle filter too once the window closes; the start page is shown.
TEST_F(MainAdministracjaTest, AfterAdministrationTheVehicleFilterIsReloaded) {
    window->ReloadVehicleFilter();
    // More than one entry at the start is what gives the final count of 1 its meaning.
    ASSERT_GT(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->count(), 1);
    // Leaves the start page, so finding it current inside the dialog handler shows that the menu
    // item switched to it before the window came up.
    window->OpenPage("IKoszty");
    host.expectDialog(QStringLiteral("fAdministracjaBaza"), [&](QDialog& d) {
        EXPECT_EQ(window->findChild<QStackedWidget*>(QStringLiteral("zakladki"))->currentWidget(),
                  window->findChild<QWidget*>(QStringLiteral("start")));
        // Handlers for the question and the notice are queued from inside the open window, ahead
        // of the SpeedButton4 click that raises them. The SpeedButton1 clicked here belongs to the
        // question; the one clicked last belongs to the administration window.
        host.expectDialog(QStringLiteral("questionForm"),
                          [&](QDialog&) { host.clickButton(*questionForm, QStringLiteral("SpeedButton1")); });
        host.expectDialog(QStringLiteral("infoForm"), [](QDialog& box) { box.close(); });
        administration->tabela->setCurrentText(QStringLiteral("Pojazdy"));
        host.clickButton(d, QStringLiteral("SpeedButton4"));
        host.clickButton(d, QStringLiteral("SpeedButton1"));
    });
    window->findChild<QAction*>(QStringLiteral("Administracjasystemem1"))->trigger();
    // The one entry left is the one at index 0, which is there without any vehicle.
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->count(), 1);
}

TEST_F(MainAdministracjaTest, TheArchiveItemOpensTheArchiveWindowThenTheStartPage) {
    window->OpenPage("IKoszty");
    host.expectDialog(QStringLiteral("fArchiwum"),
                      [&](QDialog& d) { host.clickButton(d, QStringLiteral("SpeedButton2")); });
    window->findChild<QAction*>(QStringLiteral("Archiwizacjabazy1"))->trigger();
    EXPECT_EQ(window->findChild<QStackedWidget*>(QStringLiteral("zakladki"))->currentWidget(),
              window->findChild<QWidget*>(QStringLiteral("start")));
}

// A restore connects the company anew, which sets the lists' view state back to its defaults; once the
// window closes, every list is again what its filter boxes show: here every year and fuel costs only.
TEST_F(MainAdministracjaTest, AfterARestoreTheListsShowWhatTheirFilterBoxesShow) {
    dm->WriteDbPassword(TemplateCompany::templatePassword());
    auto* year = window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"));
    ASSERT_EQ(year->currentText(), QStringLiteral("(Wszystkie)"));
    window->CBCurrentMonthChange();
    window->findChild<QCheckBox*>(QStringLiteral("filtrIsFuel"))->click();
    // References, not copies: shown() reads the live parameters at each call, so the comparison
    // after the restore sees what the restore left in them.
    const TqueryParam& costs = dm->Param(QStringLiteral("CostListParam"));
    const TqueryParam& trips = dm->Param(QStringLiteral("TripListParam"));
    const auto shown = [&] {
        return QStringList{costs.PeriodFilter, costs.FuelOnlyFilter, trips.PeriodFilter};
    };
    // A copy of the three texts as they stand before the restore. The empty period filters stand
    // for every year, and the fuel condition is the only text that is not empty.
    const QStringList filtered = shown();
    ASSERT_EQ(filtered, (QStringList{QString(), QStringLiteral("AND ISFUEL='T'"), QString()}));
    // The handler runs long after this lambda has returned, so it captures button by value; the
    // string literals passed in outlive it.
    const auto answer = [this](const char* dialog, const char* button) {
        host.expectDialog(QString::fromLatin1(dialog),
                          [this, button](QDialog& d) { host.clickButton(d, QString::fromLatin1(button)); });
    };
    const QString target = home() + QStringLiteral("/archiwum");
    ASSERT_TRUE(QDir().mkpath(target));
    QStringList told;
    // Texts are collected in the order the notices appear: told[0] comes from making the archive,
    // told[1] from restoring it.
    const auto tell = [&] {
        host.expectDialog(QStringLiteral("infoForm"), [&](QDialog& d) {
            told << infoForm->napis1->text();
            d.close();
        });
    };
    host.expectDialog(QStringLiteral("fArchiwum"), [&](QDialog& d) {
        archive->aDir->setText(target);
        archive->aDirChange();
        archive->nNazwa->setText(QStringLiteral("kopia"));
        tell();
        host.clickButton(d, QStringLiteral("stworz"));
        // The folder text is unchanged, but the folder now holds the new archive, so the change
        // handler is run once more before the restore.
        archive->aDirChange();
        // The restore asks two questions and then reports. All three answers must be waiting
        // before the click.
        answer("questionForm", "SpeedButton1");
        answer("questionForm", "SpeedButton1");
        tell();
        host.clickButton(d, QStringLiteral("odtworz"));
        d.close();
    });
    window->findChild<QAction*>(QStringLiteral("Archiwizacjabazy1"))->trigger();
    // Stops the test here unless both notices came, since told[1] is read next.
    ASSERT_EQ(told.size(), 2) << told.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(told[1], QStringLiteral("Operacja przebiegła pomyślnie. Dane zostały odtworzone z archiwum."));
    EXPECT_EQ(shown(), filtered);

    window->OpenPage("IKoszty");
    const QAbstractItemModel& grid = *window->findChild<ui::DBGrid*>(QStringLiteral("KosztyGrid"))->model();
    // The expected number of rows comes from a query of its own, independent of the list behind
    // the grid.
    engine::Query all(&dm->DatabaseFirma);
    all.setSql(QStringLiteral("SELECT COUNT(*), MIN(DATA) FROM koszty WHERE ISFUEL='T'"));
    all.open();
    // Dates are whole numbers, year * 10000 + month * 100 + day, so 20260101 is 1 January 2026. An
    // earlier fuel cost must exist, or a list cut to a single year could still reach the right
    // count.
    ASSERT_LT(all.field(1).asInteger(), 20260101) << "the fixture has fuel costs of earlier years";
    // The rows arrive in batches while events are processed.
    QElapsedTimer waited;
    waited.start();
    // Gives up after ten seconds, so a list that stays short ends in the failed comparison below
    // and not in an endless loop.
    while (grid.rowCount() < all.field(0).asInteger() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(grid.rowCount(), all.field(0).asInteger());
}

TEST_F(MainAdministracjaTest, ScreenshotsOfTheArchiveAndAdministrationWindows) {
    // An unset variable and an empty one both give an empty string, and both skip the test.
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    // Events are processed between show and grab so that layout and pending updates are done. The
    // widget renders itself into the picture, so windows lying over it on the screen do not
    // matter.
    const auto take = [&](QWidget& w, const QString& name) {
        w.show();
        QApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png")));
        w.hide();
    };
    const QString target = home() + QStringLiteral("/archiwum");
    QDir().mkpath(target);
    // A record written directly gives the window an archive to list without making a real one, and
    // its fixed name and date keep the picture the same from run to run.
    WriteArchiveRecord(target + QStringLiteral("/archiwum.bak"),
                       {QStringLiteral("Kopia przed zamknięciem roku"), QStringLiteral("31-12-2025")});
    archive->aDir->setText(target);
    archive->FormShow();
    take(*archive, QStringLiteral("archiwum"));
    // Showing opens the first page, so each page is chosen once the window is up.
    administration->show();
    for (QWidget* page : {administration->zarz, administration->pack, administration->log}) {
        administration->PageControl1->setCurrentWidget(page);
        QApplication::processEvents();
        EXPECT_TRUE(administration->grab().save(folder + QStringLiteral("/administracja-") +
                                                page->objectName() + QStringLiteral(".png")));
    }
    administration->hide();
    // The folder chooser the archive window opens, in Qt's own dialog.
    QFileDialog chooser(nullptr, QStringLiteral("Odszukaj miejsce położenia archiwum"), home());
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    // A native chooser is drawn by the platform and is no Qt widget with contents to grab, so Qt's
    // own dialog is forced.
    chooser.setOption(QFileDialog::DontUseNativeDialog);
    take(chooser, QStringLiteral("archiwum-wybor-katalogu"));
}
