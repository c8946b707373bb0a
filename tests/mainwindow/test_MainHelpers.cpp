// The small helpers of the main window: the vehicle filter list, the company label, the tools menu, the
// user-report list of the reports page, the fuel-log summaries and the stored window size.

#include "MainWindowFixture.h"

#include "core/uProgramConfig.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// Reads the entries in display order, so one comparison covers their number, order and text. An
// empty combo box gives an empty list.
QStringList Items(const QComboBox& combo) {
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

} // namespace

// Adds two direct ways into the company database. Expected values are read from the tables
// themselves, and rows can be changed without the window taking part.
class MainHelpersTest : public MainWindowTest {
protected:
    // The order comes from the SQL, since the filter list is compared with this list position by
    // position.
    QStringList registrations() {
        engine::Query q(&dm->DatabaseFirma);
        q.setSql(QStringLiteral("SELECT NRREJ FROM pojazdy ORDER BY NRREJ"));
        q.open();
        QStringList out;
        for (; !q.eof(); q.next())
            out << q.field(0).asString();
        return out;
    }

    // Runs the statement as given, so the caller quotes its values. Nothing here refreshes the
    // window: a test reloads the list itself before it looks at it.
    void exec(const QString& sql) {
        engine::Query q(&dm->DatabaseFirma);
        q.setSql(sql);
        q.execSql();
    }
};

TEST_F(MainHelpersTest, VehicleFilterListKeepsTheChosenVehicleUntilItIsGone) {
    window->ReloadVehicleFilter();
    const QStringList vehicles = registrations();
    // Two vehicles are deleted below, and at least one should be left to list.
    ASSERT_GT(vehicles.size(), 2);
    EXPECT_EQ(Items(*window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))),
              QStringList{QStringLiteral("(Wszystkie)")} + vehicles);
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->currentIndex(), 0);

    const QString chosen = vehicles[1];
    // Entry 0 stands for all vehicles, so vehicles[1] is entry 2.
    window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->setCurrentIndex(2);
    // Emptied so that the check after the reload passes only if the reload itself writes the
    // registration again.
    CurrentVehicleText.clear();
    // Deleting the vehicle ahead of the chosen one moves the choice from entry 2 to entry 1. A
    // reload that kept the index instead of the text would land on the next vehicle.
    exec(QStringLiteral("DELETE FROM pojazdy WHERE NRREJ = '") + vehicles[0] + QStringLiteral("'"));
    window->ReloadVehicleFilter();
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->currentText(), chosen);
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->count(), vehicles.size());
    // The lists follow the selection, although it stayed the same.
    EXPECT_EQ(CurrentVehicleText, chosen);

    exec(QStringLiteral("DELETE FROM pojazdy WHERE NRREJ = '") + chosen + QStringLiteral("'"));
    window->ReloadVehicleFilter();
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->currentIndex(), 0);
    // With three vehicles at the start, one is left plus the entry for all: 3 - 1 = 2 entries.
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->count(), vehicles.size() - 1);
    // The caption of the first entry is not passed on: for all vehicles the text is empty.
    EXPECT_TRUE(CurrentVehicleText.isEmpty());
}

TEST_F(MainHelpersTest, CompanyLabelShowsTheCompanyDataInUse) {
    window->ShowCompanyName();
    engine::Query q(&dm->DatabaseFirma);
    q.setSql(QStringLiteral("SELECT NAZWA FROM firma WHERE IDFIRMA = 1"));
    q.open();
    ASSERT_FALSE(q.isEmpty());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lFirma"))->text(), q.field(0).asString());
    // Rules out that label and table agree only because both are blank.
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("lFirma"))->text().isEmpty());
}

// A slot without a name still has its action, which is merely hidden, so each index must find one.
TEST_F(MainHelpersTest, ToolsMenuShowsTheNamedSlotsOnly) {
    ToolSlots = {};
    ToolSlots[0].Name = QStringLiteral("Kalkulator");
    ToolSlots[3].Name = QStringLiteral("Mapa tras");
    window->FillToolsMenu();
    for (int slot = 0; slot < ToolSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        auto* tool = window->findChild<QAction*>(QStringLiteral("tool") + QString::number(slot));
        ASSERT_TRUE(tool);
        EXPECT_EQ(tool->isVisible(), slot == 0 || slot == 3);
        EXPECT_EQ(tool->text(), ToolSlots[size_t(slot)].Name);
    }
    // The slots are global and outlive the window, so they are emptied for whatever runs next.
    ToolSlots = {};
}

// The page is opened twice, first by its button without any listed report, then through the menu
// after the list file is written. The second opening has to read the file again.
TEST_F(MainHelpersTest, ReportsPageListsTheUserReportsUpToTheFirstWithoutAFile) {
    window->SBRaportyClick();
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBraportyPrywatne"))->count(), 0);
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBraportyPrywatne"))->currentIndex(), -1);
    EXPECT_GT(window->findChild<QComboBox*>(QStringLiteral("RapNrZlecenia"))->count(), 0);
    EXPECT_EQ(window->findChild<QStackedWidget*>(QStringLiteral("zakladki"))->currentWidget(),
              window->findChild<QWidget*>(QStringLiteral("Raporty")));

    QFile list(home() + QStringLiteral("/raporty.cfg"));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // A line holds a file and a title parted by a comma. The third line has no comma and ends the
    // list, so Raport C stays out although its own line is complete.
    list.write("a.exe , Raport A\nb.exe , Raport B\nBez pliku\nc.exe , Raport C\n");
    // Closing flushes the buffered text to disk before the window reads it.
    list.close();
    // Moves off the first tab, so the check below shows that opening the page brings it back.
    window->findChild<QTabWidget*>(QStringLiteral("RaportyTab"))
        ->setCurrentWidget(window->findChild<QWidget*>(QStringLiteral("Tab3")));
    // The signal stands in for the user opening the menu.
    emit window->findChild<QMenu*>(QStringLiteral("Raporty1"))->aboutToShow();
    EXPECT_EQ(Items(*window->findChild<QComboBox*>(QStringLiteral("CBraportyPrywatne"))),
              QStringList({"Raport A", "Raport B"}));
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("CBraportyPrywatne"))->currentIndex(), 0);
    EXPECT_EQ(window->findChild<QTabWidget*>(QStringLiteral("RaportyTab"))->currentWidget(),
              window->findChild<QWidget*>(QStringLiteral("Tab1")));
    EXPECT_EQ(window->FCurrentGroupButton, window->findChild<ui::SpeedButton*>(QStringLiteral("SBRaporty")));
}

TEST_F(MainHelpersTest, FuelLogSummaryShowsAverageAndPeriodOrBlanksWithoutRows) {
    // QString::number writes a dot whatever the locale, so it is swapped for the locale's
    // separator: 0 becomes 0.00 or 0,00.
    const auto text = [](double v) {
        return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLocale().decimalPoint());
    };
    window->OpenPage("IZuzycie");
    // Without rows the average still shows a formatted zero, while both dates stay blank.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("srZuzycie"))->text(), text(0));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("zuzycieOd"))->text(), QString());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("zuzycieDo"))->text(), QString());

    showFuelLogs();
    window->OpenPage("IZuzycieKm");
    ASSERT_GT(dm->Query(QStringLiteral("DBFZuzycieKm")).recordCount(), 1);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("srZuzycieKm"))->text(),
              text(dm->AverageConsumption));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("zuzycieKmOd"))->text(),
              DateIntToText(dm->FuelLogFirstDate, true));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("ZuzycieKmDo"))->text(),
              DateIntToText(dm->FuelLogLastDate, true));
    // These last two checks keep blank dates or a zero average from passing as a match.
    EXPECT_FALSE(window->findChild<QLabel*>(QStringLiteral("zuzycieKmOd"))->text().isEmpty());
    EXPECT_NE(window->findChild<QLabel*>(QStringLiteral("srZuzycieKm"))->text(), text(0));
}

TEST_F(MainHelpersTest, ResizingStoresTheSizeOnlyAfterTheSessionStartRestoredIt) {
    // Sends the event itself as well, so the window has handled it when the helper returns,
    // whenever Qt delivers its own. The old size is taken before the resize changes it.
    const auto resize = [this](int width, int height) {
        const QSize old = window->size();
        window->resize(width, height);
        QResizeEvent event(QSize(width, height), old);
        QCoreApplication::sendEvent(window.get(), &event);
    };
    window->FSizeRestoring = true;
    resize(900, 600);
    // While the size is being restored, the resize must not even create the settings file.
    EXPECT_FALSE(QFile::exists(SettingsFileName()));

    window->FSizeRestoring = false;
    resize(1010, 640);
    // Loads the stored settings, so the numbers compared are those that were saved.
    LoadSettings();
    EXPECT_EQ(ProgramConfig.mainWinWidth, 1010);
    EXPECT_EQ(ProgramConfig.mainWinHeight, 640);
    ProgramConfig = {};
}
