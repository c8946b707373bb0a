#pragma once

// The data module: both database connections and every query of the program.
// One class, five source files:
//   uDataBase.cpp         connections, engine sessions, stored database password, table maintenance,
//                         engine configuration, ConnectCompany and the view-state reset
//   uDataBaseLists.cpp    list queries, view state, the locate family, GetMaxId, record-exists tests
//   uDataBaseWrites.cpp   insert, update and delete statements (TwriteStatement)
//   uDataBaseCalc.cpp     fuel-log and rate calculations, display handlers, notes
//   uDataBaseLookups.cpp  lookups, other queries and user rights
//
// Queries are members initialised with their database and this module as parent ({&DatabaseFirma, this}),
// so CloseAllDatasets finds every one of them among the module's children.

#include "platform/engine/Database.h"
#include "platform/engine/Query.h"
#include "platform/engine/Session.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;

// The view state of one list: filter fragments (each begins with "AND "), the values that the fragments'
// parameter references stand for, and the sort order.
struct TqueryParam {
    QString VehicleFilter;
    QString PeriodFilter;
    QString ReportFilter;
    QString FuelOnlyFilter;
    QString CostCentreFilter;
    QString RoadCardFilter;
    QString OrderField;
    bool Ascending = true;
    QString VehicleValue; // bound to :VehicleValue
    QString ReportValue;  // bound to :ReportValue
};

// The parts of the dictionary window's statement.
struct TDictionarySql {
    QString Fields;
    QString Table;
    QString Condition;
    QString OrderBy;
};

// An insert, update or delete statement. Text columns travel as bound parameters (:PARAM0, :PARAM1, ...);
// numbers, dates, times, keys and dictionary codes are written as literals from values the program parsed.
// Values are set by column name; Run() refuses a statement with a value missing and forgets the values
// afterwards, so no value of one record can leak into the next.
class TwriteStatement : public engine::Query {
    Q_OBJECT
public:
    enum class Tkind { Text, Literal };
    struct Tcolumn {
        QString Name;
        Tkind Kind;
    };

    TwriteStatement(engine::Database* db, QObject* parent);

    // The table name stands alone in line 0 of every statement.
    void DefineInsert(const QString& Table, const QList<Tcolumn>& Columns);
    void DefineUpdate(const QString& Table, const QList<Tcolumn>& Columns, const QList<Tcolumn>& Where);
    void DefineDelete(const QString& Table, const QList<Tcolumn>& Where);
    // A fixed statement with no slots (emptyFirma) or with parameters only (emptySlownik).
    void DefineFixed(const QStringList& Lines, const QList<Tcolumn>& Params = {});

    // Values of the SET/VALUES columns.
    void SetText(const QString& Column, const QString& Value);
    void SetInt(const QString& Column, qint64 Value);
    void SetNumber(const QString& Column, double Value);
    // Values of the key condition (the old key where the key itself may change).
    void SetKeyText(const QString& Column, const QString& Value);
    void SetKeyInt(const QString& Column, qint64 Value);

    // Executes; throws engine::EngineError from the engine. The key of an inserted row is lastInsertKey().
    void Run();

private:
    struct Tslot {
        Tkind Kind;
        int Index; // line for a literal, parameter number for a text
        bool Set = false;
        QString Value;
    };
    void defineSlots(const QList<Tcolumn>& Columns, const QString& Prefix, QStringList& Lines, bool Assign);
    Tslot& slot(const QString& Key, Tkind Kind);
    void setLiteral(const QString& Key, const QString& Text);
    void resetValues();

    QHash<QString, Tslot> slots_; // "COLUMN" for values, "WHERE.COLUMN" for the key condition
    int paramCount_ = 0;
};

class TmyDataBase : public QWidget {
    Q_OBJECT
public:
    explicit TmyDataBase(QWidget* parent = nullptr);
    ~TmyDataBase() override;

    // ---------------------------------------------------------------------------------------------------
    // Class-level operations: usable before the module exists.

    // The engine's default session ("Default") shared by both connections of the module.
    static engine::Session& DefaultSession();
    static void DeleteLockFiles(const QString& Folder);
    static QString EngineVersionText();
    static QString GetEngineConfigValue(const QString& PathAndName);
    static void SetEngineConfigValue(const QString& PathAndName, const QString& Value);
    // The password handler of every session: never asks, never lets the engine continue.
    static bool SessionPassword(engine::Session& Session);

    // The company shown and edited as company data (1 after every login).
    static inline int CurrentCompanyId = 1;

    // ---------------------------------------------------------------------------------------------------
    // Connections and the frame.

    engine::Database DatabaseFirma{DefaultSession(), QStringLiteral("DR_PARADOX_DATABASE")};
    engine::Database DatabaseMain{DefaultSession(), QStringLiteral("DR_PARADOX_MAIN_DATABASE")};

    QString CompanyDatabasePath;
    QString MainDatabasePath;

    engine::Query mySQL{&DatabaseFirma, this};
    engine::Query mySQLGlobal{&DatabaseMain, this};
    engine::Table emptyTable{&DatabaseFirma, this};

    void WriteDbPassword(const QString& Password);
    QString ReadDbPassword();
    bool PackTable(const QString& Folder, const QString& TableFile, const QString& Password);
    bool ProtectTable(const QString& Folder, const QString& TableFile, const QString& NewPassword,
                      const QString& Password);
    bool CanOpenTable(const QString& Folder, const QString& TableFile, const QString& Password);
    void CloseAllDatasets();
    void ConnectCompany();
    bool ColumnsExist(const QString& TableFile, const QString& Columns);

    // ---------------------------------------------------------------------------------------------------
    // View state of the lists.

    TqueryParam VehicleListParam;
    TqueryParam TripListParam;
    TqueryParam CostListParam;
    TqueryParam RepairListParam;
    TqueryParam OdometerListParam;
    TqueryParam DamageListParam;
    TqueryParam DocumentListParam;
    TqueryParam FuelLogParam;
    TqueryParam FuelLogKmParam;
    TqueryParam FuelLogMthParam;
    TqueryParam EquipmentListParam;
    TqueryParam FuelCardListParam;
    TqueryParam PersonListParam;
    TqueryParam RateListParam;
    TqueryParam ScheduleListParam;
    TqueryParam TyreListParam;
    TqueryParam SettlementListParam;
    TqueryParam OrderListParam;
    TqueryParam RoadCardListParam;
    TqueryParam TimetableListParam;
    TqueryParam StockListParam;
    TqueryParam FuelPriceListParam;

    // ---------------------------------------------------------------------------------------------------
    // List queries, their data sources and openers.

    // ---------------------------------------------------------------------------------------------------
    // Write statements.

    // --- fuel-log and rate calculations, display handlers, notes
    //
    // The list openers attach the display handlers by these names, each of the form
    //   QString XxxGetText(const engine::Field& Sender);
    // DateGetText, TimeGetText, Money2GetText, Money4GetText, FlagPlusGetText, YesNoGetText,
    // VehicleStatusGetText, PersonNameGetText, FuelUseGetText, TripRateGetText, TripAmountGetText.
    // The trip, cost and repair openers call void LoadRateTable() first.
    // The module's constructor calls void InitCalculations() (declare it here, define it in
    // uDataBaseCalc.cpp) once the lists and write statements hold their statements.

    // --- end of fuel-log and rate calculations, display handlers, notes

    // --- lookups, other queries and user rights
    //
    // ConnectCompany calls RefreshVehicleKindLookup() and RefreshPaymentKindLookup().
    // The module's constructor calls void InitLookups() (declare it here, define it in
    // uDataBaseLookups.cpp) once the lists and write statements hold their statements.

    // --- end of lookups, other queries and user rights

private:
};

extern TmyDataBase* myDataBase;
