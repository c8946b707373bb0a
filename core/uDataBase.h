#pragma once

// The data module: both database connections and every query of the program. One class, five source files,
// and the parts a unit may include alone:
//   uQueryParam.h         the view state of a list and the parts of the dictionary window's statement
//   uWriteStatement.h     insert, update and delete statements (TwriteStatement)
//   uDataBaseLocation.h   the stored database password and the registered database folder
//   uDataBase.cpp         connections, engine sessions, stored database password, table maintenance,
//                         engine configuration, ConnectCompany and the view-state reset
//   uDataBaseLists.cpp    the registers' lists, data sources, view states, totals and further queries, made
//                         from their descriptions (uRegisterData.h); opening, locate, GetMaxId, record tests
//   uDataBaseWrites.cpp   the registers' statements and the module's own
//   uDataBaseCalc.cpp     fuel-log and rate calculations, display handlers, notes
//   uDataBaseLookups.cpp  lookups, other queries, the totals' statement and user rights
//
// The module's own queries are members initialised with their database and this module as parent
// ({&DatabaseFirma, this}); the registers' are made from their descriptions and reached by the names they
// have always had (Query, Source, Statement, Param). Either way CloseAllDatasets finds every one of them
// among the module's children. The module holds no widget; its window, reached only from the database
// dialog, is TfDataBaseWindow (uDataBaseWindow).

#include "core/uDataBaseLocation.h"
#include "core/uQueryParam.h"
#include "core/uWriteStatement.h"
#include "platform/engine/Database.h"
#include "platform/engine/Query.h"
#include "platform/engine/Session.h"
#include "platform/engine/TableFile.h"
#include "platform/engine/TableSwap.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace os {
class RegistryStore;
}

class QComboBox;
enum class Tdisplay : quint8;

class TmyDataBase : public QObject {
    Q_OBJECT
public:
    explicit TmyDataBase(QObject* parent = nullptr);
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
    // The same into a registry store, whose caller saves it with other values; false when not stored.
    static bool WriteDbPassword(os::RegistryStore& Registry, const QString& Password);
    QString ReadDbPassword();
    bool PackTable(const QString& Folder, const QString& TableFile, const QString& Password);
    bool ProtectTable(const QString& Folder, const QString& TableFile, const QString& NewPassword,
                      const QString& Password);
    bool CanOpenTable(const QString& Folder, const QString& TableFile, const QString& Password);
    // The open test with its outcome told apart: Unusable when the file is missing, damaged, in use or
    // unreadable, which only the person can mend (told in a message, but for a missing file). Access
    // AsFound reads a folder that must not change (an archive).
    enum class TtableTest { Opens, WrongPassword, Unusable };
    TtableTest TestTable(const QString& Folder, const QString& TableFile, const QString& Password,
                         engine::tablefile::CheckAccess Access = engine::tablefile::CheckAccess::Recover);
    // True when the password is the key of the users' table of one of the first company folders of a
    // database folder: a company list it does not open is then damaged, not a wrong password.
    static bool PasswordOpensCompanyTables(const QString& Root, const QString& Password);
    // The damage last told, so that the checks that follow one another (start, the database dialog's
    // pages) do not tell it again.
    QString DamageShown;
    void CloseAllDatasets();
    void ConnectCompany();
    bool ColumnsExist(const QString& TableFile, const QString& Columns);

    // ---------------------------------------------------------------------------------------------------
    // The registers' lists, view states, statements, totals and further queries, made from their
    // descriptions (uRegisterData.h) and reached by the names they have always had.

    engine::Query& Query(const QString& Name);
    engine::DataSource& Source(const QString& Name);
    TwriteStatement& Statement(const QString& Name);
    TqueryParam& Param(const QString& Name);
    // Fills the list of that name from its view state and re-opens it, after the rate table where the list
    // prices its rows, and sums a fuel log up; an engine error is reported with the list's code and leaves
    // the list closed. A register without a list of its own (the timetable) has the empty name: nothing.
    // A list without a template to fill (the dictionary, which OpenDictionary fills) is refused with
    // std::invalid_argument.
    void OpenList(const QString& List);
    // Moves the list to the first row with that key; without one it stays on its last row.
    void Locate(const QString& List, const QVariant& Key);

    // Other queries: the drivers with trips, the fuel cost per vehicle, the road card to print, the order
    // numbers.
    engine::Query DBFKierujacy{&DatabaseFirma, this};
    engine::Query DBFKosztPaliwa{&DatabaseFirma, this};
    engine::Query DBFKarta{&DatabaseFirma, this};
    engine::Query DBFNrZlecenia{&DatabaseFirma, this};

    // Filled by the fuel-log openers: earliest and latest DATA (99999999 and 0 without rows) and the
    // average consumption (0 when it cannot be computed).
    int FuelLogFirstDate = 99999999;
    int FuelLogLastDate = 0;
    double AverageConsumption = 0;

    TDictionarySql DictionarySql;

    void OpenDriversWithTrips();
    // CostCentre below 0: every cost centre.
    void OpenFuelCostPerVehicle(int CostCentre);
    void OpenRoadCardPrint(qint64 Id);
    void FillOrderNumbers(QComboBox* Combo);
    // DBFSlowniki from DictionarySql.
    void OpenDictionary();

    // Table and Column are names of the program, never of the user.
    qint64 GetMaxId(const QString& Table, const QString& Column);
    bool RecordExistsInt(qint64 Value, const QString& Table, const QString& Column);
    bool RecordExistsText(const QString& Value, const QString& Table, const QString& Column);

    // ---------------------------------------------------------------------------------------------------
    // The module's own write statements: the rights of a user, the blank company data and the emptied
    // dictionary.

    TwriteStatement DBFInsertRights{&DatabaseFirma, this};
    TwriteStatement DBFDeleteRights{&DatabaseFirma, this};
    TwriteStatement DBFDeleteAllRights{&DatabaseFirma, this};
    // Blanks the company-data row; removes every entry of one dictionary (key IDSLOWNIK).
    TwriteStatement emptyFirma{&DatabaseFirma, this};
    TwriteStatement emptySlownik{&DatabaseFirma, this};

    // ---------------------------------------------------------------------------------------------------
    // Fuel-log and rate calculations, display handlers, notes (uDataBaseCalc.cpp).

    // Sets up the auxiliary queries; the constructor calls it once the lists and write statements hold
    // their statements.
    void InitCalculations();

    // The LPG mode of each fuel-log family. While it is on, every statement of the family (list, insert,
    // update, delete, totals and its auxiliary query) names the family's LPG table. The families switch on
    // their own, so a chart or an import of one family never moves another family's statements.
    bool LpgMode = false;    // continuous log
    bool LpgModeKm = false;  // by distance
    bool LpgModeMth = false; // by engine hours
    void UseLpgFuelLog(bool Lpg);
    void UseLpgFuelLogKm(bool Lpg);
    void UseLpgFuelLogMth(bool Lpg);

    // Whether the family's current table holds a row of that day and vehicle; true also when the test
    // fails, so a failing test never leads to a second row for the same day.
    bool FuelLogDayExists(int Date, qint64 Vehicle);
    bool FuelLogKmDayExists(int Date, qint64 Vehicle);
    bool FuelLogMthDayExists(int Date, qint64 Vehicle);
    // Adds a further refuelling into the existing row of the day in one transaction: the amounts are
    // added, the odometer becomes the larger of the two. False, with the row unchanged, when there is no
    // such row or the engine fails (reported).
    bool AddToFuelLogDay(int Date, qint64 Vehicle, double TankBefore, double Refuelled, double Odometer);
    bool AddToFuelLogKmDay(int Date, qint64 Vehicle, double Distance, double Used, double Odometer);
    bool AddToFuelLogMthDay(int Date, qint64 Vehicle, double Hours, double Used, double Odometer);
    // An edited entry moved onto a day that has a row already: the vehicle's row of From goes and its new
    // amounts are added into the row of Date, both in one transaction. False, with both rows unchanged,
    // when there is no row on Date or the engine fails (reported with Code).
    bool MoveToFuelLogDay(int From, int Date, qint64 Vehicle, double TankBefore, double Refuelled,
                          double Odometer, int Code);
    bool MoveToFuelLogKmDay(int From, int Date, qint64 Vehicle, double Distance, double Used, double Odometer,
                            int Code);
    bool MoveToFuelLogMthDay(int From, int Date, qint64 Vehicle, double Hours, double Used, double Odometer,
                             int Code);
    // Moves the family's list to the row of that day and vehicle; without one it stays on its last row.
    void LocateFuelLogEntry(int Date, qint64 Vehicle);
    void LocateFuelLogKmEntry(int Date, qint64 Vehicle);
    void LocateFuelLogMthEntry(int Date, qint64 Vehicle);
    // LICZNIK of the newest distance-log row before Date under the list's vehicle and report filters
    // (its period does not apply); 0 when there is none, no value when the read fails (logged).
    std::optional<double> LastOdometerBefore(int Date);

    // The previous refuelling of a continuous-log row, and the newest distance-log row before a date.
    engine::Query DBFzuzycieTemp{&DatabaseFirma, this};
    engine::Query DBFZuzycieKmLast{&DatabaseFirma, this};

    // One rate set of stawki.DB: rates per kilometre from DATAOD on.
    struct TrateSet {
        int DATAOD = 0;
        double LW900 = 0; // car up to 900 cm3
        double GT900 = 0; // car over 900 cm3
        double MOTOCYKL = 0;
        double MOTOROWER = 0;
        double RDPOJ[16] = {}; // RDPOJ5 to RDPOJ20
    };
    QList<TrateSet> RateList; // newest DATAOD first
    // The read of the rate list that RateList was made from (0: none): while the list shows the same one,
    // over a table whose data version is unchanged, RateList stands as it is.
    quint64 RateListRead = 0;
    // KOD of the vehicle kind priced in RDPOJ5 (UZUP1 "5" in the kinds dictionary); the next keys take
    // RDPOJ6 and on. 0 when the dictionary has no such kind.
    int BaseVehicleKindCode = 0;
    // Reads it; kept, so that a list opened again with the dictionary unchanged shows what it read.
    engine::Query DBFBazowyRodzajPoj{&DatabaseFirma, this};
    void LoadRateTable();
    // The rate per kilometre that applies on Date to a vehicle of that kind and capacity; 0 when no rate
    // set is valid yet or the kind has no rate column.
    double TripRate(int Date, qint64 VehicleKind, qint64 Capacity) const;

    // The names of the vehicle states by STATUS code (untranslated); the vehicle dialog offers this list.
    static const QStringList& VehicleStatusNames();

    // The texts formatted at every cell of a list are appended to Text (a list of a million rows is written
    // without a string per cell); the others are made whole.
    void DateGetText(const engine::Field& Sender, QString& Text);
    void Money2GetText(const engine::Field& Sender, QString& Text);
    void Money4GetText(const engine::Field& Sender, QString& Text);
    QString TimeGetText(const engine::Field& Sender);
    QString FlagPlusGetText(const engine::Field& Sender);
    QString YesNoGetText(const engine::Field& Sender);
    QString VehicleStatusGetText(const engine::Field& Sender);
    QString PersonNameGetText(const engine::Field& Sender);
    QString FuelUseGetText(const engine::Field& Sender);
    QString TripRateGetText(const engine::Field& Sender);
    QString TripAmountGetText(const engine::Field& Sender);

    // The dated notes; Notes[n - 1] is row IDNOTATKI = n of notatki.DB.
    struct TNoteSlot {
        QString Text;     // up to 255 characters
        QString Date;     // up to 10 characters, the date as shown
        QString Reserved; // up to 10 characters
    };
    static constexpr int NoteSlotCount = 30;
    TNoteSlot Notes[NoteSlotCount];
    void LoadNotes();
    // Rewrites all 30 rows in one transaction; false (reported) leaves the table as it was.
    bool SaveNotes();

    // ---------------------------------------------------------------------------------------------------
    // Lookups, other queries and user rights (uDataBaseLookups.cpp).

    // Gives the lookups and other queries their statements; the constructor calls it after
    // InitCalculations.
    void InitLookups();

    // Lookups of the editors' lookup combo boxes, each with its data source.
    engine::Query DBFnrrej{&DatabaseFirma, this};
    engine::Query DBFKiero{&DatabaseFirma, this};
    engine::Query DBFKartyPaliwowe{&DatabaseFirma, this};
    engine::Query DBFDrogowe{&DatabaseFirma, this};
    engine::Query DBFRodzajPoj{&DatabaseFirma, this};
    engine::Query DBFRodzajWyd{&DatabaseFirma, this};
    engine::Query DBFRozmiarOpon{&DatabaseFirma, this};
    engine::Query DBFRodzajOpon{&DatabaseFirma, this};
    engine::Query DBFRodzajPrac{&DatabaseFirma, this};
    engine::Query DBFRodzajTerminu{&DatabaseFirma, this};
    engine::Query DBFNrFloty{&DatabaseFirma, this};
    engine::Query DBFCK{&DatabaseFirma, this};
    engine::Query DBFRodzajPaliwa{&DatabaseFirma, this};
    engine::Query DBFRodzajPlatnosci{&DatabaseFirma, this};
    engine::Query DBFStawkiVAT{&DatabaseFirma, this};
    // Opened by their users.
    engine::Query DBFKontrahent{&DatabaseFirma, this};
    engine::Query DBFTypZadania{&DatabaseFirma, this};
    engine::Query DBFMiejsce{&DatabaseFirma, this};
    engine::Query DBFCzesc{&DatabaseFirma, this};

    engine::DataSource DSnrrej{&DBFnrrej, this};
    engine::DataSource DSKiero{&DBFKiero, this};
    engine::DataSource DSKartyPaliwowe{&DBFKartyPaliwowe, this};
    engine::DataSource DSDrogowe{&DBFDrogowe, this};
    engine::DataSource DSRodzajPoj{&DBFRodzajPoj, this};
    engine::DataSource DSRodzajWyd{&DBFRodzajWyd, this};
    engine::DataSource DSRozmiarOpon{&DBFRozmiarOpon, this};
    engine::DataSource DSRodzajOpon{&DBFRodzajOpon, this};
    engine::DataSource DSRodzajPrac{&DBFRodzajPrac, this};
    engine::DataSource DSRodzajTerminu{&DBFRodzajTerminu, this};
    engine::DataSource DSNrFloty{&DBFNrFloty, this};
    engine::DataSource DSCK{&DBFCK, this};
    engine::DataSource DSRodzajPaliwa{&DBFRodzajPaliwa, this};
    engine::DataSource DSRodzajPlatnosci{&DBFRodzajPlatnosci, this};
    engine::DataSource DSStawkiVAT{&DBFStawkiVAT, this};
    engine::DataSource DSKontrahent{&DBFKontrahent, this};
    engine::DataSource DSTypZadania{&DBFTypZadania, this};
    engine::DataSource DSMiejsce{&DBFMiejsce, this};
    engine::DataSource DSCzesc{&DBFCzesc, this};

    // Close and re-open one lookup; an engine error is reported with the lookup's code.
    void RefreshRegistrationLookup();
    void RefreshDriverLookup();
    void RefreshFuelCardLookup();
    void RefreshRoadCardLookup();
    void RefreshVehicleKindLookup();
    void RefreshCostKindLookup();
    void RefreshTyreSizeLookup();
    void RefreshTyreKindLookup();
    void RefreshWorkKindLookup();
    void RefreshScheduleKindLookup();
    void RefreshFleetLookup();
    void RefreshCostCentreLookup();
    void RefreshFuelKindLookup();
    void RefreshPaymentKindLookup();
    void RefreshVatRateLookup();

    // The distance table of the main database: the places of departure and arrival, and the distance of
    // one route (:param0 from, :param1 to).
    engine::Query DBM1{&DatabaseMain, this};
    engine::Query DBM2{&DatabaseMain, this};
    engine::Query SQLWynik{&DatabaseMain, this};
    engine::DataSource DSM1{&DBM1, this};
    engine::DataSource DSM2{&DBM2, this};

    // Users and login: every account; one account (:PARAM0 the name) for editing and for the login; the
    // rights of a user (:PARAM0) and one right of a user (:PARAM1 the number as text).
    engine::Query DBFUserzy{&DatabaseFirma, this};
    engine::Query DBFUser{&DatabaseFirma, this};
    engine::Query DBFLogin{&DatabaseFirma, this};
    engine::Query DBFRights{&DatabaseFirma, this};
    engine::Query DBFFindRights{&DatabaseFirma, this};
    engine::DataSource DSUserzy{&DBFUserzy, this};

    // Replaces the items by the contractors (dictionary "KONTR") in alphabetical order and shows the
    // text the combo box showed before, also when that contractor is gone. A failure leaves no items.
    void FillContractorCombo(QComboBox* Combo);
    void FillContractorCombo(QStringList& Items);

    // The rights of the logged-in user: UserRights[n] is right number n.
    static constexpr int UserRightCount = 101;
    static inline bool UserRights[UserRightCount] = {};
    // ADMIN holds every right; anyone else the rights stored for LoggedUserName in uprawnienia.DB.
    void LoadUserRights();
    // The right numbers stored for a user through DBFRights; a stored value that is not a number from 0
    // to 100 is skipped. Throws engine::EngineError.
    QList<int> StoredRights(const QString& UserName);

private:
    enum class TfuelLogFamily { Continuous, Km, Mth };
    QString FuelLogTable(TfuelLogFamily Family) const;
    void UseLpgTables(TfuelLogFamily Family, bool Lpg);
    bool FuelLogRowExists(TfuelLogFamily Family, int Date, qint64 Vehicle);
    // With From (not 0) the row of that day is deleted first, in the same transaction.
    bool AddToFuelLogRow(TfuelLogFamily Family, int Date, qint64 Vehicle, double First, double Refuelled,
                         double Odometer, int Code, int From = 0);

    QString TotalsOver(const engine::Query& List, const QString& Aggregates) const;
    engine::Field::GetTextHandler DisplayHandler(Tdisplay Kind);
    // The rate of the trip list's current row.
    double CurrentTripRate();
    // RateList made anew from every row of the opened rate list.
    void ReadRateList(engine::Query& Rates);

    // How an opener fills its list's template.
    struct TlistShape {
        TqueryParam* Param = nullptr;
        // Lines for VehicleFilter, PeriodFilter, ReportFilter, FuelOnlyFilter, CostCentreFilter and
        // RoadCardFilter, as many as the list takes, in this order.
        QList<int> FragmentLines;
        int OrderLine = -1; // -1: the list keeps a fixed order
        int DirectionLine = -1;
        QStringList Columns; // the only names OrderField may use
        QString DefaultOrder;
        int Code = 0;
        QList<QPair<QString, engine::Field::GetTextHandler>> Handlers;
    };

    // Makes every register's list, data source, view state, totals and further queries.
    void DefineLists();
    // Makes every register's statements and gives the module's own theirs.
    void DefineWriteStatements();
    // Fills the template from the view state, re-opens it and attaches the display handlers;
    // an engine error is reported with the list's code and leaves the list closed (false).
    bool FillAndOpen(engine::Query& List);
    // Closes the query, lets Fill set its lines and parameters and opens it; an engine error is reported
    // with Code and leaves the query closed (false).
    bool ReopenQuery(engine::Query& Query, int Code, const std::function<void()>& Fill);
    static void BindListValues(engine::Query& Query, const TqueryParam& Param);
    QString OrderTerm(const TlistShape& Shape) const;
    void LocateRow(engine::Query& List, const QString& Column, const QVariant& Key, int Code);
    void SummarizeFuelLog(engine::Query& List, bool Continuous, double PerUnit, int Code);
    bool RecordExists(const QString& Sql, const QVariantList& Values);
    // Runs Change on a table file inside a temporary session named with Prefix; an engine error is reported
    // with Code (false).
    bool MaintainTable(const QString& Prefix, const QString& Folder, const QString& Password, int Code,
                       const std::function<void()>& Change);

    QHash<const engine::Query*, TlistShape> ListShapes;
    // The registers' components by name; made once by the constructor, owned by the module.
    QHash<QString, engine::Query*> Queries;
    QHash<QString, engine::DataSource*> Sources;
    QHash<QString, TwriteStatement*> Statements;
    QHash<QString, TqueryParam> Params;
};

extern TmyDataBase* myDataBase;

// Finishes or undoes a swap into Folder that the program died in, before anything reads a table there, and
// logs it. A record that cannot be trusted is told once in a message naming the folder, logged with its first
// lines and set aside, every table left where it is. Throws EngineError when a move of the swap cannot be
// made now.
engine::TswapRecovery RecoverTableSwap(const QString& Folder, engine::TableSwap::WorkFolder Where,
                                       const QStringList& Names);
