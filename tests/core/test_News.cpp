/*
 * Drives the news window, the update-check window and the About box against a local HTTP server
 * and a scripted host, and checks what they show, store and log. A typical test puts files on the
 * server and values into the local settings, queues a step for each dialog it expects, and only
 * then calls execModal, during which the queued steps run. The news and update windows do their
 * fetching on the first paint, so a step pumps events before it reads the results. ProgramConfig,
 * the download timeout and ToolSlots are globals that outlive a test, so they are put back
 * afterwards.
 */
#include "core/ApplicationForms.h"
#include "core/uAbout.h"
#include "core/uAktualizacja.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uNews.h"
#include "core/uProgramConfig.h"
#include "platform/os/IniFile.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/TextEncoding.h"
#include "platform/ui/SpeedButton.h"
#include "support/ScriptedHostTest.h"
#include "support/TestHttpServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>

using namespace std::chrono_literals;

namespace {

// A 404, a stall, a cut or oversized body and an unreachable server are all expected to end in
// this same text.
const QString TransferFailed = QStringLiteral("Nastąpił błąd podczas pobierania pliku z Internetu (0)");
const QString NoUpdate = QStringLiteral("Brak aktualizacji. Posiadasz najnowszą wersję programu");

// Keeps the server, the short time limit and the helpers that queue dialog steps; the base class
// supplies the scripted host and the home folder.
class NewsTest : public ScriptedHostTest {
protected:
    void SetUp() override {
        ScriptedHostTest::SetUp();
        // Error boxes are shown through the global infoForm, and expectBox reads the message from
        // its label, so it has to exist before a window can report anything.
        CreateForm(infoForm);
        ProgramConfig = TconfigPP{};
        // Both windows fetch from this address: the news file and the files of the update check
        // alike. The server's address is known only at run time, so it is set for each test.
        ProgramConfig.newsURL = server.baseUrl();
        ProgramConfig.newsFileName = QStringLiteral("news.txt");
        // The stalled answer has to run into the limit, so 600 ms keeps that round short; TearDown
        // puts 15 s back because the limit is static and would carry over into later tests.
        TfNews::DownloadTimeout = 600ms;
    }
    void TearDown() override {
        ProgramConfig = TconfigPP{};
        TfNews::DownloadTimeout = 15s;
        ScriptedHostTest::TearDown();
    }

    // Shows the window and lets its first paint do the work; Check sees the window when it is done.
    template <class Window> void show(Window& window, const std::function<void(Window&)>& Check) {
        // This only queues the step. It runs later, inside execModal, so the window, captured by
        // reference, must live until then, while Check is copied because the caller's temporary
        // function is gone by that time.
        host.expectDialog(window.objectName(), [this, &window, Check](QDialog&) {
            // A single pass may deliver only the show or layout events; five passes leave room for
            // the paint and the work it starts. The PaintPending check below fails if that was not
            // enough.
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            EXPECT_FALSE(window.PaintPending);
            // OK must be enabled again by now, since the click at the end of this step is what
            // closes the window and lets execModal return.
            EXPECT_TRUE(window.ok1->isEnabled());
            Check(window);
            host.clickButton(window, QStringLiteral("ok1"));
        });
    }
    void expectBox(const QString& text) {
        // The text is captured by value because the step runs after this function has returned.
        // Queue the box after the window it belongs to, as the window opens first.
        host.expectDialog(QStringLiteral("infoForm"), [=](QDialog& box) {
            EXPECT_EQ(infoForm->napis1->text(), text);
            box.close();
        });
    }
    // A text that ends in a line break yields one more, empty, element: "a\n" gives "a" and "".
    // Expected lists therefore often end in an empty string.
    static QStringList lines(const QPlainTextEdit* memo) {
        return memo->toPlainText().split(QLatin1Char('\n'));
    }
    QString log() const { return os::readTextFile(home() + QStringLiteral("/debug/error.txt")); }
    static void setLocal(const QString& section, const QString& key, const QString& value) {
        os::IniFile(SettingsFileName()).writeString(section, key, value);
    }
    // The default "(none)" tells a missing key from one stored with an empty value, so isEmpty()
    // on the result holds only for a key that is present and empty.
    static QString local(const QString& section, const QString& key) {
        return os::IniFile(SettingsFileName()).readString(section, key, QStringLiteral("(none)"));
    }

    // GoogleTest builds a new fixture for each test, so requests() lists only what the current
    // test fetched.
    TestHttpServer server;
};

} // namespace

TEST_F(NewsTest, TheNewsComeIntoTheDownloadFolderOfTheProgramDataFolder) {
    server.serve(QStringLiteral("news.txt"), QByteArray("Nowa wersja 2.1\r\nZapraszamy!\r\n"));
    TfNews window;
    show<TfNews>(window, [](TfNews& w) {
        // Two lines ending in CRLF become three elements without any carriage return; the last is
        // the empty one after the final line break.
        EXPECT_EQ(lines(w.news),
                  (QStringList{QStringLiteral("Nowa wersja 2.1"), QStringLiteral("Zapraszamy!"), QString()}));
        EXPECT_TRUE(w.uwagi->text().isEmpty());
    });
    ui::host().execModal(window);
    EXPECT_TRUE(QFile::exists(home() + QStringLiteral("/download/news.txt")));
}

// A missing file, a server that stalls past the time limit and a body cut off half-way: the status line
// and one error box say so, the file fetched before stays, and OK works again.
TEST_F(NewsTest, AFailedDownloadIsShownOnceAndKeepsTheFileFetchedBefore) {
    // 5 bytes repeated 2000 times make a body of 10,000 bytes.
    const QByteArray body = QByteArray("news ").repeated(2000);
    // The fourth route is a complete answer that is one byte longer than DownloadSizeLimit, the
    // smallest body over the limit. It has to fail with the same message as the broken transfers.
    const TestHttpServer::Route routes[] = {{"", 404},
                                            {body, 200, TestHttpServer::Answer::Stall},
                                            {body, 200, TestHttpServer::Answer::Truncated},
                                            {QByteArray(TfNews::DownloadSizeLimit + 1, 'x')}};
    QDir().mkpath(home() + QStringLiteral("/download"));
    // Stands for the file of an earlier successful fetch. It is written once and compared after
    // each round, so none of the failures may replace or empty it.
    os::writeTextFile(TfNews::DownloadedFile(QStringLiteral("news.txt")), QStringLiteral("old news"));
    // The same window is shown for all the routes, so each showing has to begin a new download and
    // must not depend on the state the last one left.
    TfNews window;
    for (const TestHttpServer::Route& route : routes) {
        server.serve(QStringLiteral("news.txt"), route);
        show<TfNews>(window, [](TfNews& w) {
            EXPECT_EQ(w.uwagi->text(), TransferFailed);
            EXPECT_TRUE(w.news->toPlainText().isEmpty());
        });
        expectBox(TransferFailed);
        ui::host().execModal(window);
        EXPECT_EQ(os::readTextFile(TfNews::DownloadedFile(QStringLiteral("news.txt"))),
                  QStringLiteral("old news"));
    }
    // Four routes give four entries. A failure logged twice, or one not logged, would change the
    // count.
    EXPECT_EQ(log().count(QStringLiteral("[0000000059]  ") + TransferFailed), 4);
}

TEST_F(NewsTest, ANewsFileNameThatIsNotOnePlainNameIsNeverFetched) {
    // The first name climbs out of the folder; the second stays below it but still has a folder
    // part. Both are refused, so the rule is one plain name, not merely a name without "..".
    for (const QString& name : {QStringLiteral("../drovana.ini"), QStringLiteral("a/b.txt")}) {
        ProgramConfig.newsFileName = name;
        const QString refused = QStringLiteral("Odrzucono plik do pobrania o niepoprawnej nazwie: ") + name;
        TfNews window;
        show<TfNews>(window, [&](TfNews& w) { EXPECT_EQ(w.uwagi->text(), refused); });
        expectBox(refused);
        ui::host().execModal(window);
    }
    // An empty request list shows that the name is checked before anything is asked of the server.
    EXPECT_TRUE(server.requests().isEmpty());
}

// Out of the box no news file is named: the window says so, fetches nothing and reports no error.
TEST_F(NewsTest, WithoutANewsAddressOrFileNameTheWindowSaysSo) {
    // An address without a name, then a name without an address: either one missing is enough for
    // the message. No error box is queued, so one that opened would fail the test.
    for (const auto& [address, name] :
         {std::pair{server.baseUrl(), QString()}, std::pair{QString(), QStringLiteral("news.txt")}}) {
        ProgramConfig.newsURL = address;
        ProgramConfig.newsFileName = name;
        TfNews window;
        show<TfNews>(window, [](TfNews& w) {
            EXPECT_EQ(w.uwagi->text(),
                      QStringLiteral("Nie ustawiono adresu ani nazwy pliku wiadomości programu."));
        });
        ui::host().execModal(window);
    }
    EXPECT_TRUE(server.requests().isEmpty());
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(NewsTest, SettingsPatchTargetsStayInsideTheProgramDataFolder) {
    // The targets are compared as text, so the expected ones are built on the canonical path; a
    // home folder reached through a link would otherwise be spelt differently.
    const QString data = QDir(home()).canonicalPath();
    // This folder has to exist: "include\addon.INI" is accepted although the file itself is not
    // there, while "missing/drovana.ini" is refused because its folder is not.
    QDir().mkpath(data + QStringLiteral("/include"));
    QTemporaryDir outside;
    // Two ways out by link: a folder link, used by "out/x.ini", and a file link. The file link
    // dangles, as x.ini was never created, so it has to be recognised as a link even with no file
    // behind it.
    QFile::link(outside.path(), data + QStringLiteral("/out"));
    QFile::link(outside.path() + QStringLiteral("/x.ini"), data + QStringLiteral("/linked.ini"));
    // A backslash counts as a folder separator and the letter case of the name is kept, as in
    // "include\addon.INI". The porady.dat and registry store cases are plain names without any
    // climbing, yet they are refused too.
    const struct {
        QString name;
        QString target; // empty: refused
    } cases[] = {
        {QStringLiteral("drovana.ini"), data + QStringLiteral("/drovana.ini")},
        {QStringLiteral("include\\addon.INI"), data + QStringLiteral("/include/addon.INI")},
        {QStringLiteral("../drovana.ini"), {}},
        {QStringLiteral("include/../../drovana.ini"), {}},
        {QStringLiteral("\\drovana.ini"), {}},
        {QStringLiteral("/etc/drovana.ini"), {}},
        {QStringLiteral("C:\\drovana.ini"), {}},
        {QStringLiteral("missing/drovana.ini"), {}},
        {QStringLiteral("out/x.ini"), {}},
        {QStringLiteral("linked.ini"), {}},
        {QStringLiteral("porady.dat"), {}},
        {QFileInfo(os::RegistryStore().filePath()).fileName(), {}},
        {QString(), {}},
    };
    // The cases share one line of code, so the name is added to the message to tell which one
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(SettingsPatchTarget(c.name), c.target) << c.name.toStdString();
}

// The update check against the local test server: a newer version and add-ons are listed, the new tips
// are installed, and the settings patch is applied once, its lines that climb out writing nothing.
TEST_F(NewsTest, TheUpdateCheckReportsNewerVersionsAndAppliesAPatchOnce) {
    // The local side of the comparison: main 2.0.1 against 2.1.0, tips 3 against 4 and slot 4 at
    // 1.0 against 1.2. Slot 7 has no local version, so the served one is announced as a new add-on
    // instead of a newer version.
    setLocal(QStringLiteral("VERSION"), QStringLiteral("main"), QStringLiteral("2.0.1"));
    setLocal(QStringLiteral("VERSION"), QStringLiteral("tips"), QStringLiteral("3"));
    setLocal(QStringLiteral("TOOLS"), QStringLiteral("ver4"), QStringLiteral("1.0"));
    // Slot 9 is installed and the descriptor does not name it: nothing to announce.
    setLocal(QStringLiteral("TOOLS"), QStringLiteral("ver9"), QStringLiteral("2.0"));
    // The number in ver, name and comment ties the keys of one add-on together. Slot 7 has no
    // comment7, so its finding gets no second line.
    server.serve(QStringLiteral("upgradeinfo.ini"),
                 QByteArray("[VERSION]\r\nmain=2.1.0\r\ntips=4\r\n"
                            "[INFORMATION]\r\ncomment=Pobierz ze strony programu\r\n"
                            "[TOOLS]\r\nver4=1.2\r\nname4=Eksport\r\ncomment4=Szybszy eksport\r\n"
                            "ver7=1.0\r\nname7=Kalkulator\r\n"
                            "[INI]\r\nfile=latka1.txt\r\n"));
    server.serve(QStringLiteral("porady.dat"), QByteArray("Porada pierwsza\r\nPorada druga\r\n"));
    // A patch is read in groups of four lines: file, section, key, value. The first and third
    // groups are applied; the middle one names a file above the data folder and is dropped without
    // stopping the rest.
    server.serve(QStringLiteral("latka1.txt"),
                 QByteArray("drovana.ini\r\nOPTIONS\r\nnewsFileName\r\nnowosci.txt\r\n"
                            "../ucieczka.ini\r\nA\r\nb\r\nc\r\n"
                            "english.ini\r\nglobal\r\nTak\r\nYes\r\n"));
    // Each finding is followed by an empty line, and an add-on's comment stands directly below its
    // own line, before that empty one.
    const QStringList findings = {
        QStringLiteral("Jest już nowsza wersja programu o numerze 2.1.0"),
        QString(),
        QStringLiteral("Pobrano nowy komplet porad dnia"),
        QString(),
        QStringLiteral("Jest już nowsza wersja dodatku Eksport o numerze 1.2"),
        QStringLiteral("Szybszy eksport"),
        QString(),
        QStringLiteral("Ukazał się nowy dodatek Kalkulator o numerze 1.0"),
        QString(),
    };
    TfAktualizacja window;
    // The patch message brings its own empty line, and one more separates the descriptor's general
    // comment, which comes last. That makes 9 + 4 = 13 lines.
    const QStringList firstCheck =
        findings + QStringList{QStringLiteral("Zaktualizowano pliki konfiguracyjne"), QString(), QString(),
                               QStringLiteral("Pobierz ze strony programu")};
    show<TfAktualizacja>(window, [&](TfAktualizacja& w) {
        EXPECT_EQ(lines(w.news), firstCheck);
        EXPECT_TRUE(w.uwagi->text().isEmpty());
    });
    ui::host().execModal(window);
    EXPECT_EQ(os::readTextFile(TipsFileName()), QStringLiteral("Porada pierwsza\r\nPorada druga\r\n"));
    // The stored number moves up to the served 4 once the tips are installed, so the second check
    // finds nothing newer and leaves porady.dat alone.
    EXPECT_EQ(local(QStringLiteral("VERSION"), QStringLiteral("tips")), QStringLiteral("4"));
    EXPECT_EQ(local(QStringLiteral("OPTIONS"), QStringLiteral("newsFileName")),
              QStringLiteral("nowosci.txt"));
    EXPECT_EQ(os::IniFile(home() + QStringLiteral("/english.ini")).readString("global", "Tak", {}), "Yes");
    // "../ucieczka.ini" would have landed beside the home folder, so that is where to look for it.
    EXPECT_FALSE(QFile::exists(QFileInfo(home()).absolutePath() + QStringLiteral("/ucieczka.ini")));
    // The name of the applied patch is remembered here; the second check is served the same name
    // and does not fetch it again.
    EXPECT_EQ(local(QStringLiteral("INI"), QStringLiteral("file")), QStringLiteral("latka1.txt"));
    // An add-on is only announced, not installed, so its stored version stays at 1.0 and the
    // second check lists it again.
    EXPECT_EQ(local(QStringLiteral("TOOLS"), QStringLiteral("ver4")), QStringLiteral("1.0"));

    // The second check lists the program and the add-ons again, but fetches neither tips nor patch.
    os::IniFile(SettingsFileName())
        .writeString(QStringLiteral("OPTIONS"), QStringLiteral("newsFileName"), {});
    QStringList secondCheck = findings;
    // Drops elements 2 and 3, the tips message and its empty line; the remaining seven lines are
    // expected unchanged.
    secondCheck.remove(2, 2);
    secondCheck << QString() << QStringLiteral("Pobierz ze strony programu");
    show<TfAktualizacja>(window, [&](TfAktualizacja& w) { EXPECT_EQ(lines(w.news), secondCheck); });
    ui::host().execModal(window);
    // The first check makes three requests, the second only one, for the descriptor.
    EXPECT_EQ(server.requests(),
              (QStringList{QStringLiteral("upgradeinfo.ini"), QStringLiteral("porady.dat"),
                           QStringLiteral("latka1.txt"), QStringLiteral("upgradeinfo.ini")}));
    // The key was emptied between the two checks. Had the patch been applied again, it would hold
    // "nowosci.txt" once more.
    EXPECT_TRUE(local(QStringLiteral("OPTIONS"), QStringLiteral("newsFileName")).isEmpty());
}

// A patch comes over plain HTTP: it may change any setting but the programs that the tools menu starts.
TEST_F(NewsTest, ASettingsPatchNeverChoosesAProgramOfTheToolsMenu) {
    setLocal(QStringLiteral("TOOLS"), QStringLiteral("dir3"), QStringLiteral("dodatki/eksport/eksport"));
    setLocal(QStringLiteral("TOOLS"), QStringLiteral("name3"), QStringLiteral("Eksport"));
    server.serve(QStringLiteral("upgradeinfo.ini"), QByteArray("[INI]\r\nfile=latka2.txt\r\n"));
    // The second group writes the section and key with blanks around them and in another letter
    // case, so the filter has to trim and ignore case to catch it. The name of a tool and an
    // ordinary option are allowed through.
    server.serve(QStringLiteral("latka2.txt"), QByteArray("drovana.ini\r\nTOOLS\r\ndir3\r\n/usr/bin/xterm\r\n"
                                                          "drovana.ini\r\n tools \r\n DIR5 \r\n/bin/sh\r\n"
                                                          "drovana.ini\r\nTOOLS\r\nname3\r\nEksport 2\r\n"
                                                          "drovana.ini\r\nOPTIONS\r\nkmOd\r\n500\r\n"));
    TfAktualizacja window;
    // Dropping two of the four groups does not make the patch a failure: it is still reported as
    // applied, and its name is stored below so that it does not come again.
    show<TfAktualizacja>(window, [](TfAktualizacja& w) {
        EXPECT_TRUE(lines(w.news).contains(QStringLiteral("Zaktualizowano pliki konfiguracyjne")));
    });
    ui::host().execModal(window);
    // Reads the settings file into ToolSlots and ProgramConfig, so the checks below see the values
    // the program would work with.
    LoadSettings();
    EXPECT_EQ(ToolSlots[3].Dir, QStringLiteral("dodatki/eksport/eksport"));
    // Slot 5 had no program before, so a dropped line has to leave it empty.
    EXPECT_TRUE(ToolSlots[5].Dir.isEmpty());
    EXPECT_EQ(ToolSlots[3].Name, QStringLiteral("Eksport 2"));
    EXPECT_EQ(ProgramConfig.kmOd, 500);
    EXPECT_EQ(local(QStringLiteral("INI"), QStringLiteral("file")), QStringLiteral("latka2.txt"));
    EXPECT_TRUE(log().contains(
        QStringLiteral("pominięto wiersz poprawki ustawień: drovana.ini [TOOLS] dir3=/usr/bin/xterm")));
    // The log shows the section and key trimmed but in the letter case of the patch: " tools " and
    // " DIR5 " become [tools] DIR5.
    EXPECT_TRUE(log().contains(
        QStringLiteral("pominięto wiersz poprawki ustawień: drovana.ini [tools] DIR5=/bin/sh")));
    // LoadSettings filled this global, and TearDown does not reset it.
    ToolSlots.fill({});
}

TEST_F(NewsTest, AnUpToDateProgramIsToldSoAndAHostileScriptNameIsRefused) {
    setLocal(QStringLiteral("VERSION"), QStringLiteral("main"), QStringLiteral("2.0.1"));
    // Equal versions, 2.0.1 on both sides, do not count as newer, so the memo holds the one
    // message and no empty line after it.
    server.serve(QStringLiteral("upgradeinfo.ini"), QByteArray("[VERSION]\r\nmain=2.0.1\r\n"));
    TfAktualizacja window;
    show<TfAktualizacja>(window, [](TfAktualizacja& w) { EXPECT_EQ(lines(w.news), QStringList{NoUpdate}); });
    ui::host().execModal(window);

    server.serve(QStringLiteral("upgradeinfo.ini"),
                 QByteArray("[VERSION]\r\nmain=2.0.1\r\n[INI]\r\nfile=../../x.txt\r\n"));
    // The refused patch goes to an error box only; the version part of the descriptor is still
    // evaluated and gives the same result as before.
    show<TfAktualizacja>(window, [](TfAktualizacja& w) { EXPECT_EQ(lines(w.news), QStringList{NoUpdate}); });
    expectBox(QStringLiteral("Odrzucono plik do pobrania o niepoprawnej nazwie: ../../x.txt"));
    ui::host().execModal(window);
    EXPECT_EQ(server.requests().count(QStringLiteral("upgradeinfo.ini")), 2);
    // Both requests are for the descriptor, so the refused name was never asked for.
    EXPECT_EQ(server.requests().size(), 2);
}

// With no server the window shows the transfer message once and stays empty otherwise.
TEST_F(NewsTest, WithoutAServerTheUpdateWindowShowsOnlyTheTransferMessage) {
    ProgramConfig.newsURL = QStringLiteral("http://127.0.0.1:1/files/");
    TfAktualizacja window;
    show<TfAktualizacja>(window, [](TfAktualizacja& w) {
        // A descriptor that could not be fetched must not be taken for "no update": the memo stays
        // empty instead of holding NoUpdate.
        EXPECT_TRUE(w.news->toPlainText().isEmpty());
        EXPECT_EQ(w.uwagi->text(), TransferFailed);
    });
    expectBox(TransferFailed);
    ui::host().execModal(window);
}

TEST_F(NewsTest, TheAboutBoxOpensOnlyItsHomePageAndMailAddress) {
    ProgramConfig.Email = QStringLiteral("biuro@brenvalix.pl");
    TfAbout about;
    // The home page is taken from the label's text, whereas the mail address comes from
    // ProgramConfig.Email, set before the box is built.
    about.urlMain->setText(QStringLiteral("https://www.brenvalix.pl/drovana/"));
    about.urlMainClick();
    about.emailClick();
    EXPECT_EQ(host.openedUrls(), (QStringList{QStringLiteral("https://www.brenvalix.pl/drovana/"),
                                              QStringLiteral("mailto:biuro@brenvalix.pl")}));
    // An address refused, or one that nothing opens, shows nothing (the scripted host fails at any box);
    // the error log names it.
    about.urlMain->setText(QStringLiteral("file:///etc/passwd"));
    about.urlMainClick();
    // From here the host answers that nothing could be opened, so the two addresses accepted above
    // now take the failure path as well.
    host.setShellResult(false);
    about.urlMain->setText(QStringLiteral("https://www.brenvalix.pl/drovana/"));
    about.urlMainClick();
    about.emailClick();
    host.verifyFinished();
    QFile log(ErrorLogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    for (const char* address :
         {"file:///etc/passwd", "https://www.brenvalix.pl/drovana/", "mailto:biuro@brenvalix.pl"})
        EXPECT_TRUE(logged.contains(QStringLiteral("nic nie otwarto ") + QLatin1String(address)))
            << logged.toStdString();
    // The subject and body arrive already percent-encoded and must not be encoded again, which
    // would turn "%20" into "%2520". An empty recipient leaves nothing between "mailto:" and the
    // question mark.
    EXPECT_EQ(MailtoLink(QString(), QStringLiteral("Pomoc%20techniczna"), QStringLiteral("Opisz%20problem")),
              QStringLiteral("mailto:?subject=Pomoc%20techniczna&body=Opisz%20problem"));
}

// Enter closes the news window and the About box, wherever the focus is in them.
TEST_F(NewsTest, EnterClosesTheNewsWindowAndTheAboutBox) {
    // Without an address the news window fetches nothing and raises no error box that would need a
    // step of its own.
    ProgramConfig.newsURL.clear();
    TfNews news;
    TfAbout about;
    for (QDialog* window : std::initializer_list<QDialog*>{&news, &about}) {
        SCOPED_TRACE(window->objectName().toStdString());
        bool closed = false;
        host.expectDialog(window->objectName(), [&](QDialog& shown) {
            for (int i = 0; i < 5; ++i)
                QCoreApplication::processEvents();
            ui::ScriptedHost::pressKey(shown, Qt::Key_Return);
            closed = !shown.isVisible();
            // If Enter did not close the window, it is closed here so that execModal returns and
            // the test fails at the check below instead of hanging.
            if (!closed)
                shown.close();
        });
        ui::host().execModal(*window);
        EXPECT_TRUE(closed);
    }
}

// The three windows as a person sees them: the news, the update check's findings and the About box.
TEST_F(NewsTest, Screenshots) {
    // Pictures are made only on request: with the variable unset or empty the test is skipped.
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    // The file takes the object name of the window, so the windows do not overwrite one another.
    // It accepts any widget, which lets show() use it as its Check.
    const auto save = [&folder](QWidget& w) {
        EXPECT_TRUE(w.grab().save(folder + QLatin1Char('/') + w.objectName() + QStringLiteral(".png")));
    };
    server.serve(QStringLiteral("news.txt"),
                 QByteArray("Drovana 2.1 już dostępna!\r\n\r\nNowe raporty kosztów i zużycia paliwa,\r\n"
                            "import tankowań z kart paliwowych.\r\n"));
    server.serve(
        QStringLiteral("upgradeinfo.ini"),
        QByteArray("[VERSION]\r\nmain=2.1.0\r\n[INFORMATION]\r\ncomment=Nową wersję pobierzesz ze strony "
                   "programu.\r\n[TOOLS]\r\nver3=1.1\r\nname3=Eksport do księgowości\r\n"));
    TfNews news;
    show<TfNews>(news, save);
    ui::host().execModal(news);
    TfAktualizacja update;
    show<TfAktualizacja>(update, save);
    ui::host().execModal(update);
    TfAbout about;
    about.wersja->setText(ProgramConfig.Version);
    about.urlMain->setText(ProgramConfig.URLMain);
    about.email->setText(ProgramConfig.Email);
    // Queued directly, since show() waits on PaintPending and clicks ok1; here one pass of events
    // and close() do.
    host.expectDialog(QStringLiteral("fAbout"), [&](QDialog& box) {
        QCoreApplication::processEvents();
        save(box);
        box.close();
    });
    ui::host().execModal(about);
}
