/*
 * Reads the installation's secrets from an ini file and refuses to go on without them.
 * ReadInstallSettings either returns all the settings filled in or throws at the first one that is
 * absent or empty.
 */
#include "core/uInstallSettings.h"

#include "platform/os/Folders.h"
#include "platform/os/IniFile.h"

#include <QFileInfo>

InstallSettingsError::InstallSettingsError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

QString InstallIniPath() {
    return os::programDir() + QStringLiteral("/install.ini");
}

TinstallSettings ReadInstallSettings(const QString& path) {
    // Checked first, so that an absent file is reported as such and not as a missing setting.
    if (!QFileInfo(path).isFile())
        throw InstallSettingsError(QStringLiteral("Brak pliku ustawień instalacji %1.").arg(path));
    const os::IniFile ini(path);
    const QString section = QStringLiteral("INSTALL");
    // The empty default makes an absent key and an empty value fail alike.
    auto required = [&](const QString& key) {
        const QString value = ini.readString(section, key, QString());
        if (value.isEmpty())
            throw InstallSettingsError(
                QStringLiteral("W pliku %1 brakuje ustawienia %2 w sekcji [INSTALL].").arg(path, key));
        return value;
    };
    TinstallSettings settings;
    settings.TemplatePassword = required(QStringLiteral("TemplatePassword"));
    settings.AdminPassword = required(QStringLiteral("AdminPassword"));
    settings.LoginCipherKey = required(QStringLiteral("LoginCipherKey"));
    settings.LegacyRegistryKey = required(QStringLiteral("LegacyRegistryKey"));
    return settings;
}
