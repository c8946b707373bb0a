// Pictures of the main window of the sample company, one per section and list page, so that what a person
// sees can be looked at: scripts/screenshots.sh runs this with DROVANA_SHOTS set (default
// /tmp/drovana-shots). Without DROVANA_SHOTS the test is skipped.

#include "MainWindowFixture.h"

#include "core/uDefinicje.h"
#include "platform/ui/SpeedButton.h"
#include "support/TestDay.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QStackedWidget>
#include <QTabWidget>

// Fills in by hand what a login would show (company, user, day, year), then walks through the main
// window and saves a picture at each stop. The walk goes from the start page over the sections,
// report tabs and charts to the list pages, and ends with the fuel logs. Each stop goes through
// the take lambda, whose counter numbers the pictures in the order of the walk. The fuel logs come
// last because they set a vehicle in the filter, and that choice would still stand for pages
// opened after them.
TEST_F(MainWindowTest, ScreenshotsOfEveryPage) {
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));

    window->resize(1280, 800);
    window->ShowCompanyName();
    window->ReloadVehicleFilter();
    window->findChild<QLabel*>(QStringLiteral("lUzytkownik"))
        ->setText(QStringLiteral("ADMIN, Administrator systemu"));
    window->findChild<QLabel*>(QStringLiteral("StatusPanel0"))->setText(TestDay.toString(DateFormatText));
    window->findChild<QLabel*>(QStringLiteral("StatusPanel1"))->setText(made.companyName);
    for (int year = 1970; year <= 2100; ++year)
        window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))->addItem(QString::number(year));
    // The offset is 1969, not 1970, so this counts on one entry standing in the box before 1970:
    // that year then has index 1, and 2026 would have 57.
    window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))->setCurrentIndex(TestDay.year() - 1969);

    int shot = 0;
    // Pending events run first, so that layout and repaints from the last step are done before the
    // grab. The counter rises before use and is padded to two digits: the third call, for
    // SBPaliwa, writes 03-SBPaliwa.png. A failed save does not end the test, so the remaining
    // pictures are still taken.
    const auto take = [&](const QString& name) {
        QApplication::processEvents();
        const QString file =
            QStringLiteral("%1/%2-%3.png").arg(folder).arg(++shot, 2, 10, QLatin1Char('0')).arg(name);
        EXPECT_TRUE(window->grab().save(file)) << file.toStdString();
    };
    window->SBStartClick();
    take(QStringLiteral("start"));
    for (ui::SpeedButton* section : {window->findChild<ui::SpeedButton*>(QStringLiteral("SBFinansowe")),
                                     window->findChild<ui::SpeedButton*>(QStringLiteral("SBPaliwa")),
                                     window->findChild<ui::SpeedButton*>(QStringLiteral("SBCzas")),
                                     window->findChild<ui::SpeedButton*>(QStringLiteral("SBRejestry")),
                                     window->findChild<ui::SpeedButton*>(QStringLiteral("SBRaporty")),
                                     window->findChild<ui::SpeedButton*>(QStringLiteral("SBSlowniki"))}) {
        section->click();
        take(section->objectName());
    }
    // The loop above ended on SBSlowniki, so the reports must be opened again before their tabs
    // are grabbed.
    window->SBRaportyClick();
    for (QWidget* tab : {window->findChild<QWidget*>(QStringLiteral("Tab1")),
                         window->findChild<QWidget*>(QStringLiteral("Tab2")),
                         window->findChild<QWidget*>(QStringLiteral("Tab5")),
                         window->findChild<QWidget*>(QStringLiteral("Tab3")),
                         window->findChild<QWidget*>(QStringLiteral("Tab6")),
                         window->findChild<QWidget*>(QStringLiteral("Tab4"))}) {
        window->findChild<QTabWidget*>(QStringLiteral("RaportyTab"))->setCurrentWidget(tab);
        take(QStringLiteral("SBRaporty-") + tab->objectName());
    }
    // The charts section opens with the charts; its page is shown as it stands.
    window->findChild<QStackedWidget*>(QStringLiteral("zakladki"))
        ->setCurrentWidget(window->findChild<QWidget*>(QStringLiteral("wykresy")));
    take(QStringLiteral("wykresy"));
    // The vehicles and every page button that opens a list, for every vehicle; the fuel logs show one.
    QList<ui::SpeedButton*> pages = window->NavigationButtons().mid(9);
    // The three SBZuzycie buttons leave the list here because the last loop opens them, each after
    // choosing a vehicle.
    for (ui::SpeedButton* other :
         {window->findChild<ui::SpeedButton*>("SBHarmonogram"),
          window->findChild<ui::SpeedButton*>(QStringLiteral("SBBiblioteka")),
          window->findChild<ui::SpeedButton*>("SBStawki"), window->findChild<ui::SpeedButton*>("SBDaneFirmy"),
          window->findChild<ui::SpeedButton*>("SBZuzycie"),
          window->findChild<ui::SpeedButton*>("SBZuzycieKm"),
          window->findChild<ui::SpeedButton*>("SBZuzycieMth")})
        pages.removeOne(other);
    pages.prepend(window->findChild<ui::SpeedButton*>("SBPojazdy"));
    for (ui::SpeedButton* page : pages) {
        page->click();
        take(page->objectName());
    }
    const std::pair<const char*, ui::SpeedButton*> logs[] = {
        {"zuzycie", window->findChild<ui::SpeedButton*>("SBZuzycie")},
        {"zuzyciekm", window->findChild<ui::SpeedButton*>("SBZuzycieKm")},
        {"zuzyciemth", window->findChild<ui::SpeedButton*>("SBZuzycieMth")}};
    for (const auto& [table, page] : logs) {
        // The filter box is searched by text, so the vehicle's key is first turned into its NRREJ.
        // Were that text not in the box, findText would give -1 and nothing would be selected.
        engine::Query q(&dm->DatabaseFirma);
        q.setSql(QStringLiteral("SELECT P.NRREJ FROM pojazdy P WHERE P.IDPOJAZD = ") +
                 QString::number(vehicleWithFuelLog(QString::fromLatin1(table),
                                                    dm->Param(QStringLiteral("FuelLogParam")))));
        q.open();
        window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))
            ->setCurrentIndex(
                window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->findText(q.field(0).asString()));
        // Runs before the click, so that the page opens with the vehicle just set.
        window->CBPojazdChange();
        page->click();
        take(page->objectName());
    }
}
