/*
 * Drives the yearly statement from the main window: the form takes the filter's year, computes
 * with its progress on the reports page's gauge, then fills its grid and opens modally.
 */
#include "mainwindow/uMainKsiegowanie.h"

#include "core/ApplicationForms.h"
#include "mainwindow/uMain.h"
#include "platform/ui/Host.h"
#include "reports/uKsiegowanie.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

namespace {

// Both controls are found by the object names given to them when the reports page is built.
void ShowBusy(TfMain& Main, bool Busy) {
    FindControl<QLabel>(Main, "pleaseWait")->setVisible(Busy);
    FindControl<QProgressBar>(Main, "Progress")->setVisible(Busy);
}

} // namespace

void ShowYearlyStatement(TfMain& Main) {
    TfKsiegowanie& statement = *CreateForm(fKsiegowanie);
    // A filter year of 0 leaves the form with the year it already has.
    if (const int year = Main.FilterYear())
        statement.Year = year;
    ShowBusy(Main, true);
    Main.setEnabled(false);
    try {
        statement.PrepareTable();
        statement.Calculate(*FindControl<QProgressBar>(Main, "Progress"));
    } catch (...) {
        // A failure leaves neither the window disabled nor the lists on the statement's last month.
        Main.setEnabled(true);
        ShowBusy(Main, false);
        Main.CBCurrentMonthChange();
        throw;
    }
    Main.setEnabled(true);
    statement.FillGrid();
    ShowBusy(Main, false);
    ui::host().execModal(statement);
    Main.CBCurrentMonthChange();
}
