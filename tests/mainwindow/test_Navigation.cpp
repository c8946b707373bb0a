// Sections and list pages of the main window over the sample company: what each button shows, the marking
// of the pressed buttons and the record commands by page and right.

#include "MainWindowFixture.h"

#include "editors/uBiblioteka.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QStackedWidget>

namespace {

struct TlistPage {
    ui::SpeedButton* TfMain::*Button;
    QAction* TfMain::*MenuItem;
    ui::SpeedButton* TfMain::*Section;
    QWidget* TfMain::*Page;
    QWidget* TfMain::*SubPage;
    ui::DBGrid* TfMain::*Grid;
    int ModifyRight;
};

const TlistPage ListPages[] = {
    {&TfMain::SBPojazdy, &TfMain::Pojazdy1, &TfMain::SBPojazdy, &TfMain::pojazdy, &TfMain::pojazdy,
     &TfMain::PojazdyGrid, 2},
    {&TfMain::SBPrzejazdy, &TfMain::Przejazdy1, &TfMain::SBFinansowe, &TfMain::tabFinansowe,
     &TfMain::IPrzejazdy, &TfMain::PrzejazdyGrid, 4},
    {&TfMain::SBKoszty, &TfMain::Koszty1, &TfMain::SBFinansowe, &TfMain::tabFinansowe, &TfMain::IKoszty,
     &TfMain::KosztyGrid, 6},
    {&TfMain::SBKartyDrogowe, &TfMain::KartyDrogowe1, &TfMain::SBFinansowe, &TfMain::tabFinansowe,
     &TfMain::IKartyDrogowe, &TfMain::KDrogoweGrid, 46},
    {&TfMain::SBKartyPaliwowe, &TfMain::KartyPaliwowe1, &TfMain::SBFinansowe, &TfMain::tabFinansowe,
     &TfMain::IKartyPaliwowe, &TfMain::KartyPaliwoweGrid, 16},
    {&TfMain::SBZlecenia, &TfMain::Zlecenia1, &TfMain::SBFinansowe, &TfMain::tabFinansowe, &TfMain::IZlecenia,
     &TfMain::ZleceniaGrid, 40},
    {&TfMain::SBRozliczenia, &TfMain::Rozliczenia1, &TfMain::SBFinansowe, &TfMain::tabFinansowe,
     &TfMain::IRozliczenia, &TfMain::RozliczeniaGrid, 38},
    {&TfMain::SBCenyPaliw, &TfMain::Cenypaliw1, &TfMain::SBPaliwa, &TfMain::tabPaliwa, &TfMain::ICenyPaliw,
     &TfMain::CenyPaliwGrid, 48},
    {&TfMain::SBZuzycie, &TfMain::Zuzycie1, &TfMain::SBPaliwa, &TfMain::tabPaliwa, &TfMain::IZuzycie,
     &TfMain::ZuzycieGrid, 10},
    {&TfMain::SBZuzycieKm, &TfMain::Zuzycie2, &TfMain::SBPaliwa, &TfMain::tabPaliwa, &TfMain::IZuzycieKm,
     &TfMain::zuzycieKmGrid, 10},
    {&TfMain::SBZuzycieMth, &TfMain::Zuzycie3, &TfMain::SBPaliwa, &TfMain::tabPaliwa, &TfMain::IZuzycieMth,
     &TfMain::zuzycieMthGrid, 10},
    {&TfMain::SBTerminarz, &TfMain::Terminarz1, &TfMain::SBCzas, &TfMain::tabCzas, &TfMain::ITerminarz,
     &TfMain::TerminarzGrid, 34},
    {&TfMain::SBPrzebiegi, &TfMain::przebiegi1, &TfMain::SBCzas, &TfMain::tabCzas, &TfMain::IPrzebiegi,
     &TfMain::przebiegiGrid, 44},
    {&TfMain::SBMagazyn, &TfMain::Magazyn1, &TfMain::SBRejestry, &TfMain::tabRejestry, &TfMain::IMagazyn,
     &TfMain::magazynGrid, 50},
    {&TfMain::SBWyposazenie, &TfMain::Wyposazenie1, &TfMain::SBRejestry, &TfMain::tabRejestry,
     &TfMain::IWyposazenie, &TfMain::WyposazenieGrid, 12},
    {&TfMain::SBDokumenty, &TfMain::Dokumenty1, &TfMain::SBRejestry, &TfMain::tabRejestry,
     &TfMain::IDokumenty, &TfMain::DokumentyGrid, 14},
    {&TfMain::SBOpony, &TfMain::Opony1, &TfMain::SBRejestry, &TfMain::tabRejestry, &TfMain::IOpony,
     &TfMain::OponyGrid, 36},
    {&TfMain::SBSzkody, &TfMain::Szkody1, &TfMain::SBRejestry, &TfMain::tabRejestry, &TfMain::ISzkody,
     &TfMain::szkodyGrid, 42},
    {&TfMain::SBNaprawy, &TfMain::Naprawy1, &TfMain::SBRejestry, &TfMain::tabRejestry, &TfMain::INaprawy,
     &TfMain::NaprawyGrid, 8},
    {&TfMain::SBOsobowa, &TfMain::Osobowa1, &TfMain::SBSlowniki, &TfMain::Slowniki, &TfMain::slOsobowa,
     &TfMain::osobowaGrid, 25},
};

struct TsectionPage {
    ui::SpeedButton* TfMain::*Button;
    QWidget* TfMain::*Page;
    QStackedWidget* TfMain::*Inner;
    QWidget* TfMain::*StartPage;
};

const TsectionPage SectionPages[] = {
    {&TfMain::SBStart, &TfMain::start, nullptr, nullptr},
    {&TfMain::SBFinansowe, &TfMain::tabFinansowe, &TfMain::I4Zakladki, &TfMain::I4Start},
    {&TfMain::SBPaliwa, &TfMain::tabPaliwa, &TfMain::I2Zakladki, &TfMain::I2Start},
    {&TfMain::SBCzas, &TfMain::tabCzas, &TfMain::I3Zakladki, &TfMain::I3Start},
    {&TfMain::SBRejestry, &TfMain::tabRejestry, &TfMain::I1Zakladki, &TfMain::I1Start},
    {&TfMain::SBRaporty, &TfMain::Raporty, nullptr, nullptr},
    {&TfMain::SBWykresy, &TfMain::wykresy, nullptr, nullptr},
    {&TfMain::SBSlowniki, &TfMain::Slowniki, &TfMain::SlZakladki, &TfMain::SlStart},
};

QStringList EnabledCommands(const TfMain& w) {
    QStringList enabled;
    for (QObject* o : std::initializer_list<QObject*>{w.SBPodglad, w.SBDodaj, w.SBEdytuj, w.SBUsun,
                                                      w.SBKopiuj, w.SBSzukaj, w.SBcsv, w.SBDrukuj})
        if (static_cast<QWidget*>(o)->isEnabled())
            enabled << o->objectName();
    for (QAction* a :
         {w.Podgld1, w.Dodaj1, w.Edytuj1, w.usun1, w.Kopiuj1, w.Drukuj1, w.ZapiszdoCSV1, w.Szukaj1, w.Podgld2,
          w.Dodaj2, w.edytuj2, w.Usun2, w.kopiuj2, w.Drukujpozycj1, w.ZapiszdoCSV2})
        if (a->isEnabled())
            enabled << a->objectName();
    return enabled;
}

const QStringList ReadCommands{"SBPodglad", "SBSzukaj",      "SBcsv",        "SBDrukuj",
                               "Podgld1",   "Drukuj1",       "ZapiszdoCSV1", "Szukaj1",
                               "Podgld2",   "Drukujpozycj1", "ZapiszdoCSV2"};
const QStringList AllCommands{
    "SBPodglad", "SBDodaj", "SBEdytuj", "SBUsun", "SBKopiuj", "SBSzukaj",      "SBcsv",        "SBDrukuj",
    "Podgld1",   "Dodaj1",  "Edytuj1",  "usun1",  "Kopiuj1",  "Drukuj1",       "ZapiszdoCSV1", "Szukaj1",
    "Podgld2",   "Dodaj2",  "edytuj2",  "Usun2",  "kopiuj2",  "Drukujpozycj1", "ZapiszdoCSV2"};

} // namespace

TEST_F(MainWindowTest, EveryListPageShowsItsRowsFromButtonAndMenu) {
    showFuelLogs();
    for (const TlistPage& p : ListPages) {
        for (const bool fromMenu : {false, true}) {
            SCOPED_TRACE((window.get()->*p.Grid)->objectName().toStdString() +
                         (fromMenu ? " menu" : " button"));
            window->SBStartClick();
            if (fromMenu)
                (window.get()->*p.MenuItem)->trigger();
            else
                (window.get()->*p.Button)->click();
            ui::DBGrid* grid = window.get()->*p.Grid;
            EXPECT_EQ(window->zakladki->currentWidget(), window.get()->*p.Page);
            EXPECT_EQ(
                static_cast<QStackedWidget*>((window.get()->*p.SubPage)->parentWidget())->currentWidget(),
                window.get()->*p.SubPage);
            ASSERT_TRUE(grid->query() && grid->query()->active());
            EXPECT_GT(grid->model()->rowCount(), 0);
            EXPECT_EQ(grid->model()->rowCount(), grid->query()->recordCount());
            EXPECT_EQ(grid->query()->recNo(), 0);
            EXPECT_EQ(window->FCurrentGroupButton, window.get()->*p.Section);
            EXPECT_EQ(EnabledCommands(*window), AllCommands);
            // Every column shows a field the list has.
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                EXPECT_NE(grid->columnField(c), nullptr) << grid->columns()[c].fieldName.toStdString();
        }
    }
}

TEST_F(MainWindowTest, ReopeningAPageInViewReopensItsListOnTheFirstRow) {
    window->SBPojazdyClick();
    engine::Query& vehicles = dm->Query(QStringLiteral("DBFpojazdy"));
    ASSERT_GT(vehicles.recordCount(), 1);
    vehicles.last();
    window->SBPojazdyClick();
    EXPECT_EQ(vehicles.recNo(), 0);
}

TEST_F(MainWindowTest, SectionButtonsShowTheStartSubPageWithEveryCommandOff) {
    for (const TsectionPage& s : SectionPages) {
        SCOPED_TRACE((window.get()->*s.Button)->objectName().toStdString());
        window->SBPojazdyClick();
        (window.get()->*s.Button)->click();
        EXPECT_EQ(window->zakladki->currentWidget(), window.get()->*s.Page);
        if (s.Inner) {
            EXPECT_EQ((window.get()->*s.Inner)->currentWidget(), window.get()->*s.StartPage);
        }
        EXPECT_EQ(window->FCurrentGroupButton, window.get()->*s.Button);
        EXPECT_TRUE(EnabledCommands(*window).isEmpty());
    }
}

TEST_F(MainWindowTest, WithoutTheModifyRightOnlyTheReadCommandsAreOn) {
    for (const TlistPage& p : ListPages) {
        SCOPED_TRACE((window.get()->*p.Grid)->objectName().toStdString());
        TmyDataBase::UserRights[p.ModifyRight] = false;
        (window.get()->*p.Button)->click();
        EXPECT_EQ(EnabledCommands(*window), ReadCommands);
        TmyDataBase::UserRights[p.ModifyRight] = true;
    }
}

TEST_F(MainWindowTest, ThePressedPageButtonAndItsSectionAreRaisedWithBlackCaptions) {
    window->SBKoszty->click();
    for (ui::SpeedButton* b : window->NavigationButtons()) {
        SCOPED_TRACE(b->objectName().toStdString());
        const bool marked = b == window->SBKoszty || b == window->SBFinansowe;
        EXPECT_EQ(b->autoRaise(), !marked);
        EXPECT_EQ(b->palette().color(QPalette::ButtonText), marked ? QColor(Qt::black) : QColor(Qt::white));
    }
    EXPECT_EQ(window->NavigationButtons().size(), 32);
}

TEST_F(MainWindowTest, TheTimetablePageShowsTheRoadCardListWithoutReopeningIt) {
    window->SBKartyDrogoweClick();
    const int rows = dm->Query(QStringLiteral("DBFKDrogowe")).recordCount();
    ASSERT_GT(rows, 1);
    dm->Query(QStringLiteral("DBFKDrogowe")).last();
    window->SBHarmonogramClick();
    EXPECT_EQ(window->I3Zakladki->currentWidget(), window->IHarmonogram);
    EXPECT_EQ(window->HarmonogramGrid->model()->rowCount(), rows);
    EXPECT_EQ(dm->Query(QStringLiteral("DBFKDrogowe")).recNo(), rows - 1);
}

TEST_F(MainWindowTest, MenuAndPopUpItemsPressTheirToolbarButton) {
    window->SBPojazdyClick();
    QStringList pressed;
    // Only which button is pressed counts here, not what its command does.
    for (ui::SpeedButton* b : {window->SBPodglad, window->SBDodaj, window->SBEdytuj, window->SBUsun,
                               window->SBKopiuj, window->SBDrukuj, window->SBcsv, window->SBSzukaj}) {
        QObject::disconnect(b, &QAbstractButton::clicked, window.get(), nullptr);
        QObject::connect(b, &QAbstractButton::clicked, [&pressed, b] { pressed << b->objectName(); });
    }
    for (QAction* a : {window->Podgld2, window->Dodaj2, window->edytuj2, window->Usun2, window->kopiuj2,
                       window->Drukujpozycj1, window->ZapiszdoCSV2, window->Szukaj1})
        a->trigger();
    EXPECT_EQ(pressed, QStringList({"SBPodglad", "SBDodaj", "SBEdytuj", "SBUsun", "SBKopiuj", "SBDrukuj",
                                    "SBcsv", "SBSzukaj"}));

    // Search from the menu only while its button is on.
    pressed.clear();
    window->SBStartClick();
    window->Szukaj1Click();
    EXPECT_TRUE(pressed.isEmpty());
}

TEST_F(MainWindowTest, TheLibraryOpensOnTheFirstDictionaryAndReturnsToTheDictionariesStart) {
    CreateForm(fBiblioteka);
    for (const bool fromMenu : {false, true}) {
        SCOPED_TRACE(fromMenu ? "menu" : "button");
        fBiblioteka->CBSlownik->setCurrentIndex(3);
        int shown = -1;
        host.expectDialog(QStringLiteral("fBiblioteka"), [&shown](QDialog& d) {
            shown = fBiblioteka->CBSlownik->currentIndex();
            d.close();
        });
        if (fromMenu)
            window->Biblioteka1->trigger();
        else
            window->SBBiblioteka->click();
        host.verifyFinished();
        EXPECT_EQ(shown, 0);
        EXPECT_EQ(window->zakladki->currentWidget(), window->Slowniki);
        EXPECT_EQ(window->SlZakladki->currentWidget(), window->SlStart);
        EXPECT_EQ(window->FCurrentGroupButton, window->SBSlowniki);
    }
}
