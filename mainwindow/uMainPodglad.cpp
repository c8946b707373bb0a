// Preview (SBPodglad) and printout (SBDrukuj) of the current record of the list in view. Both fill the
// register's editor with its load operation; the preview shows it read-only, the printout reads its
// controls into labelled lines for the template drukuj_pozycje.

#include "mainwindow/uMainPodglad.h"

#include "core/uDataBase.h"
#include "core/uResourceTranslator.h"
#include "editors/uEditorBase.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uMainRaporty.h"
#include "mainwindow/uRegister.h"
#include "platform/ui/Host.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/SpeedButton.h"
#include "reports/uRaporty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <algorithm>

namespace {

// One printed line. Its value is the text of each control named in Value (blank-separated), joined by
// Joint: a dialog control by its name, "@COLUMN" the list's column as the grid shows it, "^name" a
// control of the main window, "*" four asterisks (the fuel-card PIN, which is never printed).
struct TprintLine {
    TprintLine(const QString& Label, const QString& Value = {}, const QString& Joint = QStringLiteral(" "))
        : Label(Label), Value(Value), Joint(Joint) {}

    QString Label; // translated; the line is the label, a blank and the value
    QString Value; // empty: a heading, the label alone
    QString Joint;
    QString Caption = {}; // a label of the dialog: its caption, ": " and the value stand for the line
};

struct TprintLayout {
    QWidget* TfMain::*Page;
    QString Title;
    QList<TprintLine> Lines;
};

TprintLine Captioned(const QString& Label, const QString& Value) {
    TprintLine line(QString(), Value);
    line.Caption = Label;
    return line;
}

QList<TprintLine> RateSetLines() {
    QList<TprintLine> lines{{"Od kiedy obowiązują stawki:", "FDataOd"},
                            {"Stawki w PLN w zależności od rodzaju pojazdu:", {}},
                            {"Poniżej 900 cm3:", "FLW900"},
                            {"Powyżej 900 cm3:", "FGT900"},
                            Captioned("Motocykl", "FMotocykl"),
                            Captioned("Motorower", "FMotorower")};
    for (int kind = 5; kind <= 20; ++kind)
        lines << Captioned("lab" + QString::number(kind), "rodz" + QString::number(kind));
    return lines;
}

// Settlements and work orders begin alike.
QList<TprintLine> WorkDocumentLines(const QString& NumberLabel) {
    return {{NumberLabel, "fNRDOKUMENTU"},    {"Data od:", "fDATAOD"},   {"Data do:", "fDATADO"},
            {"Pracownik:", "fNREW"},          {"Pojazd:", "fIDPOJAZDU"}, {"Kontrahent:", "fKONTRAHENT"},
            {"Rodzaj pracy:", "fRODZAJPRAC"}, {"Trasa:", "fTRASA"},      {"Opis:", "fOPIS"}};
}

const QList<TprintLayout>& PrintLayouts() {
    static const QList<TprintLayout> layouts{
        {&TfMain::pojazdy,
         "Dane pojazdu",
         {{"Numer rejestracyjny:", "fNRREJ"},
          {"Lp:", "fLP"},
          {"ID pojazdu:", "fNREWID"},
          {"Numer Floty:", "fNRFLOTY"},
          {"Poprzedni nr rejestr.:", "fPOPRZNRREJ"},
          {"Marka / typ / model:", "fMARKA"},
          {"Rodzaj pojazdu:", "fRODZAJ"},
          {"Pojemność [cm3]:", "fPOJEMNOSC"},
          {"Rocznik:", "fROCZNIK"},
          {"Status pojazdu:", "fSTATUS"},
          {"Seria dow. rejestrac.:", "fSERIADREJ"},
          {"Następny przegląd techniczny:", "fDATAPRZE"},
          {"Numer silnika:", "fNRSILNIKA"},
          {"Przegl.tech. przy stanie licznika [km]:", "fLICZPRZEG"},
          {"Właściciel:", "fNREW"},
          {"Numer nadwozia:", "fNRNADWOZIA"},
          {"Numer polisy OC:", "fNRPOLOC"},
          {"Data ważności OC:", "fDATAOC"},
          {"Numer polisy AC:", "fNRPOLAC"},
          {"Data ważności AC:", "fDATAAC"},
          {"Przegląd gwaranyjny po stanie licznika [km]:", "fLICZGWAR"},
          {"Data przeglądu gwarancyjnego:", "fDATAPRZEGW"},
          {"Data legalizacji tachografu:", "fDATATACHO"},
          {"Stawka za godzinę pracy [PLN/h]:", "fSTAWKA"},
          {"Norma zużycia paliwa od [l]:", "fNORMAOD fNORMADO", " do: "},
          {"Kierowca:", "fIDKIEROWCY"},
          {"Inne:", "fUWAGI"}}},
        {&TfMain::SlStawki, "Informacje dotyczące stawek we wskazanym okresie", RateSetLines()},
        {&TfMain::IPrzejazdy,
         "Szczegóły przejazdu",
         {{"Data wyjazdu:", "fDATA"},
          {"Pojazd:", "fNRREJ"},
          {"Cel wyjazdu:", "fCELWYJAZDU"},
          {"Trasa:", "fTRASA"},
          {"Stawka:", "@STAWKA"},
          {"Długość trasy [km]:", "fODLEGLOSC"},
          {"Kwota:", "@KWOTA"},
          {"Kierowca:", "fIDKIEROWCY"},
          {"Inne:", "fUWAGI"}}},
        {&TfMain::IKoszty,
         "Dane szczegółowe wskazanego kosztu",
         {{"Data powstania kosztu:", "fDATA"},
          {"Pojazd:", "fNRREJ"},
          {"Koszt z karty drogowej:", "fIDDROGOWA"},
          {"Rodzaj wydatku:", "fRODZWYD"},
          {"Nazwa towaru:", "fNAZWATOWAR"},
          {"Wartość netto:", "fWARTNETTO"},
          {"Kwota VAT:", "fWARTVAT"},
          {"Wartość brutto:", "fWARTBRUTTO"},
          {"Czy księgować VAT?:", "fCZYVAT"},
          {"Karta paliwowa:", "fIDKARTY"},
          {"Dotyczy zakupu paliwa:", "fISFUEL"},
          {"Ilość paliwa [l]:", "fFUEL"},
          {"CK:", "fCK"},
          {"Kierowca:", "fIDKIEROWCY"},
          {"Dokument kosztowy:", {}},
          {"Data wystawienia:", "fDATAWYSTAW"},
          {"Numer dokumentu:", "fNRDOKUMENT"},
          {"Rodzaj płatności:", "fRODZAJPLAT"},
          {"Stan licznika w trakcie zakupu:", "fLICZNIK"},
          Captioned("LfUWAGI", "fUWAGI")}},
        {&TfMain::IKartyDrogowe,
         "Szczegóły wskazanej karty drogowej",
         {{"Data wystawienia:", "fDATAWYST"},
          {"Pojazd:", "fIDPOJAZD"},
          {"Kierowca:", "fIDKIEROWCY"},
          {"Numer karty:", "fNRKARTY"},
          {"Nr prawa jazdy:", "fPRAWOJAZDY"},
          {"Cel wyjazdu:", "fCELWYJAZDU"},
          {"Trasa:", "fTRASA"},
          {"Data i godzina rozpoczęcia:", "fDATASTART fGODZSTART"},
          {"Data i godzina zakończenia:", "fDATAEND fGODZEND"},
          {"Stan licznika przed wyjazdem [km]:", "fLICZSTART"},
          {"Stan licznika po powrocie [km]:", "fLICZEND"},
          {"Czas prowadzenia pojazdu:", "fCZAS"},
          {"Dobowy czas odpoczynku:", "fODPOCZYNEK"},
          {"Ogółem godzin pracy:", "fGODZSUMA"},
          {"Inne:", "fUWAGI"}}},
        {&TfMain::INaprawy,
         "Szczegóły wskazanej naprawy",
         {{"Naprawa wykonana?:", "fDONE"},
          {"Pojazd:", "fNRREJ"},
          {"Data naprawy:", "fDATA"},
          {"Termin przy stanie licznika:", "fLICZTERM"},
          {"Opis:", "fOPIS"},
          {"Kierowca:", "fIDKIEROWCY"},
          {"Inne:", "fUWAGI"},
          {"Stan licznika przed naprawą:", "fLICZNIK"}}},
        // The odometer printout has always begun with an empty line.
        {&TfMain::IPrzebiegi,
         "Informacje o przebiegu we wskazanym dniu",
         {{"", {}},
          {"Data odczytu:", "fDATA"},
          {"Pojazd:", "fNRREJ"},
          {"Stan licznika:", "fLICZNIK"},
          {"Uwagi:", "fUWAGI"}}},
        {&TfMain::ISzkody,
         "Szczegóły wskazanej szkody",
         {{"Data szkody:", "fDATA"},
          {"Pojazd:", "fNRREJ"},
          {"Kierowca:", "fIDKIEROWCY"},
          {"Stan licznika w trakcie zdarzenia:", "fLICZNIK"},
          {"Opis zdarzenia:", "fOPIS"},
          {"Wartość netto:", "fWARTNETTO"},
          {"Kwota VAT:", "fWARTVAT"},
          {"Wartość brutto:", "fWARTBRUTTO"},
          {"Inne:", "fUWAGI"}}},
        {&TfMain::ICenyPaliw,
         "Cena paliwa we wskazanym dniu",
         {{"Data:", "fDATA"},
          {"Rodzaj paliwa:", "fRODZAJPALIWA"},
          {"Miejsce:", "fMIEJSCE"},
          {"Cena brutto za 1 litr:", "fBRUTTO"}}},
        {&TfMain::IZuzycie,
         "Szczegóły dotyczące tankowania - zużycie ciągłe",
         {{"Rodzaj paliwa:", "^rodzajPaliwa"},
          {"Pojazd:", "^CBPojazd"},
          {"Data tankowania:", "FDATA"},
          {"Ilość paliwa w baku przed tankowaniem [l]:", "fBAK"},
          {"Ilość zatankowanego paliwa [l]:", "fTANKOWANIE"},
          {"Stan licznika w trakcie tankowania [km]:", "fLICZNIK"},
          {"Zużycie l/100 km:", "@ZUZYCIE"}}},
        {&TfMain::IZuzycieKm,
         "Szczegóły dotyczące tankowania - zużycie na podst. przebiegu",
         {{"Rodzaj paliwa:", "^rodzajPaliwaKm"},
          {"Pojazd:", "^CBPojazd"},
          {"Data tankowania:", "FDATA"},
          {"Przejechano kilometrów [km]:", "fBAK"},
          {"Zużyto paliwa [l]:", "fTANKOWANIE"},
          {"Stan licznika w trakcie tankowania [km]:", "fLICZNIK"},
          {"Zużycie l/100 km:", "@ZUZYCIE"}}},
        {&TfMain::IZuzycieMth,
         "Szczegóły dotyczące tankowania - zużycie na podstawie motogodzin",
         {{"Rodzaj paliwa:", "^rodzajPaliwaMth"},
          {"Pojazd:", "^CBPojazd"},
          {"Data tankowania:", "FDATA"},
          {"Przepracowanych godzin [h]:", "fBAK"},
          {"Zużyto paliwa [l]:", "fTANKOWANIE"},
          {"Stan licznika w trakcie tankowania [km]:", "fLICZNIK"},
          {"Zużycie l/1 Mth:", "@ZUZYCIE"}}},
        {&TfMain::IDokumenty,
         "Szczegóły wskazanego dokumentu",
         {{"Data dokumentu:", "fDATA"},
          {"Pojazd:", "fNRREJ"},
          {"Termin ważności:", "fTERMIN"},
          {"Termin przy stanie licznika:", "fLICZTERM"},
          {"Rodzaj dokumentu:", "fRODZAJ"},
          {"Nazwa:", "fNAZWA"},
          {"Numer dokumentu:", "fNUMER"},
          {"Opis:", "fOPIS"},
          {"Inne:", "fUWAGI"}}},
        {&TfMain::IWyposazenie,
         "Szczegóły wskazanego wyposażenia",
         {{"Data montażu:", "fDATA"},
          {"Pojazd:", "fNRREJ"},
          {"Termin ważności:", "fTERMIN"},
          {"Termin przy stanie licznika:", "fLICZTERM"},
          {"Rodzaj wyposażenia:", "fRODZAJ"},
          {"Opis elementu:", "fOPIS"},
          {"Stan licznika w trakcie montażu:", "fLICZNIK"},
          {"Inne:", "fUWAGI"}}},
        {&TfMain::IKartyPaliwowe,
         "Szczegóły wskazanej karty paliwowej",
         {{"ID karty:", "fIDKARTY"},
          {"Nazwa:", "fNAZWA"},
          {"Stacja:", "fSTACJA"},
          {"Termin:", "fTERMIN"},
          {"Pojazd:", "fNRREJ"},
          {"Kierowca:", "fIDKIEROWCY"},
          {"WWW:", "fWWW"},
          {"Email:", "fEMAIL"},
          {"PIN:", "*"},
          {"Inne:", "fUWAGI"}}},
        {&TfMain::ITerminarz,
         "Szczegóły wskazanego terminu",
         {{"Data od:", "fDATAOD"},
          {"Data do:", "fDATADO"},
          {"Termin przy stanie licznika:", "fLICZTERM"},
          {"Którą date uwzględnić przy sprawdzaniu terminów?:", "fSPRODDO"},
          {"Pracownik:", "fNREW"},
          {"Pojazd:", "fIDPOJAZDU"},
          {"Kontrahent:", "fKONTRAHENT"},
          {"Rodzaj terminu:", "fRODZAJTERMINU"},
          {"Opis:", "fOPIS"}}},
        {&TfMain::IOpony,
         "Szczegóły wskazanej opony (kompletu opon)",
         {{"Numer ewidencyjny:", "fNREWID"},
          {"Ilość opon (jeśli komplet):", "fILOSC"},
          {"Marka:", "fMARKA"},
          {"Rodzaj opon(y):", "fRODZAJ"},
          {"Rozmiar opon(y):", "fROZMIAR"},
          {"Rodzaj bieżnika:", "fBIEZNIK"},
          {"Przebieg maksymalny:", "fPRZEBMAX"},
          {"Cechy opon(y):", "fCECHY"},
          {"Data zakupu:", "fDATAZAKUPU"},
          {"Numer dokumentu zakupu:", "fNRDOKUMENTU"},
          {"Wartość netto:", "fNETTO"},
          {"Kwota VAT:", "fVAT"},
          {"Wartość brutto:", "fBRUTTO"},
          {"Przypisane do pojazdu:", "fIDPOJAZDU"},
          {"Data kolejnej wymiany:", "fDATAWYMIANY"},
          {"Czy w magazynie?:", "fMAGAZYN"},
          {"Wymiana przy stanie licznika:", "fLICZTERM"},
          {"Inne:", "fINNE"}}},
        {&TfMain::IRozliczenia, "Szczegóły wskazanego rozliczenia",
         WorkDocumentLines("Numer dokumentu:") +
             QList<TprintLine>{{"Ilość przepracowanych godzin:", "fGODZINY"},
                               {"Stawka:", "fSTAWKA"},
                               {"Wartość:", "@WARTOSC"}}},
        {&TfMain::IZlecenia, "Szczegóły wskazanego zlecenia", WorkDocumentLines("Numer zlecenia:")},
        {&TfMain::IMagazyn,
         "Szczegóły dotyczące stanu magazynowego zasobu",
         {{"Nazwa zasobu:", "fCZESC"},
          {"Ilość - stan magazynowy:", "fILOSC"},
          {"Przypomnij przy stanie:", "fPRZYPOMNIJ"},
          {"Inne:", "fUWAGI"}}},
        {&TfMain::slOsobowa,
         "Dane pracownika",
         {{"Numer ewidencyjny:", "fNREW"},
          {"Nazwisko i imię:", "fNAZWISKO fIMIE"},
          {"Adres:", "fADRES"},
          {"Numer domu:", "fNUMER"},
          {"Miasto:", "fMIASTO"},
          {"Kod pocztowy:", "fKOD"},
          {"Kraj:", "fKRAJ"},
          {"Telefon (-y):", "fTELEFON"},
          {"Adres kontaktowy:", "fKONTAKT"},
          {"Inne:", "fUWAGI"}}},
    };
    return layouts;
}

// The text a control shows; a ticked box "TAK", an unticked one "NIE".
QString ShownText(const QWidget* Control) {
    if (!Control)
        return {};
    if (const auto* box = qobject_cast<const QCheckBox*>(Control))
        return Translate(box->isChecked() ? QStringLiteral("TAK") : QStringLiteral("NIE"));
    if (const auto* combo = qobject_cast<const QComboBox*>(Control))
        return combo->currentText();
    if (const auto* masked = qobject_cast<const ui::MaskedEdit*>(Control))
        return masked->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(Control))
        return edit->text();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(Control))
        return memo->toPlainText();
    if (const auto* label = qobject_cast<const QLabel*>(Control))
        return label->text();
    return {};
}

QString SourceText(const TfMain& Main, const TeditorBase& Dialog, const Tregister& Register,
                   const QString& Source) {
    if (Source == QLatin1String("*"))
        return QStringLiteral("****");
    if (Source.startsWith(QLatin1Char('@')))
        return myDataBase->Query(Register.Data->List.Name).fieldByName(Source.mid(1)).displayText();
    if (Source.startsWith(QLatin1Char('^')))
        return ShownText(Main.findChild<QWidget*>(Source.mid(1)));
    return ShownText(Dialog.findChild<QWidget*>(Source));
}

QString PrintedLine(const TfMain& Main, const TeditorBase& Dialog, const Tregister& Register,
                    const TprintLine& Line) {
    QStringList values;
    for (const QString& source : Line.Value.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        values << SourceText(Main, Dialog, Register, source);
    const QString value = values.join(Translate(Line.Joint));
    if (!Line.Caption.isEmpty()) {
        // A rate set names only the vehicle kinds it has controls for.
        const auto* caption = Dialog.findChild<QLabel*>(Line.Caption);
        if (!caption || !Dialog.findChild<QWidget*>(Line.Value))
            return {};
        return caption->text() + QStringLiteral(": ") + value;
    }
    const QString label = Translate(Line.Label);
    return Line.Value.isEmpty() ? label : label + QLatin1Char(' ') + value;
}

const Tregister* ListRegisterInView(const TfMain& Main) {
    const Tregister* r = RegisterOfPage(Main, Main.VisiblePage());
    if (!r || !r->Editor || !r->Editor->Dialog || !r->Editor->Dialog() ||
        myDataBase->Query(r->Data->List.Name).isEmpty())
        return nullptr;
    return r;
}

// Edit mode again however the preview ends (its OK, Esc, the close box, an error).
class TreadOnlyView {
public:
    explicit TreadOnlyView(QWidget& Dialog) : Dialog(Dialog) { SetDialogEditable(Dialog, false); }
    ~TreadOnlyView() { SetDialogEditable(Dialog, true); }
    TreadOnlyView(const TreadOnlyView&) = delete;
    TreadOnlyView& operator=(const TreadOnlyView&) = delete;

private:
    QWidget& Dialog;
};

} // namespace

TrecordPrintout RecordPrintout(const TfMain& Main, const Tregister& Register) {
    const auto layout = std::find_if(PrintLayouts().cbegin(), PrintLayouts().cend(),
                                     [&Register](const TprintLayout& l) { return l.Page == Register.Page; });
    if (layout == PrintLayouts().cend() || !Register.Editor || !Register.Editor->Dialog)
        return {};
    const TeditorBase& dialog = *Register.Editor->Dialog();
    QStringList lines;
    for (const TprintLine& line : layout->Lines)
        lines << PrintedLine(Main, dialog, Register, line);
    return {Translate(layout->Title), lines.join(QLatin1Char('\r'))};
}

void TfMain::InitPreview() {
    connect(SBPodglad, &QAbstractButton::clicked, this, &TfMain::SBPodgladClick);
    connect(SBDrukuj, &QAbstractButton::clicked, this, &TfMain::SBDrukujClick);
}

void TfMain::SBPodgladClick() {
    const Tregister* record = ListRegisterInView(*this);
    if (!record)
        return;
    LoadRecordDialog(*this, *record);
    TeditorBase& dialog = *record->Editor->Dialog();
    const TreadOnlyView view(dialog);
    ui::host().execModal(dialog);
}

void TfMain::SBDrukujClick() {
    DMRaporty->PrintTitle.clear();
    DMRaporty->PrintText.clear();
    const Tregister* record = ListRegisterInView(*this);
    if (!record)
        return;
    LoadRecordDialog(*this, *record);
    const TrecordPrintout printout = RecordPrintout(*this, *record);
    DMRaporty->PrintTitle = printout.Title;
    DMRaporty->PrintText = printout.Text;
    LaunchReport(DMRaporty->frDrukujPozycje, QStringLiteral("drukuj_pozycje"), *this);
}
