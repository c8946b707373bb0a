/*
 * Reads add-on packages described by INI files and installs them into numbered tool slots. A
 * package is read into a plain structure first; installing then checks its slot and version, tests
 * its names, makes folders, copies files and finally records the slot. Names are tested before
 * anything is written, and the slot is changed only after the copy has succeeded, so an early
 * refusal leaves disk and settings alone. A separate function packs login details into one
 * encrypted item for handing to an add-on.
 */
#include "mainwindow/uDodatki.h"

#include "core/uBXCrypt.h"
#include "core/uDefinicje.h"
#include "core/uFileOperation.h"
#include "core/uProgramConfig.h"
#include "platform/os/IniFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString Config = QStringLiteral("CONFIG");

// The entries key1 .. keyN of a section, N its "count"; never more than the section holds.
QStringList NumberedEntries(const os::IniFile& Ini, const QString& Section, const QString& Key) {
    // The section's size caps the count: a count of 5000 over 3 keys gives 3 reads. A zero or
    // negative count gives an empty list.
    const int count = std::min<qsizetype>(Ini.readInteger(Section, QStringLiteral("count"), 0),
                                          Ini.sectionKeys(Section).size());
    QStringList entries;
    // A gap in the numbering yields an empty entry, which IsNameInsideFolder later refuses if that
    // list is checked.
    for (int i = 1; i <= count; ++i)
        entries << Ini.readString(Section, Key + QString::number(i), {});
    return entries;
}

// Packages may write names with backslashes; "sub\a.txt" under "/x" becomes "/x/sub/a.txt". It
// does no checking, so names from a package go through FirstUnsafeName first.
QString Joined(const QString& Folder, const QString& Name) {
    return Folder + QLatin1Char('/') + QString(Name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The first name of the package that would leave its folder.
std::optional<QString> FirstUnsafeName(const TaddOnPackage& Package, const QString& AddOnFolder,
                                       bool FirstInstallation) {
    // Dir comes first because AddOnFolder is itself built from it. It is also required: a blank
    // one is refused, while blank MainFile and Run are skipped.
    if (!IsNameInsideFolder(AddOnRoot(), Package.Dir))
        return Package.Dir;
    if (!Package.MainFile.isEmpty() && !IsNameInsideFolder(AddOnFolder, Package.MainFile))
        return Package.MainFile;
    // Run is tested against the package's own folder, unlike MainFile, which is looked for among
    // the installed files.
    if (!Package.Run.isEmpty() && !IsNameInsideFolder(Package.Folder, Package.Run))
        return Package.Run;
    for (const QString& dir : Package.MakeDirs)
        if (!IsNameInsideFolder(AddOnFolder, dir))
            return dir;
    QStringList files = Package.Files;
    if (FirstInstallation)
        files += Package.SpecFiles;
    // One relative name serves as both source and destination, and a link may sit on either side,
    // so both folders are tested.
    for (const QString& file : files)
        if (!IsNameInsideFolder(Package.Folder, file) || !IsNameInsideFolder(AddOnFolder, file))
            return file;
    return std::nullopt;
}

} // namespace

// Tests the name part by part, without needing the target to exist. Folder itself is taken as
// given; only what the name adds below it is examined.
bool IsNameInsideFolder(const QString& Folder, const QString& Name) {
    const QString name = QString(Name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes are already converted, so "\dir" is caught as "/dir". The colon test refuses
    // drive forms such as "C:dir" on systems where Qt does not see them as absolute.
    if (name.trimmed().isEmpty() || name.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(name) ||
        (name.size() >= 2 && name[1] == QLatin1Char(':')))
        return false;
    QString path = Folder;
    for (const QString& part : name.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        // Only whole parts count: "a/../b" is refused, but "a..b" is an ordinary name.
        if (part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
        for (const QChar c : part)
            if (c.category() == QChar::Other_Control)
                return false;
        // The path grows with each part, so for "a/b/c" the links at a, a/b and a/b/c are all
        // looked for.
        path += QLatin1Char('/') + part;
        // A link, even a dangling one, could lead anywhere.
        if (QFileInfo(path).isSymLink())
            return false;
    }
    return true;
}

TaddOnPackage ReadAddOnPackage(const QString& FileName) {
    const os::IniFile ini(FileName);
    TaddOnPackage p;
    p.Folder = QFileInfo(FileName).absolutePath();
    // A missing menuid becomes -1, which InstallAddOn answers with BadSlot.
    p.MenuId = ini.readInteger(Config, QStringLiteral("menuid"), -1);
    p.Ver = ini.readString(Config, QStringLiteral("ver"), {});
    p.Name = ini.readString(Config, QStringLiteral("name"), {});
    p.Dir = ini.readString(Config, QStringLiteral("dir"), {});
    p.Rez = ini.readString(Config, QStringLiteral("rez"), {});
    p.Run = ini.readString(Config, QStringLiteral("run"), {});
    p.MainFile = ini.readString(Config, QStringLiteral("mainfile"), {});
    p.Comment = ini.readString(Config, QStringLiteral("comment"), {});
    p.MakeDirs = NumberedEntries(ini, QStringLiteral("MAKEDIR"), QStringLiteral("dir"));
    p.Files = NumberedEntries(ini, QStringLiteral("FILE"), QStringLiteral("file"));
    p.SpecFiles = NumberedEntries(ini, QStringLiteral("SPECFILE"), QStringLiteral("file"));
    return p;
}

QString AddOnRoot() {
    return GetProgramDataDir() + QStringLiteral("/dodatki");
}

QString AddOnReportFolder() {
    return AddOnRoot() + QStringLiteral("/include");
}

TinstallOutcome InstallAddOn(const TaddOnPackage& Package) {
    if (Package.MenuId < 0 || Package.MenuId >= ToolSlotCount)
        return {TinstallResult::BadSlot};
    const QString slot = QString::number(Package.MenuId);
    const QString installed =
        os::IniFile(SettingsFileName()).readString(QStringLiteral("TOOLS"), QStringLiteral("ver") + slot, {});
    // Only equality is tested, so an older version than the recorded one is installed like a newer
    // one.
    if (Package.Ver == installed)
        return {TinstallResult::AlreadyInstalled};

    const QString folder = Joined(AddOnRoot(), Package.Dir);
    // No recorded version means a first installation. Only then are SpecFiles copied, so an update
    // does not overwrite them.
    const bool first = installed.isEmpty();
    if (const std::optional<QString> unsafe = FirstUnsafeName(Package, folder, first))
        return {TinstallResult::UnsafeName, *unsafe};

    // Folders that exist already, or cannot be made, are no failure of their own.
    QDir().mkpath(folder);
    for (const QString& dir : Package.MakeDirs)
        QDir().mkpath(Joined(folder, dir));

    // The queue is given the address of copy, so copy is declared first and outlives it; its error
    // text is read after the run.
    TFileOperation copy;
    TFileOperations queue;
    queue.SetOperation(&copy);
    queue.Clear();
    QStringList files = Package.Files;
    if (first)
        files += Package.SpecFiles;
    for (const QString& file : files) {
        queue.AddSource(Joined(Package.Folder, file));
        queue.AddDestination(Joined(folder, file));
    }
    if (queue.Run() != 0)
        return {TinstallResult::CopyFailed, copy.ErrorText()};

    // Kept so that a failed save can put the slot in memory back in step with the settings. The
    // files already copied stay in place.
    const Ttool before = ToolSlots[size_t(Package.MenuId)];
    // Without a main file the slot points at the add-on's folder instead.
    ToolSlots[size_t(Package.MenuId)] = {
        Package.Name, Package.MainFile.isEmpty() ? folder : Joined(folder, Package.MainFile), Package.Ver,
        Package.Rez};
    if (!SaveToolSlot(Package.MenuId)) {
        ToolSlots[size_t(Package.MenuId)] = before;
        return {TinstallResult::SettingsFailed};
    }
    return {TinstallResult::Installed};
}

// Builds the key followed by the encrypted login, password and company, in that order. If one
// encryption fails, no partial item is returned.
std::optional<QByteArray> AddOnHandOver(const QString& Key, const QString& Login, const QString& Password,
                                        const QString& Company) {
    TBXCrypt cipher;
    cipher.Key = Key;
    QString item = Key;
    for (const auto& [text, length] :
         {std::pair{Login, 20}, std::pair{Password, 20}, std::pair{Company, 50}}) {
        // Each text is cut or padded to its fixed length before encryption: a login of 3
        // characters gets 17 of padding, one of 25 loses its last 5.
        cipher.Cryptogram = PadRight(text.left(length), length);
        if (!cipher.Encrypt())
            return std::nullopt;
        // Encrypt leaves its result in Cryptogram, so it must be appended before the next round
        // overwrites it.
        item += cipher.Cryptogram;
    }
    return TBXCrypt::CodePageBytes(item);
}
