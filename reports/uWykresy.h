#pragma once

// The chart data module: turns rows of the company tables into the points of the six charts of the main
// window's charts page. It owns twenty event-fed series in four groups of five, keeps the points of each
// in a list of its own and answers the series' data events from those lists; the database is touched only
// by the build operations.

#include "core/UBXCollections.h"
#include "core/UBXUtilities.h"
#include "reports/xpl_eds.h"

#include <QObject>
#include <array>
#include <functional>

// One chart point. X is a YYYYMMDD date for prices and consumption, the month 1..12 for distance and costs.
class TDataField : public TObject {
public:
    TDataField(double X, double Y) : X(X), Y(Y) {}
    double X;
    double Y;
};

struct TSeriesState {
    Tbx_ndsXYLine* Series = nullptr;
    TBXObjectVector* Points = nullptr; // of TDataField, owned with its points
    int Count = 0;
    // 12 in the year view, the days of the month in the month view.
    quint8 TickCount = 0;
    double XMin = 0;
    double XMax = 0;
    double YMin = 0;
    double YMax = 0; // the largest Y, 0 without points
};

// The colours of series 1 to 5, for their points and lines and for the check boxes of the charts page.
inline constexpr TColor ChartSeriesColors[5] = {clGreen, clNavy, clRed, clYellow, 33023};

// The form settings the six plots of the charts page share; LeftMargin is 5 for the fuel charts and 10
// for distance and costs.
void ApplyChartPlotSettings(Tbx_XYPlot& Plot, int LeftMargin);

class TDMWykresy : public QObject {
public:
    // Five series keys, slot 1 first; -1 for a slot not in use.
    using TIds = std::array<int, 5>;
    static constexpr int SeriesPerGroup = 5;

    explicit TDMWykresy(QObject* Parent = nullptr);
    ~TDMWykresy() override;

    // The plots the four groups start on: prices, consumption (shared by three plots), distance, costs.
    void BindPlots(Tbx_XYPlot* CenyPaliw, Tbx_XYPlot* ZuzycieCiagle, Tbx_XYPlot* Przebieg,
                   Tbx_XYPlot* Koszty);

    // Month 0 is the whole year. FuelKind 0 is liquid fuel, 1 LPG. CostKind empty (or blank) is every kind.
    void BuildCenyPaliwChart(Tbx_XYPlot* Plot, TIds Ids, int Month, int Year);
    void BuildZuzycieCiagleChart(Tbx_XYPlot* Plot, quint8 FuelKind, TIds Ids, int Month, int Year);
    void BuildZuzycieKmChart(Tbx_XYPlot* Plot, quint8 FuelKind, TIds Ids, int Month, int Year);
    void BuildZuzycieMthChart(Tbx_XYPlot* Plot, quint8 FuelKind, TIds Ids, int Month, int Year);
    void BuildPrzebiegChart(Tbx_XYPlot* Plot, TIds Ids, int Year);
    void BuildKosztyChart(Tbx_XYPlot* Plot, bool FuelOnly, const QString& CostKind, TIds Ids, int Year);

    // The X coordinate of a YYYYMMDD date: its day in the month view; in the year view the month plus the
    // part of it gone, the last days of December a little closer together so that they stay left of 12.9.
    double convertDateValue(TSeriesState State, double X) const;

    // Slot n (1..5) of a group.
    const TSeriesState& CenyPaliwState(int n) const { return FCenyPaliw[n - 1]; }
    const TSeriesState& ZuzycieCialgeState(int n) const { return FZuzycieCialge[n - 1]; }
    const TSeriesState& PrzebiegState(int n) const { return FPrzebieg[n - 1]; }
    const TSeriesState& KosztyState(int n) const { return FKoszty[n - 1]; }

private:
    using TGroup = std::array<TSeriesState, SeriesPerGroup>;
    struct TPeriod {
        int From = 0;
        int To = 0;
        quint8 TickCount = 12;
        bool Dated = true; // XMin and XMax are the dates; else the months 1 and 12
    };
    struct TFuelFamily;
    static const TFuelFamily FuelFamilies[3];

    void CreateGroup(TGroup& Group, const QString& Name, bool DateBased);
    TPeriod DatePeriod(Tbx_XYPlot* Plot, int Month, int Year, const QString& YearTitle,
                       const QString& MonthTitle);
    TPeriod YearPeriod(Tbx_XYPlot* Plot, int Year, const QString& Title);
    // Per slot: switch off, (re)bind, reset, read the rows inside a guard, switch on when it has points.
    void FillSlots(Tbx_XYPlot* Plot, TGroup& Group, bool Rebind, const TPeriod& Period, int Code,
                   const std::function<void(int Slot, TSeriesState& State)>& Read);
    void BuildFuelUseChart(Tbx_XYPlot* Plot, const TFuelFamily& Family, quint8 FuelKind, const TIds& Ids,
                           int Month, int Year);
    void BuildMonthlySums(Tbx_XYPlot* Plot, TGroup& Group, const QString& Select,
                          const QStringList& Conditions, const QString& CostKind, const TIds& Ids, int Year,
                          const QString& Title, int Code);
    static void AddPoint(TSeriesState& State, double X, double Y);
    // The slot of a series by the digit that ends its name; nullptr for any other.
    TSeriesState* StateOf(TGroup& Group, const Tbx_ndsXYLine& DS);

    TBXUtilities FUtilities;
    TGroup FCenyPaliw;
    TGroup FZuzycieCialge;
    TGroup FPrzebieg;
    TGroup FKoszty;
};

// Created with the other forms and data modules; lives until the program ends.
extern TDMWykresy* DMWykresy;
