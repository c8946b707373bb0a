#pragma once

#include <QString>
#include <stdexcept>

// The secrets of an installation, kept in install.ini beside the program (section [INSTALL]) rather than in
// the program itself: the template password (every template table's key, also the access code of the data
// module's window), the initial password of ADMIN in the templates, the key under which older logins were
// enciphered and the key of the oldest stored database password.
struct TinstallSettings {
    QString TemplatePassword;
    QString AdminPassword;
    QString LoginCipherKey;
    QString LegacyRegistryKey;
};

// A missing install.ini or a missing or empty setting: there is no built-in fallback.
class InstallSettingsError : public std::runtime_error {
public:
    explicit InstallSettingsError(const QString& message);
    QString message() const { return message_; }

private:
    QString message_;
};

// install.ini in the program folder.
QString InstallIniPath();

// Reads the four settings; throws InstallSettingsError naming the file and the setting that is missing.
TinstallSettings ReadInstallSettings(const QString& path = InstallIniPath());
