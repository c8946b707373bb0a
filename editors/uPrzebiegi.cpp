/*
 * Supplies the shared vehicle-record form with the captions, hints, table name and date message
 * for odometer readings, and leaves everything else to the base class.
 */
#include "editors/uPrzebiegi.h"

TfPrzebiegi* fPrzebiegi = nullptr;

namespace {

const TvehicleRecordFields OdometerFields{
    .Name = "fPrzebiegi",
    .Caption = "Bieżący przebieg",
    .Header = "Informacja o aktualnym przebiegu - stan licznika",
    .Table = "przebiegi",
    .Date = {"Data odczytu", "Data odczytu licznika przebiegu"},
    .Vehicle = {"Wskaż pojazd"},
    .Odometer = {"Stan licznika", "Stan licznika przebiegu w czasie odczytu", 15},
    .Remarks = {"Uwagi", "Pozostałe informacje"},
    .DateMessage = "Niepoprawny format daty. Popraw pole",
};

} // namespace

TfPrzebiegi::TfPrzebiegi() : TvehicleRecordForm(OdometerFields) {}
