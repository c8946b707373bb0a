// A new database or company: the files its swap puts in place, and what the registry keeps of it from
// before that swap until the registry names the database or its list names the company.

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uTabele.h"
#include "platform/engine/EngineError.h"
#include "platform/engine/FolderFiles.h"
#include "platform/engine/TableFile.h"
#include "platform/os/DataProtection.h"
#include "platform/os/RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <unistd.h>

namespace {

const QString NewDatabaseValue = QStringLiteral("NewDatabase");
const QString NewCompanyValue = QStringLiteral("NewCompany");
const QString NetFolder = QStringLiteral("NetFileDir");

bool WriteMark(const std::function<bool(os::RegistryStore&)>& Write) {
    os::RegistryStore registry;
    return registry.openKey(DatabaseRegistryKey, true) && Write(registry);
}

void DeleteMark(const QString& Value) {
    os::RegistryStore registry;
    if (registry.openKey(DatabaseRegistryKey, false))
        registry.deleteValue(Value);
}

// The folder and password of the new database the registry keeps, protected as the stored password is.
bool ReadNewDatabase(QString& Folder, QString& Password) {
    os::RegistryStore registry;
    if (!registry.openKey(DatabaseRegistryKey, false))
        return false;
    const std::optional<QByteArray> sealed = registry.readBinary(NewDatabaseValue);
    bool ok = false;
    const QByteArray plain = sealed ? os::unprotect(*sealed, &ok) : QByteArray();
    const qsizetype end = plain.indexOf('\0');
    if (!ok || end < 0) {
        if (registry.valueExists(NewDatabaseValue))
            registry.deleteValue(NewDatabaseValue); // none the program wrote, or under another machine key
        return false;
    }
    Folder = QString::fromUtf8(plain.left(end));
    Password = QString::fromUtf8(plain.mid(end + 1));
    return true;
}

void RecoverDatabaseSwap(const QString& Folder) {
    RecoverTableSwap(Folder, engine::TableSwap::WorkFolder::Inside, NewDatabaseFiles(true));
}

// The new database is in place when its company list opens with its password: the registry then names it,
// and forgets it is new, in one save.
void SettleDatabase() {
    QString folder, password;
    // A folder out of reach now (a network drive not mapped) is judged at a later start.
    if (!ReadNewDatabase(folder, password) || !QFileInfo(folder).isDir())
        return;
    RecoverDatabaseSwap(folder);
    const bool made = engine::tablefile::keyOpens(folder + QLatin1Char('/') + CompanyListTable, password);
    // A sample company's folder made for a swap that did not come through.
    QDir(folder).rmdir(SampleCompanyDir);
    os::RegistryStore registry;
    if (!registry.openKey(DatabaseRegistryKey, true))
        return;
    registry.beginWrites();
    if (made && (!TmyDataBase::WriteDbPassword(registry, password) ||
                 !registry.writeString(QStringLiteral("Location"), folder)))
        return; // kept for the next try
    registry.deleteValue(NewDatabaseValue);
    if (registry.endWrites() && made)
        QDir().mkpath(folder + QLatin1Char('/') + NetFolder);
}

// Whether the company list of Root names the company folder Dir; nothing when the list does not open.
std::optional<bool> Listed(const QString& Root, const QString& Dir) {
    try {
        engine::Session session(QStringLiteral("NowaFirma"));
        session.addPassword(ReadDbPasswordOf());
        engine::Database database(session);
        database.setParams({QStringLiteral("PATH=") + Root});
        engine::Query query(&database);
        query.setSql(QStringLiteral("SELECT COUNT(*) FROM firmy.DB WHERE DIR=:PARAM0"));
        query.paramByName(QStringLiteral("PARAM0")).setAsString(Dir);
        query.open();
        return query.field(0).asInteger() > 0;
    } catch (const engine::EngineError& e) {
        LogDatabaseError(e, 3141);
        return std::nullopt;
    }
}

// Removes from Folder what a new company's swap puts there, each only as the regular file it makes, by name
// inside the folder opened once, then its network folder and the folder itself when they are left empty.
void RemoveNewCompanyFiles(const QString& Folder) {
    const int dir =
        ::open(QFile::encodeName(Folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0)
        return;
    for (const QString& file : NewCompanyFiles())
        for (const QByteArray& name : {QFile::encodeName(file), QFile::encodeName(file) + "-journal"})
            if (engine::detail::isSoleFileAt(dir, name))
                ::unlinkat(dir, name.constData(), 0);
    ::unlinkat(dir, QFile::encodeName(NetFolder).constData(), AT_REMOVEDIR);
    ::close(dir);
    QDir(QFileInfo(Folder).absolutePath()).rmdir(QFileInfo(Folder).fileName());
}

// A new company is made when its database's list names it; otherwise what its swap put in its folder goes.
void SettleCompany() {
    os::RegistryStore registry;
    if (!registry.openKey(DatabaseRegistryKey, false))
        return;
    const QString folder = registry.readString(NewCompanyValue).value_or(QString());
    if (folder.isEmpty() || !QFileInfo(QFileInfo(folder).absolutePath()).isDir())
        return;
    RecoverTableSwap(folder, engine::TableSwap::WorkFolder::Beside, NewCompanyFiles());
    const QFileInfo company(folder);
    const std::optional<bool> listed = Listed(company.absolutePath(), company.fileName());
    if (!listed)
        return; // judged at the next try
    if (!*listed)
        RemoveNewCompanyFiles(folder);
    UnmarkNewCompany();
}

} // namespace

QStringList NewCompanyFiles() {
    return CompanyTableNames() + UpgradeMarkersAfter(LayoutVersion::Original);
}

QStringList NewDatabaseFiles(bool IncludeSample) {
    QStringList files{DistanceTable, CompanyListTable};
    if (IncludeSample)
        for (const QString& file : NewCompanyFiles())
            files << SampleCompanyDir + QLatin1Char('/') + file;
    return files;
}

bool MarkNewDatabase(const QString& Folder, const QString& Password) {
    bool ok = false;
    const QByteArray sealed = os::protect(Folder.toUtf8() + '\0' + Password.toUtf8(), &ok);
    return ok && WriteMark([&](os::RegistryStore& r) { return r.writeBinary(NewDatabaseValue, sealed); });
}

void UnmarkNewDatabase() {
    DeleteMark(NewDatabaseValue);
}

bool MarkNewCompany(const QString& Folder) {
    return WriteMark([&](os::RegistryStore& r) { return r.writeString(NewCompanyValue, Folder); });
}

void UnmarkNewCompany() {
    DeleteMark(NewCompanyValue);
}

void SettleNewDatabase() {
    try {
        SettleDatabase();
        SettleCompany();
        // A new database that a program on another computer died in making.
        os::RegistryStore registry;
        const QString registered =
            registry.openKey(DatabaseRegistryKey, false)
                ? StripTrailingBackslash(registry.readString(QStringLiteral("Location")).value_or(QString()))
                : QString();
        if (!registered.isEmpty())
            RecoverDatabaseSwap(registered);
    } catch (const engine::EngineError& e) {
        LogDatabaseError(e, 3140); // a move that cannot be made now: tried again at the next start
    }
}
