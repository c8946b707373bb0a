/*
 * Builds the tabbed options dialog and moves values between its controls and the global
 * ProgramConfig and UserReports. Two tables of member pointers pair the fixed check boxes and spin
 * edits with their settings, and the register boxes are paired by object name, so loading and
 * saving loop over the same pairs. FormShow fills the controls at each showing. Save checks the
 * report lines, changes the globals, then writes both files, and puts the globals back if that
 * fails.
 */
#include "core/uOpcjeProgramu.h"

#include "core/uDefinicje.h"
#include "core/uInfoForm.h"
#include "core/uProgramConfig.h"
#include "core/uRegisterData.h"
#include "core/uResourceTranslator.h"
#include "platform/os/FileReplace.h"
#include "platform/ui/NamedWidgets.h"
#include "platform/ui/SpeedButton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <limits>

TfOpcjeProgramu* fOpcjeProgramu = nullptr;

namespace {

// A check box and the setting it edits.
struct TboxSetting {
    // Pointers to members, so one row serves both directions: FormShow reads Field into Box and
    // SpeedButton1Click reads Box into Field. A new fixed check box needs a row here, or it is
    // neither filled nor saved.
    QCheckBox* TfOpcjeProgramu::*Box;
    bool TconfigPP::*Field;
};
// The names on the two sides need not agree: sprawdzajMagazyn edits cbMAGAZYN. The constructor
// must create each box listed here, since both loops dereference the pointers without a test.
const TboxSetting BoxSettings[] = {
    {&TfOpcjeProgramu::PokazujPoradeDnia, &TconfigPP::pokazujPoradeDnia},
    {&TfOpcjeProgramu::pytajPrzedZamknieciem, &TconfigPP::pytajPrzedZamknieciem},
    {&TfOpcjeProgramu::sprawdzajTerminy, &TconfigPP::sprawdzajTerminy},
    {&TfOpcjeProgramu::sprawdzajNotatki, &TconfigPP::sprawdzajNotatki},
    {&TfOpcjeProgramu::pytajPrzedKasowaniem, &TconfigPP::pytajPrzedKasowaniem},
    {&TfOpcjeProgramu::poleInneJestLiczba, &TconfigPP::poleInneJestLiczba},
    {&TfOpcjeProgramu::sprawdzajPrzebieg, &TconfigPP::sprawdzajPrzebieg},
    {&TfOpcjeProgramu::sprawdzajMagazyn, &TconfigPP::cbMAGAZYN},
    {&TfOpcjeProgramu::cbOC, &TconfigPP::cbOC},
    {&TfOpcjeProgramu::cbAC, &TconfigPP::cbAC},
    {&TfOpcjeProgramu::cbPRZEG, &TconfigPP::cbPRZEG},
    {&TfOpcjeProgramu::cbPRZEGW, &TconfigPP::cbPRZEGW},
    {&TfOpcjeProgramu::cbLICZPRZEG, &TconfigPP::cbLICZPRZEG},
    {&TfOpcjeProgramu::cbLICZGWAR, &TconfigPP::cbLICZGWAR},
    {&TfOpcjeProgramu::cbRapZaakceptowal, &TconfigPP::cbRapZaakceptowal},
    {&TfOpcjeProgramu::cbRapWystawil, &TconfigPP::cbRapWystawil},
    {&TfOpcjeProgramu::cbRapData, &TconfigPP::cbRapData},
    {&TfOpcjeProgramu::cbRapFirma, &TconfigPP::cbRapFirma},
};

struct TspinSetting {
    QSpinBox* TfOpcjeProgramu::*Spin;
    int TconfigPP::*Field;
};
// The names differ here too: dataPrzed edits dataWsteczna and dataPo edits dataWstecznaMin, so a
// row must be matched by its meaning on the page, not by its spelling.
const TspinSetting SpinSettings[] = {
    {&TfOpcjeProgramu::dataPrzed, &TconfigPP::dataWsteczna},
    {&TfOpcjeProgramu::dataPo, &TconfigPP::dataWstecznaMin},
    {&TfOpcjeProgramu::kmOd, &TconfigPP::kmOd},
    {&TfOpcjeProgramu::kmDo, &TconfigPP::kmDo},
};

// Page must come from NewPage, which gives it a QVBoxLayout: the static_cast here and in the
// helpers below is unchecked. Controls appear on the page in the order of the calls.
QCheckBox* addBox(QWidget* Page, const QString& Name, const QString& Caption) {
    QCheckBox* box = ui::namedCheckBox(Page, Name, Caption);
    static_cast<QVBoxLayout*>(Page->layout())->addWidget(box);
    return box;
}

QLabel* addLabel(QWidget* Page, const QString& Name, const QString& Text) {
    QLabel* label = ui::namedLabel(Page, Name, Text);
    label->setWordWrap(true);
    static_cast<QVBoxLayout*>(Page->layout())->addWidget(label);
    return label;
}

// A spin edit without bounds beside its label.
QSpinBox* addSpin(QWidget* Page, const QString& Name, const QString& Label) {
    auto* row = new QHBoxLayout;
    // The label is named after its spin edit with an L in front, so kmOd gets LkmOd.
    QLabel* label = ui::namedLabel(Page, QLatin1Char('L') + Name, Label);
    auto* spin = new QSpinBox(Page);
    spin->setObjectName(Name);
    // A QSpinBox starts with the range 0 to 99 and clamps what setValue is given. Without this
    // line a stored 500 would show as 99, and the next save would write 99.
    spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    spin->setFixedWidth(110);
    label->setBuddy(spin);
    label->setMinimumWidth(300);
    row->addWidget(label);
    row->addWidget(spin);
    row->addStretch(1);
    static_cast<QVBoxLayout*>(Page->layout())->addLayout(row);
    return spin;
}

void endPage(QWidget* Page) {
    // The stretch takes the spare height, so the controls stay together at the top of the page. It
    // has to be added after the last control.
    static_cast<QVBoxLayout*>(Page->layout())->addStretch(1);
}

// The memo's lines as report entries: at most the first 100 lines, each that is not blank and holds a
// comma; the file name before the first comma, the name after it, both trimmed.
QList<TUserReport> reportsOf(const QString& Memo) {
    QList<TUserReport> reports;
    // The cut comes before the filter, so blank lines and lines without a comma use up places
    // among the first UserReportSlots lines. It also bounds the length of the result, which the
    // copy into UserReports relies on.
    for (const QString& line : Memo.split(QLatin1Char('\n')).mid(0, UserReportSlots)) {
        // The first comma alone separates, so a display name may hold more of them: "a.exe,b,c"
        // gives the file a.exe and the name "b,c".
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        if (!IsNotBlank(line) || comma < 0)
            continue;
        // The display name is the first member and the file name the second, the reverse of the
        // typed line. In "Raport1.exe , Raport pierwszy" the comma is at index 12: left(12) trims
        // to "Raport1.exe" and mid(13) to "Raport pierwszy".
        reports.append({line.mid(comma + 1).trimmed(), line.left(comma).trimmed()});
    }
    return reports;
}

} // namespace

TfOpcjeProgramu::TfOpcjeProgramu()
    : TplainDialog(QStringLiteral("fOpcjeProgramu"), QStringLiteral("Opcje programu"),
                   QStringLiteral("Ustaw opcje programu")),
      opcjeTab(new QTabWidget(this)) {
    opcjeTab->setObjectName(QStringLiteral("opcjeTab"));

    ogolne = NewPage(QStringLiteral("ogolne"));
    PokazujPoradeDnia = addBox(ogolne, QStringLiteral("PokazujPoradeDnia"),
                               QStringLiteral("Pokazuj poradę dnia podczas uruchomienia programu"));
    pytajPrzedZamknieciem = addBox(ogolne, QStringLiteral("pytajPrzedZamknieciem"),
                                   QStringLiteral("Pytaj przed zamknięciem programu"));
    sprawdzajTerminy = addBox(ogolne, QStringLiteral("sprawdzajTerminy"),
                              QStringLiteral("Przy starcie programu sprawdź terminy"));
    sprawdzajNotatki = addBox(ogolne, QStringLiteral("sprawdzajNotatki"),
                              QStringLiteral("Przy starcie programu sprawdź notatki na dziś"));
    pytajPrzedKasowaniem = addBox(ogolne, QStringLiteral("pytajPrzedKasowaniem"),
                                  QStringLiteral("Pytaj przed kasowaniem danych w tabelach"));
    poleInneJestLiczba =
        addBox(ogolne, QStringLiteral("poleInneJestLiczba"),
               QStringLiteral("Pierwsze znaki pola \"Ilość towaru / inne\" oznaczają ilość towaru"));
    sprawdzajPrzebieg =
        addBox(ogolne, QStringLiteral("sprawdzajPrzebieg"),
               QStringLiteral("Przy starcie programu sprawdź terminy wg stanu licznika przebiegu"));
    sprawdzajMagazyn = addBox(ogolne, QStringLiteral("sprawdzajMagazyn"),
                              QStringLiteral("Przy starcie programu sprawdź stany magazynowe"));
    endPage(ogolne);

    SprawdzanieTerminy = NewPage(QStringLiteral("SprawdzanieTerminy"));
    addLabel(SprawdzanieTerminy, QStringLiteral("LSprawdzaj1"), QStringLiteral("Sprawdzaj:"));
    cbOC = addBox(SprawdzanieTerminy, QStringLiteral("cbOC"), QStringLiteral("Termin ubezpieczenia OC"));
    cbAC = addBox(SprawdzanieTerminy, QStringLiteral("cbAC"), QStringLiteral("Termin ubezpieczenia AC"));
    cbPRZEG = addBox(SprawdzanieTerminy, QStringLiteral("cbPRZEG"),
                     QStringLiteral("Termin przeglądu technicznego"));
    cbPRZEGW = addBox(SprawdzanieTerminy, QStringLiteral("cbPRZEGW"),
                      QStringLiteral("Termin przeglądu gwarancyjnego"));
    // Called between the fixed boxes and the spin edits because the layout follows the call order;
    // moved, the register boxes would land elsewhere on the page.
    addRegisterChecks(SprawdzanieTerminy, TcheckKind::Dates);
    dataPrzed = addSpin(SprawdzanieTerminy, QStringLiteral("dataPrzed"),
                        QStringLiteral("Ile dni przed terminem informować "));
    dataPo = addSpin(SprawdzanieTerminy, QStringLiteral("dataPo"),
                     QStringLiteral("Ile dni po terminie informować "));
    addLabel(SprawdzanieTerminy, QStringLiteral("LBezterminowo1"),
             QStringLiteral("Wartość 0 oznacza bezterminowo"));
    endPage(SprawdzanieTerminy);

    sprawdzaniePrzebiegi = NewPage(QStringLiteral("sprawdzaniePrzebiegi"));
    addLabel(sprawdzaniePrzebiegi, QStringLiteral("LSprawdzaj2"), QStringLiteral("Sprawdzaj:"));
    cbLICZPRZEG = addBox(sprawdzaniePrzebiegi, QStringLiteral("cbLICZPRZEG"),
                         QStringLiteral("Termin przeglądu technicznego"));
    cbLICZGWAR = addBox(sprawdzaniePrzebiegi, QStringLiteral("cbLICZGWAR"),
                        QStringLiteral("Termin przeglądu gwarancyjnego"));
    addRegisterChecks(sprawdzaniePrzebiegi, TcheckKind::Odometer);
    kmOd = addSpin(sprawdzaniePrzebiegi, QStringLiteral("kmOd"),
                   QStringLiteral("Ile kilometrów przed terminem informować"));
    kmDo = addSpin(sprawdzaniePrzebiegi, QStringLiteral("kmDo"),
                   QStringLiteral("Ile kilometrów po terminie informować "));
    addLabel(sprawdzaniePrzebiegi, QStringLiteral("LBezterminowo2"),
             QStringLiteral("Wartość 0 oznacza bezterminowo"));
    endPage(sprawdzaniePrzebiegi);

    Raporty = NewPage(QStringLiteral("Raporty"));
    cbRapZaakceptowal = addBox(Raporty, QStringLiteral("cbRapZaakceptowal"),
                               QStringLiteral("Umieszczaj na raportach \"Zaakceptował\""));
    cbRapWystawil = addBox(Raporty, QStringLiteral("cbRapWystawil"),
                           QStringLiteral("Umieszczaj na raportach \"Wystawił\""));
    cbRapData = addBox(Raporty, QStringLiteral("cbRapData"),
                       QStringLiteral("Umieszczaj na raportach datę wystawienia"));
    cbRapFirma =
        addBox(Raporty, QStringLiteral("cbRapFirma"), QStringLiteral("Umieszczaj na raportach dane firmy"));
    // Hidden but still listed in BoxSettings, so FormShow loads the setting into it and Save
    // writes the same value back.
    cbRapFirma->hide();
    endPage(Raporty);

    RaportyPrywatneTab = NewPage(QStringLiteral("RaportyPrywatneTab"));
    addLabel(
        RaportyPrywatneTab, QStringLiteral("LInstrukcja"),
        QStringLiteral("Aby dodać do programu nowy raport indywidualny dostarczony przez producenta dopisz "
                       "poniżej nową linię tekstu podając w niej nazwę pliku i po przecinku nazwę raportu. "
                       "Ważne by zapis o pojedynczym raporcie znajdował się w jednej linii."));
    addLabel(RaportyPrywatneTab, QStringLiteral("LPrzyklad"),
             QStringLiteral("Raport1.exe , Raport pierwszy\nRaport2.exe , Raport drugi"));
    raportyPrywatneDef = new QPlainTextEdit(RaportyPrywatneTab);
    raportyPrywatneDef->setObjectName(QStringLiteral("raportyPrywatneDef"));
    raportyPrywatneDef->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The memo gets the stretch itself and fills the rest of the page, so this page has no endPage
    // call.
    static_cast<QVBoxLayout*>(RaportyPrywatneTab->layout())->addWidget(raportyPrywatneDef, 1);

    // NewPage makes its pages without a parent; addTab hands them to the tab widget, which then
    // owns them. The order of these calls is the order of the tabs.
    opcjeTab->addTab(ogolne, QStringLiteral("Ogólne"));
    opcjeTab->addTab(SprawdzanieTerminy, QStringLiteral("Sprawdzanie terminów"));
    opcjeTab->addTab(sprawdzaniePrzebiegi, QStringLiteral("Sprawdzanie wg przebiegu"));
    opcjeTab->addTab(Raporty, QStringLiteral("Raporty"));
    opcjeTab->addTab(RaportyPrywatneTab, QStringLiteral("Raporty Indywidualne"));

    AddBody(opcjeTab, 1);
    SpeedButton1 = AddButton(QStringLiteral("SpeedButton1"), QStringLiteral("  &Zapisz   "), 89, true);
    SpeedButton2 = AddButton(QStringLiteral("SpeedButton2"), QStringLiteral("  &Anuluj   "));
    resize(720, 520);

    connect(SpeedButton1, &QAbstractButton::clicked, this, &TfOpcjeProgramu::SpeedButton1Click);
    connect(SpeedButton2, &QAbstractButton::clicked, this, &TfOpcjeProgramu::SpeedButton2Click);
}

void TfOpcjeProgramu::addRegisterChecks(QWidget* Page, TcheckKind Kind) {
    // The option's key becomes the box's object name, and FormShow and SpeedButton1Click later use
    // that name to look up the setting. Renaming such a box would cut it off from its stored
    // value. Both pages add to the one RegisterChecks list, since the key is enough to tell the
    // boxes apart.
    for (const TcheckOption& option : CheckOptions(Kind, TcheckOrder::Boxes))
        RegisterChecks << addBox(Page, QString::fromLatin1(option.Key), QString::fromUtf8(option.Caption));
}

void TfOpcjeProgramu::showEvent(QShowEvent* Event) {
    TplainDialog::showEvent(Event);
    FormShow();
}

void TfOpcjeProgramu::FormShow() {
    // The list is loaded again at each showing, and the controls below are all set anew, so edits
    // dropped by Cancel do not reappear the next time.
    LoadUserReportList();
    QStringList lines;
    for (const TUserReport& report : UserReports) {
        // The first slot with a blank file name ends the list: Save puts the entries at the front
        // and leaves the remaining slots empty.
        if (!IsNotBlank(report.FileName))
            break;
        // Written in the form that reportsOf takes apart again, so an untouched memo gives back
        // the same entries.
        lines << report.FileName + QStringLiteral(" , ") + report.Name;
    }
    raportyPrywatneDef->setPlainText(lines.join(QLatin1Char('\n')));
    opcjeTab->setCurrentWidget(ogolne);
    for (const TboxSetting& s : BoxSettings)
        (this->*s.Box)->setChecked(ProgramConfig.*s.Field);
    for (QCheckBox* box : RegisterChecks)
        box->setChecked(ProgramConfig.RegisterCheck(box->objectName()));
    for (const TspinSetting& s : SpinSettings)
        (this->*s.Spin)->setValue(ProgramConfig.*s.Field);
}

void TfOpcjeProgramu::SpeedButton1Click() {
    const QList<TUserReport> reports = reportsOf(raportyPrywatneDef->toPlainText());
    // The lines are checked before UserReports or ProgramConfig is touched, so the early return
    // has nothing to undo and the dialog stays open with the typed text.
    for (const TUserReport& report : reports)
        if (IsNotBlank(report.FileName) && !IsPlainFileName(report.FileName)) {
            // Save can be pressed from another tab; the memo's page is brought forward so the
            // refused line can be seen and setFocus reaches a visible control.
            opcjeTab->setCurrentWidget(RaportyPrywatneTab);
            infoForm->ShowInfo(Translate(QStringLiteral("Uwaga")),
                               Translate(QStringLiteral("Nazwa pliku raportu indywidualnego musi być samą "
                                                        "nazwą pliku, bez folderu:")) +
                                   QLatin1Char(' ') + report.FileName);
            raportyPrywatneDef->setFocus();
            return;
        }
    // The slots are emptied first, so a shorter list leaves no old entries behind it: with five
    // reports before and two now, slots three to five become blank.
    UserReports.fill({});
    std::copy(reports.begin(), reports.end(), UserReports.begin());

    // A full copy taken before the first assignment, as the way back if the files cannot be
    // written.
    const TconfigPP before = ProgramConfig;
    for (const TboxSetting& s : BoxSettings)
        ProgramConfig.*s.Field = (this->*s.Box)->isChecked();
    for (const QCheckBox* box : RegisterChecks)
        ProgramConfig.RegisterChecks[box->objectName()] = box->isChecked();
    for (const TspinSetting& s : SpinSettings) {
        bool number = false;
        // The text is converted here instead of taking value(), so a field left empty, or holding
        // just a minus sign, fails the conversion and the setting keeps its former number.
        const int value = (this->*s.Spin)->cleanText().toInt(&number);
        if (number)
            ProgramConfig.*s.Field = value;
    }
    // The two files change together or not at all.
    const std::optional<os::FileContent> reportList = UserReportListContent();
    // Neither content function takes an argument, so the new values must already stand in
    // UserReports and ProgramConfig when they are called.
    const std::optional<os::FileContent> settings = SettingsFileContent();
    // The tests run from left to right: if either content could not be made, replaceFiles is not
    // called and both files stay as they were.
    if (!reportList || !settings || !os::replaceFiles({*reportList, *settings})) {
        // The settings come back from the copy. The report list has no copy in memory, so it is
        // loaded again; the controls keep what was typed, and Save can be tried again.
        ProgramConfig = before;
        LoadUserReportList();
        infoForm->ShowInfo(Translate(QStringLiteral("Błąd")),
                           Translate(QStringLiteral("Nie udało się zapisać ustawień programu")));
        return;
    }
    // Reached after both files have been replaced, so an accepted dialog means saved options.
    accept();
}

void TfOpcjeProgramu::SpeedButton2Click() {
    // Edits live in the controls until Save, so there is nothing to restore here.
    reject();
}
