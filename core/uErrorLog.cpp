/*
 * Tells the user about database errors in an info box and appends them, time-stamped, to
 * debug/error.txt in the program-data folder. For an engine error, ShowDatabaseError tries the
 * state of the table file, then a file in use, then the error's own message, and logs afterwards.
 * TableFileText and InUseText return an empty string when the error is not theirs, which is how
 * that choice is made. Exceptions from the box and from the log writing are swallowed, so they do
 * not hide the original error.
 */
#include "core/uErrorLog.h"

#include "core/uInfoForm.h"
#include "core/uResourceTranslator.h"
#include "platform/engine/EngineError.h"
#include "platform/engine/TableFile.h"
#include "platform/os/Folders.h"
#include "platform/os/TextEncoding.h"
#include "platform/ui/Host.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <cerrno>
#include <cstring>

namespace {

// The engine's message for a database folder whose network control file belongs to another configuration.
const QString LockedFilesMessage = QStringLiteral("Directory is controlled by other .NET file");

void ShowErrorBox(const QString& Text) {
    // An error raised before the form exists gets no box, but ShowDatabaseError still logs it.
    if (!infoForm)
        return;
    try {
        infoForm->ShowInfo(Translate(QStringLiteral("Błąd bazy danych")), Text);
    } catch (...) {
        // The error is logged all the same.
    }
}

QString CodedLine(int Code, const QString& Message) {
    // The code is padded to ten digits, 42 giving [0000000042]. Message is joined on after arg has
    // run, so a "%1" inside it stays as it is.
    return QLatin1Char('[') + QStringLiteral("%1").arg(Code, 10, 10, QLatin1Char('0')) +
           QStringLiteral("]  ") + Message;
}

// A statement that attaches a file or sets a key may hold the key itself: no line of that SQL is logged.
bool CarriesKey(const QString& Sql) {
    static const QRegularExpression keyed(QStringLiteral("\\bATTACH\\b|\\bPRAGMA\\b[^;]*KEY"),
                                          QRegularExpression::CaseInsensitiveOption);
    return keyed.match(Sql).hasMatch();
}

// The log line of an engine error with its SQL as continuation lines (its blank lines left out).
QString EngineErrorLine(const engine::EngineError& Error, int Code) {
    QString line = CodedLine(Code, Error.message());
    const QString sql = Error.sql();
    if (CarriesKey(sql))
        return line;
    // The indent marks these lines as part of the entry above, since a new entry starts with its
    // time stamp.
    for (const QString& part : sql.split(QRegularExpression(QStringLiteral("\\r\\n|\\r|\\n")))) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty())
            line += QStringLiteral("\r\n    ") + trimmed;
    }
    return line;
}

void ShowErrorText(const QString& Message, bool WithPrefix) {
    // The two known messages are tested before WithPrefix, so they get their own explanation
    // whatever its value.
    if (Message.contains(LockedFilesMessage))
        ShowErrorBox(Translate(QStringLiteral(
            "Pliki bazy danych są zablokowane przez inny program. Odczekaj chwilę i spróbuj ponownie. Jeśli "
            "sytuacja powtórzy się spróbuj uruchomić program ponownie lub zrestartuj komputer.")));
    else if (Message.contains(engine::NoFileLocksMessage))
        ShowErrorBox(Translate(QStringLiteral(
            "Folder bazy danych nie obsługuje blokad plików (na przykład folder sieciowy zamontowany bez "
            "blokad), więc program nie może bezpiecznie zapisywać w nim danych i niczego w nim nie zmienił. "
            "Zamontuj folder z działającymi blokadami plików i spróbuj ponownie.")));
    else if (WithPrefix)
        ShowErrorBox(Translate(QStringLiteral("Wystąpił nieoczekiwany błąd. Orginalny komunikat:")) +
                     QLatin1Char(' ') + Message);
    else
        ShowErrorBox(Message);
}

} // namespace

void ShowDatabaseError(const QString& Message, bool WithPrefix, int Code) {
    ShowErrorText(Message, WithPrefix);
    AppendErrorLog(CodedLine(Code, Message));
}

void ShowDatabaseError(const engine::EngineError& Error, bool WithPrefix, int Code) {
    // The texts chosen here are for the box only; the log gets the error itself with its code and
    // SQL.
    const QString told = TableFileText(Error.fileState(), Error.filePath());
    const QString inUse = InUseText(Error);
    if (!told.isEmpty())
        ShowErrorBox(told + QLatin1Char(' ') + TableFileRemedyText(Error.fileState()));
    else if (!inUse.isEmpty())
        ShowErrorBox(inUse);
    else
        ShowErrorText(Error.message(), WithPrefix);
    LogDatabaseError(Error, Code);
}

QString CompanyFilesInUseText() {
    return Translate(QStringLiteral(
        "Pliki firmy są używane przez innego użytkownika. Upewnij się, że nikt nie pracuje z danymi firmy."));
}

QString InUseText(const engine::EngineError& Error) {
    if (Error.category() != engine::ErrorCategory::FileInUse)
        return {};
    const QString again = Translate(QStringLiteral("Odczekaj chwilę i spróbuj ponownie."));
    // Without a path no table can be named; with one, only the file name is shown, not its folder.
    if (Error.filePath().isEmpty())
        return Translate(QStringLiteral("Inny użytkownik pracuje właśnie z plikami bazy danych.")) +
               QLatin1Char(' ') + again;
    return Translate(QStringLiteral("Inny użytkownik pracuje właśnie z tabelą %1."))
               .arg(QFileInfo(Error.filePath()).fileName()) +
           QLatin1Char(' ') + again;
}

QString TableFileText(engine::FileState State, const QString& Path) {
    using engine::FileState;
    const QString shown = QDir::toNativeSeparators(Path);
    switch (State) {
    case FileState::Empty:
        return Translate(QStringLiteral("Plik bazy danych %1 jest pusty.")).arg(shown);
    case FileState::NotRegular:
    case FileState::NotATableFile:
        return Translate(QStringLiteral("Plik %1 nie jest plikiem tabeli bazy danych.")).arg(shown);
    case FileState::OtherTable:
        return Translate(QStringLiteral("Plik bazy danych %1 zawiera inną tabelę.")).arg(shown);
    case FileState::Damaged:
        return Translate(QStringLiteral("Plik bazy danych %1 jest uszkodzony.")).arg(shown);
    case FileState::NotRegularJournal:
        return Translate(QStringLiteral("Plik %1 nie jest zwykłym plikiem dziennika bazy danych."))
            .arg(shown);
    case FileState::UnreadableJournal:
        return Translate(QStringLiteral("Nie można odczytać ani zapisać pliku dziennika bazy danych %1."))
            .arg(shown);
    // An empty result sends ShowDatabaseError on to InUseText.
    default:
        return {};
    }
}

QString SystemErrorText(int Code) {
    // Code is an errno value. Those not listed are shown with their number and the system's own
    // description, which strerror gives in the local 8-bit encoding.
    switch (Code) {
    case ENOSPC:
        return Translate(QStringLiteral("brak miejsca na dysku"));
    case EDQUOT:
        return Translate(QStringLiteral("przekroczony przydział miejsca na dysku"));
    case EFBIG:
        return Translate(QStringLiteral("plik jest zbyt duży"));
    case EROFS:
        return Translate(QStringLiteral("system plików jest tylko do odczytu"));
    case EACCES:
    case EPERM:
        return Translate(QStringLiteral("brak uprawnień"));
    case EXDEV:
        return Translate(QStringLiteral("pliki leżą w różnych systemach plików"));
    case ENOENT:
        return Translate(QStringLiteral("plik nie istnieje"));
    case EIO:
        return Translate(QStringLiteral("błąd odczytu lub zapisu urządzenia"));
    case EBUSY:
    case ETXTBSY:
        return Translate(QStringLiteral("plik jest zajęty"));
    default:
        return Translate(QStringLiteral("błąd systemu nr %1 (%2)"))
            .arg(Code)
            .arg(QString::fromLocal8Bit(std::strerror(Code)));
    }
}

QString TableFileRemedyText(engine::FileState State) {
    // Removing the file is advised for this state alone; an unreadable journal has to stay.
    if (State == engine::FileState::NotRegularJournal)
        return Translate(
            QStringLiteral("Tabela nie została zmieniona. Usuń ten plik z folderu bazy danych, gdy "
                           "nikt nie pracuje z danymi."));
    // The journal may hold what a crash left to roll back: removing it would leave the table half written.
    if (State == engine::FileState::UnreadableJournal)
        return Translate(QStringLiteral("Tabela nie została zmieniona. Przywróć prawo odczytu i zapisu "
                                        "tego pliku i spróbuj ponownie."));
    // Every state but the two journal ones ends here, even one that is no file fault, so
    // ShowDatabaseError asks only after TableFileText has given a text.
    return Translate(QStringLiteral("Przywróć plik z kopii zapasowej bazy danych."));
}

void LogDatabaseError(const std::exception& Error, int Code) {
    // The cast goes by the actual type, so an EngineError passed as std::exception still has its
    // SQL logged; other errors give only what(), read as UTF-8.
    const auto* engineError = dynamic_cast<const engine::EngineError*>(&Error);
    AppendErrorLog(engineError ? EngineErrorLine(*engineError, Code)
                               : CodedLine(Code, QString::fromUtf8(Error.what())));
}

void AppendErrorLog(const QString& Line) {
    // When the folder, the file or the write fails, the line is lost silently, and the caller gets
    // no result to check.
    try {
        // A fresh installation has no debug folder yet; without it every error would be lost.
        if (!QDir().mkpath(QFileInfo(ErrorLogFileName()).absolutePath()))
            return;
        QFile file(ErrorLogFileName());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss"));
        // One write per line, so that instances appending at once do not interleave.
        file.write(os::encodeText(stamp + QStringLiteral("  ") + Line + QStringLiteral("\r\n")));
    } catch (...) {
        // Logging never raises.
    }
}

void OpenUrlOrLog(const QString& Address) {
    // A failed opening leaves its only trace here in the log. The code is spelled out because it
    // does not fit the int that CodedLine takes.
    if (!ui::host().openUrl(Address))
        AppendErrorLog(QStringLiteral("[9999999999]  nic nie otwarto ") + Address);
}

void OpenDocumentOrLog(const QString& Path) {
    if (!ui::host().openDocument(Path))
        AppendErrorLog(QStringLiteral("[9999999999]  nic nie otwarto ") + Path);
}

QString ErrorLogFileName() {
    return os::programDataDir() + QStringLiteral("/debug/error.txt");
}

bool ClearErrorLog() {
    // QSaveFile puts the new content in place only at commit, so a failed step leaves the old log
    // as it was. The cleared file holds one line end, the two bytes counted here.
    QSaveFile file(ErrorLogFileName());
    return file.open(QIODevice::WriteOnly) && file.write("\r\n") == 2 && file.commit();
}
