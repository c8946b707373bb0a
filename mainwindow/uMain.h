#pragma once

// The main window: one register at a time as a list page, chosen with the section buttons and the page
// buttons of a section. One class, several source files:
//   uMainLayout.cpp    building the widgets: section row, toolbar, pages, filter panel, menus, status bar
//   uMainGrids.cpp     the register pages' controls and list grids, made from the register descriptions
//   uMain.cpp          navigation, EnableRecordCommands, fuel summaries, company name, tools menu,
//                      vehicle filter list, the small menu handlers
//   uMainFormTexts.cpp form texts
//   uMainSession.cpp   session start, rights and shut-down
//   uMainFilters.cpp   filters, sorting and grid behaviour
//   uMainCommands.cpp  delete, search and totals
//   uMainRecords.cpp   record commands and the shared protocol of Add, Copy and Edit
//   uMainPodglad.cpp   preview and printout of the current record
//   uMainNarzedzia.cpp tools menu, add-on installer and add-on reports
// Each register is described once in uRegisters.cpp; its editor steps live in its own unit
// (uMainKoszty, uMainPojazdy, ...).
// Every control carries its name from the translation file as objectName, and every control is private.
// The register pages' page, button, menu item and grid are made from the descriptions and reached by
// PageOf, ButtonOf, MenuItemOf and GridOf. The others stand in one private group per area, all made in
// uMainLayout.cpp: FSectionRow, FToolbar, FPages, FStartPage, FReportsPage, FCharts, FCostFilters,
// FFuelLogs, FFilters, FStatusBar, FMenus and FPopupMenu. The units of the charts and reports pages
// (uMainWykresy.cpp, uMainRaporty.cpp), the yearly statement and the register units reach the few
// controls they need by name (FindControl); the vehicle and year filters are read through
// FilterRegistration, FilterYear and YearFilterInForce. The translator and the tests find controls by
// name too.

#include "mainwindow/uPrefill.h"

#include <QMainWindow>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QProgressBar;
class QStackedWidget;
class QStatusBar;
class QTabWidget;
class QWidget;
struct Tregister;
namespace ui {
class DBGrid;
class DBLookupComboBox;
class DateTextPicker;
class MaskedDateEdit;
class SpeedButton;
} // namespace ui

class TfMain : public QMainWindow {
    Q_OBJECT
public:
    TfMain();
    ~TfMain() override;

    // ---------------------------------------------------------------------------------------------------
    // The register pages: each register's page, button, menu item and list grid, made from its
    // description (uRegisters.cpp) under the names it gives; a test or the translator finds them by name.

    QWidget* PageOf(const Tregister& Register) const;
    ui::SpeedButton* ButtonOf(const Tregister& Register) const;
    QAction* MenuItemOf(const Tregister& Register) const;
    // nullptr for a register without a list (the company data).
    ui::DBGrid* GridOf(const Tregister& Register) const;
    // The list grids, in the order of the registers.
    QList<ui::DBGrid*> ListGrids() const;
    // Binds the grids and lookups to the data sources of myDataBase. The window is made before the data
    // module: the program body calls this once both exist; the constructor calls it when the module is
    // already there.
    void BindDataModule();

    // ---------------------------------------------------------------------------------------------------
    // Navigation and the helpers of the window.

    // The section button of the section in view.
    ui::SpeedButton* FCurrentGroupButton = nullptr;
    // True until the session start has applied the stored window size; meanwhile resizing stores nothing.
    bool FSizeRestoring = true;

    // The 32 navigation buttons: nine section buttons, then the page buttons of each section.
    QList<ui::SpeedButton*> NavigationButtons() const;
    void HighlightNavButton(ui::SpeedButton* Button);
    void EnableRecordCommands(bool HasGrid, bool CanWrite);
    void ShowFuelLogSummary();
    void ShowFuelLogKmSummary();
    void ShowFuelLogMthSummary();
    void ShowCompanyName();
    void FillToolsMenu();
    void ReloadVehicleFilter();
    // Every list's view state as its filter boxes show it, after the company was connected anew (a restore),
    // which sets the view state back to its defaults; the list in view reopens.
    void ApplyFilterBoxes();

    // Section handlers.
    void SBStartClick();
    void SBPojazdyClick();
    void SBFinansoweClick();
    void SBPaliwaClick();
    void SBCzasClick();
    void SBRejestryClick();
    void SBRaportyClick();
    void SBSlownikiClick();

    // The page handler of every register page (a page button, its menu item): the register's section,
    // mark, show, open the list, focus the grid, commands by the modify right of the register; a
    // register's own handler instead where its description names one.
    void OpenPage(const Tregister& Register);
    // The same for the register of the page of that name ("IKoszty").
    void OpenPage(const char* PageName);
    void SBBibliotekaClick();

    // The scratch pad, brought forward when it is open already.
    void SBFiszkaClick();

    // Menu handlers.
    void Zakocz1Click();
    void Szukaj1Click();
    void Notatnik1Click();
    void Poradadnia1Click();
    void odleglosci1Click();
    // The deadline check and the CSV imports (uMainImports.cpp).
    void sprawdzajTermin1Click();
    void SprawdzMagazyn1Click();
    void Importdanych1Click();
    void Import1Click();
    void ImporttankowaniaKmMthzarkuszaCSV1Click();
    void ImporttankowaniaMthzarkuszaCSV1Click();
    void Opcje1Click();
    void Archiwizacjabazy1Click();
    void Administracjasystemem1Click();
    void Raporty1Click();
    // The help menu (uMainHelp.cpp): the manual, the support mail, the update check, the news, About.
    void Pomoc2Click();
    void Pomoctechniczna1Click();
    void Sprawdaktualizacjprogramu1Click();
    void Pokanajwieszewiadomoci1Click();
    void Oprogramie1Click();

    // Form texts: every form from the translation file, and the dumper that writes them into it.
    void LoadResourceForForm();
    void GenerateResourceForForm();

    // ---------------------------------------------------------------------------------------------------
    // Session start, rights and shut-down (uMainSession.cpp). The session start also clears
    // FSizeRestoring of the navigation state.

    // Connects the menu items of this region and runs the window creation; the constructor calls it once
    // the layout is built.
    void InitSession();

    // Window creation: utilities and translator, date masks, the single-instance guard, the application's
    // exception and hint handlers, and the engine session with a private folder of this run's own.
    void FormCreate();
    // The session start: translation, settings, database, login, upgrade, rights, filters, start page.
    // Runs at a showing while SessionStartPending is set.
    void FormShow();
    // The first paint after a session start: clears SessionStartPending and saves the settings.
    void FormPaint();
    // False when the person chose to keep the program open.
    bool FormCloseQuery();
    // Saves the two memos.
    void FormClose();
    void AppException(const QString& Message);
    void AppHint(const QString& Hint);
    void ApplyUserRights();
    void Administracjakontami1Click();
    void Wyloguj1Click();

    // True when the command line asks for no single-instance guard: its first argument after the
    // program's name is "ENABLEMULTIRUN", exactly.
    static bool MultiRunRequested(const QStringList& Arguments);

    // Set at window creation and at log-out; cleared by the first paint after a session start.
    bool SessionStartPending = false;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // ---------------------------------------------------------------------------------------------------
    // Filters, sorting and grid behaviour (uMainFilters.cpp).

    // Connects the handlers of this region; the constructor calls it once the layout is built.
    void InitFilters();

    // The page in view: the visible sub-page of a section with page buttons, else the page itself.
    QWidget* VisiblePage() const;
    // Reopens the list of the page in view after the vehicle filter (VehicleFilter true) or a period
    // filter changed; the other lists take the new fragments when they are next opened.
    void ReopenVisibleList(bool VehicleFilter);

    // Vehicle filter: the registration lists by NRREJ, the fuel logs by the vehicle's key.
    void CBPojazdChange();
    // The filter panel as the register and report units read it: the registration chosen in the vehicle
    // filter, empty while it shows every vehicle; the year chosen, 0 for every year; whether the month and
    // year filter is the period filter in force (the one painted white).
    QString FilterRegistration() const;
    int FilterYear() const;
    bool YearFilterInForce() const;
    // Month and year filter (bounds exclusive); Enter in either combo applies it too.
    void CBCurrentMonthChange();
    // From-to filter (bounds inclusive): Enter in either date field, or a date picked in a calendar
    // (the calendar writes it into its field).
    void filtrOdExit();
    // Costs page filters; each reopens the cost list.
    void filtrIsFuelClick();
    void filtrIsCKClick();
    void filtrIsDROGOWAClick();
    void filtrCKCloseUp();
    void filtrDROGOWACloseUp();
    void filtrPaliwoTypCloseUp();
    // Liquid fuel or LPG for each fuel-log page.
    void rodzajPaliwaChange();
    void rodzajPaliwaKmChange();
    void rodzajPaliwaMthChange();
    // A click on a column title of a list grid sorts its list by that column; a second click on the
    // same column turns the direction round. The fuel-log grids keep their date order.
    void GridTitleClick(ui::DBGrid* Grid, const QString& FieldName);
    // Double click or Enter on any list grid: the Edit command.
    void PojazdyGridDblClick();

    // ---------------------------------------------------------------------------------------------------
    // Delete, search and totals (uMainCommands.cpp).

    // Connects the handlers of this region; the constructor calls it once the layout is built.
    void InitCommands();

    // Deletes the current row of the list in view, after the question when the settings ask for it.
    void SBUsunClick();
    // Starts a search in the list in view: first row, then the find dialog.
    void SBSzukajClick();
    // Find-next: from the current row on (the first press after SBSzukajClick includes it) to the first
    // row holding the text; past the last row the list goes back to its first row with a notice.
    void FindTextFind();
    // Counts and sums the list in view under its filters into the totals window.
    void SBSumaClick();
    // Writes the list in view, as its grid shows it, to a CSV file the user names.
    void SBcsvClick();

    class TFindText* FindText = nullptr;

    // ---------------------------------------------------------------------------------------------------
    // Record commands (uMainRecords.cpp).
    // The Edit menu and the grid pop-up press SBDodaj, SBEdytuj and SBKopiuj. The commands run the
    // operations of the register of the page in view (uRegisters.cpp), written in the register's own unit
    // over the shared protocol of uRegister.h and the steps below.

    void InitRecords();

    // Add, Copy and Edit of the page in view, each run only when the user holds the register's modify
    // right. Copy is Add from the current row. Edit does nothing on an empty list; while SBEdytuj is
    // disabled (no right, no list) it presses the Preview button instead.
    void SBDodajClick();
    void SBKopiujClick();
    void SBEdytujClick();

    using Tprefill = ::Tprefill;
    // Set by Copy for the next add operation.
    bool FCopyMode = false;
    Tprefill FPrefill = Tprefill::None;

    // What an add operation fills its dialog from: the current row (Copy), else the prefill pending for
    // it, else its defaults. Taking it clears both, so neither outlives the add it prepares.
    struct TaddMode {
        bool Copy = false;
        Tprefill Prefill = Tprefill::None;
    };
    TaddMode TakeAddMode();

    // Shows the filled dialog until it is cancelled (false) or accepted with a key that KeyTaken (when
    // given) does not find; a taken key shows KeyTakenMessage under "Uwaga" and the dialog again as the
    // user left it. For Edit, KeyTaken answers false for the row's own unchanged key.
    bool ShowRecordDialog(class TeditorBase& Dialog, const std::function<bool()>& KeyTaken = {},
                          const QString& KeyTakenMessage = {});
    // Fills and runs the insert or update statement, then After with the key of the inserted row (0 for
    // an update): reopen the list, locate the row, refresh, follow on. A database error goes to the error
    // box with Code; after a failed write the list is not reopened. False when the write was refused
    // (another user was writing the table, or the table or its journal cannot be written): nothing was
    // written, the person was told, and the dialog is to be shown again with what was typed.
    bool WriteRecord(class TwriteStatement& Statement, const std::function<void(TwriteStatement&)>& Fill,
                     int Code, const std::function<void(qint64)>& After);
    // A follow-on: without Right (when one is given) the notice NoRightMessage under "Informacja";
    // otherwise the prefill is set, the target page opened with its page handler and its Add run.
    void RunFollowOn(Tprefill Prefill, const char* Page, int Right = -1, const QString& NoRightMessage = {});
    // A dialog's follow-on box before it is shown: unticked, enabled when the user holds the right.
    static void PrepareFollowOnBox(QCheckBox* Box, int Right);

    // The company data page (uMainFirma.cpp).
    void SBDaneFirmyClick();

    // What the cost and fuel-log pages show beside their grids (uMainLayout.cpp).
    void FillCostPage(QWidget* Page, ui::DBGrid* Grid);
    void FillFuelLogPage(QWidget* Page, ui::DBGrid* Grid);
    void FillFuelLogKmPage(QWidget* Page, ui::DBGrid* Grid);
    void FillFuelLogMthPage(QWidget* Page, ui::DBGrid* Grid);

    // ---------------------------------------------------------------------------------------------------
    // Preview and printout of the current record (uMainPodglad.cpp).

    void InitPreview();

    // The register's editor filled from the current row, shown read-only (nothing is written) and back
    // in edit mode afterwards; nothing on an empty list or a page without a register.
    void SBPodgladClick();
    // The current record as a title and labelled lines through the template drukuj_pozycje.
    void SBDrukujClick();

    // ---------------------------------------------------------------------------------------------------
    // Tools menu and add-ons (uMainNarzedzia.cpp).

    void InitTools();

    // Starts the program of a tools-menu slot; "#" in slots 0 to 2 stands for the built-in tool.
    void toolClick(int Slot);
    // The add-on installer: the question, the package chosen, installed into its slot, its comment.
    void instalujDodatki1Click();
    // Starts the add-on report chosen in CBraportyPrywatne, handing it the login on its standard input.
    void SpeedButton18Click();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the window holds for the whole run (the guard, utilities, translator, this run's private
    // folder); it gives them back when the window is destroyed.
    class TsessionResources;
    TsessionResources* FSessionResources = nullptr;

    // Set by SBSzukajClick: the next find-next includes the current row.
    bool FFirstSearch = false;

    // The steps of the session start (uMainSession.cpp), in their order; a step that answers false ends
    // the session start.
    void ResetForSessionStart();
    bool LocateSessionDatabase();
    bool LogIn();
    void UpgradeAndReadRights();
    void ResetFilters();
    // The period filter of the boxes in force, and the costs page filters of their boxes, without a reopen.
    void ApplyPeriodBoxes();
    void ApplyCostFilterBoxes();
    bool ApplySessionRights();
    void FillYearLists();

    // uMainLayout.cpp
    void BuildLayout();
    QWidget* BuildSectionRow();
    QWidget* BuildToolbar();
    QWidget* BuildFilterPanel();
    void BuildPages();
    void BuildStartPage();
    void BuildReportsPage();
    void BuildChartsPage();
    void BuildMenus();
    void BuildPopupMenu();
    void BuildStatusBar();
    void ConnectNavigation();
    // uMainGrids.cpp
    void BuildGrids();

    // A section page with page buttons on the left and an inner page control; the start sub-page shows
    // the hint text.
    QStackedWidget* BuildSectionPage(QWidget* Page, const QString& InnerName, const QString& StartName,
                                     QWidget*& StartPage, const QString& StartText,
                                     const QList<ui::SpeedButton*>& Buttons);

    // A section handler: remember and mark the button, show the page and its start sub-page, commands off.
    void ShowSection(ui::SpeedButton* Button, QWidget* Page, QStackedWidget* Inner, QWidget* StartPage);
    // The section handler of a register's section.
    void ShowSectionOf(const Tregister& Register);
    // Makes the register pages and their buttons; the menu items come with the menus.
    void BuildRegisterPages();
    void FillRegisterPage(const Tregister& Register);
    void BuildRegisterMenuItems();
    // A fuel-log page: fuel kind, vehicle and norms above the list, average and period below it.
    struct TfuelLabels {
        QComboBox*& Kind;
        QLabel*& Vehicle;
        QLabel*& NormFrom;
        QLabel*& NormTo;
        QLabel*& Average;
        QLabel*& From;
        QLabel*& To;
    };
    void FillFuelPage(QWidget* Page, ui::DBGrid* Grid, const char* Prefix, TfuelLabels Labels,
                      const std::array<const char*, 7>& Names, const QString& Unit);

    // The section row: the logos and the section buttons (a register that is a section of its own adds its
    // button to the row, reached by ButtonOf).
    struct TsectionRowControls {
        QFrame* Panel5;
        QLabel* Brenvalix_Logo;
        QLabel* Brenvalix_Logo_En;
        ui::SpeedButton* SBStart;
        ui::SpeedButton* SBFinansowe;
        ui::SpeedButton* SBPaliwa;
        ui::SpeedButton* SBCzas;
        ui::SpeedButton* SBRejestry;
        ui::SpeedButton* SBRaporty;
        ui::SpeedButton* SBWykresy;
        ui::SpeedButton* SBSlowniki;
    };
    TsectionRowControls FSectionRow{};

    // The toolbar: the record commands of the page in view, the scratch pad and the totals.
    struct TtoolbarControls {
        QFrame* Panel16;
        ui::SpeedButton* SBPodglad;
        ui::SpeedButton* SBDodaj;
        ui::SpeedButton* SBEdytuj;
        ui::SpeedButton* SBUsun;
        ui::SpeedButton* SBKopiuj;
        ui::SpeedButton* SBSzukaj;
        ui::SpeedButton* SBcsv;
        ui::SpeedButton* SBDrukuj;
        ui::SpeedButton* SBFiszka;
        ui::SpeedButton* SBSuma;
    };
    TtoolbarControls FToolbar{};

    // The main page control (tabs hidden), its pages, and the inner page control and start sub-page of each
    // section with page buttons (the register pages in them are reached by PageOf).
    struct TpageControls {
        QStackedWidget* zakladki;
        QWidget* start;
        QWidget* Raporty;
        QWidget* Slowniki;
        QWidget* tabRejestry;
        QWidget* tabPaliwa;
        QWidget* tabCzas;
        QWidget* tabFinansowe;
        QWidget* wykresy;
        // Finances.
        QStackedWidget* I4Zakladki;
        QWidget* I4Start;
        // Fuels.
        QStackedWidget* I2Zakladki;
        QWidget* I2Start;
        // Time.
        QStackedWidget* I3Zakladki;
        QWidget* I3Start;
        // Registers.
        QStackedWidget* I1Zakladki;
        QWidget* I1Start;
        // Dictionaries: the library's button and page come first.
        ui::SpeedButton* SBBiblioteka;
        QStackedWidget* SlZakladki;
        QWidget* SlStart;
        QWidget* SlBiblioteka;
    };
    TpageControls FPages{};

    // The start page: the notepad and the picture of each language.
    struct TstartPageControls {
        QLabel* lNotatnik;
        QPlainTextEdit* podrecznyNotatnik;
        QFrame* panelImg_PL;
        QFrame* panelImg_EN;
    };
    TstartPageControls FStartPage{};

    // The costs page filters above the grid (the cost editor takes its defaults from them by name).
    struct TcostFilterControls {
        QCheckBox* filtrIsFuel;
        QCheckBox* filtrIsCK;
        ui::DBLookupComboBox* filtrCK;
        QCheckBox* filtrIsDROGOWA;
        ui::DBLookupComboBox* filtrDROGOWA;
    };
    TcostFilterControls FCostFilters{};

    // The filter panel under the pages: company and user, the month and year filter, the from-to filter
    // and the vehicle filter (the units read them through FilterRegistration, FilterYear and
    // YearFilterInForce).
    struct TfilterPanelControls {
        QFrame* Panel6;
        QLabel* lFirma;
        QLabel* lUzytkownik;
        QLabel* lPojazd;
        QLabel* lDaneDla;
        QComboBox* CBcurrentYear;
        QComboBox* CBCurrentMonth;
        QLabel* lDaneZOkresu;
        ui::MaskedDateEdit* filtrOd;
        ui::DateTextPicker* DTPFiltrOd;
        ui::MaskedDateEdit* filtrDo;
        ui::DateTextPicker* DTPFiltrDo;
        QLabel* lDaneDlaPojazdu;
        QComboBox* CBPojazd;
    };
    TfilterPanelControls FFilters{};

    // The status bar: panels 0 (today), 1 (the company of the session) and 2 (the hint under the mouse).
    struct TstatusBarControls {
        QStatusBar* StatusBar;
        QLabel* StatusPanels[3];
    };
    TstatusBarControls FStatusBar{};

    // The three fuel-log pages' controls (made by FillFuelPage): the fuel log, the km log, the Mth log.
    struct TfuelLogControls {
        QComboBox* rodzajPaliwa;
        QComboBox* rodzajPaliwaKm;
        QComboBox* rodzajPaliwaMth;
        QLabel* PojazdZuzycie;
        QLabel* PojazdZuzycieKm;
        QLabel* pojazdZuzycieMth;
        QLabel* zuzycieNormaOd;
        QLabel* zuzycieNormaDo;
        QLabel* zuzycieKmNormaOd;
        QLabel* zuzycieKmNormaDo;
        QLabel* zuzycieMthNormaOd;
        QLabel* zuzycieMthNormaDo;
        QLabel* srZuzycie;
        QLabel* srZuzycieKm;
        QLabel* srZuzycieMth;
        QLabel* zuzycieOd;
        QLabel* zuzycieDo;
        QLabel* zuzycieKmOd;
        QLabel* ZuzycieKmDo;
        QLabel* zuzycieMthOd;
        QLabel* zuzycieMthDo;
    };
    TfuelLogControls FFuelLogs{};

    // The menu bar; the register items come from the descriptions (MenuItemOf).
    struct TmenuControls {
        QMenuBar* menu;
        QMenu* Dane1;
        QAction* Opcje1;
        QAction* Wyloguj1;
        QAction* Zakocz1;
        QMenu* Edycja1;
        QAction* Podgld1;
        QAction* Dodaj1;
        QAction* Edytuj1;
        QAction* usun1;
        QAction* Kopiuj1;
        QAction* Drukuj1;
        QAction* ZapiszdoCSV1;
        QAction* Szukaj1;
        QMenu* Narzdzia1;
        QAction* sprawdzajTermin1;
        QAction* SprawdzMagazyn1;
        QAction* odleglosci1;
        QAction* Notatnik1;
        QMenu* Dodatki1;
        QAction* instalujDodatki1;
        QAction* tools[16]; // tool0 to tool15
        QMenu* Administracja1;
        QAction* Administracjakontami1;
        QAction* Administracjasystemem1;
        QAction* Archiwizacjabazy1;
        QAction* ImportKosztow1;
        QAction* ImportZuzycia1;
        QAction* ImportZuzyciaKm1;
        QAction* ImportZuzyciaMth1;
        QMenu* Widok1;
        QAction* Wstp1;
        QMenu* Finansowe1;
        QMenu* Paliwa1;
        QMenu* Czas1;
        QMenu* Rejestry1;
        // Report and chart submenus: the report and chart items come with their commands.
        QMenu* Raporty1;
        QMenu* Raporty2;
        QMenu* Kartydrogowe2;
        QMenu* Raporty3;
        QMenu* Pozostaeraporty21;
        QMenu* Raporty4;
        QMenu* Wykresy1;
        QMenu* Sowniki1;
        QAction* Biblioteka1;
        QMenu* Pomoc1;
        QAction* Pomoc2;
        QAction* PomocTechniczna1;
        QAction* Poradadnia1;
        QAction* Aktualizacja1;
        QAction* Wiadomosci1;
        QAction* Oprogramie1;
    };
    TmenuControls FMenus{};

    // The pop-up menu of every grid; each item runs the command of its toolbar button.
    struct TpopupMenuControls {
        QMenu* PopupMenu1;
        QAction* Podgld2;
        QAction* Dodaj2;
        QAction* edytuj2;
        QAction* Usun2;
        QAction* kopiuj2;
        QAction* Drukujpozycj1;
        QAction* ZapiszdoCSV2;
    };
    TpopupMenuControls FPopupMenu{};

    // The reports page: its tabs and choices, the issue date and the progress of a long report; the report
    // buttons come with the report commands (uMainRaporty.cpp, which finds these by name and hands the
    // ones the report variables read to the report data module).
    struct TreportsPageControls {
        QTabWidget* RaportyTab;
        QWidget* Tab1;
        QWidget* Tab2;
        QWidget* Tab5;
        QWidget* Tab3;
        QWidget* Tab6;
        QWidget* Tab4;
        QComboBox* rodzajPaliwaRaport;
        ui::DBLookupComboBox* fIDKIEROWCY;
        ui::DBLookupComboBox* filtrRaportDrogowa;
        QCheckBox* filtrRaportIsCk;
        ui::DBLookupComboBox* filtrRaportCk;
        ui::DBLookupComboBox* fIDKARTY;
        QComboBox* RapNrZlecenia;
        QPlainTextEdit* rapZlecTresc;
        QCheckBox* filtrRaportPaliwo;
        ui::DBLookupComboBox* filtrPaliwoTyp;
        QComboBox* CBraportyPrywatne;
        ui::SpeedButton* SpeedButton18; // "Otwórz wskazany raport"
        QLabel* urlMain;
        QFrame* Panel17;
        QCheckBox* dataNaRaporcie;
        ui::MaskedDateEdit* dataRap;
        ui::DateTextPicker* DTPDataRap;
        QLabel* pleaseWait;
        QProgressBar* Progress;
    };
    TreportsPageControls FReportsPage{};

    // The charts page: the tabs and their period and fuel-kind choices (the plots come with the charts,
    // uMainWykresy.cpp, which finds these by name).
    struct TchartPageControls {
        QTabWidget* WykresyTab;
        QWidget* TabWykres1;
        QWidget* TabWykres2;
        QWidget* TabWykres3;
        QWidget* TabWykres4;
        QWidget* TabWykres5;
        QWidget* TabWykres6;
        QComboBox* cenyPaliwRok;
        QComboBox* cenyPaliwMiesiac;
        QComboBox* zuzycieCiagleRok;
        QComboBox* zuzycieCiagleMiesiac;
        QComboBox* zuzycieCiagleRDPaliwa;
        QComboBox* zuzycieKmRok;
        QComboBox* zuzycieKmMiesiac;
        QComboBox* zuzycieKmRDPaliwa;
        QComboBox* zuzycieMthRok;
        QComboBox* zuzycieMthMiesiac;
        QComboBox* zuzycieMthRDPaliwa;
        QComboBox* przebiegRok;
        QComboBox* kosztyRok;
    };
    TchartPageControls FCharts{};

    // Filled as the buttons are made: the section row, then each section's page buttons.
    QList<ui::SpeedButton*> FNavigationButtons;
    struct TregisterControls {
        QWidget* Page = nullptr;
        ui::SpeedButton* Button = nullptr;
        QAction* MenuItem = nullptr;
        ui::DBGrid* Grid = nullptr;
    };
    // In the order of Registers().
    QList<TregisterControls> FRegisterControls;
    const TregisterControls& ControlsOf(const Tregister& Register) const;
    TregisterControls& ControlsOf(const Tregister& Register);
    void ShowFuelSummary(QLabel* Average, QLabel* From, QLabel* To);
};

extern TfMain* fMain;

// A control of the main window by its object name: the units of the charts and reports pages reach the
// controls of their pages so. nullptr for a null name.
template <class Widget> Widget* FindControl(const TfMain& Main, const QString& Name) {
    return Main.findChild<Widget*>(Name);
}
template <class Widget> Widget* FindControl(const TfMain& Main, const char* Name) {
    return Name ? FindControl<Widget>(Main, QString::fromLatin1(Name)) : nullptr;
}
