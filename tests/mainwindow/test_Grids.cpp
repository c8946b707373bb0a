// The columns of the 22 list grids: the report and chart modules read them by position, so field, title
// and order are checked against the interface; and no column may name a field its list does not have.

#include "MainWindowFixture.h"

#include "platform/ui/DBGrid.h"

#include <QFontMetrics>

namespace {

// Each grid as "FIELD=Title" pairs in column order; a pair without a title shows the field name.
const std::pair<const char*, const char*> ExpectedColumns[] = {
    {"PojazdyGrid", "LP=Lp|NRREJ=Nr Rej.|MARKA=Marka|POJEMNOSC=Poj. (w cm3)|COPIS=Rodzaj pojazdu|"
                    "NAZWISKO=Kierowca|DATAPRZE=Nast. przegląd|DATAAC=Data AC|DATAOC=Data OC|ROCZNIK=Rocznik|"
                    "NREW=Właściciel|NREWID=ID|FLOTA=Nr Floty|OSTATUS=Status"},
    {"stawkiGrid", "DATAOD=Obow. od dnia|LW900=Poniżej 900 cm3|GT900=Powyżej 900 cm3|MOTOCYKL=Motocykl|"
                   "MOTOROWER=Motorower|RDPOJ5=Inne|RDPOJ6=Inne|RDPOJ7=Inne|RDPOJ8=Inne|RDPOJ9=Inne|"
                   "RDPOJ10=Inne|RDPOJ11=Inne|RDPOJ12=Inne|RDPOJ13=Inne|RDPOJ14=Inne|RDPOJ15=Inne|"
                   "RDPOJ16=Inne|RDPOJ17=Inne|RDPOJ18=Inne|RDPOJ19=Inne|RDPOJ20=Inne"},
    {"osobowaGrid",
     "NREW=Nr ewid.|NAZWISKO=Nazwisko|ADRES=Adres|KOD=Kod poczt.|MIASTO=Miasto|TELEFON=Telefon"},
    {"WyposazenieGrid",
     "DATA=Data|NRREJ=Nr rej.|MARKA=Marka|RODZAJ=Rodzaj wyposażenia|TERMIN=Termin|OPIS=Opis|"
     "UWAGI=Inne"},
    {"DokumentyGrid",
     "DATA=Data|RODZAJ=Rodzaj dokumentu|NUMER=Nr dokumentu|NAZWA=Nazwa dokumentu|NRREJ=Nr rej.|"
     "MARKA=Marka|TERMIN=Termin|OPIS=Opis|UWAGI=Inne"},
    {"OponyGrid", "MAGAZYN=Mag.?|NREWID=Nr ewid.|MARKA=Marka|RODZAJO=Rodzaj|ROZMIARO=Rozmiar|POJAZD=Pojazd|"
                  "DATAZAKUPU=Data zak.|NETTO=Netto|VAT=VAT|BRUTTO=Brutto"},
    {"szkodyGrid", "DATA=Data|NRREJ=Nr Rej.|MARKA=Marka|OPIS=Opis szkody|NAZWISKO=Kierowca|UWAGI=Inne|"
                   "LICZNIK=Stan licznika"},
    {"NaprawyGrid", "DONE=Wyk.?|DATA=Data|NRREJ=Nr Rej.|MARKA=Marka|OPIS=Opis naprawy|NAZWISKO=Kierowca|"
                    "UWAGI=Inne|LICZNIK=Stan licznika"},
    {"magazynGrid", "CZESC=Nazwa części|ILOSC=Ilość|PRZYPOMNIJ=Przypomnij|UWAGI=Inne"},
    {"ZuzycieGrid", "DATA=Data|BAK=Litrów w baku|TANKOWANIE=Zatankowano|LICZNIK=Stan licznika|"
                    "ZUZYCIE=Zużycie l / 100 km"},
    {"zuzycieKmGrid", "DATA=Data|LICZNIK=Stan licznika|PRZEBIEG=Przejechano km|TANKOWANIE=Spalono paliwa l|"
                      "ZUZYCIE=Zużycie l / 100 km"},
    {"zuzycieMthGrid", "DATA=Data|LICZNIK=Stan licznika|PRZEBIEG=Przepracowano h|TANKOWANIE=Spalono paliwa l|"
                       "ZUZYCIE=Zużycie l / 1 Mth"},
    {"CenyPaliwGrid", "PALIWO=Rodzaj paliwa|DATA=Data|MIEJSCE=Miejsce|BRUTTO=Cena brutto"},
    {"TerminarzGrid", "DATAOD=Data od|DATADO=Data do|RODZAJ=Rodzaj terminu|POJAZD=Pojazd|OSOBA=Osoba|"
                      "KONTRAHENT=Kontrahent"},
    {"przebiegiGrid", "DATA=Data|NRREJ=Nr rej.|MARKA=Marka|LICZNIK=Stan licznika|UWAGI=Uwagi"},
    {"HarmonogramGrid", "NRKARTY=Nr karty|DATAWYST=Data wyst.|NRREJ=Nr Rej.|MARKA=Marka|NAZWISKO=Kierowca|"
                        "CELWYJAZDU=Cel wyjazdu|TRASA=Trasa|GODZSUMA=Czas pracy|UWAGI=Inne"},
    {"PrzejazdyGrid", "DATA=Data|NRREJ=Nr Rej.|MARKA=Marka|OPIS=Rodzaj pojazdu|POJEMNOSC=Poj. (w cm3)|"
                      "STAWKA=Stawka|ODLEGLOSC=Dł. (w km)|KWOTA=Kwota|TRASA=Trasa|CELWYJAZDU=Cel wyjazdu|"
                      "NAZWISKO=Kierowca"},
    {"KosztyGrid", "DATA=Data|NRREJ=Nr Rej.|MARKA=Marka|RODZWYD=Rodzaj wydatku|NAZWATOWAR=Nazwa Towaru|"
                   "NRDOKUMENT=Nr dokumentu|WARTNETTO=Netto|WARTVAT=VAT|WARTBRUTTO=Brutto|CZYVAT=Czy VAT?|"
                   "NAZWISKO=Kierowca|IDKARTY=ID karty paliwowej|UWAGI=Ilość towaru / inne|ISFUEL=Paliwo?|"
                   "FUEL=Ilość paliwa|OPIS=CK|NRKARTY=Karta drogowa"},
    {"KDrogoweGrid", "NRKARTY=Nr karty|DATAWYST=Data wyst.|NRREJ=Nr Rej.|MARKA=Marka|NAZWISKO=Kierowca|"
                     "CELWYJAZDU=Cel wyjazdu|TRASA=Trasa|GODZSUMA=Czas pracy|UWAGI=Inne"},
    {"KartyPaliwoweGrid", "IDKARTY=ID karty|NAZWA=Nazwa|NAZWISKO=Kierowca|NRREJ=Nr rej.|MARKA=Marka|"
                          "TERMIN=Termin|STACJA=Stacja|WWW=Adres WWW|EMAIL=Email|UWAGI=Inne"},
    {"ZleceniaGrid", "NRDOKUMENTU=Nr zlec.|DATAOD=Data od|DATADO=Data do|RODZAJPRACO=Rodzaj|POJAZD=Pojazd|"
                     "OSOBA=Pracownik"},
    {"RozliczeniaGrid",
     "NRDOKUMENTU=Nr dokum.|DATAOD=Data od|DATADO=Data do|RODZAJPRACO=Rodzaj|POJAZD=Pojazd|"
     "GODZINY=Il. godzin|STAWKA=Stawka|WARTOSC=Wartość"},
};

QString Shown(const ui::DBGrid& grid) {
    QStringList pairs;
    for (int c = 0; c < grid.model()->columnCount(); ++c)
        pairs << grid.columns()[c].fieldName + QLatin1Char('=') +
                     grid.model()->headerData(c, Qt::Horizontal).toString();
    return pairs.join(QLatin1Char('|'));
}

} // namespace

TEST_F(MainWindowTest, EveryGridShowsItsColumnsInTheFixedOrder) {
    const QList<ui::DBGrid*> grids = window->ListGrids();
    ASSERT_EQ(grids.size(), int(std::size(ExpectedColumns)));
    for (int i = 0; i < grids.size(); ++i) {
        SCOPED_TRACE(ExpectedColumns[i].first);
        EXPECT_EQ(grids[i]->objectName(), QString::fromLatin1(ExpectedColumns[i].first));
        EXPECT_EQ(Shown(*grids[i]), QString::fromUtf8(ExpectedColumns[i].second));
        EXPECT_EQ(grids[i]->contextMenuPolicy(), Qt::CustomContextMenu);
    }
    // The road-card list feeds both road-card grids.
    EXPECT_EQ(window->HarmonogramGrid->dataSource(), window->KDrogoweGrid->dataSource());
}

TEST_F(MainWindowTest, RateGridColumnsNameFieldsOfTheRateList) {
    dm->OpenList(QStringLiteral("DBFStawki"));
    ASSERT_GT(dm->Query(QStringLiteral("DBFStawki")).recordCount(), 0);
    for (int c = 0; c < window->stawkiGrid->model()->columnCount(); ++c)
        EXPECT_NE(window->stawkiGrid->columnField(c), nullptr) << c;
}

// An inventory number fits its column, so two sets of tyres never look alike.
TEST_F(MainWindowTest, InventoryNumbersFitTheirColumn) {
    const QFontMetrics metrics(window->OponyGrid->font());
    EXPECT_GE(window->OponyGrid->columnWidth(1),
              metrics.horizontalAdvance(QStringLiteral("OP/2025/00012")) + 8);
}
