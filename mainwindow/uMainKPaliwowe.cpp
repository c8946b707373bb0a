/*
 * Gives the fuel-card register its editor: one constant ties the fKPaliwowe dialog to a step that
 * reads the vehicle and driver lookups again and to the captions and fields of a printed card.
 */
#include "mainwindow/uMainKPaliwowe.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uKPaliwowe.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"

namespace {

void PrepareFuelCardDialog(TfMain&) {
    myDataBase->RefreshRegistrationLookup();
    myDataBase->RefreshDriverLookup();
}

} // namespace

// The extern declaration in the header makes this const visible to other units; without it a
// namespace-scope const would stay local here. The PIN row has "*" where the other rows name a
// field, so the printout names no PIN field.
const TrecordEditor FuelCardEditor = EditorOf<fKPaliwowe>({.Prepare = &PrepareFuelCardDialog,
                                                           .Printout = {"Szczegóły wskazanej karty paliwowej",
                                                                        {{"ID karty:", "fIDKARTY"},
                                                                         {"Nazwa:", "fNAZWA"},
                                                                         {"Stacja:", "fSTACJA"},
                                                                         {"Termin:", "fTERMIN"},
                                                                         {"Pojazd:", "fNRREJ"},
                                                                         {"Kierowca:", "fIDKIEROWCY"},
                                                                         {"WWW:", "fWWW"},
                                                                         {"Email:", "fEMAIL"},
                                                                         {"PIN:", "*"},
                                                                         {"Inne:", "fUWAGI"}}}});
