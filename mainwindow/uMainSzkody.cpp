/*
 * Defines the steps the damage register plugs into the shared record editor. DamageEditor binds
 * them to the fSzkody dialog, and every step works on that global rather than on a passed dialog.
 * A saved damage goes on to CostFollowOn, which receives the dialog and its description text.
 */
#include "mainwindow/uMainSzkody.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uSzkody.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRecordSteps.h"
#include "mainwindow/uRegister.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

// Refreshes the driver, registration and VAT-rate lists, so that vehicles or drivers added since
// the last use can be chosen.
void PrepareDamageDialog(TfMain&) {
    myDataBase->RefreshDriverLookup();
    myDataBase->RefreshRegistrationLookup();
    myDataBase->RefreshVatRateLookup();
}

void DefaultDamageDialog(TfMain&) {
    ZeroNumbers(*fSzkody);
}

void BeforeDamageShows(TfMain&) {
    TfMain::PrepareFollowOnBox(fSzkody->dodajDoKosztow, 6);
}

void DamageSaved(TfMain& Main) {
    CostFollowOn(Main, *fSzkody, fSzkody->fOPIS->text(), Tprefill::CostFromDamage);
}

} // namespace

// The second text of each printout pair names a field, as fOPIS does, so the compiler does not
// notice when a renamed field is missed here.
const TrecordEditor DamageEditor =
    EditorOf<fSzkody>({.Prepare = &PrepareDamageDialog,
                       .Defaults = &DefaultDamageDialog,
                       .BeforeShow = &BeforeDamageShows,
                       .Saved = &DamageSaved,
                       .Printout = {"Szczegóły wskazanej szkody",
                                    {{"Data szkody:", "fDATA"},
                                     {"Pojazd:", "fNRREJ"},
                                     {"Kierowca:", "fIDKIEROWCY"},
                                     {"Stan licznika w trakcie zdarzenia:", "fLICZNIK"},
                                     {"Opis zdarzenia:", "fOPIS"},
                                     {"Wartość netto:", "fWARTNETTO"},
                                     {"Kwota VAT:", "fWARTVAT"},
                                     {"Wartość brutto:", "fWARTBRUTTO"},
                                     {"Inne:", "fUWAGI"}}}});
