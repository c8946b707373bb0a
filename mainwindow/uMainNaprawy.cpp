/*
 * Supplies the steps that the repair dialog adds to the shared record editing, all of them working
 * on the one global fNaprawy. Its contents come either from zeroed defaults or from the cost
 * dialog, and a saved repair can in turn be offered to the costs, so the two registers feed each
 * other.
 */
#include "mainwindow/uMainNaprawy.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uKoszty.h"
#include "editors/uNaprawy.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRecordSteps.h"
#include "mainwindow/uRegister.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

void PrepareRepairDialog(TfMain&) {
    myDataBase->RefreshDriverLookup();
    myDataBase->RefreshRegistrationLookup();
    myDataBase->RefreshVatRateLookup();
    fNaprawy->reloadRODZAJ();
}

void DefaultRepairDialog(TfMain&) {
    ZeroNumbers(*fNaprawy);
}

// A repair of the cost just saved: the cost dialog still holds it.
bool PrefillRepairDialog(TfMain& Main, Tprefill Source) {
    // False reports that nothing was prefilled; for any other source the dialog is left untouched.
    if (Source != Tprefill::RepairFromCost)
        return false;
    // Clearing and then applying the defaults has to come before the copying: fields the cost does
    // not supply, such as fLICZTERM, would otherwise keep what the dialog held before.
    ClearBindings(fNaprawy->Bindings());
    DefaultRepairDialog(Main);
    TfNaprawy& d = *fNaprawy;
    const TfKoszty& cost = *fKoszty;
    d.fDONE->setChecked(true);
    d.fDATA->setText(cost.fDATA->text());
    // Vehicle and driver travel as lookup keys, while the amounts are copied as displayed text,
    // with no recalculation here.
    d.fNRREJ->setKeyValue(cost.fNRREJ->keyValue());
    d.fOPIS->setEditText(cost.fNAZWATOWAR->text());
    d.fWARTNETTO->setText(cost.fWARTNETTO->text());
    d.fWARTVAT->setText(cost.fWARTVAT->text());
    d.fWARTBRUTTO->setText(cost.fWARTBRUTTO->text());
    d.fUWAGI->setText(cost.fUWAGI->text());
    d.fIDKIEROWCY->setKeyValue(cost.fIDKIEROWCY->keyValue());
    d.fLICZNIK->setText(cost.fLICZNIK->text());
    return true;
}

void BeforeRepairShows(TfMain&) {
    TfMain::PrepareFollowOnBox(fNaprawy->dodajDoKosztow, 6);
}

void RepairSaved(TfMain& Main) {
    // The description is the combo box's current text, so one typed by hand is passed on as well
    // as one picked from the list.
    CostFollowOn(Main, *fNaprawy, fNaprawy->fOPIS->currentText(), Tprefill::CostFromRepair);
}

} // namespace

const TrecordEditor RepairEditor =
    EditorOf<fNaprawy>({.Prepare = &PrepareRepairDialog,
                        .Defaults = &DefaultRepairDialog,
                        .Prefill = &PrefillRepairDialog,
                        .BeforeShow = &BeforeRepairShows,
                        .Saved = &RepairSaved,
                        .Printout = {"Szczegóły wskazanej naprawy",
                                     {{"Naprawa wykonana?:", "fDONE"},
                                      {"Pojazd:", "fNRREJ"},
                                      {"Data naprawy:", "fDATA"},
                                      {"Termin przy stanie licznika:", "fLICZTERM"},
                                      {"Opis:", "fOPIS"},
                                      {"Kierowca:", "fIDKIEROWCY"},
                                      {"Inne:", "fUWAGI"},
                                      {"Stan licznika przed naprawą:", "fLICZNIK"}}}});
