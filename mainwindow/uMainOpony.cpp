/*
 * Supplies the steps and print layout with which the shared record editor runs the tyre dialog
 * fOpony. The dialog starts either from plain defaults or from values copied out of the cost
 * dialog fKoszty. After a save, a ticked dodajDoKosztow sends the set the other way, through the
 * global CostPrefill into a new cost. Both directions read the global forms directly, so the
 * source dialog must still hold its record when its step runs.
 */
#include "mainwindow/uMainOpony.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "editors/uKoszty.h"
#include "editors/uOpony.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uMainKoszty.h"
#include "mainwindow/uRegister.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

void PrepareTyreDialog(TfMain&) {
    myDataBase->RefreshRegistrationLookup();
    myDataBase->RefreshTyreKindLookup();
    myDataBase->RefreshTyreSizeLookup();
    myDataBase->RefreshVatRateLookup();
}

// One tyre of no kind or size on no vehicle, bought and changed on no date, for nothing.
void DefaultTyreDialog(TfMain&) {
    TfOpony& d = *fOpony;
    d.fILOSC->setText(QStringLiteral("1"));
    // Key 0 means nothing chosen; TyreSaved relies on this when it tests the vehicle key for being
    // above 0.
    for (ui::DBLookupComboBox* lookup : {d.fRODZAJ, d.fROZMIAR, d.fIDPOJAZDU})
        lookup->setKeyValue(0);
    for (ui::MaskedDateEdit* date : {d.fDATAZAKUPU, d.fDATAWYMIANY})
        date->setText(EmptyDateText);
    // Zero is formatted with the decimals and separator of the field itself, so a field with two
    // decimals and a comma shows 0,00.
    for (ui::NumberEdit* amount : {d.fNETTO, d.fVAT, d.fBRUTTO})
        amount->setText(ui::NumberEdit::format(0, amount->decimals(), amount->decimalSeparator()));
    d.fLICZTERM->setValue(0);
}

// A set of the cost just saved: the cost dialog still holds it.
bool PrefillTyreDialog(TfMain& Main, Tprefill Source) {
    // For any other source the dialog is left untouched and false tells the caller that nothing
    // was filled in.
    if (Source != Tprefill::TyreFromCost)
        return false;
    // The defaults leave fields such as fMARKA and fNRDOKUMENTU alone, so the bindings are cleared
    // first.
    ClearBindings(fOpony->Bindings());
    // The defaults come before the copying below; run afterwards, they would wipe the date,
    // amounts and vehicle taken from the cost.
    DefaultTyreDialog(Main);
    TfOpony& d = *fOpony;
    const TfKoszty& cost = *fKoszty;
    d.fDATAZAKUPU->setText(cost.fDATA->text());
    d.fNETTO->setText(cost.fWARTNETTO->text());
    d.fVAT->setText(cost.fWARTVAT->text());
    d.fBRUTTO->setText(cost.fWARTBRUTTO->text());
    // The vehicle is passed as a key, not as text, so both lookups have to be keyed by the same
    // vehicle number.
    d.fIDPOJAZDU->setKeyValue(cost.fNRREJ->keyValue());
    d.fINNE->setText(cost.fUWAGI->text());
    return true;
}

// The box set up here is the one TyreSaved reads after the save to decide on the follow-on.
void BeforeTyreShows(TfMain&) {
    TfMain::PrepareFollowOnBox(fOpony->dodajDoKosztow, 6);
}

// The saved set goes on into a new cost of its purchase.
void TyreSaved(TfMain& Main) {
    const TfOpony& d = *fOpony;
    if (!d.dodajDoKosztow->isChecked())
        return;
    // A set fitted to no vehicle stores the key 0: the cost then asks for one.
    const QVariant vehicle = d.fIDPOJAZDU->keyValue().toLongLong() > 0 ? d.fIDPOJAZDU->keyValue() : QString();
    // The name joins make, kind and size with blanks: "X", "zimowe" and "205/55 R16" give "X
    // zimowe 205/55 R16". An empty part still leaves its blank.
    CostPrefill = {.Date = d.fDATAZAKUPU->text(),
                   .Vehicle = vehicle,
                   .Name = d.fMARKA->text() + QLatin1Char(' ') + d.fRODZAJ->currentText() + QLatin1Char(' ') +
                           d.fROZMIAR->currentText(),
                   .Document = d.fNRDOKUMENTU->text(),
                   .Net = d.fNETTO->text(),
                   .Vat = d.fVAT->text(),
                   .Gross = d.fBRUTTO->text(),
                   .Remarks = d.fINNE->text()};
    // CostPrefill has to be complete before this call, which starts the follow-on for the costs.
    Main.RunFollowOn(Tprefill::CostFromTyre, "IKoszty");
}

} // namespace

// In the printout each second string is the object name of a control in fOpony, looked up only at
// run time. A name that matches no control raises no error: its label is printed with an empty
// value, so renaming a control means renaming it here too.
const TrecordEditor TyreEditor =
    EditorOf<fOpony>({.Prepare = &PrepareTyreDialog,
                      .Defaults = &DefaultTyreDialog,
                      .Prefill = &PrefillTyreDialog,
                      .BeforeShow = &BeforeTyreShows,
                      .Saved = &TyreSaved,
                      .Printout = {"Szczegóły wskazanej opony (kompletu opon)",
                                   {{"Numer ewidencyjny:", "fNREWID"},
                                    {"Ilość opon (jeśli komplet):", "fILOSC"},
                                    {"Marka:", "fMARKA"},
                                    {"Rodzaj opon(y):", "fRODZAJ"},
                                    {"Rozmiar opon(y):", "fROZMIAR"},
                                    {"Rodzaj bieżnika:", "fBIEZNIK"},
                                    {"Przebieg maksymalny:", "fPRZEBMAX"},
                                    {"Cechy opon(y):", "fCECHY"},
                                    {"Data zakupu:", "fDATAZAKUPU"},
                                    {"Numer dokumentu zakupu:", "fNRDOKUMENTU"},
                                    {"Wartość netto:", "fNETTO"},
                                    {"Kwota VAT:", "fVAT"},
                                    {"Wartość brutto:", "fBRUTTO"},
                                    {"Przypisane do pojazdu:", "fIDPOJAZDU"},
                                    {"Data kolejnej wymiany:", "fDATAWYMIANY"},
                                    {"Czy w magazynie?:", "fMAGAZYN"},
                                    {"Wymiana przy stanie licznika:", "fLICZTERM"},
                                    {"Inne:", "fINNE"}}}});
