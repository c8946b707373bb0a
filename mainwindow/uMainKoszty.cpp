// The cost commands: the cost dialog filled from the current row, from its defaults or from the record
// another register hands over; the row written; the follow-on into repairs, the fuel logs and tyres.

#include "mainwindow/uMain.h"

#include "core/uDataBase.h"
#include "core/uResourceTranslator.h"
#include "editors/uKoszty.h"
#include "mainwindow/uRecordColumns.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Every lookup of the cost dialog, and its cost kinds.
void RefreshCostLookups(TfKoszty& Dialog) {
    myDataBase->RefreshRegistrationLookup();
    myDataBase->RefreshDriverLookup();
    myDataBase->RefreshFuelCardLookup();
    myDataBase->RefreshVatRateLookup();
    myDataBase->RefreshCostCentreLookup();
    myDataBase->RefreshRoadCardLookup();
    Dialog.reloadRODZWYD();
}

QString Zero(const ui::NumberEdit& Field) {
    return ui::NumberEdit::format(0, Field.decimals(), Field.decimalSeparator());
}

// A value handed over, or the field's zero for none.
QString OrZero(const QString& Value, const ui::NumberEdit& Field) {
    return Value.isEmpty() ? Zero(Field) : Value;
}

// The key of a lookup column; Unset when the row holds none (a column an upgrade added).
QVariant KeyOf(const engine::Field& Value, const QVariant& Unset) {
    return Value.isNull() ? Unset : Value.value();
}

bool IsCostPrefill(TfMain::Tprefill Prefill) {
    using P = TfMain::Tprefill;
    return Prefill == P::CostFromFuelLog || Prefill == P::CostFromFuelLogKm ||
           Prefill == P::CostFromFuelLogMth || Prefill == P::CostFromRepair || Prefill == P::CostFromDamage ||
           Prefill == P::CostFromTyre;
}

void FillCostStatement(TwriteStatement& Statement, const TfKoszty& Dialog) {
    SetKeyColumn(Statement, QStringLiteral("IDPOJAZD"), *Dialog.fNRREJ, std::nullopt);
    SetDateColumn(Statement, QStringLiteral("DATA"), *Dialog.fDATA);
    Statement.SetText(QStringLiteral("RODZWYD"), Dialog.fRODZWYD->currentText());
    Statement.SetText(QStringLiteral("NAZWATOWAR"), Dialog.fNAZWATOWAR->text());
    Statement.SetText(QStringLiteral("NRDOKUMENT"), Dialog.fNRDOKUMENT->text());
    SetNumberColumn(Statement, QStringLiteral("WARTNETTO"), *Dialog.fWARTNETTO);
    SetNumberColumn(Statement, QStringLiteral("WARTVAT"), *Dialog.fWARTVAT);
    SetNumberColumn(Statement, QStringLiteral("WARTBRUTTO"), *Dialog.fWARTBRUTTO);
    Statement.SetText(QStringLiteral("UWAGI"), Dialog.fUWAGI->text());
    SetFlagColumn(Statement, QStringLiteral("CZYVAT"), *Dialog.fCZYVAT, QStringLiteral("N"));
    SetDateColumn(Statement, QStringLiteral("DATAWYSTAW"), *Dialog.fDATAWYSTAW);
    SetKeyColumn(Statement, QStringLiteral("RODZAJPLAT"), *Dialog.fRODZAJPLAT, 0);
    SetTextKeyColumn(Statement, QStringLiteral("IDKARTY"), *Dialog.fIDKARTY);
    SetNumberColumn(Statement, QStringLiteral("LICZNIK"), *Dialog.fLICZNIK);
    SetTextKeyColumn(Statement, QStringLiteral("IDKIEROWCY"), *Dialog.fIDKIEROWCY);
    SetFlagColumn(Statement, QStringLiteral("ISFUEL"), *Dialog.fISFUEL, QString());
    SetNumberColumn(Statement, QStringLiteral("FUEL"), *Dialog.fFUEL);
    SetKeyColumn(Statement, QStringLiteral("CK"), *Dialog.fCK, 0);
    SetKeyColumn(Statement, QStringLiteral("IDDROGOWA"), *Dialog.fIDDROGOWA, -1);
}

// The follow-on choice before each showing: offered, unticked, on its last target.
void PrepareFollowOn(TfKoszty& Dialog) {
    Dialog.dodaj->setEnabled(true);
    Dialog.dodajDo->setEnabled(true);
    Dialog.dodaj->setChecked(false);
    if (Dialog.dodajDo->currentIndex() < 0)
        Dialog.dodajDo->setCurrentIndex(0);
    Dialog.dodajDoChange();
}

// The defaults of a new cost; the costs page's filters in force choose the fuel purchase, road card and
// cost centre.
void DefaultCostDialog(const TfMain& Main, TfKoszty& d) {
    RefreshCostLookups(d);
    const TeditorBase::TfillScope filling(d);
    for (ui::MaskedDateEdit* date : {d.fDATA, d.fDATAWYSTAW})
        date->setText(QString());
    d.fRODZWYD->setEditText(QString());
    for (QLineEdit* text : {d.fNAZWATOWAR, d.fNRDOKUMENT, d.fUWAGI})
        text->clear();
    for (ui::DBLookupComboBox* lookup : {d.fNRREJ, d.fRODZAJPLAT, d.fIDKARTY, d.fIDKIEROWCY})
        lookup->setKeyValue(QString());
    for (ui::NumberEdit* number : {d.fWARTNETTO, d.fWARTVAT, d.fWARTBRUTTO, d.fLICZNIK})
        number->setText(Zero(*number));
    d.fCZYVAT->setChecked(true);
    d.fFUEL->setText(QStringLiteral("0"));
    d.fISFUEL->setChecked(Main.filtrIsFuel->isChecked());
    d.fIDDROGOWA->setKeyValue(Main.filtrIsDROGOWA->isChecked() ? Main.filtrDROGOWA->keyValue() : QVariant(0));
    d.fCK->setKeyValue(Main.filtrIsCK->isChecked() ? Main.filtrCK->keyValue() : QVariant(0));
}

// A new cost from the record just saved in another register, which handed its values over.
void PrefillCostDialog(TfMain::Tprefill Source, const TfMain::TcostPrefill& p, TfKoszty& d) {
    using P = TfMain::Tprefill;
    RefreshCostLookups(d);
    const TeditorBase::TfillScope filling(d);
    const bool fuelLog =
        Source == P::CostFromFuelLog || Source == P::CostFromFuelLogKm || Source == P::CostFromFuelLogMth;
    const char* kind = fuelLog                       ? "Zakup paliwa"
                       : Source == P::CostFromRepair ? "Naprawy"
                       : Source == P::CostFromDamage ? "Szkody"
                                                     : "Opony";
    d.fDATA->setText(p.Date);
    d.fNRREJ->setKeyValue(p.Vehicle);
    d.fRODZWYD->setEditText(Translate(QString::fromUtf8(kind)));
    d.fNAZWATOWAR->setText(p.Name);
    d.fNRDOKUMENT->setText(p.Document);
    d.fWARTNETTO->setText(OrZero(p.Net, *d.fWARTNETTO));
    d.fWARTVAT->setText(OrZero(p.Vat, *d.fWARTVAT));
    d.fWARTBRUTTO->setText(OrZero(p.Gross, *d.fWARTBRUTTO));
    d.fCZYVAT->setChecked(true);
    d.fUWAGI->setText(p.Remarks);
    // A refuelling and a tyre purchase are documented on their own day.
    d.fDATAWYSTAW->setText(fuelLog || Source == P::CostFromTyre ? p.Date : QString());
    d.fRODZAJPLAT->setKeyValue(QString());
    d.fIDKARTY->setKeyValue(QString());
    d.fLICZNIK->setText(OrZero(p.Odometer, *d.fLICZNIK));
    d.fIDKIEROWCY->setKeyValue(p.Driver);
    d.fIDDROGOWA->setKeyValue(0);
    d.fCK->setKeyValue(0);
    d.fISFUEL->setChecked(fuelLog);
    d.fFUEL->setText(p.Fuel.isEmpty() ? QStringLiteral("0") : p.Fuel);
}

// The fuel kind chosen in the cost dialog for all three fuel logs, as the report page's fuel-kind choice
// sets it.
void UseFuelKindOfCost(TfMain& Main, const TfKoszty& d) {
    if (!TmyDataBase::UserRights[10])
        return;
    const int kind = d.rPaliwaCombo->currentIndex();
    Main.rodzajPaliwaRaport->setCurrentIndex(kind);
    for (const auto& [box, change] : {std::pair{Main.rodzajPaliwa, &TfMain::rodzajPaliwaChange},
                                      std::pair{Main.rodzajPaliwaKm, &TfMain::rodzajPaliwaKmChange},
                                      std::pair{Main.rodzajPaliwaMth, &TfMain::rodzajPaliwaMthChange}}) {
        box->setCurrentIndex(kind);
        (Main.*change)();
    }
}

// The register the saved cost goes on to, as the dialog's follow-on choice asks.
void CostFollowOn(TfMain& Main, const TfKoszty& d) {
    using P = TfMain::Tprefill;
    if (!d.dodaj->isChecked())
        return;
    const QString noFuelLogRight = QStringLiteral("Brak uprawnień do tabeli Zuzycie Paliwa");
    switch (d.dodajDo->currentIndex()) {
    case TfKoszty::ToRepairs:
        Main.RunFollowOn(P::RepairFromCost, &TfMain::SBNaprawyClick, 8,
                         QStringLiteral("Brak uprawnień do tabeli Naprawy"));
        break;
    case TfKoszty::ToTyres:
        Main.RunFollowOn(P::TyreFromCost, &TfMain::SBOponyClick, 36,
                         QStringLiteral("Brak uprawnień do tabeli Opony"));
        break;
    case TfKoszty::ToFuelLog:
        UseFuelKindOfCost(Main, d);
        Main.RunFollowOn(P::FuelLogFromCost, &TfMain::SBZuzycieClick, 10, noFuelLogRight);
        break;
    case TfKoszty::ToFuelLogKm:
        UseFuelKindOfCost(Main, d);
        Main.RunFollowOn(P::FuelLogFromCost, &TfMain::SBZuzycieKmClick, 10, noFuelLogRight);
        break;
    case TfKoszty::ToFuelLogMth:
        UseFuelKindOfCost(Main, d);
        Main.RunFollowOn(P::FuelLogFromCost, &TfMain::SBZuzycieMthClick, 10, noFuelLogRight);
        break;
    default:
        break;
    }
}

} // namespace

void TfMain::LoadCostDialog() {
    TfKoszty& d = *fKoszty;
    RefreshCostLookups(d);
    const TeditorBase::TfillScope filling(d);
    engine::Query& row = myDataBase->DBFKoszty;
    const auto column = [&row](const char* Name) -> engine::Field& {
        return row.fieldByName(QString::fromLatin1(Name));
    };
    ShowDate(*d.fDATA, column("DATA"));
    d.fNRREJ->setKeyValue(column("IDPOJAZD").value());
    d.fRODZWYD->setEditText(column("RODZWYD").asString());
    d.fNAZWATOWAR->setText(column("NAZWATOWAR").asString());
    d.fNRDOKUMENT->setText(column("NRDOKUMENT").asString());
    d.fUWAGI->setText(column("UWAGI").asString());
    ShowNumber(*d.fWARTNETTO, column("WARTNETTO"));
    ShowNumber(*d.fWARTVAT, column("WARTVAT"));
    ShowNumber(*d.fWARTBRUTTO, column("WARTBRUTTO"));
    ShowFlag(*d.fCZYVAT, column("CZYVAT"));
    ShowDate(*d.fDATAWYSTAW, column("DATAWYSTAW"));
    d.fRODZAJPLAT->setKeyValue(column("RODZAJPLAT").value());
    d.fIDKARTY->setKeyValue(column("IDKARTY").asString());
    ShowNumber(*d.fLICZNIK, column("LICZNIK"));
    d.fIDKIEROWCY->setKeyValue(column("IDKIEROWCY").asString());
    ShowFlag(*d.fISFUEL, column("ISFUEL"));
    d.fCK->setKeyValue(KeyOf(column("CK"), 0));
    if (column("FUEL").isNull())
        d.fFUEL->setText(QStringLiteral("0"));
    else
        ShowNumber(*d.fFUEL, column("FUEL"));
    d.fIDDROGOWA->setKeyValue(KeyOf(column("IDDROGOWA"), -1));
}

void TfMain::AddCost() {
    TfKoszty& d = *fKoszty;
    const TaddMode mode = TakeAddMode();
    if (mode.Copy)
        LoadCostDialog();
    else if (IsCostPrefill(mode.Prefill))
        PrefillCostDialog(mode.Prefill, FCostPrefill, d);
    else
        DefaultCostDialog(*this, d);
    FCostPrefill = {};
    PrepareFollowOn(d);
    if (!ShowRecordDialog(d))
        return;
    WriteRecord(
        myDataBase->DBFInsertKoszty, [&d](TwriteStatement& s) { FillCostStatement(s, d); }, 7,
        [this](qint64 Key) {
            myDataBase->OpenCostList();
            myDataBase->LocateCost(Key);
            CostFollowOn(*this, *fKoszty);
        });
}

// The dispatch runs it on a list that is not empty.
void TfMain::EditCost() {
    TfKoszty& d = *fKoszty;
    LoadCostDialog();
    const qint64 key = myDataBase->DBFKoszty.fieldByName(QStringLiteral("IDKOSZT")).asInteger();
    PrepareFollowOn(d);
    if (!ShowRecordDialog(d))
        return;
    WriteRecord(
        myDataBase->DBFUpdateKoszty,
        [&d, key](TwriteStatement& s) {
            FillCostStatement(s, d);
            s.SetKeyInt(QStringLiteral("IDKOSZT"), key);
        },
        13,
        [this, key](qint64) {
            myDataBase->OpenCostList();
            myDataBase->LocateCost(key);
            CostFollowOn(*this, *fKoszty);
        });
}
