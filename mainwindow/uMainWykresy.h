#pragma once

// The charts page of the main window: a plot on each of the six tabs, the five series slots beside it (a
// check box in the series colour and a lookup of a fuel kind or a vehicle), the cost choices, "Rysuj
// wykres", and the chart items of the "&Widok" menu. The page only collects the choices and hands them to
// a builder of the chart data module.

class TfMain;
class Tbx_XYPlot;

// Once the tabs and menus exist: the plots, slots, buttons and menu items, with their handlers.
void BuildChartControls(TfMain& Main);
// Once the data module and the chart module exist: the slot lookups' lists and the plots of the series.
void BindChartsModule(TfMain& Main);

// The section command: fresh lookups, the page, the plots' titles.
void SBWykresyClick(TfMain& Main);
// "Rysuj wykres" of tab 1 (prices) to 6 (costs).
void SpeedButton42Click(TfMain& Main);
void SpeedButton43Click(TfMain& Main);
void SpeedButton44Click(TfMain& Main);
void SpeedButton45Click(TfMain& Main);
void SpeedButton46Click(TfMain& Main);
void SpeedButton47Click(TfMain& Main);

// The plot of a tab, by its name (chartCenyPaliw, ...); nullptr before the page is built.
Tbx_XYPlot* ChartPlot(TfMain& Main, const char* Name);
