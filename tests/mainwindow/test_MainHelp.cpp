// The help menu, and the audit that no enabled menu item or button of the main window is silent.

#include "MainWindowFixture.h"

#include "core/uAbout.h"
#include "core/uAktualizacja.h"
#include "core/uErrorLog.h"
#include "core/uNews.h"
#include "core/uProgramConfig.h"
#include "platform/os/Folders.h"
#include "platform/ui/SpeedButton.h"
#include "support/TestHttpServer.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>

namespace {

// QObject::receivers is protected; a pointer to it taken through a derived class may be called.
struct ReceiverCount : QObject {
    // The pointer has the type of a QObject member, so it can be applied to an object of any
    // class. The signal has to be written with SIGNAL() and its exact parameters.
    static int of(const QObject* object, const char* signal) {
        return (object->*(&ReceiverCount::receivers))(signal);
    }
};

// Every item of the menu and its submenus that a person can choose.
void collectItems(const QMenu* menu, QList<QAction*>& items) {
    // Walks the menu depth first. An action that opens a submenu is not listed itself, only the
    // items below it, and a hidden submenu is skipped with all it holds. Disabled items are kept,
    // so a caller that cares must test isEnabled().
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        if (action->menu())
            collectItems(action->menu(), items);
        else
            items.append(action);
    }
}

// Owns the dialogs as members and points the program's global dialog pointers at them, so menu
// actions use these very objects and a test can read their widgets directly.
class MainHelpTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        fNews = &news;
        fAktualizacja = &update;
        fAbout = &about;
        // Starts each test from default settings; the tests change this global freely.
        ProgramConfig = TconfigPP{};
    }
    void TearDown() override {
        // The globals are cleared before the fixture is destroyed, since its dialogs go with it
        // and the pointers would be left dangling.
        fNews = nullptr;
        fAktualizacja = nullptr;
        fAbout = nullptr;
        ProgramConfig = TconfigPP{};
        MainWindowTest::TearDown();
    }

    TfNews news;
    TfAktualizacja update;
    TfAbout about;
};

} // namespace

TEST_F(MainHelpTest, TheManualAndTheSupportMailGoToTheDesktop) {
    window->findChild<QAction*>(QStringLiteral("Pomoc2"))->trigger();
    const QString manual = os::programDir() + QStringLiteral("/docs/Manual.pdf");
    EXPECT_EQ(host.openedDocuments(), QStringList{manual});
    // The path is also opened as a real file, and its first five bytes must be the mark that PDF
    // files begin with.
    QFile pdf(manual);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "the manual is made with the program";
    EXPECT_TRUE(pdf.read(5) == "%PDF-");

    ProgramConfig.Email = QStringLiteral("serwis@firma.pl");
    window->findChild<QAction*>(QStringLiteral("PomocTechniczna1"))->trigger();
    // Without an address the message opens all the same, for the person to address.
    ProgramConfig.Email.clear();
    window->findChild<QAction*>(QStringLiteral("PomocTechniczna1"))->trigger();
    // The host keeps the links in the order they were opened, so the one with an address comes
    // first and the one without it second.
    EXPECT_EQ(
        host.openedUrls(),
        (QStringList{QStringLiteral("mailto:serwis@firma.pl?subject=Pomoc%20techniczna&body=Opisz%20problem"),
                     QStringLiteral("mailto:?subject=Pomoc%20techniczna&body=Opisz%20problem")}));
}

// A manual that nothing opens, or no mail program: the program shows nothing (the scripted host fails at
// any box), and the error log names what was not opened.
TEST_F(MainHelpTest, AManualOrMailThatNothingOpensShowsNothing) {
    // From here on the host reports that nothing could be opened, both for the document and for
    // the mail link.
    host.setShellResult(false);
    window->findChild<QAction*>(QStringLiteral("Pomoc2"))->trigger();
    window->findChild<QAction*>(QStringLiteral("PomocTechniczna1"))->trigger();
    host.verifyFinished();
    QFile file(ErrorLogFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString log = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(log.contains(QStringLiteral("nic nie otwarto ") + os::programDir() +
                             QStringLiteral("/docs/Manual.pdf")))
        << log.toStdString();
    // The expected link is built from the same settings as the program's, so the check holds
    // whatever the default address is.
    EXPECT_TRUE(log.contains(QStringLiteral("nic nie otwarto ") +
                             MailtoLink(ProgramConfig.Email, QStringLiteral("Pomoc%20techniczna"),
                                        QStringLiteral("Opisz%20problem"))))
        << log.toStdString();
}

TEST_F(MainHelpTest, TheAboutBoxShowsTheSettingsVersionHomePageAndAddress) {
    ProgramConfig.Version = QStringLiteral("2.0.1");
    // The expectation is set before the action is triggered, because the box is checked and closed
    // from this callback while it is shown.
    host.expectDialog(QStringLiteral("fAbout"), [&](QDialog& box) {
        EXPECT_EQ(about.wersja->text(), QStringLiteral("2.0.1"));
        EXPECT_EQ(about.urlMain->text(), ProgramConfig.URLMain);
        EXPECT_EQ(about.email->text(), ProgramConfig.Email);
        host.clickButton(box, QStringLiteral("SpeedButton2"));
    });
    window->findChild<QAction*>(QStringLiteral("Oprogramie1"))->trigger();
}

TEST_F(MainHelpTest, TheNewsAndTheUpdateCheckAreShownOnlyWhenAsked) {
    TestHttpServer server;
    server.serve(QStringLiteral("news.txt"), QByteArray("Wiadomość dnia\r\n"));
    server.serve(QStringLiteral("upgradeinfo.ini"), QByteArray("[VERSION]\r\nmain=9.9\r\n"));
    // One address serves both downloads: the update check also asks this server for its file, as
    // the request list at the end shows.
    ProgramConfig.newsURL = server.baseUrl();
    ProgramConfig.newsFileName = QStringLiteral("news.txt");
    // Gives the event loop a few rounds for the reply to arrive, then expects the button to be
    // enabled and clicks it. It takes TfNews& and serves the update box too, as that class derives
    // from TfNews.
    const auto settle = [](TfNews& w) {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(w.ok1->isEnabled());
        w.ok1->click();
    };
    EXPECT_TRUE(server.requests().isEmpty()) << "nothing is fetched before the person asks";
    host.expectDialog(QStringLiteral("fNews"), [&](QDialog&) {
        settle(news);
        // The served text ends in CR LF, while the edit gives back a single line feed.
        EXPECT_EQ(news.news->toPlainText(), QStringLiteral("Wiadomość dnia\n"));
    });
    window->findChild<QAction*>(QStringLiteral("Wiadomosci1"))->trigger();
    host.expectDialog(QStringLiteral("fAktualizacja"), [&](QDialog&) {
        settle(update);
        EXPECT_TRUE(update.news->toPlainText().startsWith(
            QStringLiteral("Jest już nowsza wersja programu o numerze 9.9")));
    });
    window->findChild<QAction*>(QStringLiteral("Aktualizacja1"))->trigger();
    // Each file was asked for once, in the order of the menu actions.
    EXPECT_EQ(server.requests(),
              (QStringList{QStringLiteral("news.txt"), QStringLiteral("upgradeinfo.ini")}));
}

// A menu item or button that a person can press and that nothing listens to would do nothing.
TEST_F(MainHelpTest, NoMenuItemOrButtonOfTheMainWindowIsSilent) {
    QList<QAction*> items;
    // Only visible top menus are searched, as a person cannot reach the items of a hidden one.
    for (QAction* top : window->menuBar()->actions())
        if (top->menu() && top->isVisible())
            collectItems(top->menu(), items);
    QStringList silent;
    for (const QAction* item : std::as_const(items))
        if (item->isEnabled() && ReceiverCount::of(item, SIGNAL(triggered(bool))) == 0)
            silent.append(item->objectName());
    // isHidden() is true only for a button hidden itself, so buttons on pages not in view are
    // still checked; isVisible() would leave them out.
    for (const ui::SpeedButton* button : window->findChildren<ui::SpeedButton*>())
        if (button->isEnabled() && !button->isHidden() &&
            ReceiverCount::of(button, SIGNAL(clicked(bool))) == 0)
            silent.append(button->objectName());
    // Compares joined names rather than a count, so a failure prints the silent items and buttons.
    EXPECT_EQ(silent.join(QLatin1Char(' ')).toStdString(), "");
}
