/*
 * Describes the stock item dialog to the shared record-editing steps: the defaults zero its
 * numbers, and the printout pairs each label with the name of the dialog field it shows. No
 * prefill or follow-on step is set.
 */
#include "mainwindow/uMainMagazyn.h"

#include "core/ApplicationForms.h"
#include "editors/uMagazyn.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRecordSteps.h"
#include "mainwindow/uRegister.h"

namespace {

void DefaultStockItemDialog(TfMain&) {
    ZeroNumbers(*fMagazyn);
}

} // namespace

const TrecordEditor StockItemEditor =
    EditorOf<fMagazyn>({.Defaults = &DefaultStockItemDialog,
                        .Printout = {"Szczegóły dotyczące stanu magazynowego zasobu",
                                     {{"Nazwa zasobu:", "fCZESC"},
                                      {"Ilość - stan magazynowy:", "fILOSC"},
                                      {"Przypomnij przy stanie:", "fPRZYPOMNIJ"},
                                      {"Inne:", "fUWAGI"}}}});
