#pragma once

class TfMain;

// The yearly cost and mileage statement of the reports page (SpeedButton1 and its menu item), for the
// vehicle and the year chosen in the main window's filters. The caller has checked them
// (CheckReportFilter(Main, 0)) and handed the page's controls to the report module, whose shared
// variables the printed statement uses. The statement is computed behind the wait label and the gauge
// with the window disabled, shown modally, and the main window's period filter is applied to every list
// again afterwards (the calculation leaves the trip and cost lists on December).
void ShowYearlyStatement(TfMain& Main);
