// The main window's life: finding the database at each session start, the login, the single-instance
// guard, the commands each right enables, log-out, closing and the run's private folder.

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uInfoForm.h"
#include "core/uLogin.h"
#include "core/uProgramConfig.h"
#include "core/uPromptForm.h"
#include "core/uQuestionForm.h"
#include "core/uSplashScreen.h"
#include "core/uTabele.h"
#include "core/uTutorial1.h"
#include "core/uUserEdit.h"
#include "core/uUserzy.h"
#include "core/uWskazBaze.h"
#include "editors/uBiblioteka.h"
#include "editors/uCenyPaliw.h"
#include "editors/uDokumenty.h"
#include "editors/uEditBibliotekaAll.h"
#include "editors/uKDrogowe.h"
#include "editors/uKoszty.h"
#include "editors/uNaprawy.h"
#include "editors/uOpony.h"
#include "editors/uPojazdy.h"
#include "editors/uPoradaDnia.h"
#include "editors/uPrzejazdy.h"
#include "editors/uRozliczenia.h"
#include "editors/uShowNotatka.h"
#include "editors/uTerminarz.h"
#include "editors/uWyposazenie.h"
#include "editors/uZlecenia.h"
#include "mainwindow/uFiszka.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uSumy.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/SingleInstanceGuard.h"
#include "platform/os/TextEncoding.h"
#include "platform/ui/SpeedButton.h"
#include "reports/uSprawdzenieDat.h"
#include "support/ScriptedHostTest.h"
#include "support/TemplateCompany.h"
#include "support/TestDay.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QWindow>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The session-start test deletes the Location value under this key and registerDatabase writes it,
// so both must use the same path for a case to begin without a database.
const QString RegistryKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvalix\\Drovana\\DataBase");

QString fileText(const QString& path) {
    return os::readTextFile(path);
}

// The file is closed when the QFile goes out of scope, so the bytes are on disk once this returns.
// A failed open ends only this helper: the calling test goes on and fails at its own checks.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// The forms of the program, a database holding the sample company and a main window made for each test.
class MainSessionTest : public ScriptedHostTest {
protected:
    // The base class goes first, because home() is needed for the database below. fMain is
    // deliberately not made here: its constructor already takes the instance guard, clears old
    // folders and removes a stale lock file, so each test must prepare its surroundings before it
    // creates the window.
    void SetUp() override {
        ScriptedHostTest::SetUp();
        CreateForm(infoForm);
        CreateForm(questionForm);
        CreateForm(promptForm);
        CreateForm(myDataBase);
        CreateForm(fWskazBaze);
        CreateForm(fLogin);
        CreateForm(fTutorial1);
        CreateForm(fUserEdit);
        CreateForm(fUserzy);
        CreateForm(fBiblioteka);
        CreateForm(fEditBibliotekaAll);
        CreateForm(fSumy);
        CreateForm(fPojazdy);
        CreateForm(fKoszty);
        // The editors with "[...]" buttons, for the rights they are gated by.
        CreateForm(fKDrogowe);
        CreateForm(fOpony);
        CreateForm(fPrzejazdy);
        CreateForm(fNaprawy);
        CreateForm(fDokumenty);
        CreateForm(fWyposazenie);
        CreateForm(fCenyPaliw);
        CreateForm(fTerminarz);
        CreateForm(fZlecenia);
        CreateForm(fRozliczenia);
        // Making the database does not register it. Until a test calls registerDatabase, the
        // registry does not lead to this folder.
        database = TemplateCompany::make(home() + QStringLiteral("/baza"), TemplateCompany::Kind::Demo);
    }

    // The window goes first, while the forms and the data module it works with still exist; a test
    // that has already deleted it leaves a null pointer, which delete accepts. The rest resets
    // state that outlives a test, and the base class comes last.
    void TearDown() override {
        delete fMain;
        fMain = nullptr;
        fLogin->DatabaseFirmy.close();
        myDataBase->CloseAllDatasets();
        TmyDataBase::DefaultSession().removeAllPasswords();
        // A flag left set would make waitForFirstPaint return at once in the next test, before its
        // session had started.
        SetApplicationTerminating(false);
        LoggedUserName.clear();
        LoggedUserDescription.clear();
        DatabaseLocation.clear();
        CompanyFolder.clear();
        ScriptedHostTest::TearDown();
    }

    // Stores the folder and the password separately, so a test can register the right folder with
    // a wrong password. It may also be called from a dialog's handler, to play a user who corrects
    // the settings while the program is starting.
    void registerDatabase(const QString& password) {
        os::RegistryStore registry;
        ASSERT_TRUE(registry.openKey(RegistryKey, true));
        ASSERT_TRUE(registry.writeString(QStringLiteral("Location"), database.folder));
        myDataBase->WriteDbPassword(password);
    }

    // The login, answered with the account ADMIN.
    void expectLogin() {
        // This only queues the answer; the handler runs later, when the dialog opens. It must
        // therefore be called before the step that leads to the login, be it showMain or the
        // log-out command.
        host.expectDialog(QStringLiteral("fLogin"), [this](QDialog& d) {
            fLogin->user->setText(QStringLiteral("ADMIN"));
            fLogin->pwd->setText(TemplateCompany::adminPassword());
            host.clickButton(d, QStringLiteral("SpeedButton2"));
        });
    }

    // The text is captured by value, since the handler runs after this call has returned, when a
    // string built for the call may be gone.
    void expectInfo(const QString& text) {
        host.expectDialog(QStringLiteral("infoForm"), [text](QDialog& d) {
            EXPECT_EQ(infoForm->napis1->text(), text);
            d.close();
        });
    }

    // Shows the window (the session start) and lets its first paint happen.
    void showMain() {
        fMain->show();
        waitForFirstPaint();
    }

    // Runs the event loop in slices of up to 20 ms until the first paint clears
    // SessionStartPending. A refused session never clears it, so the terminating flag ends the
    // wait too instead of costing the full five seconds. Running out of time raises no failure
    // here; callers have to check the flag themselves.
    void waitForFirstPaint() {
        QElapsedTimer waited;
        waited.start();
        while (fMain->SessionStartPending && !ApplicationTerminating() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    // Gives the folder in use at the moment of the call. A test that checks the folder after the
    // window is gone must take a copy of the path first.
    QString privateFolder() const { return TmyDataBase::DefaultSession().privateDir(); }

    // The windows a first paint shows, made only by the tests of it: the other tests' first paints show
    // none of them.
    struct TfirstPaintWindows {
        TfPoradaDnia Tip;
        TfShowNotatka Reminder;
        TfSprawdzenieDat Deadlines;
        TfFiszka Pad;
        TfZlecenia Order;
        // The members are fully built before this body runs, so the global pointers only ever
        // receive finished forms. Create the struct before the window is shown, as the first paint
        // uses these pointers. No global is set here for Order; its test reads the member
        // directly.
        TfirstPaintWindows() {
            fPoradaDnia = &Tip;
            fShowNotatka = &Reminder;
            fSprawdzenieDat = &Deadlines;
            fFiszka = &Pad;
        }
        // The body of a destructor runs before the members are destroyed, so the globals are null
        // before the forms go. The struct is local to a test, while TearDown deletes the main
        // window later, when these pointers are already null.
        ~TfirstPaintWindows() {
            fPoradaDnia = nullptr;
            fShowNotatka = nullptr;
            fSprawdzenieDat = nullptr;
            fFiszka = nullptr;
        }
    };

    // The windows a person sees: shown on the screen, not only marked visible.
    static std::string windowsOnScreen() {
        QStringList shown;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowHandle() && window->windowHandle()->isVisible())
                shown << window->objectName();
        // Qt promises no order for its top-level widgets. Sorting gives one fixed text to compare
        // with: fMain and fLogin on screen always read "fLogin, fMain".
        shown.sort();
        return shown.join(QStringLiteral(", ")).toStdString();
    }

    // Made anew by SetUp for each test, so a test may change its tables, notes and lock files
    // freely.
    TemplateCompany::Database database;
};

// --- session start

TEST_F(MainSessionTest, SessionStartFindsTheDatabaseOrAsksForItOnce) {
    // This message is expected before the dialog for choosing the database, and the one below
    // after it, when the second look at the settings has failed as well.
    const QString wrongPassword =
        QStringLiteral("Niepoprawne hasło bazy danych. Spróbuj otworzyć bazę ponownie");
    const QString giveUp =
        QStringLiteral("Nie udało się określić lokalizacji i hasła bazy danych. Program zostanie zamknięty.");
    enum class Stored { Nothing, RightPassword, WrongPassword };
    const struct {
        const char* Case;
        Stored Registered;
        // Counts only where the dialog opens. With the right password registered there is no
        // dialog, so false in the first case does not mean that the start fails.
        bool DialogMakesItUsable;
    } cases[] = {
        {"usable at once (0)", Stored::RightPassword, false},
        {"no database (1), made usable in the dialog", Stored::Nothing, true},
        {"no database (1), still none after the dialog", Stored::Nothing, false},
        {"wrong password (2), put right in the dialog", Stored::WrongPassword, true},
        {"wrong password (2), still wrong after the dialog", Stored::WrongPassword, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        {
            // Only Location is deleted. A password written by an earlier case is left as it is, so
            // a missing folder alone has to be enough for the "no database" cases.
            os::RegistryStore registry;
            ASSERT_TRUE(registry.openKey(RegistryKey, true));
            ASSERT_TRUE(registry.deleteValue(QStringLiteral("Location")));
        }
        if (c.Registered != Stored::Nothing)
            registerDatabase(c.Registered == Stored::RightPassword ? TemplateCompany::templatePassword()
                                                                   : QStringLiteral("inne hasło"));
        // The answers are queued in the order in which the start asks. For a wrong password that
        // stays wrong this gives the password message, the fWskazBaze dialog and then the closing
        // message; for no database put right in the dialog, the tutorial, fWskazBaze and the
        // login.
        if (c.Registered == Stored::Nothing)
            host.expectDialog(QStringLiteral("fTutorial1"), [](QDialog& d) { d.close(); });
        if (c.Registered == Stored::WrongPassword)
            expectInfo(wrongPassword);
        if (c.Registered != Stored::RightPassword)
            host.expectDialog(QStringLiteral("fWskazBaze"), [&](QDialog& d) {
                EXPECT_TRUE(fWskazBaze->StartupMode);
                // Registering from inside the handler means the settings change while the start is
                // waiting for the dialog. The start succeeds only if it reads them again after the
                // dialog has closed.
                if (c.DialogMakesItUsable)
                    registerDatabase(TemplateCompany::templatePassword());
                d.close();
            });
        const bool usable = c.Registered == Stored::RightPassword || c.DialogMakesItUsable;
        if (usable)
            expectLogin();
        else
            expectInfo(giveUp);

        fMain = new TfMain;
        showMain();
        // Catches a dialog that was queued but never came, which the checks of the window below
        // would not show.
        host.verifyFinished();
        // The handler saw StartupMode set while the start had the dialog open. It must be off
        // again afterwards in every case, also where the dialog was not used.
        EXPECT_FALSE(fWskazBaze->StartupMode);
        EXPECT_EQ(ApplicationTerminating(), !usable);
        if (usable) {
            EXPECT_FALSE(fMain->SessionStartPending);
            EXPECT_EQ(fMain->findChild<QLabel*>(QStringLiteral("lUzytkownik"))->text(),
                      QStringLiteral("ADMIN, ") + LoggedUserDescription);
            EXPECT_EQ(fMain->findChild<QLabel*>(QStringLiteral("StatusPanel1"))->text(),
                      database.companyName);
            EXPECT_EQ(fMain->findChild<QStackedWidget*>(QStringLiteral("zakladki"))->currentWidget(),
                      fMain->findChild<QWidget*>(QStringLiteral("start")));
            EXPECT_EQ(fMain->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))->currentIndex(), 0);
            // The years 1970 to 2100 make 2100 - 1970 + 1 = 131 entries, and one more entry brings
            // the list to 132.
            EXPECT_EQ(fMain->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))->count(),
                      1 + 2100 - 1970 + 1);
            EXPECT_EQ(fMain->findChild<QComboBox*>(QStringLiteral("kosztyRok"))->currentText(),
                      QString::number(TestDay.year()));
            EXPECT_TRUE(QFileInfo::exists(SettingsFileName())); // saved at the first paint
        } else {
            EXPECT_TRUE(fMain->SessionStartPending); // no first paint of a session that never began
        }
        // All cases run inside one test, without SetUp and TearDown between them, so the loop
        // itself removes the window, closes the tables and clears the terminating flag. Left set
        // by a case that gave up, the flag would end the next case's wait immediately.
        fMain->hide();
        delete fMain;
        fMain = nullptr;
        SetApplicationTerminating(false);
        myDataBase->CloseAllDatasets();
    }
}

// Closing the dialog without pressing its button counts as no login. No closing message is queued
// here, unlike for a database that cannot be opened, and the pending flag stays set because the
// first paint of a session never came.
TEST_F(MainSessionTest, LoginNotCompletedEndsTheProgram) {
    registerDatabase(TemplateCompany::templatePassword());
    host.expectDialog(QStringLiteral("fLogin"), [](QDialog& d) { d.close(); });
    fMain = new TfMain;
    showMain();
    EXPECT_TRUE(ApplicationTerminating());
    EXPECT_TRUE(fMain->SessionStartPending);
    EXPECT_TRUE(LoggedUserName.isEmpty());
}

// --- single-instance guard

TEST_F(MainSessionTest, OnlyAnExactFirstArgumentSwitchesTheGuardOff) {
    // Arguments is the whole command line with the program name at index 0, and only index 1 is
    // compared, letter for letter. In {"drovana", "x", "ENABLEMULTIRUN"} the word stands at index
    // 2, so the guard stays on; anything after a match at index 1 is ignored.
    const struct {
        QStringList Arguments;
        bool Off;
    } cases[] = {
        {{"drovana", "ENABLEMULTIRUN"}, true},
        {{"drovana", "ENABLEMULTIRUN", "x"}, true},
        {{"drovana"}, false},
        {{"drovana", "enablemultirun"}, false},
        {{"drovana", "EnableMultiRun"}, false},
        {{"drovana", "ENABLEMULTIRUN "}, false},
        {{"drovana", "x", "ENABLEMULTIRUN"}, false},
        {{"ENABLEMULTIRUN"}, false}, // the program's own name is no argument
    };
    for (const auto& c : cases)
        EXPECT_EQ(TfMain::MultiRunRequested(c.Arguments), c.Off) << c.Arguments.join(' ').toStdString();
}

TEST_F(MainSessionTest, SecondInstanceShowsTheMessageAndEndsBeforeTouchingAnything) {
    registerDatabase(TemplateCompany::templatePassword());
    // The lock file serves as a witness: a start that gets past the guard removes it, so finding
    // it afterwards shows that the refused start stopped before that step.
    writeFile(database.folder + QStringLiteral("/PDOXUSRS.LCK"), "lock");
    // Held in an optional so that the guard can be released in the middle of the test. It belongs
    // to this same process, yet still has to keep the window's own guard from succeeding.
    std::optional<os::SingleInstanceGuard> firstInstance;
    firstInstance.emplace();
    ASSERT_TRUE(firstInstance->tryAcquire());
    host.expectMessage(QStringLiteral("Informacja"));
    StartupSplash = new TfSplashScreen;
    StartupSplash->show();

    fMain = new TfMain;
    EXPECT_EQ(StartupSplash, nullptr) << "the splash would lie over the box";
    ASSERT_EQ(host.messages().size(), 1);
    EXPECT_EQ(host.messages()[0].text, QStringLiteral("Drovana jest już uruchomiony!"));
    EXPECT_EQ(host.messages()[0].icon, ui::MessageIcon::Information);
    EXPECT_TRUE(ApplicationTerminating());
    // Here the flag is false although no session ran, because the refused start never asked for
    // one. After a cancelled login it is true, so the flag by itself does not tell whether a
    // session began.
    EXPECT_FALSE(fMain->SessionStartPending);
    EXPECT_TRUE(QFileInfo::exists(database.folder + QStringLiteral("/PDOXUSRS.LCK")));
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/tmpFile")));

    // No dialog is queued, so a login or a database question would be unexpected here. The missing
    // settings file below confirms it, since that file is saved at the first paint of a session.
    fMain->show(); // no session start: nothing is asked
    QCoreApplication::processEvents();
    fMain->hide();
    EXPECT_FALSE(QFileInfo::exists(SettingsFileName()));

    // Once the first instance is gone, the next one clears the stale lock file.
    delete fMain;
    firstInstance.reset();
    // The window is not shown this time: the constructor alone takes the guard and clears the lock
    // file.
    fMain = new TfMain;
    EXPECT_FALSE(QFileInfo::exists(database.folder + QStringLiteral("/PDOXUSRS.LCK")));
}

// --- rights

TEST_F(MainSessionTest, EachCommandIsEnabledExactlyByItsRights) {
    // The window is neither shown nor logged in. The test writes the rights itself and calls
    // ApplyUserRights directly, so no database has to be registered.
    fMain = new TfMain;
    TfMain& m = *fMain;
    QList<QObject*> tools;
    for (int slot = 0; slot < 16; ++slot)
        tools << m.findChild<QAction*>(QStringLiteral("tool") + QString::number(slot));
    // A hidden action reports itself disabled whatever it was set to.
    for (QObject* tool : tools)
        static_cast<QAction*>(tool)->setVisible(true);
    // The same holds for this action, which the table expects to follow right 51.
    m.findChild<QAction*>("Harmonogram1")->setVisible(true);
    // Each row pairs the rights that are all needed with the commands they enable, so {31, 49}
    // asks for both. A new command belongs in the row of its right, under the exact type and
    // object name used in the window, since findChild returns null for anything else. Numbers
    // found in no row, such as 2, must enable nothing listed here.
    const QList<QPair<QList<int>, QList<QObject*>>> table{
        {{0}, {m.findChild<QMenu*>(QStringLiteral("Administracja1"))}},
        {{1}, {m.findChild<ui::SpeedButton*>("SBPojazdy"), m.findChild<QAction*>("Pojazdy1")}},
        {{3}, {m.findChild<ui::SpeedButton*>("SBPrzejazdy"), m.findChild<QAction*>("Przejazdy1")}},
        {{5}, {m.findChild<ui::SpeedButton*>("SBKoszty"), m.findChild<QAction*>("Koszty1")}},
        {{7}, {m.findChild<ui::SpeedButton*>("SBNaprawy"), m.findChild<QAction*>("Naprawy1")}},
        {{9},
         {m.findChild<ui::SpeedButton*>("SBZuzycie"), m.findChild<QAction*>("Zuzycie1"),
          m.findChild<ui::SpeedButton*>("SBZuzycieKm"), m.findChild<QAction*>("Zuzycie2"),
          m.findChild<ui::SpeedButton*>("SBZuzycieMth"), m.findChild<QAction*>("Zuzycie3")}},
        {{11}, {m.findChild<ui::SpeedButton*>("SBWyposazenie"), m.findChild<QAction*>("Wyposazenie1")}},
        {{13}, {m.findChild<ui::SpeedButton*>("SBDokumenty"), m.findChild<QAction*>("Dokumenty1")}},
        {{15}, {m.findChild<ui::SpeedButton*>("SBKartyPaliwowe"), m.findChild<QAction*>("KartyPaliwowe1")}},
        {{17},
         {m.findChild<ui::SpeedButton*>(QStringLiteral("SBRaporty")),
          m.findChild<QMenu*>(QStringLiteral("Raporty1")), m.findChild<QMenu*>(QStringLiteral("Raporty2")),
          m.findChild<QMenu*>(QStringLiteral("Raporty3")), m.findChild<QMenu*>(QStringLiteral("Raporty4")),
          m.findChild<QMenu*>(QStringLiteral("Kartydrogowe2")),
          m.findChild<QMenu*>(QStringLiteral("Pozostaeraporty21"))}},
        {{18},
         {m.findChild<ui::SpeedButton*>(QStringLiteral("SBBiblioteka")),
          m.findChild<QAction*>(QStringLiteral("Biblioteka1")), fKDrogowe->OpenSlowniki1,
          fKDrogowe->OpenSlowniki2, fOpony->OpenSlowniki1, fOpony->OpenSlowniki2, fKoszty->OpenSlowniki1,
          fKoszty->OpenSlowniki2, fPrzejazdy->OpenSlowniki1, fPrzejazdy->OpenSlowniki2,
          fNaprawy->OpenSlowniki1, fPojazdy->OpenSlowniki1, fDokumenty->OpenSlowniki1,
          fWyposazenie->OpenSlowniki1}},
        // The other dictionary buttons are on whatever the rights.
        {{},
         {fCenyPaliw->goToSlownik1, fCenyPaliw->goToSlownik2, fTerminarz->goToSlownik1,
          fTerminarz->goToSlownik2, fZlecenia->goToSlownik1, fZlecenia->goToSlownik2, fZlecenia->goToSlownik3,
          fRozliczenia->goToSlownik1, fRozliczenia->goToSlownik2, fRozliczenia->goToSlownik3}},
        {{19},
         {fBiblioteka->DodajButton, fBiblioteka->EdytujButton, fBiblioteka->UsunButton,
          fBiblioteka->KopiujButton, fBiblioteka->Dodajpozycje1, fBiblioteka->EdytujPozycje1,
          fBiblioteka->UsunPozycje1, fBiblioteka->KopiujPozycje1}},
        {{20}, {m.findChild<ui::SpeedButton*>("SBStawki"), m.findChild<QAction*>("Stawki1")}},
        {{22}, {m.findChild<ui::SpeedButton*>("SBDaneFirmy"), m.findChild<QAction*>("DaneFirmy1")}},
        {{24}, {m.findChild<ui::SpeedButton*>("SBOsobowa"), m.findChild<QAction*>("Osobowa1")}},
        {{26}, {m.findChild<QAction*>(QStringLiteral("Opcje1"))}},
        {{27}, {m.findChild<QAction*>(QStringLiteral("Notatnik1"))}},
        {{29}, tools},
        {{30}, {m.findChild<QAction*>(QStringLiteral("instalujDodatki1"))}},
        {{31}, {m.findChild<QAction*>(QStringLiteral("sprawdzajTermin1"))}},
        {{31, 49}, {m.findChild<QAction*>(QStringLiteral("SprawdzMagazyn1"))}},
        {{32}, {m.findChild<QAction*>(QStringLiteral("odleglosci1"))}},
        {{33}, {m.findChild<ui::SpeedButton*>("SBTerminarz"), m.findChild<QAction*>("Terminarz1")}},
        {{35}, {m.findChild<ui::SpeedButton*>("SBOpony"), m.findChild<QAction*>("Opony1")}},
        {{37}, {m.findChild<ui::SpeedButton*>("SBRozliczenia"), m.findChild<QAction*>("Rozliczenia1")}},
        {{39}, {m.findChild<ui::SpeedButton*>("SBZlecenia"), m.findChild<QAction*>("Zlecenia1")}},
        {{41}, {m.findChild<ui::SpeedButton*>("SBSzkody"), m.findChild<QAction*>("Szkody1")}},
        {{43}, {m.findChild<ui::SpeedButton*>("SBPrzebiegi"), m.findChild<QAction*>("przebiegi1")}},
        {{45}, {m.findChild<ui::SpeedButton*>("SBKartyDrogowe"), m.findChild<QAction*>("KartyDrogowe1")}},
        {{47}, {m.findChild<ui::SpeedButton*>("SBCenyPaliw"), m.findChild<QAction*>("Cenypaliw1")}},
        {{49}, {m.findChild<ui::SpeedButton*>("SBMagazyn"), m.findChild<QAction*>("Magazyn1")}},
        {{51}, {m.findChild<ui::SpeedButton*>("SBHarmonogram"), m.findChild<QAction*>("Harmonogram1")}},
    };
    // The order of the casts matters: a QMenu is also a QWidget, but whether it can be opened from
    // its parent menu depends on its menuAction. Actions are not widgets, so they come next, and
    // the last line is left for buttons.
    const auto enabled = [](QObject* command) {
        if (auto* menu = qobject_cast<QMenu*>(command))
            return menu->menuAction()->isEnabled();
        if (auto* action = qobject_cast<QAction*>(command))
            return action->isEnabled();
        return qobject_cast<QWidget*>(command)->isEnabled();
    };
    // Each row's rights alone, every right but a row's one, and the rights that matter together.
    QList<std::set<int>> held{{}, {31}, {49}, {31, 49}};
    // A right held alone reveals a command tied to the wrong number; every right but one reveals a
    // command that does not depend on the missing one. For the row {31, 49}, the sets {31} and
    // {49} and the set without 31 must leave the command off, while {31, 49} and the set without 2
    // must turn it on.
    for (int right = 0; right < TmyDataBase::UserRightCount; ++right) {
        held.append(std::set<int>{right});
        std::set<int> allBut;
        for (int other = 0; other < TmyDataBase::UserRightCount; ++other)
            if (other != right)
                allBut.insert(other);
        held.append(allBut);
    }
    for (const std::set<int>& rights : held) {
        std::fill(std::begin(TmyDataBase::UserRights), std::end(TmyDataBase::UserRights), false);
        for (const int right : rights)
            TmyDataBase::UserRights[right] = true;
        // The same window passes through all the sets, so each call has to switch commands off as
        // well as on. After the set with everything but 0 comes {1} alone, and nearly everything
        // must go dark again.
        m.ApplyUserRights();
        for (const auto& [needed, commands] : table) {
            // all_of is true for an empty list, which is how the row without rights expects its
            // buttons to be on for every set, even the empty one.
            const bool expected =
                std::all_of(needed.begin(), needed.end(), [&](int right) { return rights.count(right) > 0; });
            for (QObject* command : commands)
                EXPECT_EQ(enabled(command), expected)
                    << command->objectName().toStdString() << " with " << rights.size() << " rights, first "
                    << (rights.empty() ? -1 : *rights.begin());
        }
    }
    // The array is static and TearDown does not reset it, so the rights would otherwise carry over
    // into the next test.
    std::fill(std::begin(TmyDataBase::UserRights), std::end(TmyDataBase::UserRights), false);
}

// --- log-out and closing

TEST_F(MainSessionTest, LogOutSavesTheMemosAndRunsTheWholeSessionStartAgain) {
    registerDatabase(TemplateCompany::templatePassword());
    expectLogin();
    fMain = new TfMain;
    showMain();
    ASSERT_FALSE(fMain->SessionStartPending);
    // Leaves the start page, so that finding it current at the end proves the new session went
    // back to it.
    fMain->OpenPage("IKoszty");
    fMain->findChild<QPlainTextEdit*>(QStringLiteral("podrecznyNotatnik"))
        ->setPlainText(QStringLiteral("Zadzwonić do serwisu"));
    fMain->findChild<QPlainTextEdit*>(QStringLiteral("rapZlecTresc"))
        ->setPlainText(QStringLiteral("Treść zlecenia"));
    fSumy->show();

    // Queued only after the first session is running, since it also checks what log-out must have
    // done before asking again: the sums window hidden, the user field emptied and the logged user
    // forgotten.
    host.expectDialog(QStringLiteral("fLogin"), [this](QDialog& d) {
        EXPECT_FALSE(fSumy->isVisible());
        EXPECT_TRUE(fLogin->user->text().isEmpty());
        EXPECT_TRUE(LoggedUserName.isEmpty());
        fLogin->user->setText(QStringLiteral("ADMIN"));
        fLogin->pwd->setText(TemplateCompany::adminPassword());
        host.clickButton(d, QStringLiteral("SpeedButton2"));
    });
    fMain->findChild<QAction*>(QStringLiteral("Wyloguj1"))->trigger();
    waitForFirstPaint();
    host.verifyFinished();

    // Saved at log-out and read again by the session start.
    EXPECT_EQ(fileText(home() + QStringLiteral("/trescZlecenia.txt")), QStringLiteral("Treść zlecenia"));
    EXPECT_EQ(fileText(home() + QStringLiteral("/podrecznyNotatnik.txt")),
              QStringLiteral("Zadzwonić do serwisu"));
    EXPECT_EQ(fMain->findChild<QPlainTextEdit*>(QStringLiteral("rapZlecTresc"))->toPlainText(),
              QStringLiteral("Treść zlecenia"));
    EXPECT_EQ(fMain->findChild<QPlainTextEdit*>(QStringLiteral("podrecznyNotatnik"))->toPlainText(),
              QStringLiteral("Zadzwonić do serwisu"));
    EXPECT_TRUE(fMain->isVisible());
    EXPECT_FALSE(fMain->SessionStartPending);
    EXPECT_EQ(fMain->findChild<QStackedWidget*>(QStringLiteral("zakladki"))->currentWidget(),
              fMain->findChild<QWidget*>(QStringLiteral("start")));
    // This button must be off on the start page even though another page was open before the
    // log-out.
    EXPECT_FALSE(fMain->findChild<ui::SpeedButton*>(QStringLiteral("SBDodaj"))->isEnabled());
}

// The first paint of each session: the tip of the day while the settings ask for it (its box written back),
// then every note due by today.
TEST_F(MainSessionTest, FirstPaintShowsTheTipAndTheDueNotes) {
    registerDatabase(TemplateCompany::templatePassword());
    // Must exist before the window is shown, because the first paint reaches these forms through
    // the global pointers.
    TfirstPaintWindows windows;
    TfPoradaDnia& tip = windows.Tip;
    TfShowNotatka& reminder = windows.Reminder;

    expectLogin();
    host.expectDialog(QStringLiteral("fPoradaDnia"), [&](QDialog& d) {
        EXPECT_FALSE(tip.niePokazuj->isChecked());
        EXPECT_FALSE(tip.porada->text().isEmpty());
        // The box has the opposite sense of the setting: ticked, it makes pokazujPoradeDnia false
        // and is stored as 0. Counting exactly one such line in the file also rules out a second,
        // appended entry.
        tip.niePokazuj->setChecked(true);
        host.clickButton(d, QStringLiteral("SpeedButton51"));
    });
    fMain = new TfMain;
    showMain();
    host.verifyFinished();
    EXPECT_FALSE(ProgramConfig.pokazujPoradeDnia);
    EXPECT_EQ(os::readTextFile(SettingsFileName()).count(QStringLiteral("PokazujPoradeDnia=0")), 1);
    EXPECT_TRUE(windows.Order.TabelaOdleglosci->isHidden());
    // One newline means two lines. The text is kept so that the pad can be compared with it after
    // the next login.
    const QString padLines = windows.Pad.MemoFiszka->toPlainText();
    EXPECT_EQ(padLines.count(QLatin1Char('\n')), 1);
    EXPECT_TRUE(padLines.startsWith(QStringLiteral("To jest notatnik")));

    // The scratch pad is hidden at log-out and holds its two lines again after the login.
    fMain->findChild<ui::SpeedButton*>(QStringLiteral("SBFiszka"))->click();
    EXPECT_TRUE(windows.Pad.isVisible());
    windows.Pad.MemoFiszka->setPlainText(QStringLiteral("numer do serwisu"));

    // A note of today is reminded at the next login; the tip is not shown any more.
    myDataBase->Notes[4] = {QStringLiteral("Odebrać auto z przeglądu"), TestDay.toString(DateFormatText),
                            QString()};
    ASSERT_TRUE(myDataBase->SaveNotes());
    // No tip is queued this time, because the box ticked in the first session has switched it off.
    expectLogin();
    host.expectDialog(QStringLiteral("fShowNotatka"), [&](QDialog& d) {
        // The note was put at index 4 of the array and is reported as slot 5, so SlotIndex counts
        // from one.
        EXPECT_EQ(reminder.SlotIndex, 5);
        EXPECT_EQ(reminder.notatka->toPlainText(), QStringLiteral("Odebrać auto z przeglądu"));
        host.clickButton(d, QStringLiteral("SpeedButton1"));
    });
    fMain->findChild<QAction*>(QStringLiteral("Wyloguj1"))->trigger();
    waitForFirstPaint();
    host.verifyFinished();
    EXPECT_FALSE(windows.Pad.isVisible());
    EXPECT_EQ(windows.Pad.MemoFiszka->toPlainText(), padLines);
}

// Between log-out and the next login nothing of a company shows, not even after a wrong password: the
// tip, the deadline check and the note reminders come once the login is done.
TEST_F(MainSessionTest, LogOutShowsNothingOfTheCompanyUntilTheNextLogin) {
    registerDatabase(TemplateCompany::templatePassword());
    TfirstPaintWindows windows;
    // The tip's box is left unticked, so the tip comes in both sessions and can check each time
    // that the login is closed and a user is logged in. The label tells the two apart in a failure
    // message.
    const auto closeTip = [this](const char* when) {
        host.expectDialog(QStringLiteral("fPoradaDnia"), [this, when](QDialog& d) {
            SCOPED_TRACE(when);
            EXPECT_FALSE(fLogin->isVisible());
            EXPECT_FALSE(LoggedUserName.isEmpty());
            host.clickButton(d, QStringLiteral("SpeedButton51"));
        });
    };
    expectLogin();
    closeTip("first session");
    fMain = new TfMain;
    showMain();
    host.verifyFinished();
    // An assertion rather than an expectation: if this window were not open now, finding it gone
    // during the login would prove nothing.
    ASSERT_TRUE(windows.Deadlines.isVisible()) << "the sample company has deadlines due";
    // Added after the first session has begun, so only the second login can remind of it.
    myDataBase->Notes[0] = {QStringLiteral("Przegląd gaśnic"), TestDay.toString(DateFormatText), QString()};
    ASSERT_TRUE(myDataBase->SaveNotes());

    // One queued answer covers both attempts, since the dialog stays open after a wrong password.
    // The list of windows is checked before and after that attempt, and the main window must be
    // missing from it as well.
    host.expectDialog(QStringLiteral("fLogin"), [this](QDialog& d) {
        EXPECT_EQ(windowsOnScreen(), "fLogin");
        fLogin->user->setText(QStringLiteral("ADMIN"));
        fLogin->pwd->setText(QStringLiteral("złe hasło"));
        host.clickButton(d, QStringLiteral("SpeedButton2"));
        // Lets pending shows and paints run, so that a window opened too early by the failed
        // attempt would be on screen before the check.
        QCoreApplication::processEvents();
        EXPECT_TRUE(fLogin->info->isVisible());
        EXPECT_EQ(windowsOnScreen(), "fLogin");
        fLogin->pwd->setText(TemplateCompany::adminPassword());
        host.clickButton(d, QStringLiteral("SpeedButton2"));
    });
    closeTip("after the log-out");
    host.expectDialog(QStringLiteral("fShowNotatka"), [this](QDialog& d) {
        EXPECT_FALSE(fLogin->isVisible());
        host.clickButton(d, QStringLiteral("SpeedButton1"));
    });
    fMain->findChild<QAction*>(QStringLiteral("Wyloguj1"))->trigger();
    waitForFirstPaint();
    host.verifyFinished();
    EXPECT_TRUE(windows.Deadlines.isVisible());
    EXPECT_EQ(fMain->findChild<QLabel*>(QStringLiteral("StatusPanel1"))->text(), database.companyName);
}

TEST_F(MainSessionTest, ClosingAsksOnlyWhenTheSettingSaysSo) {
    registerDatabase(TemplateCompany::templatePassword());
    expectLogin();
    fMain = new TfMain;
    showMain();
    // SpeedButton1 means yes and SpeedButton2 no. Each call answers one question, so it has to be
    // repeated before every close that asks.
    const auto answer = [this](bool yes) {
        host.expectDialog(QStringLiteral("questionForm"), [this, yes](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Pytanie"));
            EXPECT_EQ(questionForm->napis1->text(), QStringLiteral("Czy zakończyć pracę i zamknąć program?"));
            host.clickButton(d, yes ? QStringLiteral("SpeedButton1") : QStringLiteral("SpeedButton2"));
        });
    };

    ProgramConfig.pytajPrzedZamknieciem = true;
    answer(false);
    EXPECT_FALSE(fMain->close());
    EXPECT_TRUE(fMain->isVisible());
    // A refused close must save nothing; the memo file appears only after the confirmed one below.
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/podrecznyNotatnik.txt")));

    fMain->findChild<QPlainTextEdit*>(QStringLiteral("podrecznyNotatnik"))
        ->setPlainText(QStringLiteral("Na jutro"));
    answer(true);
    EXPECT_TRUE(fMain->close());
    EXPECT_EQ(fileText(home() + QStringLiteral("/podrecznyNotatnik.txt")), QStringLiteral("Na jutro"));

    // Closing hides the window without destroying it, so the same object can be shown again, and
    // no login is queued for that.
    fMain->show();
    ProgramConfig.pytajPrzedZamknieciem = false;
    EXPECT_TRUE(fMain->close()); // nothing asked
}

// --- the run's private folder

TEST_F(MainSessionTest, DestructionRemovesOnlyThisRunsFolderAndFollowsNoLink) {
    // Runs of the same second (several instances allowed) each get a folder of their own. Two of these
    // runs still live (they hold their folder's lock); one ended in a crash, and its folder goes at start.
    const QString tmpFile = home() + QStringLiteral("/tmpFile");
    const QDateTime now = QDateTime::currentDateTime();
    std::vector<int> liveRuns;
    QString ended;
    // The folders are named for the current second and the two after it, because the window is
    // made slightly later than the time was read. Started at second 10, the test takes the names
    // ending in 10, 11 and 12, so a window made within that span finds the name of its own second
    // in use.
    for (int second = 0; second < 3; ++second) {
        const QString folder =
            tmpFile + QLatin1Char('/') + now.addSecs(second).toString(QStringLiteral("yyyyMMddHHmmss"));
        QDir().mkpath(folder);
        if (second == 2) {
            ended = folder;
            continue;
        }
        // A flock lock belongs to the opened descriptor, not to the process, so a lock held here
        // blocks the window's own attempt just as another program's would. The descriptors must
        // stay open until the end, as closing one releases its lock.
        liveRuns.push_back(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY));
        ASSERT_EQ(::flock(liveRuns.back(), LOCK_EX), 0);
    }
    // A file inside makes the folder non-empty, so clearing it has to remove the contents too.
    writeFile(ended + QStringLiteral("/sesja.tmp"), "x");
    const QString outside = makeDir(QStringLiteral("poza"));
    writeFile(outside + QStringLiteral("/zostaje.txt"), "x");
    // The link lies among the run folders but leads outside them. The clean-up at start has to
    // leave it alone, and the file behind it shows whether anything followed it.
    ASSERT_TRUE(QFile::link(outside, tmpFile + QStringLiteral("/dowiazanie")));

    fMain = new TfMain;
    EXPECT_FALSE(QFileInfo::exists(ended));
    EXPECT_TRUE(QFileInfo(tmpFile + QStringLiteral("/dowiazanie")).isSymLink());
    const QString own = privateFolder();
    EXPECT_EQ(QFileInfo(own).absolutePath(), tmpFile);
    EXPECT_TRUE(QFileInfo(own).fileName().contains(QLatin1Char('-'))) << own.toStdString();
    QDir().mkpath(own + QStringLiteral("/sub"));
    writeFile(own + QStringLiteral("/sub/plik.tmp"), "x");
    // This link sits inside the run's own folder, so it goes with the folder, while the directory
    // it points to must keep its file.
    ASSERT_TRUE(QFile::link(outside, own + QStringLiteral("/link")));
    // The data module's temporary sessions keep their folders inside the run's.
    EXPECT_TRUE(
        myDataBase->CanOpenTable(database.folder, CompanyListTable, TemplateCompany::templatePassword()));
    delete fMain;
    fMain = nullptr;
    EXPECT_FALSE(QFileInfo::exists(own));
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/zostaje.txt")));
    // Three folders were made and the ended one was cleared at start, which leaves two. Links are
    // filtered out, so "dowiazanie" does not count, but a temporary session's folder left beside
    // the run's would.
    EXPECT_EQ(QDir(tmpFile).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks).size(),
              2); // the live runs' folders

    // A link put in place of the run's folder is left alone, and so is what it points to.
    fMain = new TfMain;
    const QString replaced = privateFolder();
    // The real folder is moved aside so that its name is free for the link. The window still holds
    // the old path and on destruction finds a link there instead of its folder.
    ASSERT_TRUE(QDir().rename(replaced, replaced + QStringLiteral(".old")));
    ASSERT_TRUE(QFile::link(outside, replaced));
    delete fMain;
    fMain = nullptr;
    EXPECT_TRUE(QFileInfo(replaced).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/zostaje.txt")));
    for (const int run : liveRuns)
        ::close(run);
}

// --- hints

TEST_F(MainSessionTest, TheHintUnderTheMouseGoesToTheThirdStatusPanel) {
    fMain = new TfMain;
    // The event is sent directly, so no real mouse and no visible window are needed. sendEvent
    // delivers it before returning and does not take ownership, which lets the event live on the
    // stack.
    const auto enter = [](QWidget* widget) {
        QEnterEvent event(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(widget, &event);
    };
    enter(fMain->findChild<ui::SpeedButton*>(QStringLiteral("SBSuma")));
    EXPECT_EQ(fMain->findChild<QLabel*>(QStringLiteral("StatusPanel2"))->text(),
              QStringLiteral("Sumuj kolumny tabeli"));
    // Entering a widget without a hint must empty the panel; otherwise the text of the button left
    // before would stay there.
    enter(fMain->findChild<QPlainTextEdit*>(
        QStringLiteral("podrecznyNotatnik"))); // no hint of its own nor of its parents
    EXPECT_EQ(fMain->findChild<QLabel*>(QStringLiteral("StatusPanel2"))->text(), QString());
}
