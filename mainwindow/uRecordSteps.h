#pragma once

// Editor steps that several registers share: a new record's numbers at zero, and the cost a saved repair
// or damage starts with its values.

#include "editors/uEditorBase.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uMainKoszty.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QLineEdit>

// Every bound number field of the dialog at its format's zero ("0.00").
inline void ZeroNumbers(const TeditorBase& Dialog) {
    for (const Tbinding& binding : Dialog.Bindings())
        if (binding.Kind == TbindingKind::Number) {
            auto* number = static_cast<ui::NumberEdit*>(binding.Control);
            number->setValue(0);
        }
}

// When the saved repair or damage asks for it, a new cost with its date, vehicle, description (Name),
// amounts, remark, odometer and driver.
template <class Dialog>
void CostFollowOn(TfMain& Main, const Dialog& d, const QString& Name, Tprefill Prefill) {
    if (!d.dodajDoKosztow->isChecked())
        return;
    CostPrefill = {.Date = d.fDATA->text(),
                   .Vehicle = d.fNRREJ->keyValue(),
                   .Name = Name,
                   .Net = d.fWARTNETTO->text(),
                   .Vat = d.fWARTVAT->text(),
                   .Gross = d.fWARTBRUTTO->text(),
                   .Remarks = d.fUWAGI->text(),
                   .Odometer = d.fLICZNIK->text(),
                   .Driver = d.fIDKIEROWCY->keyValue()};
    Main.RunFollowOn(Prefill, "IKoszty");
}
