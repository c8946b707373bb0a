// The tools menu (its 16 add-on programs and the installer) and the add-on reports of the reports page.

#include "mainwindow/uMain.h"

#include "core/uDefinicje.h"
#include "core/uInfoForm.h"
#include "core/uProgramConfig.h"
#include "core/uQuestionForm.h"
#include "core/uResourceTranslator.h"
#include "mainwindow/uDodatki.h"
#include "platform/os/Folders.h"
#include "platform/ui/Host.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>

namespace {

// The programs slots 0 to 2 start when their folder reads "#": each in its own sub-folder of the
// program folder.
QString BuiltInTool(int Slot) {
    // Folder and program share one name: slot 1 gives narzedzie1/narzedzie1 under the program
    // folder, with no extension added.
    const QString name = QStringLiteral("narzedzie") + QString::number(Slot);
    return os::programDir() + QLatin1Char('/') + name + QLatin1Char('/') + name;
}

// Starts a program in its own folder; a program that does not start is no failure anyone is told of.
void Start(const QString& Program, const QByteArray& Input = {}) {
    ui::host().startProgram(Program, {}, QFileInfo(Program).absolutePath(), Input);
}

void ShowError(const QString& Text) {
    // Text is translated here, so callers pass the untranslated literal. A message with a run-time
    // part has to be put together by the caller instead, as the UnsafeName case does.
    infoForm->ShowInfo(Translate(QStringLiteral("Błąd")), Translate(Text));
}

} // namespace

// Must run once per window: Qt keeps duplicate connections, so a second call would make each click
// run its handler twice.
void TfMain::InitTools() {
    for (int slot = 0; slot < ToolSlotCount; ++slot)
        connect(FMenus.tools[slot], &QAction::triggered, this, [this, slot] { toolClick(slot); });
    connect(FMenus.instalujDodatki1, &QAction::triggered, this, &TfMain::instalujDodatki1Click);
    connect(FReportsPage.SpeedButton18, &QAbstractButton::clicked, this, &TfMain::SpeedButton18Click);
    connect(ui::namedMenuAction(FMenus.Raporty4, QStringLiteral("Otwrzwskazanyraport1"),
                                QStringLiteral("Otwórz wskazany raport")),
            &QAction::triggered, this, &TfMain::SpeedButton18Click);
}

void TfMain::toolClick(int Slot) {
    Ttool& tool = ToolSlots[size_t(Slot)];
    // The reference writes the expanded path back into ToolSlots, so "#" is replaced on the first
    // click and later clicks find the full path. From slot 3 upwards "#" gets no special
    // treatment.
    if (Slot <= 2 && tool.Dir == QLatin1String("#"))
        tool.Dir = BuiltInTool(Slot);
    Start(tool.Dir);
}

void TfMain::instalujDodatki1Click() {
    if (!questionForm->Ask(
            Translate(QStringLiteral("Instalacja dodatku")),
            Translate(QStringLiteral("Jeśli w tle uruchomiony jest jakikolwiek dodatek, przerwij instalację, "
                                     "następnie zamknij dodatek i ponownie wykonaj tą operację. Czy "
                                     "kontynuować instalację?"))))
        return;
    const QString file =
        ui::host().openFileName(this, Translate(QStringLiteral("Wskaż plik instalacyjny")), QString(),
                                Translate(QStringLiteral("Pliki instalacyjne (*.kxa)")));
    // A cancelled dialog returns an empty name; that, and a name that is not an existing file,
    // ends the installation without a message.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return;
    const TaddOnPackage package = ReadAddOnPackage(file);
    const TinstallOutcome outcome = InstallAddOn(package);
    // Every outcome but Installed returns from inside the switch, so the code after it runs only
    // for an add-on that was installed. BadSlot is the one failure that returns without telling
    // the user.
    switch (outcome.Result) {
    case TinstallResult::BadSlot:
        return;
    case TinstallResult::AlreadyInstalled:
        ShowError(QStringLiteral("Program Drovana zawiera już instalowany dodatek"));
        return;
    case TinstallResult::UnsafeName:
        // ShowError would translate the whole text, so the sentence is translated first and the
        // outcome's detail is appended untranslated on its own line.
        infoForm->ShowInfo(Translate(QStringLiteral("Błąd")),
                           Translate(QStringLiteral("Pakiet wskazuje plik spoza folderu dodatku. Dodatek nie "
                                                    "został zainstalowany.")) +
                               QLatin1Char('\n') + outcome.Detail);
        return;
    case TinstallResult::CopyFailed:
        ShowError(
            QStringLiteral("Podczas instalacji wystąpił błąd. Dodatek nie został zainstalowany. Spróbuj "
                           "zamknąć wszystkie programy, zrestartować komputer i spróbować ponownie"));
        return;
    case TinstallResult::SettingsFailed:
        ShowError(QStringLiteral("Nie udało się zapisać ustawień. Dodatek nie został zainstalowany."));
        return;
    case TinstallResult::Installed:
        break;
    }
    // Run is optional and relative to the package folder. Its backslashes become slashes, so
    // "bin\setup.exe" is started as Folder/bin/setup.exe. The replacement works on a temporary
    // copy because replace() changes the string in place and the package is const.
    if (!package.Run.isEmpty())
        Start(package.Folder + QLatin1Char('/') +
              QString(package.Run).replace(QLatin1Char('\\'), QLatin1Char('/')));
    FillToolsMenu();
    infoForm->ShowInfo(Translate(QStringLiteral("Instalacja powiodła się")), package.Comment);
}

void TfMain::SpeedButton18Click() {
    const int entry = FReportsPage.CBraportyPrywatne->currentIndex();
    // currentIndex() is -1 when nothing is selected. The range checks must stay ahead of the
    // blank-name test, since short-circuiting is what keeps UserReports from being indexed out of
    // bounds.
    if (entry < 0 || entry >= UserReportSlots || !IsNotBlank(UserReports[size_t(entry)].FileName)) {
        infoForm->ShowInfo(
            Translate(QStringLiteral("Informacja")),
            Translate(QStringLiteral("Brak raportu. Wskaż żądany raport bądź zamów raport u producenta.")));
        return;
    }
    // An empty optional means the login name, password or company folder could not be packed for
    // the report, and the report is then not started. Otherwise the resulting bytes go to Start as
    // its Input, which the tools leave empty.
    const std::optional<QByteArray> item =
        AddOnHandOver(RandomKey20(), LoginNameShort, LoginPasswordShort, CompanyFolder);
    if (!item) {
        ShowError(
            QStringLiteral("Nazwy użytkownika, hasła lub folderu firmy nie można przekazać raportowi."));
        return;
    }
    Start(AddOnReportFolder() + QLatin1Char('/') + UserReports[size_t(entry)].FileName, *item);
}
