#pragma once

#include <QString>

// A database folder made from the templates of the program folder's data/, so tests work on a real company:
// the sample company ("demo"), made on the tests' day, or the empty one.
namespace TemplateCompany {

enum class Kind { Demo, Empty };

// The program folder's data/.
QString templateDir();
// The password every generated template file is keyed with (install.ini of the program folder).
QString templatePassword();
// The initial password of ADMIN in the templates.
QString adminPassword();
// The sample company's tables as the template generator makes them on the program's day (the tests'
// day), made once a day per process: what make() copies for Demo. Read them only. The program folder's
// data/demo counts from the day of the build instead.
QString sampleCompanyFolder();

struct Database {
    QString folder;      // the database folder: firmy.DB, odleglosci.DB and the company folder
    QString companyName; // NAZWA of firmy.DB
    QString companyDir;  // DIR of firmy.DB, the company folder's name
    QString companyFolder() const { return folder + QLatin1Char('/') + companyDir; }
};

// Makes folder a database holding one company: for Demo the template company list with the sample company
// in "demo" (the tables of sampleCompanyFolder()), for Empty the empty company list with "Nowa firma" in
// "empty". The company folder holds every table of a company and the markers of a current company. Every
// file is keyed with password (the template password when empty). Throws on failure.
Database make(const QString& folder, Kind kind, const QString& password = {});

} // namespace TemplateCompany
