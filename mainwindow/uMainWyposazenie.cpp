/*
 * Defines the steps and the printout of the equipment register's dialog. EquipmentEditor binds
 * them to the global fWyposazenie, and it sets no Saved step, so saving starts no follow-on from
 * here.
 */
#include "mainwindow/uMainWyposazenie.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uWyposazenie.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRecordSteps.h"
#include "mainwindow/uRegister.h"

namespace {

void PrepareEquipmentDialog(TfMain&) {
    myDataBase->RefreshRegistrationLookup();
    // The equipment kinds are reloaded by the dialog itself, unlike the registrations, which the
    // data module refreshes.
    fWyposazenie->reloadRodzajWypos();
}

void DefaultEquipmentDialog(TfMain&) {
    ZeroNumbers(*fWyposazenie);
}

} // namespace

// The second texts are field names looked up as strings, so they must change together with the
// dialog's fields.
const TrecordEditor EquipmentEditor =
    EditorOf<fWyposazenie>({.Prepare = &PrepareEquipmentDialog,
                            .Defaults = &DefaultEquipmentDialog,
                            .Printout = {"Szczegóły wskazanego wyposażenia",
                                         {{"Data montażu:", "fDATA"},
                                          {"Pojazd:", "fNRREJ"},
                                          {"Termin ważności:", "fTERMIN"},
                                          {"Termin przy stanie licznika:", "fLICZTERM"},
                                          {"Rodzaj wyposażenia:", "fRODZAJ"},
                                          {"Opis elementu:", "fOPIS"},
                                          {"Stan licznika w trakcie montażu:", "fLICZNIK"},
                                          {"Inne:", "fUWAGI"}}}});
