// The data half of every register, in one place. Adding a register's data is one entry here (and its
// table layout in uTabele.cpp); the data module, the rights editor and the database administration read it.

#include "core/uRegisterData.h"

#include "core/uDefinicje.h"
#include "core/uRights.h"
#include "platform/engine/Query.h"

#include <algorithm>
#include <stdexcept>

// Builds an SQL expression from NAZWISKO, IMIE and NREW of the table called Alias. One arg call
// fills all the %1 places, so PersonText("B") gives (B.NAZWISKO||' '||B.IMIE||' (ID
// '||B.NREW||')'), and a row with X, Y and 7 reads "X Y (ID 7)". The alias must be the one that
// the statement's own FROM lines give to osobowa.DB: B in vehicles, trips and road cards, C in
// costs, repairs, damages and fuel cards, O in the schedule, settlements and orders.
QString PersonText(const QString& Alias) {
    // The outer brackets keep the chain one operand whatever the caller appends, here " AS
    // NAZWISKO" or " AS OSOBA". By the usual SQL rules a NULL in one part makes the whole text
    // NULL, so a record whose outer join finds no person gets no text at all instead of a bare "
    // (ID )".
    return QStringLiteral("(%1.NAZWISKO||' '||%1.IMIE||' (ID '||%1.NREW||')')").arg(Alias);
}

namespace {

// The same for a vehicle: VehicleText("P") gives (P.NRREJ||' '||P.MARKA). The schedule, tyre,
// settlement and order lists show it as POJAZD and select P.NRREJ separately as well. The deadline
// queries of the schedule and the tyres also have a column POJAZD, but fill it from B.NRREJ alone,
// so the same name carries a shorter text there.
QString VehicleText(const QString& Alias) {
    return QStringLiteral("(%1.NRREJ||' '||%1.MARKA)").arg(Alias);
}

// The deadline check's windows: rows whose date D lies in :LOWER < D <= :UPPER (integer dates), latest
// first (the schedule by its start or its end, see terminy); vehicles only with STATUS 0, repairs only
// when not done.
QStringList DeadlineWindow(const QString& Select, const QString& Column, const QString& Condition = {}) {
    // The lower bound is open and the upper one closed: with LOWER 100 and UPPER 107 the dates 101
    // to 107 are found, so windows that share a bound do not report a date twice. A NULL date
    // fails both comparisons and is left out. Condition is added after arg has run and follows the
    // WHERE line directly, so it has to start with a blank and AND. Column is used three times and
    // needs its alias when Select joins tables, as in "A.TERMIN".
    return {Select, QStringLiteral("WHERE %1 <= :UPPER AND %1 > :LOWER").arg(Column) + Condition,
            QStringLiteral("ORDER BY %1 DESC").arg(Column)};
}

// Odometer targets LICZTERM > 0 of vehicle :VEHICLE with :CURRENT > LICZTERM - :BEFORE and
// :CURRENT <= LICZTERM + :AFTER, highest target first.
QStringList OdometerWindow(const QString& Select, const QString& VehicleColumn,
                           const QString& Condition = {}) {
    // With a target of 100000, BEFORE 1000 and AFTER 500, readings from 99001 to 100500 are found;
    // 99000 is still too early, because that comparison is strict. LICZTERM > 0 keeps records
    // without a target out: a target of 0 would otherwise match a vehicle whose reading is no more
    // than AFTER. LICZTERM and the vehicle column carry no alias, so Select has to read a single
    // table. Condition extends the third line and starts with its own blank.
    return {Select,
            QStringLiteral("WHERE :CURRENT > (LICZTERM - :BEFORE) AND :CURRENT <= (LICZTERM + :AFTER)"),
            QStringLiteral("AND %1 = :VEHICLE AND LICZTERM > 0").arg(VehicleColumn) + Condition,
            QStringLiteral("ORDER BY LICZTERM DESC")};
}

// The vehicles with any odometer target in the table.
QString OdometerTargets(const QString& Table, const QString& VehicleColumn) {
    // Gives the vehicles for which an OdometerWindow query can find something at all; DISTINCT
    // because one vehicle may have several targets. The test LICZTERM > 0 is the same as there and
    // has to stay the same, or vehicles would be missed. DONE is not looked at, so a vehicle with
    // nothing but finished repairs is listed here and then gets no rows from the window query.
    // VehicleColumn is IDPOJAZD or, for the schedule and the tyres, IDPOJAZDU.
    return "SELECT DISTINCT " + VehicleColumn + " FROM " + Table + " WHERE LICZTERM > 0";
}

// The fuel logs keep their date order; the LPG switch rewrites the table line (line 1).
QStringList FuelLogLines(const QString& Select, const QString& Table) {
    return {Select, Table + QStringLiteral(" WHERE 1 = 1"), QString(), QString(), QString(), "ORDER BY",
            "DATA"};
}

// DONE came with an upgrade and is NULL in older rows.
const QString NotDone = QStringLiteral(" AND COALESCE(DONE, '') <> 'T'");
// Joined onto the end of a SELECT text, hence the leading blank. The SELECT has to call its own
// table A and may then use B for the vehicle. The outer join keeps a record whose vehicle is not
// found, with NULL in the columns of B, so its deadline is still reported. The deadline queries of
// repairs, documents and equipment use it.
const QString VehicleOf = QStringLiteral(" LEFT OUTER JOIN pojazdy.DB AS B ON A.IDPOJAZD = B.IDPOJAZD");
// The same join for tables that name their vehicle column IDPOJAZDU, with a U at the end: the
// schedule and the tyres. The vehicle table's own key is IDPOJAZD in both joins, so only the left
// side differs.
const QString VehicleOfU = QStringLiteral(" LEFT OUTER JOIN pojazdy.DB AS B ON A.IDPOJAZDU = B.IDPOJAZD");

// Reads a column of the row on which the query stands, without moving it. The column has to be in
// the statement's select list under exactly this name: RODZAJ, OSOBA, POJAZD and RODZAJO exist
// only as aliases in the deadline queries of the schedule and the tyres, so renaming an alias
// there means changing the line functions below as well.
QString Text(engine::Query& Row, const char* Column) {
    return Row.fieldByName(QLatin1String(Column)).asString();
}

// A timetable entry by the date it is checked by, with whom, with which contractor and vehicle it stands.
QString TimetableLine(engine::Query& Row) {
    // SPRODDO says by which end an entry is checked, and DBFdatyTerminarz uses the same letters: O
    // compares DATAOD with the window, D compares DATADO. The date printed is thus the one that
    // brought the row in. An entry with SPRODDO O whose start lies in the window shows its start
    // even if its end is far outside. Any other letter would take DATADO here, but the query
    // returns only rows with O or D.
    const bool byStart = Text(Row, "SPRODDO") == QLatin1String("O");
    // Date and kind open the line without a test. RODZAJ is the OPIS text of the dictionary entry,
    // which the query selects under that alias, and not the code stored in RODZAJTERMINU. The date
    // is kept as an integer, so it goes through DateIntToText before it can be shown.
    QString line =
        DateIntToText(int(Row.fieldByName(QLatin1String(byStart ? "DATAOD" : "DATADO")).asInteger()), true) +
        QLatin1Char(' ') + Text(Row, "RODZAJ");
    // The test is on NREW and not on OSOBA, because NREW comes from the schedule row itself and is
    // there even when the join finds no person. OSOBA is built in this query from the two name
    // columns alone, unlike PersonText, so the number is added here in brackets: X Y with NREW 7
    // becomes ", X Y(7)".
    if (IsNotBlank(Text(Row, "NREW")))
        line += QStringLiteral(", ") + Text(Row, "OSOBA") + QLatin1Char('(') + Text(Row, "NREW") +
                QLatin1Char(')');
    // KONTRAHENT is a text of the schedule row itself and needs no join. It is independent of the
    // person above: an entry may have both, one or neither.
    if (IsNotBlank(Text(Row, "KONTRAHENT")))
        line += QStringLiteral(", ") + Text(Row, "KONTRAHENT");
    // Blank when IDPOJAZDU is not set or finds no vehicle, since the outer join then has nothing
    // to give for B.NRREJ.
    if (IsNotBlank(Text(Row, "POJAZD")))
        line += QStringLiteral(", ") + Text(Row, "POJAZD");
    // Each optional part brings its own comma, so leaving one out never leaves a stray separator.
    // A full entry reads "date Z, X Y(7), K, R", and one with only a vehicle "date Z, R", where Z
    // is the kind, K the KONTRAHENT text and R the NRREJ.
    return line;
}

// A tyre change with the set's number, its vehicle, kind and make, each only when known.
QString TyreChangeLine(engine::Query& Row) {
    // DATAWYMIANY is the column on which DBFdatyOpony filters, so the date shown is the one that
    // fell into the window. The number in brackets is NREWID, the tyre set's own column and not
    // the NREW of a person. The opening text already ends with the label for the vehicle, which is
    // why the part after it needs no comma.
    QString line = DateIntToText(int(Row.fieldByName(QStringLiteral("DATAWYMIANY")).asInteger()), true) +
                   QStringLiteral(" Wymiana opon (") + Text(Row, "NREWID") + QStringLiteral("), pojazd: ");
    // POJAZD is B.NRREJ from the join over IDPOJAZDU, so it is blank for a set that belongs to no
    // known vehicle.
    if (IsNotBlank(Text(Row, "POJAZD")))
        line += Text(Row, "POJAZD");
    // RODZAJO is the dictionary text for the code in RODZAJ. The plain RODZAJ column is in the row
    // too, through A.*, but holds only the code and would mean nothing to the user.
    if (IsNotBlank(Text(Row, "RODZAJO")))
        line += QStringLiteral(", ") + Text(Row, "RODZAJO");
    // This is the make of the tyres: MARKA comes in through A.* of opony.DB. The vehicle table has
    // a column of the same name, but the query takes only NRREJ from it, so the two cannot be
    // confused. Adding B.MARKA to that query would need an alias.
    if (IsNotBlank(Text(Row, "MARKA")))
        line += QStringLiteral(", ") + Text(Row, "MARKA");
    // With set number 12, vehicle R, kind Z and make M the line reads "date Wymiana opon (12),
    // pojazd: R, Z, M"; without a make it ends after Z.
    return line;
}

using D = Tdisplay;
using P = TperiodReset;

// Builds the whole table in one expression. Members left out keep their defaults, and that has
// meaning: no Option.Key is no deadline check, no List.Name is a register that RegisterDataOfList
// cannot find. Designated initialisers have to follow the order in which the members are declared,
// so a new member goes in its declared place and not at the end of an entry. Some names link parts
// of an entry: Dates.Query and Odometer.Query repeat a name from Queries of the same entry, and
// both places have to change together.
QList<TregisterData> Describe() {
    // A line of its own in the From lists, so without the leading blank that VehicleOf needs. The
    // list that uses it has to call its main table A and takes the vehicle from B: costs, repairs,
    // odometer readings, damages, documents, equipment and fuel cards do so. In the vehicle, trip
    // and road-card lists B is the person instead, so their lines are written out. Filter
    // fragments and Items go by these letters too, and changing one here would break those
    // statements.
    const QString vehicleB = QStringLiteral("LEFT OUTER JOIN pojazdy.DB AS B ON A.IDPOJAZD = B.IDPOJAZD");
    // Goes with PersonText("C"): costs, repairs, damages and fuel cards add the line to From and
    // the expression to Items, and one without the other gives a statement with an unknown alias C
    // or a join nobody reads. It follows vehicleB in those lists but does not depend on it, since
    // the condition uses only A and C. Being an outer join, it keeps records without a driver in
    // the list.
    const QString personC = QStringLiteral("LEFT OUTER JOIN osobowa.DB AS C ON A.IDKIEROWCY = C.NREW");
    // The three joins that settlements and orders have in common. They expect the main table under
    // the alias R, and the two entries put "FROM rozliczenia.DB AS R" or "FROM zlecenia.DB AS R"
    // in front, which makes four lines in both. O serves PersonText, P serves VehicleText and
    // P.NRREJ, S the text for RODZAJPRAC. The vehicle column is IDPOJAZDU in these two tables. A
    // join added here changes the length of both statements, while FirstFragment and OrderLine are
    // fixed numbers in each entry.
    const QStringList workFrom{"LEFT OUTER JOIN osobowa.DB AS O ON R.NREW = O.NREW",
                               "LEFT OUTER JOIN pojazdy.DB AS P ON R.IDPOJAZDU = P.IDPOJAZD",
                               "LEFT OUTER JOIN slowniki.DB AS S ON R.RODZAJPRAC = S.KOD"};
    // Passed as Condition to DeadlineWindow, so the leading blank separates it from :LOWER: the
    // line for DATAOC becomes "WHERE DATAOC <= :UPPER AND DATAOC > :LOWER AND STATUS=0". A vehicle
    // with another STATUS is not reported by any of the four queries, and neither is one where
    // STATUS is NULL, since that comparison is not true.
    const QString activeVehicle = QStringLiteral(" AND STATUS=0");
    // One table and no alias, so the date columns and STATUS are written without a prefix. The
    // four queries differ only in the date column; a vehicle with two dates in the window comes up
    // in two of them. The vehicle entry has these queries but neither Dates nor Odometer, so
    // CheckedRegisters and CheckOptions pass it over, and a caller has to run the queries by name.
    const QString vehicles = QStringLiteral("SELECT * FROM pojazdy.DB");

    return {
        // OpenVehicleList, LocateVehicle
        {.Name = "pojazdy",
         .Table = "pojazdy.DB",
         .Key = "IDPOJAZD",
         .LocateText = true,
         .LocateCode = 28,
         .List = {.Name = "DBFpojazdy",
                  .Source = "DSPojazdy",
                  .Items = {"A.IDPOJAZD",
                            "A.NRREJ",
                            "A.POPRZNRREJ",
                            "A.MARKA",
                            "A.RODZAJ",
                            "C.OPIS AS COPIS",
                            "A.POJEMNOSC",
                            "A.ROCZNIK",
                            "A.SERIADREJ",
                            "A.NRSILNIKA",
                            "A.NRNADWOZIA",
                            "A.NREW",
                            "A.IDKIEROWCY",
                            PersonText("B") + " AS NAZWISKO",
                            "A.DATAOC",
                            "A.NRPOLOC",
                            "A.DATAAC",
                            "A.NRPOLAC",
                            "A.DATAPRZE",
                            "A.DATAPRZEGW",
                            "A.UWAGI",
                            "A.STAWKA",
                            "A.DATATACHO",
                            "A.NORMAOD",
                            "A.NORMADO",
                            "A.LICZPRZEG",
                            "A.LICZGWAR",
                            "A.LP",
                            "A.NRFLOTY",
                            "D.OPIS AS FLOTA",
                            "A.NREWID",
                            "A.STATUS",
                            "A.STATUS AS OSTATUS"},
                  .From = {"FROM pojazdy.DB AS A", "LEFT OUTER JOIN osobowa.DB AS B ON B.NREW = A.IDKIEROWCY",
                           "LEFT OUTER JOIN slowniki.DB AS C ON C.KOD = A.RODZAJ",
                           "LEFT OUTER JOIN slowniki.DB AS D ON D.KOD = A.NRFLOTY"},
                  .FirstFragment = 13,
                  .Fragments = 1,
                  .OrderLine = 17,
                  .DefaultOrder = "NRREJ",
                  .Code = 41,
                  .Displays = {{D::Date, "DATAPRZE,DATAAC,DATAOC"}, {D::VehicleStatus, "OSTATUS"}}},
         .View = {.Name = "VehicleListParam", .Order = "NRREJ"},
         .Writes = {.Insert = "DBFInsertPojazdy",
                    .Update = "DBFUpdatePojazdy",
                    .Delete = "DBFDeletePojazdy",
                    .InsertColumns =
                        "NRREJ,POPRZNRREJ,MARKA,RODZAJ,POJEMNOSC,ROCZNIK,SERIADREJ,NRSILNIKA,NRNADWOZIA,"
                        "NREW,IDKIEROWCY,DATAOC,NRPOLOC,DATAAC,NRPOLAC,DATAPRZE,DATAPRZEGW,UWAGI,STAWKA,"
                        "DATATACHO,NORMAOD,NORMADO,LICZPRZEG,LICZGWAR,LP,NRFLOTY,NREWID,STATUS",
                    .Key = "IDPOJAZD"},
         .Totals = {.Name = "DBFpojazdySUMA", .Aggregates = "COUNT(*)"},
         .Queries = {{"DBFdatyPojazd1", DeadlineWindow(vehicles, "DATAOC", activeVehicle)},
                     {"DBFdatyPojazd2", DeadlineWindow(vehicles, "DATAAC", activeVehicle)},
                     {"DBFdatyPojazd3", DeadlineWindow(vehicles, "DATAPRZE", activeVehicle)},
                     {"DBFdatyPojazd4", DeadlineWindow(vehicles, "DATAPRZEGW", activeVehicle)}},
         .ViewRight = Right::VehiclesView,
         .ModifyRight = Right::VehiclesModify,
         .Rights = {"Pojazdy", 0},
         .Clear = {"Pojazdy", 0}},

        // OpenTripList, LocateTrip
        {.Name = "przejazdy",
         .Table = "przejazdy.DB",
         .Key = "IDPRZEJAZD",
         .LocateCode = 25,
         .List = {.Name = "DBFPrzejazdy",
                  .Source = "DSPrzejazdy",
                  .Items = {"A.IDPRZEJAZD", "A.IDPOJAZD", "C.NRREJ", "C.MARKA", "A.DATA", "A.CELWYJAZDU",
                            "A.TRASA", "A.ODLEGLOSC", "A.IDKIEROWCY", "A.UWAGI", "C.STAWKA", "A.KWOTA",
                            PersonText("B") + " AS NAZWISKO", "C.RODZAJ", "D.OPIS", "C.POJEMNOSC"},
                  .From = {"FROM przejazdy.DB AS A",
                           "LEFT OUTER JOIN osobowa.DB AS B ON B.NREW = A.IDKIEROWCY",
                           "LEFT OUTER JOIN pojazdy.DB AS C ON A.IDPOJAZD = C.IDPOJAZD",
                           "LEFT OUTER JOIN slowniki.DB AS D ON D.KOD = C.RODZAJ"},
                  .FirstFragment = 8,
                  .Fragments = 3,
                  .OrderLine = 12,
                  .DefaultOrder = "DATA",
                  .Code = 42,
                  .Displays = {{D::Date, "DATA"},
                               {D::Money2, "ODLEGLOSC"},
                               {D::TripRate, "STAWKA"},
                               {D::TripAmount, "KWOTA"}},
                  .LoadsRates = true},
         .View = {.Name = "TripListParam", .Period = P::Date, .Order = "DATA"},
         .Writes = {.Insert = "DBFInsertPrzejazdy",
                    .Update = "DBFUpdatePrzejazdy",
                    .Delete = "DBFDeletePrzejazdy",
                    .InsertColumns = "DATA,IDPOJAZD,CELWYJAZDU,TRASA,ODLEGLOSC,IDKIEROWCY,UWAGI",
                    .Key = "IDPRZEJAZD"},
         .Totals = {.Name = "DBFprzejazdySUMA", .Aggregates = "COUNT(*),SUM(ODLEGLOSC)"},
         .ViewRight = Right::TripsView,
         .ModifyRight = Right::TripsModify,
         .Rights = {"Przejazdy", 1},
         .Clear = {"Przejazdy", 1}},

        // OpenCostList, LocateCost
        {.Name = "koszty",
         .Table = "koszty.DB",
         .Key = "IDKOSZT",
         .LocateCode = 26,
         .List = {.Name = "DBFKoszty",
                  .Source = "DSKoszty",
                  .Items = {"A.IDKOSZT",
                            "A.IDPOJAZD",
                            "B.NRREJ",
                            "B.MARKA",
                            "A.DATA",
                            "A.RODZWYD",
                            "A.NAZWATOWAR",
                            "A.NRDOKUMENT",
                            "A.WARTNETTO",
                            "A.WARTVAT",
                            "A.WARTBRUTTO",
                            "A.CZYVAT",
                            "A.UWAGI",
                            "A.DATAWYSTAW",
                            "A.RODZAJPLAT",
                            "A.IDKARTY",
                            "A.LICZNIK",
                            "A.IDKIEROWCY",
                            PersonText("C") + " AS NAZWISKO",
                            "A.ISFUEL",
                            "A.FUEL",
                            "A.CK",
                            "D.OPIS",
                            "A.IDDROGOWA",
                            "E.NRKARTY"},
                  .From = {"FROM koszty.DB AS A", vehicleB, personC,
                           "LEFT OUTER JOIN slowniki.DB AS D ON A.CK = D.KOD",
                           "LEFT OUTER JOIN kartydrogowe.DB AS E ON A.IDDROGOWA = E.IDDROGOWA"},
                  .FirstFragment = 6,
                  .Fragments = 6,
                  .OrderLine = 13,
                  .DefaultOrder = "DATA",
                  .Code = 43,
                  .Displays = {{D::Date, "DATA"},
                               {D::Money2, "WARTNETTO,WARTVAT,WARTBRUTTO,FUEL"},
                               {D::Plus, "ISFUEL"},
                               {D::YesNo, "CZYVAT"}},
                  .LoadsRates = true},
         .View = {.Name = "CostListParam", .Period = P::Date, .Order = "DATA"},
         .Writes = {.Insert = "DBFInsertKoszty",
                    .Update = "DBFUpdateKoszty",
                    .Delete = "DBFDeleteKoszty",
                    .InsertColumns =
                        "IDPOJAZD,DATA,RODZWYD,NAZWATOWAR,NRDOKUMENT,WARTNETTO,WARTVAT,WARTBRUTTO,UWAGI,"
                        "CZYVAT,DATAWYSTAW,RODZAJPLAT,IDKARTY,LICZNIK,IDKIEROWCY,ISFUEL,FUEL,CK,IDDROGOWA",
                    .UpdateColumns =
                        "IDPOJAZD,DATA,RODZWYD,NAZWATOWAR,NRDOKUMENT,WARTNETTO,WARTVAT,WARTBRUTTO,UWAGI,"
                        "CZYVAT,DATAWYSTAW,IDKARTY,RODZAJPLAT,LICZNIK,IDKIEROWCY,ISFUEL,FUEL,CK,IDDROGOWA",
                    .Key = "IDKOSZT"},
         .Totals = {.Name = "DBFkosztySUMA",
                    .Aggregates = "COUNT(*),SUM(WARTNETTO),SUM(WARTVAT),SUM(WARTBRUTTO),SUM(FUEL)",
                    .FilterLines = 6},
         .ViewRight = Right::CostsView,
         .ModifyRight = Right::CostsModify,
         .Rights = {"Koszty", 2},
         .Clear = {"Koszty", 2}},

        // OpenRepairList, LocateRepair
        {.Name = "naprawy",
         .Table = "naprawy.DB",
         .Key = "IDNAPRAWY",
         .LocateCode = 27,
         .List = {.Name = "DBFNaprawy",
                  .Source = "DSNaprawy",
                  .Items = {"A.IDNAPRAWY", "A.DATA", "A.IDPOJAZD", "B.NRREJ", "B.MARKA", "A.OPIS",
                            "A.WARTNETTO", "A.WARTVAT", "A.WARTBRUTTO", "A.UWAGI", "A.IDKIEROWCY",
                            PersonText("C") + " AS NAZWISKO", "A.LICZNIK", "A.LICZTERM", "A.DONE"},
                  .From = {"FROM naprawy.DB AS A", vehicleB, personC},
                  .FirstFragment = 5,
                  .Fragments = 3,
                  .OrderLine = 9,
                  .DefaultOrder = "DATA",
                  .Code = 44,
                  .Displays = {{D::Date, "DATA"},
                               {D::Money2, "WARTNETTO,WARTVAT,WARTBRUTTO,LICZNIK"},
                               {D::Plus, "DONE"}},
                  .LoadsRates = true},
         .View = {.Name = "RepairListParam", .Period = P::Date, .Order = "DATA"},
         .Writes =
             {.Insert = "DBFInsertNaprawy",
              .Update = "DBFUpdateNaprawy",
              .Delete = "DBFDeleteNaprawy",
              .InsertColumns =
                  "IDPOJAZD,DATA,OPIS,WARTNETTO,WARTVAT,WARTBRUTTO,UWAGI,IDKIEROWCY,LICZNIK,LICZTERM,DONE",
              .UpdateColumns =
                  "DATA,IDPOJAZD,OPIS,UWAGI,WARTNETTO,WARTVAT,WARTBRUTTO,IDKIEROWCY,LICZNIK,LICZTERM,DONE",
              .Key = "IDNAPRAWY"},
         .Totals = {.Name = "DBFnaprawySUMA", .Aggregates = "COUNT(*)"},
         .Queries = {{"DBFdatyNaprawy",
                      DeadlineWindow("SELECT A.*, B.NRREJ, B.MARKA FROM naprawy.DB AS A" + VehicleOf,
                                     "A.DATA", " AND COALESCE(A.DONE, '') <> 'T'")},
                     {"DBFPrzebNaprawy",
                      OdometerWindow("SELECT LICZTERM, DATA FROM naprawy.DB", "IDPOJAZD", NotDone)}},
         .ViewRight = Right::RepairsView,
         .ModifyRight = Right::RepairsModify,
         .Rights = {"Naprawy", 19},
         .Clear = {"Naprawy", 16},
         .Dates = {.Option = {"cbNAPRAWY", "Termin naprawy", 3, 3},
                   .Query = "DBFdatyNaprawy",
                   .Column = "DATA",
                   .Words = "Termin naprawy dla pojazdu",
                   .Columns = {"NRREJ", "MARKA", "OPIS"},
                   .Code = 195},
         .Odometer = {.Option = {"cbLICZNAPR", "Termin naprawy", 2, 0},
                      .Query = "DBFPrzebNaprawy",
                      .Words = "Termin naprawy przy stanie licznika",
                      .DateColumn = "DATA",
                      .Code = 185303,
                      .Targets = OdometerTargets("naprawy.DB", "IDPOJAZD")},
         .CheckPosition = 0},

        // OpenOdometerList, LocateOdometerReading
        {.Name = "przebiegi",
         .Table = "przebiegi.DB",
         .Key = "IDPRZEBIEGI",
         .LocateCode = 562053,
         .List = {.Name = "DBFPrzebiegi",
                  .Source = "DSPrzebiegi",
                  .Items = {"A.IDPRZEBIEGI", "A.DATA", "A.IDPOJAZD", "B.NRREJ", "B.MARKA", "A.LICZNIK",
                            "A.UWAGI"},
                  .From = {"FROM przebiegi.DB AS A", vehicleB},
                  .FirstFragment = 5,
                  .Fragments = 3,
                  .OrderLine = 9,
                  .DefaultOrder = "DATA",
                  .Code = 572055,
                  .Displays = {{D::Date, "DATA"}, {D::Money2, "LICZNIK"}}},
         .View = {.Name = "OdometerListParam", .Period = P::Date, .Order = "DATA"},
         .Writes = {.Insert = "DBFInsertPrzebiegi",
                    .Update = "DBFUpdatePrzebiegi",
                    .Delete = "DBFDeletePrzebiegi",
                    .InsertColumns = "IDPOJAZD,DATA,UWAGI,LICZNIK",
                    .UpdateColumns = "DATA,IDPOJAZD,UWAGI,LICZNIK",
                    .Key = "IDPRZEBIEGI"},
         .Totals = {.Name = "DBFPrzebiegiSUMA", .Aggregates = "COUNT(*)"},
         // The current odometer of every vehicle.
         .Queries = {{"DBFAktualnyPrzebieg",
                      {"SELECT IDPOJAZD,MAX(LICZNIK) AS PRZEBIEG", "FROM przebiegi", "GROUP BY IDPOJAZD",
                       "ORDER BY", "IDPOJAZD"}}},
         .ViewRight = Right::OdometerView,
         .ModifyRight = Right::OdometerModify,
         .Rights = {"Przebiegi", 17},
         .Clear = {"Przebiegi", 10}},

        // OpenDamageList, LocateDamage
        {.Name = "szkody",
         .Table = "szkody.DB",
         .Key = "IDSZKODY",
         .LocateCode = 562054,
         .List = {.Name = "DBFSzkody",
                  .Source = "DSSzkody",
                  .Items = {"A.IDSZKODY", "A.DATA", "A.IDPOJAZD", "B.NRREJ", "B.MARKA", "A.OPIS",
                            "A.WARTNETTO", "A.WARTVAT", "A.WARTBRUTTO", "A.UWAGI", "A.IDKIEROWCY",
                            PersonText("C") + " AS NAZWISKO", "A.LICZNIK"},
                  .From = {"FROM szkody.DB AS A", vehicleB, personC},
                  .FirstFragment = 5,
                  .Fragments = 3,
                  .OrderLine = 9,
                  .DefaultOrder = "DATA",
                  .Code = 572055,
                  .Displays = {{D::Date, "DATA"}, {D::Money2, "WARTNETTO,WARTVAT,WARTBRUTTO,LICZNIK"}}},
         .View = {.Name = "DamageListParam", .Period = P::Date, .Order = "DATA"},
         .Writes = {.Insert = "DBFInsertSzkody",
                    .Update = "DBFUpdateSzkody",
                    .Delete = "DBFDeleteSzkody",
                    .InsertColumns =
                        "IDPOJAZD,DATA,OPIS,WARTNETTO,WARTVAT,WARTBRUTTO,UWAGI,IDKIEROWCY,LICZNIK",
                    .UpdateColumns =
                        "DATA,IDPOJAZD,OPIS,UWAGI,WARTNETTO,WARTVAT,WARTBRUTTO,IDKIEROWCY,LICZNIK",
                    .Key = "IDSZKODY"},
         .Totals = {.Name = "DBFSzkodySUMA",
                    .Aggregates = "COUNT(*),SUM(WARTNETTO),SUM(WARTVAT),SUM(WARTBRUTTO)"},
         .ViewRight = Right::DamagesView,
         .ModifyRight = Right::DamagesModify,
         .Rights = {"Szkody", 18},
         .Clear = {"Szkody, stłuczki", 15}},

        // OpenDocumentList, LocateDocument
        {.Name = "dokumenty",
         .Table = "dokumenty.DB",
         .Key = "IDDOKUMENT",
         .LocateCode = 83,
         .List = {.Name = "DBFDokumenty",
                  .Source = "DSDokumenty",
                  .Items = {"A.IDDOKUMENT", "A.DATA", "A.TERMIN", "A.IDPOJAZD", "B.NRREJ", "B.MARKA",
                            "A.RODZAJ", "A.NAZWA", "A.OPIS", "A.UWAGI", "A.NUMER", "A.LICZTERM"},
                  .From = {"FROM dokumenty.DB AS A", vehicleB},
                  .FirstFragment = 5,
                  .Fragments = 3,
                  .OrderLine = 9,
                  .DefaultOrder = "DATA",
                  .Code = 85,
                  .Displays = {{D::Date, "DATA,TERMIN"}}},
         .View = {.Name = "DocumentListParam", .Period = P::Date, .Order = "DATA"},
         .Writes = {.Insert = "DBFInsertDokumenty",
                    .Update = "DBFUpdateDokumenty",
                    .Delete = "DBFDeleteDokumenty",
                    .InsertColumns = "DATA,TERMIN,IDPOJAZD,RODZAJ,NAZWA,OPIS,UWAGI,NUMER,LICZTERM",
                    .Key = "IDDOKUMENT"},
         .Totals = {.Name = "DBFdokumentySUMA", .Aggregates = "COUNT(*)"},
         .Queries =
             {{"DBFdatyDokumenty",
               DeadlineWindow("SELECT A.*, B.NRREJ, B.MARKA FROM dokumenty.DB AS A" + VehicleOf, "A.TERMIN")},
              {"DBFPrzebDokumenty", OdometerWindow("SELECT LICZTERM, DATA FROM dokumenty.DB", "IDPOJAZD")}},
         .ViewRight = Right::DocumentsView,
         .ModifyRight = Right::DocumentsModify,
         .Rights = {"Dokumenty", 6},
         .Clear = {"Dokumenty", 13},
         .Dates = {.Option = {"cbDOKUMENTY", "Termin ważności dokumentu", 1, 1},
                   .Query = "DBFdatyDokumenty",
                   .Column = "TERMIN",
                   .Words = "Termin dokumentu dla pojazdu",
                   .Columns = {"NRREJ", "MARKA", "RODZAJ"},
                   .Code = 197},
         .Odometer = {.Option = {"cbLICZDOK", "Termin ważności dokumentu", 0, 2},
                      .Query = "DBFPrzebDokumenty",
                      .Words = "Termin dokumentu przy stanie licznika",
                      .DateColumn = "DATA",
                      .Code = 185306,
                      .Targets = OdometerTargets("dokumenty.DB", "IDPOJAZD")},
         .CheckPosition = 2},

        // OpenEquipmentList, LocateEquipment
        {.Name = "wyposazenie",
         .Table = "wyposazenie.DB",
         .Key = "IDWYPOS",
         .LocateCode = 150,
         .List = {.Name = "DBFwyposazenie",
                  .Source = "DSwyposazenie",
                  .Items = {"A.IDWYPOS", "A.DATA", "A.TERMIN", "A.IDPOJAZD", "B.NRREJ", "B.MARKA",
                            "A.LICZNIK", "A.RODZAJ", "A.OPIS", "A.UWAGI", "A.LICZTERM"},
                  .From = {"FROM wyposazenie.DB AS A", vehicleB},
                  .FirstFragment = 5,
                  .Fragments = 3,
                  .OrderLine = 9,
                  .DefaultOrder = "DATA",
                  .Code = 151,
                  .Displays = {{D::Date, "DATA,TERMIN"}}},
         .View = {.Name = "EquipmentListParam", .Period = P::Date, .Order = "DATA"},
         .Writes = {.Insert = "DBFInsertWyposazenie",
                    .Update = "DBFUpdateWyposazenie",
                    .Delete = "DBFDeleteWyposazenie",
                    .InsertColumns = "DATA,TERMIN,IDPOJAZD,LICZNIK,RODZAJ,OPIS,UWAGI,LICZTERM",
                    .Key = "IDWYPOS"},
         .Totals = {.Name = "DBFwyposazenieSUMA", .Aggregates = "COUNT(*)"},
         .Queries = {{"DBFdatyWyposazenie",
                      DeadlineWindow("SELECT A.*, B.NRREJ, B.MARKA FROM wyposazenie.DB AS A" + VehicleOf,
                                     "A.TERMIN")},
                     {"DBFPrzebWyposazenie",
                      OdometerWindow("SELECT LICZTERM, DATA FROM wyposazenie.DB", "IDPOJAZD")}},
         .ViewRight = Right::EquipmentView,
         .ModifyRight = Right::EquipmentModify,
         .Rights = {"Wyposażenie", 5},
         .Clear = {"Wyposażenie", 12},
         .Dates = {.Option = {"cbWYPOSAZENIE", "Termin wymiany wyposażenia", 2, 2},
                   .Query = "DBFdatyWyposazenie",
                   .Column = "TERMIN",
                   .Words = "Termin wymiany wyposażenia dla pojazdu",
                   .Columns = {"NRREJ", "MARKA", "RODZAJ"},
                   .Code = 196},
         .Odometer = {.Option = {"cbLICZWYPOS", "Termin wymiany wyposażenia", 1, 1},
                      .Query = "DBFPrzebWyposazenie",
                      .Words = "Termin wymiany wyposazenia przy stanie licznika",
                      .DateColumn = "DATA",
                      .Code = 185304,
                      .Targets = OdometerTargets("wyposazenie.DB", "IDPOJAZD")},
         .CheckPosition = 1},

        // OpenFuelCardList, LocateFuelCard
        {.Name = "kpaliwowe",
         .Table = "kpaliwowe.DB",
         .Key = "IDKARTY",
         .TextKey = true,
         .LocateText = true,
         .LocateCode = 91,
         .List = {.Name = "DBFKpaliwowe",
                  .Source = "DSKpaliwowe",
                  .Items = {"A.IDKARTY", "A.NAZWA", "A.IDPOJAZD", "B.NRREJ", "B.MARKA", "A.IDKIEROWCY",
                            PersonText("C") + " AS NAZWISKO", "A.STACJA", "A.TERMIN", "A.PIN", "A.WWW",
                            "A.EMAIL", "A.UWAGI"},
                  .From = {"FROM kpaliwowe.DB AS A", vehicleB, personC},
                  .FirstFragment = 7,
                  .Fragments = 3,
                  .OrderLine = 11,
                  .DefaultOrder = "IDKARTY",
                  .Code = 92,
                  .Displays = {{D::Date, "TERMIN"}, {D::Hidden, "PIN"}}},
         .View = {.Name = "FuelCardListParam", .Order = "IDKARTY"},
         .Writes = {.Insert = "DBFInsertKPaliwowe",
                    .Update = "DBFUpdateKPaliwowe",
                    .Delete = "DBFDeleteKPaliwowe",
                    .InsertColumns = "IDKARTY,NAZWA,IDKIEROWCY,IDPOJAZD,STACJA,TERMIN,PIN,WWW,EMAIL,UWAGI",
                    .UpdateColumns = "NAZWA,IDKIEROWCY,IDPOJAZD,STACJA,TERMIN,PIN,WWW,EMAIL,UWAGI,IDKARTY",
                    .Key = "IDKARTY"},
         .Totals = {.Name = "DBFkpaliwoweSUMA", .Aggregates = "COUNT(*)"},
         .Queries = {{"DBFdatyKPaliwowe", DeadlineWindow("SELECT * FROM kpaliwowe.DB", "TERMIN")}},
         .ViewRight = Right::FuelCardsView,
         .ModifyRight = Right::FuelCardsModify,
         .Rights = {"Karty paliwowe", 7},
         .Clear = {"Karty paliwowe", 6},
         .Dates = {.Option = {"cbKPALIWOWE", "Termin ważności karty paliwowej", 0, 0},
                   .Query = "DBFdatyKPaliwowe",
                   .Column = "TERMIN",
                   .Words = "Termin Karty Paliwowej",
                   .Columns = {"IDKARTY", "NAZWA"},
                   .Code = 198},
         .CheckPosition = 3},

        // OpenPersonList, LocatePerson
        {.Name = "osobowa",
         .Table = "osobowa.DB",
         .Key = "NREW",
         .TextKey = true,
         .LocateText = true,
         .LocateCode = 30,
         .List = {.Name = "DBFosobowa",
                  .Source = "DSosobowa",
                  .Head = {"SELECT * FROM osobowa.DB WHERE 1 = 1"},
                  .Columns = "osobowa.DB",
                  .FirstFragment = 1,
                  .Fragments = 1,
                  .OrderLine = 3,
                  .DefaultOrder = "NAZWISKO",
                  .Code = 40,
                  .Displays = {{D::PersonName, "NAZWISKO"}}},
         .View = {.Name = "PersonListParam", .Order = "NAZWISKO"},
         .Writes = {.Insert = "DBFInsertOsobowa",
                    .Update = "DBFUpdateOsobowa",
                    .Delete = "DBFDeleteOsobowa",
                    .InsertColumns = "NREW,NAZWISKO,IMIE,ADRES,NUMER,KOD,MIASTO,KRAJ,TELEFON,KONTAKT,UWAGI",
                    .Key = "NREW"},
         .Totals = {.Name = "DBFosobowaSUMA", .Aggregates = "COUNT(*)"},
         .ViewRight = Right::PersonsView,
         .ModifyRight = Right::PersonsModify,
         .Rights = {"Kartoteka osobowa", 16},
         .Clear = {"Kartoteka", 19}},

        // OpenRateList, LocateRateSet
        {.Name = "stawki",
         .Table = "stawki.DB",
         .Key = "DATAOD",
         .LocateCode = 29,
         .List = {.Name = "DBFStawki",
                  .Source = "DSStawki",
                  .Columns = "stawki.DB",
                  .Lines = {"SELECT * FROM stawki.DB ORDER BY", QString(), QString()},
                  .OrderLine = 1,
                  .DefaultOrder = "DATAOD",
                  .Code = 39,
                  .Displays = {{D::Date, "DATAOD"},
                               {D::Money4,
                                "LW900,GT900,MOTOCYKL,MOTOROWER,RDPOJ5,RDPOJ6,RDPOJ7,RDPOJ8,RDPOJ9,"
                                "RDPOJ10,RDPOJ11,RDPOJ12,RDPOJ13,RDPOJ14,RDPOJ15,RDPOJ16,RDPOJ17,"
                                "RDPOJ18,RDPOJ19,RDPOJ20"}}},
         .View = {.Name = "RateListParam", .Order = "DATAOD"},
         .Writes = {.Insert = "DBFInsertStawki",
                    .Update = "DBFUpdateStawki",
                    .Delete = "DBFDeleteStawki",
                    .InsertColumns =
                        "DATAOD,LW900,GT900,MOTOCYKL,MOTOROWER,RDPOJ5,RDPOJ6,RDPOJ7,RDPOJ8,RDPOJ9,"
                        "RDPOJ10,RDPOJ11,RDPOJ12,RDPOJ13,RDPOJ14,RDPOJ15,RDPOJ16,RDPOJ17,RDPOJ18,"
                        "RDPOJ19,RDPOJ20",
                    .Key = "DATAOD"},
         // The rate list has no filters.
         .Totals = {.Name = "DBFstawkiSUMA", .Fixed = "SELECT COUNT(*) FROM stawki.DB WHERE 1 = 1"},
         .ViewRight = Right::RatesView,
         .ModifyRight = Right::RatesModify,
         .Rights = {"Stawki", 14},
         .Clear = {"Stawki", 17}},

        // OpenScheduleList, LocateScheduleEntry
        {.Name = "terminy",
         .Table = "terminy.DB",
         .Key = "IDTERMINU",
         .LocateCode = 44021,
         .List = {.Name = "DBFTerminarz",
                  .Source = "DSTerminarz",
                  .Items = {"T.IDTERMINU", "T.DATAOD", "T.DATADO", "T.SPRODDO", "T.RODZAJTERMINU",
                            "T.IDPOJAZDU", "T.NREW", "T.KONTRAHENT", "T.OPIS AS OPIS",
                            VehicleText("P") + " AS POJAZD", PersonText("O") + " AS OSOBA",
                            "S.OPIS AS RODZAJ", "T.LICZTERM", "P.NRREJ"},
                  .From = {"FROM terminy.DB AS T",
                           "LEFT OUTER JOIN pojazdy.DB AS P ON T.IDPOJAZDU = P.IDPOJAZD",
                           "LEFT OUTER JOIN osobowa.DB AS O ON T.NREW = O.NREW",
                           "LEFT OUTER JOIN slowniki.DB AS S ON T.RODZAJTERMINU = S.KOD"},
                  .FirstFragment = 12,
                  .Fragments = 3,
                  .OrderLine = 16,
                  .DefaultOrder = "IDTERMINU",
                  .Code = 44031,
                  .Displays = {{D::Date, "DATAOD,DATADO"}}},
         .View = {.Name = "ScheduleListParam", .Period = P::FromTo, .Order = "IDTERMINU"},
         .Writes = {.Insert = "DBFInsertTerminarz",
                    .Update = "DBFUpdateTerminarz",
                    .Delete = "DBFDeleteTerminarz",
                    .InsertColumns =
                        "DATAOD,DATADO,RODZAJTERMINU,IDPOJAZDU,SPRODDO,NREW,KONTRAHENT,OPIS,LICZTERM",
                    .Key = "IDTERMINU"},
         .Totals = {.Name = "DBFTerminarzSUMA", .Aggregates = "COUNT(*)"},
         .Queries = {{"DBFdatyTerminarz",
                      {"SELECT A.*, S.OPIS AS RODZAJ, (O.NAZWISKO||' '||O.IMIE) AS OSOBA, B.NRREJ AS POJAZD",
                       "FROM terminy.DB AS A" + VehicleOfU +
                           " LEFT OUTER JOIN osobowa.DB AS O ON A.NREW = O.NREW"
                           " LEFT OUTER JOIN slowniki.DB AS S ON A.RODZAJTERMINU = S.KOD",
                       "WHERE (A.SPRODDO='O' AND A.DATAOD <= :UPPER AND A.DATAOD > :LOWER)",
                       "OR (A.SPRODDO='D' AND A.DATADO <= :UPPER AND A.DATADO > :LOWER)",
                       "ORDER BY A.DATAOD,A.DATADO DESC"}},
                     {"DBFPrzebTerminarz",
                      OdometerWindow("SELECT LICZTERM, DATAOD FROM terminy.DB", "IDPOJAZDU")}},
         .ViewRight = Right::ScheduleView,
         .ModifyRight = Right::ScheduleModify,
         .Rights = {"Terminarz", 8},
         .Clear = {"Terminarz", 9},
         .Dates = {.Option = {"cbTERMINARZ", "Zdarzenia zapisane w terminarzu", 5, 4},
                   .Query = "DBFdatyTerminarz",
                   .Line = TimetableLine,
                   .Code = 58198},
         .Odometer = {.Option = {"cbLICZTERM", "Zdarzenia zapisane w terminarzu", 4, 3},
                      .Query = "DBFPrzebTerminarz",
                      .Words = "Termin w terminarzu przy stanie licznika",
                      .DateColumn = "DATAOD",
                      .Code = 185307,
                      .Targets = OdometerTargets("terminy.DB", "IDPOJAZDU")},
         .CheckPosition = 4},

        // OpenTyreList, LocateTyre
        {.Name = "opony",
         .Table = "opony.DB",
         .Key = "IDOPONY",
         .LocateCode = 44022,
         .List = {.Name = "DBFOpony",
                  .Source = "DSOpony",
                  .Items = {"O.IDOPONY",
                            "O.NREWID",
                            "O.ILOSC",
                            "O.MARKA",
                            "O.RODZAJ",
                            "O.ROZMIAR",
                            "O.BIEZNIK",
                            "O.CECHY",
                            "O.PRZEBMAX",
                            "O.IDPOJAZDU",
                            "O.DATAZAKUPU",
                            "O.NETTO",
                            "O.VAT",
                            "O.BRUTTO",
                            "O.NRDOKUMENTU",
                            "O.DATAWYMIANY",
                            "O.MAGAZYN",
                            "O.INNE",
                            "A.OPIS AS RODZAJO",
                            "B.OPIS AS ROZMIARO",
                            VehicleText("P") + " AS POJAZD",
                            "O.LICZTERM",
                            "P.NRREJ"},
                  .From = {"FROM opony.DB AS O",
                           "LEFT OUTER JOIN pojazdy.DB AS P ON O.IDPOJAZDU = P.IDPOJAZD",
                           "LEFT OUTER JOIN slowniki.DB AS A ON O.RODZAJ = A.KOD",
                           "LEFT OUTER JOIN slowniki.DB AS B ON O.ROZMIAR = B.KOD"},
                  .FirstFragment = 13,
                  .Fragments = 3,
                  .OrderLine = 17,
                  .DefaultOrder = "IDOPONY",
                  .Code = 44032,
                  .Displays = {{D::Date, "DATAZAKUPU,DATAWYMIANY"},
                               {D::Money2, "NETTO,VAT,BRUTTO,ILOSC"},
                               {D::Plus, "MAGAZYN"}}},
         .View = {.Name = "TyreListParam", .Period = P::Purchase, .Order = "IDOPONY"},
         .Writes = {.Insert = "DBFInsertOpony",
                    .Update = "DBFUpdateOpony",
                    .Delete = "DBFDeleteOpony",
                    .InsertColumns =
                        "ILOSC,RODZAJ,ROZMIAR,PRZEBMAX,IDPOJAZDU,DATAZAKUPU,NETTO,VAT,BRUTTO,"
                        "DATAWYMIANY,NREWID,MARKA,BIEZNIK,CECHY,NRDOKUMENTU,MAGAZYN,INNE,LICZTERM",
                    .Key = "IDOPONY"},
         .Totals = {.Name = "DBFOponySUMA", .Aggregates = "COUNT(*),SUM(NETTO),SUM(VAT),SUM(BRUTTO)"},
         .Queries = {{"DBFdatyOpony",
                      DeadlineWindow("SELECT A.*, B.NRREJ AS POJAZD, S.OPIS AS RODZAJO FROM opony.DB AS A" +
                                         VehicleOfU + " LEFT OUTER JOIN slowniki.DB AS S ON A.RODZAJ = S.KOD",
                                     "A.DATAWYMIANY")},
                     {"DBFPrzebOpony", OdometerWindow("SELECT LICZTERM FROM opony.DB", "IDPOJAZDU")}},
         .ViewRight = Right::TyresView,
         .ModifyRight = Right::TyresModify,
         .Rights = {"Opony", 9},
         .Clear = {"Opony", 14},
         .Dates = {.Option = {"cbOPONY", "Termin wymiany opon", 4, 5},
                   .Query = "DBFdatyOpony",
                   .Line = TyreChangeLine,
                   .Code = 58199},
         .Odometer = {.Option = {"cbLICZOPONY", "Termin wymiany opon", 3, 4},
                      .Query = "DBFPrzebOpony",
                      .Words = "Termin wymiany opon przy stanie licznika",
                      .Code = 185308,
                      .Targets = OdometerTargets("opony.DB", "IDPOJAZDU")},
         .CheckPosition = 5},

        // OpenSettlementList, LocateSettlement
        {.Name = "rozliczenia",
         .Table = "rozliczenia.DB",
         .Key = "IDROZLICZENIA",
         .LocateCode = 44023,
         .List = {.Name = "DBFRozliczenia",
                  .Source = "DSRozliczenia",
                  .Items = {"R.IDROZLICZENIA", "R.NRDOKUMENTU", "R.DATAOD", "R.DATADO", "R.IDPOJAZDU",
                            "R.RODZAJPRAC", "R.TRASA", "R.NREW", "R.KONTRAHENT", "R.GODZINY", "R.STAWKA",
                            "R.OPIS", VehicleText("P") + " AS POJAZD", PersonText("O") + " AS OSOBA",
                            "(R.GODZINY*R.STAWKA) AS WARTOSC", "S.OPIS AS RODZAJPRACO", "P.NRREJ"},
                  .From = QStringList{"FROM rozliczenia.DB AS R"} + workFrom,
                  .FirstFragment = 14,
                  .Fragments = 3,
                  .OrderLine = 18,
                  .DefaultOrder = "IDROZLICZENIA",
                  .Code = 44033,
                  .Displays = {{D::Date, "DATAOD,DATADO"}, {D::Money2, "GODZINY,STAWKA,WARTOSC"}}},
         .View = {.Name = "SettlementListParam", .Period = P::FromTo, .Order = "IDROZLICZENIA"},
         .Writes =
             {.Insert = "DBFInsertRozliczenia",
              .Update =
                  "DBFUpdateRozliczenia",
              .Delete =
                  "DBFDeleteRozliczenia",
              .InsertColumns =
                  "DATAOD,DATADO,IDPOJAZDU,GODZINY,STAWKA,RODZAJPRAC,NRDOKUMENTU,TRASA,NREW,KONTRAHENT,OPIS",
              .Key = "IDROZLICZENIA"},
         .Totals = {.Name = "DBFRozliczeniaSUMA",
                    .Aggregates = "COUNT(*),SUM(GODZINY),SUM( (GODZINY*STAWKA) )"},
         .ViewRight = Right::SettlementsView,
         .ModifyRight = Right::SettlementsModify,
         .Rights = {"Rozliczenia", 10},
         .Clear = {"Rozliczenia", 4}},

        // OpenOrderList, LocateOrder
        {.Name = "zlecenia",
         .Table = "zlecenia.DB",
         .Key = "IDZLECENIA",
         .LocateCode = 44024,
         .List = {.Name = "DBFZlecenia",
                  .Source = "DSZlecenia",
                  .Items = {"R.IDZLECENIA", "R.NRDOKUMENTU", "R.DATAOD", "R.DATADO", "R.IDPOJAZDU",
                            "R.RODZAJPRAC", "R.TRASA", "R.NREW", "R.KONTRAHENT", "R.OPIS",
                            VehicleText("P") + " AS POJAZD", PersonText("O") + " AS OSOBA",
                            "S.OPIS AS RODZAJPRACO", "P.NRREJ"},
                  .From = QStringList{"FROM zlecenia.DB AS R"} + workFrom,
                  .FirstFragment = 14,
                  .Fragments = 3,
                  .OrderLine = 18,
                  .DefaultOrder = "IDZLECENIA",
                  .Code = 44034,
                  .Displays = {{D::Date, "DATAOD,DATADO"}}},
         .View = {.Name = "OrderListParam", .Period = P::FromTo, .Order = "IDZLECENIA"},
         .Writes = {.Insert = "DBFInsertZlecenia",
                    .Update = "DBFUpdateZlecenia",
                    .Delete = "DBFDeleteZlecenia",
                    .InsertColumns =
                        "DATAOD,DATADO,IDPOJAZDU,RODZAJPRAC,NRDOKUMENTU,TRASA,NREW,KONTRAHENT,OPIS",
                    .Key = "IDZLECENIA"},
         .Totals = {.Name = "DBFZleceniaSUMA", .Aggregates = "COUNT(*)"},
         .ViewRight = Right::OrdersView,
         .ModifyRight = Right::OrdersModify,
         .Rights = {"Zlecenia", 11},
         .Clear = {"Zlecenia", 3}},

        // OpenRoadCardList, LocateRoadCard
        {.Name = "kartydrogowe",
         .Table = "kartydrogowe.DB",
         .Key = "IDDROGOWA",
         .LocateCode = 182021,
         .List = {.Name = "DBFKDrogowe",
                  .Source = "DSKDrogowe",
                  .Items = {"A.IDDROGOWA",  "A.NRKARTY",   "A.DATAWYST",   "A.IDPOJAZD",
                            "C.NRREJ",      "C.MARKA",     "A.IDKIEROWCY", PersonText("B") + " AS NAZWISKO",
                            "A.CELWYJAZDU", "A.TRASA",     "A.LICZSTART",  "A.LICZEND",
                            "A.DATASTART",  "A.GODZSTART", "A.DATAEND",    "A.GODZEND",
                            "A.CZAS",       "A.UWAGI",     "A.PRAWOJAZDY", "A.ODPOCZYNEK",
                            "A.GODZSUMA"},
                  .From = {"FROM kartydrogowe.DB AS A",
                           "LEFT OUTER JOIN osobowa.DB AS B ON B.NREW = A.IDKIEROWCY",
                           "LEFT OUTER JOIN pojazdy.DB AS C ON A.IDPOJAZD = C.IDPOJAZD"},
                  .FirstFragment = 11,
                  .Fragments = 3,
                  .OrderLine = 17,
                  .DefaultOrder = "DATAWYST",
                  .Code = 161136,
                  .Displays = {{D::Date, "DATAWYST,DATASTART,DATAEND"},
                               {D::Time, "GODZSTART,GODZEND"},
                               {D::Money2, "LICZSTART,LICZEND,CZAS,ODPOCZYNEK,GODZSUMA"}}},
         .View = {.Name = "RoadCardListParam", .Period = P::Issue, .Order = "DATAWYST"},
         .Writes = {.Insert = "DBFInsertKDrogowe",
                    .Update = "DBFUpdateKDrogowe",
                    .Delete = "DBFDeleteKDrogowe",
                    .InsertColumns =
                        "NRKARTY,DATAWYST,IDPOJAZD,IDKIEROWCY,CELWYJAZDU,TRASA,LICZSTART,LICZEND,DATASTART,"
                        "GODZSTART,DATAEND,GODZEND,CZAS,UWAGI,PRAWOJAZDY,ODPOCZYNEK,GODZSUMA",
                    .Key = "IDDROGOWA"},
         .Totals = {.Name = "DBFKDrogoweSUMA", .Aggregates = "COUNT(*),SUM(LICZEND-LICZSTART),SUM(GODZSUMA)"},
         .ViewRight = Right::RoadCardsView,
         .ModifyRight = Right::RoadCardsModify,
         .Rights = {"Karty drogowe", 3},
         .Clear = {"Karty drogowe", 5}},

        // OpenStockList, LocateStockItem
        {.Name = "magazyn",
         .Table = "magazyn.DB",
         .Key = "ID",
         .LocateCode = 151730,
         .List = {.Name = "DBFMagazyn",
                  .Source = "DSMagazyn",
                  .Head = {"SELECT ID, CZESC, ILOSC, PRZYPOMNIJ, UWAGI", "FROM magazyn.DB", "WHERE 1 = 1"},
                  .Columns = "magazyn.DB",
                  .FirstFragment = 7,
                  .Fragments = 3,
                  .OrderLine = 12,
                  .DefaultOrder = "CZESC",
                  .Code = 151731,
                  .Displays = {{D::Money2, "ILOSC,PRZYPOMNIJ"}}},
         .View = {.Name = "StockListParam", .Order = "CZESC"},
         .Writes = {.Insert = "DBFInsertMagazyn",
                    .Update = "DBFUpdateMagazyn",
                    .Delete = "DBFDeleteMagazyn",
                    .InsertColumns = "ILOSC,PRZYPOMNIJ,CZESC,UWAGI",
                    .Key = "ID"},
         .Totals = {.Name = "DBFMagazynSUMA", .Aggregates = "COUNT(*)"},
         .ViewRight = Right::StockView,
         .ModifyRight = Right::StockModify,
         .Rights = {"Magazyn zasobów", 21},
         .Clear = {"Magazyn", 11}},

        // OpenFuelPriceList, LocateFuelPrice; rows of equal order value follow in date order.
        {.Name = "cenypaliw",
         .Table = "cenypaliw.DB",
         .Key = "ID",
         .LocateCode = 121802,
         .List = {.Name = "DBFCenyPaliw",
                  .Source = "DSCenyPaliw",
                  .Items = {"C.ID", "C.DATA", "C.RODZAJPALIWA", "S.OPIS AS PALIWO", "C.MIEJSCE", "C.BRUTTO"},
                  .From = {"FROM cenypaliw.DB AS C",
                           "LEFT OUTER JOIN slowniki.DB AS S ON C.RODZAJPALIWA = S.KOD"},
                  .FirstFragment = 9,
                  .Fragments = 3,
                  .OrderLine = 13,
                  .DefaultOrder = "RODZAJPALIWA",
                  .Code = 111834,
                  .Displays = {{D::Date, "DATA"}, {D::Money2, "BRUTTO"}},
                  .Tail = {",DATA"}},
         .View = {.Name = "FuelPriceListParam", .Period = P::Date, .Order = "RODZAJPALIWA"},
         .Writes = {.Insert = "DBFInsertCenyPaliw",
                    .Update = "DBFUpdateCenyPaliw",
                    .Delete = "DBFDeleteCenyPaliw",
                    .InsertColumns = "DATA,RODZAJPALIWA,BRUTTO,MIEJSCE",
                    .Key = "ID"},
         .Totals = {.Name = "DBFCenyPaliwSUMA", .Aggregates = "COUNT(*)"},
         .ViewRight = Right::FuelPricesView,
         .ModifyRight = Right::FuelPricesModify,
         .Rights = {"Ceny paliw", 20},
         .Clear = {"Ceny paliw", 7}},

        // OpenFuelLog. The three fuel logs show nothing until a vehicle is chosen, always in date order;
        // their key is the vehicle and the date, and they are emptied together with their LPG tables.
        {.Name = "zuzycie",
         .Table = "zuzycie.DB",
         .List = {.Name = "DBFZuzycie",
                  .Source = "DSZuzycie",
                  .Lines =
                      FuelLogLines("SELECT IDPOJAZD,DATA,BAK,TANKOWANIE,LICZNIK, ZUZYCIE FROM", "zuzycie.DB"),
                  .FirstFragment = 2,
                  .Fragments = 3,
                  .Code = 157,
                  .Displays = {{D::Date, "DATA"},
                               {D::Money2, "LICZNIK,BAK,TANKOWANIE"},
                               {D::FuelUse, "ZUZYCIE"}},
                  .SummaryCode = 179,
                  .Continuous = true,
                  .PerUnit = 100},
         .View = {.Name = "FuelLogParam", .Period = P::Date, .NoVehicle = true},
         .Writes = {.Insert = "DBFInsertZuzycie",
                    .Update = "DBFUpdateZuzycie",
                    .Delete = "DBFDeleteZuzycie",
                    .InsertColumns = "DATA,IDPOJAZD,BAK,TANKOWANIE,LICZNIK",
                    .UpdateColumns = "DATA,BAK,TANKOWANIE,LICZNIK",
                    .Key = "IDPOJAZD,DATA"},
         .Totals = {.Name = "DBFzuzycieSUMA", .Aggregates = "COUNT(*),SUM(TANKOWANIE)"},
         .ViewRight = Right::FuelLogsView,
         .ModifyRight = Right::FuelLogsModify,
         .Rights = {"Zużycie paliwa", 4},
         .Clear = {"Zyżycie paliwa",
                   8,
                   {"zuzycie.DB", "zuzycielpg.DB", "zuzyciekm.DB", "zuzyciekmlpg.DB", "zuzyciemth.DB",
                    "zuzyciemthlpg.DB"}}},

        // OpenFuelLogKm
        {.Name = "zuzyciekm",
         .Table = "zuzyciekm.DB",
         .List = {.Name = "DBFZuzycieKm",
                  .Source = "DSZuzycieKm",
                  .Lines = FuelLogLines("SELECT IDPOJAZD,DATA,PRZEBIEG,TANKOWANIE,LICZNIK, "
                                        "(TANKOWANIE/PRZEBIEG*100) AS ZUZYCIE FROM",
                                        "zuzyciekm.DB"),
                  .FirstFragment = 2,
                  .Fragments = 3,
                  .Code = 922023,
                  .Displays = {{D::Date, "DATA"}, {D::Money2, "LICZNIK,PRZEBIEG,TANKOWANIE,ZUZYCIE"}},
                  .SummaryCode = 932024,
                  .PerUnit = 100},
         .View = {.Name = "FuelLogKmParam", .Period = P::Date, .NoVehicle = true},
         .Writes = {.Insert = "DBFInsertZuzycieKm",
                    .Update = "DBFUpdateZuzycieKm",
                    .Delete = "DBFDeleteZuzycieKm",
                    .InsertColumns = "DATA,IDPOJAZD,PRZEBIEG,TANKOWANIE,LICZNIK",
                    .UpdateColumns = "DATA,PRZEBIEG,TANKOWANIE,LICZNIK",
                    .Key = "IDPOJAZD,DATA"},
         .Totals = {.Name = "DBFZuzycieKmSUMA", .Aggregates = "COUNT(*),SUM(TANKOWANIE),SUM(PRZEBIEG)"},
         .ViewRight = Right::FuelLogsView,
         .ModifyRight = Right::FuelLogsModify},

        // OpenFuelLogMth
        {.Name = "zuzyciemth",
         .Table = "zuzyciemth.DB",
         .List =
             {.Name = "DBFZuzycieMth",
              .Source = "DSZuzycieMth",
              .Lines = FuelLogLines(
                  "SELECT IDPOJAZD,DATA,PRZEBIEG,TANKOWANIE,LICZNIK, (TANKOWANIE/PRZEBIEG) AS ZUZYCIE FROM",
                  "zuzyciemth.DB"),
              .FirstFragment = 2,
              .Fragments = 3,
              .Code = 942025,
              .Displays = {{D::Date, "DATA"}, {D::Money2, "LICZNIK,PRZEBIEG,TANKOWANIE,ZUZYCIE"}},
              .SummaryCode = 952026,
              .PerUnit = 1},
         .View = {.Name = "FuelLogMthParam", .Period = P::Date, .NoVehicle = true},
         .Writes = {.Insert = "DBFInsertZuzycieMth",
                    .Update = "DBFUpdateZuzycieMth",
                    .Delete = "DBFDeleteZuzycieMth",
                    .InsertColumns = "DATA,IDPOJAZD,PRZEBIEG,TANKOWANIE,LICZNIK",
                    .UpdateColumns = "DATA,PRZEBIEG,TANKOWANIE,LICZNIK",
                    .Key = "IDPOJAZD,DATA"},
         .Totals = {.Name = "DBFZuzycieMthSUMA", .Aggregates = "COUNT(*),SUM(TANKOWANIE),SUM(PRZEBIEG)"},
         .ViewRight = Right::FuelLogsView,
         .ModifyRight = Right::FuelLogsModify},

        // The timetable page has no query of its own: it shows the road-card list.
        {.Name = "harmonogram",
         .List = {.Source = "DSKDrogowe"},
         .View = {.Name = "TimetableListParam", .Period = P::FromTo},
         .ViewRight = Right::TimetableView,
         .ModifyRight = Right::TimetableModify,
         .Rights = {"Harmonogram", 22}},

        // The company data: one record, no list.
        {.Name = "firma",
         .Table = "firma.DB",
         .Key = "IDFIRMA",
         .Writes = {.Update = "DBFUpdateFirma",
                    .UpdateColumns = "NAZWA,KOD,MIASTO,ULICA,NUMER,NIP,REGON,BANK,ROR,TELEFON,FAX,EMAIL,WWW,"
                                     "KKOD,KMIASTO,KULICA,KNUMER,KTELEFON,KFAX,KEMAIL,INNE",
                    .Key = "IDFIRMA"},
         .ViewRight = Right::CompanyView,
         .ModifyRight = Right::CompanyModify,
         .Rights = {"Dane Firmy", 15}},

        // The dictionary library: its window gives the statement of DBFSlowniki (OpenDictionary).
        // LocateDictionaryEntry
        {.Name = "slowniki",
         .Table = "slowniki.DB",
         .Key = "KOD",
         .LocateCode = 31,
         .List = {.Name = "DBFSlowniki", .Source = "DSSlowniki"},
         .Writes = {.Insert = "DBFInsertSlowniki",
                    .Update = "DBFUpdateSlowniki",
                    .Delete = "DBFDeleteSlowniki",
                    .InsertColumns = "IDSLOWNIK,OPIS,UZUP1,UZUP2",
                    .Key = "KOD"},
         .ViewRight = Right::DictionariesView,
         .ModifyRight = Right::DictionariesModify,
         .Rights = {"Biblioteka", 13}},

        // The accounts of the users window.
        {.Name = "userzy",
         .Table = "userzy.DB",
         .Key = "NAZWA",
         .TextKey = true,
         .Writes = {.Insert = "DBFInsertUserzy",
                    .Update = "DBFUpdateUserzy",
                    .Delete = "DBFDeleteUserzy",
                    .InsertColumns = "NAZWA,HASLO,OPIS",
                    .UpdateColumns = "HASLO,OPIS",
                    .Key = "NAZWA"}},
    };
}

} // namespace

// The one way to the table, for the functions below as for other files. A new entry has to fit
// those already there: no two entries share a number in Rights, and none share one in Clear. Where
// a list has a DefaultOrder, the Order of its View names the same column, so the two are changed
// together. The position in the list matters as well, because it is the order in which the
// functions below search and collect.
const QList<TregisterData>& RegisterData() {
    // Built on the first call and kept until the program ends; C++ makes this initialisation run
    // once even when two threads arrive together. Describe reads NotDone, VehicleOf and
    // VehicleOfU, which are themselves set up during static initialisation, so the first call
    // belongs after the start of main and not in the initialiser of a global in another file.
    static const QList<TregisterData> registers = Describe();
    // Returned by reference and never changed afterwards. The functions below rely on this when
    // they hand out references and pointers to single entries: these stay valid for the rest of
    // the run, and callers neither copy nor delete them. Returning the list by value would leave
    // them pointing into a temporary.
    return registers;
}

// For callers that name a register in code and cannot go on without it. Names are compared
// exactly, with case, and are the short ones such as "koszty", not the table name "koszty.DB" or
// the list name "DBFKoszty". The result is a reference into the shared list, so there is no null
// to test for.
const TregisterData& RegisterDataOf(const QString& Name) {
    // A plain search from the front, enough for 25 entries. The first match wins, so a second
    // entry with the same Name would never be found.
    for (const TregisterData& r : RegisterData())
        if (r.Name == Name)
            return r;
    // An unknown name ends in an exception that carries the name, where RegisterDataOfList answers
    // a missing list with a null pointer. A caller that takes the name from data and not from its
    // own code has to be ready to catch it.
    throw std::invalid_argument(QStringLiteral("no register %1").arg(Name).toStdString());
}

// The registers that take part in the deadline checks, in the order of CheckPosition. With the
// present table these are six: repairs, equipment, documents, fuel cards, schedule and tyres. In
// the table itself documents stand before equipment, so the sort does change something.
QList<const TregisterData*> CheckedRegisters() {
    // Holds pointers, so sorting moves no entry and the shared list stays as it is.
    QList<const TregisterData*> checked;
    // One kind of check is enough. Fuel cards have a date check and no odometer check and are
    // still included, so whoever goes through the result has to test the Key of the kind it wants
    // before using that part. Taking the address is allowed because r refers to the entry in the
    // static list and not to a copy.
    for (const TregisterData& r : RegisterData())
        if (r.Dates.Option.Key || r.Odometer.Option.Key)
            checked << &r;
    // Stable, so two registers given the same CheckPosition would keep their order from the table
    // and the result would be the same on each run.
    std::stable_sort(checked.begin(), checked.end(), [](const TregisterData* a, const TregisterData* b) {
        // Compares through the pointers; without this function the sort would go by address, which
        // is simply the order of the table. It has to stay a strict less-than, as the standard
        // sorts require that an element does not come before itself.
        return a->CheckPosition < b->CheckPosition;
    });
    // The list belongs to the caller, the entries do not.
    return checked;
}

// Collects the options of one kind and puts them in one of two orders. The settings code asks for
// TcheckOrder::Saved to place the keys in the ini file. Both orders hold the same options, six for
// Dates and five for Odometer, where the fuel cards are missing. Without a matching register the
// list would be empty.
QList<TcheckOption> CheckOptions(TcheckKind Kind, TcheckOrder Order) {
    QList<TcheckOption> options;
    // Goes through all registers and not through CheckedRegisters, so CheckPosition has no
    // influence on either order.
    for (const TregisterData& r : RegisterData()) {
        // Both branches name an existing member of the same type, so the reference binds to the
        // entry directly and nothing is copied yet. Any kind other than Dates is treated as
        // Odometer; a third kind would need a branch of its own here and its own member in the
        // register data.
        const TcheckOption& option = Kind == TcheckKind::Dates ? r.Dates.Option : r.Odometer.Option;
        // A register without this check has a null Key. Skipping it here matters to the settings
        // code, which turns each Key into an ini key and would otherwise write an entry without a
        // name. The option is copied into the result, so the caller may change its list freely.
        if (option.Key)
            options << option;
    }
    // The sort key for the chosen order, kept apart so that the comparison below stays the same
    // for both. Order is captured by value and does not change during the sort.
    const auto place = [Order](const TcheckOption& o) {
        // Every option states both places. In most options of the Dates kind the two agree, but
        // cbOPONY has 4 and 5 while cbTERMINARZ has 5 and 4, so these two change places between
        // the orders. Among the odometer options cbLICZDOK has 0 and 2 and cbLICZNAPR 2 and 0. A
        // new option needs a number for each order, counted within its own kind.
        return Order == TcheckOrder::Boxes ? o.Box : o.Saved;
    };
    // The places decide, and for equal places the order of the registers in the table, since the
    // sort is stable. Gaps between the numbers do no harm, because they are only compared and
    // never used as an index.
    std::stable_sort(options.begin(), options.end(),
                     [&](const TcheckOption& a, const TcheckOption& b) { return place(a) < place(b); });
    // Built anew on each call; a caller that needs it often can keep its copy, as the register
    // data does not change while the program runs.
    return options;
}

// Finds the register behind a list query, such as "DBFKoszty" for costs. The comparison is exact
// and the spelling of the names is not uniform: it is "DBFpojazdy" with a small letter but
// "DBFPrzejazdy" with a capital. The pointer leads into the shared list and stays valid; the
// caller does not own it.
const TregisterData* RegisterDataOfList(const QString& List) {
    // The company data, the user accounts and the timetable have no List.Name. Without the first
    // test an empty List would match the earliest of them, the timetable, and the caller would
    // take it for a real list.
    for (const TregisterData& r : RegisterData())
        if (!r.List.Name.isEmpty() && r.List.Name == List)
            return &r;
    // Not an error here: a query that is no register's main list, such as a totals or deadline
    // query, also ends up at this point. The caller has to test the result before using it.
    return nullptr;
}
