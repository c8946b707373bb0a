/*
 * Checks the operating-system helpers against a temporary home folder: which addresses count as
 * openable, which document paths are refused, and that a program gets its arguments untouched.
 * Only the addresses that must be refused go on to openUrl, so a passing run starts no browser or
 * mail program. The last test starts a real touch in the home folder and reads the outcome from
 * the files that appear there.
 */
#include "platform/os/Shell.h"

#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace {

class ShellTest : public TempHomeTest {};

TEST_F(ShellTest, OpensOnlyWebAndMailAddresses) {
    const struct {
        const char* address;
        bool openable;
    } cases[] = {
        {"https://example.com/download/files/", true},
        {"HTTP://example.com", true},
        {"mailto:biuro@example.com", true},
        {"mailto:biuro@example.com?subject=Drovana&body=Dzie%C5%84%20dobry", true},
        {"mailto:biuro@example.com?attach=/home/jan/.ssh/id_rsa", false},
        {"mailto:?subject=Pomoc%20techniczna&body=Opisz%20problem", true},
        {"mailto:?attach=/home/jan/.ssh/id_rsa", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"ftp://example.com", false},
        {"smb://server/share", false},
        {"/etc/passwd", false},
        {"example.com", false},
        {"http:///nohost", false},
        {"mailto:", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!os::openableUrl(c.address).isEmpty(), c.openable) << c.address;
        if (!c.openable) {
            EXPECT_FALSE(os::openUrl(c.address)) << c.address;
        }
    }
}

TEST_F(ShellTest, OpenDocumentNeedsAnExistingFile) {
    EXPECT_FALSE(os::openDocument(home() + "/missing.pdf"));
    // A folder exists but is no document, so existence alone is not enough.
    EXPECT_FALSE(os::openDocument(home()));
    EXPECT_FALSE(os::openDocument(QString()));
}

TEST_F(ShellTest, StartsProgramsWithoutAShell) {
    EXPECT_FALSE(os::startProgram(home() + "/no-such-program", {}));
    EXPECT_FALSE(os::startProgram(QString(), {}));
    // A shell would run the second command; as an argument it is only a file name.
    ASSERT_TRUE(os::startProgram("touch", {"a; touch b", "$(touch c)"}, home()));
    const QString made = home() + "/a; touch b";
    // touch runs on after startProgram returns, so poll for up to 500 times 10 ms, about 5
    // seconds. The name waited for is the last argument, so the first file is there by then too.
    for (int i = 0; i < 500 && !QFile::exists(home() + "/$(touch c)"); ++i)
        QThread::msleep(10);
    EXPECT_TRUE(QFile::exists(made));
    EXPECT_TRUE(QFile::exists(home() + "/$(touch c)"));
    EXPECT_FALSE(QFile::exists(home() + "/b"));
    EXPECT_FALSE(QFile::exists(home() + "/c"));
}

} // namespace
