/*
 * Builds the charts page from the Tabs table and turns the user's choices into calls to the chart
 * module. BuildChartControls creates the controls of each tab under names taken from the table,
 * and BindChartsModule later finds them by those names to attach their lists. SBWykresyClick opens
 * the section and refreshes the lists. A draw button runs its SpeedButton handler, which passes a
 * table row to DrawChart, and that reads the controls back by name. Controls must therefore be
 * built before they are bound, and bound before a lookup has anything to offer.
 */
#include "mainwindow/uMainWykresy.h"

#include "core/uDataBase.h"
#include "core/uResourceTranslator.h"
#include "mainwindow/uMain.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"
#include "reports/uWykresy.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

// The kind selects the builder in DrawChart and the extra cost controls in BuildChartControls. It
// is not used as an index into Tabs.
enum TchartKind { CenyPaliw, ZuzycieCiagle, ZuzycieKm, ZuzycieMth, Przebieg, Koszty };

// One tab of the page: its controls are named from these.
struct TchartTab {
    TchartKind Kind;
    const char* Tab;
    const char* Plot;
    const char* Title; // of the top axis when the section opens
    // The slot number is appended to both prefixes, so the names here end without a digit.
    const char* CheckPrefix;
    const char* LookupPrefix;
    const char* Button;
    const char* Year;
    const char* Month; // nullptr: the chart is of a whole year
    const char* Fuel;  // nullptr: no fuel-kind choice
    bool Vehicles;     // slots choose vehicles, else fuel kinds
    // Passed to ApplyChartPlotSettings: 5 for the four charts with a month choice, 10 for the two
    // whole-year charts.
    int LeftMargin;
    void (*Click)(TfMain&); // "Rysuj wykres"
};

// The order of the rows matters: the SpeedButton handlers take rows 0 to 5 by position, and the
// menu items are paired with rows by the same index. Control names are read as Latin-1, so they
// stay plain ASCII, while titles are read as UTF-8 and may hold Polish letters.
const TchartTab Tabs[] = {
    {CenyPaliw, "TabWykres1", "chartCenyPaliw", "Zmiana cen paliw w roku", "cbCenyPaliwSeria", "selCenyPaliw",
     "SpeedButton42", "cenyPaliwRok", "cenyPaliwMiesiac", nullptr, false, 5, SpeedButton42Click},
    {ZuzycieCiagle, "TabWykres2", "chartZuzycieCiagle", "Zużycie paliwa ciągłe w roku",
     "cbZuzycieCiagleSeria", "selZuzycieCiagle", "SpeedButton43", "zuzycieCiagleRok", "zuzycieCiagleMiesiac",
     "zuzycieCiagleRDPaliwa", true, 5, SpeedButton43Click},
    {ZuzycieKm, "TabWykres3", "chartZuzycieKm", "Zużycie paliwa km w roku", "cbZuzycieKmSeria",
     "selZuzycieKm", "SpeedButton44", "zuzycieKmRok", "zuzycieKmMiesiac", "zuzycieKmRDPaliwa", true, 5,
     SpeedButton44Click},
    {ZuzycieMth, "TabWykres4", "chartZuzycieMth", "Zużycie paliwa Mth w roku", "cbZuzycieMthSeria",
     "selZuzycieMth", "SpeedButton45", "zuzycieMthRok", "zuzycieMthMiesiac", "zuzycieMthRDPaliwa", true, 5,
     SpeedButton45Click},
    {Przebieg, "TabWykres5", "chartPrzebieg", "Przebieg w roku", "cbPrzebiegSeria", "selPrzebieg",
     "SpeedButton46", "przebiegRok", nullptr, nullptr, true, 10, SpeedButton46Click},
    {Koszty, "TabWykres6", "chartKoszty", "Koszty brutto w roku", "cbKosztySeria", "selKoszty",
     "SpeedButton47", "kosztyRok", nullptr, nullptr, true, 10, SpeedButton47Click},
};

// For example, the prefix "selKoszty" with slot 3 gives "selKoszty3". Building, binding and
// reading all go through here, so the names agree.
QString SlotName(const char* Prefix, int Slot) {
    return QString::fromLatin1(Prefix) + QString::number(Slot);
}

// The keys of the ticked slots, slot 1 first; a slot without a tick, a choice or its controls is -1.
TDMWykresy::TIds SlotIds(TfMain& Main, const TchartTab& T) {
    TDMWykresy::TIds ids;
    for (int slot = 1; slot <= TDMWykresy::SeriesPerGroup; ++slot) {
        // Set first, so each way out of this pass leaves -1. Slots count from 1 and the array from
        // 0: slot 3 is ids[2]. An unused slot keeps its place, so the later keys do not move to
        // another slot's position.
        ids[slot - 1] = -1;
        auto* tick = FindControl<QCheckBox>(Main, SlotName(T.CheckPrefix, slot));
        auto* lookup = FindControl<ui::DBLookupComboBox>(Main, SlotName(T.LookupPrefix, slot));
        if (!tick || !lookup || !tick->isChecked())
            continue;
        bool ok = false;
        // A key that does not convert to an integer leaves the slot at -1 even though it is
        // ticked.
        const int key = lookup->keyValue().toInt(&ok);
        if (ok)
            ids[slot - 1] = key;
    }
    return ids;
}

// Collects the choices of one tab and calls the builder of its kind. Without a plot or a chart
// module the click does nothing.
void DrawChart(TfMain& Main, const TchartTab& T) {
    Tbx_XYPlot* plot = ChartPlot(Main, T.Plot);
    if (!plot || !DMWykresy)
        return;
    auto* monthCombo = FindControl<QComboBox>(Main, T.Month);
    auto* fuelCombo = FindControl<QComboBox>(Main, T.Fuel);
    // The month is the position in the list, so the first item is 0. A list with nothing selected
    // reports -1, which becomes 0, as does a tab without a month box.
    const int month = monthCombo ? std::max(0, monthCombo->currentIndex()) : 0;
    // The year is taken from the text of the box, not from its position. Text that is not a whole
    // number ends the click with an exception before a builder runs, so nothing is drawn for it.
    const QString yearText = FindControl<QComboBox>(Main, T.Year)->currentText();
    bool ok = false;
    const int year = yearText.toInt(&ok);
    if (!ok)
        throw std::runtime_error(
            Translate(QStringLiteral("'%1' nie jest poprawną liczbą całkowitą")).arg(yearText).toStdString());
    const TDMWykresy::TIds ids = SlotIds(Main, T);
    // Narrowed to quint8 after negative positions are raised to 0, since -1 would otherwise turn
    // into 255.
    const quint8 fuelKind = fuelCombo ? quint8(std::max(0, fuelCombo->currentIndex())) : 0;
    switch (T.Kind) {
    // The price chart gets no fuel kind of its own, because its slots already choose the fuel
    // kinds.
    case CenyPaliw:
        DMWykresy->BuildCenyPaliwChart(plot, ids, month, year);
        break;
    case ZuzycieCiagle:
        DMWykresy->BuildZuzycieCiagleChart(plot, fuelKind, ids, month, year);
        break;
    case ZuzycieKm:
        DMWykresy->BuildZuzycieKmChart(plot, fuelKind, ids, month, year);
        break;
    case ZuzycieMth:
        DMWykresy->BuildZuzycieMthChart(plot, fuelKind, ids, month, year);
        break;
    // The mileage and cost charts cover a whole year, so the month is not passed on.
    case Przebieg:
        DMWykresy->BuildPrzebiegChart(plot, ids, year);
        break;
    case Koszty: {
        // The two cost choices are independent: with both boxes ticked, the fuel flag and the
        // kind's description both reach the builder. Without a tick at the kind box the
        // description is empty, whatever the lookup shows.
        auto* byKind = FindControl<QCheckBox>(Main, "cbKosztyRodzaj");
        auto* kind = FindControl<ui::DBLookupComboBox>(Main, "selKosztyRodzaj");
        auto* fuelOnly = FindControl<QCheckBox>(Main, "cbKosztyPaliwo");
        // The cost table stores the kind's description, which is what the lookup shows.
        const QString costKind = byKind && byKind->isChecked() && kind ? kind->currentText() : QString();
        DMWykresy->BuildKosztyChart(plot, fuelOnly && fuelOnly->isChecked(), costKind, ids, year);
        break;
    }
    }
}

// The section, then one of its tabs.
void ShowChartTab(TfMain& Main, const char* Tab) {
    // Opening the section also refreshes the lookups, so this happens on each menu choice, even
    // when the page is already showing.
    SBWykresyClick(Main);
    if (auto* tab = FindControl<QWidget>(Main, Tab))
        FindControl<QTabWidget>(Main, "WykresyTab")->setCurrentWidget(tab);
}

} // namespace

Tbx_XYPlot* ChartPlot(TfMain& Main, const char* Name) {
    return FindControl<Tbx_XYPlot>(Main, Name);
}

void BuildChartControls(TfMain& Main) {
    // Relies on the layout each tab already has: a row with a placeholder at 0 and a column at 1,
    // whose first item is the form for the slots. The casts below do not check this, so a change
    // to that layout must be matched here.
    for (const TchartTab& t : Tabs) {
        auto* tab = FindControl<QWidget>(Main, t.Tab);
        // takeAt hands over the layout item, which is why it is deleted here. The column slides to
        // index 0 for a moment and is back at 1 once the plot is inserted.
        auto* row = static_cast<QHBoxLayout*>(tab->layout());
        // The plot takes the place held for it at the row's start.
        delete row->takeAt(0);
        auto* plot = new Tbx_XYPlot(tab);
        // ChartPlot finds the plot by this name later; no pointer to it is kept here.
        plot->setObjectName(QString::fromLatin1(t.Plot));
        plot->setMinimumSize(360, 260);
        ApplyChartPlotSettings(*plot, t.LeftMargin);
        // The stretch of 1 lets the plot take the spare width of the row.
        row->insertWidget(0, plot, 1);

        auto* column = static_cast<QVBoxLayout*>(row->itemAt(1)->layout());
        auto* fields = static_cast<QFormLayout*>(column->itemAt(0)->layout());
        for (int slot = 1; slot <= TDMWykresy::SeriesPerGroup; ++slot) {
            QCheckBox* tick = ui::namedCheckBox(tab, SlotName(t.CheckPrefix, slot), QString());
            tick->setToolTip(QStringLiteral("Umieść na wykresie"));
            // The slot's box shows the colour at slot - 1, so ChartSeriesColors needs at least
            // SeriesPerGroup entries.
            ui::setBackgroundColor(*tick, ChartSeriesColors[slot - 1]);
            auto* lookup = new ui::DBLookupComboBox(tab);
            lookup->setObjectName(SlotName(t.LookupPrefix, slot));
            // The key and list fields must exist in the source that BindChartsModule attaches: the
            // registrations for vehicle tabs, the fuel kinds for the price tab.
            lookup->setKeyField(QString::fromLatin1(t.Vehicles ? "IDPOJAZD" : "KOD"));
            lookup->setListField(QString::fromLatin1(t.Vehicles ? "NRREJ" : "OPIS"));
            lookup->setMinimumWidth(180);
            // Choosing a value puts the slot into use; unticking is left to the user.
            QObject::connect(lookup, &ui::DBLookupComboBox::closeUp, tick,
                             [tick] { tick->setChecked(true); });
            fields->addRow(tick, lookup);
        }
        // These controls belong to the cost tab alone. Their names are repeated as literals in
        // DrawChart and BindChartsModule.
        if (t.Kind == Koszty) {
            fields->addRow(
                ui::namedCheckBox(tab, QStringLiteral("cbKosztyPaliwo"), QStringLiteral("Tylko paliwo")));
            QCheckBox* byKind =
                ui::namedCheckBox(tab, QStringLiteral("cbKosztyRodzaj"), QStringLiteral("Rodzaj wydatku"));
            auto* kind = new ui::DBLookupComboBox(tab);
            kind->setObjectName(QStringLiteral("selKosztyRodzaj"));
            kind->setKeyField(QStringLiteral("KOD"));
            kind->setListField(QStringLiteral("OPIS"));
            kind->setMinimumWidth(180);
            QObject::connect(kind, &ui::DBLookupComboBox::closeUp, byKind,
                             [byKind] { byKind->setChecked(true); });
            fields->addRow(byKind, kind);
        }
        ui::SpeedButton* draw =
            ui::namedSpeedButton(tab, QString::fromLatin1(t.Button), QStringLiteral("Rysuj wykres"));
        // The handler is copied out of the table row, while Main is held by reference and is also
        // the context, so the connection ends when Main is destroyed.
        QObject::connect(draw, &QAbstractButton::clicked, &Main, [&Main, click = t.Click] { click(Main); });
        // Index 1 puts the button directly below the form.
        column->insertWidget(1, draw);
    }
    QObject::connect(FindControl<ui::SpeedButton>(Main, "SBWykresy"), &QAbstractButton::clicked, &Main,
                     [&Main] { SBWykresyClick(Main); });

    // The submenu opens the section on its first tab; its items open one tab each.
    auto* submenu = FindControl<QMenu>(Main, "Wykresy1");
    QObject::connect(submenu, &QMenu::aboutToShow, &Main, [&Main] { ShowChartTab(Main, "TabWykres1"); });
    // Each pair is an action name and its label. The order must follow Tabs: the third item,
    // "Zuyciepaliwakm1", opens Tabs[2], which is "TabWykres3".
    const std::pair<const char*, const char*> items[] = {
        {"Zmianacenpaliw1", "Zmiana cen paliw"},
        {"Zuyciepaliwacige1", "Zużycie paliwa ciągłe"},
        {"Zuyciepaliwakm1", "Zużycie paliwa - km"},
        {"ZuyciepaliwaMth1", "Zużycie paliwa - Mth"},
        {"Przebieg1", "Przebieg"},
        {"Koszty2", "Koszty"},
    };
    for (int i = 0; i < int(std::size(items)); ++i) {
        QAction* item = ui::namedMenuAction(submenu, QString::fromLatin1(items[i].first),
                                            QString::fromUtf8(items[i].second));
        // The pointer refers to a literal in the static table, so it stays valid for as long as
        // the menu can call the handler.
        const char* tab = Tabs[i].Tab;
        QObject::connect(item, &QAction::triggered, &Main, [&Main, tab] { ShowChartTab(Main, tab); });
    }
}

void BindChartsModule(TfMain& Main) {
    if (!myDataBase)
        return;
    // A lookup that is not found is skipped, so a missing control does not stop the rest from
    // being bound.
    for (const TchartTab& t : Tabs)
        for (int slot = 1; slot <= TDMWykresy::SeriesPerGroup; ++slot)
            if (auto* lookup = FindControl<ui::DBLookupComboBox>(Main, SlotName(t.LookupPrefix, slot)))
                lookup->setListSource(t.Vehicles ? &myDataBase->DSnrrej : &myDataBase->DSRodzajPaliwa);
    if (auto* kind = FindControl<ui::DBLookupComboBox>(Main, "selKosztyRodzaj"))
        kind->setListSource(&myDataBase->DSRodzajWyd);
    // Four plots are bound here. The per-distance and engine-hour plots are not among them;
    // DrawChart passes each plot to its builder anyway.
    if (DMWykresy)
        DMWykresy->BindPlots(ChartPlot(Main, "chartCenyPaliw"), ChartPlot(Main, "chartZuzycieCiagle"),
                             ChartPlot(Main, "chartPrzebieg"), ChartPlot(Main, "chartKoszty"));
}

void SBWykresyClick(TfMain& Main) {
    auto* button = FindControl<ui::SpeedButton>(Main, "SBWykresy");
    // The section becomes the current group and its button is highlighted before the page is
    // switched.
    Main.FCurrentGroupButton = button;
    Main.HighlightNavButton(button);
    myDataBase->RefreshFuelKindLookup();
    FindControl<QStackedWidget>(Main, "zakladki")->setCurrentWidget(FindControl<QWidget>(Main, "wykresy"));
    // The page holds charts and no record list, so both flags for the record commands are off.
    Main.EnableRecordCommands(false, false);
    // Each opening sets the top axes to the table's titles, translated at that moment, so they
    // follow the language then in use.
    for (const TchartTab& t : Tabs)
        if (Tbx_XYPlot* plot = ChartPlot(Main, t.Plot))
            plot->TopAxis().SetCaption(Translate(QString::fromUtf8(t.Title)));
    myDataBase->RefreshRegistrationLookup();
    myDataBase->RefreshFuelKindLookup();
    myDataBase->RefreshCostKindLookup();
}

// This and the next five handlers differ in the row number alone: buttons 42 to 47 draw rows 0 to
// 5.
void SpeedButton42Click(TfMain& Main) {
    DrawChart(Main, Tabs[0]);
}
void SpeedButton43Click(TfMain& Main) {
    DrawChart(Main, Tabs[1]);
}
void SpeedButton44Click(TfMain& Main) {
    DrawChart(Main, Tabs[2]);
}
void SpeedButton45Click(TfMain& Main) {
    DrawChart(Main, Tabs[3]);
}
void SpeedButton46Click(TfMain& Main) {
    DrawChart(Main, Tabs[4]);
}
void SpeedButton47Click(TfMain& Main) {
    DrawChart(Main, Tabs[5]);
}
