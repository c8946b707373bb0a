#pragma once

// The data half of a register's description: its table and key, its list (items, joins, the lines that
// take the view state), its view state's name and reset, locate, insert, update and delete columns, totals,
// the other queries over its table, its rights and its entry in the database administration. The data
// module builds every list, statement and totals query from these; each component keeps the name it has
// always had (DBFKoszty, DSKoszty, DBFInsertKoszty, DBFkosztySUMA, CostListParam) and TmyDataBase finds it
// by that name. The main window's half (page, grid, editor) is mainwindow/uRegister.h.

#include <QList>
#include <QString>
#include <QStringList>

// How a list shows a column (the data module's display handlers).
enum class Tdisplay : quint8 {
    Date,
    Time,
    Money2,
    Money4,
    Plus,
    YesNo,
    Hidden, // "****" for any value: the PIN of a fuel card
    VehicleStatus,
    PersonName,
    FuelUse,
    TripRate,
    TripAmount,
};

struct TcolumnDisplay {
    Tdisplay Kind;
    QString Columns; // "," between them
};

// The period fragment that the view state gets at every company connection.
enum class TperiodReset : quint8 { None, Date, FromTo, Purchase, Issue };

// A list query. A joined list gives its Items and From lines; a plain one its Head lines and the table
// whose columns the order may name (Columns); a list with fixed Lines keeps them as they stand. The
// Fragments lines from FirstFragment on take the view state's filters, OrderLine its order.
struct TlistData {
    QString Name{};   // the query: DBFKoszty
    QString Source{}; // its data source: DSKoszty
    QStringList Items{};
    QStringList From{};
    QStringList Head{};
    QString Columns{};
    QStringList Lines{};
    int FirstFragment = 0;
    int Fragments = 0;
    int OrderLine = -1; // -1: fixed order
    QString DefaultOrder{};
    int Code = 0;
    QList<TcolumnDisplay> Displays{};
    QStringList Tail{};
    bool LoadsRates = false; // the rate table is read again before each opening
    // The summary of a fuel log after each opening: its code; Continuous for the continuous log, else the
    // consumption per PerUnit of distance or hours.
    int SummaryCode = 0;
    bool Continuous = false;
    double PerUnit = 0;
};

// The view state of the list (TqueryParam) and its reset at every company connection.
struct TviewData {
    QString Name{}; // CostListParam
    TperiodReset Period = TperiodReset::None;
    const char* Order = nullptr; // nullptr: OrderField and Ascending stay (fixed order)
    bool NoVehicle = false;      // the list shows nothing until a vehicle is chosen (the fuel logs)
};

// Insert, update and delete of the table; a name left empty: no such statement.
struct TwriteData {
    QString Insert{};
    QString Update{};
    QString Delete{};
    QString InsertColumns{};
    QString UpdateColumns{}; // empty: as the insert
    QString Key{};           // the key condition, "," between the columns
};

// Totals over the list's own rows: line 0 counts and sums (the aggregates, or a fixed statement), the
// FilterLines lines after it take the list's VehicleFilter, PeriodFilter and ReportFilter (the cost totals
// all six fragments of the cost list); :VehicleValue and :ReportValue are bound as in the list.
struct TtotalsData {
    QString Name{}; // DBFkosztySUMA
    QString Aggregates{};
    QString Fixed{};
    int FilterLines = 3;
};

// A further query over the register's table (the deadline check's windows), with its statement.
struct TnamedQuery {
    QString Name;
    QStringList Sql;
};

// The register's row in the rights editor; its position among the rows (the editor's own rows stand
// between them).
struct TrightsRow {
    const char* Caption = nullptr; // nullptr: no row (the right is another register's)
    int Position = 0;
};

// The register's entry among what the database administration empties: its caption, position and the
// tables emptied together (none given: the register's table).
struct TclearData {
    const char* Caption = nullptr; // nullptr: not emptied on its own
    int Position = 0;
    QStringList Tables{};
};

struct TregisterData {
    QString Name;    // the table's base name (harmonogram for the timetable, which has none)
    QString Table{}; // pojazdy.DB; empty: no table
    QString Key{};
    bool TextKey = false;    // the user types the key as a text
    bool LocateText = false; // locate compares the key column as text
    int LocateCode = 0;
    TlistData List{};
    TviewData View{};
    TwriteData Writes{};
    TtotalsData Totals{};
    QList<TnamedQuery> Queries{};
    int ViewRight = -1;
    int ModifyRight = -1;
    TrightsRow Rights{};
    TclearData Clear{};
    QString Printout{}; // the record's printout template: raporty/<Printout>.frf
};

// Every register's data, in the order the lists are defined.
const QList<TregisterData>& RegisterData();
// The register of that name (RegisterData().Name); throws std::invalid_argument for an unknown name.
const TregisterData& RegisterDataOf(const QString& Name);
// The register whose list query has that name; nullptr when none has.
const TregisterData* RegisterDataOfList(const QString& List);
