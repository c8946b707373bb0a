// The life of the main window: window creation, the session start at each showing, the first paint,
// the gating of commands by rights, user administration, log-out, closing and destruction.

#include "mainwindow/uMain.h"

#include "core/UBXUtilities.h"
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uLogin.h"
#include "core/uProgramConfig.h"
#include "core/uQuestionForm.h"
#include "core/uResourceTranslator.h"
#include "core/uRights.h"
#include "core/uSplashScreen.h"
#include "core/uUpgrade.h"
#include "core/uUserzy.h"
#include "core/uWskazBaze.h"
#include "editors/uBiblioteka.h"
#include "editors/uEditorBase.h"
#include "editors/uPojazdy.h"
#include "editors/uPoradaDnia.h"
#include "editors/uShowNotatka.h"
#include "mainwindow/uFiszka.h"
#include "mainwindow/uRegister.h"
#include "platform/engine/EngineError.h"
#include "platform/os/Clock.h"
#include "platform/os/FileReplace.h"
#include "platform/os/Folders.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/SingleInstanceGuard.h"
#include "platform/os/TextEncoding.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DateTextPicker.h"
#include "platform/ui/Host.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/SpeedButton.h"
#include "reports/uSprawdzenieDat.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>

#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int FirstListedYear = 1970;
constexpr int LastListedYear = 2100;

QString OrderTextFile() {
    return GetProgramDataDir() + QStringLiteral("/trescZlecenia.txt");
}

QString NotepadFile() {
    return GetProgramDataDir() + QStringLiteral("/podrecznyNotatnik.txt");
}

// A missing or unreadable file leaves the memo empty.
void LoadMemo(QPlainTextEdit& Memo, const QString& FileName) {
    Memo.clear();
    bool ok = false;
    const QString text = os::readTextFile(FileName, &ok);
    if (ok)
        Memo.setPlainText(text);
}

// Written whole or not at all; a failure is ignored.
void SaveMemo(const QPlainTextEdit& Memo, const QString& FileName) {
    QSaveFile file(FileName);
    if (file.open(QIODevice::WriteOnly) && file.write(os::encodeText(Memo.toPlainText())) >= 0)
        file.commit();
}

void SaveMemos(const QPlainTextEdit& OrderText, const QPlainTextEdit& Notepad) {
    SaveMemo(OrderText, OrderTextFile());
    SaveMemo(Notepad, NotepadFile());
}

// The session start ends the run: every later modal wait returns at once and the message loop ends.
void EndProgram() {
    SetApplicationTerminating(true);
    QCoreApplication::quit();
}

// The engine's stale lock files in the registered database folder; the registry key is never created here.
void DeleteRegisteredLockFiles() {
    os::RegistryStore registry;
    if (!registry.openKey(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvalix\\Drovana\\DataBase"),
                          false))
        return;
    const QString location = registry.readString(QStringLiteral("Location")).value_or(QString());
    if (!location.isEmpty())
        TmyDataBase::DeleteLockFiles(location);
}

void SetCommandEnabled(QObject* Command, bool Enabled) {
    if (auto* menu = qobject_cast<QMenu*>(Command))
        menu->menuAction()->setEnabled(Enabled);
    else if (auto* action = qobject_cast<QAction*>(Command))
        action->setEnabled(Enabled);
    else if (auto* widget = qobject_cast<QWidget*>(Command))
        widget->setEnabled(Enabled);
}

} // namespace

// -------------------------------------------------------------------------------------------------------
// What the window holds for the run

class TfMain::TsessionResources : public QObject {
public:
    explicit TsessionResources(TfMain& Main) : QObject(&Main), Main(Main) {}

    ~TsessionResources() override {
        ui::setExceptionHandler({});
        ui::setHintHandler({});
        engine::Session& session = TmyDataBase::DefaultSession();
        session.close();
        if (!PrivateFolder.isEmpty() && session.privateDir() == PrivateFolder)
            session.setPrivateDir({});
        RemovePrivateFolder();
        if (ResourceTranslator == OwnTranslator.get())
            ResourceTranslator = nullptr;
        if (Utilities == OwnUtilities.get())
            Utilities = nullptr;
    }

    // Makes a folder of this run's own under tmpFile: the stamp, or the stamp with a number when another
    // run of the same second has that name. False when none could be made. The folder stays locked while
    // the run lives; folders of runs that ended without removing theirs (their lock is free) go first.
    bool MakePrivateFolder(const QString& Stamp) {
        const QString parent = os::programDataDir() + QStringLiteral("/tmpFile");
        if (!QDir().mkpath(parent))
            return false;
        RemoveEndedRunFolders(parent);
        for (int attempt = 0; attempt < 100; ++attempt) {
            const QString name = attempt == 0 ? Stamp : Stamp + QLatin1Char('-') + QString::number(attempt);
            const QString path = parent + QLatin1Char('/') + name;
            // mkdir fails on an existing name, so the folder is new and ours.
            struct stat made {};
            if (QDir(parent).mkdir(name) && ::lstat(QFile::encodeName(path).constData(), &made) == 0) {
                PrivateFolder = path;
                PrivateFolderId = {made.st_dev, made.st_ino};
                PrivateFolderLock = LockFolder(path);
                return true;
            }
        }
        return false;
    }

    // An exclusive lock on the folder itself, held through the descriptor; -1 when it is held elsewhere or
    // the path is not a folder (a link is not followed).
    static int LockFolder(const QString& Path) {
        const int fd =
            ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    static void RemoveEndedRunFolders(const QString& Parent) {
        const QDir dir(Parent);
        for (const QString& name :
             dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks)) {
            const QString path = dir.filePath(name);
            const int lock = LockFolder(path);
            if (lock < 0)
                continue; // a live run's, or a link
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(path).toStdString()),
                                        ignored);
            ::close(lock);
        }
    }

    // Removes the folder made at creation and what is inside it, following no link: only when the path
    // still names that very folder, not a link put in its place.
    void RemovePrivateFolder() {
        if (PrivateFolder.isEmpty())
            return;
        struct stat now {};
        const QByteArray path = QFile::encodeName(PrivateFolder);
        if (::lstat(path.constData(), &now) == 0 && S_ISDIR(now.st_mode) &&
            std::pair(now.st_dev, now.st_ino) == PrivateFolderId) {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::path(path.toStdString()), ignored);
        }
        if (PrivateFolderLock >= 0)
            ::close(PrivateFolderLock);
        PrivateFolderLock = -1;
        PrivateFolder.clear();
    }

    bool eventFilter(QObject* Watched, QEvent* Event) override {
        // The window's first paint after it was exposed; the work runs once the paint is done. Hiding the
        // window sends an expose event too, which is no paint.
        if (Event->type() == QEvent::Expose && Watched == Main.windowHandle() && FirstPaintDue &&
            Main.windowHandle()->isExposed())
            QTimer::singleShot(0, &Main, [this] { Main.FormPaint(); });
        return false;
    }

    TfMain& Main;
    os::SingleInstanceGuard FInstanceMapping;
    std::unique_ptr<TBXUtilities> OwnUtilities;
    std::unique_ptr<TResourceTranslator> OwnTranslator;
    QString PrivateFolder;
    std::pair<dev_t, ino_t> PrivateFolderId{};
    int PrivateFolderLock = -1;
    bool WindowWatched = false;
    // Set when a session start ends in a login. Until then nothing of a company may show: a log-out
    // leaves the previous company connected while the login is open.
    bool FirstPaintDue = false;
};

// -------------------------------------------------------------------------------------------------------
// Window creation

void TfMain::InitSession() {
    connect(FMenus.Wyloguj1, &QAction::triggered, this, &TfMain::Wyloguj1Click);
    connect(FMenus.Administracjakontami1, &QAction::triggered, this, &TfMain::Administracjakontami1Click);
    FormCreate();
}

bool TfMain::MultiRunRequested(const QStringList& Arguments) {
    return Arguments.size() > 1 && Arguments.at(1) == QLatin1String("ENABLEMULTIRUN");
}

void TfMain::FormCreate() {
    // Settings saved together by a run that was killed meanwhile are whole before anything reads them.
    os::finishReplacements(os::dataRoot());
    FSessionResources = new TsessionResources(*this);
    TsessionResources& run = *FSessionResources;
    run.OwnUtilities = std::make_unique<TBXUtilities>();
    Utilities = run.OwnUtilities.get();
    run.OwnTranslator = std::make_unique<TResourceTranslator>(TranslationFileName());
    ResourceTranslator = run.OwnTranslator.get();
    for (QString& word : Utilities->DigitWords)
        word = Translate(word);
    for (QString& month : Utilities->MonthNames)
        month = Translate(month);
    EmptyDateText = BlankDateText();
    DateFormatText = DisplayDateFormat();

    if (!MultiRunRequested(QCoreApplication::arguments()) && !run.FInstanceMapping.tryAcquire()) {
        // Centred on the screen: this window is not shown yet, and the splash would lie over the box.
        CloseStartupSplash();
        ui::host().message(nullptr, Translate(QStringLiteral("Informacja")),
                           Translate(QStringLiteral("Drovana jest już uruchomiony!")),
                           ui::MessageIcon::Information);
        EndProgram();
        return;
    }

    SessionStartPending = true;
    FSizeRestoring = true;
    ui::setExceptionHandler([this](const QString& Message) { AppException(Message); });
    ui::setHintHandler([this](const QString& Hint) { AppHint(Hint); });

    DeleteRegisteredLockFiles();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss"));
    InitTableNames();

    engine::Session& session = TmyDataBase::DefaultSession();
    session.setPasswordHandler(&TmyDataBase::SessionPassword);
    session.setNetDir(os::programDataDir());
    if (run.MakePrivateFolder(stamp))
        session.setPrivateDir(run.PrivateFolder);
    session.open();

    const QString localShare = QStringLiteral("\\SYSTEM\\INIT\\;LOCAL SHARE");
    if (TmyDataBase::GetEngineConfigValue(localShare).toUpper() == QLatin1String("FALSE"))
        TmyDataBase::SetEngineConfigValue(localShare, QStringLiteral("TRUE"));
}

void TfMain::AppException(const QString& Message) {
    ShowDatabaseError(Message, true, 0);
}

void TfMain::AppHint(const QString& Hint) {
    // The long part of a hint "short|long"; a hint without "|" is all long part.
    FStatusBar.StatusPanels[2]->setText(
        Hint.section(QLatin1Char('|'), Hint.contains(QLatin1Char('|')) ? 1 : 0));
}

// -------------------------------------------------------------------------------------------------------
// Session start

void TfMain::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!FSessionResources->WindowWatched && windowHandle()) {
        windowHandle()->installEventFilter(FSessionResources);
        FSessionResources->WindowWatched = true;
    }
    FormShow();
}

void TfMain::FormShow() {
    if (!SessionStartPending || ApplicationTerminating())
        return;
    ResetForSessionStart();
    if (!LocateSessionDatabase() || !LogIn())
        return;
    UpgradeAndReadRights();
    ResetFilters();
    if (!ApplySessionRights())
        return;
    FillYearLists();
    CBCurrentMonthChange();
    ReloadVehicleFilter();
    myDataBase->LoadNotes();
    ShowCompanyName();
    FSessionResources->FirstPaintDue = true;
}

// The translation, the hidden add-ons and distance tables, the memos, the settings and window size, the
// report and fuel-kind choices, and no database open.
void TfMain::ResetForSessionStart() {
    LoadResourceForForm();
    CloseStartupSplash();

    FMenus.odleglosci1->setVisible(false);
    for (const Tregister& r : Registers())
        if (TeditorBase* editor = r.Editor && r.Editor->Dialog ? r.Editor->Dialog() : nullptr)
            for (QWidget* distances : editor->findChildren<QWidget*>(QStringLiteral("TabelaOdleglosci")))
                distances->hide();
    FMenus.Dodatki1->menuAction()->setVisible(false);
    for (QWidget* form : QApplication::topLevelWidgets())
        for (QWidget* distances : form->findChildren<QWidget*>(QStringLiteral("TabelaOdleglosci")))
            distances->hide();
    FStartPage.panelImg_PL->hide();
    FStartPage.panelImg_EN->show();
    FSectionRow.Brenvalix_Logo->hide();
    FSectionRow.Brenvalix_Logo_En->show();
    LoadMemo(*FReportsPage.rapZlecTresc, OrderTextFile());
    LoadMemo(*FStartPage.podrecznyNotatnik, NotepadFile());

    LoadSettings();
    if (ProgramConfig.mainWinWidth >= 0)
        resize(ProgramConfig.mainWinWidth, ProgramConfig.mainWinHeight);
    FSizeRestoring = false;
    FReportsPage.urlMain->setText(ProgramConfig.URLMain);

    FReportsPage.RapNrZlecenia->setCurrentIndex(-1);
    FReportsPage.RapNrZlecenia->setEditText(QString());
    for (QComboBox* combo : {FFuelLogs.rodzajPaliwa, FFuelLogs.rodzajPaliwaKm, FFuelLogs.rodzajPaliwaMth,
                             FReportsPage.rodzajPaliwaRaport}) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(0);
    }
    myDataBase->UseLpgFuelLog(false);
    myDataBase->UseLpgFuelLogKm(false);
    myDataBase->UseLpgFuelLogMth(false);
    CurrentVehicleText.clear();
    FReportsPage.RaportyTab->setCurrentWidget(FReportsPage.Tab1);
    FCharts.WykresyTab->setCurrentWidget(FCharts.TabWykres1);

    TmyDataBase::DefaultSession().removeAllPasswords();
    myDataBase->CloseAllDatasets();
}

// The database: found, chosen or made at a first run; false (the program ends) when none is usable.
bool TfMain::LocateSessionDatabase() {
    const TdatabaseLocation located = LocateDatabase(true);
    if (located == TdatabaseLocation::WrongPassword)
        infoForm->ShowInfo(
            Translate(QStringLiteral("Informacja")),
            Translate(QStringLiteral("Niepoprawne hasło bazy danych. Spróbuj otworzyć bazę ponownie")));
    const bool usable = located == TdatabaseLocation::Found ||
                        (located == TdatabaseLocation::Missing ? RunFirstRun() : ChooseDatabaseAtStartup());
    if (!usable) {
        infoForm->ShowInfo(
            Translate(QStringLiteral("Informacja")),
            Translate(QStringLiteral(
                "Nie udało się określić lokalizacji i hasła bazy danych. Program zostanie zamknięty.")));
        EndProgram();
        return false;
    }
    return true;
}

// The login dialog; false (the program ends) when nobody logged in.
bool TfMain::LogIn() {
    LoggedUserName.clear();
    CompanyFolder.clear();
    LoginNameShort.clear();
    LoginPasswordShort.clear();
    fLogin->user->clear();
    fLogin->pwd->clear();
    ui::host().execModal(*fLogin);
    if (!fLogin->LoggedIn) {
        EndProgram();
        return false;
    }
    return true;
}

// The company database brought up to date, then the user's rights and name.
void TfMain::UpgradeAndReadRights() {
    UpgradeCompanyDatabase();
    myDataBase->LoadUserRights();
    FFilters.lUzytkownik->setText(LoggedUserName + QStringLiteral(", ") + LoggedUserDescription);
    if (fFiszka)
        fFiszka->ResetText();
}

void TfMain::ResetFilters() {
    // The filters as at a first start; the period filter below colours the year and month white and the
    // from-to fields grey.
    FFilters.filtrOd->clear();
    FFilters.filtrDo->clear();
    FFilters.DTPFiltrOd->setDate(os::today());
    FFilters.DTPFiltrDo->setDate(os::today());
    for (QCheckBox* box : {FCostFilters.filtrIsFuel, FCostFilters.filtrIsCK, FCostFilters.filtrIsDROGOWA}) {
        const QSignalBlocker quiet(box);
        box->setChecked(false);
    }
    {
        const QSignalBlocker quiet(FFilters.CBPojazd);
        FFilters.CBPojazd->setCurrentIndex(-1);
    }
}

// The commands by the rights, the start page, the status bar and the report date; false (the window
// closes) without a user.
bool TfMain::ApplySessionRights() {
    ApplyUserRights();
    TmyDataBase::CurrentCompanyId = 1;
    FillToolsMenu();
    SBStartClick();
    FStatusBar.StatusPanels[0]->setText(os::today().toString(DateFormatText));
    FStatusBar.StatusPanels[1]->setText(fLogin->cbFirmy1->currentText());

    for (QComboBox* combo :
         {FCharts.zuzycieCiagleRDPaliwa, FCharts.zuzycieKmRDPaliwa, FCharts.zuzycieMthRDPaliwa}) {
        const QSignalBlocker quiet(combo);
        combo->setCurrentIndex(0);
    }
    FReportsPage.dataNaRaporcie->setChecked(ProgramConfig.cbRapData);
    FReportsPage.dataRap->setEnabled(ProgramConfig.cbRapData);
    FReportsPage.DTPDataRap->setEnabled(ProgramConfig.cbRapData);
    FReportsPage.dataRap->setDate(os::today());
    FReportsPage.DTPDataRap->setDate(os::today());

    EnableRecordCommands(false, false);
    if (LoggedUserName.isEmpty()) {
        close();
        return false;
    }
    return true;
}

void TfMain::FillYearLists() {
    // The year lists, chosen as the filters of a new session start; the period filter is applied once
    // afterwards.
    const QList<QComboBox*> chartYears{FCharts.cenyPaliwRok,  FCharts.zuzycieCiagleRok, FCharts.zuzycieKmRok,
                                       FCharts.zuzycieMthRok, FCharts.przebiegRok,      FCharts.kosztyRok};
    const QList<QComboBox*> chartMonths{FCharts.cenyPaliwMiesiac, FCharts.zuzycieCiagleMiesiac,
                                        FCharts.zuzycieKmMiesiac, FCharts.zuzycieMthMiesiac};
    QStringList years;
    for (int year = FirstListedYear; year <= LastListedYear; ++year)
        years << QString::number(year);
    {
        const QList<QComboBox*> combos =
            chartYears + chartMonths + QList<QComboBox*>{FFilters.CBcurrentYear, FFilters.CBCurrentMonth};
        std::vector<QSignalBlocker> quiet;
        quiet.reserve(combos.size());
        for (QComboBox* combo : combos)
            quiet.emplace_back(combo);
        FFilters.CBcurrentYear->clear();
        FFilters.CBcurrentYear->addItem(Translate(QStringLiteral("(Wszystkie)")));
        FFilters.CBcurrentYear->addItems(years);
        for (QComboBox* combo : chartYears) {
            combo->clear();
            combo->addItems(years);
            combo->setCurrentIndex(os::today().year() - FirstListedYear);
        }
        for (QComboBox* combo : chartMonths)
            combo->setCurrentIndex(0);
        FFilters.CBCurrentMonth->setCurrentIndex(0);
        FFilters.CBcurrentYear->setCurrentIndex(0);
    }
    if (fPojazdy) {
        fPojazdy->fROCZNIK->clear();
        fPojazdy->fROCZNIK->addItems(years);
    }
}

// -------------------------------------------------------------------------------------------------------
// First paint

void TfMain::FormPaint() {
    if (!FSessionResources->FirstPaintDue || ApplicationTerminating())
        return;
    FSessionResources->FirstPaintDue = false;
    SessionStartPending = false;
    ShowTipOfTheDay(false);
    SaveSettings();
    if (TmyDataBase::UserRights[Right::DeadlineCheck] && fSprawdzenieDat)
        fSprawdzenieDat->RunChecks(ProgramConfig.sprawdzajTerminy, ProgramConfig.sprawdzajPrzebieg,
                                   ProgramConfig.cbMAGAZYN, true);
    if (TmyDataBase::UserRights[Right::Notes] && ProgramConfig.sprawdzajNotatki)
        RemindDueNotes();
}

// -------------------------------------------------------------------------------------------------------
// Rights

void TfMain::ApplyUserRights() {
    struct Tgate {
        QList<int> Rights; // every one is needed
        QList<QObject*> Commands;
    };
    QList<QObject*> tools;
    for (QAction* tool : FMenus.tools)
        tools << tool;
    QList<Tgate> gates{
        {{Right::Administration}, {FMenus.Administracja1}},
        {{Right::Reports},
         {FSectionRow.SBRaporty, FReportsPage.RaportyTab, FMenus.Raporty1, FMenus.Raporty2, FMenus.Raporty3,
          FMenus.Raporty4, FMenus.Kartydrogowe2, FMenus.Pozostaeraporty21}},
        {{Right::DictionariesView}, {FPages.SBBiblioteka, FMenus.Biblioteka1}},
        {{Right::Options}, {FMenus.Opcje1}},
        {{Right::Notes}, {FMenus.Notatnik1}},
        {{Right::RunAddOns}, tools},
        {{Right::InstallAddOns}, {FMenus.instalujDodatki1}},
        {{Right::DeadlineCheck}, {FMenus.sprawdzajTermin1}},
        {{Right::DeadlineCheck, Right::StockView}, {FMenus.SprawdzMagazyn1}},
        {{Right::DistanceTable}, {FMenus.odleglosci1}},
    };
    for (const Tregister& r : Registers()) {
        gates.append({{r.Data->ViewRight}, {ButtonOf(r), MenuItemOf(r)}});
        // The "[...]" buttons of its editor open the dictionaries.
        if (r.Editor && r.Editor->Dialog())
            for (QObject* button : r.Editor->Dialog()->DictionaryButtons)
                gates.append({{Right::DictionariesView}, {button}});
    }
    if (fBiblioteka)
        gates.append({{Right::DictionariesModify},
                      {fBiblioteka->DodajButton, fBiblioteka->EdytujButton, fBiblioteka->UsunButton,
                       fBiblioteka->KopiujButton, fBiblioteka->Dodajpozycje1, fBiblioteka->EdytujPozycje1,
                       fBiblioteka->UsunPozycje1, fBiblioteka->KopiujPozycje1}});
    for (const Tgate& gate : gates) {
        const bool held = std::all_of(gate.Rights.begin(), gate.Rights.end(),
                                      [](int right) { return TmyDataBase::UserRights[right]; });
        for (QObject* command : gate.Commands)
            SetCommandEnabled(command, held);
    }
}

// -------------------------------------------------------------------------------------------------------
// User administration and log-out

void TfMain::Administracjakontami1Click() {
    ui::host().execModal(*fUserzy);
    try {
        engine::Query& account = myDataBase->DBFUser;
        account.close();
        account.paramByName(QStringLiteral("PARAM0")).setAsString(LoggedUserName);
        account.open();
        if (!account.isEmpty())
            LoggedUserDescription = account.fieldByName(QStringLiteral("OPIS")).asString();
        account.close();
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 222);
    }
    FFilters.lUzytkownik->setText(LoggedUserName + QStringLiteral(", ") + LoggedUserDescription);
    myDataBase->LoadUserRights();
    SBStartClick();
    ApplyUserRights();
}

void TfMain::Wyloguj1Click() {
    SaveMemos(*FReportsPage.rapZlecTresc, *FStartPage.podrecznyNotatnik);
    SessionStartPending = true;
    SBStartClick();
    // Every window of the program still open beside this one is a tool window: no modal one is open here.
    for (QWidget* tool : QApplication::topLevelWidgets())
        if (tool != this && tool->isVisible() && tool->windowType() != Qt::Popup)
            tool->hide();
    hide();
    show();
}

// -------------------------------------------------------------------------------------------------------
// Closing

bool TfMain::FormCloseQuery() {
    return !ProgramConfig.pytajPrzedZamknieciem ||
           questionForm->Ask(Translate(QStringLiteral("Pytanie")),
                             Translate(QStringLiteral("Czy zakończyć pracę i zamknąć program?")));
}

void TfMain::FormClose() {
    SaveMemos(*FReportsPage.rapZlecTresc, *FStartPage.podrecznyNotatnik);
}

void TfMain::closeEvent(QCloseEvent* event) {
    // A run that is ending already is not asked again.
    if (!ApplicationTerminating() && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    QMainWindow::closeEvent(event);
}
