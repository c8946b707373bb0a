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

// A navigation button in view is raised with a black caption; the others lie flat with a white one.
void MarkNavigationButton(ui::SpeedButton* button, bool marked) {
    button->setAutoRaise(!marked);
    QPalette pal = button->palette();
    pal.setColor(QPalette::ButtonText, ui::colorFromBgr(marked ? 0x00000000 : 16777215));
    // The flat buttons' hover panel stays dark enough for the white caption.
    pal.setColor(QPalette::Button, marked ? QColor(236, 240, 246) : QColor(74, 104, 140));
    button->setPalette(pal);
}

} // namespace

TfMain::TfMain() {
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
    return {SBStart,         SBPojazdy,   SBFinansowe,   SBPaliwa,      SBCzas,       SBRejestry,
            SBRaporty,       SBWykresy,   SBSlowniki,    SBPrzejazdy,   SBKoszty,     SBKartyDrogowe,
            SBKartyPaliwowe, SBZlecenia,  SBRozliczenia, SBCenyPaliw,   SBZuzycie,    SBZuzycieKm,
            SBZuzycieMth,    SBTerminarz, SBPrzebiegi,   SBHarmonogram, SBMagazyn,    SBWyposazenie,
            SBDokumenty,     SBOpony,     SBSzkody,      SBNaprawy,     SBBiblioteka, SBStawki,
            SBDaneFirmy,     SBOsobowa};
}

void TfMain::HighlightNavButton(ui::SpeedButton* Button) {
    for (ui::SpeedButton* b : NavigationButtons())
        MarkNavigationButton(b, false);
    if (!Button)
        return;
    MarkNavigationButton(Button, true);
    if (FCurrentGroupButton)
        MarkNavigationButton(FCurrentGroupButton, true);
}

void TfMain::EnableRecordCommands(bool HasGrid, bool CanWrite) {
    for (ui::SpeedButton* b : {SBPodglad, SBcsv, SBDrukuj, SBSzukaj})
        b->setEnabled(HasGrid);
    for (QAction* a : {Szukaj1, Podgld1, Podgld2, ZapiszdoCSV1, ZapiszdoCSV2, Drukuj1, Drukujpozycj1})
        a->setEnabled(HasGrid);
    const bool write = HasGrid && CanWrite;
    for (ui::SpeedButton* b : {SBDodaj, SBEdytuj, SBUsun, SBKopiuj})
        b->setEnabled(write);
    for (QAction* a : {Dodaj1, Edytuj1, usun1, Kopiuj1, Dodaj2, edytuj2, Usun2, kopiuj2})
        a->setEnabled(write);
}

// --- sections

void TfMain::ShowSection(ui::SpeedButton* Button, QWidget* Page, QStackedWidget* Inner, QWidget* StartPage) {
    FCurrentGroupButton = Button;
    HighlightNavButton(Button);
    zakladki->setCurrentWidget(Page);
    if (Inner)
        Inner->setCurrentWidget(StartPage);
    EnableRecordCommands(false, false);
}

void TfMain::SBStartClick() {
    ShowSection(SBStart, start, nullptr, nullptr);
}
void TfMain::SBFinansoweClick() {
    ShowSection(SBFinansowe, tabFinansowe, I4Zakladki, I4Start);
}
void TfMain::SBPaliwaClick() {
    ShowSection(SBPaliwa, tabPaliwa, I2Zakladki, I2Start);
}
void TfMain::SBCzasClick() {
    ShowSection(SBCzas, tabCzas, I3Zakladki, I3Start);
}
void TfMain::SBRejestryClick() {
    ShowSection(SBRejestry, tabRejestry, I1Zakladki, I1Start);
}
void TfMain::SBSlownikiClick() {
    ShowSection(SBSlowniki, Slowniki, SlZakladki, SlStart);
}

void TfMain::SBRaportyClick() {
    FCurrentGroupButton = SBRaporty;
    HighlightNavButton(SBRaporty);
    LoadUserReportList();
    CBraportyPrywatne->clear();
    for (const TUserReport& report : UserReports) {
        if (!IsNotBlank(report.FileName))
            break;
        CBraportyPrywatne->addItem(report.Name);
    }
    if (CBraportyPrywatne->count() > 0)
        CBraportyPrywatne->setCurrentIndex(0);
    myDataBase->RefreshCostCentreLookup();
    myDataBase->RefreshRoadCardLookup();
    myDataBase->RefreshFuelKindLookup();
    myDataBase->RefreshFuelCardLookup();
    myDataBase->RefreshDriverLookup();
    myDataBase->FillOrderNumbers(RapNrZlecenia);
    zakladki->setCurrentWidget(Raporty);
    EnableRecordCommands(false, false);
}

// --- list pages

void TfMain::OpenRegisterPage(QWidget* Page) {
    const Tregister& r = *RegisterOfPage(*this, Page);
    ui::SpeedButton* button = this->*r.Button;
    if (r.Section)
        (this->*r.Section)();
    else
        FCurrentGroupButton = button;
    HighlightNavButton(button);
    static_cast<QStackedWidget*>(Page->parentWidget())->setCurrentWidget(Page);
    if (r.BeforeOpen)
        r.BeforeOpen(*this);
    myDataBase->OpenList(r.Data->List.Name);
    if (r.Summary)
        (this->*r.Summary)();
    (this->*r.Grid)->setFocus();
    EnableRecordCommands(true, TmyDataBase::UserRights[r.Data->ModifyRight]);
}

void TfMain::SBPojazdyClick() {
    OpenRegisterPage(pojazdy);
}
void TfMain::SBPrzejazdyClick() {
    OpenRegisterPage(IPrzejazdy);
}
void TfMain::SBKosztyClick() {
    OpenRegisterPage(IKoszty);
}
void TfMain::SBKartyDrogoweClick() {
    OpenRegisterPage(IKartyDrogowe);
}
void TfMain::SBKartyPaliwoweClick() {
    OpenRegisterPage(IKartyPaliwowe);
}
void TfMain::SBZleceniaClick() {
    OpenRegisterPage(IZlecenia);
}
void TfMain::SBRozliczeniaClick() {
    OpenRegisterPage(IRozliczenia);
}
void TfMain::SBCenyPaliwClick() {
    OpenRegisterPage(ICenyPaliw);
}
void TfMain::SBZuzycieClick() {
    OpenRegisterPage(IZuzycie);
}
void TfMain::SBZuzycieKmClick() {
    OpenRegisterPage(IZuzycieKm);
}
void TfMain::SBZuzycieMthClick() {
    OpenRegisterPage(IZuzycieMth);
}
void TfMain::SBTerminarzClick() {
    OpenRegisterPage(ITerminarz);
}
void TfMain::SBPrzebiegiClick() {
    OpenRegisterPage(IPrzebiegi);
}
void TfMain::SBHarmonogramClick() {
    OpenRegisterPage(IHarmonogram);
}
void TfMain::SBMagazynClick() {
    OpenRegisterPage(IMagazyn);
}
void TfMain::SBWyposazenieClick() {
    OpenRegisterPage(IWyposazenie);
}
void TfMain::SBDokumentyClick() {
    OpenRegisterPage(IDokumenty);
}
void TfMain::SBOponyClick() {
    OpenRegisterPage(IOpony);
}
void TfMain::SBSzkodyClick() {
    OpenRegisterPage(ISzkody);
}
void TfMain::SBNaprawyClick() {
    OpenRegisterPage(INaprawy);
}
void TfMain::SBOsobowaClick() {
    OpenRegisterPage(slOsobowa);
}
void TfMain::SBStawkiClick() {
    OpenRegisterPage(SlStawki);
}

void TfMain::SBBibliotekaClick() {
    HighlightNavButton(SBBiblioteka);
    SlZakladki->setCurrentWidget(SlBiblioteka);
    fBiblioteka->Execute(0);
    SBSlownikiClick();
}

// --- summaries and helpers

void TfMain::ShowFuelSummary(QLabel* Average, QLabel* From, QLabel* To) {
    Average->setText(ui::NumberEdit::format(myDataBase->AverageConsumption, 2, ui::decimalSeparator()));
    From->setText(myDataBase->FuelLogFirstDate > 99999998
                      ? QString()
                      : DateIntToText(myDataBase->FuelLogFirstDate, true));
    To->setText(DateIntToText(myDataBase->FuelLogLastDate, true));
}

void TfMain::ShowFuelLogSummary() {
    ShowFuelSummary(srZuzycie, zuzycieOd, zuzycieDo);
}
void TfMain::ShowFuelLogKmSummary() {
    ShowFuelSummary(srZuzycieKm, zuzycieKmOd, ZuzycieKmDo);
}
void TfMain::ShowFuelLogMthSummary() {
    ShowFuelSummary(srZuzycieMth, zuzycieMthOd, zuzycieMthDo);
}

void TfMain::ShowCompanyName() {
    engine::Query& query = myDataBase->mySQL;
    try {
        query.close();
        query.setSql(QStringLiteral("SELECT * FROM firma.DB WHERE IDFIRMA = ") +
                     QString::number(TmyDataBase::CurrentCompanyId));
        query.open();
        lFirma->setText(query.isEmpty() ? QString() : query.fieldByName(QStringLiteral("NAZWA")).asString());
        query.close();
    } catch (const engine::EngineError& e) {
        query.close();
        ShowDatabaseError(e, true, 1);
    }
}

void TfMain::FillToolsMenu() {
    for (int slot = 0; slot < ToolSlotCount; ++slot) {
        tools[slot]->setText(ToolSlots[size_t(slot)].Name);
        tools[slot]->setVisible(!ToolSlots[size_t(slot)].Name.isEmpty());
    }
}

void TfMain::ReloadVehicleFilter() {
    const QString remembered = CBPojazd->currentText();
    {
        const QSignalBlocker quiet(CBPojazd);
        CBPojazd->clear();
        CBPojazd->addItem(Translate(QStringLiteral("(Wszystkie)")));
        int position = 0;
        engine::Query& query = myDataBase->mySQL;
        try {
            query.close();
            query.setSql(QStringLiteral("SELECT NRREJ FROM pojazdy.DB ORDER BY NRREJ"));
            query.open();
            for (; !query.eof(); query.next()) {
                const QString registration = query.fieldByName(QStringLiteral("NRREJ")).asString();
                CBPojazd->addItem(registration);
                if (registration == remembered)
                    position = CBPojazd->count() - 1;
            }
            query.close();
        } catch (const std::exception& e) {
            // The list keeps what was read; the filter still follows the selection.
            query.close();
            LogDatabaseError(e, 3106);
        }
        CBPojazd->setCurrentIndex(position);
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
    if (SBSzukaj->isEnabled())
        SBSzukaj->click();
}

void TfMain::Notatnik1Click() {
    ui::host().execModal(*fNotatki);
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
    dataNaRaporcie->setChecked(ProgramConfig.cbRapData);
    SBStartClick();
}

void TfMain::Archiwizacjabazy1Click() {
    ui::host().execModal(*fArchiwum);
    ReloadVehicleFilter();
    SBStartClick();
}

void TfMain::Administracjasystemem1Click() {
    SBStartClick();
    ui::host().execModal(*fAdministracjaBaza);
    ReloadVehicleFilter();
}

void TfMain::Raporty1Click() {
    SBRaportyClick();
    RaportyTab->setCurrentWidget(Tab1);
}

void TfMain::Stawki1Click() {
    SBSlownikiClick();
    SBStawki->click();
}

void TfMain::DaneFirmy1Click() {
    SBSlownikiClick();
    SBDaneFirmy->click();
}

void TfMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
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
        {SBStart, &TfMain::SBStartClick},
        {SBPojazdy, &TfMain::SBPojazdyClick},
        {SBFinansowe, &TfMain::SBFinansoweClick},
        {SBPaliwa, &TfMain::SBPaliwaClick},
        {SBCzas, &TfMain::SBCzasClick},
        {SBRejestry, &TfMain::SBRejestryClick},
        {SBRaporty, &TfMain::SBRaportyClick},
        {SBSlowniki, &TfMain::SBSlownikiClick},
        {SBPrzejazdy, &TfMain::SBPrzejazdyClick},
        {SBKoszty, &TfMain::SBKosztyClick},
        {SBKartyDrogowe, &TfMain::SBKartyDrogoweClick},
        {SBKartyPaliwowe, &TfMain::SBKartyPaliwoweClick},
        {SBZlecenia, &TfMain::SBZleceniaClick},
        {SBRozliczenia, &TfMain::SBRozliczeniaClick},
        {SBCenyPaliw, &TfMain::SBCenyPaliwClick},
        {SBZuzycie, &TfMain::SBZuzycieClick},
        {SBZuzycieKm, &TfMain::SBZuzycieKmClick},
        {SBZuzycieMth, &TfMain::SBZuzycieMthClick},
        {SBTerminarz, &TfMain::SBTerminarzClick},
        {SBPrzebiegi, &TfMain::SBPrzebiegiClick},
        {SBHarmonogram, &TfMain::SBHarmonogramClick},
        {SBMagazyn, &TfMain::SBMagazynClick},
        {SBWyposazenie, &TfMain::SBWyposazenieClick},
        {SBDokumenty, &TfMain::SBDokumentyClick},
        {SBOpony, &TfMain::SBOponyClick},
        {SBSzkody, &TfMain::SBSzkodyClick},
        {SBNaprawy, &TfMain::SBNaprawyClick},
        {SBOsobowa, &TfMain::SBOsobowaClick},
        {SBBiblioteka, &TfMain::SBBibliotekaClick},
        {SBStawki, &TfMain::SBStawkiClick},
        {SBDaneFirmy, &TfMain::SBDaneFirmyClick},
    };
    for (const auto& [button, handler] : buttons)
        onClick(button, handler);

    const std::pair<QAction*, void (TfMain::*)()> items[] = {
        {Wstp1, &TfMain::SBStartClick},
        {Pojazdy1, &TfMain::SBPojazdyClick},
        {Przejazdy1, &TfMain::SBPrzejazdyClick},
        {Koszty1, &TfMain::SBKosztyClick},
        {KartyDrogowe1, &TfMain::SBKartyDrogoweClick},
        {KartyPaliwowe1, &TfMain::SBKartyPaliwoweClick},
        {Zlecenia1, &TfMain::SBZleceniaClick},
        {Rozliczenia1, &TfMain::SBRozliczeniaClick},
        {Cenypaliw1, &TfMain::SBCenyPaliwClick},
        {Zuzycie1, &TfMain::SBZuzycieClick},
        {Zuzycie2, &TfMain::SBZuzycieKmClick},
        {Zuzycie3, &TfMain::SBZuzycieMthClick},
        {Terminarz1, &TfMain::SBTerminarzClick},
        {przebiegi1, &TfMain::SBPrzebiegiClick},
        {Harmonogram1, &TfMain::SBHarmonogramClick},
        {Magazyn1, &TfMain::SBMagazynClick},
        {Wyposazenie1, &TfMain::SBWyposazenieClick},
        {Dokumenty1, &TfMain::SBDokumentyClick},
        {Opony1, &TfMain::SBOponyClick},
        {Szkody1, &TfMain::SBSzkodyClick},
        {Naprawy1, &TfMain::SBNaprawyClick},
        {Osobowa1, &TfMain::SBOsobowaClick},
        {Biblioteka1, &TfMain::SBSlownikiClick},
        {Biblioteka1, &TfMain::SBBibliotekaClick},
        {Stawki1, &TfMain::Stawki1Click},
        {DaneFirmy1, &TfMain::DaneFirmy1Click},
        {Zakocz1, &TfMain::Zakocz1Click},
        {Szukaj1, &TfMain::Szukaj1Click},
        {Notatnik1, &TfMain::Notatnik1Click},
        {Poradadnia1, &TfMain::Poradadnia1Click},
        {odleglosci1, &TfMain::odleglosci1Click},
        {sprawdzajTermin1, &TfMain::sprawdzajTermin1Click},
        {SprawdzMagazyn1, &TfMain::SprawdzMagazyn1Click},
        {ImportKosztow1, &TfMain::Importdanych1Click},
        {ImportZuzycia1, &TfMain::Import1Click},
        {ImportZuzyciaKm1, &TfMain::ImporttankowaniaKmMthzarkuszaCSV1Click},
        {ImportZuzyciaMth1, &TfMain::ImporttankowaniaMthzarkuszaCSV1Click},
        {Opcje1, &TfMain::Opcje1Click},
        {Archiwizacjabazy1, &TfMain::Archiwizacjabazy1Click},
        {Administracjasystemem1, &TfMain::Administracjasystemem1Click},
        {Pomoc2, &TfMain::Pomoc2Click},
        {PomocTechniczna1, &TfMain::Pomoctechniczna1Click},
        {Aktualizacja1, &TfMain::Sprawdaktualizacjprogramu1Click},
        {Wiadomosci1, &TfMain::Pokanajwieszewiadomoci1Click},
        {Oprogramie1, &TfMain::Oprogramie1Click},
    };
    for (const auto& [item, handler] : items)
        onItem(item, handler);
    connect(SBFiszka, &QAbstractButton::clicked, this, &TfMain::SBFiszkaClick);
    // The report submenu runs when it opens.
    connect(Raporty1, &QMenu::aboutToShow, this, &TfMain::Raporty1Click);

    // The record commands of the Edit menu and of the grid pop-up press their toolbar button.
    const std::pair<QAction*, ui::SpeedButton*> commands[] = {
        {Podgld1, SBPodglad},  {Podgld2, SBPodglad},  {Dodaj1, SBDodaj},   {Dodaj2, SBDodaj},
        {Edytuj1, SBEdytuj},   {edytuj2, SBEdytuj},   {usun1, SBUsun},     {Usun2, SBUsun},
        {Kopiuj1, SBKopiuj},   {kopiuj2, SBKopiuj},   {Drukuj1, SBDrukuj}, {Drukujpozycj1, SBDrukuj},
        {ZapiszdoCSV1, SBcsv}, {ZapiszdoCSV2, SBcsv},
    };
    for (const auto& [item, button] : commands)
        connect(item, &QAction::triggered, button, &QAbstractButton::click);
}
