#pragma once

// The upgrade of a company folder made by an older release: the LPG fuel log, then each numbered version
// of LayoutVersion in turn. A version is done when its marker file is in the folder; new companies get
// every marker when they are created, so the steps act only on older folders. Each version is all or nothing:
// its new tables are keyed in a staging folder and put in place, its statements run in one transaction and
// its marker is written once that transaction has committed, so a failure leaves the company as it was
// (backups aside) and the version is tried again at the next login; so is one whose marker a cut lost, and
// each of its sub-steps then finds itself done. Two computers logging in at once run each step once.

#include "core/uFileOperation.h"

#include <QString>

class TmyDataBase;
enum class LayoutVersion;

class TcompanyUpgrade {
public:
    // Company: the company's folder, which the module's company database is connected to. Templates holds
    // the empty template tables, keyed with TemplateKey.
    TcompanyUpgrade(TmyDataBase& Module, const QString& Company, const QString& Templates,
                    QString TemplateKey);

    // The steps in their fixed order (each later step runs whatever the earlier ones did), then the
    // company data row.
    void Run();

    void AddLpgFuelLog();
    void UpgradeTo105();
    void UpgradeTo106();
    void UpgradeTo107();
    void UpgradeTo108();
    void UpgradeTo109();
    void UpgradeTo1010();
    void UpgradeTo1011();
    void UpgradeTo1012();
    void UpgradeTo1013();
    // firma.DB gets its one row (IDFIRMA 1, texts empty) when it has none, whatever the version.
    void AddCompanyDataRow();

    // Copies a template table into Folder and gives the copy the database password, as a step creates a
    // table the company lacks; the path of the keyed copy, or empty when the copy or the re-keying failed
    // (ProtectTable reports the latter).
    QString StageTemplateTable(const QString& Folder, const QString& Table);

private:
    class TversionRun;

    // The template of a step's work folder in the company folder.
    QString StagingTemplate() const;
    // What a run cut short left in the company folder.
    void RemoveDeadRunFiles();

    // The indexes the version adds to the tables that were there before it (UpgradeTo1012, UpgradeTo1013).
    void AddIndexes(LayoutVersion Version, qint64 FailureCode, qint64 SuccessCode, int ErrorCode);

    bool CopyFile(const QString& From, const QString& To);

    TmyDataBase& DataModule;
    QString CompanyPath;
    QString TemplateFolder;
    QString TemplatePassword;
    QString DatabasePassword;
    TFileOperation systemOp;
    TFileOperations FileOperations;
};

// The upgrade of the company just logged in to (DatabaseLocation, CompanyFolder, myDataBase) from the
// templates of the program folder's data/empty.
TcompanyUpgrade LoggedInCompanyUpgrade();
// Runs that upgrade. Called after every successful login, before the rights are loaded; it reports what it
// does and never stops the login.
void UpgradeCompanyDatabase();
