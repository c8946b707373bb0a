/*
 * Ties the settlement and work-order dialogs into the register editors through hooks and printout
 * lines. Both Prepare hooks reload the same lookups. When an order is saved with dodajDoRozliczen
 * ticked, OrderFollowOn starts a new settlement, which PrefillSettlementDialog fills from
 * fZlecenia. The values pass from widget to widget, so the order's dialog must keep them until the
 * copy is done.
 */
#include "mainwindow/uMainRozliczenia.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "editors/uRozliczenia.h"
#include "editors/uZlecenia.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

constexpr int SettlementModifyRight = 38;

void RefreshWorkLookups(TworkDocumentEditor& d) {
    myDataBase->RefreshRegistrationLookup();
    myDataBase->RefreshWorkKindLookup();
    d.reloadTRASA();
    myDataBase->RefreshDriverLookup();
    myDataBase->FillContractorCombo(d.fKONTRAHENT);
}

void PrepareSettlementDialog(TfMain&) {
    RefreshWorkLookups(*fRozliczenia);
}

void PrepareOrderDialog(TfMain&) {
    RefreshWorkLookups(*fZlecenia);
}

void DefaultSettlementDialog(TfMain&) {
    fRozliczenia->fGODZINY->setValue(0);
    fRozliczenia->fSTAWKA->setValue(0);
}

// A settlement from the work order just saved, which its dialog still holds.
bool PrefillSettlementDialog(TfMain& Main, Tprefill Source) {
    // Any other source is refused before a widget is touched.
    if (Source != Tprefill::SettlementFromOrder)
        return false;
    TfRozliczenia& d = *fRozliczenia;
    const TfZlecenia& o = *fZlecenia;
    d.fNRDOKUMENTU->setText(o.fNRDOKUMENTU->text());
    d.fDATAOD->setText(o.fDATAOD->text());
    d.fDATADO->setText(o.fDATADO->text());
    // Lookup fields pass their key rather than their text, so the settlement refers to the same
    // record as the order.
    d.fIDPOJAZDU->setKeyValue(o.fIDPOJAZDU->keyValue());
    d.fRODZAJPRAC->setKeyValue(o.fRODZAJPRAC->keyValue());
    // Carried as text, like the contractor below, so a value typed by hand and found in no list
    // still comes across.
    d.fTRASA->setEditText(o.fTRASA->currentText());
    d.fOPIS->setText(o.fOPIS->text());
    d.fNREW->setKeyValue(o.fNREW->keyValue());
    d.fKONTRAHENT->setEditText(o.fKONTRAHENT->currentText());
    // The order gives no hours or rate, so both start at zero.
    DefaultSettlementDialog(Main);
    return true;
}

// Before every showing the box is unticked, offered by the settlements' modify right, and no settlement
// is pending from an earlier order.
void PrepareOrderFollowOn(TfMain& Main) {
    // Only a pending settlement is dropped below; an FPrefill of another kind stays.
    TfMain::PrepareFollowOnBox(fZlecenia->dodajDoRozliczen, SettlementModifyRight);
    if (Main.FPrefill == Tprefill::SettlementFromOrder)
        Main.FPrefill = Tprefill::None;
}

void OrderFollowOn(TfMain& Main) {
    if (fZlecenia->dodajDoRozliczen->isChecked())
        Main.RunFollowOn(Tprefill::SettlementFromOrder, "IRozliczenia");
}

// Settlements and work orders begin alike.
QList<TprintLine> WorkDocumentLines(const QString& NumberLabel) {
    // One list serves both printouts because the two dialogs use the same field names; only the
    // caption of the number differs.
    return {{NumberLabel, "fNRDOKUMENTU"},    {"Data od:", "fDATAOD"},   {"Data do:", "fDATADO"},
            {"Pracownik:", "fNREW"},          {"Pojazd:", "fIDPOJAZDU"}, {"Kontrahent:", "fKONTRAHENT"},
            {"Rodzaj pracy:", "fRODZAJPRAC"}, {"Trasa:", "fTRASA"},      {"Opis:", "fOPIS"}};
}

} // namespace

// The hooks dereference fRozliczenia when they run, so the dialog must exist by then, not when
// this constant is built.
const TrecordEditor SettlementEditor =
    EditorOf<fRozliczenia>({.Prepare = &PrepareSettlementDialog,
                            .Defaults = &DefaultSettlementDialog,
                            .Prefill = &PrefillSettlementDialog,
                            .Printout = {"Szczegóły wskazanego rozliczenia",
                                         WorkDocumentLines("Numer dokumentu:") +
                                             QList<TprintLine>{{"Ilość przepracowanych godzin:", "fGODZINY"},
                                                               {"Stawka:", "fSTAWKA"},
                                                               {"Wartość:", "@WARTOSC"}}}});

// BeforeShow resets the box that Saved reads later, so a tick made for one order cannot carry over
// to the next.
const TrecordEditor OrderEditor = EditorOf<fZlecenia>(
    {.Prepare = &PrepareOrderDialog,
     .BeforeShow = &PrepareOrderFollowOn,
     .Saved = &OrderFollowOn,
     .Printout = {"Szczegóły wskazanego zlecenia", WorkDocumentLines("Numer zlecenia:")}});
