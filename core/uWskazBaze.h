#pragma once

#include "core/uFileOperation.h"
#include "platform/engine/Database.h"
#include "platform/engine/Query.h"
#include "platform/engine/Session.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <optional>

class QCheckBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
namespace ui {
class DBLookupComboBox;
class SpeedButton;
} // namespace ui

// The database dialog: the only place where a database is created or chosen (its folder and password go
// to the registry) and where companies are added, renamed and removed. Each showing starts on the menu
// page; `dalej` opens the chosen option's page and then performs it, `menu` goes back.
//   uWskazBaze.cpp       the window, its pages and navigation, the hidden way to the data module, entry
//   points uWskazBazeSteps.cpp  passwords, the registry, the five steps and the files of a new database or
//   company
class TfWskazBaze : public QDialog {
    Q_OBJECT
public:
    TfWskazBaze();

    // Set around a showing when no usable database was found: opening a database or adding a company
    // then closes the dialog instead of returning to the menu.
    bool StartupMode = false;
    // The templates: the program folder's data/.
    QString TemplateFolder;

    // Creates a database in Path (its company list, distance table and, with IncludeSample, the sample
    // company) or, in CompanyMode, the company folder Path, every table keyed with Password. The tables
    // are copied and re-keyed in the work folder of one swap that puts them all in place at once, so a
    // failure, which is reported, leaves nothing behind.
    bool CreateDatabaseFiles(const QString& Path, bool IncludeSample, bool CompanyMode,
                             const QString& Password);

    QStackedWidget* tab;
    QWidget* TS1;
    QWidget* TS2;
    QWidget* TS3;
    QWidget* TS4;
    QWidget* TS5;
    QWidget* TS6;

    QLabel* infoBrakBazy;
    QLabel* lokalizacja2;
    QRadioButton* rbNowa;
    QRadioButton* rbOtworz;
    QRadioButton* rbNowaFirma;
    QRadioButton* rbZmienNazwe;
    QRadioButton* rbUsunFirme;

    QLineEdit* DBDir; // the folder of the new database, chosen with DBDirWybierz
    ui::SpeedButton* DBDirWybierz;
    ui::SpeedButton* SpeedButton6;
    QCheckBox* cbDEMO;

    QLineEdit* eDBDir; // the folder chosen with eDBDirWybierz
    ui::SpeedButton* eDBDirWybierz;
    QLineEdit* lokalizacja;

    QLineEdit* nowaFirmaNazwa;
    QLineEdit* nowaFirmaKatalog;

    ui::DBLookupComboBox* cbFirmy1;
    QLineEdit* zmienFirmaNazwa;
    QLineEdit* zmienFirmaKatalog;

    ui::DBLookupComboBox* cbFirmy2;
    QLineEdit* usunFirmaKatalog;

    ui::SpeedButton* SpeedButton1;
    ui::SpeedButton* SpeedButton3;
    ui::SpeedButton* menu;
    ui::SpeedButton* dalej;
    QFrame* Panel4;
    QFrame* Panel3;

    // The company list and the scratch query work on the current root in a session of their own.
    engine::Session SessionBaza{QStringLiteral("fWskazBaze")};
    engine::Database DatabaseBaza{SessionBaza};
    engine::Query DBFirmy{&DatabaseBaza, this};
    engine::DataSource DSFirmy{&DBFirmy, this};
    engine::Query mySQL{&DatabaseBaza, this};
    TFileOperation* systemOP;

    void FormShow();
    void dalejClick();
    void menuClick();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton6Click();
    void rbNowaClick();
    void DBDirWybierzClick();
    void eDBDirWybierzClick();
    void eDBDirChange();
    void lokalizacjaChange();
    void cbFirmy1CloseUp();
    void cbFirmy2CloseUp();
    void Panel3DblClick();
    void Panel4DblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenuPage();
    void BuildNewDatabasePage();
    void BuildOpenDatabasePage();
    void BuildAddCompanyPage();
    void BuildRenameCompanyPage();
    void BuildDeleteCompanyPage();
    void FormClose();
    void Press(void (TfWskazBaze::*Handler)());

    QString FindCurrentRoot();
    void OpenOptionPage();
    void SetNextCaption(const QString& Caption);
    void CloseCompanyList();
    void UseCurrentRoot();
    void LoadCompanyList(int Code);

    void NewDatabase();
    void OpenDatabase();
    void AddCompany();
    void RenameCompany();
    void DeleteCompany();
    // Ends a successful opening or addition: the menu, or in start-up mode the dialog closes.
    void FinishStep();
    void CompanyStepFailed(const QString& Message, int Code);

    static void ShowMessage(const QString& Caption, const QString& Text);
    static bool AskQuestion(const QString& Text);
    // The masked answer of the prompt, taken out of its edit box so that it does not stay there.
    static std::optional<QString> AskMasked(const QString& Caption, const QString& Prompt);
    // The new password, asked masked and once more to confirm; nothing when cancelled.
    std::optional<QString> AskNewPassword();
    // Asked masked until it opens the company list of Root; nothing when cancelled.
    std::optional<QString> AskDatabasePassword(const QString& Root, const QString& Prompt);
    bool StoreLocation(const QString& Root, const QString& Password);
    // The number of companies of firmy.DB that have this name or (when given) this folder.
    int CountCompanies(const QString& Name, const QString& Folder);
    QString DeleteCompanyTables(const QString& Dir);

    QString CurrentRoot;
    QString PendingPassword;
    int HiddenStage = 0;
    bool StepRunning = false;
    TFileOperations Operations;
    QString SampleDatabaseText;
    QString EmptyDatabaseText;
    QString AnotherCompanyQuestion;
    QString NewCompanyText;
};

extern TfWskazBaze* fWskazBaze;

// Shows the database dialog in start-up mode; true when afterwards a database is registered and its
// stored password opens it (DatabaseLocation is then set).
bool ChooseDatabaseAtStartup();
// The first run, when no database is registered: the first-run window, then ChooseDatabaseAtStartup.
bool RunFirstRun();
