#pragma once

// Defined with the data module (uDataBase.cpp), for the units that need only these.

#include <QString>
#include <QStringList>

// The stored database password; empty without the data module.
QString ReadDbPasswordOf();
enum class TdatabaseLocation {
    Found,         // registered, and with TestPassword its company list opens with the stored password
    Missing,       // no database registered, or no company list in the registered folder
    WrongPassword, // the stored password does not open the company list
    Unusable,      // the company list is damaged, in use or unreadable (the person has been told which)
};
TdatabaseLocation LocateDatabase(bool TestPassword);

// A new database or company is put in place by one swap of its files (engine::TableSwap): NewDatabaseFiles
// into the database folder, NewCompanyFiles into the company folder. The registry is told of it before the
// swap (Mark...) and forgets it once the registry names the database or the company list names the company
// (Unmark...). SettleNewDatabase, which LocateDatabase runs first, settles one the program died in: the swap
// is carried through or undone, a new database whose company list opens with its password is registered,
// and a company its database's list does not name goes with the files its swap put in its folder.
QStringList NewDatabaseFiles(bool IncludeSample);
QStringList NewCompanyFiles();
bool MarkNewDatabase(const QString& Folder, const QString& Password);
void UnmarkNewDatabase();
bool MarkNewCompany(const QString& Folder);
void UnmarkNewCompany();
void SettleNewDatabase();
