/*
 * Describes how a road card is edited: one constant record joins the fKDrogowe dialog to its two
 * steps and its printout. The preparing step renews the choices for drivers, vehicles, purposes
 * and routes, and the defaults step puts the number boxes at 0. Both reach the dialog and the data
 * module through globals, which must exist by then.
 */
#include "mainwindow/uMainKDrogowe.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uKDrogowe.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"
#include "platform/ui/NumberEdit.h"

namespace {

void PrepareRoadCardDialog(TfMain&) {
    myDataBase->RefreshDriverLookup();
    myDataBase->RefreshRegistrationLookup();
    fKDrogowe->reloadCEL();
    fKDrogowe->reloadTRASA();
}

void DefaultRoadCardDialog(TfMain&) {
    TfKDrogowe& d = *fKDrogowe;
    // The boxes are listed by name, so a number box added to the dialog starts at 0 only if it is
    // added here too.
    for (ui::NumberEdit* number : {d.fLICZSTART, d.fLICZEND, d.fCZAS, d.fGODZSUMA, d.fODPOCZYNEK})
        number->setValue(0);
}

} // namespace

// The order of the rows is the order given to the printout. The start and end rows name two
// controls separated by a space, putting the date and the hour under one caption. The names are
// plain text and must follow any renaming in the dialog.
const TrecordEditor RoadCardEditor =
    EditorOf<fKDrogowe>({.Prepare = &PrepareRoadCardDialog,
                         .Defaults = &DefaultRoadCardDialog,
                         .Printout = {"Szczegóły wskazanej karty drogowej",
                                      {{"Data wystawienia:", "fDATAWYST"},
                                       {"Pojazd:", "fIDPOJAZD"},
                                       {"Kierowca:", "fIDKIEROWCY"},
                                       {"Numer karty:", "fNRKARTY"},
                                       {"Nr prawa jazdy:", "fPRAWOJAZDY"},
                                       {"Cel wyjazdu:", "fCELWYJAZDU"},
                                       {"Trasa:", "fTRASA"},
                                       {"Data i godzina rozpoczęcia:", "fDATASTART fGODZSTART"},
                                       {"Data i godzina zakończenia:", "fDATAEND fGODZEND"},
                                       {"Stan licznika przed wyjazdem [km]:", "fLICZSTART"},
                                       {"Stan licznika po powrocie [km]:", "fLICZEND"},
                                       {"Czas prowadzenia pojazdu:", "fCZAS"},
                                       {"Dobowy czas odpoczynku:", "fODPOCZYNEK"},
                                       {"Ogółem godzin pracy:", "fGODZSUMA"},
                                       {"Inne:", "fUWAGI"}}}});
