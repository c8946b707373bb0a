#pragma once

// Defined with the data module (uDataBase.cpp), for the units that need only these.

#include <QString>

// The stored database password; empty without the data module.
QString ReadDbPasswordOf();
enum class TdatabaseLocation {
    Found,         // registered, and with TestPassword its company list opens with the stored password
    Missing,       // no database registered, or no company list in the registered folder
    WrongPassword, // the stored password does not open the company list
    Unusable,      // the company list is damaged, in use or unreadable (the person has been told which)
};
TdatabaseLocation LocateDatabase(bool TestPassword);
