/*
 * Defines the equipment dialog purely by data: one constant record of texts, table name and
 * dictionary code goes to the shared vehicle-record form, which supplies all the behaviour.
 */
#include "editors/uWyposazenie.h"

TfWyposazenie* fWyposazenie = nullptr;

namespace {

// Designated initialisers must keep the member order of TvehicleRecordFields, so a new entry goes
// in at its member's place. The static storage lets the record outlive a form built from it.
const TvehicleRecordFields EquipmentFields{
    .Name = "fWyposazenie",
    .Caption = "Wyposażenie",
    .Header = "Element wyposażenia",
    .Table = "wyposazenie",
    .Date = {"Data montażu", "Data montażu elementu"},
    .Vehicle = {"Wskaż pojazd"},
    .Expiry = {"Termin ważności", "Termin ważności elementu wyposażenia"},
    .OdometerTarget = {"Termin przy stanie licznika",
                       "Informuj o terminie wymiany wyposażenia przy stanie licznika", 15},
    .Kind = {"Rodzaj wyposażenia"},
    .Description = {"Opis elementu", "Opis elementu wyposażenia"},
    .Odometer = {"Stan licznika w trakcie montażu", "Stan licznika w trakcie montażu elementu", 18},
    .Remarks = {"Inne", "Pozostałe informacje"},
    .KindDictionary = "RDWYP",
    .DateMessage = "Niepoprawny format daty montażu elementu wyposażenia. Popraw pole",
    .ExpiryMessage = "Niepoprawny format terminu ważności elementu wyposażenia. Popraw pole",
};

} // namespace

TfWyposazenie::TfWyposazenie() : TvehicleRecordForm(EquipmentFields) {}
