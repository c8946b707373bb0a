#pragma once

#include "core/uBXCrypt.h"
#include "platform/engine/Database.h"
#include "platform/engine/Query.h"

#include <QDialog>

class QKeyEvent;
class QLabel;
class QLineEdit;
namespace ui {
class DBLookupComboBox;
class SpeedButton;
} // namespace ui

// The login: the company to work in and the user, checked against that company's userzy.DB. The caller
// clears LoggedUserName and CompanyFolder, empties user and pwd, shows the dialog and reads LoggedIn.
class TfLogin : public QDialog {
    Q_OBJECT
public:
    TfLogin();

    bool LoggedIn = false;
    int Attempts = 0; // failed attempts since the dialog was shown; the third closes it

    // The company list of the database folder.
    engine::Database DatabaseFirmy;
    engine::Query DBFirmy{&DatabaseFirmy, this};
    engine::DataSource DSFirmy{&DBFirmy, this};

    QLabel* Label1; // heading
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    ui::DBLookupComboBox* cbFirmy1; // key DIR, list NAZWA
    QLineEdit* user;
    QLineEdit* pwd;
    QLabel* info;
    ui::SpeedButton* SpeedButton2; // OK
    ui::SpeedButton* SpeedButton1; // "Konfiguruj bazę"
    TBXCrypt crypting{this};

    void FormShow();
    void SpeedButton2Click();
    void SpeedButton1Click();
    // True when the key was taken.
    bool userKeyPress(const QKeyEvent& Key);
    bool pwdKeyPress(const QKeyEvent& Key);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // DIR of the company shown in cbFirmy1; empty when none is shown.
    QString SelectedCompany() const;
    // Whether stored (HASLO) holds typed in one of its three forms.
    bool PasswordMatches(const QString& Stored, const QString& Typed);
    // Stores the password as a digest in place of an older form.
    void RewriteAsDigest(const QString& Name, const QString& Typed, const QString& Description);
    // Ends the run: the dialog closes once the current event is done, and every later modal wait returns.
    void EndApplication();
};

extern TfLogin* fLogin;

// A key typed into a login-name field: the letters a to z go in as A to Z (other letters, Polish ones
// included, stay as typed). True when the key was taken here.
bool TypeLoginNameKey(QLineEdit& Edit, const QKeyEvent& Key);
