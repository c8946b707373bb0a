#include "platform/os/Folders.h"

#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace {

// Restores an environment variable when the test ends.
class EnvRestore {
public:
    explicit EnvRestore(const char* name)
        : name_(name), set_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {}
    ~EnvRestore() {
        if (set_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool set_;
    QByteArray old_;
};

class FoldersTest : public TempHomeTest {};

TEST_F(FoldersTest, DataFolderFollowsTheEnvironment) {
    EXPECT_EQ(os::programDataDir(), home());
    EXPECT_EQ(os::dataRoot(), home());
    EXPECT_EQ(os::runtimeDir(), home());
    EXPECT_EQ(os::programDir(), QCoreApplication::applicationDirPath());

    EnvRestore drovanaHome("DROVANA_HOME");
    EnvRestore xdgDataHome("XDG_DATA_HOME");
    EnvRestore userHome("HOME");
    qunsetenv("DROVANA_HOME");
    qputenv("HOME", (home() + "/user").toUtf8());
    qputenv("XDG_DATA_HOME", (home() + "/xdg/").toUtf8());
    const QString expected = home() + "/xdg/Brenvalix/Drovana";
    EXPECT_EQ(os::programDataDir(), expected);
    EXPECT_TRUE(QDir(expected).exists());
    // A relative XDG path is invalid and ignored.
    qputenv("XDG_DATA_HOME", "relative");
    EXPECT_EQ(os::programDataDir(), home() + "/user/.local/share/Brenvalix/Drovana");
}

// The documents folder is proposed only when it exists; otherwise the home folder, which does.
TEST_F(FoldersTest, DocumentsFolderIsTheHomeFolderWhileItIsMissing) {
    EnvRestore userHome("HOME");
    EnvRestore xdgConfigHome("XDG_CONFIG_HOME");
    const QString user = home() + "/user";
    ASSERT_TRUE(QDir().mkpath(user));
    qputenv("HOME", user.toUtf8());
    qputenv("XDG_CONFIG_HOME", (user + "/.config").toUtf8());
    EXPECT_EQ(os::commonDocumentsDir(), user);
    ASSERT_TRUE(QDir().mkpath(user + "/Documents"));
    EXPECT_EQ(os::commonDocumentsDir(), user + "/Documents");
}

TEST_F(FoldersTest, ProgramFolderIsBesideTheExecutableOrInstalledUnderShare) {
    const QString root = home() + "/prefix";
    ASSERT_TRUE(QDir().mkpath(root + "/bin"));
    // No program folder anywhere: the executable's own folder.
    EXPECT_EQ(os::programDirBeside(root + "/bin"), root + "/bin");
    // Installed: bin/ beside share/drovana.
    ASSERT_TRUE(QDir().mkpath(root + "/share/drovana"));
    EXPECT_EQ(os::programDirBeside(root + "/bin"), root + "/share/drovana");
    // The build tree: install.ini beside the executable wins.
    QFile ini(root + "/bin/install.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.close();
    EXPECT_EQ(os::programDirBeside(root + "/bin"), root + "/bin");
}

} // namespace
