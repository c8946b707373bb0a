/*
 * Sets up the trip dialog for the shared record editor, refreshing its lookups and text choices
 * and laying out its printout; it sets no defaults step.
 */
#include "mainwindow/uMainPrzejazdy.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uPrzejazdy.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"

namespace {

void PrepareTripDialog(TfMain&) {
    myDataBase->RefreshDriverLookup();
    myDataBase->RefreshRegistrationLookup();
    // These two lists are reloaded by the dialog itself, not by myDataBase like the lookups above.
    fPrzejazdy->reloadCEL();
    fPrzejazdy->reloadTRASA();
}

} // namespace

// Rate and amount carry the "@" prefix, so they are read from the current row of the trip list,
// not from the dialog. The printout therefore needs the list to stand on the same trip that the
// dialog was loaded from.
const TrecordEditor TripEditor = EditorOf<fPrzejazdy>({.Prepare = &PrepareTripDialog,
                                                       .Printout = {"Szczegóły przejazdu",
                                                                    {{"Data wyjazdu:", "fDATA"},
                                                                     {"Pojazd:", "fNRREJ"},
                                                                     {"Cel wyjazdu:", "fCELWYJAZDU"},
                                                                     {"Trasa:", "fTRASA"},
                                                                     {"Stawka:", "@STAWKA"},
                                                                     {"Długość trasy [km]:", "fODLEGLOSC"},
                                                                     {"Kwota:", "@KWOTA"},
                                                                     {"Kierowca:", "fIDKIEROWCY"},
                                                                     {"Inne:", "fUWAGI"}}}});
