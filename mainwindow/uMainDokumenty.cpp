/*
 * Describes how the document register is edited: one constant record joins the fDokumenty dialog
 * to a step that reloads its lookups, a step that sets its starting numbers, and the captions of
 * its printout. Both steps work on the global dialog and data module, so these must exist before
 * either step runs.
 */
#include "mainwindow/uMainDokumenty.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uDokumenty.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRecordSteps.h"
#include "mainwindow/uRegister.h"
#include "platform/ui/NumberEdit.h"

namespace {

void PrepareDocumentDialog(TfMain&) {
    myDataBase->RefreshRegistrationLookup();
    fDokumenty->reloadRodzajDokumentow();
}

// The meter reading is set to 0 by name, so its starting value does not hang on what ZeroNumbers
// covers.
void DefaultDocumentDialog(TfMain&) {
    ZeroNumbers(*fDokumenty);
    fDokumenty->fLICZTERM->setValue(0);
}

} // namespace

// Printout rows name their controls as text, so the compiler does not notice a control renamed in
// the dialog alone.
const TrecordEditor DocumentEditor =
    EditorOf<fDokumenty>({.Prepare = &PrepareDocumentDialog,
                          .Defaults = &DefaultDocumentDialog,
                          .Printout = {"Szczegóły wskazanego dokumentu",
                                       {{"Data dokumentu:", "fDATA"},
                                        {"Pojazd:", "fNRREJ"},
                                        {"Termin ważności:", "fTERMIN"},
                                        {"Termin przy stanie licznika:", "fLICZTERM"},
                                        {"Rodzaj dokumentu:", "fRODZAJ"},
                                        {"Nazwa:", "fNAZWA"},
                                        {"Numer dokumentu:", "fNUMER"},
                                        {"Opis:", "fOPIS"},
                                        {"Inne:", "fUWAGI"}}}});
