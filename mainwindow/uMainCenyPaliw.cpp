/*
 * Binds the fuel-price dialog to the generic record editor: two hooks fill its choices and
 * starting price, and a table labels its printout.
 */
#include "mainwindow/uMainCenyPaliw.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uCenyPaliw.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"
#include "platform/ui/NumberEdit.h"

namespace {

// The unnamed parameter only fits the hook's signature; the dialog is reached through its global
// pointer.
void PrepareFuelPriceDialog(TfMain&) {
    myDataBase->RefreshFuelKindLookup();
    fCenyPaliw->reloadMIEJSCE();
}

void DefaultFuelPriceDialog(TfMain&) {
    fCenyPaliw->fBRUTTO->setValue(0);
}

} // namespace

// The field names are plain strings the compiler cannot check against the dialog, so renaming
// fBRUTTO means editing it here too.
const TrecordEditor FuelPriceEditor =
    EditorOf<fCenyPaliw>({.Prepare = &PrepareFuelPriceDialog,
                          .Defaults = &DefaultFuelPriceDialog,
                          .Printout = {"Cena paliwa we wskazanym dniu",
                                       {{"Data:", "fDATA"},
                                        {"Rodzaj paliwa:", "fRODZAJPALIWA"},
                                        {"Miejsce:", "fMIEJSCE"},
                                        {"Cena brutto za 1 litr:", "fBRUTTO"}}}});
