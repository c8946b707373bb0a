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

// One handler per report command, bound to its button and to its menu item. Each command's changes to the
// view state of the data module are put back however the command ends.
// The yearly statement of the chosen vehicle and year (tab 1).
void SpeedButton1Click(TfMain& Main);
// Vehicle reports (tab 1).
void SpeedButton2Click(TfMain& Main);
void SpeedButton3Click(TfMain& Main);
void SpeedButton4Click(TfMain& Main);
void SpeedButton5Click(TfMain& Main);
void SpeedButton8Click(TfMain& Main);
void SpeedButton6Click(TfMain& Main);
void SpeedButton7Click(TfMain& Main);
void SpeedButton21Click(TfMain& Main);
void SpeedButton20Click(TfMain& Main);
void SpeedButton19Click(TfMain& Main);
void SpeedButton17Click(TfMain& Main);
void SpeedButton30Click(TfMain& Main);
void SpeedButton31Click(TfMain& Main);
void SpeedButton32Click(TfMain& Main);
void SpeedButton33Click(TfMain& Main);
// Driver reports (tab 2).
void SpeedButton10Click(TfMain& Main);
void SpeedButton11Click(TfMain& Main);
void SpeedButton12Click(TfMain& Main);
void SpeedButton22Click(TfMain& Main);
void SpeedButton23Click(TfMain& Main);
void SpeedButton24Click(TfMain& Main);
void SpeedButton34Click(TfMain& Main);
// Road cards (tab 5).
void SpeedButton37Click(TfMain& Main);
void SpeedButton38Click(TfMain& Main);
void SpeedButton39Click(TfMain& Main);
void SpeedButton36Click(TfMain& Main);
// Other reports 1 (tab 3).
void SpeedButton15Click(TfMain& Main);
void SpeedButton14Click(TfMain& Main);
void SpeedButton13Click(TfMain& Main);
void SpeedButton9Click(TfMain& Main);
void SpeedButton27Click(TfMain& Main);
void SpeedButton26Click(TfMain& Main);
void SpeedButton25Click(TfMain& Main);
void SpeedButton28Click(TfMain& Main);
void SpeedButton29Click(TfMain& Main);
void SpeedButton35Click(TfMain& Main);
// Other reports 2 (tab 6).
void SpeedButton40Click(TfMain& Main);
void SpeedButton41Click(TfMain& Main);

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
