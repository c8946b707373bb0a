// The archive's description file, the copies into an archive and the restore.

#include "core/uArchiwum.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uPromptForm.h"
#include "core/uQuestionForm.h"
#include "core/uResourceTranslator.h"
#include "core/uTabele.h"
#include "core/uUpgrade.h"
#include "platform/engine/EngineError.h"
#include "platform/engine/TableFile.h"
#include "platform/engine/TableSwap.h"
#include "platform/os/TextEncoding.h"
#include "platform/ui/Host.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QSaveFile>
#include <algorithm>
#include <memory>
#include <optional>

namespace {

constexpr int NameField = 100;
constexpr int DateField = 10;
constexpr int DateOffset = 1 + NameField;
// Archives of companies older than the LPG fuel log lack it; an archive of a later layout without it keeps
// the company's own.
const QString OptionalTable = QStringLiteral("zuzycielpg.DB");

QString PathIn(const QString& Folder, const QString& File) {
    return Folder + QLatin1Char('/') + File;
}

// A failed file operation in the person's words; Form names the side ("Folder firmy %1: %2.").
QString SystemFailureText(const QString& Form, const QString& Path, int Code) {
    return Translate(Form).arg(QDir::toNativeSeparators(Path), SystemErrorText(Code));
}

// No archive of a later layout holds more tables this one lacks, and each file looked into may cost a key
// derivation.
constexpr int MaxUnknownTableFiles = 8;

// The regular files "*.DB" of an archive folder that are no tables of this layout.
QStringList UnknownTableFiles(const QString& Folder) {
    QStringList unknown;
    for (const QString& name : QDir(Folder).entryList(
             {QStringLiteral("*.DB")}, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name))
        if (!TableNames.contains(name, Qt::CaseInsensitive))
            unknown << name;
    return unknown;
}

} // namespace

// -------------------------------------------------------------------------------------------------------
// archiwum.bak

QStringList ArchiveFiles() {
    return QStringList(CompanyTableNames()) << ArchiveDescriptionFile;
}

QByteArray ArchiveRecordBytes(const TarchiveRecord& Record) {
    QByteArray bytes(ArchiveRecordSize, '\0');
    const QByteArray name = os::encodeWindows1250(Record.Name).left(NameField);
    const QByteArray date = os::encodeWindows1250(Record.Date).left(DateField);
    bytes[0] = char(name.size());
    bytes.replace(1, name.size(), name);
    bytes[DateOffset] = char(date.size());
    bytes.replace(DateOffset + 1, date.size(), date);
    return bytes;
}

TarchiveDescription ReadArchiveRecord(const QString& FileName, TarchiveRecord& Record) {
    Record = {QString(), EmptyDateText};
    const QFileInfo info(FileName);
    if (!info.exists() && !info.isSymLink())
        return TarchiveDescription::Missing;
    QFile file(FileName);
    // Only a regular file is opened: a pipe under that name would never answer.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return TarchiveDescription::Damaged;
    const QByteArray bytes = file.read(ArchiveRecordSize + 1);
    if (bytes.size() != ArchiveRecordSize)
        return TarchiveDescription::Damaged;
    const int nameLength = quint8(bytes[0]);
    const int dateLength = quint8(bytes[DateOffset]);
    if (nameLength > NameField || dateLength > DateField)
        return TarchiveDescription::Damaged;
    Record.Name = os::decodeWindows1250(bytes.mid(1, nameLength));
    Record.Date = os::decodeWindows1250(bytes.mid(DateOffset + 1, dateLength));
    return TarchiveDescription::Read;
}

bool WriteArchiveRecord(const QString& FileName, const TarchiveRecord& Record) {
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = ArchiveRecordBytes(Record);
    return file.write(bytes) == bytes.size() && file.commit();
}

// -------------------------------------------------------------------------------------------------------
// Creating an archive

bool TfArchiwum::WriteArchive(const QString& Folder, const TarchiveRecord& Record, QString& Reason) {
    const QString company = StripTrailingBackslash(myDataBase->CompanyDatabasePath);
    const QString password = ReadDbPasswordOf();
    std::unique_ptr<ui::Progress> progress =
        ui::host().showProgress(this, Translate(QStringLiteral("Kopiowanie plików")),
                                Translate(QStringLiteral("Tworzenie archiwum, proszę czekać...")), 3);
    // A table that shows damage without being read through is not copied first, however large it is.
    for (const QString& table : TableNames)
        if (const engine::FileCheck shape = engine::tablefile::checkShape(PathIn(company, table));
            shape.state != engine::FileState::Opens) {
            Reason = shape.message;
            return false;
        }
    try {
        // Copied and checked inside the archive folder first; an archive already there is replaced whole or
        // not at all, also when the program dies in between.
        engine::TableSwap swap(Folder, engine::TableSwap::WorkFolder::Inside, ArchiveFiles());
        // Each table as one committed state, copied under its read lock while other users may be writing.
        for (const QString& table : TableNames)
            engine::tablefile::copyCommitted(PathIn(company, table), password, PathIn(swap.staging(), table),
                                             password);
        progress->setValue(1);
        // Checked in full: an archive is told made only when every table of it can be restored.
        for (const QString& table : TableNames) {
            const engine::FileCheck check = engine::tablefile::check(
                PathIn(swap.staging(), table), password, engine::tablefile::tableNameOf(table),
                engine::tablefile::CheckDepth::Integrity);
            if (check.state != engine::FileState::Opens) {
                Reason = check.message;
                return false;
            }
        }
        if (!WriteArchiveRecord(PathIn(swap.staging(), ArchiveDescriptionFile), Record)) {
            Reason = ArchiveDescriptionFile;
            return false;
        }
        progress->setValue(2);
        swap.commit(ArchiveFiles());
    } catch (const engine::EngineError& e) {
        const QString inUse = InUseText(e);
        Reason = !inUse.isEmpty() ? inUse
                 : e.systemCode()
                     ? SystemFailureText(QStringLiteral("Folder archiwum %1: %2."), Folder, e.systemCode())
                     : e.message();
        return false;
    }
    progress->setValue(3);
    return true;
}

// -------------------------------------------------------------------------------------------------------
// Restoring

void TfArchiwum::odtworzClick() {
    if (!questionForm->Ask(Translate(QStringLiteral("Pytanie")),
                           Translate(QStringLiteral("Czy odtworzyć dane ze wskazanego archiwum?"))) ||
        !questionForm->Ask(
            Translate(QStringLiteral("Uwaga")),
            Translate(QStringLiteral("Dotychczasowe dane zostaną bezpowrotnie utracone. Czy mimo "
                                     "to chcesz kontynuować operację odtwarzania danych z "
                                     "archiwum?"))))
        return;
    const QString folder = ArchiveFolder();
    if (!FolderAllowed(folder))
        return;
    // Every refusal below comes before any company file is touched.
    const auto refuse = [](const QString& Reason) {
        infoForm->ShowInfo(Translate(QStringLiteral("Błąd")),
                           (Reason.isEmpty() ? QString() : Reason + QLatin1Char('\n')) +
                               Translate(QStringLiteral("Dane nie zostały odtworzone z archiwum. Dane firmy "
                                                        "pozostały bez zmian.")));
    };
    TarchiveRecord record;
    switch (ReadArchiveRecord(PathIn(folder, ArchiveDescriptionFile), record)) {
    case TarchiveDescription::Missing:
        Tell(QStringLiteral("Informacje"), QStringLiteral("We wskazanym katalogu nie znaleziono archiwum."));
        return;
    case TarchiveDescription::Damaged:
        refuse(Translate(QStringLiteral("Opis archiwum (plik archiwum.bak) jest uszkodzony.")));
        return;
    case TarchiveDescription::Read:
        break;
    }
    QStringList tables;
    QStringList absent;
    for (const QString& table : TableNames) {
        const QFileInfo file(PathIn(folder, table));
        (file.exists() || file.isSymLink() ? tables : absent) << table;
    }
    // An archive made before a table existed lacks it: its youngest table tells its layout, and only the
    // tables younger than that may be missing. The upgrade brings such an archive's tables up to date.
    LayoutVersion layout = LayoutOfTables(tables);
    const auto refuseMissing = [&] {
        QStringList missing;
        for (const QString& table : std::as_const(absent))
            if (TableLayoutOf(table).since <= layout &&
                table.compare(OptionalTable, Qt::CaseInsensitive) != 0)
                missing << table;
        if (!missing.isEmpty())
            refuse(Translate(QStringLiteral("W archiwum brakuje plików:")) + QLatin1Char(' ') +
                   missing.join(QStringLiteral(", ")));
        return !missing.isEmpty();
    };
    if (refuseMissing())
        return;
    // A restore only reads the archive. A crash's journal beside one of its tables would be rolled back into
    // it, and through a hard link into any file it shares: such an archive is refused before a table of it is
    // opened.
    for (const QString& table : std::as_const(tables)) {
        const QString journal = table + QStringLiteral("-journal");
        const QFileInfo file(PathIn(folder, journal));
        if (file.exists() || file.isSymLink()) {
            refuse(Translate(QStringLiteral("Obok tabeli %1 w archiwum leży plik dziennika %2: archiwum jest "
                                            "niedokończone albo zostało zmienione. Wskaż inne archiwum."))
                       .arg(table, journal));
            return;
        }
    }

    using Test = TmyDataBase::TtableTest;
    QString archivePassword = ReadDbPasswordOf();
    const auto asFound = engine::tablefile::CheckAccess::AsFound;
    Test test = myDataBase->TestTable(folder, UsersTable, archivePassword, asFound);
    while (test == Test::WrongPassword) {
        promptForm->PasswordMode = true;
        const bool typed = promptForm->Execute(
            Translate(QStringLiteral("Informacje")),
            Translate(QStringLiteral("Proszę podać hasło bazy danych, z której pochodzi archiwum")),
            QString());
        archivePassword = promptForm->wynik->text();
        promptForm->wynik->clear();
        if (!typed)
            return;
        test = myDataBase->TestTable(folder, UsersTable, archivePassword, asFound);
        if (test == Test::WrongPassword)
            Tell(QStringLiteral("Informacja"), QStringLiteral("Podane hasło jest niepoprawne."));
    }
    if (test == Test::Unusable) {
        refuse({}); // the test told what is wrong with the file
        return;
    }
    for (const QString& table : std::as_const(tables)) {
        if (table == UsersTable)
            continue;
        test = myDataBase->TestTable(folder, table, archivePassword, asFound);
        if (test == Test::WrongPassword) {
            Tell(QStringLiteral("Błąd"),
                 QStringLiteral("Pliki archiwum są niespójne. Podane hasło nie pasuje do niektórych plików "
                                "archiwum. Prawdopodobną przyczyną jest niepowołana ingerencja użytkownika w "
                                "archiwum."));
            return;
        }
        if (test == Test::Unusable) {
            refuse({});
            return;
        }
    }
    // A table of the archive's password that this layout does not know comes from a later version, whose
    // company this one cannot give back whole. A file of another kind or password is none of the archive's.
    const QStringList unknown = UnknownTableFiles(folder);
    if (unknown.size() > MaxUnknownTableFiles) {
        refuse(Translate(QStringLiteral("W katalogu archiwum jest więcej niż %1 plików .DB, które nie są "
                                        "tabelami archiwum. Przenieś archiwum do osobnego katalogu."))
                   .arg(MaxUnknownTableFiles));
        return;
    }
    for (const QString& name : unknown)
        if (engine::tablefile::check(PathIn(folder, name), archivePassword,
                                     engine::tablefile::tableNameOf(name),
                                     engine::tablefile::CheckDepth::Tables, asFound)
                .state == engine::FileState::Opens) {
            refuse(Translate(QStringLiteral("Archiwum pochodzi z nowszej wersji programu: zawiera tabelę %1, "
                                            "której ta wersja programu nie zna. Odtwórz je w nowszej wersji "
                                            "programu."))
                       .arg(name));
            return;
        }
    // The tables tell their layout too: an archive of a layout whose tables are not all there is refused,
    // naming them, rather than restored as an older one with those tables empty.
    for (const QString& table : std::as_const(tables))
        try {
            layout = std::max(layout, LayoutShownBy(table, engine::tablefile::schemaOf(PathIn(folder, table),
                                                                                       archivePassword)));
        } catch (const engine::EngineError& e) {
            refuse(e.message());
            return;
        }
    if (refuseMissing())
        return;
    const bool younger = std::any_of(absent.begin(), absent.end(), [&](const QString& Table) {
        return TableLayoutOf(Table).since > layout;
    });
    RestoreTables(folder, tables, archivePassword, younger ? layout : LayoutVersion::Current);
}

void TfArchiwum::RestoreTables(const QString& Folder, const QStringList& Tables,
                               const QString& ArchivePassword, LayoutVersion Layout) {
    const QString password = ReadDbPasswordOf();
    const bool rekeyed = ArchivePassword != password;
    const QString company = StripTrailingBackslash(myDataBase->CompanyDatabasePath);
    std::unique_ptr<ui::Progress> progress = ui::host().showProgress(
        this, Translate(QStringLiteral("Kopiowanie plików")),
        Translate(QStringLiteral("Odtwarzanie danych z archiwum, proszę czekać...")), int(Tables.size()) + 3);
    int done = 0;
    const auto fail = [&progress](const QString& Text, const QString& Reason) {
        progress.reset();
        infoForm->ShowInfo(Translate(QStringLiteral("Błąd")),
                           Translate(Text) + (Reason.isEmpty() ? QString() : QStringLiteral("\r") + Reason) +
                               QStringLiteral("\r") +
                               Translate(QStringLiteral("Dane firmy pozostały bez zmian.")));
    };
    const QString copyFailed = QStringLiteral("Nie udało się odtworzyć danych z archiwum. Spróbuj wykonać "
                                              "operację ponownie.");
    // Everything written before the swap lies in the company's folder (its work folder is on the company's
    // file system): a failure there is the company side's.
    const auto companySide = [&company](const engine::EngineError& e) {
        return e.systemCode()
                   ? SystemFailureText(QStringLiteral("Folder firmy %1: %2."), company, e.systemCode())
                   : e.message();
    };

    // Copied and re-keyed beside the company; the company's files change only in the swap at the end, which
    // the next connect of the company carries through when the program dies in it.
    std::optional<engine::TableSwap> swap;
    try {
        swap.emplace(company, engine::TableSwap::WorkFolder::Beside, CompanySwapFiles());
    } catch (const engine::EngineError& e) {
        fail(copyFailed, companySide(e));
        return;
    }
    const QString staging = swap->staging();
    // Read as found, and keyed with the company's password in the same copy.
    for (const QString& table : Tables) {
        const QString archived = PathIn(Folder, table);
        try {
            engine::tablefile::copyCommitted(archived, ArchivePassword, PathIn(staging, table), password,
                                             engine::tablefile::CheckAccess::AsFound);
        } catch (const engine::EngineError& e) {
            LogDatabaseError(e, 220);
            fail(copyFailed,
                 !e.systemCode() ? e.message()
                 : e.message().contains(archived)
                     ? SystemFailureText(QStringLiteral("Plik archiwum %1: %2."), archived, e.systemCode())
                     : companySide(e));
            return;
        }
        progress->setValue(++done);
    }
    // The copies are what the company gets: each is checked in full, so that a table the archive holds
    // damaged is refused before anything moves.
    for (const QString& table : Tables) {
        const engine::FileCheck check =
            engine::tablefile::check(PathIn(staging, table), password, engine::tablefile::tableNameOf(table),
                                     engine::tablefile::CheckDepth::Integrity);
        if (check.state != engine::FileState::Opens) {
            fail(copyFailed, Translate(QStringLiteral("Tabela %1 w archiwum jest uszkodzona.")).arg(table) +
                                 QLatin1Char(' ') + check.message);
            return;
        }
    }
    progress->setValue(++done);

    // An archive of an older release gives its texts the Polish collation in the schema and lacks the
    // indexes; the company's tables compare them as bytes since 1.0.11 and have the indexes of their layout,
    // and its folder carries the markers of that layout (an archive of an older layout takes the rest from
    // the upgrade).
    try {
        engine::Database staged(TmyDataBase::DefaultSession());
        staged.setParams({QStringLiteral("PATH=") + staging});
        staged.open();
        for (const QString& table : Tables) {
            staged.makeTextColumnsBinary(table);
            staged.attachTables({engine::tablefile::tableNameOf(table)});
            for (const QString& statement : CreateIndexStatements(table, Layout))
                staged.exec(statement);
        }
    } catch (const engine::EngineError& e) {
        fail(copyFailed, companySide(e));
        return;
    }
    // The tables younger than the archive go in the same swap, as the upgrade creates them: none of the
    // company's rows stays beside the archive's. Only the LPG fuel log that an archive lacks stays the
    // company's own.
    QStringList fresh;
    for (const QString& table : CompanyTableNames())
        if (!Tables.contains(table) && TableLayoutOf(table).since > Layout && table != OptionalTable)
            fresh << table;
    if (!fresh.isEmpty()) {
        TcompanyUpgrade upgrade = LoggedInCompanyUpgrade();
        for (const QString& table : std::as_const(fresh))
            if (upgrade.StageTemplateTable(staging, table).isEmpty()) {
                fail(copyFailed, table);
                return;
            }
    }

    myDataBase->CloseAllDatasets();
    myDataBase->DatabaseFirma.close();
    // The markers of the versions younger than the archive go in the swap: a cut anywhere leaves the company
    // as it was with every marker, or the archive's tables without those markers, which the upgrade then
    // brings up to date.
    QString failure;
    try {
        swap->commit(Tables + fresh, UpgradeMarkersAfter(Layout));
    } catch (const engine::EngineError& e) {
        failure = e.category() == engine::ErrorCategory::FileInUse ? CompanyFilesInUseText() : companySide(e);
        AppendErrorLog(QStringLiteral("[0000000220]  ") + e.message());
    }
    swap.reset();
    // The lists and lookups start afresh, as after a login.
    myDataBase->ConnectCompany();
    progress->setValue(++done);
    if (!failure.isEmpty()) {
        fail(copyFailed, failure);
        return;
    }
    progress.reset();
    Tell(QStringLiteral("Informacje"),
         rekeyed
             ? QStringLiteral("Operacja przebiegła pomyślnie. Dane zostały odtworzone z archiwum i przyjęły "
                              "hasło bieżącej bazy danych. Przy ponownej archiwizacji pliki zabezpieczone "
                              "będą bieżącym hasłem bazy.")
             : QStringLiteral("Operacja przebiegła pomyślnie. Dane zostały odtworzone z archiwum."));
    if (Layout != LayoutVersion::Current)
        UpgradeCompanyDatabase();
}
