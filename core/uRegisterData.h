#pragma once

// The data half of a register's description: its table and key, its list (items, joins, the lines that
// take the view state), its view state's name and reset, locate, insert, update and delete columns, totals,
// the other queries over its table, its deadline checks, its rights and its entry in the database
// administration. The data module builds every list, statement and totals query from these, and the
// options, the settings and the deadline check their registers' boxes, keys and checks; each component
// keeps the name it has always had (DBFKoszty, DSKoszty, DBFInsertKoszty, DBFkosztySUMA, CostListParam)
// and TmyDataBase finds it by that name. The main window's half (page, grid, editor) is
// mainwindow/uRegister.h.

#include <QList>
#include <QString>
#include <QStringList>

namespace engine {
class Query;
}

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

// The option that switches one of the register's deadline checks: its drovana.ini key, which is also the
// name of its box in the options, the box's caption, and the places of the box among the registers' boxes
// of its options page and of the key among the registers' keys that SaveSettings writes. Every such
// option is on until the user turns it off.
struct TcheckOption {
    const char* Key = nullptr; // nullptr: the register has no such check
    const char* Caption = nullptr;
    int Box = 0;
    int Saved = 0;
};

// The check of the register's dates: Query over the window :UPPER, :LOWER; a line a row, the date in
// Column, the Words and the Columns (", " between them), or the register's own Line.
struct TdateCheck {
    TcheckOption Option{};
    QString Query{};
    const char* Column = nullptr;
    const char* Words = nullptr;
    QStringList Columns{};
    QString (*Line)(engine::Query&) = nullptr;
    int Code = 0; // of a read error
};

// The check of the register's odometer targets: Query (:CURRENT, :BEFORE, :AFTER, :VEHICLE) gives LICZTERM
// and the DateColumn shown after it (nullptr: none); Targets lists the vehicles with any target at all.
struct TodometerCheck {
    TcheckOption Option{};
    QString Query{};
    const char* Words = nullptr;
    const char* DateColumn = nullptr;
    int Code = 0;
    QString Targets{};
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
    // The deadline checks and the place of the register's lines among the registers' in both of them.
    TdateCheck Dates{};
    TodometerCheck Odometer{};
    int CheckPosition = 0;
};

// Every register's data, in the order the lists are defined.
const QList<TregisterData>& RegisterData();
// The register of that name (RegisterData().Name); throws std::invalid_argument for an unknown name.
const TregisterData& RegisterDataOf(const QString& Name);
// The registers with a deadline check, in the order the checks run.
QList<const TregisterData*> CheckedRegisters();
enum class TcheckKind : quint8 { Dates, Odometer };
enum class TcheckOrder : quint8 { Boxes, Saved };
// The options of the registers' checks of that kind, in the order of their boxes or of their keys.
QList<TcheckOption> CheckOptions(TcheckKind Kind, TcheckOrder Order);
// The register whose list query has that name; nullptr when none has.
const TregisterData* RegisterDataOfList(const QString& List);
// The driver or person of an osobowa.DB row joined under Alias, as the lists show it.
QString PersonText(const QString& Alias);
