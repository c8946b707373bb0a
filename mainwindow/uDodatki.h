#pragma once

// Add-ons without widgets: the installation package (*.kxa) and its installation into a slot of the
// tools menu, and the text an add-on report is handed when it starts.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// True when Name, taken relative to Folder, names a place inside it: not empty, no drive, no leading
// "/" or "\", no ".." part, and no link on the way (Folder's own path may hold links). "\" counts as
// "/", as packages are written on Windows.
bool IsNameInsideFolder(const QString& Folder, const QString& Name);

// An installation package: an INI file with the sections CONFIG, MAKEDIR, FILE and SPECFILE.
struct TaddOnPackage {
    QString Folder; // the package's own folder, where its files are
    int MenuId = -1;
    QString Ver, Name, Dir, Rez, Run, MainFile, Comment;
    QStringList MakeDirs, Files, SpecFiles;
};

// The package of that file, as it stands (no name is checked yet).
TaddOnPackage ReadAddOnPackage(const QString& FileName);

enum class TinstallResult {
    BadSlot,          // "menuid" outside 0 to 15: nothing happens
    AlreadyInstalled, // this version is in the slot already
    UnsafeName,       // a name that leaves its folder; Detail names it
    CopyFailed,       // a file could not be copied; Detail says which; the settings are untouched
    SettingsFailed,   // the files are in place, the settings file could not be written
    Installed,
};

struct TinstallOutcome {
    TinstallResult Result;
    QString Detail = {};
};

// Where add-ons are installed: a folder of the program-data folder, which (unlike the program folder) may
// be written. The add-on reports of the reports page are programs in its folder "include".
QString AddOnRoot();
QString AddOnReportFolder();

// Installs the package into its slot: every name checked before anything is written, the folders made
// under AddOnRoot() + "/" + Dir, the files copied through the file-operation queue (the special files
// only at the slot's first installation), then the slot written into ToolSlots and the settings file.
TinstallOutcome InstallAddOn(const TaddOnPackage& Package);

// The item handed to an add-on report: the 20-character Key, then Login and Password (20 characters
// each) and Company (50), each cut and padded with blanks to its length and enciphered under the key;
// 110 characters, one Windows-1250 byte each. nullopt when a text has a character that code page lacks.
std::optional<QByteArray> AddOnHandOver(const QString& Key, const QString& Login, const QString& Password,
                                        const QString& Company);
