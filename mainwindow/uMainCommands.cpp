// The commands that work on the list in view as it stands: Delete, Search with its find dialog, and the
// totals into the totals window.

#include "mainwindow/uMain.h"

#include "core/uDataBase.h"
#include "core/uErrorLog.h"
#include "core/uInfoForm.h"
#include "core/uProgramConfig.h"
#include "core/uQuestionForm.h"
#include "core/uResourceTranslator.h"
#include "mainwindow/uFindText.h"
#include "mainwindow/uSumy.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/Locale.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/SpeedButton.h"

#include <QTableWidget>

namespace {

using TopenOf = void (TmyDataBase::*)();

// What Delete and Search need of each register's list page.
struct TlistCommand {
    QWidget* TfMain::*Page;
    engine::Query TmyDataBase::*List;
    TwriteStatement TmyDataBase::*Delete;
    const char* Keys; // key columns of the row, as the delete statement takes them
    bool TextKey;
    TopenOf Open;
    // After the list was reopened (the fuel-log summaries); for vehicles after every answer, so the
    // vehicle filter drops a vehicle that is gone.
    void (TfMain::*Refresh)();
    bool RefreshAlways;
    int DeleteCode;
    // The values Search compares, in order: stored values as the list returns them, and with "@" the
    // values compared as the grid shows them (dates, numbers, computed and joined texts).
    const char* Searched;
};

const TlistCommand ListCommands[] = {
    {&TfMain::pojazdy, &TmyDataBase::DBFpojazdy, &TmyDataBase::DBFDeletePojazdy, "IDPOJAZD", false,
     &TmyDataBase::OpenVehicleList, &TfMain::ReloadVehicleFilter, true, 16,
     "NRREJ MARKA POJEMNOSC COPIS NAZWISKO @DATAPRZE @DATAAC @DATAOC ROCZNIK NREW LP FLOTA NREWID OSTATUS"},
    {&TfMain::SlStawki, &TmyDataBase::DBFStawki, &TmyDataBase::DBFDeleteStawki, "DATAOD", false,
     &TmyDataBase::OpenRateList, nullptr, false, 17, "@DATAOD @LW900 @GT900 @MOTOCYKL @MOTOROWER"},
    {&TfMain::IPrzejazdy, &TmyDataBase::DBFPrzejazdy, &TmyDataBase::DBFDeletePrzejazdy, "IDPRZEJAZD", false,
     &TmyDataBase::OpenTripList, nullptr, false, 18,
     "@DATA NRREJ MARKA OPIS POJEMNOSC @STAWKA @ODLEGLOSC @KWOTA TRASA CELWYJAZDU NAZWISKO"},
    {&TfMain::IKartyDrogowe, &TmyDataBase::DBFKDrogowe, &TmyDataBase::DBFDeleteKDrogowe, "IDDROGOWA", false,
     &TmyDataBase::OpenRoadCardList, nullptr, false, 161303,
     "NRKARTY @DATAWYST NRREJ MARKA NAZWISKO CELWYJAZDU TRASA @GODZSUMA UWAGI"},
    {&TfMain::IKoszty, &TmyDataBase::DBFKoszty, &TmyDataBase::DBFDeleteKoszty, "IDKOSZT", false,
     &TmyDataBase::OpenCostList, nullptr, false, 19,
     "@DATA NRREJ MARKA RODZWYD NAZWATOWAR NRDOKUMENT @WARTNETTO @WARTVAT @WARTBRUTTO @CZYVAT "
     "NAZWISKO IDKARTY UWAGI ISFUEL @FUEL OPIS NRKARTY"},
    {&TfMain::INaprawy, &TmyDataBase::DBFNaprawy, &TmyDataBase::DBFDeleteNaprawy, "IDNAPRAWY", false,
     &TmyDataBase::OpenRepairList, nullptr, false, 20, "@DATA NRREJ MARKA OPIS NAZWISKO UWAGI @LICZNIK"},
    {&TfMain::IMagazyn, &TmyDataBase::DBFMagazyn, &TmyDataBase::DBFDeleteMagazyn, "ID", false,
     &TmyDataBase::OpenStockList, nullptr, false, 151814, "CZESC UWAGI @ILOSC @PRZYPOMNIJ"},
    {&TfMain::slOsobowa, &TmyDataBase::DBFosobowa, &TmyDataBase::DBFDeleteOsobowa, "NREW", true,
     &TmyDataBase::OpenPersonList, nullptr, false, 21, "NREW @NAZWISKO ADRES NUMER KOD MIASTO TELEFON"},
    {&TfMain::IDokumenty, &TmyDataBase::DBFDokumenty, &TmyDataBase::DBFDeleteDokumenty, "IDDOKUMENT", false,
     &TmyDataBase::OpenDocumentList, nullptr, false, 90, "@DATA NRREJ RODZAJ NUMER NAZWA @TERMIN OPIS UWAGI"},
    {&TfMain::ICenyPaliw, &TmyDataBase::DBFCenyPaliw, &TmyDataBase::DBFDeleteCenyPaliw, "ID", false,
     &TmyDataBase::OpenFuelPriceList, nullptr, false, 121827, "PALIWO @DATA MIEJSCE @BRUTTO"},
    {&TfMain::IZuzycie, &TmyDataBase::DBFZuzycie, &TmyDataBase::DBFDeleteZuzycie, "IDPOJAZD DATA", false,
     &TmyDataBase::OpenFuelLog, &TfMain::ShowFuelLogSummary, false, 160,
     "@DATA @BAK @TANKOWANIE @LICZNIK @ZUZYCIE"},
    {&TfMain::IPrzebiegi, &TmyDataBase::DBFPrzebiegi, &TmyDataBase::DBFDeletePrzebiegi, "IDPRZEBIEGI", false,
     &TmyDataBase::OpenOdometerList, nullptr, false, 211923, "@DATA NRREJ MARKA UWAGI @LICZNIK"},
    {&TfMain::ISzkody, &TmyDataBase::DBFSzkody, &TmyDataBase::DBFDeleteSzkody, "IDSZKODY", false,
     &TmyDataBase::OpenDamageList, nullptr, false, 911800, "@DATA NRREJ MARKA OPIS NAZWISKO UWAGI @LICZNIK"},
    {&TfMain::IZuzycieKm, &TmyDataBase::DBFZuzycieKm, &TmyDataBase::DBFDeleteZuzycieKm, "IDPOJAZD DATA",
     false, &TmyDataBase::OpenFuelLogKm, &TfMain::ShowFuelLogKmSummary, false, 992055,
     "@DATA @LICZNIK @PRZEBIEG @TANKOWANIE @ZUZYCIE"},
    {&TfMain::IZuzycieMth, &TmyDataBase::DBFZuzycieMth, &TmyDataBase::DBFDeleteZuzycieMth, "IDPOJAZD DATA",
     false, &TmyDataBase::OpenFuelLogMth, &TfMain::ShowFuelLogMthSummary, false, 912055,
     "@DATA @LICZNIK @PRZEBIEG @TANKOWANIE @ZUZYCIE"},
    {&TfMain::IWyposazenie, &TmyDataBase::DBFwyposazenie, &TmyDataBase::DBFDeleteWyposazenie, "IDWYPOS",
     false, &TmyDataBase::OpenEquipmentList, nullptr, false, 152,
     "@DATA NRREJ RODZAJ MARKA @TERMIN OPIS UWAGI"},
    {&TfMain::ITerminarz, &TmyDataBase::DBFTerminarz, &TmyDataBase::DBFDeleteTerminarz, "IDTERMINU", false,
     &TmyDataBase::OpenScheduleList, nullptr, false, 44001, "@DATAOD @DATADO RODZAJ POJAZD OSOBA KONTRAHENT"},
    {&TfMain::IOpony, &TmyDataBase::DBFOpony, &TmyDataBase::DBFDeleteOpony, "IDOPONY", false,
     &TmyDataBase::OpenTyreList, nullptr, false, 44002,
     "MAGAZYN NREWID MARKA RODZAJO ROZMIARO POJAZD @DATAZAKUPU @NETTO @VAT @BRUTTO"},
    {&TfMain::IRozliczenia, &TmyDataBase::DBFRozliczenia, &TmyDataBase::DBFDeleteRozliczenia, "IDROZLICZENIA",
     false, &TmyDataBase::OpenSettlementList, nullptr, false, 56003,
     "NRDOKUMENTU @DATAOD @DATADO RODZAJPRACO POJAZD @GODZINY @STAWKA @WARTOSC"},
    {&TfMain::IZlecenia, &TmyDataBase::DBFZlecenia, &TmyDataBase::DBFDeleteZlecenia, "IDZLECENIA", false,
     &TmyDataBase::OpenOrderList, nullptr, false, 57004,
     "NRDOKUMENTU @DATAOD @DATADO RODZAJPRACO POJAZD OSOBA"},
    {&TfMain::IKartyPaliwowe, &TmyDataBase::DBFKpaliwowe, &TmyDataBase::DBFDeleteKPaliwowe, "IDKARTY", true,
     &TmyDataBase::OpenFuelCardList, nullptr, false, 95,
     "IDKARTY NAZWA NAZWISKO NRREJ MARKA STACJA @TERMIN WWW EMAIL UWAGI"},
};

const TlistCommand* ListCommandOf(const TfMain& Main, const QWidget* Page) {
    for (const TlistCommand& command : ListCommands)
        if (Main.*command.Page == Page)
            return &command;
    return nullptr;
}

QStringList Words(const char* Text) {
    return QString::fromLatin1(Text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Only a to z become capitals: the search compares other letters as they are.
QString UpperAscii(QString Text) {
    for (QChar& c : Text)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    return Text;
}

// Holds the list still while a command walks it and lets it go on every way out.
class TcontrolsDisabled {
public:
    explicit TcontrolsDisabled(engine::Query& List) : list_(List) { list_.disableControls(); }
    ~TcontrolsDisabled() { list_.enableControls(); }
    TcontrolsDisabled(const TcontrolsDisabled&) = delete;
    TcontrolsDisabled& operator=(const TcontrolsDisabled&) = delete;

private:
    engine::Query& list_;
};

// Moves the list from its current row to the first row one of whose values holds Wanted (already upper
// case; an empty text is held by nothing); false, at the end of the list, when there is none.
bool FindFromCurrentRow(engine::Query& List, const QStringList& Searched, const QString& Wanted) {
    const TcontrolsDisabled still(List);
    for (; !List.eof(); List.next()) {
        if (Wanted.isEmpty())
            continue;
        for (const QString& value : Searched) {
            const bool shown = value.startsWith(QLatin1Char('@'));
            const engine::Field* field = List.findField(shown ? value.mid(1) : value);
            if (field && UpperAscii(shown ? field->displayText() : field->asString()).contains(Wanted))
                return true;
        }
    }
    return false;
}

QString Fixed2(double Value) {
    return ui::NumberEdit::format(Value, 2, ui::decimalSeparator());
}

// The totals of each register's list.
enum class Tcomputed { None, TripAmounts, FuelLogDistance };
struct Ttotals {
    QWidget* TfMain::*Page;
    const char* Caption;
    const char* Titles; // column titles, "|" between them
    engine::Query TmyDataBase::*Query;
    TqueryParam TmyDataBase::*Param; // nullptr: the totals ignore every filter
    int Code;
    Tcomputed Computed; // column 2, which SQL cannot give
};

const Ttotals Totals[] = {
    {&TfMain::pojazdy, "Sumy dla tabeli POJAZDY", "Ilość pojazdów", &TmyDataBase::DBFpojazdySUMA,
     &TmyDataBase::VehicleListParam, 260, Tcomputed::None},
    {&TfMain::IPrzejazdy, "Sumy dla tabeli PRZEJAZDY", "Ilość przejazdów|Przejechanych km|Kwota przejazdów",
     &TmyDataBase::DBFprzejazdySUMA, &TmyDataBase::TripListParam, 261, Tcomputed::TripAmounts},
    {&TfMain::IKoszty, "Sumy dla tabeli KOSZTY", "Ilość kosztów|Netto|VAT|Brutto|Ilość paliwa",
     &TmyDataBase::DBFkosztySUMA, &TmyDataBase::CostListParam, 262, Tcomputed::None},
    {&TfMain::IKartyDrogowe, "Sumy dla tabeli KARTY DROGOWE", "Ilość kart|Kilometrów|Czas pracy",
     &TmyDataBase::DBFKDrogoweSUMA, &TmyDataBase::RoadCardListParam, 161232, Tcomputed::None},
    {&TfMain::INaprawy, "Sumy dla tabeli NAPRAW", "Ilość napraw", &TmyDataBase::DBFnaprawySUMA,
     &TmyDataBase::RepairListParam, 263, Tcomputed::None},
    {&TfMain::IMagazyn, "Sumy dla tabeli MAGAZYN", "Ilość danych", &TmyDataBase::DBFMagazynSUMA,
     &TmyDataBase::StockListParam, 151818, Tcomputed::None},
    {&TfMain::slOsobowa, "Sumy dla tabeli KARTOTEKA OSOBOWA", "Ilość osób", &TmyDataBase::DBFosobowaSUMA,
     &TmyDataBase::PersonListParam, 264, Tcomputed::None},
    {&TfMain::SlStawki, "Sumy dla tabeli STAWKI", "Ilość zapisów", &TmyDataBase::DBFstawkiSUMA, nullptr, 806,
     Tcomputed::None},
    {&TfMain::ISzkody, "Sumy dla tabeli SZKODY", "Ilość szkód|Netto|VAT|Brutto", &TmyDataBase::DBFSzkodySUMA,
     &TmyDataBase::DamageListParam, 911802, Tcomputed::None},
    {&TfMain::IPrzebiegi, "Sumy dla tabeli PRZEBIEGI", "Ilość zapisów", &TmyDataBase::DBFPrzebiegiSUMA,
     &TmyDataBase::OdometerListParam, 311928, Tcomputed::None},
    {&TfMain::ICenyPaliw, "Sumy dla tabeli Ceny Paliw", "Ilość zapisów", &TmyDataBase::DBFCenyPaliwSUMA,
     &TmyDataBase::FuelPriceListParam, 121817, Tcomputed::None},
    {&TfMain::IZuzycie, "Sumy dla tabeli ZUŻYCIE PALIWA", "Ilość wpisów|Zatankowano l.|Przejechano km.",
     &TmyDataBase::DBFzuzycieSUMA, &TmyDataBase::FuelLogParam, 265, Tcomputed::FuelLogDistance},
    {&TfMain::IZuzycieKm, "Sumy dla tabeli ZUŻYCIE PALIWA - przebieg",
     "Ilość wpisów|Zużyto l.|Przejechano km.", &TmyDataBase::DBFZuzycieKmSUMA, &TmyDataBase::FuelLogKmParam,
     922058, Tcomputed::None},
    {&TfMain::IZuzycieMth, "Sumy dla tabeli ZUŻYCIE PALIWA - motogodziny",
     "Ilość wpisów|Zużyto l.|przepracowano h", &TmyDataBase::DBFZuzycieMthSUMA, &TmyDataBase::FuelLogMthParam,
     922059, Tcomputed::None},
    {&TfMain::IDokumenty, "Sumy dla tabeli DOKUMENTY", "Ilość dokumentów", &TmyDataBase::DBFdokumentySUMA,
     &TmyDataBase::DocumentListParam, 266, Tcomputed::None},
    {&TfMain::IWyposazenie, "Sumy dla tabeli WYPOSAŻENIE", "Ilość wyposażenia",
     &TmyDataBase::DBFwyposazenieSUMA, &TmyDataBase::EquipmentListParam, 267, Tcomputed::None},
    {&TfMain::IKartyPaliwowe, "Sumy dla tabeli KARTY PALIWOWE", "Ilość kart", &TmyDataBase::DBFkpaliwoweSUMA,
     &TmyDataBase::FuelCardListParam, 268, Tcomputed::None},
    {&TfMain::ITerminarz, "Sumy dla tabeli TERMINARZ", "Ilość terminów", &TmyDataBase::DBFTerminarzSUMA,
     &TmyDataBase::ScheduleListParam, 44005, Tcomputed::None},
    {&TfMain::IOpony, "Sumy dla tabeli OPONY", "Ilość opon|Netto|VAT|Brutto", &TmyDataBase::DBFOponySUMA,
     &TmyDataBase::TyreListParam, 44006, Tcomputed::None},
    {&TfMain::IRozliczenia, "Sumy dla tabeli ROZLICZENIA", "Ilość rekordów|Przepracow. godzin|Koszt pracy",
     &TmyDataBase::DBFRozliczeniaSUMA, &TmyDataBase::SettlementListParam, 56010, Tcomputed::None},
    {&TfMain::IZlecenia, "Sumy dla tabeli ZLECENIA", "Ilość zleceń", &TmyDataBase::DBFZleceniaSUMA,
     &TmyDataBase::OrderListParam, 44011, Tcomputed::None},
};

// Fills the totals query's filter lines from the list's view state and opens it.
void OpenTotals(engine::Query& Query, const TqueryParam* Param) {
    Query.close();
    if (Param) {
        const QString fragments[] = {Param->VehicleFilter,  Param->PeriodFilter,     Param->ReportFilter,
                                     Param->FuelOnlyFilter, Param->CostCentreFilter, Param->RoadCardFilter};
        // The cost totals take the cost page's own three filters as well.
        const int lines = Param == &myDataBase->CostListParam ? 6 : 3;
        for (int i = 0; i < lines; ++i)
            Query.setLine(1 + i, fragments[i]);
        if (engine::Param* v = Query.findParam(QStringLiteral("VehicleValue")))
            v->setAsString(Param->VehicleValue);
        if (engine::Param* r = Query.findParam(QStringLiteral("ReportValue")))
            r->setAsString(Param->ReportValue);
    }
    Query.open();
}

// The sum of the amounts the trip list shows; an amount that is no number does not count.
double TripAmountSum() {
    engine::Query& trips = myDataBase->DBFPrzejazdy;
    double sum = 0;
    if (trips.isEmpty())
        return sum;
    const qint64 current = trips.fieldByName(QStringLiteral("IDPRZEJAZD")).asInteger();
    {
        const TcontrolsDisabled still(trips);
        for (trips.first(); !trips.eof(); trips.next()) {
            bool ok = false;
            const double amount = ui::NumberEdit::parse(
                myDataBase->TripAmountGetText(trips.fieldByName(QStringLiteral("KWOTA"))), &ok);
            if (ok)
                sum += amount;
        }
    }
    myDataBase->LocateTrip(current);
    return sum;
}

// The distance between the first and the last odometer reading of the continuous fuel log.
double FuelLogDistance() {
    engine::Query& log = myDataBase->DBFZuzycie;
    if (log.isEmpty())
        return 0;
    const int date = int(log.fieldByName(QStringLiteral("DATA")).asInteger());
    const qint64 vehicle = log.fieldByName(QStringLiteral("IDPOJAZD")).asInteger();
    double distance = 0;
    {
        const TcontrolsDisabled still(log);
        log.last();
        distance = log.fieldByName(QStringLiteral("LICZNIK")).asFloat();
        log.first();
        distance -= log.fieldByName(QStringLiteral("LICZNIK")).asFloat();
    }
    myDataBase->LocateFuelLogEntry(date, vehicle);
    return distance;
}

} // namespace

void TfMain::InitCommands() {
    FindText = new TFindText(this);
    connect(FindText, &TFindText::Find, this, &TfMain::FindTextFind);
    connect(SBUsun, &QAbstractButton::clicked, this, &TfMain::SBUsunClick);
    connect(SBSzukaj, &QAbstractButton::clicked, this, &TfMain::SBSzukajClick);
    connect(SBSuma, &QAbstractButton::clicked, this, &TfMain::SBSumaClick);
}

// --- delete

void TfMain::SBUsunClick() {
    const TlistCommand* command = ListCommandOf(*this, VisiblePage());
    if (!command)
        return;
    engine::Query& list = myDataBase->*command->List;
    if (list.isEmpty())
        return;
    bool deleted = false;
    if (!ProgramConfig.pytajPrzedKasowaniem ||
        questionForm->Ask(Translate(QStringLiteral("Pytanie")),
                          Translate(QStringLiteral("Czy napewno usunąć zaznaczoną pozycję?")))) {
        TwriteStatement& statement = myDataBase->*command->Delete;
        try {
            for (const QString& key : Words(command->Keys)) {
                const engine::Field& field = list.fieldByName(key);
                if (command->TextKey)
                    statement.SetKeyText(key, field.asString());
                else
                    statement.SetKeyInt(key, field.asInteger());
            }
            statement.Run();
            deleted = true;
        } catch (const engine::EngineError& e) {
            ShowDatabaseError(e.message(), true, command->DeleteCode);
        }
    }
    if (deleted)
        (myDataBase->*command->Open)();
    if (command->Refresh && (deleted || command->RefreshAlways))
        (this->*command->Refresh)();
}

// --- search

void TfMain::SBSzukajClick() {
    if (const TlistCommand* command = ListCommandOf(*this, VisiblePage()))
        (myDataBase->*command->List).first();
    FFirstSearch = true;
    FindText->Execute();
}

void TfMain::FindTextFind() {
    const TlistCommand* command = ListCommandOf(*this, VisiblePage());
    if (!command)
        return;
    engine::Query& list = myDataBase->*command->List;
    if (list.eof())
        return;
    if (FFirstSearch)
        FFirstSearch = false;
    else
        list.next();
    if (FindFromCurrentRow(list, Words(command->Searched), UpperAscii(FindText->FindText())))
        return;
    list.first();
    infoForm->ShowInfo(Translate(QStringLiteral("Informacja")),
                       Translate(QStringLiteral("Podany tekst nie został znaleziony lub dotarto do ostatniej "
                                                "pozycji tabeli. Spróbuj przeszukać listę od początku.")));
}

// --- totals

void TfMain::SBSumaClick() {
    fSumy->setWindowTitle(
        Translate(QStringLiteral("Włącz odpowiednią tabelę i ponownie kliknij \"Przelicz sumy\"")));
    fSumy->SetCell(0, 0, QString());
    fSumy->SetCell(0, 1, QString());
    fSumy->SumyGrid->setColumnCount(1);

    const QWidget* page = VisiblePage();
    const Ttotals* totals = nullptr;
    for (const Ttotals& t : Totals)
        if (this->*t.Page == page)
            totals = &t;
    if (totals) {
        fSumy->setWindowTitle(Translate(QString::fromUtf8(totals->Caption)));
        const QStringList titles = QString::fromUtf8(totals->Titles).split(QLatin1Char('|'));
        fSumy->SumyGrid->setColumnCount(int(titles.size()));
        for (int column = 0; column < titles.size(); ++column) {
            fSumy->SetCell(column, 0, Translate(titles[column]));
            fSumy->SetCell(column, 1, QString());
        }
        engine::Query& query = myDataBase->*totals->Query;
        bool opened = false;
        try {
            OpenTotals(query, totals->Param ? &(myDataBase->*totals->Param) : nullptr);
            fSumy->SetCell(0, 1, query.field(0).asString());
            for (int column = 1; column < query.fieldCount(); ++column)
                fSumy->SetCell(column, 1, Fixed2(query.field(column).asFloat()));
            opened = true;
        } catch (const engine::EngineError& e) {
            ShowDatabaseError(e.message(), true, totals->Code);
        }
        if (opened && totals->Computed != Tcomputed::None) {
            const bool trips = totals->Computed == Tcomputed::TripAmounts;
            try {
                fSumy->SetCell(2, 1, Fixed2(trips ? TripAmountSum() : FuelLogDistance()));
            } catch (const engine::EngineError& e) {
                ShowDatabaseError(e.message(), true, trips ? 290 : 291);
            }
        }
    }
    fSumy->show();
    fSumy->raise();
}
