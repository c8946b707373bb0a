/*
 * Sets up the odometer-reading dialog for the shared record editor: registrations are refreshed,
 * numbers start at zero, and a short printout is laid out.
 */
#include "mainwindow/uMainPrzebiegi.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uPrzebiegi.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRecordSteps.h"
#include "mainwindow/uRegister.h"

namespace {

void PrepareOdometerReadingDialog(TfMain&) {
    myDataBase->RefreshRegistrationLookup();
}

void DefaultOdometerReadingDialog(TfMain&) {
    // Works on the dialog as a whole, so the number fields are not listed here.
    ZeroNumbers(*fPrzebiegi);
}

} // namespace

// The first printout entry has neither label nor source, which PrintedLine turns into empty text.
const TrecordEditor OdometerReadingEditor =
    EditorOf<fPrzebiegi>({.Prepare = &PrepareOdometerReadingDialog,
                          .Defaults = &DefaultOdometerReadingDialog,
                          // The odometer printout has always begun with an empty line.
                          .Printout = {"Informacje o przebiegu we wskazanym dniu",
                                       {{"", {}},
                                        {"Data odczytu:", "fDATA"},
                                        {"Pojazd:", "fNRREJ"},
                                        {"Stan licznika:", "fLICZNIK"},
                                        {"Uwagi:", "fUWAGI"}}}});
