/*
 * Runs the login dialog: the user picks a company, and the typed name and password are checked
 * against that company's user row. Showing the window runs FormShow, which opens the company list;
 * key presses reach the handlers through eventFilter, and Enter or OK leads to SpeedButton2Click.
 * That method connects to the company, calls PasswordMatches and, on success, leaves the result in
 * shared globals such as LoggedIn and CompanyFolder. Closing without success leaves LoggedIn
 * false.
 */
#include "core/uLogin.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uInstallSettings.h"
#include "core/uPasswordDigest.h"
#include "core/uProgramConfig.h"
#include "core/uResourceTranslator.h"
#include "core/uWskazBaze.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Host.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/WindowPlacement.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <openssl/crypto.h>

TfLogin* fLogin = nullptr;

namespace {

// Equal texts; the time taken does not depend on where they differ.
bool SecretsEqual(const QString& a, const QString& b) {
    // The digests have equal length whatever the texts' lengths, so the comparison never reads
    // past the shorter one.
    const QByteArray ha = QCryptographicHash::hash(a.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray hb = QCryptographicHash::hash(b.toUtf8(), QCryptographicHash::Sha256);
    return CRYPTO_memcmp(ha.constData(), hb.constData(), size_t(ha.size())) == 0;
}

// An edit in the column of the company picker.
QLineEdit* addEdit(QWidget* parent, const QString& name, int top) {
    QLineEdit* edit = ui::namedLineEdit(parent, name);
    edit->setGeometry(104, top, 209, 22);
    return edit;
}

} // namespace

// Returns true when the key was used up. "k" is inserted as "K", replacing any selected text;
// digits, capitals, accented letters and shortcuts return false and take the edit's normal path.
bool TypeLoginNameKey(QLineEdit& Edit, const QKeyEvent& Key) {
    const QString text = Key.text();
    if (text.size() != 1 || text[0] < QLatin1Char('a') || text[0] > QLatin1Char('z') ||
        (Key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    Edit.insert(text.toUpper());
    return true;
}

TfLogin::TfLogin()
    : QDialog(nullptr,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      DatabaseFirmy(TmyDataBase::DefaultSession()),
      Label1(ui::namedLabel(this, QStringLiteral("Label1"), QStringLiteral("Zaloguj się"),
                            QRect(16, 10, 297, 28))),
      Label2(ui::namedLabel(this, QStringLiteral("Label2"), QStringLiteral("Firma"), QRect(16, 53, 84, 16))),
      Label3(ui::namedLabel(this, QStringLiteral("Label3"), QStringLiteral("Użytkownik"),
                            QRect(16, 83, 84, 16))),
      Label4(ui::namedLabel(this, QStringLiteral("Label4"), QStringLiteral("Hasło"), QRect(16, 113, 84, 16))),
      cbFirmy1(new ui::DBLookupComboBox(this)), user(addEdit(this, QStringLiteral("user"), 80)),
      pwd(addEdit(this, QStringLiteral("pwd"), 110)),
      info(ui::namedLabel(this, QStringLiteral("info"), QStringLiteral("Nie poprawny login lub hasło"),
                          QRect(16, 140, 297, 18))),
      SpeedButton2(new ui::SpeedButton(QStringLiteral("    &OK       "), this)),
      SpeedButton1(new ui::SpeedButton(QStringLiteral("Konfiguruj bazę"), this)) {
    setObjectName(QStringLiteral("fLogin"));
    setFixedSize(329, 208);

    QFont heading = Label1->font();
    heading.setPointSize(heading.pointSize() + 5);
    heading.setBold(true);
    Label1->setFont(heading);

    DBFirmy.setObjectName(QStringLiteral("DBFirmy"));
    // Only prepared here; FormShow opens it once the password and the folder are set.
    DBFirmy.setSql(QStringList{QStringLiteral("SELECT * FROM firmy.DB"), QStringLiteral("ORDER BY NAZWA")});
    DSFirmy.setObjectName(QStringLiteral("DSFirmy"));
    crypting.setObjectName(QStringLiteral("crypting"));

    cbFirmy1->setObjectName(QStringLiteral("cbFirmy1"));
    cbFirmy1->setGeometry(104, 50, 209, 22);
    cbFirmy1->setListSource(&DSFirmy);
    cbFirmy1->setKeyField(QStringLiteral("DIR"));
    cbFirmy1->setListField(QStringLiteral("NAZWA"));

    pwd->setEchoMode(QLineEdit::Password);
    pwd->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }")); // "*"
    user->installEventFilter(this);
    pwd->installEventFilter(this);

    QFont bold = info->font();
    bold.setBold(true);
    info->setFont(bold);
    info->setStyleSheet(QStringLiteral("color: red;"));
    info->setAlignment(Qt::AlignCenter);
    info->hide();

    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setGeometry(16, 168, 120, 30);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setGeometry(224, 168, 89, 30);
    connect(SpeedButton1, &QAbstractButton::clicked, this, &TfLogin::SpeedButton1Click);
    connect(SpeedButton2, &QAbstractButton::clicked, this, &TfLogin::SpeedButton2Click);
}

void TfLogin::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::centreOnScreen(*this);
    FormShow();
}

// Also called directly after the database dialog, when this window is already open. The order
// matters: the session gets the current password and the list is closed before the path changes,
// and only then is it opened again.
void TfLogin::FormShow() {
    try {
        engine::Session& session = TmyDataBase::DefaultSession();
        session.removeAllPasswords();
        session.addPassword(ReadDbPasswordOf());
        const QString folder = StripTrailingBackslash(DatabaseLocation);
        TmyDataBase::DeleteLockFiles(folder);
        DBFirmy.close();
        DatabaseFirmy.setParams({QStringLiteral("PATH=") + folder});
        DBFirmy.open();
        if (!ProgramConfig.firmaDir.isEmpty())
            cbFirmy1->setKeyValue(ProgramConfig.firmaDir);
        // When the remembered company selects nothing, the first row in name order is taken.
        if (SelectedCompany().isEmpty() && !DBFirmy.isEmpty())
            cbFirmy1->setKeyValue(DBFirmy.value(0, DBFirmy.fieldByName(QStringLiteral("DIR")).index()));
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 330);
        EndApplication();
    }
    // Reached after a failure as well, since EndApplication returns at once. Each showing starts
    // logged out with a fresh count of attempts.
    LoggedIn = false;
    info->hide();
    user->setFocus();
    Attempts = 0;
}

QString TfLogin::SelectedCompany() const {
    return cbFirmy1->currentIndex() < 0 ? QString() : cbFirmy1->keyValue().toString();
}

// Accepts three stored forms: a digest, the password as typed, and the enciphered password. Only
// rows without a digest mark need install.ini, and for those a missing file or setting throws
// InstallSettingsError to the caller.
bool TfLogin::PasswordMatches(const QString& Stored, const QString& Typed) {
    // A damaged digest matches nothing; it is never taken for a password kept as typed.
    if (hasPasswordDigestMark(Stored))
        return matchesPasswordDigest(Stored, Typed);
    // Older rows: the password as typed, or enciphered under the login cipher key.
    const bool plain = SecretsEqual(Stored, Typed);
    crypting.Key = ReadInstallSettings().LoginCipherKey;
    // The typed password is enciphered and compared, so the stored one is never deciphered.
    // Encrypt works in place on Cryptogram, and when it fails the comparison is skipped.
    crypting.Cryptogram = Typed;
    const bool enciphered = crypting.Encrypt() && SecretsEqual(Stored, crypting.Cryptogram);
    // The member outlives this call, so the password and the key are not left in it.
    crypting.Cryptogram.clear();
    crypting.Key.clear();
    return plain || enciphered;
}

void TfLogin::RewriteAsDigest(const QString& Name, const QString& Typed, const QString& Description) {
    // The login goes on when this fails: the password was confirmed, and the next login tries again.
    try {
        TwriteStatement& update = myDataBase->Statement(QStringLiteral("DBFUpdateUserzy"));
        update.SetText(QStringLiteral("HASLO"), makePasswordDigest(Typed));
        // The description goes back with the value read at login.
        update.SetText(QStringLiteral("OPIS"), Description);
        update.SetKeyText(QStringLiteral("NAZWA"), Name);
        update.Run();
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 222);
    } catch (const std::runtime_error& e) {
        ShowDatabaseError(QString::fromUtf8(e.what()), true, 222);
    }
}

void TfLogin::SpeedButton2Click() {
    const QString company = SelectedCompany();
    if (company.isEmpty()) {
        infoForm->ShowInfo(
            Translate(QStringLiteral("Informacja")),
            Translate(QStringLiteral("Nie wskazano firmy. Kliknij przycisk \"Konfiguruj bazę\" i "
                                     "dodaj nową firmę.")));
        return;
    }
    // DIR comes from a file and becomes part of a path.
    if (!IsPlainFileName(company)) {
        infoForm->ShowInfo(Translate(QStringLiteral("Uwaga")),
                           Translate(QStringLiteral("Nazwa folderu firmy jest niepoprawna: ")) + company);
        return;
    }
    const QString name = user->text();
    const QString typed = pwd->text();
    bool confirmed = false;
    // Cleared when the database or the settings fail, so such an error does not use up one of the
    // user's attempts. An empty name or a password such as "ab" does count, without the database
    // being opened.
    bool counted = true;
    if (!name.isEmpty() && typed.size() >= 3) {
        try {
            // Set for the connecting only and cleared right after; it is set again once the
            // password is confirmed, so a refused login leaves no company chosen.
            CompanyFolder = company;
            TmyDataBase::DeleteLockFiles(StripTrailingBackslash(DatabaseLocation) + QLatin1Char('/') +
                                         company);
            myDataBase->CloseAllDatasets();
            myDataBase->ConnectCompany();
            CompanyFolder.clear();
            engine::Query& login = myDataBase->DBFLogin;
            login.close();
            login.paramByName(QStringLiteral("PARAM0")).setAsString(name);
            login.open();
            QString stored;
            QString description;
            if (!login.isEmpty()) {
                stored = login.fieldByName(QStringLiteral("HASLO")).asString();
                description = login.fieldByName(QStringLiteral("OPIS")).asString();
            }
            // Closed before RewriteAsDigest may update the same user's row.
            login.close();
            // An unknown name and a row without a password both leave stored empty and are refused
            // alike, with the same message.
            confirmed = !stored.isEmpty() && PasswordMatches(stored, typed);
            if (confirmed) {
                if (!isPasswordDigest(stored))
                    RewriteAsDigest(name, typed, description);
                LoggedUserName = name;
                CompanyFolder = company;
                ProgramConfig.firmaDir = company;
                LoggedUserDescription = description;
                LoginNameShort = name.left(20);
                LoginPasswordShort = typed.left(20);
                LoggedIn = true;
                pwd->clear();
                close();
                return;
            }
        } catch (const engine::EngineError& e) {
            // The error may have come before the normal clearing was reached.
            CompanyFolder.clear();
            ShowDatabaseError(e, true, 222);
            counted = false;
        } catch (const InstallSettingsError& e) {
            CompanyFolder.clear();
            infoForm->ShowInfo(Translate(QStringLiteral("Błąd")), e.message());
            counted = false;
        }
    }
    if (counted) {
        info->show();
        pwd->clear();
        ++Attempts;
    }
    // The name is selected, so the next letter typed replaces it.
    user->selectAll();
    user->setFocus();
    // The third counted failure closes the window with LoggedIn still false.
    if (Attempts >= 3)
        close();
}

void TfLogin::SpeedButton1Click() {
    fWskazBaze->StartupMode = false;
    // The database dialog may rewrite or replace the company list.
    DBFirmy.close();
    // The query is closed before its database. The removed passwords are not restored here:
    // FormShow adds the current one if the database is found again.
    DatabaseFirmy.close();
    TmyDataBase::DefaultSession().removeAllPasswords();
    ui::host().execModal(*fWskazBaze);
    if (LocateDatabase(true) == TdatabaseLocation::Found) {
        myDataBase->CloseAllDatasets();
        FormShow();
        return;
    }
    // Shown before EndApplication, after which ShowInfo would return without a window.
    infoForm->ShowInfo(
        Translate(QStringLiteral("Informacja")),
        Translate(QStringLiteral("Nie udało się określić lokalizacji i hasła bazy danych. Program "
                                 "zostanie zamknięty.")));
    EndApplication();
}

// True keeps the key from both the edit and the dialog. Any key in either field first hides the
// message of the last refusal.
bool TfLogin::userKeyPress(const QKeyEvent& Key) {
    info->hide();
    switch (Key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SpeedButton2Click();
        return true;
    case Qt::Key_Escape:
        EndApplication();
        return true;
    default:
        return TypeLoginNameKey(*user, Key);
    }
}

bool TfLogin::pwdKeyPress(const QKeyEvent& Key) {
    info->hide();
    switch (Key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        SpeedButton2Click();
        return true;
    // Reported as handled, because an Escape passed on would reach QDialog, which closes on it.
    case Qt::Key_Escape:
        return true; // does nothing here
    default:
        return false;
    }
}

bool TfLogin::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (watched == user)
            return userKeyPress(key);
        if (watched == pwd)
            return pwdKeyPress(key);
    }
    return QDialog::eventFilter(watched, event);
}

// The flag comes first, so no information box opens from here on. The close is queued because
// FormShow can call this from within showEvent; it runs once control is back in an event loop.
// Callers therefore carry on after this returns.
void TfLogin::EndApplication() {
    SetApplicationTerminating(true);
    QCoreApplication::quit();
    QMetaObject::invokeMethod(
        this, [this] { close(); }, Qt::QueuedConnection);
}
