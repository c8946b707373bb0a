// The login: the stored forms of a password, the three attempts and the typing of names.

#include "test_DataBaseFixture.h"

#include "core/uBXCrypt.h"
#include "core/uInstallSettings.h"
#include "core/uLogin.h"
#include "core/uPasswordDigest.h"
#include "core/uProgramConfig.h"
#include "core/uWskazBaze.h"
#include "platform/os/RegistryStore.h"
#include "platform/ui/DBLookupComboBox.h"
#include "support/Files.h"
#include "support/Planted.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <functional>
#include <sys/stat.h>

namespace {

const QString User = QStringLiteral("JAN");
// Contains small letters, which the row that differs only in case depends on.
const QString Secret = QStringLiteral("Tajne-hasło-1");

// Gives the older stored form of a password, made with the installation's own key. Cryptogram is
// input and output at once: Encrypt() replaces the plain text in it with the result.
QString enciphered(const QString& text) {
    TBXCrypt crypt;
    crypt.Key = ReadInstallSettings().LoginCipherKey;
    crypt.Cryptogram = text;
    EXPECT_TRUE(crypt.Encrypt());
    return crypt.Cryptogram;
}

} // namespace

// The data module's company in its database folder, the database password stored where the login reads it.
class LoginTest : public DataBaseTest {
protected:
    void SetUp() override {
        // Has to run first, because the lines below use the data module.
        DataBaseTest::SetUp();
        CreateForm(fLogin);
        dm->WriteDbPassword(password);
        // Starts empty, so a path found there after a login was put there by that login.
        ProgramConfig.firmaDir.clear();
    }

    void TearDown() override {
        fLogin->DatabaseFirmy.close();
        // The termination flag and the names of the logged user are globals, so they would leak
        // into the next test.
        SetApplicationTerminating(false);
        LoggedUserName.clear();
        LoggedUserDescription.clear();
        DataBaseTest::TearDown();
    }

    // Replaces the account, so that one JAN row holds exactly the given form. The value goes in as
    // a parameter, which spares it any quoting.
    void setStored(const QString& haslo) {
        exec(QStringLiteral("DELETE FROM userzy WHERE NAZWA = 'JAN'"));
        engine::Query q(&dm->DatabaseFirma);
        q.setSql(
            QStringLiteral("INSERT INTO userzy (NAZWA, HASLO, OPIS) VALUES ('JAN', :H, 'Jan Kowalski')"));
        q.paramByName(QStringLiteral("H")).setAsString(haslo);
        q.execSql();
    }

    QString stored() {
        // Gives an empty string when the row is missing.
        return column(QStringLiteral("SELECT HASLO FROM userzy WHERE NAZWA = 'JAN'")).value(0);
    }

    // Shows the login as the main window does; steps act on the shown dialog, which is closed afterwards
    // when they leave it open.
    void runLogin(const std::function<void(TfLogin&)>& steps) {
        // Cleared on every showing, so that values left by an earlier login cannot pass for the
        // result of this one.
        LoggedUserName.clear();
        CompanyFolder.clear();
        fLogin->user->clear();
        fLogin->pwd->clear();
        // Registered before execModal, which returns only after the dialog has closed; the steps
        // therefore run while that call is still waiting.
        host.expectDialog(QStringLiteral("fLogin"), [&](QDialog& d) {
            steps(*fLogin);
            if (d.isVisible())
                d.close();
        });
        ui::host().execModal(*fLogin);
    }

    // Types through key events instead of setting the text, so the fields' own key handling
    // applies, such as the capitals in the name. Both fields are cleared first because a failed
    // attempt leaves the dialog open for another one. Return submits.
    static void attempt(TfLogin& login, const QString& name, const QString& typed) {
        login.user->clear();
        login.user->setFocus();
        ui::ScriptedHost::typeText(login, name);
        login.pwd->clear();
        login.pwd->setFocus();
        ui::ScriptedHost::typeText(login, typed);
        ui::ScriptedHost::pressKey(login, Qt::Key_Return);
    }
};

TEST_F(LoginTest, StoredFormsAgainstTypedPasswords) {
    // Made once and shared by the rows, so the check further down can tell whether a login rewrote
    // it.
    const QString digest = makePasswordDigest(Secret);
    const struct {
        const char* Case;
        QString Stored;
        // What is stored is not always a password: a digest typed back literally is refused, and
        // so is one that lost its last three characters, which must not be taken for a plain
        // password.
        QString Typed;
        bool LogsIn;
    } cases[] = {
        {"digest, right password", digest, Secret, true},
        {"digest, wrong password", digest, Secret + QLatin1Char('x'), false},
        {"digest typed as it is stored", digest, digest, false},
        {"damaged digest typed as it is stored", digest.chopped(3), digest.chopped(3), false},
        {"plain, right password", Secret, Secret, true},
        {"plain, wrong password", Secret, QStringLiteral("Tajne-hasło-2"), false},
        {"plain, differs in case", Secret, Secret.toUpper(), false},
        {"enciphered, right password", enciphered(Secret), Secret, true},
        {"enciphered, wrong password", enciphered(Secret), QStringLiteral("Tajne-hasło-2"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        setStored(c.Stored);
        runLogin([&](TfLogin& login) {
            // The small letters still find the row JAN, because the field turns them into
            // capitals.
            attempt(login, QStringLiteral("jan"), c.Typed);
            EXPECT_EQ(login.isVisible(), !c.LogsIn);
            // isVisibleTo asks whether the label would show if the dialog did. Plain isVisible
            // would be false for every child once a successful login has closed the dialog.
            EXPECT_EQ(login.info->isVisibleTo(&login), !c.LogsIn);
            // Only failures are counted, so a login at the first try leaves 0.
            EXPECT_EQ(login.Attempts, c.LogsIn ? 0 : 1);
            EXPECT_TRUE(login.pwd->text().isEmpty());
        });
        EXPECT_EQ(fLogin->LoggedIn, c.LogsIn);
        if (c.LogsIn) {
            EXPECT_EQ(LoggedUserName, User);
            EXPECT_EQ(LoggedUserDescription, QStringLiteral("Jan Kowalski"));
            EXPECT_EQ(CompanyFolder, companyDir);
            EXPECT_EQ(ProgramConfig.firmaDir, companyDir);
            // Whatever the older form, the row now holds a digest of the password.
            EXPECT_TRUE(isPasswordDigest(stored()));
            EXPECT_TRUE(matchesPasswordDigest(stored(), Secret));
            // A row that already held a digest keeps it unchanged; only the older forms are
            // replaced.
            if (c.Stored == digest) {
                EXPECT_EQ(stored(), digest);
            }
        } else {
            EXPECT_TRUE(LoggedUserName.isEmpty());
            EXPECT_TRUE(CompanyFolder.isEmpty());
            // A refused password converts nothing: a plain or enciphered row stays as it was.
            EXPECT_EQ(stored(), c.Stored);
        }
    }
}

TEST_F(LoginTest, ThirdFailedAttemptClosesWithoutLogin) {
    setStored(makePasswordDigest(Secret));
    runLogin([&](TfLogin& login) {
        attempt(login, User, QStringLiteral("zle-haslo"));
        attempt(login, QStringLiteral("NIKT"), Secret); // no such account
        EXPECT_EQ(login.Attempts, 2);
        EXPECT_TRUE(login.isVisible());
        attempt(login, User, QStringLiteral("ab")); // too short: refused without asking the table
        // A wrong password, an unknown name and a password that is too short count alike, and the
        // third failure closes the dialog.
        EXPECT_EQ(login.Attempts, 3);
        EXPECT_FALSE(login.isVisible());
    });
    EXPECT_FALSE(fLogin->LoggedIn);
    EXPECT_TRUE(LoggedUserName.isEmpty());

    // The next showing starts counting again, and a long password is checked in full.
    const QString longSecret = QStringLiteral("abcdefghijklmnopqrstuvwxyz-0123456789");
    setStored(makePasswordDigest(longSecret));
    runLogin([&](TfLogin& login) {
        EXPECT_EQ(login.Attempts, 0);
        // The first 20 of 37 characters are a correct beginning and must still fail, which shows
        // that nothing past some length is ignored.
        attempt(login, User, longSecret.left(20));
        EXPECT_EQ(login.Attempts, 1);
        attempt(login, User, longSecret);
    });
    EXPECT_TRUE(fLogin->LoggedIn);
}

TEST_F(LoginTest, NamesAreTypedInCapitalsButPolishLettersStay) {
    runLogin([&](TfLogin& login) {
        // Nothing sets the focus first: the name field has it as soon as the dialog shows.
        ui::ScriptedHost::typeText(login, QStringLiteral("admin żółć-x1"));
        EXPECT_EQ(login.user->text(), QStringLiteral("ADMIN żółć-X1"));
        EXPECT_FALSE(ApplicationTerminating());
        // Esc in the password does nothing; in the name it ends the run.
        login.pwd->setFocus();
        ui::ScriptedHost::pressKey(login, Qt::Key_Escape);
        EXPECT_FALSE(ApplicationTerminating());
        login.user->setFocus();
        ui::ScriptedHost::pressKey(login, Qt::Key_Escape);
        EXPECT_TRUE(ApplicationTerminating());
    });
    // Escape in the name closed the dialog as well as setting the flag, which TearDown clears
    // again.
    EXPECT_FALSE(fLogin->isVisible());
    EXPECT_FALSE(fLogin->LoggedIn);
}

TEST_F(LoginTest, NoCompanyChosenIsNotAnAttempt) {
    exec(QStringLiteral("DELETE FROM userzy WHERE NAZWA = 'JAN'"));
    ProgramConfig.firmaDir = companyDir;
    runLogin([&](TfLogin& login) {
        EXPECT_EQ(login.cbFirmy1->currentText(), QStringLiteral("Nowa firma"));
        // An empty key leaves no company selected. The attempt then brings up a message box
        // instead of a check of the password, and the counter stays at 0.
        login.cbFirmy1->setKeyValue(QString());
        host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) { d.close(); });
        attempt(login, QStringLiteral("admin"), TemplateCompany::adminPassword());
        EXPECT_EQ(login.Attempts, 0);
        EXPECT_TRUE(login.isVisible());
        // The same dialog logs in once a company is chosen, so the refusal before it left nothing
        // behind.
        login.cbFirmy1->setKeyValue(companyDir);
        attempt(login, QStringLiteral("admin"), TemplateCompany::adminPassword());
    });
    EXPECT_TRUE(fLogin->LoggedIn);
    EXPECT_EQ(LoggedUserName, QStringLiteral("ADMIN"));
}

TEST_F(LoginTest, ConfiguringTheDatabaseReloadsTheListOrEndsTheRun) {
    CreateForm(fWskazBaze);
    const auto closeDatabaseDialog = [](QDialog& d) {
        // Opened from the login, the dialog must not be in its start-up mode.
        EXPECT_FALSE(fWskazBaze->StartupMode);
        d.close();
    };
    runLogin([&](TfLogin& login) {
        // A database that opens with its stored password: the company list is read again.
        {
            // The block ends the registry object's life before the button is pressed.
            os::RegistryStore registry;
            ASSERT_TRUE(registry.openKey(
                QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvalix\\Drovana\\DataBase"), true));
            registry.writeString(QStringLiteral("Location"), root);
        }
        host.expectDialog(QStringLiteral("fWskazBaze"), closeDatabaseDialog);
        host.clickButton(login, QStringLiteral("SpeedButton1"));
        EXPECT_EQ(login.cbFirmy1->currentText(), QStringLiteral("Nowa firma"));
        EXPECT_FALSE(ApplicationTerminating());

        // No usable database is left: the run ends.
        dm->WriteDbPassword(QStringLiteral("inne-haslo"));
        host.expectDialog(QStringLiteral("fWskazBaze"), closeDatabaseDialog);
        // This click brings up a message box as well as the configuration dialog, so both are
        // registered beforehand.
        host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) { d.close(); });
        host.clickButton(login, QStringLiteral("SpeedButton1"));
        EXPECT_TRUE(ApplicationTerminating());
    });
    EXPECT_FALSE(fLogin->isVisible());
    EXPECT_FALSE(fLogin->LoggedIn);
}

// Crash leftovers that no connection of the engine leaves, planted in the database folder and in the company
// folder: the login window lists the companies and the login goes through, each at once; every leftover
// stays where it is and is logged once, and nothing outside the folders changes.
TEST_F(LoginTest, PlantedLeftoversHoldNeitherTheLoginWindowNorTheLogin) {
    const OutsideFolder outside;
    setStored(makePasswordDigest(Secret));
    const QString deadMain = QStringLiteral(".engine-vm-4242-00000000000000aa.main");
    // The leftover is a pair: an empty main file, and beside it a file of the same name plus this
    // suffix, whose content or kind changes with each case.
    const QString superJournal = deadMain + QStringLiteral("-mj0BADF090D");
    std::vector<PlantedKind> cases = notRegularKinds(QStringLiteral("userzy.DB"), outside);
    // These are regular files with awkward contents, added to the kinds that are no regular files.
    // The many names take 2 * 4,000,000 = 8,000,000 bytes, and the zeros 64 << 20 = 67,108,864
    // bytes.
    const std::vector<PlantedKind> shapes = {
        {"huge",
         [](const QString& p) {
             putBytes(p, "a");
             // Lengthens the one-byte file to 1 << 30 bytes, 1 GiB, without writing the data.
             ASSERT_EQ(::truncate(QFile::encodeName(p).constData(), off_t(1) << 30), 0);
         }},
        {"many names", [](const QString& p) { putBytes(p, QByteArray("a\0", 2).repeated(4'000'000)); }},
        {"zeros", [](const QString& p) { putBytes(p, QByteArray(64 << 20, '\0')); }},
        {"naming a FIFO out of the folder",
         [&](const QString& p) { putBytes(p, QFile::encodeName(outside.path(QStringLiteral("pipe")))); }},
    };
    cases.insert(cases.end(), shapes.begin(), shapes.end());
    // Both folders get the pair, the one with the company list and the one with the accounts, so
    // one run meets it twice.
    const QStringList folders{root, company};
    for (const PlantedKind& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& folder : folders) {
            putBytes(folder + QLatin1Char('/') + deadMain, {});
            c.plant(folder + QLatin1Char('/') + superJournal);
        }
        // The log grows from case to case, so only the difference counts: 2, one entry for each
        // folder.
        const qsizetype logged =
            errorLog().count(QStringLiteral("Pozostałość po awarii pozostawiona na miejscu"));
        const FifoFeeder feeder({root, company, outside.folder()});
        QElapsedTimer took;
        took.start();
        runLogin([&](TfLogin& login) {
            // restart() returns the time so far and starts again from zero, so the window and the
            // login are each held to the bound separately.
            EXPECT_LT(took.restart(), PlantedBound.count()) << "the login window";
            EXPECT_EQ(login.cbFirmy1->currentText(), QStringLiteral("Nowa firma"));
            attempt(login, QStringLiteral("jan"), Secret);
            EXPECT_LT(took.elapsed(), PlantedBound.count()) << "the login";
        });
        EXPECT_TRUE(fLogin->LoggedIn);
        EXPECT_EQ(errorLog().count(QStringLiteral("Pozostałość po awarii pozostawiona na miejscu")) - logged,
                  2)
            << errorLog().toStdString();
        EXPECT_EQ(outside.snapshot(), outside.before);
        // With every connection closed, the next case opens the databases afresh and meets its own
        // leftovers.
        fLogin->DatabaseFirmy.close();
        dm->DatabaseFirma.close();
        dm->DatabaseMain.close();
        for (const QString& folder : folders) {
            EXPECT_TRUE(QFileInfo(folder + QLatin1Char('/') + deadMain).isFile());
            // The planted file has to outlast both the login and the closing; only then does the
            // test remove it, so that the next case can use the same name.
            EXPECT_TRUE(planted(folder + QLatin1Char('/') + superJournal));
            removePlanted(folder + QLatin1Char('/') + superJournal);
            QFile::remove(folder + QLatin1Char('/') + deadMain);
        }
    }
}

// A journal that is no regular file, beside the company list or beside the company's accounts: the login
// window or the login tells it at once in one Polish message naming the journal, and nothing outside the
// folders is created or changed.
TEST_F(LoginTest, AJournalThatIsNoRegularFileIsToldAtTheLoginNamingIt) {
    const OutsideFolder outside;
    setStored(makePasswordDigest(Secret));
    const struct {
        const char* where;
        QString journal;
        // Handed to notRegularKinds along with the outside folder; it lies beside the journal
        // under test.
        QString sibling;  // another table of its folder
        bool atTheWindow; // the login window cannot list the companies; otherwise the login is refused
    } places[] = {{"the company list", root + QStringLiteral("/firmy.DB-journal"),
                   QStringLiteral("odleglosci.DB"), true},
                  {"the accounts", company + QStringLiteral("/userzy.DB-journal"),
                   QStringLiteral("slowniki.DB"), false}};
    for (const auto& place : places) {
        // Each place is tried with each kind, and every round plants and removes its own journal.
        for (const PlantedKind& kind : notRegularKinds(place.sibling, outside)) {
            SCOPED_TRACE(std::string(place.where) + ", " + kind.what);
            kind.plant(place.journal);
            // The message has to give the full path with the platform's own separators.
            const QString told =
                QStringLiteral(
                    "Plik %1 nie jest zwykłym plikiem dziennika bazy danych. Tabela nie została "
                    "zmieniona. Usuń ten plik z folderu bazy danych, gdy nikt nie pracuje z danymi.")
                    .arg(QDir::toNativeSeparators(place.journal));
            // Collected in a list, so that a missing box or a second one fails the comparison with
            // the single expected text.
            QStringList boxes;
            const auto expectBox = [&] {
                host.expectDialog(QStringLiteral("infoForm"), [&](QDialog& d) {
                    boxes << infoForm->napis1->text();
                    d.close();
                });
            };
            const FifoFeeder feeder({root, company, outside.folder()});
            QElapsedTimer took;
            took.start();
            if (place.atTheWindow) {
                // Here the showing itself raises the message, so both dialogs are registered
                // before execModal and nothing is typed.
                host.expectDialog(QStringLiteral("fLogin"), [](QDialog& d) { d.close(); });
                expectBox();
                ui::host().execModal(*fLogin);
            } else {
                runLogin([&](TfLogin& login) {
                    // Registered inside the steps, right before the attempt that raises it,
                    // because the window itself opens without a message in this case.
                    expectBox();
                    attempt(login, QStringLiteral("jan"), Secret);
                    // A refusal caused by the journal is not held against the user as a failed
                    // attempt.
                    EXPECT_EQ(login.Attempts, 0);
                });
            }
            EXPECT_LT(took.elapsed(), PlantedBound.count());
            EXPECT_FALSE(fLogin->LoggedIn);
            EXPECT_EQ(boxes, QStringList{told});
            EXPECT_EQ(outside.snapshot(), outside.before);
            // TearDown runs only after the last round, so a flag set in one round would carry over
            // into the next.
            SetApplicationTerminating(false);
            fLogin->DatabaseFirmy.close();
            dm->DatabaseFirma.close();
            dm->DatabaseMain.close();
            // Checked after the connections are closed, so neither the refusal nor the closing may
            // have removed the journal.
            EXPECT_TRUE(planted(place.journal));
            removePlanted(place.journal);
        }
    }
}
