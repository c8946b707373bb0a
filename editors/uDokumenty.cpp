/*
 * Supplies the captions, table name, kind dictionary and messages with which the general vehicle
 * record form becomes the form for vehicle documents.
 */
#include "editors/uDokumenty.h"

TfDokumenty* fDokumenty = nullptr;

namespace {

// Designated initialisers must follow the order in which TvehicleRecordFields declares its
// members, so a new entry has to go in its declared place or the code does not compile.
const TvehicleRecordFields Fields{
    .Name = "fDokumenty",
    .Caption = "Dokument",
    .Header = "Dokument",
    .Table = "dokumenty",
    .Date = {"Data dokumentu"},
    .Vehicle = {"Wskaż pojazd"},
    .Expiry = {"Termin ważności", "Termin ważności dokumentu"},
    .OdometerTarget = {"Termin przy stanie licznika", "Informuj o dokumencie przy stanie licznika", 15},
    .Kind = {"Rodzaj dokumentu"},
    .Title = {"Nazwa", "Nazwa dokumentu"},
    .Number = {"Numer dokumentu"},
    .Description = {"Opis", "Opis dokumentu"},
    .Remarks = {"Inne", "Pozostałe informacje"},
    .KindDictionary = "RDDOK",
    .DateMessage = "Niepoprawny format daty dokumentu. Popraw pole",
    .ExpiryMessage = "Niepoprawny format terminu ważności dokumentu. Popraw pole",
    .OdometerTargetKeptAsTyped = true,
};

} // namespace

TfDokumenty::TfDokumenty() : TvehicleRecordForm(Fields) {}
