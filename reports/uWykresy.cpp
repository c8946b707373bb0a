/*
 * Supplies line charts with data for fuel prices, fuel consumption, distance and costs. Each of
 * these groups keeps a fixed set of series slots that are created once and refilled on every
 * build. A build method sets up the plot's axes and period, then FillSlots empties the slots one
 * by one and lets a reader query the database and add points. The plot does not receive the points
 * directly: it asks for counts, values and limits through callbacks, which find the slot by the
 * last digit of the series' name. Builds share the database module's queries, so they must not
 * overlap.
 */
#include "reports/uWykresy.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uRegisterData.h"
#include "core/uResourceTranslator.h"
#include "platform/engine/EngineError.h"

#include <QLocale>
#include <QScopeGuard>
#include <algorithm>
#include <cmath>

TDMWykresy* DMWykresy = nullptr;

namespace {} // namespace

// Sets the look that does not depend on data. The bottom axis gets its minimum but no maximum, and
// zero ticks, because those follow from the period. Apply this before a build method: afterwards
// it would wipe the tick count the build has set.
void ApplyChartPlotSettings(Tbx_XYPlot& Plot, int LeftMargin) {
    Plot.SetColor(13680832);
    Plot.SetFieldColor(14994379);
    Plot.SetBorderStyle(bs_Lowered);
    Plot.Zoom = zpdNone;
    Plot.Pan = zpdNone;
    Tbx_Axis& left = Plot.LeftAxis();
    left.SetMin(0);
    left.SetAutoMax(true);
    left.SetTicksCount(11);
    left.SetLabelFormat(QStringLiteral("0.00"));
    left.GridAttr().SetColor(clSilver);
    left.SetMargin(LeftMargin);
    Tbx_Axis& bottom = Plot.BottomAxis();
    bottom.SetMin(1);
    bottom.SetTicksLines(false);
    bottom.SetTicksCount(0);
    bottom.GridAttr().SetColor(clSilver);
    Plot.TopAxis().SetMargin(20);
}

// --- creation

TDMWykresy::TDMWykresy(QObject* Parent) : QObject(Parent) {
    setObjectName(QStringLiteral("DMWykresy"));
    // The last argument says whether X values are packed dates that need converting, or plain
    // month numbers. It must agree with the period the group's builders use: DatePeriod for the
    // first two groups, YearPeriod for the other two.
    CreateGroup(FCenyPaliw, QStringLiteral("CenyPaliw"), true);
    CreateGroup(FZuzycieCialge, QStringLiteral("ZuzycieCialge"), true);
    CreateGroup(FPrzebieg, QStringLiteral("Przebieg"), false);
    CreateGroup(FKoszty, QStringLiteral("Koszty"), false);
}

TDMWykresy::~TDMWykresy() {
    for (TGroup* group : {&FCenyPaliw, &FZuzycieCialge, &FPrzebieg, &FKoszty})
        for (TSeriesState& s : *group) {
            // The series are detached first, so that a plot outliving this object keeps no link to
            // them, and their points are released only then.
            s.Series->SetPlot(nullptr);
            s.Points->ClearAndFree();
        }
}

// Creates the slots of one group and wires their callbacks. The callbacks hold a reference to
// Group, so it has to live as long as the series do; the groups passed in are members of this
// object.
void TDMWykresy::CreateGroup(TGroup& Group, const QString& Name, bool DateBased) {
    for (int n = 1; n <= SeriesPerGroup; ++n) {
        auto* series = new Tbx_ndsXYLine(this);
        // The trailing digit is the slot's key: StateOf reads it back, so renaming a series would
        // cut it off from its data.
        series->setObjectName(Name + QString::number(n));
        Tbx_PointAttr& points = series->PointAttr();
        points.SetKind(ptDiamond);
        points.SetHSize(11);
        points.SetVSize(11);
        points.SetVisible(true);
        points.SetColor(ChartSeriesColors[n - 1]);
        series->LineAttr().SetVisible(true);
        series->LineAttr().SetColor(ChartSeriesColors[n - 1]);
        // Inactive until FillSlots has found at least one point for it.
        series->SetActive(false);
        TSeriesState& state = Group[n - 1];
        state.Series = series;
        state.Points = new TBXObjectVector;
    }
    // One handler per event for the five series of the group; each finds its slot by the series' name.
    for (TSeriesState& state : Group) {
        Tbx_ndsXYLine& series = *state.Series;
        series.OnGetXYCount = [this, &Group](Tbx_ndsXYLine& DS) {
            const TSeriesState* s = StateOf(Group, DS);
            // An unknown series reports zero points, so the plot has nothing to ask OnGetXY for.
            DS.XYCount = s ? s->Count : 0;
        };
        series.OnGetXY = [this, &Group, DateBased](Tbx_ndsXYLine& DS, int idx) {
            const TSeriesState* s = StateOf(Group, DS);
            if (!s)
                return;
            // Valid for idx below Count, which AddPoint and FillSlots keep in step with the
            // vector. The cast relies on AddPoint being the place that adds to it, with TDataField
            // objects.
            const auto* point = static_cast<const TDataField*>(s->Points->Get(idx));
            DS.XV = DateBased ? convertDateValue(*s, point->X) : point->X;
            DS.YV = point->Y;
        };
        series.OnGetXMin = [this, &Group, DateBased](Tbx_ndsXYLine& DS, double& V) {
            const TSeriesState* s = StateOf(Group, DS);
            // The limits pass through the same conversion as the points; otherwise a packed date
            // such as 20240101 would be set against axis positions between 1 and 31.
            V = s ? (DateBased ? convertDateValue(*s, s->XMin) : s->XMin) : 0;
            return true;
        };
        series.OnGetXMax = [this, &Group, DateBased](Tbx_ndsXYLine& DS, double& V) {
            const TSeriesState* s = StateOf(Group, DS);
            V = s ? (DateBased ? convertDateValue(*s, s->XMax) : s->XMax) : 0;
            return true;
        };
        series.OnGetYMin = [this, &Group](Tbx_ndsXYLine& DS, double& V) {
            const TSeriesState* s = StateOf(Group, DS);
            V = s ? s->YMin : 0;
            return true;
        };
        series.OnGetYMax = [this, &Group](Tbx_ndsXYLine& DS, double& V) {
            const TSeriesState* s = StateOf(Group, DS);
            V = s ? s->YMax : 0;
            return true;
        };
    }
}

TSeriesState* TDMWykresy::StateOf(TGroup& Group, const Tbx_ndsXYLine& DS) {
    const QString name = DS.objectName();
    // CenyPaliw3 gives 3 and so index 2. A single digit is read, which limits a group to nine
    // slots. An empty name or one without a final digit gives -1, and the caller gets a null
    // pointer.
    const int n = name.isEmpty() ? -1 : name.back().digitValue();
    return n >= 1 && n <= SeriesPerGroup ? &Group[n - 1] : nullptr;
}

// Attaches each group to its plot. Fuel prices depend on this call, because their builder does not
// attach the series again; the other builders do so on every build.
void TDMWykresy::BindPlots(Tbx_XYPlot* CenyPaliw, Tbx_XYPlot* ZuzycieCiagle, Tbx_XYPlot* Przebieg,
                           Tbx_XYPlot* Koszty) {
    const std::pair<TGroup*, Tbx_XYPlot*> bindings[] = {{&FCenyPaliw, CenyPaliw},
                                                        {&FZuzycieCialge, ZuzycieCiagle},
                                                        {&FPrzebieg, Przebieg},
                                                        {&FKoszty, Koszty}};
    for (const auto& [group, plot] : bindings)
        for (TSeriesState& s : *group)
            s.Series->SetPlot(plot);
}

// --- dates on the X axis

double TDMWykresy::convertDateValue(TSeriesState State, double X) const {
    // The packed date arrives as a double. Rounding removes any fraction, and clamping to eight
    // digits keeps the conversion to int within range.
    const int date = int(std::clamp<double>(std::round(X), 0, 99999999));
    // A tick count of 12 marks the year view, which cannot be confused with a month view because
    // no month has 12 days. In a month view the position is simply the day.
    if (State.TickCount != 12)
        return TBXUtilities::DayOfDateInt(date);
    const int d = TBXUtilities::DayOfDateInt(date);
    const int m = TBXUtilities::MonthOfDateInt(date);
    const int y = TBXUtilities::YearOfDateInt(date);
    // In the year view a month takes one unit of the axis, divided by its number of days. The
    // first of a month lands exactly on its number, and 16 April on 16/30 + 4 - 1/30 = 4.5.
    double step = 1.0 / TBXUtilities::DaysInMonth(m, y);
    if (m == 12 && d > 27)
        step = 1.0 / 34;
    return d * step + m - step;
}

// --- periods and slots

TDMWykresy::TPeriod TDMWykresy::DatePeriod(Tbx_XYPlot* Plot, int Month, int Year, const QString& YearTitle,
                                           const QString& MonthTitle) {
    TPeriod p;
    QString title;
    // Month 0 asks for the whole year: 2024 gives 20240101 to 20241231, and the 12 ticks also tell
    // convertDateValue to place days between the months.
    if (Month == 0) {
        p.From = Year * 10000 + 101;
        p.To = Year * 10000 + 1231;
        p.TickCount = 12;
        Plot->BottomAxis().SetTicksCount(12);
        // December's days lie beyond 12, so the axis has to reach further than the last month's
        // number.
        Plot->BottomAxis().SetMax(12.9);
        title = Translate(YearTitle) + QLatin1Char(' ') + QString::number(Year);
    } else {
        // A month view has one tick per day: April 2024 gives 20240401 to 20240430 and an axis up
        // to 30. The day count also covers February in leap years.
        const int days = TBXUtilities::DaysInMonth(Month, Year);
        p.From = Year * 10000 + Month * 100 + 1;
        p.To = Year * 10000 + Month * 100 + days;
        p.TickCount = quint8(days);
        Plot->BottomAxis().SetTicksCount(days);
        Plot->BottomAxis().SetMax(days);
        title = Translate(MonthTitle) + QLatin1Char(' ') + Translate(FUtilities.MonthName(Month)) +
                QLatin1Char(' ') + QString::number(Year);
    }
    Plot->TopAxis().SetCaption(title);
    return p;
}

TDMWykresy::TPeriod TDMWykresy::YearPeriod(Tbx_XYPlot* Plot, int Year, const QString& Title) {
    TPeriod p;
    p.From = Year * 10000 + 101;
    p.To = Year * 10000 + 1231;
    p.TickCount = 12;
    // The points of these charts are month numbers. FillSlots then uses 1 and 12 as the X limits,
    // while From and To still bound the rows that are read; the axis can end at 12 because nothing
    // lies after it.
    p.Dated = false;
    Plot->BottomAxis().SetTicksCount(12);
    Plot->BottomAxis().SetMax(12);
    Plot->TopAxis().SetCaption(Translate(Title) + QLatin1Char(' ') + QString::number(Year));
    return p;
}

// Adds a point and keeps Count and YMax in step with it. A point put straight into the vector
// would not be drawn, since the plot is told Count. YMax starts at 0 and only grows.
void TDMWykresy::AddPoint(TSeriesState& State, double X, double Y) {
    State.Points->Add(new TDataField(X, Y));
    ++State.Count;
    if (Y > State.YMax)
        State.YMax = Y;
}

// Rebuilds the slots of a group for one period. Rebind moves the series to the given plot, which
// matters for fuel consumption, where three charts share one group. Read gets the slot number from
// 1 and the emptied state, and adds points with AddPoint.
void TDMWykresy::FillSlots(Tbx_XYPlot* Plot, TGroup& Group, bool Rebind, const TPeriod& Period, int Code,
                           const std::function<void(int Slot, TSeriesState& State)>& Read) {
    for (int n = 1; n <= SeriesPerGroup; ++n) {
        TSeriesState& s = Group[n - 1];
        // Switched off first, so the plot does not draw the series while its points are being
        // replaced.
        s.Series->SetActive(false);
        if (Rebind)
            s.Series->SetPlot(Plot);
        s.TickCount = Period.TickCount;
        // Points and Count have to be reset together, because the callbacks use Count as the bound
        // for reading the vector.
        s.Points->Clear();
        s.Count = 0;
        // The limits come from the period and not from the data, so the series of a chart share
        // one X range even when their first and last rows differ.
        s.XMin = Period.Dated ? Period.From : 1.0;
        s.XMax = Period.Dated ? Period.To : 12.0;
        s.YMin = 0;
        s.YMax = 0;
        // A failing slot keeps the points read so far; the other slots are built all the same.
        try {
            Read(n, s);
        } catch (const engine::EngineError& e) {
            ShowDatabaseError(e, true, Code);
        } catch (const std::exception& e) {
            // Covers failures other than the engine's, such as the unreadable number thrown by the
            // fuel consumption reader.
            ShowDatabaseError(QString::fromUtf8(e.what()), true, Code);
        }
        // A slot without points stays inactive, so an id that matches no rows adds no line to the
        // chart.
        if (s.Count > 0)
            s.Series->SetActive(true);
    }
}

// --- fuel prices

void TDMWykresy::BuildCenyPaliwChart(Tbx_XYPlot* Plot, TIds Ids, int Month, int Year) {
    const TPeriod period = DatePeriod(Plot, Month, Year, QStringLiteral("Zmiana cen paliw w roku"),
                                      QStringLiteral("Zmiana cen paliw w miesiącu"));
    engine::Query& q = myDataBase->mySQL;
    FillSlots(Plot, FCenyPaliw, false, period, 161829, [&](int n, TSeriesState& s) {
        // The shared query is reused for each slot, so it is closed and its text cleared before
        // the next fuel kind is built in.
        q.close();
        q.clearSql();
        q.addLine(QStringLiteral("SELECT DATA,BRUTTO FROM cenypaliw.DB"));
        q.addLine(QStringLiteral(" WHERE DATA>=%1 and DATA<=%2").arg(period.From).arg(period.To));
        // Prices on the same day are ordered from low to high, which gives points with an equal X
        // a fixed order.
        q.addLine(QStringLiteral(" AND RODZAJPALIWA=%1 ORDER BY DATA, BRUTTO").arg(Ids[n - 1]));
        q.open();
        for (q.first(); !q.eof(); q.next())
            AddPoint(s, double(q.fieldByName(QStringLiteral("DATA")).asInteger()),
                     q.fieldByName(QStringLiteral("BRUTTO")).asFloat());
    });
}

// --- fuel consumption: the chart borrows the list of its fuel-log family and gives it back as it was

struct TDMWykresy::TFuelFamily {
    // The flag that holds the family's current mode; it is read before the switch so that the mode
    // can be put back.
    bool TmyDataBase::*LpgMode;
    // Switches the family's list to LPG or away from it, both for the chart and when restoring.
    void (TmyDataBase::*UseLpg)(bool);
    const char* Register; // its data description (uRegisterData)
    bool FromDisplayText; // the consumption as the list shows it; "-" gives no point
    int Code;
    const char* YearTitle;
    const char* MonthTitle;
};

// Draws from the same list the program shows, once per vehicle. It notes the LPG mode, switches
// it, copies the list's parameters and then changes them; the guard undoes both at the end.
void TDMWykresy::BuildFuelUseChart(Tbx_XYPlot* Plot, const TFuelFamily& Family, quint8 FuelKind,
                                   const TIds& Ids, int Month, int Year) {
    TmyDataBase& db = *myDataBase;
    const TPeriod period = DatePeriod(Plot, Month, Year, QString::fromUtf8(Family.YearTitle),
                                      QString::fromUtf8(Family.MonthTitle));
    const bool wasLpg = db.*Family.LpgMode;
    (db.*Family.UseLpg)(FuelKind == 1);
    const TregisterData& log = RegisterDataOf(QString::fromLatin1(Family.Register));
    TqueryParam& param = db.Param(log.View.Name);
    // A full copy, while param is a reference to the live parameters that OpenList will use.
    const TqueryParam saved = param;
    // Runs on return as well as on an exception, so a failed build does not leave the list
    // filtered to the chart's last vehicle.
    const auto restore = qScopeGuard([&] {
        param = saved;
        (db.*Family.UseLpg)(wasLpg);
    });
    // Filters left over from the list's normal use would narrow the chart without notice. The
    // vehicle filter is set again for each slot.
    param.VehicleFilter.clear();
    param.PeriodFilter = QStringLiteral("AND DATA >= %1 AND DATA <= %2").arg(period.From).arg(period.To);
    param.ReportFilter.clear();
    engine::Query& list = db.Query(log.List.Name);
    FillSlots(Plot, FZuzycieCialge, true, period, Family.Code, [&](int n, TSeriesState& s) {
        param.VehicleFilter = QStringLiteral("AND IDPOJAZD = %1").arg(Ids[n - 1]);
        db.OpenList(log.List.Name);
        if (!list.active())
            return; // the opener has reported its failure
        for (list.first(); !list.eof(); list.next()) {
            const double x = double(list.fieldByName(QStringLiteral("DATA")).asInteger());
            engine::Field& use = list.fieldByName(QStringLiteral("ZUZYCIE"));
            if (!Family.FromDisplayText) {
                AddPoint(s, x, use.asFloat());
                continue;
            }
            const QString text = use.displayText();
            if (text == QLatin1String("-"))
                continue;
            bool ok = false;
            // The display text is parsed with the locale that formats numbers for the user: where
            // the decimal separator is a comma, "7,5" gives 7.5.
            const double y = QLocale().toDouble(text, &ok);
            // The exception ends this slot only: FillSlots reports it, keeps the points read
            // before it and goes on to the next vehicle.
            if (!ok)
                throw std::runtime_error(
                    Translate(QStringLiteral("'%1' nie jest poprawną liczbą")).arg(text).toStdString());
            AddPoint(s, x, y);
        }
    });
}

// The three fuel logs: continuous, per distance, per engine hour.
const TDMWykresy::TFuelFamily TDMWykresy::FuelFamilies[3] = {
    {&TmyDataBase::LpgMode, &TmyDataBase::UseLpgFuelLog, "zuzycie", true, 171800,
     "Zużycie paliwa ciągłe w roku", "Zużycie paliwa ciągłe w miesiącu"},
    {&TmyDataBase::LpgModeKm, &TmyDataBase::UseLpgFuelLogKm, "zuzyciekm", false, 171900,
     "Zużycie paliwa km w roku", "Zużycie paliwa km w miesiącu"},
    {&TmyDataBase::LpgModeMth, &TmyDataBase::UseLpgFuelLogMth, "zuzyciemth", false, 171900,
     "Zużycie paliwa Mth w roku", "Zużycie paliwa Mth w miesiącu"},
};

// The three wrappers differ only in the row they pick, so their indexes must follow the order of
// the FuelFamilies table. Row 0 is the one that reads the consumption from its display text.
void TDMWykresy::BuildZuzycieCiagleChart(Tbx_XYPlot* Plot, quint8 FuelKind, TIds Ids, int Month, int Year) {
    BuildFuelUseChart(Plot, FuelFamilies[0], FuelKind, Ids, Month, Year);
}

void TDMWykresy::BuildZuzycieKmChart(Tbx_XYPlot* Plot, quint8 FuelKind, TIds Ids, int Month, int Year) {
    BuildFuelUseChart(Plot, FuelFamilies[1], FuelKind, Ids, Month, Year);
}

void TDMWykresy::BuildZuzycieMthChart(Tbx_XYPlot* Plot, quint8 FuelKind, TIds Ids, int Month, int Year) {
    BuildFuelUseChart(Plot, FuelFamilies[2], FuelKind, Ids, Month, Year);
}

// --- distance and costs: sums per month of the year

void TDMWykresy::BuildMonthlySums(Tbx_XYPlot* Plot, TGroup& Group, const QString& Select,
                                  const QStringList& Conditions, const QString& CostKind, const TIds& Ids,
                                  int Year, const QString& Title, int Code) {
    // Adds up one year's rows by month for each vehicle. Columns are read by position, so Select
    // must return the packed date first and the amount second, and end before its WHERE clause.
    const TPeriod period = YearPeriod(Plot, Year, Title);
    const bool byKind = IsNotBlank(CostKind);
    engine::Query& q = myDataBase->mySQL;
    FillSlots(Plot, Group, true, period, Code, [&](int n, TSeriesState& s) {
        // Starts at zero for each slot, so one vehicle's sums do not run into the next.
        double sums[12] = {};
        q.close();
        q.clearSql();
        q.addLine(Select);
        q.addLine(QStringLiteral(" WHERE DATA>=%1 and DATA<=%2").arg(period.From).arg(period.To));
        for (const QString& condition : Conditions)
            q.addLine(condition);
        if (byKind)
            q.addLine(QStringLiteral(" AND RODZWYD=:PARAM0"));
        q.addLine(QStringLiteral(" AND IDPOJAZD=%1").arg(Ids[n - 1]));
        // Set after the text is complete, because the parameter comes from the PARAM0 line. The
        // same test guards both places, so the parameter is not touched when the line was not
        // added.
        if (byKind)
            q.param(0).setAsString(CostKind);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            const int month = TBXUtilities::MonthOfDateInt(int(q.field(0).asInteger()));
            // A row dated 20240315 goes to month 3, index 2. Trips of 120 and 80 in that month
            // give one point at X = 3 with Y = 200.
            sums[month - 1] += q.field(1).asFloat();
        }
        // Walking the months in order keeps the points sorted by X whatever order the rows came
        // in. A month whose sum is zero or negative gets no point at all.
        for (int month = 1; month <= 12; ++month)
            if (sums[month - 1] > 0)
                AddPoint(s, month, sums[month - 1]);
    });
}

void TDMWykresy::BuildPrzebiegChart(Tbx_XYPlot* Plot, TIds Ids, int Year) {
    BuildMonthlySums(Plot, FPrzebieg, QStringLiteral("SELECT DATA,ODLEGLOSC FROM przejazdy.DB"), {},
                     QString(), Ids, Year, QStringLiteral("Przebieg w roku"), 181707);
}

// FuelOnly and CostKind are independent; when both are given, a cost has to meet both conditions
// to be counted.
void TDMWykresy::BuildKosztyChart(Tbx_XYPlot* Plot, bool FuelOnly, const QString& CostKind, TIds Ids,
                                  int Year) {
    QStringList conditions;
    if (FuelOnly)
        conditions << QStringLiteral(" AND ISFUEL='T'");
    BuildMonthlySums(Plot, FKoszty, QStringLiteral("SELECT DATA,WARTBRUTTO FROM koszty.DB"), conditions,
                     CostKind, Ids, Year, QStringLiteral("Koszty brutto w roku"), 181813);
}
