// The 22 list grids of the main window. The report and chart modules read values from these grids by
// column position, so the order of each column table is part of their interface.

#include "mainwindow/uMain.h"

#include "core/uDataBase.h"
#include "editors/uKPaliwowe.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"

#include <QSet>

#include <algorithm>

namespace {

struct TgridDefinition {
    ui::DBGrid* TfMain::*Grid;
    const char* Name;
    engine::DataSource TmyDataBase::*Source;
    QList<ui::GridColumn> Columns;
};

// Widths by what a column holds; everything else is a text of middling length.
int ColumnWidth(const QString& field) {
    static const QSet<QString> dates{"DATA",   "DATAOD",     "DATADO", "DATAPRZE", "DATAAC",
                                     "DATAOC", "DATAZAKUPU", "TERMIN", "DATAWYST"};
    static const QSet<QString> flags{"DONE", "MAGAZYN", "CZYVAT", "ISFUEL", "LP", "ROCZNIK", "NREWID"};
    static const QSet<QString> numbers{"POJEMNOSC",  "NETTO",      "VAT",        "BRUTTO",   "WARTNETTO",
                                       "WARTVAT",    "WARTBRUTTO", "FUEL",       "LICZNIK",  "ILOSC",
                                       "PRZYPOMNIJ", "BAK",        "TANKOWANIE", "ZUZYCIE",  "PRZEBIEG",
                                       "STAWKA",     "ODLEGLOSC",  "KWOTA",      "GODZSUMA", "GODZINY",
                                       "WARTOSC",    "LW900",      "GT900",      "MOTOCYKL", "MOTOROWER"};
    static const QSet<QString> wide{"OPIS", "UWAGI", "TRASA", "NAZWATOWAR", "ADRES", "POJAZD", "CZESC"};
    static const QSet<QString> names{"MARKA",  "NAZWISKO",   "OSOBA",  "COPIS",      "NREW",
                                     "NAZWA",  "CELWYJAZDU", "RODZAJ", "KONTRAHENT", "MIEJSCE",
                                     "STACJA", "EMAIL",      "WWW"};
    if (field == QLatin1String("LP"))
        return 40;
    if (dates.contains(field))
        return 84;
    if (flags.contains(field))
        return 62;
    if (numbers.contains(field) || field.startsWith(QLatin1String("RDPOJ")))
        return 92;
    if (field == QLatin1String("NRREJ"))
        return 86;
    if (wide.contains(field))
        return 200;
    if (names.contains(field))
        return 170;
    return 130;
}

QList<ui::GridColumn> Columns(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    QList<ui::GridColumn> columns;
    for (const auto& [field, title] : pairs) {
        const QString name = QString::fromLatin1(field);
        columns.append({name, QString::fromUtf8(title), ColumnWidth(name)});
    }
    return columns;
}

QList<ui::GridColumn> RateColumns() {
    QList<ui::GridColumn> columns = Columns({{"DATAOD", "Obow. od dnia"},
                                             {"LW900", "Poniżej 900 cm3"},
                                             {"GT900", "Powyżej 900 cm3"},
                                             {"MOTOCYKL", "Motocykl"},
                                             {"MOTOROWER", "Motorower"}});
    for (int kind = 5; kind <= 20; ++kind) {
        const QString name = QStringLiteral("RDPOJ") + QString::number(kind);
        columns.append({name, QStringLiteral("Inne"), ColumnWidth(name)});
    }
    return columns;
}

QList<ui::GridColumn> RoadCardColumns() {
    return Columns({{"NRKARTY", "Nr karty"},
                    {"DATAWYST", "Data wyst."},
                    {"NRREJ", "Nr Rej."},
                    {"MARKA", "Marka"},
                    {"NAZWISKO", "Kierowca"},
                    {"CELWYJAZDU", "Cel wyjazdu"},
                    {"TRASA", "Trasa"},
                    {"GODZSUMA", "Czas pracy"},
                    {"UWAGI", "Inne"}});
}

const QList<TgridDefinition>& GridDefinitions() {
    static const QList<TgridDefinition> grids{
        {&TfMain::PojazdyGrid, "PojazdyGrid", &TmyDataBase::DSPojazdy,
         Columns({{"LP", "Lp"},
                  {"NRREJ", "Nr Rej."},
                  {"MARKA", "Marka"},
                  {"POJEMNOSC", "Poj. (w cm3)"},
                  {"COPIS", "Rodzaj pojazdu"},
                  {"NAZWISKO", "Kierowca"},
                  {"DATAPRZE", "Nast. przegląd"},
                  {"DATAAC", "Data AC"},
                  {"DATAOC", "Data OC"},
                  {"ROCZNIK", "Rocznik"},
                  {"NREW", "Właściciel"},
                  {"NREWID", "ID"},
                  {"FLOTA", "Nr Floty"},
                  {"OSTATUS", "Status"}})},
        {&TfMain::stawkiGrid, "stawkiGrid", &TmyDataBase::DSStawki, RateColumns()},
        {&TfMain::osobowaGrid, "osobowaGrid", &TmyDataBase::DSosobowa,
         Columns({{"NREW", "Nr ewid."},
                  {"NAZWISKO", "Nazwisko"},
                  {"ADRES", "Adres"},
                  {"KOD", "Kod poczt."},
                  {"MIASTO", "Miasto"},
                  {"TELEFON", "Telefon"}})},
        {&TfMain::WyposazenieGrid, "WyposazenieGrid", &TmyDataBase::DSwyposazenie,
         Columns({{"DATA", "Data"},
                  {"NRREJ", "Nr rej."},
                  {"MARKA", "Marka"},
                  {"RODZAJ", "Rodzaj wyposażenia"},
                  {"TERMIN", "Termin"},
                  {"OPIS", "Opis"},
                  {"UWAGI", "Inne"}})},
        {&TfMain::DokumentyGrid, "DokumentyGrid", &TmyDataBase::DSDokumenty,
         Columns({{"DATA", "Data"},
                  {"RODZAJ", "Rodzaj dokumentu"},
                  {"NUMER", "Nr dokumentu"},
                  {"NAZWA", "Nazwa dokumentu"},
                  {"NRREJ", "Nr rej."},
                  {"MARKA", "Marka"},
                  {"TERMIN", "Termin"},
                  {"OPIS", "Opis"},
                  {"UWAGI", "Inne"}})},
        {&TfMain::OponyGrid, "OponyGrid", &TmyDataBase::DSOpony,
         Columns({{"MAGAZYN", "Mag.?"},
                  {"NREWID", "Nr ewid."},
                  {"MARKA", "Marka"},
                  {"RODZAJO", "Rodzaj"},
                  {"ROZMIARO", "Rozmiar"},
                  {"POJAZD", "Pojazd"},
                  {"DATAZAKUPU", "Data zak."},
                  {"NETTO", "Netto"},
                  {"VAT", ""},
                  {"BRUTTO", "Brutto"}})},
        {&TfMain::szkodyGrid, "szkodyGrid", &TmyDataBase::DSSzkody,
         Columns({{"DATA", "Data"},
                  {"NRREJ", "Nr Rej."},
                  {"MARKA", "Marka"},
                  {"OPIS", "Opis szkody"},
                  {"NAZWISKO", "Kierowca"},
                  {"UWAGI", "Inne"},
                  {"LICZNIK", "Stan licznika"}})},
        {&TfMain::NaprawyGrid, "NaprawyGrid", &TmyDataBase::DSNaprawy,
         Columns({{"DONE", "Wyk.?"},
                  {"DATA", "Data"},
                  {"NRREJ", "Nr Rej."},
                  {"MARKA", "Marka"},
                  {"OPIS", "Opis naprawy"},
                  {"NAZWISKO", "Kierowca"},
                  {"UWAGI", "Inne"},
                  {"LICZNIK", "Stan licznika"}})},
        {&TfMain::magazynGrid, "magazynGrid", &TmyDataBase::DSMagazyn,
         Columns({{"CZESC", "Nazwa części"},
                  {"ILOSC", "Ilość"},
                  {"PRZYPOMNIJ", "Przypomnij"},
                  {"UWAGI", "Inne"}})},
        {&TfMain::ZuzycieGrid, "ZuzycieGrid", &TmyDataBase::DSZuzycie,
         Columns({{"DATA", "Data"},
                  {"BAK", "Litrów w baku"},
                  {"TANKOWANIE", "Zatankowano"},
                  {"LICZNIK", "Stan licznika"},
                  {"ZUZYCIE", "Zużycie l / 100 km"}})},
        {&TfMain::zuzycieKmGrid, "zuzycieKmGrid", &TmyDataBase::DSZuzycieKm,
         Columns({{"DATA", "Data"},
                  {"LICZNIK", "Stan licznika"},
                  {"PRZEBIEG", "Przejechano km"},
                  {"TANKOWANIE", "Spalono paliwa l"},
                  {"ZUZYCIE", "Zużycie l / 100 km"}})},
        {&TfMain::zuzycieMthGrid, "zuzycieMthGrid", &TmyDataBase::DSZuzycieMth,
         Columns({{"DATA", "Data"},
                  {"LICZNIK", "Stan licznika"},
                  {"PRZEBIEG", "Przepracowano h"},
                  {"TANKOWANIE", "Spalono paliwa l"},
                  {"ZUZYCIE", "Zużycie l / 1 Mth"}})},
        {&TfMain::CenyPaliwGrid, "CenyPaliwGrid", &TmyDataBase::DSCenyPaliw,
         Columns({{"PALIWO", "Rodzaj paliwa"},
                  {"DATA", "Data"},
                  {"MIEJSCE", "Miejsce"},
                  {"BRUTTO", "Cena brutto"}})},
        {&TfMain::TerminarzGrid, "TerminarzGrid", &TmyDataBase::DSTerminarz,
         Columns({{"DATAOD", "Data od"},
                  {"DATADO", "Data do"},
                  {"RODZAJ", "Rodzaj terminu"},
                  {"POJAZD", "Pojazd"},
                  {"OSOBA", "Osoba"},
                  {"KONTRAHENT", "Kontrahent"}})},
        {&TfMain::przebiegiGrid, "przebiegiGrid", &TmyDataBase::DSPrzebiegi,
         Columns({{"DATA", "Data"},
                  {"NRREJ", "Nr rej."},
                  {"MARKA", "Marka"},
                  {"LICZNIK", "Stan licznika"},
                  {"UWAGI", "Uwagi"}})},
        {&TfMain::HarmonogramGrid, "HarmonogramGrid", &TmyDataBase::DSKDrogowe, RoadCardColumns()},
        {&TfMain::PrzejazdyGrid, "PrzejazdyGrid", &TmyDataBase::DSPrzejazdy,
         Columns({{"DATA", "Data"},
                  {"NRREJ", "Nr Rej."},
                  {"MARKA", "Marka"},
                  {"OPIS", "Rodzaj pojazdu"},
                  {"POJEMNOSC", "Poj. (w cm3)"},
                  {"STAWKA", "Stawka"},
                  {"ODLEGLOSC", "Dł. (w km)"},
                  {"KWOTA", "Kwota"},
                  {"TRASA", "Trasa"},
                  {"CELWYJAZDU", "Cel wyjazdu"},
                  {"NAZWISKO", "Kierowca"}})},
        {&TfMain::KosztyGrid, "KosztyGrid", &TmyDataBase::DSKoszty,
         Columns({{"DATA", "Data"},
                  {"NRREJ", "Nr Rej."},
                  {"MARKA", "Marka"},
                  {"RODZWYD", "Rodzaj wydatku"},
                  {"NAZWATOWAR", "Nazwa Towaru"},
                  {"NRDOKUMENT", "Nr dokumentu"},
                  {"WARTNETTO", "Netto"},
                  {"WARTVAT", "VAT"},
                  {"WARTBRUTTO", "Brutto"},
                  {"CZYVAT", "Czy VAT?"},
                  {"NAZWISKO", "Kierowca"},
                  {"IDKARTY", "ID karty paliwowej"},
                  {"UWAGI", "Ilość towaru / inne"},
                  {"ISFUEL", "Paliwo?"},
                  {"FUEL", "Ilość paliwa"},
                  {"OPIS", "CK"},
                  {"NRKARTY", "Karta drogowa"}})},
        {&TfMain::KDrogoweGrid, "KDrogoweGrid", &TmyDataBase::DSKDrogowe, RoadCardColumns()},
        {&TfMain::KartyPaliwoweGrid, "KartyPaliwoweGrid", &TmyDataBase::DSKpaliwowe,
         Columns({{"IDKARTY", "ID karty"},
                  {"NAZWA", "Nazwa"},
                  {"NAZWISKO", "Kierowca"},
                  {"NRREJ", "Nr rej."},
                  {"MARKA", "Marka"},
                  {"TERMIN", "Termin"},
                  {"STACJA", "Stacja"},
                  {"WWW", "Adres WWW"},
                  {"EMAIL", "Email"},
                  {"UWAGI", "Inne"}})},
        {&TfMain::ZleceniaGrid, "ZleceniaGrid", &TmyDataBase::DSZlecenia,
         Columns({{"NRDOKUMENTU", "Nr zlec."},
                  {"DATAOD", "Data od"},
                  {"DATADO", "Data do"},
                  {"RODZAJPRACO", "Rodzaj"},
                  {"POJAZD", "Pojazd"},
                  {"OSOBA", "Pracownik"}})},
        {&TfMain::RozliczeniaGrid, "RozliczeniaGrid", &TmyDataBase::DSRozliczenia,
         Columns({{"NRDOKUMENTU", "Nr dokum."},
                  {"DATAOD", "Data od"},
                  {"DATADO", "Data do"},
                  {"RODZAJPRACO", "Rodzaj"},
                  {"POJAZD", "Pojazd"},
                  {"GODZINY", "Il. godzin"},
                  {"STAWKA", "Stawka"},
                  {"WARTOSC", "Wartość"}})},
    };
    return grids;
}

} // namespace

void TfMain::BuildGrids() {
    for (const TgridDefinition& d : GridDefinitions()) {
        auto* grid = new ui::DBGrid(this);
        grid->setObjectName(QString::fromLatin1(d.Name));
        // No title is cut short.
        QList<ui::GridColumn> columns = d.Columns;
        for (ui::GridColumn& c : columns)
            c.width = std::max(
                c.width,
                grid->fontMetrics().horizontalAdvance(c.title.isEmpty() ? c.fieldName : c.title) + 14);
        grid->setColumns(columns);
        this->*d.Grid = grid;
    }
}

QList<ui::DBGrid*> TfMain::ListGrids() const {
    QList<ui::DBGrid*> grids;
    for (const TgridDefinition& d : GridDefinitions())
        grids.append(this->*d.Grid);
    return grids;
}

void TfMain::BindDataModule() {
    if (!myDataBase)
        return;
    for (const TgridDefinition& d : GridDefinitions())
        (this->*d.Grid)->setDataSource(&(myDataBase->*d.Source));
    filtrCK->setListSource(&myDataBase->DSCK);
    filtrDROGOWA->setListSource(&myDataBase->DSDrogowe);
    fIDKIEROWCY->setListSource(&myDataBase->DSKiero);
    filtrRaportDrogowa->setListSource(&myDataBase->DSDrogowe);
    filtrRaportCk->setListSource(&myDataBase->DSCK);
    fIDKARTY->setListSource(&myDataBase->DSKartyPaliwowe);
    filtrPaliwoTyp->setListSource(&myDataBase->DSRodzajPaliwa);
    if (fKPaliwowe)
        fKPaliwowe->BindDataModule();
}
