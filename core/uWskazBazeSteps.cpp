// The steps of the database dialog: the passwords, the registry, a new or an existing database, adding,
// renaming and deleting a company, and the files of a new database or company.

#include "core/uWskazBaze.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInstallSettings.h"
#include "core/uResourceTranslator.h"
#include "core/uTabele.h"
#include "core/uTemplateWriter.h"
#include "platform/engine/EngineError.h"
#include "platform/engine/TableFile.h"
#include "platform/os/RegistryStore.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Host.h"

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Both texts are kept untranslated and go through Translate only when shown. AskDatabasePassword
// translates its Prompt itself, so callers pass the plain text.
const QString WrongPasswordText =
    QStringLiteral("Niepoprawne hasło dostępu do bazy danych. Spróbuj ponownie.");
const QString DatabasePasswordPrompt = QStringLiteral("Proszę podać hasło dostępu do bazy danych.");

} // namespace

// -------------------------------------------------------------------------------------------------------
// Passwords and the registry

std::optional<QString> TfWskazBaze::AskNewPassword() {
    // Loops until the same password has been entered twice. An empty answer object from either
    // prompt ends the method with nullopt, which lets NewDatabase tell giving up from a password.
    const QString caption = Translate(QStringLiteral("Podaj hasło"));
    for (;;) {
        const std::optional<QString> password = AskMasked(
            caption, Translate(QStringLiteral("Proszę podać nowe, dowolne hasło, które będzie zabezpieczać "
                                              "bazę danych przed niepowołanymi osobami.")));
        if (!password)
            return std::nullopt;
        // The length is checked before the confirmation is asked for: "ab" has size 2 and starts
        // the loop again, "abc" has size 3 and goes on.
        if (password->size() < 3) {
            ShowMessage(QStringLiteral("Informacja"),
                        Translate(QStringLiteral(
                            "Hasło zbyt krótkie. Podać inne hasło zawierające conajmniej 3 znaki.")));
            continue;
        }
        // The password is masked, so a typing error shows only here.
        const std::optional<QString> again =
            AskMasked(caption, Translate(QStringLiteral("Proszę ponownie podać nowe hasło bazy danych.")));
        if (!again)
            return std::nullopt;
        // A mismatch starts again at the first prompt, because nobody can tell which of the two
        // entries held the typing error.
        if (*again == *password)
            return password;
        ShowMessage(QStringLiteral("Uwaga"),
                    Translate(QStringLiteral("Podane hasła różnią się. Spróbuj ponownie.")));
    }
}

// Returns only a password that has opened the company list in Root. The caller gets nullopt both
// when the prompt is given up and when the table is unusable, and in both cases just stops its
// step.
std::optional<QString> TfWskazBaze::AskDatabasePassword(const QString& Root, const QString& Prompt) {
    for (;;) {
        const std::optional<QString> password =
            AskMasked(Translate(QStringLiteral("Podaj hasło")), Translate(Prompt));
        if (!password)
            return std::nullopt;
        // The company list answers for the whole database: CreateDatabaseFiles keys it with the
        // same password as the other tables it makes.
        switch (myDataBase->TestTable(Root, CompanyListTable, *password)) {
        case TmyDataBase::TtableTest::Opens:
            return password;
        // This break leaves the switch, not the loop, so the message below is shown and the prompt
        // comes back.
        case TmyDataBase::TtableTest::WrongPassword:
            break;
        case TmyDataBase::TtableTest::Unusable:
            return std::nullopt; // no password mends the file; the person has been told why
        }
        ShowMessage(QStringLiteral("Uwaga"), Translate(WrongPasswordText));
    }
}

// The password and the location in one save: a registered folder whose password is not stored would not
// open, nor the previous folder under the new password.
bool TfWskazBaze::StoreLocation(const QString& Root, const QString& Password) {
    os::RegistryStore registry;
    registry.beginWrites();
    const bool written = TmyDataBase::WriteDbPassword(registry, Password) &&
                         registry.writeString(QStringLiteral("Location"), StripTrailingBackslash(Root));
    // The password is read back through ReadDbPassword and compared, so true means that the stored
    // form can be read again as well as written. If either write failed, endWrites is not called
    // and the result is false.
    const bool stored = written && registry.endWrites() && myDataBase->ReadDbPassword() == Password;
    if (!stored)
        ShowMessage(QStringLiteral("Błąd"),
                    Translate(QStringLiteral("Nie udało się zapisać położenia bazy danych i jej hasła.")));
    return stored;
}

// -------------------------------------------------------------------------------------------------------
// The steps

void TfWskazBaze::NewDatabase() {
    const QString folder = StripTrailingBackslash(DBDir->text().trimmed());
    if (folder.isEmpty()) {
        ShowMessage(QStringLiteral("Uwaga"),
                    Translate(QStringLiteral("Wskaż położenie plików nowej bazy danych")));
        return;
    }
    // A typed folder must be what the chooser would give: an existing folder, named from the root.
    const QFileInfo typed(folder);
    // A relative path would depend on the working directory of the process, so "baza" is refused
    // even when a folder of that name exists there.
    if (typed.isRelative() || !typed.isDir() || !typed.isWritable()) {
        ShowMessage(QStringLiteral("Uwaga"),
                    Translate(QStringLiteral("Podany katalog nie istnieje lub nie można w nim zapisywać:")) +
                        QStringLiteral(" ") + folder);
        return;
    }
    // Nothing on disk or in the registry has changed up to here or during the question below, so
    // giving up at either point needs no undoing.
    const std::optional<QString> password = AskNewPassword();
    if (!password)
        return;
    // The company list marks a folder as a database; OpenDatabase uses the same test. It decides
    // whether the person is asked about replacing data or about starting in a fresh folder.
    if (QFileInfo::exists(folder + QLatin1Char('/') + CompanyListTable)) {
        if (!AskQuestion(Translate(QStringLiteral(
                "W podanej lokalizacji znajduje się już baza danych. Upewnij się czy nie jest ona używana. "
                "Dane w "
                "istniejącej bazie zostaną zastąpione. Czy napewno chcesz zastąpić istniejącą bazę?"))))
            return;
    } else if (!AskQuestion(Translate(QStringLiteral("Czy napewno stworzyć nową bazę danych w lokalizacji")) +
                            QStringLiteral(" \r") + folder + QStringLiteral(" ?"))) {
        menuClick();
        return;
    }
    const bool sample = cbDEMO->isChecked();
    // The order matters: the location is stored only if the files were made, so the registry is
    // not pointed at a folder whose creation failed. Both calls report their own failure, which is
    // why only the menu follows.
    if (!CreateDatabaseFiles(folder, sample, false, *password) || !StoreLocation(folder, *password)) {
        menuClick();
        return;
    }
    // An empty database has no company yet, so the dialog goes straight on to adding one. Only
    // with the sample data is there a choice.
    bool another = true;
    if (sample) {
        ShowMessage(QStringLiteral("Informacja"), SampleDatabaseText);
        another = AskQuestion(AnotherCompanyQuestion);
    } else {
        ShowMessage(QStringLiteral("Informacja"), EmptyDatabaseText);
    }
    menuClick();
    // Moves the dialog on to the new-company step as if the person had chosen it. PendingPassword
    // hands over the password just set, so that AddCompany need not ask for it again.
    rbNowaFirma->setChecked(true);
    PendingPassword = *password;
    dalejClick();
    if (!another)
        close();
}

void TfWskazBaze::OpenDatabase() {
    // The path is made absolute because it is also what StoreLocation saves, and a saved path must
    // not depend on the working directory of a later run.
    const QString root = QFileInfo(StripTrailingBackslash(lokalizacja->text())).absoluteFilePath();
    if (!QFileInfo::exists(root + QLatin1Char('/') + CompanyListTable))
        return;
    const std::optional<QString> password = AskDatabasePassword(root, DatabasePasswordPrompt);
    // The location changes only after the password has opened the company list there. Until then
    // the registry keeps the previous database.
    if (!password || !StoreLocation(root, *password))
        return;
    ShowMessage(QStringLiteral("Informacja"),
                Translate(QStringLiteral("Wskazano nową lokalizację bazy danych.")));
    FinishStep();
}

// Ends OpenDatabase and AddCompany. RenameCompany and DeleteCompany call menuClick themselves, so
// they go back to the menu in startup mode too.
void TfWskazBaze::FinishStep() {
    if (StartupMode)
        close();
    else
        menuClick();
}

// Common exit for engine errors in the company steps. The session passwords go first, so that a
// failed step leaves none behind. Code tells the places apart: AddCompany passes 320 for the
// duplicate check and 321 for the insert.
void TfWskazBaze::CompanyStepFailed(const QString& Message, int Code) {
    SessionBaza.removeAllPasswords();
    ShowDatabaseError(Message, true, Code);
    menuClick();
}

// Counts the companies that would clash. A null Folder, as RenameCompany passes, compares names
// only; an empty but non-null one would still add the DIR condition. The password must already be
// in SessionBaza, and the caller has to catch EngineError.
int TfWskazBaze::CountCompanies(const QString& Name, const QString& Folder) {
    mySQL.close();
    UseCurrentRoot();
    mySQL.setSql(Folder.isNull()
                     ? QStringLiteral("SELECT COUNT(*) FROM firmy.DB WHERE NAZWA=:PARAM0")
                     : QStringLiteral("SELECT COUNT(*) FROM firmy.DB WHERE NAZWA=:PARAM0 OR DIR=:PARAM1"));
    // The values are bound as parameters, so a quote character in a company name cannot break the
    // statement.
    mySQL.paramByName(QStringLiteral("PARAM0")).setAsString(Name);
    // PARAM1 exists only in the longer statement, so it is set under the same condition that chose
    // that statement.
    if (!Folder.isNull())
        mySQL.paramByName(QStringLiteral("PARAM1")).setAsString(Folder);
    mySQL.open();
    const int count = int(mySQL.field(0).asInteger());
    // mySQL is shared by all the company steps. RenameCompany sets its UPDATE text right after
    // this call without closing the query itself, so it has to be left closed here.
    mySQL.close();
    return count;
}

void TfWskazBaze::AddCompany() {
    const QString name = nowaFirmaNazwa->text();
    const QString folder = nowaFirmaKatalog->text();
    // The folder becomes part of a path: one plain folder name inside the database folder.
    if (CurrentRoot.isEmpty() || !IsNotBlank(name) || !IsNotBlank(folder) || !IsPlainFileName(folder)) {
        ShowMessage(QStringLiteral("Uwaga"),
                    Translate(QStringLiteral("Nazwa firmy lub katalogu niepoprawna.")));
        // A password handed over by NewDatabase is good for one attempt only. After a refused name
        // the next attempt asks for it.
        PendingPassword.clear();
        return;
    }
    // A pending password is used without a test, because NewDatabase has just keyed the tables
    // with it. Empty means that none is waiting.
    QString password = PendingPassword;
    if (password.isEmpty()) {
        const std::optional<QString> typed = AskDatabasePassword(
            CurrentRoot,
            QStringLiteral("W celu dodania nowej firmy proszę podać hasło dostępu do bazy danych."));
        if (!typed)
            return;
        password = *typed;
    }
    PendingPassword.clear();

    // From here on the session holds the password, and each return below must drop it, either
    // directly or through CompanyStepFailed. A new exit has to do the same.
    SessionBaza.addPassword(password);
    try {
        // Name and folder are checked together before any file is written. With a company "A" in
        // folder "F1", adding "B" in "F1" counts 1 and is refused, as two companies would share
        // one set of tables.
        if (CountCompanies(name, folder) > 0) {
            SessionBaza.removeAllPasswords();
            ShowMessage(
                QStringLiteral("Uwaga"),
                Translate(QStringLiteral("Istnieje już firma w podanym katalogu bądź o podanej nazwie.")));
            return;
        }
    } catch (const engine::EngineError& e) {
        CompanyStepFailed(e.message(), 320);
        return;
    }
    // The tables come before the list entry, so the list does not name a company whose files could
    // not be made. CreateDatabaseFiles has already shown the reason when it returns false.
    if (!CreateDatabaseFiles(CurrentRoot + QLatin1Char('/') + folder, false, true, password)) {
        SessionBaza.removeAllPasswords();
        menuClick();
        return;
    }
    try {
        mySQL.close();
        mySQL.setSql(QStringLiteral("INSERT INTO firmy.DB (NAZWA,DIR) VALUES(:PARAM0,:PARAM1)"));
        mySQL.paramByName(QStringLiteral("PARAM0")).setAsString(name);
        mySQL.paramByName(QStringLiteral("PARAM1")).setAsString(folder);
        mySQL.execSql();
    } catch (const engine::EngineError& e) {
        // A company that is not in the list is no company: its new tables go again.
        RemovePlacedFiles();
        CompanyStepFailed(e.message(), 321);
        return;
    }
    SessionBaza.removeAllPasswords();
    ShowMessage(QStringLiteral("Informacja"), NewCompanyText);
    FinishStep();
}

void TfWskazBaze::RenameCompany() {
    if (!AskQuestion(
            Translate(QStringLiteral("Czy napewno zmienić dotychczasową nazwę firmy. Upewnij się czy w tej "
                                     "chwili żaden użytkownik nie pracuje z danymi wskazanej firmy?"))))
        return;
    const QString newName = zmienFirmaNazwa->text();
    if (!IsNotBlank(newName)) {
        ShowMessage(QStringLiteral("Uwaga"), Translate(QStringLiteral("Nazwa firmy niepoprawna.")));
        return;
    }
    const std::optional<QString> password = AskDatabasePassword(CurrentRoot, DatabasePasswordPrompt);
    if (!password)
        return;
    SessionBaza.addPassword(*password);
    try {
        // The current name is in the list as well, so renaming a company to the name it already
        // has counts 1 and is refused like any other duplicate.
        if (CountCompanies(newName, QString()) > 0) {
            SessionBaza.removeAllPasswords();
            ShowMessage(QStringLiteral("Uwaga"),
                        Translate(QStringLiteral("Istnieje już firma o podanej nazwie.")));
            return;
        }
    } catch (const engine::EngineError& e) {
        CompanyStepFailed(e.message(), 322);
        return;
    }
    try {
        // Only the name changes; DIR still points to the same folder, so no file is moved. The row
        // is found by its old name, which relies on the duplicate checks here and in AddCompany to
        // keep names unique.
        mySQL.setSql(QStringLiteral("UPDATE firmy.DB SET NAZWA=:PARAM0 WHERE NAZWA=:PARAM1"));
        mySQL.paramByName(QStringLiteral("PARAM0")).setAsString(newName);
        mySQL.paramByName(QStringLiteral("PARAM1")).setAsString(cbFirmy1->currentText());
        mySQL.execSql();
    } catch (const engine::EngineError& e) {
        CompanyStepFailed(e.message(), 323);
        return;
    }
    SessionBaza.removeAllPasswords();
    ShowMessage(QStringLiteral("Informacja"),
                Translate(QStringLiteral("Zmiana nazwy firmy zakończyło się sukcesem.")));
    menuClick();
}

void TfWskazBaze::DeleteCompany() {
    if (!AskQuestion(Translate(QStringLiteral(
            "Czy napewno usunąć wskazaną firmę? Zgromadzone dane na temat firmy zostaną utracone "
            "bezpowrotnie! "
            "Upewnij się czy w tej chwili żaden z użytkowników nie pracuje na tej w firmie."))))
        return;
    const std::optional<QString> password = AskDatabasePassword(CurrentRoot, DatabasePasswordPrompt);
    if (!password)
        return;
    // The key of the chosen entry is the company's folder, while its text is the name that the
    // DELETE below looks for. The folder is read before the row is gone.
    const QString dir = cbFirmy2->keyValue().toString();
    // Held from before the company leaves the list until its tables are gone: nobody works in them meanwhile.
    std::optional<engine::tablefile::SoleAccess> held;
    try {
        QStringList tables;
        for (const QString& table : TableNames)
            tables << CurrentRoot + QLatin1Char('/') + dir + QLatin1Char('/') + table;
        // A DIR that is not a plain folder name could lead outside the database. Nothing is held
        // for it, and DeleteCompanyTables deletes no files for it either, so such a company only
        // leaves the list.
        if (IsPlainFileName(dir))
            held.emplace(tables);
    } catch (const engine::EngineError& e) {
        // A table in use is an expected case: nothing has been changed yet, so the person is told
        // that the company stays. Other engine errors take the common exit.
        if (e.category() != engine::ErrorCategory::FileInUse) {
            CompanyStepFailed(e.message(), 323);
            return;
        }
        ShowMessage(QStringLiteral("Błąd"), CompanyFilesInUseText() + QStringLiteral("\r") +
                                                Translate(QStringLiteral("Firma nie została usunięta.")));
        menuClick();
        return;
    }
    SessionBaza.addPassword(*password);
    try {
        // The row goes before the files. If this statement fails, the company still has all its
        // tables; if deleting files fails later, DeleteCompanyTables names what is left.
        mySQL.close();
        mySQL.setSql(QStringLiteral("DELETE FROM firmy.DB WHERE NAZWA=:PARAM0"));
        mySQL.paramByName(QStringLiteral("PARAM0")).setAsString(cbFirmy2->currentText());
        mySQL.execSql();
    } catch (const engine::EngineError& e) {
        CompanyStepFailed(e.message(), 323);
        return;
    }
    SessionBaza.removeAllPasswords();
    ShowMessage(QStringLiteral("Informacja"), DeleteCompanyTables(dir));
    menuClick();
}

// Deletes the company tables of the folder Dir of the database and tells exactly what happened. Only
// the tables go; other files, and then the folder with them, stay.
QString TfWskazBaze::DeleteCompanyTables(const QString& Dir) {
    const QString removed = Translate(QStringLiteral("Firma została usunięta."));
    if (!IsPlainFileName(Dir))
        return Translate(QStringLiteral("Firmę usunięto z listy firm. Jej katalog")) + QStringLiteral(" \"") +
               Dir + QStringLiteral("\" ") +
               Translate(
                   QStringLiteral("nie jest podkatalogiem bazy danych, więc nie usunięto żadnych plików."));
    const QString folder = CurrentRoot + QLatin1Char('/') + Dir;
    // Operations and systemOP are shared with CreateDatabaseFiles, so sources left from an earlier
    // run must be cleared, or they would be deleted along with the tables.
    Operations.Clear();
    systemOP->Mode = TFileMode::foDelete;
    // Only tables that exist are queued, so one that is already missing cannot make the run fail.
    for (const QString& table : TableNames)
        if (QFileInfo::exists(folder + QLatin1Char('/') + table))
            Operations.AddSource(folder + QLatin1Char('/') + table);
    const bool failed = Operations.Run() != 0;
    // Copying is the mode the shared object is left in between uses. It is restored before any
    // return, so that deleting does not stay switched on.
    systemOP->Mode = TFileMode::foCopy;
    QStringList remaining;
    // The folder itself decides the outcome, not the result of the run: if one table is still
    // there, it is named in the message. The failed flag only adds the error text.
    for (const QString& table : TableNames)
        if (QFileInfo::exists(folder + QLatin1Char('/') + table))
            remaining << table;
    if (!remaining.isEmpty())
        return Translate(QStringLiteral(
                   "Firmę usunięto z listy firm, ale nie udało się usunąć wszystkich jej tabel. "
                   "W katalogu")) +
               QStringLiteral(" ") + folder + QStringLiteral(" ") +
               Translate(QStringLiteral("pozostały pliki:")) + QStringLiteral(" ") +
               remaining.join(QStringLiteral(", ")) +
               (failed ? QStringLiteral("\r") + systemOP->ErrorText() : QString());
    // QDir::rmdir removes only an empty folder, which is what keeps other files. The second test
    // counts a folder that was already missing as removed.
    if (QDir().rmdir(folder) || !QFileInfo::exists(folder))
        return removed;
    return removed + QStringLiteral(" ") + Translate(QStringLiteral("Jej katalog")) + QStringLiteral(" ") +
           folder + QStringLiteral(" ") +
           Translate(QStringLiteral("pozostał, ponieważ znajdują się w nim jeszcze inne pliki."));
}

// -------------------------------------------------------------------------------------------------------
// Database and company files

bool TfWskazBaze::CreateDatabaseFiles(const QString& Path, bool IncludeSample, bool CompanyMode,
                                      const QString& Password) {
    // The list belongs to one run. Clearing it here keeps a later RemovePlacedFiles from deleting
    // the files of an earlier, successful run.
    PlacedFiles.clear();
    const QString path = QFileInfo(StripTrailingBackslash(Path)).absoluteFilePath();
    // A new database without the sample gets just the company list and the distance table; company
    // tables come with the sample or with a new company.
    const bool withTables = IncludeSample || CompanyMode;
    // One step for the copies, one for each table re-keyed and one for moving them into place.
    const int rekeyed = int(withTables ? TableNames.size() : 0) + (CompanyMode ? 0 : 2);
    // The empty database has 2 tables to re-key, so the range is 4: one step for copying, two for
    // the tables and one for the move. With N company tables a new company takes N + 2 steps and
    // the sample database N + 4.
    std::unique_ptr<ui::Progress> progress = ui::host().showProgress(
        this, Translate(QStringLiteral("Kopiowanie plików")),
        Translate(CompanyMode ? QStringLiteral("Zakładanie nowej firmy, proszę czekać...")
                              : QStringLiteral("Zakładanie nowej bazy danych, proszę czekać...")),
        rekeyed + 2);
    int done = 0;
    // Closes the progress window before the message appears and returns false, so that callers can
    // write "return fail(...)". An empty reason shows the general sentence alone.
    const auto fail = [CompanyMode, &progress](const QString& reason) {
        progress.reset();
        ShowMessage(QStringLiteral("Informacja"),
                    Translate(CompanyMode ? QStringLiteral("Nie udało się stworzyć nowej firmy")
                                          : QStringLiteral("Nie udało się stworzyć nowej bazy danych")) +
                        (reason.isEmpty() ? QString() : QStringLiteral("\r") + reason));
        return false;
    };
    try {
        // Read before anything is created, so that unreadable install settings end the run with
        // the disk untouched.
        const QString templatePassword = ReadInstallSettings().TemplatePassword;
        if (!CompanyMode)
            QDir().mkpath(path + QStringLiteral("/NetFileDir"));
        TmyDataBase::DeleteLockFiles(path);

        // Copied and re-keyed beside the target, moved into place only when every table is done.
        const QString stagingParent = CompanyMode ? QFileInfo(path).absolutePath() : path;
        // For a company in /baza/firma1 the staging folder is created in /baza, for a database in
        // /baza inside /baza itself. QTemporaryDir deletes its folder when it goes out of scope,
        // so every early return below also removes the copies.
        QDir().mkpath(stagingParent);
        QTemporaryDir staging(stagingParent + QStringLiteral("/.drovana-XXXXXX"));
        if (!staging.isValid())
            return fail(staging.errorString());
        const QString tableSource =
            TemplateFolder + QLatin1Char('/') + (CompanyMode ? EmptyCompanyDir : SampleCompanyDir);
        // For a database the sample tables keep their subfolder inside staging. The relative paths
        // collected later carry it over, so they end up in the same subfolder of the target.
        const QString stagedTables =
            CompanyMode ? staging.path() : staging.path() + QLatin1Char('/') + SampleCompanyDir;

        Operations.Clear();
        systemOP->Mode = TFileMode::foCopy;
        // Adds source and destination together, so that the two lists keep the same length and
        // order.
        const auto queue = [this](const QString& from, const QString& to) {
            Operations.AddSource(from);
            Operations.AddDestination(to);
        };
        if (!CompanyMode) {
            queue(TemplateFolder + QLatin1Char('/') + DistanceTable, staging.filePath(DistanceTable));
            // Either template is copied under the name CompanyListTable, so the steps after this
            // need not know which one was used.
            queue(TemplateFolder + QLatin1Char('/') +
                      (IncludeSample ? CompanyListTable : BlankCompanyListTable),
                  staging.filePath(CompanyListTable));
        }
        if (withTables)
            for (const QString& table : TableNames)
                queue(tableSource + QLatin1Char('/') + table, stagedTables + QLatin1Char('/') + table);
        if (Operations.Run() != 0)
            return fail(systemOP->ErrorText());
        progress->setValue(++done);

        // ProtectTable reports its own failure.
        if (withTables)
            for (const QString& table : TableNames) {
                // Works on the staged copy, so the templates keep their own password and a failure
                // halfway leaves the target's tables as they were.
                if (!myDataBase->ProtectTable(stagedTables, table, Password, templatePassword))
                    return fail({});
                progress->setValue(++done);
            }
        if (!CompanyMode)
            for (const QString& table : {CompanyListTable, DistanceTable}) {
                if (!myDataBase->ProtectTable(staging.path(), table, Password, templatePassword))
                    return fail({});
                progress->setValue(++done);
            }
        // The company upgrade takes the markers to mean a current company.
        if (withTables && !WriteUpgradeMarkers(stagedTables))
            return fail(Translate(QStringLiteral("Nie udało się zapisać plików znaczników wersji.")));

        // The company list goes last: a database is found by it only once the rest is in place.
        QStringList files;
        // The files are listed from the disk and not from the copy queue, so that the version
        // markers written just above are moved too.
        for (QDirIterator it(staging.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            files << QDir(staging.path()).relativeFilePath(it.next());
        // For example, list, distance, other becomes distance, other, list. A new company has no
        // company list in staging, so its order stays as it is.
        std::stable_partition(files.begin(), files.end(),
                              [](const QString& f) { return f != CompanyListTable; });
        Operations.Clear();
        systemOP->Mode = TFileMode::foMove;
        for (const QString& file : files)
            queue(staging.filePath(file), path + QLatin1Char('/') + file);
        const bool moved = Operations.Run() == 0;
        systemOP->Mode = TFileMode::foCopy;
        progress->setValue(++done);
        // A file that has left staging counts as placed, even if the run failed as a whole. If the
        // third of three moves fails, the first two are recorded here and removed again below.
        for (const QString& file : files)
            if (!QFileInfo::exists(staging.filePath(file)))
                PlacedFiles << path + QLatin1Char('/') + file;
        if (!moved) {
            const QString reason = systemOP->ErrorText();
            RemovePlacedFiles();
            return fail(reason);
        }
        // Made only after the move, so that a failed copy or re-keying creates nothing in the new
        // company's folder.
        if (CompanyMode)
            QDir().mkpath(path + QStringLiteral("/NetFileDir"));
        // PlacedFiles stays filled after success, because AddCompany still needs it to take the
        // tables back if the insert into the list fails.
        return true;
    } catch (const InstallSettingsError& e) {
        return fail(e.message());
    } catch (const std::exception& e) {
        // Callers see an exception as the same message and false result as other failures. The
        // staging folder is already gone here, as leaving the try block destroyed it.
        return fail(QString::fromUtf8(e.what()));
    }
}

// Undoes the latest CreateDatabaseFiles, after a failed move or after a failed insert in
// AddCompany. Files go before folders, because rmdir refuses a folder with content, and emptying
// the list makes a second call do nothing.
void TfWskazBaze::RemovePlacedFiles() {
    QStringList folders;
    for (const QString& file : std::as_const(PlacedFiles)) {
        QFile::remove(file);
        const QString folder = QFileInfo(file).absolutePath();
        if (!folders.contains(folder))
            folders << folder;
    }
    // Only folders left empty go.
    for (const QString& folder : std::as_const(folders))
        QDir().rmdir(folder);
    PlacedFiles.clear();
}
