// The data module's frame: connections, engine sessions, the stored database password, table maintenance,
// the engine configuration and the view-state reset of ConnectCompany.

#include "core/uDataBase.h"

#include "core/uBXCrypt.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInstallSettings.h"
#include "core/uRegisterData.h"
#include "core/uResourceTranslator.h"
#include "core/uTabele.h"
#include "platform/engine/ConfigStore.h"
#include "platform/engine/EngineError.h"
#include "platform/engine/TableFile.h"
#include "platform/engine/TableSwap.h"
#include "platform/os/Clock.h"
#include "platform/os/DataProtection.h"
#include "platform/os/Folders.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/TextEncoding.h"
#include "platform/ui/Host.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRandomGenerator>

// Null until a data module is assigned; ReadDbPasswordOf and LocateDatabase test for that and so
// can be called earlier.
TmyDataBase* myDataBase = nullptr;

namespace {

// Registry values of the stored password. This one holds the protected form; the three below are
// older forms, which ReadDbPassword falls back to and WriteDbPassword deletes.
const QString ProtectedValue = QStringLiteral("param2");
const QString OldLengthValue = QStringLiteral("param1s");
const QString OldBytesValue = QStringLiteral("param1");
const QString CipheredValue = QStringLiteral("Driver");

// Counts whole seconds, so two calls in one second give the same text; the session name therefore
// adds a random number to it.
QString TimeStamp() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
}

// The network control folder of a temporary session: the folder's own NetFileDir, else the one beside it,
// else the folder itself.
QString NetDirFor(const QString& Folder) {
    // For D:/baza/f1 the candidates are D:/baza/f1/NetFileDir and then D:/baza/f1/../NetFileDir,
    // which is the folder shared by everything under D:/baza.
    const QString folder = StripTrailingBackslash(Folder);
    for (const QString& candidate :
         {folder + QStringLiteral("/NetFileDir"), folder + QStringLiteral("/../NetFileDir")})
        if (QFileInfo(candidate).isDir())
            return candidate;
    return folder;
}

// A private engine session for one maintenance call on a table file.
class TtemporarySession {
public:
    // PasswordFirst tells whether the password is added before or after the session opens:
    // MaintainTable asks for before, TestTable for after.
    TtemporarySession(const QString& Prefix, const QString& Folder, const QString& Password,
                      bool PasswordFirst) {
        Session.setPasswordHandler(&TmyDataBase::SessionPassword);
        Session.setName(Prefix + TimeStamp() + QString::number(QRandomGenerator::global()->bounded(9999999)));
        // Inside the run's own private folder when there is one, so that it is removed with it.
        const QString runDir = TmyDataBase::DefaultSession().privateDir();
        const QString privateDir =
            (runDir.isEmpty() ? os::programDataDir() + QStringLiteral("/tmpFile") : runDir) +
            QLatin1Char('/') + TimeStamp() + QStringLiteral("TMP");
        // When the folder cannot be made, the session goes on without a private folder set here.
        if (QDir().mkpath(privateDir))
            Session.setPrivateDir(privateDir);
        Session.setNetDir(NetDirFor(Folder));
        if (PasswordFirst)
            Session.addPassword(Password);
        Session.open();
        if (!PasswordFirst)
            Session.addPassword(Password);
    }
    // Runs on every way out of the scope that holds the session, the early returns of TestTable
    // and an exception from the maintenance call included.
    ~TtemporarySession() { Session.close(); }

    engine::Session Session;
};

QString TablePathIn(const QString& Folder, const QString& TableFile) {
    return StripTrailingBackslash(Folder) + QLatin1Char('/') + TableFile;
}

void ShowLockedDatabase(const QString& Message) {
    ui::host().message(nullptr, QGuiApplication::applicationDisplayName(),
                       Translate(QStringLiteral("Pojawił się problem z dostępem do Bazy Danych. Pliki bazy "
                                                "danych zostały zablokowane. Zamknij niezwłocznie program i "
                                                "uruchom go ponownie.")) +
                           QStringLiteral(" \r") + Translate(QStringLiteral("Oryginalny komunikat:")) +
                           QStringLiteral(" \r") + Message,
                       ui::MessageIcon::Warning);
}

} // namespace

TmyDataBase::TmyDataBase(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("myDataBase"));
    // The handler captures nothing of this object, so it stays valid however long the engine keeps
    // it.
    engine::setNoticeHandler(
        [](const QString& Text) { AppendErrorLog(QStringLiteral("[9999999999]  ") + Text); });
    DefineLists();
    DefineWriteStatements();
    InitCalculations();
    InitLookups();
}

TmyDataBase::~TmyDataBase() = default;

// -------------------------------------------------------------------------------------------------------
// Class-level operations

engine::Session& TmyDataBase::DefaultSession() {
    // Created on the first call and shared by all callers from then on. Temporary sessions look up
    // its private folder to put their own inside it.
    static engine::Session session(QStringLiteral("Default"));
    return session;
}

// A lock file that is not there is no error: remove then just returns false, and the result is not
// looked at.
void TmyDataBase::DeleteLockFiles(const QString& Folder) {
    const QString folder = StripTrailingBackslash(Folder);
    QFile::remove(folder + QStringLiteral("/PDOXUSRS.LCK"));
    QFile::remove(folder + QStringLiteral("/PARADOX.LCK"));
}

// A failure is logged and answered with "-1", so the caller has a text to show in either case.
QString TmyDataBase::EngineVersionText() {
    try {
        return QString::number(engine::engineVersion());
    } catch (const std::exception& e) {
        LogDatabaseError(e, 3114);
        return QStringLiteral("-1");
    }
}

// An empty result means that the setting is absent, is itself empty, or could not be read; only
// the last of these leaves a log entry.
QString TmyDataBase::GetEngineConfigValue(const QString& PathAndName) {
    try {
        QString value;
        if (engine::ConfigStore().get(PathAndName, value))
            return value;
    } catch (const std::exception& e) {
        LogDatabaseError(e, 3115);
    }
    return {};
}

// A failed write is logged and nothing is thrown or returned.
void TmyDataBase::SetEngineConfigValue(const QString& PathAndName, const QString& Value) {
    try {
        engine::ConfigStore().set(PathAndName, Value);
    } catch (const std::exception& e) {
        LogDatabaseError(e, 3116);
    }
}

// Adds no password to the session and answers false. Temporary sessions install it as their
// handler, so they work with just the password given to their constructor.
bool TmyDataBase::SessionPassword(engine::Session&) {
    return false;
}

// -------------------------------------------------------------------------------------------------------
// Stored database password

void TmyDataBase::WriteDbPassword(const QString& Password) {
    // endWrites is reached only when the protected form is stored and the older forms are deleted;
    // a failure at any step skips it.
    os::RegistryStore registry;
    registry.beginWrites();
    if (WriteDbPassword(registry, Password))
        registry.endWrites();
}

// Works on the caller's registry object and leaves beginWrites and endWrites to the caller. The
// steps of the final chain run from left to right and stop at the first failure, so a password
// that could not be sealed or written deletes nothing.
bool TmyDataBase::WriteDbPassword(os::RegistryStore& Registry, const QString& Password) {
    if (!Registry.openKey(DatabaseRegistryKey, true))
        return false;
    bool ok = false;
    const QByteArray sealed = os::protect(Password.toUtf8(), &ok);
    // The older forms go only with the protected one stored.
    return ok && Registry.writeBinary(ProtectedValue, sealed) && Registry.deleteValue(OldLengthValue) &&
           Registry.deleteValue(OldBytesValue) && Registry.deleteValue(CipheredValue);
}

// Tries the stored forms from the newest to the oldest: the protected value, then the bytes with
// their length, then the enciphered text. The result is empty when the key cannot be opened or no
// form can be read, which looks the same as a stored empty password.
QString TmyDataBase::ReadDbPassword() {
    std::optional<QString> older;
    {
        // The block closes this registry object before WriteDbPassword below opens one of its own
        // on the same key.
        os::RegistryStore registry;
        if (!registry.openKey(DatabaseRegistryKey, false))
            return {};
        if (const auto sealed = registry.readBinary(ProtectedValue)) {
            bool ok = false;
            const QByteArray plain = os::unprotect(*sealed, &ok);
            // A protected value that cannot be unsealed is not the end: the older forms are still
            // tried.
            if (ok)
                return QString::fromUtf8(plain);
        }
        const auto length = registry.readInteger(OldLengthValue);
        const auto bytes = registry.readBinary(OldBytesValue);
        // The length must fit the stored bytes: 6 with 10 bytes takes the first 6, while 12 with
        // 10 bytes counts as unreadable and leads to the enciphered form.
        if (length && bytes && *length >= 0 && *length <= bytes->size()) {
            older = os::decodeText(bytes->left(*length));
        } else if (const auto ciphered = registry.readString(CipheredValue)) {
            // The key comes from the installation settings. If those cannot be read, or the text
            // has a character outside the code page, no older password is found and the result is
            // empty.
            try {
                TBXCrypt crypt;
                crypt.Key = ReadInstallSettings().LegacyRegistryKey;
                crypt.Cryptogram = *ciphered;
                if (crypt.Decrypt())
                    older = crypt.Cryptogram;
            } catch (const InstallSettingsError& e) {
                LogDatabaseError(e, 3113);
            }
        }
    }
    if (!older)
        return {};
    // An older form is stored again protected, which removes it.
    WriteDbPassword(*older);
    // Returned even when storing it again failed; the next read then starts from whatever forms
    // are still there.
    return *older;
}

// -------------------------------------------------------------------------------------------------------
// Table maintenance in temporary sessions

bool TmyDataBase::MaintainTable(const QString& Prefix, const QString& Folder, const QString& Password,
                                int Code, const std::function<void()>& Change) {
    // Runs Change while a temporary session that knows the password is open, although Change
    // itself reaches the file by path and password. An engine error from Change is shown under
    // Code and becomes false.
    TtemporarySession temporary(Prefix, Folder, Password, true);
    try {
        Change();
        return true;
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, Code);
        return false;
    }
}

bool TmyDataBase::PackTable(const QString& Folder, const QString& TableFile, const QString& Password) {
    return MaintainTable(QStringLiteral("tmpSessionPackTable"), Folder, Password, 370,
                         [&] { engine::tablefile::pack(TablePathIn(Folder, TableFile), Password); });
}

// The new password comes before the current one here, but rekey takes the current one first. The
// session also gets the current one, since the file is still keyed with it when the work begins.
bool TmyDataBase::ProtectTable(const QString& Folder, const QString& TableFile, const QString& NewPassword,
                               const QString& Password) {
    return MaintainTable(QStringLiteral("tmpSessionAddMP"), Folder, Password, 220, [&] {
        engine::tablefile::rekey(TablePathIn(Folder, TableFile), Password, NewPassword);
    });
}

// False covers both a wrong password and an unusable file, and the messages of TestTable may
// already have been shown by then.
bool TmyDataBase::CanOpenTable(const QString& Folder, const QString& TableFile, const QString& Password) {
    return TestTable(Folder, TableFile, Password) == TtableTest::Opens;
}

// Opens is silent. WrongPassword is only logged, so that the caller can ask for another password
// and call again, as the restore does. Unusable has been told to the person, except for a missing
// file, which is only logged, and for damage whose message was the last one shown.
TmyDataBase::TtableTest TmyDataBase::TestTable(const QString& Folder, const QString& TableFile,
                                               const QString& Password,
                                               engine::tablefile::CheckAccess Access) {
    using engine::FileState;
    TtemporarySession temporary(QStringLiteral("tmpSession"), Folder, Password, false);
    const QString path = TablePathIn(Folder, TableFile);
    // The company list is small and read at every start: it is checked whole.
    const bool companyList = TableFile.compare(CompanyListTable, Qt::CaseInsensitive) == 0;
    engine::FileCheck result = engine::tablefile::check(
        path, Password, engine::tablefile::tableNameOf(TableFile),
        companyList ? engine::tablefile::CheckDepth::Integrity : engine::tablefile::CheckDepth::Tables,
        Access);
    if (result.state == FileState::Opens)
        return TtableTest::Opens;
    AppendErrorLog(QStringLiteral("[0000003104]  ") + result.message);
    if (result.state == FileState::WrongPassword) {
        // The list and the companies' tables are expected to share one password. If it opens a
        // company's users table, the password is right and the list itself is broken, so asking
        // for another would lead nowhere; the result is handled as damage instead.
        if (!companyList || !PasswordOpensCompanyTables(Folder, Password))
            return TtableTest::WrongPassword;
        result.state = FileState::Damaged;
        AppendErrorLog(QStringLiteral("[0000003104]  %1 uszkodzony: klucz tabel firm").arg(TableFile));
    }
    if (result.state == FileState::Missing)
        return TtableTest::Unusable;
    // The text is empty for states that are not about the file's content; those take the
    // locked-database message. When the check names no file, the tested path stands in for it.
    const QString text = TableFileText(result.state, result.file.isEmpty() ? path : result.file);
    if (text.isEmpty()) {
        // A file another program holds or a folder that cannot be read: the person should restart.
        ShowLockedDatabase(result.message);
        return TtableTest::Unusable;
    }
    // Repeated tests of one damaged file show the box once. Only the last message is remembered:
    // damage A, then B, then A again shows three boxes.
    if (DamageShown == result.message)
        return TtableTest::Unusable;
    DamageShown = result.message;
    ui::host().message(nullptr, QGuiApplication::applicationDisplayName(),
                       text + QLatin1Char(' ') + Translate(QStringLiteral("Hasło nie zostało sprawdzone.")) +
                           QLatin1Char(' ') + TableFileRemedyText(result.state),
                       ui::MessageIcon::Warning);
    return TtableTest::Unusable;
}

// Tells a wrong password from a damaged company list by trying the password on the users tables in
// the folders directly under Root.
bool TmyDataBase::PasswordOpensCompanyTables(const QString& Root, const QString& Password) {
    // Each new key salt costs a key derivation, and a wrong password tries them all: a few companies tell.
    constexpr int MostTried = 4;
    int tried = 0;
    const QDir root(Root);
    for (const QString& company :
         root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
        const QString users = root.filePath(company) + QLatin1Char('/') + UsersTable;
        if (!QFileInfo(users).isFile())
            continue;
        if (engine::tablefile::keyOpens(users, Password))
            return true;
        // Only folders with a users table count towards the limit. With six companies, none of
        // which the password opens, the search ends after the fourth in name order and answers
        // false.
        if (++tried == MostTried)
            break;
    }
    return false;
}

// -------------------------------------------------------------------------------------------------------
// Connections and view state

void TmyDataBase::CloseAllDatasets() {
    // Reaches the queries that are direct children of this object; a query with another parent
    // stays open. The restore calls this before it closes the company connection and swaps the
    // table files.
    for (engine::Query* query : findChildren<engine::Query*>(Qt::FindDirectChildrenOnly))
        query->close();
}

// Finds out by running a SELECT of the columns and closing it at once. It uses the shared mySQL
// query, so a result that a caller still has open there is lost.
bool TmyDataBase::ColumnsExist(const QString& TableFile, const QString& Columns) {
    try {
        mySQL.close();
        mySQL.clearSql();
        mySQL.addLine(QStringLiteral("SELECT ") + Columns + QStringLiteral(" FROM ") + TableFile);
        mySQL.open();
        mySQL.close();
        return true;
    } catch (...) {
        // Any failure means no: an unknown column, but also a missing table or one that cannot be
        // opened. The query is closed here too, ready for its next user.
        mySQL.close();
        return false;
    }
}

engine::TswapRecovery RecoverTableSwap(const QString& Folder, engine::TableSwap::WorkFolder Where,
                                       const QStringList& Names) {
    const engine::RecoveredSwap swap = engine::recoverTableSwap(Folder, Where, Names);
    // Only a swap that was carried through or rolled back is logged here. Every other state except
    // Refused returns without a trace.
    if (swap.state == engine::TswapRecovery::Finished || swap.state == engine::TswapRecovery::Undone)
        AppendErrorLog(QStringLiteral("[9999999999]  przerwana wymiana tabel %1: %2")
                           .arg(swap.state == engine::TswapRecovery::Finished ? QStringLiteral("dokończona")
                                                                              : QStringLiteral("cofnięta"),
                                Folder));
    if (swap.state != engine::TswapRecovery::Refused)
        return swap.state;
    AppendErrorLog(
        QStringLiteral("[9999999999]  odrzucono zapis wymiany tabel folderu %1 (%2), odłożono jako %3: %4")
            .arg(Folder, swap.reason, swap.setAside.isEmpty() ? QStringLiteral("-") : swap.setAside,
                 swap.head));
    // With no name to report, the record is still in its place, so the person is asked to delete
    // it; otherwise the message gives the name it was put aside under.
    const QString kept =
        swap.setAside.isEmpty()
            ? Translate(
                  QStringLiteral("Nie udało się odłożyć zapisu: usuń plik .drovana-swap z tego folderu, "
                                 "gdy nikt nie pracuje z danymi."))
            : Translate(QStringLiteral("Zapis odłożono w tym folderze pod nazwą %1.")).arg(swap.setAside);
    ui::host().message(
        nullptr, QGuiApplication::applicationDisplayName(),
        Translate(
            QStringLiteral("W folderze %1 znaleziono zapis przerwanej zamiany plików tabel, którego program "
                           "nie może użyć. Żaden plik nie został przeniesiony ani usunięty."))
                .arg(QDir::toNativeSeparators(Folder)) +
            QLatin1Char(' ') + kept + QLatin1Char(' ') +
            Translate(QStringLiteral("Sprawdź, czy dane w tym folderze są kompletne; jeśli czegoś brakuje, "
                                     "odtwórz je z archiwum.")),
        ui::MessageIcon::Warning);
    return swap.state;
}

// Opens the company and main databases and resets the filters and order of the list views.
// RestoreTables calls it after its swap whether that succeeded or not, so the program has its
// connections again either way.
void TmyDataBase::ConnectCompany() {
    // DatabaseLocation and CompanyFolder must be set before the call: D:/baza/ and f1 give the
    // company path D:/baza/f1.
    MainDatabasePath = StripTrailingBackslash(DatabaseLocation);
    CompanyDatabasePath = MainDatabasePath + QLatin1Char('/') + CompanyFolder;
    try {
        // The order matters: the connection is closed before an interrupted swap moves table
        // files, and opened only once the folder holds one consistent set.
        DatabaseFirma.close();
        // A restore that the program died in.
        RecoverTableSwap(CompanyDatabasePath, engine::TableSwap::WorkFolder::Beside, CompanySwapFiles());
        DatabaseFirma.setParams({QStringLiteral("PATH=") + CompanyDatabasePath});
        DatabaseFirma.open();
        DatabaseMain.close();
        DatabaseMain.setParams({QStringLiteral("PATH=") + MainDatabasePath});
        DatabaseMain.open();
    } catch (const engine::EngineError& e) {
        // The error is shown and the method goes on, so the view filters below are reset even
        // without a connection.
        ShowDatabaseError(e, true, 566);
    }
    try {
        // L and H lie just outside the year, so every date from Y0101 to Y1231 passes.
        const int year = os::today().year();
        // Dates are numbers of the form yyyymmdd: for 2024 the limits are 20240000 and 20241300,
        // around 20240101 and 20241231.
        const QString low = QString::number(year * 10000);
        const QString high = QString::number(year * 10000 + 1300);
        const QString date = QStringLiteral("AND DATA > %1 AND DATA < %2").arg(low, high);
        // A period must lie wholly inside the year: with 2024, one from 20231220 to 20240105 fails
        // the lower limit and is left out.
        const QString fromTo = QStringLiteral("AND DATAOD > %1 AND DATADO < %2").arg(low, high);
        // Zero stands for no purchase date, and such rows stay visible in every year. The
        // inclusive limits admit nothing extra, since neither limit is a real date.
        const QString purchase =
            QStringLiteral("AND (DATAZAKUPU=0 OR (DATAZAKUPU >= %1 AND DATAZAKUPU <= %2))").arg(low, high);
        const QString issue = QStringLiteral("AND DATAWYST > %1 AND DATAWYST < %2").arg(low, high);

        for (const TregisterData& r : RegisterData()) {
            if (r.View.Name.isEmpty())
                continue;
            TqueryParam& p = Param(r.View.Name);
            // The view's Period value is the index into this array, so the entries must keep the
            // order of its enumerators. The first, empty entry sets no period limit.
            const QString periods[] = {QString(), date, fromTo, purchase, issue};
            p.PeriodFilter = periods[int(r.View.Period)];
            p.ReportFilter.clear();
            if (r.View.NoVehicle) {
                // The fuel logs show nothing until a vehicle is chosen, always in date order.
                p.VehicleFilter = QStringLiteral("AND IDPOJAZD=-1");
                // Skips the rest of the loop, so the order field and direction of these views stay
                // as they were.
                continue;
            }
            p.VehicleFilter.clear();
            // Only the cost list takes the fuel, cost-centre and road-card filters.
            if (r.List.Fragments > 3) {
                p.FuelOnlyFilter.clear();
                p.CostCentreFilter.clear();
                p.RoadCardFilter.clear();
            }
            // A view without an order of its own keeps the order field it had; the direction goes
            // back to ascending all the same.
            if (r.View.Order)
                p.OrderField = QString::fromLatin1(r.View.Order);
            p.Ascending = true;
        }

        RefreshVehicleKindLookup();
        RefreshPaymentKindLookup();
    } catch (const std::exception& e) {
        ShowDatabaseError(QString::fromUtf8(e.what()), true, 48);
    }
}

// Gives an empty password when there is no data module yet, so callers need no null test.
QString ReadDbPasswordOf() {
    return myDataBase ? myDataBase->ReadDbPassword() : QString();
}

// Takes the database folder from the registry into DatabaseLocation and tells whether it can be
// used. Missing covers an absent key, an empty location and a folder without the company list; the
// password is tried only on request.
TdatabaseLocation LocateDatabase(bool TestPassword) {
    DatabaseLocation.clear();
    SettleNewDatabase();
    os::RegistryStore registry;
    if (!registry.openKey(DatabaseRegistryKey, false))
        return TdatabaseLocation::Missing;
    DatabaseLocation = registry.readString(QStringLiteral("Location")).value_or(QString());
    const QString folder = StripTrailingBackslash(DatabaseLocation);
    if (folder.isEmpty() || !QFileInfo::exists(folder + QLatin1Char('/') + CompanyListTable))
        return TdatabaseLocation::Missing;
    // Done only after the company list was found, so a wrong location in the registry has nothing
    // deleted from it, and before the test opens a table.
    TmyDataBase::DeleteLockFiles(folder);
    if (!TestPassword)
        return TdatabaseLocation::Found;
    // Without a data module the password cannot be tried, and the caller gets the same answer as
    // for a wrong one.
    if (!myDataBase)
        return TdatabaseLocation::WrongPassword;
    switch (myDataBase->TestTable(folder, CompanyListTable, ReadDbPasswordOf())) {
    case TmyDataBase::TtableTest::Opens:
        return TdatabaseLocation::Found;
    case TmyDataBase::TtableTest::WrongPassword:
        return TdatabaseLocation::WrongPassword;
    case TmyDataBase::TtableTest::Unusable:
        break;
    }
    return TdatabaseLocation::Unusable;
}
