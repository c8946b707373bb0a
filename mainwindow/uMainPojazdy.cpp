/*
 * Gives the shared record editor its steps for the vehicle dialog fPojazdy. Before use the lookups
 * are refreshed and the owner box is rebuilt from the company label and the driver query. A new
 * vehicle gets its defaults, and after a write the vehicle filter of the main window is brought up
 * to date. The steps work on the global dialog and the shared queries of myDataBase.
 */
#include "mainwindow/uMainPojazdy.h"

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "editors/uPojazdy.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uRegister.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/NumberEdit.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>

namespace {

// The lookups the vehicle dialog shows, and its owner list: the company shown in the window, then every
// person in the order of the driver lookup. A failure ends the list where it is.
void PrepareVehicleDialog(TfMain& Main) {
    myDataBase->RefreshVehicleKindLookup();
    // Must come before the owner loop below, which reads the persons from the driver lookup's
    // query.
    myDataBase->RefreshDriverLookup();
    myDataBase->RefreshFleetLookup();
    QComboBox* owners = fPojazdy->fNREW;
    // The same box is filled at every preparation, so without this the owners would pile up.
    owners->clear();
    const QString company = FindControl<QLabel>(Main, "lFirma")->text();
    // With a blank company label the list starts directly with the first person.
    if (IsNotBlank(company))
        owners->addItem(company);
    engine::Query& persons = myDataBase->DBFKiero;
    try {
        if (persons.active()) {
            // The column position is looked up once, then the rows are read by number.
            const int name = persons.fieldByName(QStringLiteral("NAZWISKO")).index();
            for (int row = 0; row < persons.recordCount(); ++row)
                owners->addItem(persons.value(row, name).toString());
        }
    } catch (const engine::EngineError& e) {
        // The error is logged and goes no further, so the dialog can still be used with the owners
        // added so far.
        LogDatabaseError(e, 3108);
    }
}

void DefaultVehicleDialog(TfMain&) {
    TfPojazdy& dialog = *fPojazdy;
    for (ui::NumberEdit* number :
         {dialog.fSTAWKA, dialog.fNORMAOD, dialog.fNORMADO, dialog.fLICZPRZEG, dialog.fLICZGWAR})
        number->setValue(0);
    dialog.fNRFLOTY->setKeyValue(0);
    // The kind starts at key 1, not at 0 like the fleet, so the kind stored under that key is
    // preselected.
    dialog.fRODZAJ->setKeyValue(1);
}

// After a new vehicle every list shows all vehicles again, the new one among them; after any write the
// vehicle filter lists the registrations as they now are.
void FollowVehicleFilter(TfMain& Main, bool Inserted) {
    if (Inserted) {
        auto* filter = FindControl<QComboBox>(Main, "CBPojazd");
        // Setting the index would otherwise signal a change and run the filter's handlers before
        // the list is reloaded. The blocker ends with this block, so the reload below runs with
        // signals on again.
        const QSignalBlocker quiet(filter);
        filter->setCurrentIndex(0);
    }
    // Runs after edits as well as inserts, since an edit may have changed a registration number.
    Main.ReloadVehicleFilter();
}

} // namespace

// The fuel norm line reads two controls and carries its own joint: with 6 and 8 in them it prints,
// untranslated, "Norma zużycia paliwa od [l]: 6 do: 8". The other lines name one control each and
// need no joint.
const TrecordEditor VehicleEditor =
    EditorOf<fPojazdy>({.Prepare = &PrepareVehicleDialog,
                        .Defaults = &DefaultVehicleDialog,
                        .Reopened = &FollowVehicleFilter,
                        .Printout = {"Dane pojazdu",
                                     {{"Numer rejestracyjny:", "fNRREJ"},
                                      {"Lp:", "fLP"},
                                      {"ID pojazdu:", "fNREWID"},
                                      {"Numer Floty:", "fNRFLOTY"},
                                      {"Poprzedni nr rejestr.:", "fPOPRZNRREJ"},
                                      {"Marka / typ / model:", "fMARKA"},
                                      {"Rodzaj pojazdu:", "fRODZAJ"},
                                      {"Pojemność [cm3]:", "fPOJEMNOSC"},
                                      {"Rocznik:", "fROCZNIK"},
                                      {"Status pojazdu:", "fSTATUS"},
                                      {"Seria dow. rejestrac.:", "fSERIADREJ"},
                                      {"Następny przegląd techniczny:", "fDATAPRZE"},
                                      {"Numer silnika:", "fNRSILNIKA"},
                                      {"Przegl.tech. przy stanie licznika [km]:", "fLICZPRZEG"},
                                      {"Właściciel:", "fNREW"},
                                      {"Numer nadwozia:", "fNRNADWOZIA"},
                                      {"Numer polisy OC:", "fNRPOLOC"},
                                      {"Data ważności OC:", "fDATAOC"},
                                      {"Numer polisy AC:", "fNRPOLAC"},
                                      {"Data ważności AC:", "fDATAAC"},
                                      {"Przegląd gwaranyjny po stanie licznika [km]:", "fLICZGWAR"},
                                      {"Data przeglądu gwarancyjnego:", "fDATAPRZEGW"},
                                      {"Data legalizacji tachografu:", "fDATATACHO"},
                                      {"Stawka za godzinę pracy [PLN/h]:", "fSTAWKA"},
                                      {"Norma zużycia paliwa od [l]:", "fNORMAOD fNORMADO", " do: "},
                                      {"Kierowca:", "fIDKIEROWCY"},
                                      {"Inne:", "fUWAGI"}}}});

// Fills the dialog without opening it. The register is found by the name "pojazdy", which must
// match its entry in the register table.
void LoadVehicleDialog(TfMain& Main) {
    LoadRecordDialog(Main, RegisterOf("pojazdy"));
}
