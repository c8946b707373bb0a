#pragma once

class TfMain;

// The yearly cost and mileage statement of the reports page, for the vehicle and the year chosen in the
// main window's filters; the caller has checked them (CheckReportFilter(0)). The statement is computed
// behind the wait label and the gauge with the window disabled, shown modally, and the main window's
// period filter is applied to every list again afterwards (the calculation leaves the trip and cost lists
// on December).
void ShowYearlyStatement(TfMain& Main);
