// Navigation between the pages, the record-command state, the fuel-log summaries and the small helpers
// and menu handlers of the main window.

#include "mainwindow/uMain.h"

#include "core/uAdministracjaBaza.h"
#include "core/uArchiwum.h"
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uOpcjeProgramu.h"
#include "core/uProgramConfig.h"
#include "core/uResourceTranslator.h"
#include "editors/uBiblioteka.h"
#include "editors/uNotatki.h"
#include "editors/uOdleglosci.h"
#include "editors/uPoradaDnia.h"
#include "mainwindow/uFiszka.h"
#include "mainwindow/uRegister.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/Colors.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Host.h"
#include "platform/ui/Locale.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>

TfMain* fMain = nullptr;

namespace {

// A navigation button in view is raised with a black caption; the others lie flat with a white one. A
// disabled one (a right the user lacks) has a dimmed caption, half-way between white and the dark row.
void MarkNavigationButton(ui::SpeedButton* button, bool marked) {
    // The palette is a copy, so nothing changes on screen until it is set back at the end. Active
    // and inactive groups get the same caption colour, so the caption does not change when the
    // window loses the focus; 0 is black and 16777215 is 0xFFFFFF, white in either byte order.
    button->setAutoRaise(!marked);
    QPalette pal = button->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::ButtonText, ui::colorFromBgr(marked ? 0x00000000 : 16777215));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(150, 164, 179));
    // The flat buttons' hover panel stays dark enough for the white caption.
    pal.setColor(QPalette::Button, marked ? QColor(236, 240, 246) : QColor(74, 104, 140));
    button->setPalette(pal);
}

} // namespace

TfMain::TfMain() {
    // Has to come first: the Init steps and the data binding work on the controls made here, and
    // until then the control groups hold only null pointers.
    BuildLayout();
    InitSession();
    InitFilters();
    InitCommands();
    InitRecords();
    InitPreview();
    InitTools();
    BindDataModule();
}

TfMain::~TfMain() = default;

QList<ui::SpeedButton*> TfMain::NavigationButtons() const {
    return FNavigationButtons;
}

// Clears every navigation button before marking, so no mark of an earlier page survives. The
// section's button is marked along with Button, which is why callers set FCurrentGroupButton
// first. With a null Button all of them stay flat, the section's included.
void TfMain::HighlightNavButton(ui::SpeedButton* Button) {
    for (ui::SpeedButton* b : NavigationButtons())
        MarkNavigationButton(b, false);
    if (!Button)
        return;
    MarkNavigationButton(Button, true);
    if (FCurrentGroupButton)
        MarkNavigationButton(FCurrentGroupButton, true);
}

// Sets the toolbar buttons together with their menu and pop-up twins, so the three places never
// disagree. For example (true, false), a list the user may only read, leaves preview, CSV, print
// and search on and turns add, edit, delete and copy off; (false, true) turns everything off,
// since writing needs a list as well.
void TfMain::EnableRecordCommands(bool HasGrid, bool CanWrite) {
    for (ui::SpeedButton* b : {FToolbar.SBPodglad, FToolbar.SBcsv, FToolbar.SBDrukuj, FToolbar.SBSzukaj})
        b->setEnabled(HasGrid);
    for (QAction* a : {FMenus.Szukaj1, FMenus.Podgld1, FPopupMenu.Podgld2, FMenus.ZapiszdoCSV1,
                       FPopupMenu.ZapiszdoCSV2, FMenus.Drukuj1, FPopupMenu.Drukujpozycj1})
        a->setEnabled(HasGrid);
    const bool write = HasGrid && CanWrite;
    for (ui::SpeedButton* b : {FToolbar.SBDodaj, FToolbar.SBEdytuj, FToolbar.SBUsun, FToolbar.SBKopiuj})
        b->setEnabled(write);
    for (QAction* a : {FMenus.Dodaj1, FMenus.Edytuj1, FMenus.usun1, FMenus.Kopiuj1, FPopupMenu.Dodaj2,
                       FPopupMenu.edytuj2, FPopupMenu.Usun2, FPopupMenu.kopiuj2})
        a->setEnabled(write);
}

// --- sections

void TfMain::ShowSection(ui::SpeedButton* Button, QWidget* Page, QStackedWidget* Inner, QWidget* StartPage) {
    // Remembered before the highlighting, which reads it; in the other order the previous section
    // would stay marked beside the new one.
    FCurrentGroupButton = Button;
    HighlightNavButton(Button);
    FPages.zakladki->setCurrentWidget(Page);
    if (Inner)
        Inner->setCurrentWidget(StartPage);
    // A start sub-page has no list, so no record command may stay enabled from the page left
    // behind. OpenPage relies on being able to enable them again afterwards.
    EnableRecordCommands(false, false);
}

void TfMain::SBStartClick() {
    ShowSection(FSectionRow.SBStart, FPages.start, nullptr, nullptr);
}
void TfMain::SBFinansoweClick() {
    ShowSection(FSectionRow.SBFinansowe, FPages.tabFinansowe, FPages.I4Zakladki, FPages.I4Start);
}
void TfMain::SBPaliwaClick() {
    ShowSection(FSectionRow.SBPaliwa, FPages.tabPaliwa, FPages.I2Zakladki, FPages.I2Start);
}
void TfMain::SBCzasClick() {
    ShowSection(FSectionRow.SBCzas, FPages.tabCzas, FPages.I3Zakladki, FPages.I3Start);
}
void TfMain::SBRejestryClick() {
    ShowSection(FSectionRow.SBRejestry, FPages.tabRejestry, FPages.I1Zakladki, FPages.I1Start);
}
void TfMain::SBSlownikiClick() {
    ShowSection(FSectionRow.SBSlowniki, FPages.Slowniki, FPages.SlZakladki, FPages.SlStart);
}

// Does the work of ShowSection itself, because the choices of the reports page are read anew at
// each visit: the user's report list, the lookups and the order numbers. All are filled before the
// page comes into view. The private report chosen earlier is not kept; the first one is selected
// again.
void TfMain::SBRaportyClick() {
    FCurrentGroupButton = FSectionRow.SBRaporty;
    HighlightNavButton(FSectionRow.SBRaporty);
    LoadUserReportList();
    FReportsPage.CBraportyPrywatne->clear();
    for (const TUserReport& report : UserReports) {
        // The first entry without a file name ends the list, even if later ones are filled. As no
        // entry is skipped, a position in the combo box is also the index in UserReports.
        if (!IsNotBlank(report.FileName))
            break;
        FReportsPage.CBraportyPrywatne->addItem(report.Name);
    }
    if (FReportsPage.CBraportyPrywatne->count() > 0)
        FReportsPage.CBraportyPrywatne->setCurrentIndex(0);
    myDataBase->RefreshCostCentreLookup();
    myDataBase->RefreshRoadCardLookup();
    myDataBase->RefreshFuelKindLookup();
    myDataBase->RefreshFuelCardLookup();
    myDataBase->RefreshDriverLookup();
    myDataBase->FillOrderNumbers(FReportsPage.RapNrZlecenia);
    FPages.zakladki->setCurrentWidget(FPages.Raporty);
    EnableRecordCommands(false, false);
}

// --- list pages

void TfMain::ShowSectionOf(const Tregister& Register) {
    // A register of its own section has no section page to show, so only the button to mark is
    // remembered; the caller brings the page into view. The other sections run their handler,
    // which shows the start sub-page and turns the record commands off.
    switch (Register.Section) {
    case Tsection::Own:
        FCurrentGroupButton = ButtonOf(Register);
        break;
    case Tsection::Finances:
        SBFinansoweClick();
        break;
    case Tsection::Fuels:
        SBPaliwaClick();
        break;
    case Tsection::Time:
        SBCzasClick();
        break;
    case Tsection::Registers:
        SBRejestryClick();
        break;
    case Tsection::Dictionaries:
        SBSlownikiClick();
        break;
    }
}

// A register with a Handler leaves everything to it, the command state included. Without one it
// needs Data, a list grid and a ModifyRight that is a valid index into UserRights, as these are
// used unchecked. The section handler has to run first, since it resets the inner page, the
// highlighting and the commands that the later steps set for this register.
void TfMain::OpenPage(const Tregister& Register) {
    if (Register.Handler) {
        (this->*Register.Handler)();
        return;
    }
    QWidget* page = PageOf(Register);
    ShowSectionOf(Register);
    HighlightNavButton(ButtonOf(Register));
    // The cast is unchecked: the page must be a direct child of the stacked widget that shows it.
    static_cast<QStackedWidget*>(page->parentWidget())->setCurrentWidget(page);
    // BeforeOpen runs ahead of the list's opening and Summary after it, so a summary reads the
    // values as they stand once the list is open.
    if (Register.BeforeOpen)
        Register.BeforeOpen(*this);
    myDataBase->OpenList(Register.Data->List.Name);
    if (Register.Summary)
        (this->*Register.Summary)();
    GridOf(Register)->setFocus();
    EnableRecordCommands(true, TmyDataBase::UserRights[Register.Data->ModifyRight]);
}

void TfMain::OpenPage(const char* PageName) {
    OpenPage(RegisterOf(PageName));
}

void TfMain::SBPojazdyClick() {
    OpenPage("pojazdy");
}

// Shows the library's page behind the library window, then goes back to the start sub-page of the
// dictionaries, which also replaces the button's mark with that of the section and turns the
// record commands off.
void TfMain::SBBibliotekaClick() {
    HighlightNavButton(FPages.SBBiblioteka);
    FPages.SlZakladki->setCurrentWidget(FPages.SlBiblioteka);
    fBiblioteka->Execute(0);
    SBSlownikiClick();
}

// --- summaries and helpers

void TfMain::ShowFuelSummary(QLabel* Average, QLabel* From, QLabel* To) {
    Average->setText(ui::NumberEdit::format(myDataBase->AverageConsumption, 2, ui::decimalSeparator()));
    // Any first date above 99999998 is shown as blank: 99999999 gives an empty label, while
    // 99999998 still goes through DateIntToText. The last date has no such case.
    From->setText(myDataBase->FuelLogFirstDate > 99999998
                      ? QString()
                      : DateIntToText(myDataBase->FuelLogFirstDate, true));
    To->setText(DateIntToText(myDataBase->FuelLogLastDate, true));
}

void TfMain::ShowFuelLogSummary() {
    ShowFuelSummary(FFuelLogs.srZuzycie, FFuelLogs.zuzycieOd, FFuelLogs.zuzycieDo);
}
void TfMain::ShowFuelLogKmSummary() {
    ShowFuelSummary(FFuelLogs.srZuzycieKm, FFuelLogs.zuzycieKmOd, FFuelLogs.ZuzycieKmDo);
}
void TfMain::ShowFuelLogMthSummary() {
    ShowFuelSummary(FFuelLogs.srZuzycieMth, FFuelLogs.zuzycieMthOd, FFuelLogs.zuzycieMthDo);
}

// Uses the shared query mySQL, so it is closed before the new statement and again on both ways
// out; a result left open would be in the way of the next user. No matching row gives an empty
// label, and only engine errors are caught here.
void TfMain::ShowCompanyName() {
    engine::Query& query = myDataBase->mySQL;
    try {
        query.close();
        query.setSql(QStringLiteral("SELECT * FROM firma.DB WHERE IDFIRMA = ") +
                     QString::number(TmyDataBase::CurrentCompanyId));
        query.open();
        FFilters.lFirma->setText(query.isEmpty() ? QString()
                                                 : query.fieldByName(QStringLiteral("NAZWA")).asString());
        query.close();
    } catch (const engine::EngineError& e) {
        query.close();
        ShowDatabaseError(e, true, 1);
    }
}

// A slot with an empty name is hidden, not removed, so each action keeps its slot number.
void TfMain::FillToolsMenu() {
    for (int slot = 0; slot < ToolSlotCount; ++slot) {
        FMenus.tools[slot]->setText(ToolSlots[size_t(slot)].Name);
        FMenus.tools[slot]->setVisible(!ToolSlots[size_t(slot)].Name.isEmpty());
    }
}

// Refills the combo box and keeps the chosen registration if it still exists; otherwise, or when
// reading fails before reaching it, the choice falls back to the entry for all vehicles.
void TfMain::ReloadVehicleFilter() {
    const QString remembered = FFilters.CBPojazd->currentText();
    {
        // Clearing and filling change the current entry several times; unblocked, each change
        // could set off the filter. The inner braces end the blocking before the single call
        // below.
        const QSignalBlocker quiet(FFilters.CBPojazd);
        FFilters.CBPojazd->clear();
        FFilters.CBPojazd->addItem(Translate(QStringLiteral("(Wszystkie)")));
        int position = 0;
        engine::Query& query = myDataBase->mySQL;
        try {
            query.close();
            query.setSql(QStringLiteral("SELECT NRREJ FROM pojazdy.DB ORDER BY NRREJ"));
            query.open();
            for (; !query.eof(); query.next()) {
                const QString registration = query.fieldByName(QStringLiteral("NRREJ")).asString();
                FFilters.CBPojazd->addItem(registration);
                // The entry was just appended, so its position is count minus one: as the second
                // registration after the entry for all vehicles it makes the count 3 and the
                // position 2.
                if (registration == remembered)
                    position = FFilters.CBPojazd->count() - 1;
            }
            query.close();
        } catch (const std::exception& e) {
            // The list keeps what was read; the filter still follows the selection.
            query.close();
            LogDatabaseError(e, 3106);
        }
        FFilters.CBPojazd->setCurrentIndex(position);
    }
    // Every list follows the selection, also when it did not change.
    CBPojazdChange();
}

void TfMain::SBFiszkaClick() {
    if (!fFiszka)
        return;
    fFiszka->show();
    fFiszka->raise();
    fFiszka->activateWindow();
}

// --- menu handlers

void TfMain::Zakocz1Click() {
    close();
}

void TfMain::Szukaj1Click() {
    if (FToolbar.SBSzukaj->isEnabled())
        FToolbar.SBSzukaj->click();
}

void TfMain::Notatnik1Click() {
    ui::host().execModal(*fNotatki);
    // Saved however the dialog was closed, as its result is not looked at.
    myDataBase->SaveNotes();
}

void TfMain::Poradadnia1Click() {
    ShowTipOfTheDay(true);
    SaveSettings();
}

void TfMain::odleglosci1Click() {
    fOdleglosci->show();
}

void TfMain::Opcje1Click() {
    ui::host().execModal(*fOpcjeProgramu);
    // The report page's box is a copy of the setting and is brought in line once the options
    // dialog closes.
    FReportsPage.dataNaRaporcie->setChecked(ProgramConfig.cbRapData);
    SBStartClick();
}

void TfMain::Archiwizacjabazy1Click() {
    ui::host().execModal(*fArchiwum);
    ApplyFilterBoxes();
    SBStartClick();
}

void TfMain::Administracjasystemem1Click() {
    // Leaves any list page before the administration dialog opens; the vehicle filter is read
    // again afterwards, as the table may have changed meanwhile.
    SBStartClick();
    ui::host().execModal(*fAdministracjaBaza);
    ReloadVehicleFilter();
}

void TfMain::Raporty1Click() {
    SBRaportyClick();
    FReportsPage.RaportyTab->setCurrentWidget(FReportsPage.Tab1);
}

void TfMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // Otherwise the sizes the window takes while it is being built and restored would overwrite
    // the stored one before it is applied.
    if (FSizeRestoring)
        return;
    ProgramConfig.mainWinWidth = width();
    ProgramConfig.mainWinHeight = height();
    SaveSettings();
}

void TfMain::ConnectNavigation() {
    const auto onClick = [this](ui::SpeedButton* button, void (TfMain::*handler)()) {
        connect(button, &QAbstractButton::clicked, this, handler);
    };
    const auto onItem = [this](QAction* item, void (TfMain::*handler)()) {
        connect(item, &QAction::triggered, this, handler);
    };
    const std::pair<ui::SpeedButton*, void (TfMain::*)()> buttons[] = {
        {FSectionRow.SBStart, &TfMain::SBStartClick},
        {FSectionRow.SBFinansowe, &TfMain::SBFinansoweClick},
        {FSectionRow.SBPaliwa, &TfMain::SBPaliwaClick},
        {FSectionRow.SBCzas, &TfMain::SBCzasClick},
        {FSectionRow.SBRejestry, &TfMain::SBRejestryClick},
        {FSectionRow.SBRaporty, &TfMain::SBRaportyClick},
        {FSectionRow.SBSlowniki, &TfMain::SBSlownikiClick},
        {FPages.SBBiblioteka, &TfMain::SBBibliotekaClick},
    };
    for (const auto& [button, handler] : buttons)
        onClick(button, handler);

    // Biblioteka1 stands here twice on purpose: Qt calls slots in the order they were connected,
    // so the dictionaries section is shown first and the library opens within it. Swapping the two
    // rows would reverse that.
    const std::pair<QAction*, void (TfMain::*)()> items[] = {
        {FMenus.Wstp1, &TfMain::SBStartClick},
        {FMenus.Biblioteka1, &TfMain::SBSlownikiClick},
        {FMenus.Biblioteka1, &TfMain::SBBibliotekaClick},
        {FMenus.Zakocz1, &TfMain::Zakocz1Click},
        {FMenus.Szukaj1, &TfMain::Szukaj1Click},
        {FMenus.Notatnik1, &TfMain::Notatnik1Click},
        {FMenus.Poradadnia1, &TfMain::Poradadnia1Click},
        {FMenus.odleglosci1, &TfMain::odleglosci1Click},
        {FMenus.sprawdzajTermin1, &TfMain::sprawdzajTermin1Click},
        {FMenus.SprawdzMagazyn1, &TfMain::SprawdzMagazyn1Click},
        {FMenus.ImportKosztow1, &TfMain::Importdanych1Click},
        {FMenus.ImportZuzycia1, &TfMain::Import1Click},
        {FMenus.ImportZuzyciaKm1, &TfMain::ImporttankowaniaKmMthzarkuszaCSV1Click},
        {FMenus.ImportZuzyciaMth1, &TfMain::ImporttankowaniaMthzarkuszaCSV1Click},
        {FMenus.Opcje1, &TfMain::Opcje1Click},
        {FMenus.Archiwizacjabazy1, &TfMain::Archiwizacjabazy1Click},
        {FMenus.Administracjasystemem1, &TfMain::Administracjasystemem1Click},
        {FMenus.Pomoc2, &TfMain::Pomoc2Click},
        {FMenus.PomocTechniczna1, &TfMain::Pomoctechniczna1Click},
        {FMenus.Aktualizacja1, &TfMain::Sprawdaktualizacjprogramu1Click},
        {FMenus.Wiadomosci1, &TfMain::Pokanajwieszewiadomoci1Click},
        {FMenus.Oprogramie1, &TfMain::Oprogramie1Click},
    };
    for (const auto& [item, handler] : items)
        onItem(item, handler);

    // Every register's button and menu item open its page; a menu item that presses the button runs
    // the section first.
    for (const Tregister& r : Registers()) {
        // The lambdas hold a reference to r, so the descriptions must stay in place for as long as
        // the window can send these signals.
        connect(ButtonOf(r), &QAbstractButton::clicked, this, [this, &r] { OpenPage(r); });
        connect(MenuItemOf(r), &QAction::triggered, this, [this, &r] {
            if (!r.MenuPressesButton) {
                OpenPage(r);
                return;
            }
            ShowSectionOf(r);
            // The click leads to OpenPage through the connection above. A disabled button ignores
            // click(), so in that case only the section's start page is shown.
            ButtonOf(r)->click();
        });
    }
    connect(FToolbar.SBFiszka, &QAbstractButton::clicked, this, &TfMain::SBFiszkaClick);
    // The report submenu runs when it opens.
    connect(FMenus.Raporty1, &QMenu::aboutToShow, this, &TfMain::Raporty1Click);

    // The record commands of the Edit menu and of the grid pop-up press their toolbar button.
    const std::pair<QAction*, ui::SpeedButton*> commands[] = {
        {FMenus.Podgld1, FToolbar.SBPodglad},  {FPopupMenu.Podgld2, FToolbar.SBPodglad},
        {FMenus.Dodaj1, FToolbar.SBDodaj},     {FPopupMenu.Dodaj2, FToolbar.SBDodaj},
        {FMenus.Edytuj1, FToolbar.SBEdytuj},   {FPopupMenu.edytuj2, FToolbar.SBEdytuj},
        {FMenus.usun1, FToolbar.SBUsun},       {FPopupMenu.Usun2, FToolbar.SBUsun},
        {FMenus.Kopiuj1, FToolbar.SBKopiuj},   {FPopupMenu.kopiuj2, FToolbar.SBKopiuj},
        {FMenus.Drukuj1, FToolbar.SBDrukuj},   {FPopupMenu.Drukujpozycj1, FToolbar.SBDrukuj},
        {FMenus.ZapiszdoCSV1, FToolbar.SBcsv}, {FPopupMenu.ZapiszdoCSV2, FToolbar.SBcsv},
    };
    // Going through the button gives each command one handler and one enabled state, as click()
    // does nothing on a disabled button.
    for (const auto& [item, button] : commands)
        connect(item, &QAction::triggered, button, &QAbstractButton::click);
}
