/*
 * Checks how the installation values are read from an INI file, first from the shipped file
 * through the call without a path, then from files written into a temporary home. A missing file
 * or setting raises InstallSettingsError, whose message the cases search for the missing name.
 */
#include "core/uInstallSettings.h"
#include "support/TempHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class InstallSettingsTest : public TempHomeTest {
protected:
    QString write(const QByteArray& text) {
        const QString path = home() + QStringLiteral("/install.ini");
        // Truncating makes each call replace the previous file, and the file is closed on return,
        // before the reader opens it.
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        return path;
    }
    // An empty result means that reading succeeded.
    static QString failureOf(const QString& path) {
        try {
            ReadInstallSettings(path);
        } catch (const InstallSettingsError& e) {
            return e.message();
        }
        return {};
    }
};

// The file that ships beside the program must hold the values the templates and older data were made with.
TEST_F(InstallSettingsTest, ShippedFileHoldsTheInstallationValues) {
    const TinstallSettings s = ReadInstallSettings();
    EXPECT_EQ(s.TemplatePassword, QStringLiteral("641527359164"));
    EXPECT_EQ(s.AdminPassword, QStringLiteral("tovri"));
    EXPECT_EQ(s.LoginCipherKey, QStringLiteral("3kWQP851m7t6"));
    EXPECT_EQ(s.LegacyRegistryKey, QStringLiteral("Rm4!vQ8$wZ2&nB6#tY9*"));
}

TEST_F(InstallSettingsTest, ReadsValuesWithSignsAndAnyLetterCase) {
    // Section and key names match in any letter case, and blanks around a value are dropped. Only
    // the first equals sign separates, and a semicolon or hash inside a value belongs to it. The
    // same key in a later section changes nothing.
    const QString path = write("; comment\n[install]\ntemplatepassword = 123456789012 \nADMINPASSWORD=a;b#c\n"
                               "LoginCipherKey=k=ey\nLegacyRegistryKey=!$&#*\n[OTHER]\nTemplatePassword=x\n");
    const TinstallSettings s = ReadInstallSettings(path);
    EXPECT_EQ(s.TemplatePassword, QStringLiteral("123456789012"));
    EXPECT_EQ(s.AdminPassword, QStringLiteral("a;b#c"));
    EXPECT_EQ(s.LoginCipherKey, QStringLiteral("k=ey"));
    EXPECT_EQ(s.LegacyRegistryKey, QStringLiteral("!$&#*"));
}

// Secrets have no built-in fallback: a missing file or setting is refused, naming what is missing.
TEST_F(InstallSettingsTest, RefusesAMissingFileOrSetting) {
    const QString missing = home() + QStringLiteral("/none.ini");
    EXPECT_TRUE(failureOf(missing).contains(missing));

    const QByteArray complete =
        "[INSTALL]\nTemplatePassword=1\nAdminPassword=2\nLoginCipherKey=3\nLegacyRegistryKey=4\n";
    for (const char* key : {"TemplatePassword", "AdminPassword", "LoginCipherKey", "LegacyRegistryKey"}) {
        QByteArray without = complete;
        // Renames the key, so the setting is absent while the rest of the file stays valid.
        without.replace(QByteArray(key) + '=', QByteArray("Unused") + key + '=');
        EXPECT_TRUE(failureOf(write(without)).contains(QLatin1String(key))) << key;
        QByteArray empty = complete;
        // Finds the one-character value behind the equals sign. For TemplatePassword the key
        // starts at 10 and is 16 long, so the value is at 10 + 16 + 1 = 27; removing it leaves the
        // key with an empty value.
        const qsizetype at = empty.indexOf(QByteArray(key) + '=') + qsizetype(qstrlen(key)) + 1;
        empty.remove(at, 1);
        EXPECT_TRUE(failureOf(write(empty)).contains(QLatin1String(key))) << key;
    }
    // The counter-check: without it, a reader that refused every file would pass the loop above.
    EXPECT_TRUE(failureOf(write(complete)).isEmpty());
    EXPECT_FALSE(failureOf(write("[OTHER]\nTemplatePassword=1\n")).isEmpty());
}

} // namespace
