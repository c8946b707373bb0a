// Sections and list pages of the main window over the sample company: what each button shows, the marking
// of the pressed buttons and the record commands by page and right.

#include "MainWindowFixture.h"

#include "editors/uBiblioteka.h"
#include "editors/uStawki.h"
#include "mainwindow/uRegister.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QStackedWidget>

namespace {

// The registers whose page shows a list; the timetable's hidden page has a test of its own.
QList<const Tregister*> ListRegisters() {
    // The pointers refer to the entries of Registers() itself, so they hold only as long as that
    // list does.
    QList<const Tregister*> registers;
    for (const Tregister& r : Registers())
        if (r.GridName && !r.Hidden)
            registers.append(&r);
    return registers;
}

// The section button and page a register's page belongs to.
std::pair<ui::SpeedButton*, QWidget*> SectionOf(const TfMain& w, const Tregister& r) {
    // Gives the button to be marked and the page to be shown in the outer stack. A register with a
    // section of its own has its own button and page there; the others lie inside a section page,
    // so the section's button and page are returned instead.
    switch (r.Section) {
    case Tsection::Own:
        return {w.ButtonOf(r), w.PageOf(r)};
    case Tsection::Finances:
        return {w.findChild<ui::SpeedButton*>(QStringLiteral("SBFinansowe")),
                w.findChild<QWidget*>(QStringLiteral("tabFinansowe"))};
    case Tsection::Fuels:
        return {w.findChild<ui::SpeedButton*>(QStringLiteral("SBPaliwa")),
                w.findChild<QWidget*>(QStringLiteral("tabPaliwa"))};
    case Tsection::Time:
        return {w.findChild<ui::SpeedButton*>(QStringLiteral("SBCzas")),
                w.findChild<QWidget*>(QStringLiteral("tabCzas"))};
    case Tsection::Registers:
        return {w.findChild<ui::SpeedButton*>(QStringLiteral("SBRejestry")),
                w.findChild<QWidget*>(QStringLiteral("tabRejestry"))};
    case Tsection::Dictionaries:
        return {w.findChild<ui::SpeedButton*>(QStringLiteral("SBSlowniki")),
                w.findChild<QWidget*>(QStringLiteral("Slowniki"))};
    }
    // Reached only for a value outside the cases above; both pointers are null.
    return {};
}

// The section buttons, the section pages and, where a section has page buttons, its inner page control
// and start sub-page, by name.
struct TsectionPage {
    const char* Button;
    const char* Page;
    const char* Inner;
    const char* StartPage;
};

const TsectionPage SectionPages[] = {
    {"SBStart", "start", nullptr, nullptr},
    {"SBFinansowe", "tabFinansowe", "I4Zakladki", "I4Start"},
    {"SBPaliwa", "tabPaliwa", "I2Zakladki", "I2Start"},
    {"SBCzas", "tabCzas", "I3Zakladki", "I3Start"},
    {"SBRejestry", "tabRejestry", "I1Zakladki", "I1Start"},
    {"SBRaporty", "Raporty", nullptr, nullptr},
    {"SBWykresy", "wykresy", nullptr, nullptr},
    {"SBSlowniki", "Slowniki", "SlZakladki", "SlStart"},
};

// The commands that change nothing. The names keep the order they have in AllCommands, because
// EnabledCommands returns them in that order and lists are compared item by item.
const QStringList ReadCommands{"SBPodglad", "SBSzukaj",      "SBcsv",        "SBDrukuj",
                               "Podgld1",   "Drukuj1",       "ZapiszdoCSV1", "Szukaj1",
                               "Podgld2",   "Drukujpozycj1", "ZapiszdoCSV2"};
const QStringList AllCommands{
    "SBPodglad", "SBDodaj", "SBEdytuj", "SBUsun", "SBKopiuj", "SBSzukaj",      "SBcsv",        "SBDrukuj",
    "Podgld1",   "Dodaj1",  "Edytuj1",  "usun1",  "Kopiuj1",  "Drukuj1",       "ZapiszdoCSV1", "Szukaj1",
    "Podgld2",   "Dodaj2",  "edytuj2",  "Usun2",  "kopiuj2",  "Drukujpozycj1", "ZapiszdoCSV2"};

// The toolbar buttons, Edit menu items and pop-up items that are on, in the order of AllCommands.
QStringList EnabledCommands(const TfMain& w) {
    QStringList enabled;
    for (const QString& name : AllCommands)
        if (w.findChild<QObject*>(name)->property("enabled").toBool())
            enabled << name;
    return enabled;
}

} // namespace

TEST_F(MainWindowTest, EveryRegistersButtonAndMenuItemReachItsPageWithItsRows) {
    showFuelLogs();
    CreateForm(fStawki); // the rates page names its columns after the rate-set editor
    for (const Tregister* r : ListRegisters()) {
        ui::SpeedButton* button = window->findChild<ui::SpeedButton*>(QString::fromLatin1(r->ButtonName));
        QAction* item = window->findChild<QAction*>(QString::fromLatin1(r->MenuItemName));
        QWidget* page = window->findChild<QWidget*>(QString::fromLatin1(r->PageName));
        auto* grid = window->findChild<ui::DBGrid*>(QString::fromLatin1(r->GridName));
        // Stops at a register whose names do not match the window, before the pointers are used
        // below.
        ASSERT_TRUE(button && item && page && grid) << r->PageName;
        EXPECT_TRUE(page->isAncestorOf(grid)) << r->PageName;
        const auto [section, sectionPage] = SectionOf(*window, *r);
        for (const bool fromMenu : {false, true}) {
            SCOPED_TRACE(std::string(r->PageName) + (fromMenu ? " menu" : " button"));
            // Goes back to the start page before each way in, so the menu pass cannot succeed on
            // the page the button pass left open.
            window->SBStartClick();
            if (fromMenu)
                item->trigger();
            else
                button->click();
            // Two levels are checked: the outer stack shows the section's page, and the stack
            // directly around the register's page shows that page.
            EXPECT_EQ(window->findChild<QStackedWidget*>(QStringLiteral("zakladki"))->currentWidget(),
                      sectionPage);
            EXPECT_EQ(static_cast<QStackedWidget*>(page->parentWidget())->currentWidget(), page);
            EXPECT_EQ(window->VisiblePage(), page);
            ASSERT_TRUE(grid->query() && grid->query()->active());
            EXPECT_GT(grid->model()->rowCount(), 0);
            // The grid has to show every record of its query, with the query on the first one;
            // recNo() counts from 0.
            EXPECT_EQ(grid->model()->rowCount(), grid->query()->recordCount());
            EXPECT_EQ(grid->query()->recNo(), 0);
            // The marked button is the section's, which is the pressed button itself only for a
            // register with a section of its own.
            EXPECT_EQ(window->FCurrentGroupButton, section);
            EXPECT_EQ(EnabledCommands(*window), AllCommands);
        }
    }
}

TEST_F(MainWindowTest, ReopeningAPageInViewReopensItsListOnTheFirstRow) {
    window->SBPojazdyClick();
    engine::Query& vehicles = dm->Query(QStringLiteral("DBFpojazdy"));
    // With a single row the last would also be the first, and the check at the end would prove
    // nothing.
    ASSERT_GT(vehicles.recordCount(), 1);
    vehicles.last();
    // The page is already in view, so a return to the first row shows that the list was opened
    // again and not left alone.
    window->SBPojazdyClick();
    EXPECT_EQ(vehicles.recNo(), 0);
}

TEST_F(MainWindowTest, SectionButtonsShowTheStartSubPageWithEveryCommandOff) {
    for (const TsectionPage& s : SectionPages) {
        SCOPED_TRACE(s.Button);
        auto* button = window->findChild<ui::SpeedButton*>(QString::fromLatin1(s.Button));
        // Opens a list page first, so that commands are on and the section button has to turn them
        // off.
        window->SBPojazdyClick();
        button->click();
        EXPECT_EQ(window->findChild<QStackedWidget*>(QStringLiteral("zakladki"))->currentWidget(),
                  window->findChild<QWidget*>(QString::fromLatin1(s.Page)));
        // Sections without page buttons have no inner stack to check.
        if (s.Inner) {
            EXPECT_EQ(window->findChild<QStackedWidget*>(QString::fromLatin1(s.Inner))->currentWidget(),
                      window->findChild<QWidget*>(QString::fromLatin1(s.StartPage)));
        }
        EXPECT_EQ(window->FCurrentGroupButton, button);
        EXPECT_TRUE(EnabledCommands(*window).isEmpty());
    }
}

TEST_F(MainWindowTest, WithoutTheModifyRightOnlyTheReadCommandsAreOn) {
    CreateForm(fStawki);
    for (const Tregister* r : ListRegisters()) {
        SCOPED_TRACE(r->PageName);
        // The right is taken away before the click, because the commands are set when the page
        // opens.
        TmyDataBase::UserRights[r->Data->ModifyRight] = false;
        window->findChild<ui::SpeedButton*>(QString::fromLatin1(r->ButtonName))->click();
        EXPECT_EQ(EnabledCommands(*window), ReadCommands);
        // The rights are static and outlive the window, and registers may share one, so it is
        // given back before the next pass. The check above is an EXPECT, so a failure still
        // reaches this line.
        TmyDataBase::UserRights[r->Data->ModifyRight] = true;
    }
}

TEST_F(MainWindowTest, ThePressedPageButtonAndItsSectionAreRaisedWithBlackCaptions) {
    auto* costs = window->findChild<ui::SpeedButton*>(QStringLiteral("SBKoszty"));
    costs->click();
    for (ui::SpeedButton* b : window->NavigationButtons()) {
        SCOPED_TRACE(b->objectName().toStdString());
        // Exactly two buttons are marked: the page's own and that of the section it lies in.
        const bool marked =
            b == costs || b == window->findChild<ui::SpeedButton*>(QStringLiteral("SBFinansowe"));
        // With autoRaise off a button keeps its raised frame; with it on the frame shows only
        // under the mouse.
        EXPECT_EQ(b->autoRaise(), !marked);
        EXPECT_EQ(b->palette().color(QPalette::ButtonText), marked ? QColor(Qt::black) : QColor(Qt::white));
        // Disabled (a right the user lacks), the caption is dimmed, not white like the others.
        EXPECT_EQ(b->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(150, 164, 179));
    }
    // The section row's buttons, the library and every register's button.
    QStringList expected{"SBStart",   "SBFinansowe", "SBPaliwa",   "SBCzas",      "SBRejestry",
                         "SBRaporty", "SBWykresy",   "SBSlowniki", "SBBiblioteka"};
    for (const Tregister& r : Registers())
        if (r.ButtonName)
            expected << QString::fromLatin1(r.ButtonName);
    QStringList names;
    for (ui::SpeedButton* b : window->NavigationButtons())
        names << b->objectName();
    // The order of the buttons does not matter here, so both lists are sorted. Comparing lists and
    // not sets still catches a button named twice.
    names.sort();
    expected.sort();
    EXPECT_EQ(names, expected);
}

TEST_F(MainWindowTest, TheTimetablePageShowsTheRoadCardListWithoutReopeningIt) {
    window->OpenPage("IKartyDrogowe");
    const int rows = dm->Query(QStringLiteral("DBFKDrogowe")).recordCount();
    // At least two rows are needed to tell the last row from the first.
    ASSERT_GT(rows, 1);
    // Moves off the first row, where a list opened again would stand.
    dm->Query(QStringLiteral("DBFKDrogowe")).last();
    window->OpenPage("IHarmonogram");
    EXPECT_EQ(window->findChild<QStackedWidget*>(QStringLiteral("I3Zakladki"))->currentWidget(),
              window->findChild<QWidget*>(QStringLiteral("IHarmonogram")));
    EXPECT_EQ(window->findChild<ui::DBGrid*>(QStringLiteral("HarmonogramGrid"))->model()->rowCount(), rows);
    // Still on the last row, counted from 0: with 10 rows this is 9. The timetable therefore
    // shares the open list and its position.
    EXPECT_EQ(dm->Query(QStringLiteral("DBFKDrogowe")).recNo(), rows - 1);
}

TEST_F(MainWindowTest, MenuAndPopUpItemsPressTheirToolbarButton) {
    window->SBPojazdyClick();
    QStringList pressed;
    // Only which button is pressed counts here, not what its command does.
    for (const char* name :
         {"SBPodglad", "SBDodaj", "SBEdytuj", "SBUsun", "SBKopiuj", "SBDrukuj", "SBcsv", "SBSzukaj"}) {
        auto* b = window->findChild<ui::SpeedButton*>(QString::fromLatin1(name));
        // Cuts the window's own handlers off the button, so a press opens no dialog and changes no
        // data. A null slot means all of the window's slots for this signal.
        QObject::disconnect(b, &QAbstractButton::clicked, window.get(), nullptr);
        // The button is captured by value because the loop variable changes with each pass; the
        // list is captured by reference so that all the buttons write to the same one.
        QObject::connect(b, &QAbstractButton::clicked, [&pressed, b] { pressed << b->objectName(); });
    }
    // The items are in the order of the buttons they should press, so the comparison below checks
    // each pair as well as the total.
    for (const char* name :
         {"Podgld2", "Dodaj2", "edytuj2", "Usun2", "kopiuj2", "Drukujpozycj1", "ZapiszdoCSV2", "Szukaj1"})
        window->findChild<QAction*>(QString::fromLatin1(name))->trigger();
    EXPECT_EQ(pressed, QStringList({"SBPodglad", "SBDodaj", "SBEdytuj", "SBUsun", "SBKopiuj", "SBDrukuj",
                                    "SBcsv", "SBSzukaj"}));

    // Search from the menu only while its button is on.
    pressed.clear();
    // The start page turns every command off, the search button included.
    window->SBStartClick();
    // Called directly because a disabled action ignores trigger() and the handler would not run at
    // all. The handler must then leave the disabled button unpressed.
    window->Szukaj1Click();
    EXPECT_TRUE(pressed.isEmpty());
}

TEST_F(MainWindowTest, TheLibraryOpensOnTheFirstDictionaryAndReturnsToTheDictionariesStart) {
    CreateForm(fBiblioteka);
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "menu" : "button");
        // Starts away from the first dictionary, so the 0 expected below has to be set by opening
        // the library.
        fBiblioteka->CBSlownik->setCurrentIndex(3);
        // Stays at -1 if the dialog never opens, which no valid choice could be confused with.
        int shown = -1;
        host.expectDialog(QStringLiteral("fBiblioteka"), [&shown](QDialog& d) {
            // Read while the dialog is open, since the index has to be right when the user sees it
            // and not only afterwards.
            shown = fBiblioteka->CBSlownik->currentIndex();
            d.close();
        });
        if (fromMenu)
            window->findChild<QAction*>(QStringLiteral("Biblioteka1"))->trigger();
        else
            window->findChild<ui::SpeedButton*>(QStringLiteral("SBBiblioteka"))->click();
        // Checked within the loop, so a dialog missing from the button pass cannot be made up for
        // by the menu pass.
        host.verifyFinished();
        EXPECT_EQ(shown, 0);
        // After the library closes the window stands on the start sub-page of the dictionaries
        // with that section marked, whichever way the library was opened.
        EXPECT_EQ(window->findChild<QStackedWidget*>(QStringLiteral("zakladki"))->currentWidget(),
                  window->findChild<QWidget*>(QStringLiteral("Slowniki")));
        EXPECT_EQ(window->findChild<QStackedWidget*>(QStringLiteral("SlZakladki"))->currentWidget(),
                  window->findChild<QWidget*>(QStringLiteral("SlStart")));
        EXPECT_EQ(window->FCurrentGroupButton,
                  window->findChild<ui::SpeedButton*>(QStringLiteral("SBSlowniki")));
    }
}
