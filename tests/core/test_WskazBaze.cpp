// The database dialog and the first run, driven as a person would through the scripted UI host, on
// databases made from the generated templates.

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uDataBaseWindow.h"
#include "core/uDefinicje.h"
#include "core/uInfoForm.h"
#include "core/uLogin.h"
#include "core/uPasswordDigest.h"
#include "core/uPromptForm.h"
#include "core/uQuestionForm.h"
#include "core/uTabele.h"
#include "core/uTutorial1.h"
#include "core/uWskazBaze.h"
#include "platform/engine/Database.h"
#include "platform/engine/Query.h"
#include "platform/engine/Session.h"
#include "platform/engine/TableFile.h"
#include "platform/os/FileReplace.h"
#include "platform/os/RegistryStore.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/SpeedButton.h"
#include "support/BoxNotingHost.h"
#include "support/Files.h"
#include "support/KillSweep.h"
#include "support/Planted.h"
#include "support/ScriptedHostTest.h"
#include "support/TemplateCompany.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QRadioButton>
#include <QStackedWidget>
#include <cstdio>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <utility>

namespace {

// The dialog's choice is stored under this key as the value "Location". registeredDatabase creates
// the key when it is missing, while the kill test opens it without creating it, so a missing key
// reads there as an empty location.
const QString RegistryKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvalix\\Drovana\\DataBase");
const QString Password = QStringLiteral("tajne-haslo");
// The bare text of the box. info() puts the window caption and a colon before it, so a test that
// compares against infos adds "Uwaga: " in front.
const QString WrongPassword = QStringLiteral("Niepoprawne hasło dostępu do bazy danych. Spróbuj ponownie.");

// Every file under folder, relative to it.
QStringList filesUnder(const QString& folder) {
    // Hidden files are included so that a forgotten staging file shows up, and the list is sorted
    // because the iterator promises no order, which lets two snapshots be compared with ==.
    // Folders are not listed: an empty folder left behind needs a check of its own.
    QStringList files;
    for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

// A folder of table files opened with one password.
class TableFolder {
public:
    TableFolder(const QString& folder, const QString& password) {
        // The password has to be in the session before the first query opens a table of this
        // folder.
        session_.addPassword(password);
        db_.setParams({QStringLiteral("PATH=") + folder});
    }
    // The first column of every row, joined by "|" with the second when there is one.
    QStringList rows(const QString& sql) {
        engine::Query q(&db_);
        q.setSql(sql);
        q.open();
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << (q.fieldCount() > 1 ? q.field(0).asString() + QLatin1Char('|') + q.field(1).asString()
                                       : q.field(0).asString());
        return out;
    }
    void exec(const QString& sql, const QVariantList& values) {
        engine::Query q(&db_);
        q.setSql(sql);
        // Values are bound by position and not by name, so they must come in the order of the
        // placeholders: {name, dir} fills :NAZWA and then :DIR.
        for (int i = 0; i < values.size(); ++i)
            q.param(i).setValue(values[i]);
        q.execSql();
    }

private:
    // A session of its own keeps the passwords added here apart from the program's default
    // session, so a check made through this class does not open tables for the dialog. It is
    // declared before db_, which is built on it and must be destroyed first.
    engine::Session session_{QStringLiteral("TableFolder")};
    engine::Database db_{session_};
};

// NAZWA and DIR of every company of a company list.
QStringList companies(const QString& root, const QString& password) {
    // The temporary TableFolder lives only for this call. Ordering by NAZWA makes the result
    // comparable as a list, for example "Druga|druga" before "Nowa nazwa|...".
    return TableFolder(root, password).rows(QStringLiteral("SELECT NAZWA, DIR FROM firmy ORDER BY NAZWA"));
}

// Writes the row alone, past the dialog's checks and without making a folder. That is how tests
// get a company whose DIR leads out of the database, such as "../poza", or one that has no folder
// at all.
void addCompanyRow(const QString& root, const QString& password, const QString& name, const QString& dir) {
    TableFolder(root, password)
        .exec(QStringLiteral("INSERT INTO firmy (NAZWA, DIR) VALUES (:NAZWA, :DIR)"), {name, dir});
}

// The HASLO stored for ADMIN in a company folder.
QString adminHaslo(const QString& folder, const QString& password) {
    // value(0) yields an empty string when there is no ADMIN row, where indexing an empty list
    // would abort the test run.
    return TableFolder(folder, password)
        .rows(QStringLiteral("SELECT HASLO FROM userzy WHERE NAZWA = 'ADMIN'"))
        .value(0);
}

// Tests queue the expected boxes first, in the order in which they will open, and then make the
// one click that sets them off. The click returns only when the step is over, so a box that is
// missing, extra or out of order upsets the queue.
class WskazBazeTest : public ScriptedHostTest {
protected:
    void SetUp() override {
        ScriptedHostTest::SetUp();
        // The three box forms must exist before any step runs: the handlers below read their
        // labels and fill their fields through these globals.
        CreateForm(infoForm);
        CreateForm(questionForm);
        CreateForm(promptForm);
        InitTableNames();
        // A fresh data module and dialog for each test; the program's instances, if any, come back after.
        previousDataBase = std::exchange(myDataBase, nullptr);
        previousDialog = std::exchange(fWskazBaze, nullptr);
        dm = std::make_unique<TmyDataBase>();
        // The global is set before the dialog is built, so that the dialog finds this test's data
        // module and not the program's.
        myDataBase = dm.get();
        dialog = std::make_unique<TfWskazBaze>();
        fWskazBaze = dialog.get();
    }

    void TearDown() override {
        // Each global gets its earlier value back before the object it pointed to is destroyed, so
        // it is not left pointing at a deleted one. The dialog goes before the data module it
        // works with.
        fWskazBaze = previousDialog;
        dialog.reset();
        myDataBase = previousDataBase;
        dm.reset();
        // This global outlives the fixture. Left filled, it would let the next test start with a
        // database already located.
        DatabaseLocation.clear();
        ScriptedHostTest::TearDown();
    }

    // A database made from the templates, registered with its password.
    TemplateCompany::Database registeredDatabase(const QString& name) {
        // The database is of the Demo kind, so it has one company, whose name and folder the
        // returned struct carries. It is keyed with Password and not with the template's password.
        const TemplateCompany::Database db =
            TemplateCompany::make(makeDir(name), TemplateCompany::Kind::Demo, Password);
        os::RegistryStore registry;
        EXPECT_TRUE(registry.openKey(RegistryKey, true));
        registry.writeString(QStringLiteral("Location"), db.folder);
        // The password is stored through the data module, as the program stores it, so that
        // ReadDbPasswordOf can read it back. Location alone would register a database without its
        // password.
        dm->WriteDbPassword(Password);
        return db;
    }

    // The next wait is the dialog; the action drives it and the dialog is closed afterwards when still open.
    void expectDatabaseDialog(const std::function<void(TfWskazBaze&)>& action) {
        // The action is captured by value because the handler runs later, when execModal shows the
        // dialog. A step that ends in the menu leaves the dialog open, and without the close here
        // execModal would not return; a step in start-up mode may have closed it already, hence
        // the check.
        host.expectDialog(QStringLiteral("fWskazBaze"), [this, action](QDialog&) {
            action(*dialog);
            if (dialog->isVisible())
                dialog->close();
        });
    }
    void runDialog(const std::function<void(TfWskazBaze&)>& action) {
        expectDatabaseDialog(action);
        ui::host().execModal(*dialog);
    }

    void click(const QString& button) { host.clickButton(*dialog, button); }
    // Chooses a menu option and opens its page.
    void chooseOption(QRadioButton* option) {
        // A real click is used, not setChecked, so that the button's clicked signal is sent too.
        // "dalej" serves both the menu and the pages: here it opens the page, and the next click
        // on it runs the page's action.
        option->click();
        click(QStringLiteral("dalej"));
    }

    // The next prompt, a masked one as every password and code is, is answered with text; nullopt cancels it.
    void prompt(const std::optional<QString>& text) {
        host.expectDialog(QStringLiteral("promptForm"), [this, text](QDialog& d) {
            // EXPECT and not ASSERT: a wrong echo mode is reported, but the box is still answered
            // and closed, so the modal step can end.
            EXPECT_EQ(promptForm->wynik->echoMode(), QLineEdit::Password)
                << promptForm->napis1->text().toStdString();
            if (!text) {
                host.clickButton(d, QStringLiteral("SpeedButton2"));
                return;
            }
            promptForm->wynik->setText(*text);
            host.clickButton(d, QStringLiteral("SpeedButton1"));
        });
    }
    void answer(bool yes) {
        host.expectDialog(QStringLiteral("questionForm"), [this, yes](QDialog& d) {
            // The question's text is kept in order of appearance, so that a test can check
            // afterwards what was asked, such as the folder named in it.
            questions << questionForm->napis1->text();
            host.clickButton(d, yes ? QStringLiteral("SpeedButton1") : QStringLiteral("SpeedButton2"));
        });
    }
    // The next information box; its caption and text are kept in infos. The action runs while it is shown.
    void info(const std::function<void()>& action = {}) {
        host.expectDialog(QStringLiteral("infoForm"), [this, action](QDialog& d) {
            infos << d.windowTitle() + QStringLiteral(": ") + infoForm->napis1->text();
            // The action runs before the button is clicked, so the box is still open and modal at
            // that moment. This is how a test sends a click to the dialog behind it.
            if (action)
                action();
            host.clickButton(d, QStringLiteral("SpeedButton1"));
        });
    }

    // Every table of a new database opens under the new password and no longer under the template's.
    static void expectKeyedWith(const QStringList& tables, const QString& password) {
        // With an empty list the loop would check nothing and the test would pass. ASSERT here
        // leaves only this helper; the test itself goes on.
        ASSERT_FALSE(tables.isEmpty());
        for (const QString& table : tables) {
            SCOPED_TRACE(table.toStdString());
            EXPECT_TRUE(engine::tablefile::opens(table, password));
            EXPECT_FALSE(engine::tablefile::opens(table, TemplateCompany::templatePassword()));
        }
    }
    static QStringList companyTables(const QString& folder) {
        QStringList tables;
        // Only builds paths from TableNames, such as folder/koszty.DB, and does not look whether
        // the files exist; a missing table comes out as a failure in expectKeyedWith.
        for (const QString& table : TableNames)
            tables << folder + QLatin1Char('/') + table;
        return tables;
    }
    static bool hasStagingLeftovers(const QString& folder) {
        // The names begin with a dot, so QDir::Hidden is needed to see them. Folders count as
        // well, which finds an empty staging folder that filesUnder would miss. Only the top level
        // of folder is searched.
        return !QDir(folder)
                    .entryList({QStringLiteral(".drovana-*")}, QDir::AllEntries | QDir::Hidden)
                    .isEmpty();
    }

    std::unique_ptr<TmyDataBase> dm;
    std::unique_ptr<TfWskazBaze> dialog;
    TmyDataBase* previousDataBase = nullptr;
    TfWskazBaze* previousDialog = nullptr;
    // Filled over all showings of the dialog within one test. Tests that run it several times
    // clear the list or take the last entry between runs.
    QStringList infos;
    QStringList questions;
};

TEST_F(WskazBazeTest, FirstRunCreatesTheDatabaseWithTheSampleCompanyInTheChosenFolder) {
    const QString folder = makeDir(QStringLiteral("moja baza"));
    // RunFirstRun shows the tutorial and then the database dialog, so both are queued in that
    // order before it is called.
    host.expectDialog(QStringLiteral("fTutorial1"),
                      [this](QDialog& d) { host.clickButton(d, QStringLiteral("SpeedButton1")); });
    expectDatabaseDialog([&](TfWskazBaze& d) {
        EXPECT_EQ(d.infoBrakBazy->text(),
                  QStringLiteral("Z programem nie skojarzono do tej pory żadnej bazy danych."));
        EXPECT_EQ(d.lokalizacja2->text(), QStringLiteral("<brak bazy>"));
        EXPECT_TRUE(d.rbNowa->isChecked());
        // With no database registered there is no company list to work on, so the three company
        // options are off and only making or opening a database is left.
        for (QRadioButton* option : {d.rbNowaFirma, d.rbZmienNazwe, d.rbUsunFirme})
            EXPECT_FALSE(option->isEnabled());
        click(QStringLiteral("dalej"));
        ASSERT_EQ(d.tab->currentWidget(), d.TS2);
        host.expectExistingDirectory(folder);
        click(QStringLiteral("DBDirWybierz"));
        EXPECT_EQ(d.DBDir->text(), folder);
        d.cbDEMO->setChecked(true);
        prompt(QStringLiteral("ab")); // too short, asked again
        info();
        prompt(Password);
        // Differs from Password only in "ł" for "l", so it also shows that the comparison does not
        // treat the two letters as equal. After the mismatch both entries start over, which makes
        // five prompts for this one click.
        prompt(QStringLiteral("tajne-hasło")); // the confirmation differs, asked again
        info();
        prompt(Password);
        prompt(Password);
        answer(true); // create it here
        info();
        answer(false); // no further company: the dialog closes
        click(QStringLiteral("dalej"));
        EXPECT_FALSE(d.isVisible());
    });
    // Everything queued above runs inside this call. The checks on infos and questions have to
    // come after it.
    EXPECT_TRUE(RunFirstRun());

    ASSERT_EQ(infos.size(), 3);
    EXPECT_EQ(
        infos[0],
        QStringLiteral("Informacja: Hasło zbyt krótkie. Podać inne hasło zawierające conajmniej 3 znaki."));
    EXPECT_EQ(infos[1], QStringLiteral("Uwaga: Podane hasła różnią się. Spróbuj ponownie."));
    // The closing box tells the user the initial password of ADMIN. The login at the end of this
    // test proves that this very password works.
    EXPECT_TRUE(infos[2].contains(QStringLiteral("hasło \"%1\"").arg(TemplateCompany::adminPassword())))
        << infos[2].toStdString();
    ASSERT_EQ(questions.size(), 2);
    EXPECT_TRUE(questions[0].endsWith(QStringLiteral("\r") + folder + QStringLiteral(" ?")));

    // Found at the next start under the new password; every table re-keyed, the sample company current.
    DatabaseLocation.clear();
    // DatabaseLocation was emptied first, so the folder can only come from what the dialog
    // registered and not from what it left in memory.
    EXPECT_EQ(LocateDatabase(true), TdatabaseLocation::Found);
    EXPECT_EQ(DatabaseLocation, folder);
    EXPECT_EQ(ReadDbPasswordOf(), Password);
    const QString demo = folder + QLatin1Char('/') + SampleCompanyDir;
    expectKeyedWith(companyTables(demo)
                        << folder + QStringLiteral("/firmy.DB") << folder + QStringLiteral("/odleglosci.DB"),
                    Password);
    // The rows must equal those of the template list, although each side is read with its own
    // password: re-keying changes the key and not the content.
    EXPECT_EQ(companies(folder, Password),
              companies(TemplateCompany::templateDir(), TemplateCompany::templatePassword()));
    // HASLO holds a digest, so it is checked against the plain password by the digest function and
    // not by ==.
    EXPECT_TRUE(matchesPasswordDigest(adminHaslo(demo, Password), TemplateCompany::adminPassword()));
    for (const QString& marker : UpgradeMarkersAfter(LayoutVersion::Original))
        EXPECT_TRUE(QFileInfo::exists(demo + QLatin1Char('/') + marker)) << marker.toStdString();
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/NetFileDir")).isDir());
    EXPECT_FALSE(hasStagingLeftovers(folder));

    // ADMIN logs in to the sample company with the initial password.
    CreateForm(fLogin);
    // Emptied first, so that the values checked below come from this login.
    LoggedUserName.clear();
    CompanyFolder.clear();
    host.expectDialog(QStringLiteral("fLogin"), [this](QDialog& d) {
        // The key of the company box is the folder (DIR), not the displayed name, and the same
        // value ends up in CompanyFolder. In this form SpeedButton2 is the one that logs in, while
        // in the prompt and the question it declines.
        fLogin->cbFirmy1->setKeyValue(SampleCompanyDir);
        fLogin->user->setText(QStringLiteral("ADMIN"));
        fLogin->pwd->setText(TemplateCompany::adminPassword());
        host.clickButton(d, QStringLiteral("SpeedButton2"));
    });
    ui::host().execModal(*fLogin);
    EXPECT_TRUE(fLogin->LoggedIn);
    EXPECT_EQ(CompanyFolder, SampleCompanyDir);
    // The login leaves tables open and the password in the default session, which is not owned by
    // this test. Both are undone so that a later test does not find tables open or opening without
    // a password.
    fLogin->DatabaseFirmy.close();
    dm->CloseAllDatasets();
    TmyDataBase::DefaultSession().removeAllPasswords();
    LoggedUserName.clear();
    CompanyFolder.clear();
}

TEST_F(WskazBazeTest, NewDatabaseWithoutTheSampleGoesStraightOnToAddingACompany) {
    const QString folder = makeDir(QStringLiteral("baza"));
    runDialog([&](TfWskazBaze& d) {
        chooseOption(d.rbNowa);
        host.expectExistingDirectory(folder);
        click(QStringLiteral("DBDirWybierz"));
        prompt(Password);
        prompt(Password);
        answer(true);
        // A click that waited for the copies reaches the dialog as the box opens: no second database.
        info([&] { click(QStringLiteral("dalej")); });
        click(QStringLiteral("dalej"));
        ASSERT_EQ(d.tab->currentWidget(), d.TS4);
        // Exactly the two shared tables and no company folder with files. The list would also show
        // a staging file that was left behind.
        EXPECT_EQ(filesUnder(folder),
                  (QStringList{QStringLiteral("firmy.DB"), QStringLiteral("odleglosci.DB")}));
        EXPECT_TRUE(companies(folder, Password).isEmpty());

        // The password just given is not asked again.
        d.nowaFirmaNazwa->setText(QStringLiteral("Transport Kowalski"));
        d.nowaFirmaKatalog->setText(QStringLiteral("kowalski"));
        // Only an information box is queued. If the dialog asked for the password again, the
        // prompt would meet the wrong expectation and the test would fail.
        info();
        click(QStringLiteral("dalej"));
        EXPECT_EQ(d.tab->currentWidget(), d.TS1); // not in start-up mode: back to the menu
    });
    ASSERT_EQ(infos.size(), 2);
    EXPECT_TRUE(infos[0].contains(QStringLiteral("W bazie brakuje jeszcze firmy.")));
    EXPECT_TRUE(
        infos[1].startsWith(QStringLiteral("Informacja: Zakładanie nowej firmy zakończyło się sukcesem.")));
    EXPECT_EQ(companies(folder, Password), QStringList{QStringLiteral("Transport Kowalski|kowalski")});
    expectKeyedWith(companyTables(folder + QStringLiteral("/kowalski"))
                        << folder + QStringLiteral("/firmy.DB") << folder + QStringLiteral("/odleglosci.DB"),
                    Password);
    EXPECT_FALSE(hasStagingLeftovers(folder));

    // The pending password ended with the showing: the next company asks for it, and Cancel ends the step.
    runDialog([&](TfWskazBaze& d) {
        chooseOption(d.rbNowaFirma);
        d.nowaFirmaNazwa->setText(QStringLiteral("Druga"));
        d.nowaFirmaKatalog->setText(QStringLiteral("druga"));
        // No box is queued after the cancelled prompt, so the step has to end silently. The checks
        // below show that neither a row nor a folder was made.
        prompt(std::nullopt);
        click(QStringLiteral("dalej"));
    });
    EXPECT_EQ(companies(folder, Password).size(), 1);
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/druga")));
}

// Enter runs what "OK" or "Dalej" would; a typed folder is taken when it is one the chooser could give.
TEST_F(WskazBazeTest, EnterRunsThePagesActionAndATypedFolderIsCheckedLikeAChosenOne) {
    const QString folder = makeDir(QStringLiteral("wpisana"));
    host.expectDialog(QStringLiteral("fTutorial1"),
                      [](QDialog& d) { ui::ScriptedHost::pressKey(d, Qt::Key_Return); });
    expectDatabaseDialog([&](TfWskazBaze& d) {
        // "New database" is already chosen on a first run, so Enter on the menu leads to its page
        // without a click on an option.
        ui::ScriptedHost::pressKey(d, Qt::Key_Return);
        ASSERT_EQ(d.tab->currentWidget(), d.TS2);
        // Two ways to be refused: an absolute path to a folder that does not exist, and the bare
        // name of one that does. The second shows that a relative path is not resolved against the
        // working directory.
        for (const QString& refused : {folder + QStringLiteral("/brak"), QStringLiteral("wpisana")}) {
            d.DBDir->clear();
            // Typed text goes to the widget with the focus, so the field is emptied and focused
            // before each try.
            d.DBDir->setFocus();
            ui::ScriptedHost::typeText(d, refused);
            EXPECT_EQ(d.DBDir->text(), refused);
            info();
            ui::ScriptedHost::pressKey(d, Qt::Key_Enter);
            EXPECT_EQ(d.tab->currentWidget(), d.TS2);
        }
        // A trailing slash is accepted. The keypad's Enter was used for the refusals and the main
        // Return key here, so both keys are covered.
        d.DBDir->setText(folder + QLatin1Char('/'));
        prompt(Password);
        prompt(Password);
        answer(true);
        info();
        ui::ScriptedHost::pressKey(d, Qt::Key_Return);
        EXPECT_EQ(d.tab->currentWidget(), d.TS4);
    });
    EXPECT_TRUE(RunFirstRun()); // a database without a company is registered all the same

    ASSERT_EQ(infos.size(), 3);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(infos[i].startsWith(QStringLiteral("Uwaga: Podany katalog nie istnieje")))
            << infos[i].toStdString();
    EXPECT_TRUE(infos[2].contains(QStringLiteral("W bazie brakuje jeszcze firmy.")));
    EXPECT_EQ(filesUnder(folder), (QStringList{QStringLiteral("firmy.DB"), QStringLiteral("odleglosci.DB")}));
    // The copying and re-keying showed its progress to the end and closed it.
    ASSERT_EQ(host.progresses().size(), 1);
    // The two refused folders showed no progress, so the one entry belongs to the creation. The
    // size is asserted first because first() on an empty list is not allowed.
    const ui::ScriptedHost::ShownProgress& shown = host.progresses().first();
    EXPECT_EQ(shown.done, shown.steps);
    EXPECT_FALSE(shown.open);
}

TEST_F(WskazBazeTest, OpeningAnExistingDatabaseAsksThePasswordUntilItOpensTheCompanyList) {
    const QString folder =
        TemplateCompany::make(makeDir(QStringLiteral("istniejaca")), TemplateCompany::Kind::Demo, Password)
            .folder;
    // In start-up mode the dialog closes itself after success. Otherwise it would go back to the
    // menu, and the visibility check below would fail.
    dialog->StartupMode = true;
    runDialog([&](TfWskazBaze& d) {
        chooseOption(d.rbOtworz);
        ASSERT_EQ(d.tab->currentWidget(), d.TS3);
        EXPECT_FALSE(d.dalej->isEnabled()); // nothing that holds a company list yet
        d.lokalizacja->setText(folder + QStringLiteral("/demo"));
        EXPECT_FALSE(d.dalej->isEnabled()); // a company folder is not a database
        host.expectExistingDirectory(folder);
        click(QStringLiteral("eDBDirWybierz"));
        EXPECT_EQ(d.lokalizacja->text(), folder);
        // Three tries for one click: a password that fits nothing, then the template's, which must
        // fail because this database was made under another key, and then the right one. Each is
        // followed by its box.
        prompt(QStringLiteral("zle-haslo"));
        info();
        prompt(TemplateCompany::templatePassword());
        info();
        prompt(Password);
        info();
        click(QStringLiteral("dalej"));
        EXPECT_FALSE(d.isVisible()); // start-up mode
    });
    EXPECT_EQ(infos, (QStringList{QStringLiteral("Uwaga: ") + WrongPassword,
                                  QStringLiteral("Uwaga: ") + WrongPassword,
                                  QStringLiteral("Informacja: Wskazano nową lokalizację bazy danych.")}));
    EXPECT_EQ(LocateDatabase(true), TdatabaseLocation::Found);
    EXPECT_EQ(DatabaseLocation, folder);
}

TEST_F(WskazBazeTest, ACompanyIsRefusedBeforeAnyCopyWhenItsNameOrFolderIsTakenOrNotAPlainFolderName) {
    const TemplateCompany::Database db = registeredDatabase(QStringLiteral("baza"));
    // Taken from the parent of the database folder, so that files written beside it, as the folder
    // name "../poza" would cause, are noticed too.
    const QStringList before = filesUnder(QFileInfo(db.folder).absolutePath());
    const QString invalid = QStringLiteral("Uwaga: Nazwa firmy lub katalogu niepoprawna.");
    const QString taken =
        QStringLiteral("Uwaga: Istnieje już firma w podanym katalogu bądź o podanej nazwie.");
    const struct {
        QString name;
        QString folder;
        QString refusal;
    } cases[] = {
        {db.companyName, QStringLiteral("nowy"), taken},
        {QStringLiteral("Nowa firma"), db.companyDir, taken},
        {QStringLiteral("Nowa firma"), QStringLiteral("a/b"), invalid},
        {QStringLiteral("Nowa firma"), QStringLiteral("a\\b"), invalid},
        {QStringLiteral("Nowa firma"), QStringLiteral(".."), invalid},
        {QStringLiteral("Nowa firma"), QStringLiteral("."), invalid},
        {QStringLiteral("Nowa firma"), QStringLiteral("../poza"), invalid},
        {QStringLiteral("Nowa firma"), QStringLiteral("/tmp/poza"), invalid},
        {QStringLiteral("Nowa firma"), QStringLiteral("   "), invalid},
        {QStringLiteral(" "), QStringLiteral("nowy"), invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.name + QStringLiteral(" / ") + c.folder).toStdString());
        infos.clear();
        runDialog([&](TfWskazBaze& d) {
            chooseOption(d.rbNowaFirma);
            d.nowaFirmaNazwa->setText(c.name);
            d.nowaFirmaKatalog->setText(c.folder);
            // The order of the checks shows here. A name that is not a plain folder name is
            // refused at once, but whether it is taken can be told only from the company list,
            // which needs the password first.
            if (c.refusal == taken)
                prompt(Password);
            info();
            click(QStringLiteral("dalej"));
        });
        EXPECT_EQ(infos, QStringList{c.refusal});
        EXPECT_EQ(filesUnder(QFileInfo(db.folder).absolutePath()), before);
        EXPECT_EQ(companies(db.folder, Password).size(), 1);
    }
}

// A template that does not open with the template password: the re-key of that table fails. It is the
// second table re-keyed, so that the failure finds one table of the new company re-keyed already.
class DamagedTemplates : public WskazBazeTest {
protected:
    void SetUp() override {
        WskazBazeTest::SetUp();
        const QString copy = makeDir(QStringLiteral("data"));
        // The tables only: a test process reading the shared templates keeps its connection's file there a
        // while.
        const QDir templates(TemplateCompany::templateDir());
        // Relative paths keep the folder layout of the templates. The target folder is made for
        // each file because QFile::copy does not create one.
        for (QDirIterator it(templates.path(), {QStringLiteral("*.DB")}, QDir::Files,
                             QDirIterator::Subdirectories);
             it.hasNext();) {
            const QString file = templates.relativeFilePath(it.next());
            QDir().mkpath(QFileInfo(copy + QLatin1Char('/') + file).absolutePath());
            ASSERT_TRUE(QFile::copy(templates.filePath(file), copy + QLatin1Char('/') + file))
                << file.toStdString();
        }
        // Index 1 is the second table. The empty company is damaged for the test that adds a
        // company, the sample one for the test that makes a database with it. Under the key "inne"
        // the template password no longer opens the table.
        for (const QString& dir : {EmptyCompanyDir, SampleCompanyDir})
            engine::tablefile::rekey(copy + QLatin1Char('/') + dir + QLatin1Char('/') +
                                         CompanyTableNames().at(1),
                                     TemplateCompany::templatePassword(), QStringLiteral("inne"));
        // The dialog takes its templates from the copy, so the shared templates that other tests
        // read stay whole.
        dialog->TemplateFolder = copy;
    }

    // The engine's error box, then the dialog's own word that nothing was created.
    void expectFailure() {
        info();
        info();
    }
    void checkFailure(const QString& what) {
        // Exactly two boxes in a fixed order: the text of the first is checked only by its
        // beginning, since the rest comes from the engine, and the second must match in full.
        ASSERT_EQ(infos.size(), 2);
        EXPECT_TRUE(infos[0].startsWith(QStringLiteral("Błąd bazy danych: "))) << infos[0].toStdString();
        EXPECT_EQ(infos[1], QStringLiteral("Informacja: ") + what);
    }
};

TEST_F(DamagedTemplates, AFailedReKeyLeavesNoHalfKeyedCompanyBehind) {
    const TemplateCompany::Database db = registeredDatabase(QStringLiteral("baza"));
    const QStringList before = filesUnder(db.folder);
    runDialog([&](TfWskazBaze& d) {
        chooseOption(d.rbNowaFirma);
        d.nowaFirmaNazwa->setText(QStringLiteral("Nowa"));
        d.nowaFirmaKatalog->setText(QStringLiteral("nowa"));
        prompt(Password);
        expectFailure();
        click(QStringLiteral("dalej"));
        EXPECT_EQ(d.tab->currentWidget(), d.TS1);
    });
    checkFailure(QStringLiteral("Nie udało się stworzyć nowej firmy"));
    EXPECT_EQ(filesUnder(db.folder), before);
    // filesUnder lists no folders, so an empty "nowa" would pass the comparison above. This line
    // catches it.
    EXPECT_FALSE(QFileInfo::exists(db.folder + QStringLiteral("/nowa")));
    EXPECT_EQ(companies(db.folder, Password).size(), 1);
}

TEST_F(DamagedTemplates, AFailedReKeyLeavesNoDatabaseAndNoRegistryEntry) {
    const QString folder = makeDir(QStringLiteral("baza"));
    runDialog([&](TfWskazBaze& d) {
        chooseOption(d.rbNowa);
        // The path is put straight into the field, without the folder chooser; the page takes it
        // either way.
        d.DBDir->setText(folder);
        d.cbDEMO->setChecked(true);
        prompt(Password);
        prompt(Password);
        answer(true);
        expectFailure();
        click(QStringLiteral("dalej"));
        EXPECT_EQ(d.tab->currentWidget(), d.TS1);
    });
    checkFailure(QStringLiteral("Nie udało się stworzyć nowej bazy danych"));
    EXPECT_TRUE(filesUnder(folder).isEmpty());
    EXPECT_FALSE(hasStagingLeftovers(folder));
    EXPECT_EQ(LocateDatabase(false), TdatabaseLocation::Missing);
    // In Qt a null string equals an empty one, so this holds whether no password is stored or an
    // empty one is.
    EXPECT_EQ(ReadDbPasswordOf(), QString());
}

TEST_F(WskazBazeTest, DeletingACompanyRemovesItsRowAndTablesAndSaysWhatStayed) {
    const TemplateCompany::Database db = registeredDatabase(QStringLiteral("baza"));
    const QString outside = makeDir(QStringLiteral("poza"));
    // The outside folder holds a file named like one of a company's tables. Following "../poza"
    // and deleting by table name would remove it, which the last check of the test rules out.
    ASSERT_TRUE(QFile::copy(db.companyFolder() + QStringLiteral("/koszty.DB"),
                            outside + QStringLiteral("/koszty.DB")));
    addCompanyRow(db.folder, Password, QStringLiteral("Obca"), QStringLiteral("../poza"));
    const struct {
        QString name;
        QString dir;
        QString report;
    } cases[] = {
        {db.companyName, db.companyDir,
         QStringLiteral(
             "Informacja: Firma została usunięta. Jej katalog %1 pozostał, ponieważ znajdują się w nim "
             "jeszcze inne pliki.")
             .arg(db.companyFolder())},
        {QStringLiteral("Obca"), QStringLiteral("../poza"),
         QStringLiteral(
             "Informacja: Firmę usunięto z listy firm. Jej katalog \"../poza\" nie jest podkatalogiem bazy "
             "danych, więc nie usunięto żadnych plików.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        infos.clear();
        runDialog([&](TfWskazBaze& d) {
            chooseOption(d.rbUsunFirme);
            ASSERT_EQ(d.tab->currentWidget(), d.TS6);
            EXPECT_FALSE(d.dalej->isEnabled());
            d.cbFirmy2->setKeyValue(c.dir);
            // Setting the key from code does not send closeUp, and the dialog fills in the
            // company's data on that signal, so it is sent by hand as if the user had closed the
            // list.
            emit d.cbFirmy2->closeUp();
            EXPECT_EQ(d.cbFirmy2->currentText(), c.name);
            EXPECT_EQ(d.usunFirmaKatalog->text(), c.dir);
            answer(true);
            prompt(QStringLiteral("zle-haslo"));
            // This box reports the wrong password and becomes infos[0]. The report on the deletion
            // follows the right password and is infos[1].
            info();
            prompt(Password);
            info();
            click(QStringLiteral("dalej"));
        });
        ASSERT_EQ(infos.size(), 2);
        EXPECT_EQ(infos[1], c.report);
        EXPECT_FALSE(companies(db.folder, Password).join(QLatin1Char(' ')).contains(c.name));
    }
    // Only the markers of every version are left.
    QStringList markers = UpgradeMarkersAfter(LayoutVersion::Original);
    // Sorted because filesUnder returns a sorted list. These remaining files are why the first
    // report says that the company's folder stayed.
    markers.sort();
    EXPECT_EQ(filesUnder(db.companyFolder()), markers);
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/koszty.DB")));
}

// The two parts are split at "|", so neither the folder nor the password may contain that
// character.
const char* const CompanyUserVariable = "DROVANA_COMPANY_USER"; // "<company folder>|<password>"

// Another computer's user in a company: this binary started once more, reading the costs and then keeping
// its connection, as the main window does, until its standard input closes.
TEST(CompanyUser, KeepsWorkingInTheCompany) {
    // In an ordinary run the variable is not set. Splitting the empty string gives one empty part,
    // not two, so the test is skipped.
    const QStringList job = qEnvironmentVariable(CompanyUserVariable).split(QLatin1Char('|'));
    if (job.size() != 2)
        GTEST_SKIP() << "started only by the delete test";
    TableFolder company(job[0], job[1]);
    // The read comes before the signal, so that the connection to the company's tables is already
    // in use when the delete test goes on.
    ASSERT_FALSE(company.rows(QStringLiteral("SELECT COUNT(*) FROM koszty")).isEmpty());
    std::printf("working\n");
    // Output to a pipe is buffered, so without the flush the word would stay in this process and
    // the parent would wait until its time ran out.
    std::fflush(stdout);
    char line[16];
    // fgets blocks and returns null once the parent closes its end of the pipe. Only then does
    // company go out of scope and the connection end.
    while (std::fgets(line, sizeof line, stdin)) {
    }
}

// While another user works in the company its delete is refused with nothing changed; once that user is
// gone, the company is deleted.
TEST_F(WskazBazeTest, DeletingACompanyAnotherUserWorksInIsRefused) {
    const TemplateCompany::Database db = registeredDatabase(QStringLiteral("baza"));
    const auto tables = [&] {
        return QDir(db.companyFolder()).entryList({QStringLiteral("*.DB")}, QDir::Files);
    };
    const QStringList before = tables();
    ASSERT_EQ(before.size(), TableNames.size());
    QProcess user;
    // The child gets the whole environment of this process with one variable added. The variable
    // is set for the child alone, so the test above stays skipped in this process.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(CompanyUserVariable), db.companyFolder() + QLatin1Char('|') + Password);
    user.setProcessEnvironment(env);
    user.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=CompanyUser.*")});
    QElapsedTimer waited;
    waited.start();
    // Waits in slices of at most one second for the child's word, up to 30 seconds in all. Without
    // this the delete could run before the other user is in the company.
    while (!user.readAllStandardOutput().contains("working") && waited.elapsed() < 30000)
        user.waitForReadyRead(1000);
    ASSERT_LT(waited.elapsed(), 30000) << "the other user did not start";

    const auto deleteCompany = [&] {
        infos.clear();
        runDialog([&](TfWskazBaze& d) {
            chooseOption(d.rbUsunFirme);
            d.cbFirmy2->setKeyValue(db.companyDir);
            emit d.cbFirmy2->closeUp();
            answer(true);
            prompt(Password);
            info();
            click(QStringLiteral("dalej"));
        });
    };
    deleteCompany();
    EXPECT_EQ(infos,
              QStringList{QStringLiteral("Błąd: Pliki firmy są używane przez innego użytkownika. Upewnij "
                                         "się, że nikt nie pracuje z danymi firmy.\rFirma nie została "
                                         "usunięta.")});
    EXPECT_TRUE(companies(db.folder, Password).join(QLatin1Char(' ')).contains(db.companyName));
    EXPECT_EQ(tables(), before);

    // Ends the other user: its read loop sees the end of input and the process leaves. The exit
    // code 0 checked below means that its own assertions held too.
    user.closeWriteChannel();
    ASSERT_TRUE(user.waitForFinished(30000));
    EXPECT_EQ(user.exitCode(), 0) << user.readAll().toStdString();
    // The same steps and answers as before. Only the other user is gone, so the different result
    // is due to that alone.
    deleteCompany();
    ASSERT_EQ(infos.size(), 1);
    EXPECT_TRUE(infos[0].startsWith(QStringLiteral("Informacja: Firma została usunięta.")))
        << infos[0].toStdString();
    EXPECT_FALSE(companies(db.folder, Password).join(QLatin1Char(' ')).contains(db.companyName));
    EXPECT_TRUE(tables().isEmpty());
}

TEST_F(WskazBazeTest, RenamingChangesTheNameOnlyAndRefusesATakenName) {
    const TemplateCompany::Database db = registeredDatabase(QStringLiteral("baza"));
    addCompanyRow(db.folder, Password, QStringLiteral("Druga"), QStringLiteral("druga"));
    const auto rename = [&](const QString& to) {
        runDialog([&](TfWskazBaze& d) {
            chooseOption(d.rbZmienNazwe);
            // The name cannot be edited until a company is chosen. closeUp then fills in its name
            // and folder.
            EXPECT_FALSE(d.zmienFirmaNazwa->isEnabled());
            d.cbFirmy1->setKeyValue(db.companyDir);
            emit d.cbFirmy1->closeUp();
            EXPECT_EQ(d.zmienFirmaNazwa->text(), db.companyName);
            EXPECT_EQ(d.zmienFirmaKatalog->text(), db.companyDir);
            d.zmienFirmaNazwa->setText(to);
            answer(true);
            prompt(Password);
            info();
            click(QStringLiteral("dalej"));
        });
    };
    rename(QStringLiteral("Druga"));
    // takeLast also removes the entry, so after each rename the last entry belongs to that run.
    EXPECT_EQ(infos.takeLast(), QStringLiteral("Uwaga: Istnieje już firma o podanej nazwie."));
    rename(QStringLiteral("Nowa nazwa"));
    EXPECT_EQ(infos.takeLast(), QStringLiteral("Informacja: Zmiana nazwy firmy zakończyło się sukcesem."));
    // DIR is the same as before the rename, so the company keeps its folder. The added "Druga" has
    // no folder at all and is untouched by the refused attempt.
    EXPECT_EQ(companies(db.folder, Password),
              (QStringList{QStringLiteral("Druga|druga"), QStringLiteral("Nowa nazwa|") + db.companyDir}));
}

// A journal of the company list that is no regular file, found as a company is renamed: the check of the
// database password tells it at once in one Polish message naming the journal, the rename writes nothing
// and nothing outside the database folder is created or changed.
TEST_F(WskazBazeTest, ARenameOverACompanyListJournalThatIsNoRegularFileIsToldAndWritesNothing) {
    const TemplateCompany::Database db = registeredDatabase(QStringLiteral("baza"));
    const OutsideFolder outside;
    const QString journal = db.folder + QStringLiteral("/firmy.DB-journal");
    const QString list = db.folder + QStringLiteral("/firmy.DB");
    const QString distances = db.folder + QStringLiteral("/odleglosci.DB");
    // Both tables are compared byte by byte. The second matters because its name is given to
    // notRegularKinds, so a write that follows the planted journal could land in it.
    const QByteArray listBefore = fileBytes(list), distancesBefore = fileBytes(distances);
    const QString told =
        QStringLiteral("Plik %1 nie jest zwykłym plikiem dziennika bazy danych. Hasło nie zostało "
                       "sprawdzone. Tabela nie została zmieniona. Usuń ten plik z folderu bazy "
                       "danych, gdy nikt nie pracuje z danymi.")
            .arg(QDir::toNativeSeparators(journal));
    for (const PlantedKind& kind : notRegularKinds(QStringLiteral("odleglosci.DB"), outside)) {
        SCOPED_TRACE(kind.what);
        const FifoFeeder feeder({db.folder, outside.folder()});
        QElapsedTimer took;
        runDialog([&](TfWskazBaze& d) {
            chooseOption(d.rbZmienNazwe);
            d.cbFirmy1->setKeyValue(db.companyDir);
            emit d.cbFirmy1->closeUp();
            d.zmienFirmaNazwa->setText(QStringLiteral("Nowa nazwa"));
            // Planted only once the company is chosen and the new name typed, so that the step
            // behind "dalej" is the one that meets it.
            kind.plant(journal);
            host.expectMessage(); // as the step finds the database again
            answer(true);
            prompt(Password);
            // Started after the answers are queued, so only the step itself is timed. A step that
            // blocked on the planted journal would exceed the bound.
            took.start();
            click(QStringLiteral("dalej"));
            EXPECT_LT(took.elapsed(), PlantedBound.count());
        });
        // The empty case is handled because last() must not be called on an empty list; the
        // comparison then fails with a readable difference.
        EXPECT_EQ(host.messages().isEmpty() ? QString() : host.messages().last().text, told);
        EXPECT_EQ(fileBytes(list), listBefore);
        EXPECT_EQ(fileBytes(distances), distancesBefore);
        EXPECT_EQ(outside.snapshot(), outside.before);
        // The program tells the user to remove the journal and does not do so itself, so it must
        // still be there. It is removed next, before another kind is planted and before the list
        // is read at the end.
        EXPECT_TRUE(planted(journal));
        removePlanted(journal);
    }
    EXPECT_EQ(companies(db.folder, Password), QStringList{db.companyName + QLatin1Char('|') + db.companyDir});
}

TEST_F(WskazBazeTest, TheDataModuleWindowOpensOnlyAfterThePanelSequenceAndTheAccessCode) {
    const auto doubleClick = [](QWidget* panel) {
        QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(5, 5), panel->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent returns only when the event has been handled, including a prompt it opens. The
        // answer therefore has to be queued before the double click.
        QCoreApplication::sendEvent(panel, &event);
    };
    runDialog([&](TfWskazBaze& d) {
        doubleClick(d.Panel4); // out of order: nothing
        // The sequence that unlocks the window: Panel3 while "open" is checked, then Panel4 while
        // "new" is checked. The double click on Panel4 before it opens no prompt, as none is
        // queued for it.
        d.rbOtworz->setChecked(true);
        doubleClick(d.Panel3);
        d.rbNowa->setChecked(true);
        doubleClick(d.Panel4);
        prompt(QStringLiteral("123"));
        doubleClick(d.Panel4);
        EXPECT_FALSE(fDataBaseWindow && fDataBaseWindow->isVisible());
        // A wrong code does not undo the sequence: a further double click on Panel4 asks again,
        // and the right code opens the window.
        prompt(TemplateCompany::templatePassword());
        doubleClick(d.Panel4);
        ASSERT_TRUE(fDataBaseWindow);
        EXPECT_TRUE(fDataBaseWindow->isVisible());
    });
    // The window is held by a global and can outlive this dialog, so it is hidden to keep it off
    // the screen for later tests.
    if (fDataBaseWindow)
        fDataBaseWindow->hide();
}

} // namespace

// Registering another database, killed at any event in the program-data folder: the next start finds the
// previous database with its password or the other one with its own, and nothing of the save is left.
TEST_F(WskazBazeTest, RegisteringAnotherDatabaseKilledAtAnyEventLeavesOneRegistrationWhole) {
    const QString previous = registeredDatabase(QStringLiteral("poprzednia")).folder;
    const QString otherPassword = QStringLiteral("inne-haslo");
    const QString other =
        TemplateCompany::make(makeDir(QStringLiteral("inna")), TemplateCompany::Kind::Demo, otherPassword)
            .folder;
    const QString registryFile = home() + QStringLiteral("/registry.ini");
    // The bytes of the sound registration, which reset puts back so that each round begins from
    // the same state.
    const QByteArray registered = fileBytes(registryFile);
    // What a save leaves beside the registry file on its way.
    const auto leftovers = [&] {
        QStringList found;
        for (const QString& name :
             QDir(home()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            if (name.startsWith(QLatin1Char('.')) || name.startsWith(QStringLiteral("registry.ini.")))
                found << name;
        return found;
    };
    QStringList outcomes;
    KillSweep sweep;
    sweep.folders = {home()};
    // A killed round may leave temporary files or folders beside the registry file. They are
    // removed and the file restored, or one round's remains would be blamed on the next.
    sweep.reset = [&] {
        for (const QString& name : leftovers())
            QFileInfo(home() + QLatin1Char('/') + name).isDir()
                ? QDir(home() + QLatin1Char('/') + name).removeRecursively()
                : QFile::remove(home() + QLatin1Char('/') + name);
        putBytes(registryFile, registered);
    };
    sweep.operation = [&] {
        ui::BoxNotingHost boxes;
        boxes.setFailureHandler([](const QString& what) { ADD_FAILURE() << what.toStdString(); });
        // This host replaces the fixture's for the length of one operation. The helpers prompt,
        // answer and click are tied to the fixture's host, so the boxes are scripted here
        // directly.
        const ui::ScriptedHostInstaller installed(boxes);
        boxes.expectDialog(QStringLiteral("fWskazBaze"), [&](QDialog&) {
            dialog->rbOtworz->click();
            // "Baza danych już istnieje. Czy chcesz skojarzyć z programem inną bazę?..."
            boxes.expectDialog(QStringLiteral("questionForm"),
                               [&](QDialog& d) { boxes.clickButton(d, QStringLiteral("SpeedButton1")); });
            boxes.clickButton(*dialog, QStringLiteral("dalej"));
            dialog->lokalizacja->setText(other);
            boxes.expectDialog(QStringLiteral("promptForm"), [&](QDialog& d) {
                promptForm->wynik->setText(otherPassword);
                boxes.clickButton(d, QStringLiteral("SpeedButton1"));
            });
            boxes.clickButton(*dialog, QStringLiteral("dalej"));
            if (dialog->isVisible())
                dialog->close();
        });
        dialog->StartupMode = true;
        ui::host().execModal(*dialog);
    };
    // Nothing is done here, because finishing the interrupted save belongs to the next start,
    // which whole plays.
    sweep.settle = [] {};
    sweep.whole = [&] {
        // Must come before the registry is read: a save that was cut short is completed or dropped
        // here, and only then are location and password judged.
        os::finishReplacements(home()); // the next start
        os::RegistryStore registry;
        const QString location = registry.openKey(RegistryKey, false)
                                     ? registry.readString(QStringLiteral("Location")).value_or(QString())
                                     : QString();
        const QString password = ReadDbPasswordOf();
        // Location and password have to belong together. The new folder with the old password, or
        // the reverse, would be a half-written registration and counts as a failure.
        const bool one = (location == previous && password == Password) ||
                         (location == other && password == otherPassword);
        EXPECT_TRUE(one) << location.toStdString() << " with " << password.toStdString();
        const QStringList left = leftovers();
        EXPECT_TRUE(left.isEmpty()) << left.join(QLatin1Char(' ')).toStdString();
        outcomes << (location == other ? QStringLiteral("other") : QStringLiteral("previous"));
        return one && left.isEmpty();
    };
    sweep.run("registering another database");
    // Both results must occur over the sweep. If only "previous" appeared, no kill would have come
    // after the new registration took effect, and the sweep would have tested just one side of the
    // change.
    EXPECT_TRUE(outcomes.contains(QStringLiteral("previous")) && outcomes.contains(QStringLiteral("other")));
}
