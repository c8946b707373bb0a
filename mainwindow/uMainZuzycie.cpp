/*
 * Adds and edits entries of the three fuel logs through one shared flow. Each public Add or Edit
 * function passes its TfuelLogMember to AddEntry or EditEntry, which show the dialog until the
 * chosen day is acceptable or the user agrees to merge. The result is written as a record of its
 * own or joined to the day's existing row. ShowWrittenEntry then reloads the list and, when the
 * box is ticked, fills the shared CostPrefill and starts a cost. An add takes its vehicle from the
 * main window's filter, an edit from the current row.
 */
#include "mainwindow/uMainZuzycie.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uQuestionForm.h"
#include "core/uResourceTranslator.h"
#include "editors/uKoszty.h"
#include "editors/uZuzycie.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uMainKoszty.h"
#include "mainwindow/uRegister.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <optional>

namespace {

// What tells the three members of the family apart.
struct TfuelLogMember {
    // The key with which RegisterOf finds the list, the summary and the write statements.
    const char* Page;
    // A function rather than a pointer, so the dialog's global is read when an operation starts
    // and not when these constants are initialised.
    TfuelLogEditor* (*Dialog)();
    Tprefill CostFlag;
    // The database methods take a day and a vehicle key together, since that pair identifies an
    // entry.
    bool (TmyDataBase::*DayExists)(int, qint64);
    bool (TmyDataBase::*AddToDay)(int, qint64, double, double, double);
    // Takes the old day, the new day and the vehicle, then the three numbers and the error code.
    // The two days are both plain integers, so swapping them would still compile.
    bool (TmyDataBase::*MoveToDay)(int, int, qint64, double, double, double, int);
    void (TmyDataBase::*LocateEntry)(int, qint64);
    // The codes go along with error reports: this one with the vehicle lookup, the next with an
    // insert, and the last with an update or a move.
    int LookupCode;
    int AddCode;
    int EditCode;
};

const TfuelLogMember Continuous{"IZuzycie",
                                [] { return static_cast<TfuelLogEditor*>(fZuzycie); },
                                Tprefill::CostFromFuelLog,
                                &TmyDataBase::FuelLogDayExists,
                                &TmyDataBase::AddToFuelLogDay,
                                &TmyDataBase::MoveToFuelLogDay,
                                &TmyDataBase::LocateFuelLogEntry,
                                167,
                                169,
                                170};
const TfuelLogMember PerDistance{"IZuzycieKm",
                                 [] { return static_cast<TfuelLogEditor*>(fZuzycieKm); },
                                 Tprefill::CostFromFuelLogKm,
                                 &TmyDataBase::FuelLogKmDayExists,
                                 &TmyDataBase::AddToFuelLogKmDay,
                                 &TmyDataBase::MoveToFuelLogKmDay,
                                 &TmyDataBase::LocateFuelLogKmEntry,
                                 551930,
                                 551931,
                                 551934};
const TfuelLogMember PerHour{"IZuzycieMth",
                             [] { return static_cast<TfuelLogEditor*>(fZuzycieMth); },
                             Tprefill::CostFromFuelLogMth,
                             &TmyDataBase::FuelLogMthDayExists,
                             &TmyDataBase::AddToFuelLogMthDay,
                             &TmyDataBase::MoveToFuelLogMthDay,
                             &TmyDataBase::LocateFuelLogMthEntry,
                             551932,
                             551933,
                             551936};

// A new entry: no date, three zeros.
void DefaultFuelLogDialog(TfuelLogEditor& d) {
    // The zeros are set after the clearing, so the numbers start at 0 and not blank.
    ClearBindings(d.Bindings());
    for (ui::NumberEdit* number : {d.fBAK, d.fTANKOWANIE, d.fLICZNIK})
        number->setValue(0);
}

// A new entry from the cost just saved: its day, its fuel quantity and its odometer.
void PrefillFuelLogDialog(TfuelLogEditor& d) {
    // Reads the cost dialog and not the cost list, since the dialog still holds the record just
    // saved.
    const TfKoszty& cost = *fKoszty;
    d.FDATA->setText(cost.fDATA->text());
    // The cost supplies no value for this field, so it starts at 0 for the user to fill in.
    d.fBAK->setValue(0);
    d.fTANKOWANIE->setTextInFormat(cost.fFUEL->text());
    d.fLICZNIK->setTextInFormat(cost.fLICZNIK->text());
}

// The vehicle filter follows the cost's vehicle; false when the filter does not offer it.
bool FollowCostVehicle(TfMain& Main) {
    auto* filter = FindControl<QComboBox>(Main, "CBPojazd");
    const int item = filter->findText(fKoszty->fNRREJ->currentText());
    // findText gives -1 for a registration that is not listed. Position 0 is refused as well, so a
    // vehicle has to stand at 1 or later.
    if (item < 1)
        return false;
    filter->setCurrentIndex(item);
    // Called after the index is set, so the change step works with the cost's vehicle.
    Main.CBPojazdChange();
    return true;
}

// IDPOJAZD of the vehicle chosen in the filter; nullopt after a reported error.
std::optional<qint64> FilterVehicleKey(const TfMain& Main, int Code) {
    // mySQL is a shared query object, so it is closed before use and again on each way out,
    // including the error path.
    engine::Query& query = myDataBase->mySQL;
    try {
        query.close();
        query.setSql(QStringLiteral("SELECT IDPOJAZD FROM pojazdy.DB WHERE NRREJ = :NRREJ"));
        // The registration goes in as a parameter, so quotes or other special characters in it
        // cannot alter the statement.
        query.paramByName(QStringLiteral("NRREJ")).setAsString(Main.FilterRegistration());
        query.open();
        // The key is copied out before the query is closed. An empty result is kept apart from a
        // failure: it is reported with its own message, but both end as nullopt.
        const std::optional<qint64> key =
            query.isEmpty()
                ? std::nullopt
                : std::optional<qint64>(query.fieldByName(QStringLiteral("IDPOJAZD")).asInteger());
        query.close();
        if (!key)
            ShowDatabaseError(Translate(QStringLiteral("Pojazd wybrany w filtrze już nie istnieje.")), true,
                              Code);
        return key;
    } catch (const engine::EngineError& e) {
        query.close();
        ShowDatabaseError(e, true, Code);
        return std::nullopt;
    }
}

bool AskToMerge() {
    // A refusal does not cancel the operation: the callers show the dialog again, so the user can
    // choose another day.
    return questionForm->Ask(Translate(QStringLiteral("Pytanie")),
                             Translate(QStringLiteral("Istnieje już informacja o tankowaniu na wskazaną "
                                                      "datę. Czy zsumować ilość zatankowanego paliwa?")));
}

int DialogDate(const TfuelLogEditor& d) {
    // This integer form is used for the day checks, the merges and the DATA key alike, so days
    // compare as plain numbers.
    return DateTextToInt(d.FDATA->text(), true);
}

// The dialog's numbers into the existing row of that day; false after a reported failure.
bool MergeIntoDay(const TfuelLogMember& Member, const TfuelLogEditor& d, int Date, qint64 Vehicle) {
    // The three numbers are passed by position, in the same order as in MoveToDay, so the order of
    // the fields must be kept.
    return (myDataBase->*Member.AddToDay)(Date, Vehicle, d.fBAK->value(), d.fTANKOWANIE->value(),
                                          d.fLICZNIK->value());
}

// After a write: the list and its summary again, the entry located, then the cost when asked for.
void ShowWrittenEntry(TfMain& Main, const TfuelLogMember& Member, const TfuelLogEditor& d, int Date,
                      qint64 Vehicle) {
    // The order counts: the list is reopened first so that it contains the written row, and only
    // then is the entry located in it.
    const Tregister& r = RegisterOf(Member.Page);
    myDataBase->OpenList(r.Data->List.Name);
    (Main.*r.Summary)();
    (myDataBase->*Member.LocateEntry)(Date, Vehicle);
    if (!d.dodajDoKosztow->isChecked())
        return;
    // Emptied first, so no field set for an earlier cost survives. It must be filled before
    // RunFollowOn starts the cost's add.
    CostPrefill = {};
    CostPrefill.Date = d.FDATA->text();
    CostPrefill.Vehicle = Vehicle;
    CostPrefill.Odometer = d.fLICZNIK->text();
    CostPrefill.Fuel = d.fTANKOWANIE->text();
    Main.RunFollowOn(Member.CostFlag, "IKoszty");
}

void AddEntry(TfMain& Main, const TfuelLogMember& Member) {
    const Tregister& r = RegisterOf(Member.Page);
    // Taken once at the start and kept, because the copy and prefill choices are needed further
    // down.
    const TfMain::TaddMode mode = Main.TakeAddMode();
    const bool fromCost = mode.Prefill == Tprefill::FuelLogFromCost;
    // For an entry that follows a cost, the filter is moved to the cost's vehicle before the
    // registration is read. An unlisted vehicle and an empty filter lead to the same message, and
    // nothing is written.
    if ((fromCost && !FollowCostVehicle(Main)) || Main.FilterRegistration().isEmpty()) {
        infoForm->ShowInfo(Translate(QStringLiteral("Informacja")),
                           Translate(QStringLiteral(
                               "Należy wskazać pojazd, dla którego analizowane będzie zużycie paliwa")));
        return;
    }
    TfuelLogEditor& d = *Member.Dialog();
    // A copy starts with the current row's day too. If the user leaves the day and the vehicle as
    // they are, the day check below finds the original row and asks about merging.
    if (mode.Copy) {
        LoadRecordDialog(Main, r);
    } else {
        // The scope object lives to the end of this block, so it covers the whole filling and is
        // gone before the dialog is shown.
        const TeditorBase::TfillScope filling(d);
        if (fromCost)
            PrefillFuelLogDialog(d);
        else
            DefaultFuelLogDialog(d);
    }
    TfMain::PrepareFollowOnBox(d.dodajDoKosztow, 6);
    bool merge = false;
    std::optional<qint64> vehicle;
    int date = 0;
    // Four ways out: cancelling or a failed vehicle lookup ends the add without writing, a free
    // day leads to an insert, and an agreed merge to a sum. A refused merge goes round again with
    // the entered values still in the dialog.
    for (;;) {
        if (!Main.ShowRecordDialog(d))
            return;
        date = DialogDate(d);
        // Looked up after each confirmation, so a vehicle deleted while the dialog was open is
        // noticed before the write.
        vehicle = FilterVehicleKey(Main, Member.LookupCode);
        if (!vehicle)
            return;
        if (!(myDataBase->*Member.DayExists)(date, *vehicle))
            break;
        if (AskToMerge()) {
            merge = true;
            break;
        }
    }
    if (merge) {
        // A failed merge has already been reported, so the list is left as it is and no cost is
        // started.
        if (MergeIntoDay(Member, d, date, *vehicle))
            ShowWrittenEntry(Main, Member, d, date, *vehicle);
        return;
    }
    // The vehicle comes from the filter, so it is set beside the dialog's bindings. The last
    // callback holds this function's locals by reference and is valid only while WriteRecord runs.
    // It ignores the key it receives, because the entry is located by day and vehicle.
    Main.WriteRecord(
        myDataBase->Statement(r.Data->Writes.Insert),
        [&d, vehicle](TwriteStatement& s) {
            FillBindings(d.Bindings(), s);
            s.SetInt(QStringLiteral("IDPOJAZD"), *vehicle);
        },
        Member.AddCode, [&](qint64) { ShowWrittenEntry(Main, Member, d, date, *vehicle); });
}

// The dispatch runs it on a list that is not empty.
void EditEntry(TfMain& Main, const TfuelLogMember& Member) {
    const Tregister& r = RegisterOf(Member.Page);
    TfuelLogEditor& d = *Member.Dialog();
    engine::Query& row = myDataBase->Query(r.Data->List.Name);
    // Read from the row itself and not from the filter, so the entry stays with its vehicle.
    const qint64 vehicle = row.fieldByName(QStringLiteral("IDPOJAZD")).asInteger();
    LoadRecordDialog(Main, r);
    // Must be read before the dialog is shown: it is the day under which the row is stored, and
    // the user may change the field.
    const int oldDate = DialogDate(d);
    TfMain::PrepareFollowOnBox(d.dodajDoKosztow, 6);
    bool merge = false;
    int date = 0;
    for (;;) {
        if (!Main.ShowRecordDialog(d))
            return;
        date = DialogDate(d);
        // An unchanged day is accepted without a check, as the row would find itself there. With
        // an old day of 45000, saving 45000 goes straight on, while 45001 is first checked for a
        // row of this vehicle.
        if (date == oldDate || !(myDataBase->*Member.DayExists)(date, vehicle))
            break;
        if (AskToMerge()) {
            merge = true;
            break;
        }
    }
    if (!merge) {
        // The bindings carry the new values, the new day included, while the two key values point
        // to the stored row. Using the new day as the key would miss the row whenever the day was
        // changed.
        Main.WriteRecord(
            myDataBase->Statement(r.Data->Writes.Update),
            [&d, vehicle, oldDate](TwriteStatement& s) {
                FillBindings(d.Bindings(), s);
                s.SetKeyInt(QStringLiteral("IDPOJAZD"), vehicle);
                s.SetKeyInt(QStringLiteral("DATA"), oldDate);
            },
            Member.EditCode, [&](qint64) { ShowWrittenEntry(Main, Member, d, date, vehicle); });
        return;
    }
    // The edited row goes and its numbers join the row of the new day, both or neither.
    if ((myDataBase->*Member.MoveToDay)(oldDate, date, vehicle, d.fBAK->value(), d.fTANKOWANIE->value(),
                                        d.fLICZNIK->value(), Member.EditCode))
        ShowWrittenEntry(Main, Member, d, date, vehicle);
}

} // namespace

// Sets its own Add and Edit in place of the default and save steps, because the day check and the
// merge need the whole flow. The vehicle is printed from "CBPojazd", the filter in the main
// window, as the dialog's fields here do not include one.
const TrecordEditor FuelLogEditor =
    EditorOf<fZuzycie>({.Add = &AddFuelLog,
                        .Edit = &EditFuelLog,
                        .Printout = {"Szczegóły dotyczące tankowania - zużycie ciągłe",
                                     {{"Rodzaj paliwa:", "^rodzajPaliwa"},
                                      {"Pojazd:", "^CBPojazd"},
                                      {"Data tankowania:", "FDATA"},
                                      {"Ilość paliwa w baku przed tankowaniem [l]:", "fBAK"},
                                      {"Ilość zatankowanego paliwa [l]:", "fTANKOWANIE"},
                                      {"Stan licznika w trakcie tankowania [km]:", "fLICZNIK"},
                                      {"Zużycie l/100 km:", "@ZUZYCIE"}}}});
// The same dialog fields carry other meanings here: fBAK is the distance driven and fTANKOWANIE
// the fuel used.
const TrecordEditor FuelLogKmEditor =
    EditorOf<fZuzycieKm>({.Add = &AddFuelLogKm,
                          .Edit = &EditFuelLogKm,
                          .Printout = {"Szczegóły dotyczące tankowania - zużycie na podst. przebiegu",
                                       {{"Rodzaj paliwa:", "^rodzajPaliwaKm"},
                                        {"Pojazd:", "^CBPojazd"},
                                        {"Data tankowania:", "FDATA"},
                                        {"Przejechano kilometrów [km]:", "fBAK"},
                                        {"Zużyto paliwa [l]:", "fTANKOWANIE"},
                                        {"Stan licznika w trakcie tankowania [km]:", "fLICZNIK"},
                                        {"Zużycie l/100 km:", "@ZUZYCIE"}}}});
// Here fBAK holds the hours worked, and consumption is given per engine hour instead of per 100
// km.
const TrecordEditor FuelLogMthEditor =
    EditorOf<fZuzycieMth>({.Add = &AddFuelLogMth,
                           .Edit = &EditFuelLogMth,
                           .Printout = {"Szczegóły dotyczące tankowania - zużycie na podstawie motogodzin",
                                        {{"Rodzaj paliwa:", "^rodzajPaliwaMth"},
                                         {"Pojazd:", "^CBPojazd"},
                                         {"Data tankowania:", "FDATA"},
                                         {"Przepracowanych godzin [h]:", "fBAK"},
                                         {"Zużyto paliwa [l]:", "fTANKOWANIE"},
                                         {"Stan licznika w trakcie tankowania [km]:", "fLICZNIK"},
                                         {"Zużycie l/1 Mth:", "@ZUZYCIE"}}}});

// These six functions match the plain signature that Add and Edit take, and each adds nothing but
// the choice of the log.
void AddFuelLog(TfMain& Main) {
    AddEntry(Main, Continuous);
}
void EditFuelLog(TfMain& Main) {
    EditEntry(Main, Continuous);
}
void AddFuelLogKm(TfMain& Main) {
    AddEntry(Main, PerDistance);
}
void EditFuelLogKm(TfMain& Main) {
    EditEntry(Main, PerDistance);
}
void AddFuelLogMth(TfMain& Main) {
    AddEntry(Main, PerHour);
}
void EditFuelLogMth(TfMain& Main) {
    EditEntry(Main, PerHour);
}
