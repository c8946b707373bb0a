#include "mainwindow/uMainKoszty.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uResourceTranslator.h"
#include "core/uRights.h"
#include "editors/uKoszty.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uMainRaporty.h"
#include "mainwindow/uRegister.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaObject>
#include <utility>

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

// The follow-on choice before each showing: offered, unticked, on its last target.
void PrepareFollowOn(TfMain&) {
    TfKoszty& Dialog = *fKoszty;
    Dialog.dodaj->setEnabled(true);
    Dialog.dodajDo->setEnabled(true);
    Dialog.dodaj->setChecked(false);
    if (Dialog.dodajDo->currentIndex() < 0)
        Dialog.dodajDo->setCurrentIndex(0);
    Dialog.dodajDoChange();
}

void PrepareCostDialog(TfMain&) {
    RefreshCostLookups(*fKoszty);
}

// The defaults of a new cost; the costs page's filters in force choose the fuel purchase, road card and
// cost centre.
void DefaultCostDialog(TfMain& Main) {
    TfKoszty& d = *fKoszty;
    for (ui::NumberEdit* number : {d.fWARTNETTO, d.fWARTVAT, d.fWARTBRUTTO, d.fLICZNIK})
        number->setValue(0);
    d.fCZYVAT->setChecked(true);
    d.fFUEL->setValue(0);
    const auto ticked = [&Main](const char* box) { return FindControl<QCheckBox>(Main, box)->isChecked(); };
    const auto key = [&Main](const char* lookup) {
        return FindControl<ui::DBLookupComboBox>(Main, lookup)->keyValue();
    };
    d.fISFUEL->setChecked(ticked("filtrIsFuel"));
    d.fIDDROGOWA->setKeyValue(ticked("filtrIsDROGOWA") ? key("filtrDROGOWA") : QVariant(0));
    d.fCK->setKeyValue(ticked("filtrIsCK") ? key("filtrCK") : QVariant(0));
}

// A new cost from the record just saved in another register, which handed its values over. The values
// handed over never outlive the add they were meant for.
bool PrefillCostDialog(TfMain&, Tprefill Source) {
    using P = Tprefill;
    const TcostPrefill p = std::exchange(CostPrefill, {});
    if (Source != P::CostFromFuelLog && Source != P::CostFromFuelLogKm && Source != P::CostFromFuelLogMth &&
        Source != P::CostFromRepair && Source != P::CostFromDamage && Source != P::CostFromTyre)
        return false;
    TfKoszty& d = *fKoszty;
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
    // In the fields' format, whatever form the values were saved in; none gives the format's zero.
    d.fWARTNETTO->setTextInFormat(p.Net);
    d.fWARTVAT->setTextInFormat(p.Vat);
    d.fWARTBRUTTO->setTextInFormat(p.Gross);
    d.fCZYVAT->setChecked(true);
    d.fUWAGI->setText(p.Remarks);
    // A refuelling and a tyre purchase are documented on their own day.
    d.fDATAWYSTAW->setText(fuelLog || Source == P::CostFromTyre ? p.Date : QString());
    d.fRODZAJPLAT->setKeyValue(QString());
    d.fIDKARTY->setKeyValue(QString());
    d.fLICZNIK->setTextInFormat(p.Odometer);
    d.fIDKIEROWCY->setKeyValue(p.Driver);
    d.fIDDROGOWA->setKeyValue(0);
    d.fCK->setKeyValue(0);
    d.fISFUEL->setChecked(fuelLog);
    d.fFUEL->setTextInFormat(p.Fuel);
    return true;
}

// The fuel kind chosen in the cost dialog for all three fuel logs, through the report page's fuel-kind
// choice.
void UseFuelKindOfCost(TfMain& Main, const TfKoszty& d) {
    if (!TmyDataBase::UserRights[Right::FuelLogsModify])
        return;
    FindControl<QComboBox>(Main, "rodzajPaliwaRaport")->setCurrentIndex(d.rPaliwaCombo->currentIndex());
    rodzajPaliwaRaportChange(Main);
}

// The register the saved cost goes on to, as the dialog's follow-on choice asks.
void CostFollowOn(TfMain& Main) {
    using P = Tprefill;
    const TfKoszty& d = *fKoszty;
    if (!d.dodaj->isChecked())
        return;
    const QString noFuelLogRight = QStringLiteral("Brak uprawnień do tabeli Zuzycie Paliwa");
    switch (d.dodajDo->currentIndex()) {
    case TfKoszty::ToRepairs:
        Main.RunFollowOn(P::RepairFromCost, "INaprawy", Right::RepairsModify,
                         QStringLiteral("Brak uprawnień do tabeli Naprawy"));
        break;
    case TfKoszty::ToTyres:
        Main.RunFollowOn(P::TyreFromCost, "IOpony", Right::TyresModify,
                         QStringLiteral("Brak uprawnień do tabeli Opony"));
        break;
    case TfKoszty::ToFuelLog:
        UseFuelKindOfCost(Main, d);
        Main.RunFollowOn(P::FuelLogFromCost, "IZuzycie", Right::FuelLogsModify, noFuelLogRight);
        break;
    case TfKoszty::ToFuelLogKm:
        UseFuelKindOfCost(Main, d);
        Main.RunFollowOn(P::FuelLogFromCost, "IZuzycieKm", Right::FuelLogsModify, noFuelLogRight);
        break;
    case TfKoszty::ToFuelLogMth:
        UseFuelKindOfCost(Main, d);
        Main.RunFollowOn(P::FuelLogFromCost, "IZuzycieMth", Right::FuelLogsModify, noFuelLogRight);
        break;
    default:
        break;
    }
}

} // namespace

TcostPrefill CostPrefill;

const TrecordEditor CostEditor =
    EditorOf<fKoszty>({.Prepare = &PrepareCostDialog,
                       .Defaults = &DefaultCostDialog,
                       .Prefill = &PrefillCostDialog,
                       .BeforeShow = &PrepareFollowOn,
                       .Saved = &CostFollowOn,
                       .Printout = {"Dane szczegółowe wskazanego kosztu",
                                    {{"Data powstania kosztu:", "fDATA"},
                                     {"Pojazd:", "fNRREJ"},
                                     {"Koszt z karty drogowej:", "fIDDROGOWA"},
                                     {"Rodzaj wydatku:", "fRODZWYD"},
                                     {"Nazwa towaru:", "fNAZWATOWAR"},
                                     {"Wartość netto:", "fWARTNETTO"},
                                     {"Kwota VAT:", "fWARTVAT"},
                                     {"Wartość brutto:", "fWARTBRUTTO"},
                                     {"Czy księgować VAT?:", "fCZYVAT"},
                                     {"Karta paliwowa:", "fIDKARTY"},
                                     {"Dotyczy zakupu paliwa:", "fISFUEL"},
                                     {"Ilość paliwa [l]:", "fFUEL"},
                                     {"CK:", "fCK"},
                                     {"Kierowca:", "fIDKIEROWCY"},
                                     {"Dokument kosztowy:", {}},
                                     {"Data wystawienia:", "fDATAWYSTAW"},
                                     {"Numer dokumentu:", "fNRDOKUMENT"},
                                     {"Rodzaj płatności:", "fRODZAJPLAT"},
                                     {"Stan licznika w trakcie zakupu:", "fLICZNIK"},
                                     TprintLine::Captioned("LfUWAGI", "fUWAGI")}}});

void ShowCostPageLookups(TfMain&) {
    myDataBase->RefreshCostCentreLookup();
    // A large company has thousands of road cards: read for the first time, they are read just after the
    // page's first screen shows, before anything a person does next. Once read, a visit reads them again
    // only when they changed.
    if (myDataBase->DBFDrogowe.active())
        myDataBase->RefreshRoadCardLookup();
    else
        QMetaObject::invokeMethod(myDataBase, &TmyDataBase::RefreshRoadCardLookup, Qt::QueuedConnection);
}
