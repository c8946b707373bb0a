/*
 * Defines the steps and the printout of the schedule register's entry dialog. ScheduleEntryEditor
 * binds them to the global fTerminarz, which the steps fill directly. It sets no Saved step, so no
 * follow-on into another register starts from here.
 */
#include "mainwindow/uMainTerminarz.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uTerminarz.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"
#include "platform/ui/NumberEdit.h"

#include <QComboBox>

namespace {

void PrepareScheduleEntryDialog(TfMain&) {
    myDataBase->RefreshRegistrationLookup();
    myDataBase->RefreshScheduleKindLookup();
    myDataBase->RefreshDriverLookup();
    // The contractor list is loaded into the dialog's own combo box, while the other three lists
    // are refreshed in the data module.
    myDataBase->FillContractorCombo(fTerminarz->fKONTRAHENT);
}

void DefaultScheduleEntryDialog(TfMain&) {
    fTerminarz->fLICZTERM->setValue(0);
}

} // namespace

// The printout finds its values by the names in the second texts, so a renamed field must be
// renamed here too.
const TrecordEditor ScheduleEntryEditor =
    EditorOf<fTerminarz>({.Prepare = &PrepareScheduleEntryDialog,
                          .Defaults = &DefaultScheduleEntryDialog,
                          .Printout = {"Szczegóły wskazanego terminu",
                                       {{"Data od:", "fDATAOD"},
                                        {"Data do:", "fDATADO"},
                                        {"Termin przy stanie licznika:", "fLICZTERM"},
                                        {"Którą date uwzględnić przy sprawdzaniu terminów?:", "fSPRODDO"},
                                        {"Pracownik:", "fNREW"},
                                        {"Pojazd:", "fIDPOJAZDU"},
                                        {"Kontrahent:", "fKONTRAHENT"},
                                        {"Rodzaj terminu:", "fRODZAJTERMINU"},
                                        {"Opis:", "fOPIS"}}}});
