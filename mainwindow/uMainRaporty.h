#pragma once

// The report commands of the main window's reports page: the report buttons of the six tabs and their
// items in the "&Widok" submenus, the precondition each report checks, the narrowing of the list query
// that feeds it, the launch (engine texts, template from the program folder's raporty/, preview) and the
// steps after the preview; the fuel kind of the fuel reports, the issue date, the cost-centre choice and
// the three web addresses of the private-reports tab.

#include <QString>

class TfMain;
namespace report {
class Report;
}

// Once the tabs and menus exist: the buttons, the menu items and every handler of the page.
void BuildReportControls(TfMain& Main);

// The precondition of a report, Kind 0 to 4: 4 a road card, 3 a driver, 2 a fuel card, 1 a vehicle, 0 a
// vehicle and a year of the active month/year filter. The first test that fails shows its message under
// "Informacja" and gives false; other kinds always pass.
bool CheckReportFilter(TfMain& Main, int Kind);

// The folder of the report templates; empty: raporty/ of the program folder.
extern QString ReportTemplateDir;

// Loads <Template>.frf of the template folder into the component, translates it and shows the preview. A
// template that cannot be loaded is reported with its name (error box and log, code 0) and gives false, as
// does a failed preparation; the window stays usable either way.
bool LaunchReport(report::Report& Component, const QString& Template, TfMain& Main);

// The yearly statement of the chosen vehicle and year (tab 1).
void SpeedButton1Click(TfMain& Main);
// The report command of that button and of its menu item: its lists, filters and template. Its changes to
// the view state of the data module are put back however it ends; nothing runs without the reports right.
void RunReport(TfMain& Main, const char* Button);

// Liquid fuel or LPG for the three fuel logs, their pages and their reports.
void rodzajPaliwaRaportChange(TfMain& Main);
// The issue date controls are enabled while the box is ticked (the calendar writes its date into the
// field itself).
void dataNaRaporcieClick(TfMain& Main);
// A cost centre chosen for the fuel purchase costs ticks "Dla CK:".
void filtrRaportCkCloseUp(TfMain& Main);

// The submenus of "&Widok": the reports page on one of its tabs.
void Raporty2Click(TfMain& Main);
void Raporty3Click(TfMain& Main);
void Raporty4Click(TfMain& Main);
void Kartydrogowe2Click(TfMain& Main);
void Pozostaeraporty21Click(TfMain& Main);

// The web addresses of the private-reports tab: the settings' URLRaporty, URLOfertaRaporty and the text
// of urlMain. Only http, https and mailto addresses are opened.
void SpeedButton16Click(TfMain& Main);
void SpeedButton48Click(TfMain& Main);
void urlMainClick(TfMain& Main);
