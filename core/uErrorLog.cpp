#include "core/uErrorLog.h"

#include "core/uInfoForm.h"
#include "core/uResourceTranslator.h"
#include "platform/os/Folders.h"
#include "platform/os/TextEncoding.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The engine's message for a database folder whose network control file belongs to another configuration.
const QString LockedFilesMessage = QStringLiteral("Directory is controlled by other .NET file");

void ShowErrorBox(const QString& Text) {
    if (!infoForm)
        return;
    try {
        infoForm->ShowInfo(Translate(QStringLiteral("Błąd bazy danych")), Text);
    } catch (...) {
        // The error is logged all the same.
    }
}

} // namespace

void ShowDatabaseError(const QString& Message, bool WithPrefix, int Code) {
    const QString codeText = QStringLiteral("%1").arg(Code, 10, 10, QLatin1Char('0'));
    if (Message.contains(LockedFilesMessage))
        ShowErrorBox(Translate(QStringLiteral(
            "Pliki bazy danych są zablokowane przez inny program. Odczekaj chwilę i spróbuj ponownie. Jeśli "
            "sytuacja powtórzy się spróbuj uruchomić program ponownie lub zrestartuj komputer.")));
    else if (WithPrefix)
        ShowErrorBox(Translate(QStringLiteral("Wystąpił nieoczekiwany błąd. Orginalny komunikat:")) +
                     QLatin1Char(' ') + Message);
    else
        ShowErrorBox(Message);
    AppendErrorLog(QLatin1Char('[') + codeText + QStringLiteral("]  ") + Message);
}

void AppendErrorLog(const QString& Line) {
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

QString ErrorLogFileName() {
    return os::programDataDir() + QStringLiteral("/debug/error.txt");
}

bool ClearErrorLog() {
    QSaveFile file(ErrorLogFileName());
    return file.open(QIODevice::WriteOnly) && file.write("\r\n") == 2 && file.commit();
}
