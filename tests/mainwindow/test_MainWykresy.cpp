/*
 * Drives the charts page through its own controls and checks what reaches the plots. A slot is a
 * tick box paired with a lookup list, and a tab has five of them; pressing the tab's draw button
 * turns the ticked and chosen slots into active series. The fixture binds a fresh chart module to
 * the window before it opens the page, and the tests then read captions, axis ticks and series
 * states back from the plots and the module. One test can also save a picture of each chart when
 * an environment variable names a folder.
 */
#include "MainWindowFixture.h"

#include "mainwindow/uMainWykresy.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/SpeedButton.h"
#include "reports/uWykresy.h"
#include "support/TestDay.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// The charts page of the main window over the sample company, with the chart module bound to its plots
// and the period choices filled as at log-in.
class MainWykresyTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        charts = std::make_unique<TDMWykresy>();
        // BindChartsModule is passed only the window, so the global is set before the call.
        DMWykresy = charts.get();
        BindChartsModule(*window);
        for (const char* name : {"cenyPaliwRok", "zuzycieCiagleRok", "zuzycieKmRok", "zuzycieMthRok",
                                 "przebiegRok", "kosztyRok"}) {
            auto* years = combo(name);
            for (int y = 1970; y <= 2100; ++y)
                years->addItem(QString::number(y));
            // The list starts at 1970, so a year's index is its distance from 1970: 2030 would be
            // at index 60.
            years->setCurrentIndex(TestDay.year() - 1970);
        }
        SBWykresyClick(*window);
    }
    void TearDown() override {
        // The global is cleared before the module it points to is destroyed, and both happen while
        // the window whose plots the module is bound to still stands.
        DMWykresy = nullptr;
        charts.reset();
        MainWindowTest::TearDown();
    }

    template <class W> W* child(const QString& name) {
        W* w = window->findChild<W*>(name);
        // An ASSERT macro cannot be used in a function that returns a value, so a missing control
        // is reported by name here and null is still returned.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QComboBox* combo(const char* name) { return child<QComboBox>(QString::fromLatin1(name)); }
    QCheckBox* tick(const char* prefix, int slot) {
        return child<QCheckBox>(QString::fromLatin1(prefix) + QString::number(slot));
    }
    ui::DBLookupComboBox* lookup(const char* prefix, int slot) {
        return child<ui::DBLookupComboBox>(QString::fromLatin1(prefix) + QString::number(slot));
    }
    // A row picked as a person picks it.
    static void pick(ui::DBLookupComboBox* l, int row) {
        l->setCurrentIndex(row);
        // Setting the index from code does not emit activated, so the signal a user's choice would
        // send is emitted by hand.
        emit l->activated(row);
    }
    // Ticks the five slots of a tab with the first five rows of their list.
    void chooseFive(const char* checkPrefix, const char* lookupPrefix) {
        // Slots count from 1 and rows from 0: slot 1 takes row 0 and slot 5 takes row 4.
        for (int slot = 1; slot <= 5; ++slot) {
            ui::DBLookupComboBox* l = lookup(lookupPrefix, slot);
            // A list needs at least as many rows as the slot number. A failure leaves only this
            // helper; the calling test goes on.
            ASSERT_GT(l->count(), slot - 1) << lookupPrefix;
            pick(l, slot - 1);
            tick(checkPrefix, slot)->setChecked(true);
        }
    }
    void draw(const char* button) { child<ui::SpeedButton>(QString::fromLatin1(button))->click(); }
    int activeSeries(Tbx_XYPlot* plot) {
        int n = 0;
        // A plot keeps its series objects whether or not they are drawn, so the active ones are
        // counted rather than the length of the list.
        for (Tbx_DataSeries* s : plot->SeriesList())
            n += s->Active() ? 1 : 0;
        return n;
    }

    std::unique_ptr<TDMWykresy> charts;
};

} // namespace

TEST_F(MainWykresyTest, EachChartDrawsTheSampleDataOfThisYear) {
    // Each tab with the five keys that have the most rows this year in its table; a continuous log needs
    // two refuellings for one consumption.
    struct {
        const char* Check;
        const char* Lookup;
        const char* Button;
        const char* Plot;
        // %1 takes the period condition. The order and the limit are added in the loop, so these
        // texts have to end where an ORDER BY may follow.
        const char* Keys;
    } const tabs[] = {
        {"cbCenyPaliwSeria", "selCenyPaliw", "SpeedButton42", "chartCenyPaliw",
         "SELECT RODZAJPALIWA FROM cenypaliw WHERE %1 GROUP BY RODZAJPALIWA"},
        {"cbZuzycieCiagleSeria", "selZuzycieCiagle", "SpeedButton43", "chartZuzycieCiagle",
         "SELECT IDPOJAZD FROM zuzycie WHERE %1 GROUP BY IDPOJAZD HAVING COUNT(*) > 1"},
        {"cbZuzycieKmSeria", "selZuzycieKm", "SpeedButton44", "chartZuzycieKm",
         "SELECT IDPOJAZD FROM zuzyciekm WHERE %1 GROUP BY IDPOJAZD"},
        {"cbZuzycieMthSeria", "selZuzycieMth", "SpeedButton45", "chartZuzycieMth",
         "SELECT IDPOJAZD FROM zuzyciemth WHERE %1 GROUP BY IDPOJAZD"},
        {"cbPrzebiegSeria", "selPrzebieg", "SpeedButton46", "chartPrzebieg",
         "SELECT IDPOJAZD FROM przejazdy WHERE %1 AND ODLEGLOSC > 0 GROUP BY IDPOJAZD"},
        {"cbKosztySeria", "selKoszty", "SpeedButton47", "chartKoszty",
         "SELECT IDPOJAZD FROM koszty WHERE %1 AND WARTBRUTTO > 0 GROUP BY IDPOJAZD"},
    };
    // Empty when the variable is not set, and then no pictures are saved.
    const QString shots = qEnvironmentVariable("DROVANA_SHOTS");
    window->resize(1280, 800);
    const int year = TestDay.year();
    // Dates are stored as whole numbers in year, month, day order, so a year is a plain range:
    // 2030 gives 20300101 to 20301231.
    const QString thisYear =
        QStringLiteral("DATA >= %1 AND DATA <= %2").arg(year * 10000 + 101).arg(year * 10000 + 1231);
    for (const auto& t : tabs) {
        engine::Query q(&dm->DatabaseFirma);
        // The keys with the most rows come first, and five is the number of slots on a tab.
        q.setSql(QString::fromLatin1(t.Keys).arg(thisYear) +
                 QStringLiteral(" ORDER BY COUNT(*) DESC LIMIT 5"));
        q.open();
        int slot = 0;
        // With fewer than five keys the remaining slots stay unticked, and slot ends up as the
        // number of series to expect.
        for (q.first(); !q.eof(); q.next()) {
            lookup(t.Lookup, ++slot)->setKeyValue(q.field(0).asInteger());
            tick(t.Check, slot)->setChecked(true);
        }
        draw(t.Button);
        Tbx_XYPlot* plot = ChartPlot(*window, t.Plot);
        EXPECT_TRUE(plot->TopAxis().Caption().endsWith(QString::number(year))) << t.Plot;
        // Without this a table with no rows this year would pass the next check with zero series
        // against zero slots.
        EXPECT_GE(slot, 1) << t.Plot;
        EXPECT_EQ(activeSeries(plot), slot) << t.Plot;
        // scripts/screenshots.sh asks for the pictures.
        if (!shots.isEmpty()) {
            // grab() paints only the tab in front, so the chart's tab is brought there first.
            window->findChild<QTabWidget*>(QStringLiteral("WykresyTab"))
                ->setCurrentWidget(plot->parentWidget());
            // Lets the pending layout and paint events of the newly shown tab run before the
            // picture is taken.
            QApplication::processEvents();
            EXPECT_TRUE(window->grab().save(
                shots + QStringLiteral("/wykres-%1.png").arg(QString::fromLatin1(t.Plot))));
        }
    }
}

TEST_F(MainWykresyTest, SlotsWithoutATickOrAChoiceAreEmpty) {
    // No slot ticked: five -1 values, no series.
    draw("SpeedButton46");
    // Each test has a window of its own, so no tick is left here from the tests above.
    EXPECT_EQ(activeSeries(ChartPlot(*window, "chartPrzebieg")), 0);
    // A ticked slot without a vehicle is -1 too.
    tick("cbPrzebiegSeria", 2)->setChecked(true);
    draw("SpeedButton46");
    EXPECT_EQ(activeSeries(ChartPlot(*window, "chartPrzebieg")), 0);
    // The tick from before is still set; adding a vehicle completes the slot, and one series
    // appears.
    pick(lookup("selPrzebieg", 2), 0);
    draw("SpeedButton46");
    EXPECT_EQ(activeSeries(ChartPlot(*window, "chartPrzebieg")), 1);
    // The series keeps the number of its slot: slot 2 draws series 2 even though slot 1 is empty.
    EXPECT_TRUE(charts->PrzebiegState(2).Series->Active());
}

TEST_F(MainWykresyTest, ChoosingAValueTicksItsOwnSlot) {
    ui::DBLookupComboBox* third = lookup("selZuzycieKm", 3);
    // No row is set first, so the tick follows from the list closing, and the loop checks that the
    // other four slots stay unticked.
    emit third->closeUp();
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(tick("cbZuzycieKmSeria", slot)->isChecked(), slot == 3) << slot;
    // The cost kind list has one box of its own and follows the same rule.
    emit child<ui::DBLookupComboBox>(QStringLiteral("selKosztyRodzaj"))->closeUp();
    EXPECT_TRUE(child<QCheckBox>(QStringLiteral("cbKosztyRodzaj"))->isChecked());
}

TEST_F(MainWykresyTest, PeriodAndKindChoices) {
    chooseFive("cbCenyPaliwSeria", "selCenyPaliw");
    const QString year = QString::number(TestDay.year());
    // "(Wszystkie)": the whole year.
    combo("cenyPaliwMiesiac")->setCurrentIndex(0);
    draw("SpeedButton42");
    Tbx_XYPlot* prices = ChartPlot(*window, "chartCenyPaliw");
    EXPECT_EQ(prices->TopAxis().Caption(), QStringLiteral("Zmiana cen paliw w roku ") + year);
    // A whole year has one tick for each month.
    EXPECT_EQ(prices->BottomAxis().TicksCount(), 12);
    // Index 0 stands for all months, so an index equals the month's number and 3 is March.
    combo("cenyPaliwMiesiac")->setCurrentIndex(3);
    draw("SpeedButton42");
    EXPECT_EQ(prices->TopAxis().Caption(), QStringLiteral("Zmiana cen paliw w miesiącu Marzec ") + year);
    // A single month has one tick for each day, 31 for March.
    EXPECT_EQ(prices->BottomAxis().TicksCount(), 31);

    // The cost kind ticked without a kind chosen: every kind.
    chooseFive("cbKosztySeria", "selKoszty");
    draw("SpeedButton47");
    // The highest value of the first vehicle without any narrowing, the base for the two
    // comparisons below.
    const double all = charts->KosztyState(1).YMax;
    child<QCheckBox>(QStringLiteral("cbKosztyRodzaj"))->setChecked(true);
    draw("SpeedButton47");
    // A ticked kind box with nothing chosen in its list must not empty or narrow the chart.
    EXPECT_DOUBLE_EQ(charts->KosztyState(1).YMax, all);
    child<QCheckBox>(QStringLiteral("cbKosztyPaliwo"))->setChecked(true);
    draw("SpeedButton47");
    // Narrowing the costs can lower the maximum or leave it as it was, so only the upper bound is
    // checked.
    EXPECT_LE(charts->KosztyState(1).YMax, all);
}

TEST_F(MainWykresyTest, SectionAndMenuItemsOpenTheTabs) {
    // Leaves the charts page opened by SetUp, so the menu item has to bring back both the section
    // and the tab.
    window->SBStartClick();
    window->findChild<QAction*>(QStringLiteral("Przebieg1"))->trigger();
    EXPECT_EQ(window->findChild<QStackedWidget*>(QStringLiteral("zakladki"))->currentWidget(),
              window->findChild<QWidget*>(QStringLiteral("wykresy")));
    EXPECT_EQ(window->findChild<QTabWidget*>(QStringLiteral("WykresyTab"))->currentWidget(),
              window->findChild<QWidget*>(QStringLiteral("TabWykres5")));
    EXPECT_EQ(window->FCurrentGroupButton, window->findChild<ui::SpeedButton*>(QStringLiteral("SBWykresy")));
    // Nothing has been drawn in this test, so the caption has no year after it, unlike that of a
    // drawn chart.
    EXPECT_EQ(ChartPlot(*window, "chartKoszty")->TopAxis().Caption(), QStringLiteral("Koszty brutto w roku"));
    window->findChild<QAction*>(QStringLiteral("Koszty2"))->trigger();
    EXPECT_EQ(window->findChild<QTabWidget*>(QStringLiteral("WykresyTab"))->currentWidget(),
              window->findChild<QWidget*>(QStringLiteral("TabWykres6")));
    // Opening the menu itself leads to the first tab. The sixth is in front at this point, so the
    // change is visible.
    emit window->findChild<QMenu*>(QStringLiteral("Wykresy1"))->aboutToShow();
    EXPECT_EQ(window->findChild<QTabWidget*>(QStringLiteral("WykresyTab"))->currentWidget(),
              window->findChild<QWidget*>(QStringLiteral("TabWykres1")));
}
