#include "core/uUpgrade.h"

#include "core/uTemplateWriter.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uInstallSettings.h"
#include "core/uResourceTranslator.h"
#include "core/uTabele.h"
#include "core/uTemplateWriter.h"
#include "platform/engine/EngineError.h"
#include "platform/engine/FolderFiles.h"
#include "platform/engine/TableFile.h"
#include "platform/os/Folders.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

using V = LayoutVersion;

constexpr qint64 StepDoneCode = 9999999999;

// A log line of the upgrade: the code as 10 digits, then the text.
QString CodedLine(qint64 Code, const QString& Text) {
    return QStringLiteral("[%1]  ").arg(Code, 10, 10, QLatin1Char('0')) + Text;
}

void LogLine(qint64 Code, const QString& Text) {
    AppendErrorLog(CodedLine(Code, Text));
}

void ShowError(const QString& Text) {
    if (infoForm)
        infoForm->ShowInfo(Translate(QStringLiteral("Błąd")), Text);
}

void ShowNotice(const QString& Text) {
    if (infoForm)
        infoForm->ShowInfo(Translate(QStringLiteral("Informacja")), Text);
}

// The company tables that first appear in that layout, in the fixed order.
QStringList TablesAddedIn(LayoutVersion Version) {
    QStringList tables;
    for (const QString& table : CompanyTableNames())
        if (TableLayoutOf(table).since == Version)
            tables << table;
    return tables;
}

// The company tables that get indexes in that layout, in the fixed order.
QStringList TablesIndexedIn(LayoutVersion Version) {
    QStringList tables;
    for (const QString& table : CompanyTablesAt(Version)) {
        const QList<TableIndex>& indexes = TableLayoutOf(table).indexes;
        if (std::any_of(indexes.begin(), indexes.end(),
                        [Version](const TableIndex& index) { return index.since == Version; }))
            tables << table;
    }
    return tables;
}

// A column type in the words of the old engine's ALTER TABLE, which the engine maps to its own types.
QString LegacyType(const TableColumn& Column) {
    switch (Column.type) {
    case engine::ColumnType::Text:
    case engine::ColumnType::TextKey:
        return QStringLiteral("CHAR(%1)").arg(Column.width);
    case engine::ColumnType::Number:
        return QStringLiteral("FLOAT");
    default:
        return QStringLiteral("INTEGER");
    }
}

// The work folders of the steps ("XXXXXX" being random) and the lock of the company's upgrade, in the
// company folder.
const QByteArray StagingPrefix = ".upgrade-";
constexpr qsizetype StagingNameSize = 15;
const QByteArray LockName = ".upgrade.lock";

// Held while one step works, so that two computers logging in to the company at once do each step once:
// the second waits, then finds it done. A step shows its boxes once it has let go of it. The holder
// removes the file when it lets go; one that outlived a dead holder is taken over. Where no lock can be
// made (a read-only folder, a file system without locks) the step runs unlocked, as it always did.
class TupgradeLock {
public:
    explicit TupgradeLock(const QString& Company) : folder(engine::detail::openFolder(Company)) {
        for (int attempt = 0; folder && attempt < 100; ++attempt) {
            engine::detail::Fd file(::openat(folder.get(), LockName.constData(),
                                             O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644));
            struct stat locked {};
            if (!file || ::fstat(file.get(), &locked) != 0 || !S_ISREG(locked.st_mode) ||
                ::flock(file.get(), LOCK_EX) != 0)
                return;
            // The holder before may have removed the name while this one waited.
            struct stat named {};
            if (::fstatat(folder.get(), LockName.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                named.st_dev == locked.st_dev && named.st_ino == locked.st_ino) {
                held = std::move(file);
                return;
            }
        }
    }
    ~TupgradeLock() {
        if (held)
            ::unlinkat(folder.get(), LockName.constData(), 0);
    }
    TupgradeLock(const TupgradeLock&) = delete;
    TupgradeLock& operator=(const TupgradeLock&) = delete;

private:
    engine::detail::Fd folder;
    engine::detail::Fd held;
};

// Creates the marker and syncs it and the folder: a version is done only once its marker survives a cut.
bool WriteMarker(const QString& Company, const QString& Marker) {
    const engine::detail::Fd folder = engine::detail::openFolder(Company);
    const engine::detail::Fd file(folder ? ::openat(folder.get(), QFile::encodeName(Marker).constData(),
                                                    O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK,
                                                    0644)
                                         : -1);
    return file && ::fsync(file.get()) == 0 && ::fsync(folder.get()) == 0;
}

void Exec(engine::Query& Query, const QStringList& Lines, const QVariantList& Values = {}) {
    Query.close();
    Query.setSql(Lines);
    for (int i = 0; i < Values.size(); ++i)
        Query.param(i).setValue(Values[i]);
    Query.execSql();
}

} // namespace

// One version step: its success flag, the lock of the upgrade, the new tables keyed but not yet in place,
// the transaction of its statements, the failures it shows once it has let go of the lock and the success
// lines that are logged only once the whole version has taken effect.
class TcompanyUpgrade::TversionRun {
public:
    // SqlTables: every table the version's statements change (attached before the transaction begins).
    TversionRun(TcompanyUpgrade& Upgrade, LayoutVersion Version, qint64 FailureCode, QStringList SqlTables)
        : upgrade(Upgrade), marker(UpgradeMarkerOf(Version)),
          version(marker.mid(QStringLiteral("update").size())), failureCode(FailureCode),
          sqlTables(std::move(SqlTables)) {}

    // True, with the upgrade's lock held, when the marker is missing also once another computer's run of
    // the version has ended.
    bool Needed() {
        if (QFileInfo::exists(PathOf(marker)))
            return false;
        lock.emplace(upgrade.CompanyPath);
        if (!QFileInfo::exists(PathOf(marker)))
            return true;
        lock.reset();
        return false;
    }
    bool Exists(const QString& Table) const { return QFileInfo::exists(PathOf(Table)); }

    // A plain copy of the table file under the extension, made once: an existing backup is kept.
    void Backup(const QString& Table, const QString& Extension, qint64 SuccessCode, qint64 FailureCode) {
        if (!ok)
            return;
        const QString name = engine::tablefile::tableNameOf(Table) + Extension;
        if (QFileInfo::exists(PathOf(name)))
            return;
        if (upgrade.CopyFile(PathOf(Table), PathOf(name))) {
            LogLine(SuccessCode, Translate(QStringLiteral("plik")) + QLatin1Char(' ') + name +
                                     QLatin1Char(' ') + Translate(QStringLiteral("utworzony")));
            return;
        }
        const QString text =
            Translate(QStringLiteral("Nie udało się stworzyć kopii zbioru")) + QLatin1Char(' ') + name;
        failures.push_back([text] { ShowError(text + QLatin1Char('.')); });
        LogLine(FailureCode, text);
        ok = false;
    }

    // A table missing in the folder, from the templates; after the first one that fails no other is tried.
    void NewTable(const QString& Table, const QString& SuccessText, qint64 SuccessCode, qint64 FailureCode) {
        if (!ok || Exists(Table))
            return;
        if (!staging)
            staging = std::make_unique<QTemporaryDir>(upgrade.StagingTemplate());
        const QString staged =
            staging->isValid() ? upgrade.StageTemplateTable(staging->path(), Table) : QString();
        if (staged.isEmpty()) {
            FailTable(Table, FailureCode);
            return;
        }
        stagedTables.append({staged, Table, FailureCode});
        pending << CodedLine(SuccessCode, Translate(SuccessText) + QLatin1Char(' ') + Table);
    }

    void NewTables(LayoutVersion Version, const QString& SuccessText, qint64 SuccessCode,
                   qint64 FailureCode) {
        for (const QString& table : TablesAddedIn(Version))
            NewTable(table, SuccessText, SuccessCode, FailureCode);
    }

    // Statements inside the version's transaction; an engine error is reported with ErrorCode.
    bool Sql(int ErrorCode, const std::function<void(engine::Query&)>& Statements) {
        if (!ok)
            return false;
        engine::Query& query = upgrade.DataModule.mySQL;
        try {
            if (!transaction) {
                QStringList present;
                for (const QString& table : sqlTables)
                    if (Exists(table))
                        present << table;
                transaction.emplace(upgrade.DataModule.DatabaseFirma, present);
            }
            Statements(query);
            query.close();
            return true;
        } catch (const engine::EngineError& e) {
            query.close();
            DatabaseFailure(e, ErrorCode);
            return false;
        }
    }

    // The columns the version adds to the table, unless TestColumn shows they are there; true when they
    // were added now.
    bool NewColumns(const QString& Table, const QString& TestColumn, const QString& SuccessText,
                    qint64 SuccessCode, int ErrorCode, V Version) {
        if (!ok || upgrade.DataModule.ColumnsExist(Table, TestColumn))
            return false;
        QStringList lines{QStringLiteral("ALTER TABLE ") + engine::tablefile::tableNameOf(Table)};
        const QList<TableColumn> columns = ColumnsAddedIn(Table, Version);
        for (int i = 0; i < columns.size(); ++i)
            lines << QStringLiteral("ADD %1 %2%3")
                         .arg(columns[i].name, LegacyType(columns[i]),
                              i + 1 < columns.size() ? QStringLiteral(",") : QString());
        if (!Sql(ErrorCode, [&lines](engine::Query& q) { Exec(q, lines); }))
            return false;
        Logged(SuccessCode, Translate(SuccessText));
        return true;
    }

    // Rebuilds the tables of Db that still compare their texts in Polish order (see UpgradeTo1011).
    void BinaryTexts(engine::Database& Db, const QStringList& Tables, qint64 SuccessCode, int ErrorCode) {
        for (const QString& table : Tables) {
            if (!ok)
                return;
            try {
                if (Db.tableFilePath(engine::tablefile::tableNameOf(table)).isEmpty())
                    continue;
                if (Db.makeTextColumnsBinary(table))
                    Logged(SuccessCode,
                           Translate(QStringLiteral("przebudowano zbiór")) + QLatin1Char(' ') + table);
            } catch (const engine::EngineError& e) {
                DatabaseFailure(e, ErrorCode);
            }
        }
    }

    // A success line, logged once the version has taken effect.
    void Logged(qint64 Code, const QString& Text) { pending << CodedLine(Code, Text); }

    // Puts the new tables in place and commits, then writes the marker; undoes all of it on any failure
    // before the commit. A cut between the commit and the marker runs the version again at the next login,
    // where each sub-step finds what the commit did.
    void Finish() {
        QStringList placed;
        for (const TstagedTable& table : std::as_const(stagedTables)) {
            if (!ok)
                break;
            if (QFile::rename(table.staged, PathOf(table.name)))
                placed << PathOf(table.name);
            else
                FailTable(table.name, table.failureCode);
        }
        // Gone before the version is done, so that no cut leaves it behind a finished version.
        staging.reset();
        if (ok && transaction) {
            try {
                transaction->commit();
            } catch (const engine::EngineError& e) {
                DatabaseFailure(e, int(failureCode));
            }
        }
        transaction.reset();
        if (!ok)
            for (const QString& path : std::as_const(placed))
                QFile::remove(path);
        else if (!WriteMarker(upgrade.CompanyPath, marker))
            ok = false;
        lock.reset();
        for (const std::function<void()>& failure : std::as_const(failures))
            failure();
        if (!ok) {
            LogLine(failureCode, Translate(QStringLiteral("Nieudana próba aktualizacji do wersji")) +
                                     QLatin1Char(' ') + version);
            ShowError(
                Translate(QStringLiteral("Podczas próby aktualizacji wystąpił błąd. Aktualizacja zakończyła "
                                         "się niepowodzeniem. Zgłoś problem u producenta.")));
            return;
        }
        for (const QString& line : std::as_const(pending))
            AppendErrorLog(line);
        LogLine(StepDoneCode, Translate(QStringLiteral("baza danych zaktualizowana do wersji")) +
                                  QLatin1Char(' ') + version);
        ShowNotice(Translate(QStringLiteral("Baza danych zaktualizowana do wersji")) + QLatin1Char(' ') +
                   version + QLatin1Char('.'));
    }

private:
    struct TstagedTable {
        QString staged;
        QString name;
        qint64 failureCode;
    };

    QString PathOf(const QString& Name) const { return upgrade.CompanyPath + QLatin1Char('/') + Name; }

    void FailTable(const QString& Table, qint64 FailureCode) {
        const QString text =
            Translate(QStringLiteral("Nie udało się stworzyć tabeli")) + QLatin1Char(' ') + Table;
        failures.push_back([text] { ShowError(text); });
        LogLine(FailureCode, text);
        ok = false;
    }

    // Its box waits until the transaction and the lock are let go; it logs then, before the version's
    // failure line.
    void DatabaseFailure(const engine::EngineError& Error, int Code) {
        failures.push_back([Error, Code] { ShowDatabaseError(Error, true, Code); });
        ok = false;
    }

    TcompanyUpgrade& upgrade;
    const QString marker;
    const QString version;
    const qint64 failureCode;
    const QStringList sqlTables;
    bool ok = true;
    std::optional<TupgradeLock> lock;
    std::unique_ptr<QTemporaryDir> staging;
    QList<TstagedTable> stagedTables;
    std::optional<engine::Transaction> transaction;
    std::vector<std::function<void()>> failures;
    QStringList pending;
};

TcompanyUpgrade::TcompanyUpgrade(TmyDataBase& Module, const QString& Company, const QString& Templates,
                                 QString TemplateKey)
    : DataModule(Module), CompanyPath(StripTrailingBackslash(Company)),
      TemplateFolder(StripTrailingBackslash(Templates)), TemplatePassword(std::move(TemplateKey)),
      DatabasePassword(Module.ReadDbPassword()) {
    FileOperations.SetOperation(&systemOp);
}

void TcompanyUpgrade::Run() {
    RemoveDeadRunFiles();
    AddLpgFuelLog();
    UpgradeTo105();
    UpgradeTo106();
    UpgradeTo107();
    UpgradeTo108();
    UpgradeTo109();
    UpgradeTo1010();
    UpgradeTo1011();
    UpgradeTo1012();
    UpgradeTo1013();
    AddCompanyDataRow();
}

// Reports and the yearly statement read the row, and companies made from older empty templates lack it.
void TcompanyUpgrade::AddCompanyDataRow() {
    engine::Query& query = DataModule.mySQL;
    const auto empty = [&query] {
        query.close();
        query.setSql(QStringLiteral("SELECT COUNT(*) FROM firma.DB"));
        query.open();
        const bool none = query.field(0).asInteger() == 0;
        query.close();
        return none;
    };
    std::optional<engine::EngineError> failure;
    try {
        if (!empty())
            return;
        // Another computer's login may add it meanwhile.
        const TupgradeLock lock(CompanyPath);
        if (!empty())
            return;
        const TcompanyDataRow row = BlankCompanyDataRow();
        QStringList places;
        for (int i = 0; i < row.columns.size(); ++i)
            places << QStringLiteral(":PARAM%1").arg(i);
        Exec(query,
             {QStringLiteral("INSERT INTO firma.DB (") + row.columns.join(QLatin1Char(',')) +
              QStringLiteral(") VALUES (") + places.join(QLatin1Char(',')) + QLatin1Char(')')},
             row.values);
        query.close();
        LogLine(1700001, Translate(QStringLiteral("dodano dane firmy w zbiorze firma.DB")));
    } catch (const engine::EngineError& e) {
        query.close();
        failure = e;
    }
    if (failure)
        ShowDatabaseError(*failure, true, 1700002);
}

QString TcompanyUpgrade::StagingTemplate() const {
    return CompanyPath + QLatin1Char('/') + QString::fromLatin1(StagingPrefix) + QStringLiteral("XXXXXX");
}

// A run that was cut leaves its lock file and may leave a work folder; under the lock no live run has one.
// Only a folder of the steps' shape goes, file by file and by name inside it, never through a link.
void TcompanyUpgrade::RemoveDeadRunFiles() {
    using namespace engine::detail;
    const auto deadRunFiles = [this] {
        QList<QByteArray> found;
        const Fd folder = openFolder(CompanyPath);
        for (const QByteArray& name : entriesOf(folder.get()))
            if (name == LockName || (name.startsWith(StagingPrefix) && name.size() == StagingNameSize &&
                                     kindAt(folder.get(), name) == Entry::Folder))
                found << name;
        return found;
    };
    if (deadRunFiles().isEmpty())
        return;
    const TupgradeLock lock(CompanyPath);
    const Fd folder = openFolder(CompanyPath);
    for (const QByteArray& name : deadRunFiles()) {
        if (name == LockName)
            continue;
        const Fd staging = openFolderAt(folder.get(), name);
        for (const QByteArray& entry : entriesOf(staging.get()))
            if (kindAt(staging.get(), entry) == Entry::File)
                ::unlinkat(staging.get(), entry.constData(), 0);
        if (::unlinkat(folder.get(), name.constData(), AT_REMOVEDIR) != 0)
            LogLine(220,
                    Translate(QStringLiteral("Nie udało się usunąć pozostałości przerwanej aktualizacji:")) +
                        QLatin1Char(' ') + CompanyPath + QLatin1Char('/') + QString::fromLatin1(name) +
                        QStringLiteral(" (") + systemError() + QLatin1Char(')'));
    }
}

bool TcompanyUpgrade::CopyFile(const QString& From, const QString& To) {
    FileOperations.Clear();
    FileOperations.AddSource(From);
    FileOperations.AddDestination(To);
    return FileOperations.Run() == 0;
}

QString TcompanyUpgrade::StageTemplateTable(const QString& Folder, const QString& Table) {
    const QString staged = Folder + QLatin1Char('/') + Table;
    if (!CopyFile(TemplateFolder + QLatin1Char('/') + Table, staged))
        return {};
    // A copy that kept the template password would not open under the company's password.
    if (!DataModule.ProtectTable(Folder, Table, DatabasePassword, TemplatePassword))
        return {};
    return staged;
}

void TcompanyUpgrade::AddLpgFuelLog() {
    const QString table = TablesAddedIn(V::Lpg).constFirst();
    const QString target = CompanyPath + QLatin1Char('/') + table;
    if (QFileInfo::exists(target))
        return;
    bool added = false;
    {
        TupgradeLock lock(CompanyPath);
        if (QFileInfo::exists(target))
            return;
        QTemporaryDir staging(StagingTemplate());
        const QString staged = staging.isValid() ? StageTemplateTable(staging.path(), table) : QString();
        added = !staged.isEmpty() && QFile::rename(staged, target);
    }
    if (!added) {
        ShowError(Translate(QStringLiteral("Nie udało się stworzyć tabeli tankowań Gazu LPG")));
        return;
    }
    ShowNotice(Translate(QStringLiteral("Zaktualizowano bazę danych dla wskazanej firmy. Dodano nową tabelę "
                                        "tankowań Gazu LPG. Funkcjonalność programu została rozszerzona.")));
    LogLine(StepDoneCode,
            Translate(QStringLiteral("Dodano tabelę zuzycielpg.DB")) + QStringLiteral(" DIR=") + CompanyPath);
}

void TcompanyUpgrade::UpgradeTo105() {
    TversionRun run(
        *this, V::V1_0_5, 100001,
        {QStringLiteral("slowniki.DB"), QStringLiteral("pojazdy.DB"), QStringLiteral("stawki.DB")});
    if (!run.Needed())
        return;
    run.Backup(QStringLiteral("pojazdy.DB"), QStringLiteral(".BAK"), 100003, 100002);
    run.Backup(QStringLiteral("stawki.DB"), QStringLiteral(".BAK"), 100005, 100004);
    run.Backup(QStringLiteral("slowniki.DB"), QStringLiteral(".BAK"), 100012, 100011);
    run.NewTables(V::V1_0_5, QStringLiteral("tabela stworzona"), 100007, 100006);

    // Vehicle kinds 5 to 20, named "Inne 1" to "Inne 16". Not again once the version's statements have
    // landed (a cut before its marker): a vehicle may have one of those kinds by then.
    if (!DataModule.ColumnsExist(QStringLiteral("pojazdy.DB"), QStringLiteral("STAWKA")) &&
        run.Sql(100008,
                [](engine::Query& q) {
                    Exec(q, {QStringLiteral("DELETE FROM slowniki.DB WHERE KOD>4 AND IDSLOWNIK='RDPOJ'")});
                }) &&
        run.Sql(100010, [](engine::Query& q) {
            const QString other = Translate(QStringLiteral("Inne"));
            for (int kind = 5; kind <= 20; ++kind)
                Exec(q,
                     {QStringLiteral(
                         "INSERT INTO slowniki.DB(IDSLOWNIK,OPIS,UZUP1) VALUES (:PARAM0,:PARAM1,:PARAM2)")},
                     {QStringLiteral("RDPOJ"), other + QLatin1Char(' ') + QString::number(kind - 4),
                      QString::number(kind)});
        }))
        run.Logged(100009, Translate(QStringLiteral("rodzaje pojazdów zaktualizowane w słowniku")));

    // The payment kind "Karta płatnicza", once, also when it is already there under its translation.
    bool paymentKindAdded = false;
    if (run.Sql(
            100015,
            [&paymentKindAdded](engine::Query& q) {
                const QString card = QStringLiteral("Karta płatnicza");
                bool present = false;
                try {
                    q.close();
                    q.setSql(QStringLiteral("SELECT * FROM slowniki.DB WHERE IDSLOWNIK='RDPLA' AND OPIS IN "
                                            "(:PARAM0,:PARAM1)"));
                    q.param(0).setValue(card);
                    q.param(1).setValue(Translate(card));
                    q.open();
                    present = !q.isEmpty();
                } catch (const engine::EngineError& e) {
                    LogDatabaseError(e, 100015);
                }
                if (present)
                    return;
                Exec(q, {QStringLiteral("INSERT INTO slowniki.DB(IDSLOWNIK,OPIS) VALUES (:PARAM0,:PARAM1)")},
                     {QStringLiteral("RDPLA"), Translate(card)});
                paymentKindAdded = true;
            }) &&
        paymentKindAdded)
        run.Logged(100014, Translate(QStringLiteral("dodano rodzaj płatności: karta")));

    run.NewColumns(QStringLiteral("pojazdy.DB"), QStringLiteral("STAWKA"),
                   QStringLiteral("dodano nowe pole w zbiorze pojazdy.DB"), 100016, 100012, V::V1_0_5);
    run.NewColumns(QStringLiteral("stawki.DB"), QStringLiteral("RDPOJ5"),
                   QStringLiteral("dodano nowe pola w zbiorze stawki.DB"), 100017, 100013, V::V1_0_5);
    run.Finish();
}

void TcompanyUpgrade::UpgradeTo106() {
    const QStringList touched{QStringLiteral("pojazdy.DB"), QStringLiteral("dokumenty.DB"),
                              QStringLiteral("naprawy.DB"), QStringLiteral("opony.DB"),
                              QStringLiteral("terminy.DB"), QStringLiteral("wyposazenie.DB")};
    TversionRun run(*this, V::V1_0_6, 1200027, touched);
    if (!run.Needed())
        return;
    run.Backup(QStringLiteral("pojazdy.DB"), QStringLiteral(".BK2"), 1200002, 1200001);
    run.Backup(QStringLiteral("dokumenty.DB"), QStringLiteral(".BK2"), 1200004, 1200003);
    run.Backup(QStringLiteral("naprawy.DB"), QStringLiteral(".BK2"), 1200006, 1200005);
    if (run.Exists(QStringLiteral("opony.DB")))
        run.Backup(QStringLiteral("opony.DB"), QStringLiteral(".BK2"), 1200008, 1200007);
    if (run.Exists(QStringLiteral("terminy.DB")))
        run.Backup(QStringLiteral("terminy.DB"), QStringLiteral(".BK2"), 1200010, 1200009);
    run.Backup(QStringLiteral("wyposazenie.DB"), QStringLiteral(".BK2"), 1200012, 1200011);

    run.NewColumns(QStringLiteral("pojazdy.DB"), QStringLiteral("NORMAOD"),
                   QStringLiteral("dodano nowe pola w zbiorze pojazdy.DB"), 1200013, 1200014, V::V1_0_6);
    // LICZTERM of the five tables that remind by odometer reading.
    struct TreadingColumn {
        const char* table;
        qint64 success;
        int error;
    };
    for (const TreadingColumn& c :
         {TreadingColumn{"dokumenty.DB", 1200015, 1200016}, TreadingColumn{"naprawy.DB", 1200017, 1200018},
          TreadingColumn{"opony.DB", 1200019, 1200020}, TreadingColumn{"terminy.DB", 1200021, 1200022},
          TreadingColumn{"wyposazenie.DB", 1200023, 1200024}}) {
        const QString table = QString::fromLatin1(c.table);
        run.NewColumns(table, QStringLiteral("LICZTERM"),
                       QStringLiteral("dodano nowe pole w zbiorze ") + table, c.success, c.error, V::V1_0_6);
    }
    run.NewTables(V::V1_0_6, QStringLiteral("dodano tabele"), 1200026, 1200025);
    run.Finish();
}

void TcompanyUpgrade::UpgradeTo107() {
    TversionRun run(
        *this, V::V1_0_7, 1300027,
        {QStringLiteral("pojazdy.DB"), QStringLiteral("naprawy.DB"), QStringLiteral("koszty.DB")});
    if (!run.Needed())
        return;
    run.Backup(QStringLiteral("pojazdy.DB"), QStringLiteral(".BK3"), 1300002, 1300001);
    run.Backup(QStringLiteral("koszty.DB"), QStringLiteral(".BK3"), 1300004, 1300003);
    run.Backup(QStringLiteral("naprawy.DB"), QStringLiteral(".BK3"), 1300006, 1300005);
    if (run.NewColumns(QStringLiteral("pojazdy.DB"), QStringLiteral("NRFLOTY"),
                       QStringLiteral("dodano nowe pola w zbiorze pojazdy.DB"), 1300007, 1300008,
                       V::V1_0_7) &&
        run.Sql(1300008, [](engine::Query& q) {
            Exec(q, {QStringLiteral("UPDATE pojazdy"), QStringLiteral("SET STATUS=0")});
        }))
        run.Logged(1300009, Translate(QStringLiteral("ustawiono domyślny status pojazdu")));
    run.NewColumns(QStringLiteral("naprawy.DB"), QStringLiteral("DONE"),
                   QStringLiteral("dodano nowe pola w zbiorze naprawy.DB"), 1300010, 1300011, V::V1_0_7);
    run.NewColumns(QStringLiteral("koszty.DB"), QStringLiteral("ISFUEL"),
                   QStringLiteral("dodano nowe pola w zbiorze koszty.DB"), 1300012, 1300013, V::V1_0_7);
    run.NewTables(V::V1_0_7, QStringLiteral("dodano tabelę"), 1300015, 1300014);
    run.Finish();
}

void TcompanyUpgrade::UpgradeTo108() {
    TversionRun run(*this, V::V1_0_8, 1400005, {});
    if (!run.Needed())
        return;
    run.NewTable(QStringLiteral("cenypaliw.DB"), QStringLiteral("dodano tabelę"), 1400002, 1400001);
    run.NewTable(QStringLiteral("magazyn.DB"), QStringLiteral("dodano tabelę"), 1400004, 1400003);
    run.Finish();
}

void TcompanyUpgrade::UpgradeTo109() {
    TversionRun run(*this, V::V1_0_9, 1500001, {});
    if (run.Needed())
        run.Finish();
}

void TcompanyUpgrade::UpgradeTo1010() {
    TversionRun run(*this, V::V1_0_10, 1600001, {});
    if (run.Needed())
        run.Finish();
}

// Older tables give their texts the program's Polish collation in the schema, which no other SQLite tool
// knows, so none could check or query them. Each table is rebuilt in a transaction of its own, being whole
// either way, and the version is done once every one is; the database folder's two tables go with it.
void TcompanyUpgrade::UpgradeTo1011() {
    TversionRun run(*this, V::V1_0_11, 1800001, {});
    if (!run.Needed())
        return;
    run.BinaryTexts(DataModule.DatabaseFirma, CompanyTablesAt(V::V1_0_11), 1800002, 1800003);
    run.BinaryTexts(DataModule.DatabaseMain, {CompanyListTable, DistanceTable}, 1800002, 1800003);
    run.Finish();
}

// Indexes on what the lists sort and filter by, so that an ordered list or a month's sum reads a range of a
// large table instead of all of it.
void TcompanyUpgrade::UpgradeTo1012() {
    AddIndexes(V::V1_0_12, 1900001, 1900002, 1900003);
}

// The fuel logs and the fuel prices, which 1.0.12 left to sort whole before their first screen.
void TcompanyUpgrade::UpgradeTo1013() {
    AddIndexes(V::V1_0_13, 2000001, 2000002, 2000003);
}

// One transaction over the tables that get indexes in the version.
void TcompanyUpgrade::AddIndexes(LayoutVersion Version, qint64 FailureCode, qint64 SuccessCode,
                                 int ErrorCode) {
    const QStringList indexed = TablesIndexedIn(Version);
    TversionRun run(*this, Version, FailureCode, indexed);
    if (!run.Needed())
        return;
    for (const QString& table : indexed) {
        // Tables that came from the templates have them already.
        bool added = false;
        if (run.Exists(table) &&
            run.Sql(ErrorCode,
                    [&table, &added, Version](engine::Query& q) {
                        const QString count =
                            QStringLiteral("SELECT COUNT(*) FROM %1.sqlite_master WHERE type = 'index'")
                                .arg(engine::tablefile::tableNameOf(table));
                        const auto indexes = [&] {
                            q.close();
                            q.setSql(count);
                            q.open();
                            return q.field(0).asInteger();
                        };
                        const qint64 before = indexes();
                        for (const QString& statement : CreateIndexStatements(table, Version))
                            Exec(q, {statement});
                        added = indexes() > before;
                    }) &&
            added)
            run.Logged(SuccessCode,
                       Translate(QStringLiteral("dodano indeksy w zbiorze")) + QLatin1Char(' ') + table);
    }
    run.Finish();
}

TcompanyUpgrade LoggedInCompanyUpgrade() {
    QString templatePassword;
    try {
        templatePassword = ReadInstallSettings().TemplatePassword;
    } catch (const InstallSettingsError& e) {
        // Without it no template table can be re-keyed; each one that is needed is reported as it fails.
        LogLine(220, e.message());
    }
    return TcompanyUpgrade(*myDataBase,
                           StripTrailingBackslash(DatabaseLocation) + QLatin1Char('/') + CompanyFolder,
                           os::programDir() + QStringLiteral("/data/") + EmptyCompanyDir, templatePassword);
}

void UpgradeCompanyDatabase() {
    if (myDataBase)
        LoggedInCompanyUpgrade().Run();
}
