/*
 * Writes rows straight into the tables of a test company, lets the chart module build a chart from
 * them and checks what the chart would draw. The points are fetched through the events of the
 * series and compared, along with captions, axis ranges and the active flags of the five slots. A
 * slot keeps the same series object from one build to the next, so several tests build more than
 * once to show that nothing of the earlier chart remains. Dates are whole numbers such as 20250315
 * for 15 March 2025.
 */
#include "core/test_DataBaseFixture.h"
#include "reports/uWykresy.h"

#include <QFile>

namespace {

using TIds = TDMWykresy::TIds;
// A slot of -1 has nothing chosen, and its series is expected to be inactive after a build.
constexpr TIds NoSlots{-1, -1, -1, -1, -1};

// The chart module over a company whose tables the test fills, with one plot per group as the charts page
// sets them up.
class WykresyTest : public DataBaseTest {
protected:
    void SetUp() override {
        DataBaseTest::SetUp();
        charts = std::make_unique<TDMWykresy>();
        // fuelUseKm gets the same settings but is not bound below: the fuel charts share one set
        // of five series, which BuildZuzycieKmChart moves to the plot it is given.
        for (Tbx_XYPlot* p : {&prices, &fuelUse, &fuelUseKm, &distance, &costs})
            ApplyChartPlotSettings(*p, 5);
        charts->BindPlots(&prices, &fuelUse, &distance, &costs);
    }
    void TearDown() override {
        charts.reset();
        DataBaseTest::TearDown();
    }

    // The points of a series as its events give them.
    static QList<QPointF> Drawn(Tbx_ndsXYLine& Series) {
        // The count event has to run first, as it sets XYCount. OnGetXY then puts the point of
        // index i into XV and YV, overwriting the one before, so the pair is copied out at once.
        Series.OnGetXYCount(Series);
        QList<QPointF> out;
        for (int i = 0; i < Series.XYCount; ++i) {
            Series.OnGetXY(Series, i);
            out << QPointF(Series.XV, Series.YV);
        }
        return out;
    }
    static void ExpectPoints(const QList<QPointF>& Actual, const QList<QPointF>& Expected, const char* What) {
        // ASSERT_EQ leaves only this helper, not the calling test, which goes on. It keeps the
        // loop below from indexing past the end of a shorter list.
        ASSERT_EQ(Actual.size(), Expected.size()) << What;
        for (qsizetype i = 0; i < Actual.size(); ++i) {
            EXPECT_NEAR(Actual[i].x(), Expected[i].x(), 1e-9) << What << " point " << i;
            EXPECT_NEAR(Actual[i].y(), Expected[i].y(), 1e-9) << What << " point " << i;
        }
    }
    // State picks the chart group, for example &TDMWykresy::PrzebiegState. Slots are numbered from
    // 1, so slot 1 shows the first id given to a build.
    static QList<bool> ActiveSlots(const TDMWykresy& M, const TSeriesState& (TDMWykresy::*State)(int) const) {
        QList<bool> out;
        for (int n = 1; n <= 5; ++n)
            out << (M.*State)(n).Series->Active();
        return out;
    }

    void price(int date, int kind, double gross) {
        exec(QStringLiteral(
                 "INSERT INTO cenypaliw.DB (DATA, RODZAJPALIWA, BRUTTO, MIEJSCE) VALUES (%1, %2, %3, '')")
                 .arg(date)
                 .arg(kind)
                 .arg(gross));
    }
    // BAK is what the tank held before the refuelling. ZUZYCIE is stored as 0, so a consumption in
    // the chart has to be worked out from two successive rows: 10 + 40 l at 1000 km and 15 l left
    // at 1500 km mean 35 l used over 500 km.
    void tank(const char* table, int date, int vehicle, double bak, double refuelled, double odometer) {
        exec(QStringLiteral("INSERT INTO %1 (DATA, IDPOJAZD, BAK, TANKOWANIE, LICZNIK, ZUZYCIE) "
                            "VALUES (%2, %3, %4, %5, %6, 0)")
                 .arg(QString::fromLatin1(table))
                 .arg(date)
                 .arg(vehicle)
                 .arg(bak)
                 .arg(refuelled)
                 .arg(odometer));
    }
    // A row here carries its own distance, so its consumption needs no earlier row: 40 l over 500
    // km gives 8 l per 100 km.
    void used(const char* table, int date, int vehicle, double distance, double refuelled) {
        exec(QStringLiteral(
                 "INSERT INTO %1 (DATA, IDPOJAZD, PRZEBIEG, TANKOWANIE, LICZNIK) VALUES (%2, %3, %4, %5, 0)")
                 .arg(QString::fromLatin1(table))
                 .arg(date)
                 .arg(vehicle)
                 .arg(distance)
                 .arg(refuelled));
    }
    void trip(int date, int vehicle, double km) {
        exec(QStringLiteral("INSERT INTO przejazdy.DB (DATA, IDPOJAZD, CELWYJAZDU, TRASA, ODLEGLOSC, UWAGI) "
                            "VALUES (%1, %2, '', '', %3, '')")
                 .arg(date)
                 .arg(vehicle)
                 .arg(km));
    }
    // The kind is bound as a parameter because one test passes a text with a quote and a
    // semicolon, and the quote would end the SQL literal if it were pasted in. The other values
    // are numbers or the fixed letters T and N.
    void cost(int date, int vehicle, const QString& kind, double gross, bool fuel) {
        engine::Query q(&dm->DatabaseFirma);
        q.setSql(
            QStringLiteral("INSERT INTO koszty.DB (DATA, IDPOJAZD, RODZWYD, NAZWATOWAR, NRDOKUMENT, UWAGI, "
                           "WARTBRUTTO, ISFUEL) VALUES (%1, %2, :KIND, '', '', '', %3, '%4')")
                .arg(date)
                .arg(vehicle)
                .arg(gross)
                .arg(fuel ? QStringLiteral("T") : QStringLiteral("N")));
        q.paramByName(QStringLiteral("KIND")).setAsString(kind);
        q.execSql();
    }

    // Declared before the plots, this would be destroyed after them, as members go in reverse
    // order. TearDown therefore resets it while the plots its series are bound to still exist.
    std::unique_ptr<TDMWykresy> charts;
    Tbx_XYPlot prices, fuelUse, fuelUseKm, distance, costs;
};

} // namespace

// Twelve ticks mean a year: X is the month plus the part of it already past, so 15 February 2023
// is 2 + 14/28 = 2.5. From 28 December the divisor is 34, which puts the 31st at about 12.88,
// inside the axis that ends at 12.9; with 31 it would be about 12.97. Any other tick count here
// means a month, where X is the day, and a day of 99 falls back to 1.
TEST_F(WykresyTest, DatesOnTheXAxis) {
    TSeriesState year;
    year.TickCount = 12;
    TSeriesState march;
    march.TickCount = 31;
    struct {
        const TSeriesState& State;
        double Date, X;
    } const cases[] = {
        {year, 20250101, 1.0},
        {year, 20250701, 7.0},
        {year, 20230215, 2.5},
        {year, 20251227, 12 + 26.0 / 31},
        {year, 20251228, 12 + 27.0 / 34},
        {year, 20251231, 12 + 30.0 / 34},
        {year, 0, 1.0},          // no date: day, month and year 1
        {year, 20250100.6, 1.0}, // rounded to the date first: 20250101
        {march, 20250315, 15},
        {march, 20250399, 1},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(charts->convertDateValue(c.State, c.Date), c.X, 1e-12) << c.Date;
}

TEST_F(WykresyTest, FuelPricesOfAYearAndOfAMonth) {
    price(20250101, 1, 5.5);
    price(20250215, 1, 5.8);
    price(20251231, 1, 6.0);
    price(20241231, 1, 9.9); // another year
    price(20250301, 2, 3.0);
    // Slot 4 asks for kind 7, which has no prices, so it ends inactive like the slots at -1. Month
    // 0 means the whole year. The row of 20241231 must stay out, or YMax would be 9.9 instead of
    // 6.0.
    charts->BuildCenyPaliwChart(&prices, {1, 2, -1, 7, -1}, 0, 2025);

    EXPECT_EQ(ActiveSlots(*charts, &TDMWykresy::CenyPaliwState),
              (QList<bool>{true, true, false, false, false}));
    // This reference is used again after the second build, which refills the same series object
    // instead of making a new one.
    Tbx_ndsXYLine& first = *charts->CenyPaliwState(1).Series;
    ExpectPoints(Drawn(first), {{1.0, 5.5}, {2.5, 5.8}, {12 + 30.0 / 34, 6.0}}, "kind 1");
    EXPECT_DOUBLE_EQ(charts->CenyPaliwState(1).YMax, 6.0);
    double v = 0;
    ASSERT_TRUE(first.GetXMax(v));
    EXPECT_NEAR(v, 12 + 30.0 / 34, 1e-12);
    EXPECT_EQ(prices.TopAxis().Caption(), QStringLiteral("Zmiana cen paliw w roku 2025"));
    EXPECT_EQ(prices.BottomAxis().TicksCount(), 12);
    EXPECT_DOUBLE_EQ(prices.BottomAxis().Max(), 12.9);
    // The left axis starts at 0 and ends 2.5 % above the highest price.
    EXPECT_DOUBLE_EQ(prices.LeftAxis().Min(), 0);
    EXPECT_DOUBLE_EQ(prices.LeftAxis().Max(), 6.0 * 1.025);

    // February of a leap year: 29 days on the axis, the X of a point is its day.
    price(20240229, 1, 7.0);
    charts->BuildCenyPaliwChart(&prices, {1, -1, -1, -1, -1}, 2, 2024);
    EXPECT_EQ(prices.TopAxis().Caption(), QStringLiteral("Zmiana cen paliw w miesiącu Luty 2024"));
    EXPECT_EQ(prices.BottomAxis().TicksCount(), 29);
    EXPECT_DOUBLE_EQ(prices.BottomAxis().Max(), 29);
    // XMax of the state holds the date as stored, while the point drawn for it has the converted
    // value: 20240229 against 29.
    EXPECT_EQ(charts->CenyPaliwState(1).XMax, 20240229);
    ExpectPoints(Drawn(first), {{29, 7.0}}, "February");
}

TEST_F(WykresyTest, NoSlotChosenLeavesOnlyTheAxesAndTheTitle) {
    price(20250101, 1, 5.5);
    // This build gives slot 1 a point so that the next one has something to clear: with no slot
    // chosen, its Count must drop to 0 and its series turn inactive.
    charts->BuildCenyPaliwChart(&prices, {1, -1, -1, -1, -1}, 0, 2025);
    charts->BuildCenyPaliwChart(&prices, NoSlots, 0, 2026);
    EXPECT_EQ(ActiveSlots(*charts, &TDMWykresy::CenyPaliwState), QList<bool>(5, false));
    EXPECT_EQ(charts->CenyPaliwState(1).Count, 0);
    EXPECT_EQ(prices.TopAxis().Caption(), QStringLiteral("Zmiana cen paliw w roku 2026"));
    // The plot draws its axes and the title without a series.
    EXPECT_FALSE(prices.grab().isNull());
}

TEST_F(WykresyTest, FuelConsumptionBorrowsTheFuelLogAndGivesItBack) {
    // Continuous log: the first refuelling of the period has no consumption and gives no point.
    tank("zuzycie.DB", 20250105, 1, 10, 40, 1000);
    tank("zuzycie.DB", 20250120, 1, 15, 35, 1500); // (10 + 40 - 15) l over 500 km
    tank("zuzycie.DB", 20250210, 1, 20, 30, 2000); // (15 + 35 - 20) l over 500 km
    tank("zuzycie.DB", 20250110, 2, 10, 40, 300);
    tank("zuzycielpg.DB", 20250105, 1, 0, 50, 100);
    tank("zuzycielpg.DB", 20250115, 1, 0, 40, 600); // 50 l over 500 km
    // These stand for filters a user has set on the fuel log. Left in force during the build they
    // would hide every row of vehicle 1, so the points below show that the chart replaces them
    // while it reads.
    dm->Param(QStringLiteral("FuelLogParam")).VehicleFilter = QStringLiteral("AND IDPOJAZD = 2");
    dm->Param(QStringLiteral("FuelLogParam")).PeriodFilter = QStringLiteral("AND DATA >= 20250101");
    dm->Param(QStringLiteral("FuelLogParam")).OrderField = QStringLiteral("DATA");
    // A copy, not a reference: compared with itself, the parameter would match even if the build
    // had changed it.
    const TqueryParam userFilters = dm->Param(QStringLiteral("FuelLogParam"));

    charts->BuildZuzycieCiagleChart(&fuelUse, 0, {1, 2, -1, -1, -1}, 0, 2025);
    Tbx_ndsXYLine& first = *charts->ZuzycieCialgeState(1).Series;
    // 35 l over 500 km is 7.0 l per 100 km, placed at 20 January as 1 + 19/31; 30 l over 500 km is
    // 6.0, placed at 10 February as 2 + 9/28.
    ExpectPoints(Drawn(first), {{1 + 19.0 / 31, 7.0}, {2 + 9.0 / 28, 6.0}}, "liquid");
    EXPECT_FALSE(charts->ZuzycieCialgeState(2).Series->Active()); // its only row shows "-"
    EXPECT_EQ(dm->Param(QStringLiteral("FuelLogParam")).VehicleFilter, userFilters.VehicleFilter);
    EXPECT_EQ(dm->Param(QStringLiteral("FuelLogParam")).PeriodFilter, userFilters.PeriodFilter);
    EXPECT_FALSE(dm->LpgMode);

    // The 1 after the plot picks the LPG log and the later 1 is January, so X is the day itself:
    // 50 l over 500 km on the 15th gives the point (15, 10.0).
    charts->BuildZuzycieCiagleChart(&fuelUse, 1, {1, -1, -1, -1, -1}, 1, 2025);
    ExpectPoints(Drawn(first), {{15, 10.0}}, "LPG in January");
    EXPECT_FALSE(dm->LpgMode);
    EXPECT_EQ(fuelUse.TopAxis().Caption(), QStringLiteral("Zużycie paliwa ciągłe w miesiącu Styczeń 2025"));

    // By distance every row gives a point; the five series move to this plot.
    used("zuzyciekm.DB", 20250105, 1, 500, 40);
    used("zuzyciekm.DB", 20250120, 1, 400, 30);
    // The mode is set to LPG before a chart of the other fuel is built, so that finding it still
    // true afterwards proves it was put back and not merely left at false.
    dm->UseLpgFuelLogKm(true);
    charts->BuildZuzycieKmChart(&fuelUseKm, 0, {1, -1, -1, -1, -1}, 0, 2025);
    EXPECT_TRUE(dm->LpgModeKm);
    ExpectPoints(Drawn(first), {{1 + 4.0 / 31, 8.0}, {1 + 19.0 / 31, 7.5}}, "per distance");
    EXPECT_EQ(first.Plot(), &fuelUseKm);
    EXPECT_FALSE(fuelUse.SeriesList().contains(&first));
    EXPECT_EQ(fuelUseKm.TopAxis().Caption(), QStringLiteral("Zużycie paliwa km w roku 2025"));
}

// January adds up to 100 + 50 = 150 km at X = 1, and February with 0 km gets no point rather than
// one at zero. Points sit on whole months, so the axis can end at 12. Vehicle 3 has no trips and
// stays inactive, and the 999 km of 2026 must not reach the scale, which ends at 150 * 1.025.
TEST_F(WykresyTest, DistancePerMonthSkipsMonthsWithoutKilometres) {
    trip(20250103, 1, 100);
    trip(20250128, 1, 50);
    trip(20250210, 1, 0);
    trip(20250305, 1, 30);
    trip(20251231, 2, 12.5);
    trip(20260101, 1, 999);
    charts->BuildPrzebiegChart(&distance, {1, 2, 3, -1, -1}, 2025);
    ExpectPoints(Drawn(*charts->PrzebiegState(1).Series), {{1, 150}, {3, 30}}, "vehicle 1");
    ExpectPoints(Drawn(*charts->PrzebiegState(2).Series), {{12, 12.5}}, "vehicle 2");
    EXPECT_EQ(ActiveSlots(*charts, &TDMWykresy::PrzebiegState),
              (QList<bool>{true, true, false, false, false}));
    EXPECT_EQ(distance.TopAxis().Caption(), QStringLiteral("Przebieg w roku 2025"));
    EXPECT_DOUBLE_EQ(distance.BottomAxis().Max(), 12);
    EXPECT_DOUBLE_EQ(distance.LeftAxis().Max(), 150 * 1.025);
}

// Without a kind, or with one of blanks alone, all costs count: January gives 100 + 50 = 150 and
// March 7. Fuel only leaves the 100, and fuel only together with a kind that has no fuel rows
// leaves nothing, so the series is inactive.
TEST_F(WykresyTest, CostsByKindAndFuel) {
    cost(20250110, 1, QStringLiteral("Paliwo"), 100, true);
    cost(20250120, 1, QStringLiteral("Serwis"), 50, false);
    cost(20250210, 1, QStringLiteral("Serwis"), -80, false); // a month summing below 0 has no point
    cost(20250310, 1, QStringLiteral("O'Neil; DROP"), 7, false);
    struct {
        bool FuelOnly;
        QString Kind;
        QList<QPointF> Expected;
    } const cases[] = {
        {false, QString(), {{1, 150}, {3, 7}}}, {false, QStringLiteral("   "), {{1, 150}, {3, 7}}},
        {true, QString(), {{1, 100}}},          {false, QStringLiteral("Serwis"), {{1, 50}}},
        {true, QStringLiteral("Serwis"), {}},   {false, QStringLiteral("O'Neil; DROP"), {{3, 7}}},
    };
    // The cases share one series, so the order helps: the case that expects no points follows one
    // that drew a point and would fail if that point were kept.
    for (const auto& c : cases) {
        charts->BuildKosztyChart(&costs, c.FuelOnly, c.Kind, {1, -1, -1, -1, -1}, 2025);
        ExpectPoints(Drawn(*charts->KosztyState(1).Series), c.Expected, qPrintable(c.Kind));
        EXPECT_EQ(charts->KosztyState(1).Series->Active(), !c.Expected.isEmpty());
    }
    EXPECT_EQ(costs.TopAxis().Caption(), QStringLiteral("Koszty brutto w roku 2025"));
}

TEST_F(WykresyTest, AFailingSlotIsReportedAndTheOthersAreBuilt) {
    trip(20250103, 1, 100);
    charts->BuildPrzebiegChart(&distance, {1, -1, -1, -1, -1}, 2025);
    ASSERT_TRUE(charts->PrzebiegState(1).Series->Active());
    // The successful build above leaves slot 1 active. With the database closed and the table's
    // file gone, the next build fails and must also switch that series off.
    dm->DatabaseFirma.close();
    ASSERT_TRUE(QFile::remove(company + QStringLiteral("/przejazdy.DB")));
    // Five boxes are announced although two vehicles are chosen: the slots at -1 fail and report
    // as well.
    for (int n = 0; n < 5; ++n)
        expectErrorBox();
    charts->BuildPrzebiegChart(&distance, {1, 2, -1, -1, -1}, 2025);
    EXPECT_EQ(errorLog().count(QStringLiteral("[0000181707]")), 5);
    EXPECT_EQ(ActiveSlots(*charts, &TDMWykresy::PrzebiegState), QList<bool>(5, false));
}
