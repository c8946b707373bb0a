#include "ReportCompany.h"

using RaportyZmienneTest = ReportCompanyTest;

namespace {

// A text with the system decimal separator for the comma.
QString n(const char* text) {
    return QString::fromUtf8(text).replace(QLatin1Char(','), QLocale().decimalPoint());
}

} // namespace

TEST_F(RaportyZmienneTest, CostReportsPrintTheFuelLineAndSumWhatTheyPrinted) {
    report::Report& costs = openLists(QStringLiteral("koszty_p"));
    engine::Query& list = dm->Query(QStringLiteral("DBFKoszty"));
    ASSERT_EQ(list.recordCount(), 4);
    EXPECT_EQ(valueOf(costs, "ISFUEL"), n("Zakup paliwa: 52,30 l."));
    EXPECT_EQ(valueOf(costs, "NETTO"), n("284,55"));
    EXPECT_EQ(valueOf(costs, "CK"), QStringLiteral("Transport"));
    EXPECT_EQ(valueOf(costs, "NRKARTY"), QStringLiteral("KD/2025/014"));
    // The shared names come after the report's own; a name nobody answers prints empty.
    EXPECT_EQ(valueOf(costs, "FIRMA"), firma.text());
    EXPECT_EQ(valueOf(costs, "NRREJ"), QStringLiteral("WE 1234A, Volkswagen Crafter 2.0 TDI"));
    EXPECT_EQ(valueOf(costs, "NAZWISKO"), QString());
    list.next();
    EXPECT_EQ(valueOf(costs, "ISFUEL"), QString());
    list.next();
    // The car wash has no net value: nothing prints and nothing is added.
    EXPECT_EQ(valueOf(costs, "NETTO"), QString());
    EXPECT_EQ(valueOf(costs, "SNETTO"), n("284,55"));
    // Only the road-card costs add the litres, unrounded.
    EXPECT_EQ(module->RunningSums[4], 0.0);
    report::Report& card = openLists(QStringLiteral("koszty_karta"));
    ASSERT_EQ(list.recordCount(), 1);
    valueOf(card, "ISFUEL");
    EXPECT_DOUBLE_EQ(module->RunningSums[4], 52.3);
    EXPECT_EQ(valueOf(card, "NAZWISKO"), QStringLiteral("Kowalski Jan (ID 01)"));
    // A purchase without a quantity prints no litres.
    exec(QStringLiteral("UPDATE koszty SET FUEL = NULL WHERE ISFUEL = 'T'"));
    report::Report& withoutFuel = openLists(QStringLiteral("koszty_p"));
    EXPECT_EQ(valueOf(withoutFuel, "ISFUEL"), n("Zakup paliwa: 0,00 l."));
}

TEST_F(RaportyZmienneTest, EdgeCasesOfSingleReports) {
    // A fuel log without rows: its first date is still the open end, its last date none.
    dm->Param(QStringLiteral("FuelLogParam")).VehicleFilter = QStringLiteral("AND IDPOJAZD = 2");
    dm->OpenList(QStringLiteral("DBFZuzycie"));
    EXPECT_EQ(valueOf(module->frReport1, "DATAOD"), DateIntToText(99999999, true));
    EXPECT_EQ(valueOf(module->frReport1, "DATADO"), QString());
    EXPECT_EQ(valueOf(module->frReport1, "RODZPAL"), QStringLiteral("Paliwo płynne"));

    report::Report& repairs = openLists(QStringLiteral("naprawy_p"));
    EXPECT_EQ(valueOf(repairs, "DONE"), QStringLiteral("Wykonano"));
    EXPECT_EQ(valueOf(repairs, "LICZTERM"), n("138400,00"));
    dm->Query(QStringLiteral("DBFNaprawy")).next();
    EXPECT_EQ(valueOf(repairs, "DONE"), QString());

    // The lists of all damages name the damage's own vehicle; the vehicle's damages leave it to the shared
    // name, which reads the vehicle list.
    report::Report& damages = openLists(QStringLiteral("szkody"));
    dm->Query(QStringLiteral("DBFSzkody")).last();
    EXPECT_EQ(valueOf(damages, "NRREJ"), QStringLiteral("WPL 7788C, Škoda Octavia 1.5 TSI"));
    EXPECT_EQ(valueOf(module->frReport29, "NRREJ"), QStringLiteral("WE 1234A, Volkswagen Crafter 2.0 TDI"));
    EXPECT_EQ(valueOf(damages, "BRUTTO"), n("1168,50"));

    // The list of road cards computes and sums the distance; the print of one card only formats its own.
    report::Report& cards = openLists(QStringLiteral("kdrogowe"));
    ASSERT_EQ(dm->Query(QStringLiteral("DBFKDrogowe")).recordCount(), 2);
    EXPECT_EQ(valueOf(cards, "LICZSUMA"), n("234,50"));
    EXPECT_DOUBLE_EQ(module->RunningSums[2], 234.5);
    report::Report& card = openLists(QStringLiteral("kartadrogowa"));
    EXPECT_EQ(valueOf(card, "LICZSUMA"), n("234,50"));
    EXPECT_EQ(valueOf(card, "GODZSTART"), TimeIntToText(630, true));
    EXPECT_EQ(valueOf(card, "FIRMA"),
              QStringLiteral("Przewozy Wiślane Sp. z o.o. ul. Tumska 12 09-400 Płock"));
    EXPECT_DOUBLE_EQ(module->RunningSums[2], 234.5);

    // The cost centre of the fuel purchase report only when "Dla CK:" is ticked.
    EXPECT_EQ(valueOf(module->frReport32, "CK"), QString());
    czyCk.setChecked(true);
    EXPECT_EQ(valueOf(module->frReport32, "CK"), QStringLiteral("Dla CK: Dział handlowy"));

    EXPECT_EQ(valueOf(module->frReport25, "TRESC"), trescZlecenia.toPlainText());
    module->PrintTitle = QStringLiteral("Koszt");
    EXPECT_EQ(valueOf(module->frDrukujPozycje, "TEMAT"), QStringLiteral("Koszt"));
}

TEST_F(RaportyZmienneTest, AveragePriceOnlyForOneFuelKindWithRows) {
    report::Report& prices = openLists(QStringLiteral("cenypaliw"));
    ASSERT_EQ(dm->Query(QStringLiteral("DBFCenyPaliw")).recordCount(), 3);
    for (dm->Query(QStringLiteral("DBFCenyPaliw")).first(); !dm->Query(QStringLiteral("DBFCenyPaliw")).eof();
         dm->Query(QStringLiteral("DBFCenyPaliw")).next())
        valueOf(prices, "BRUTTO");
    EXPECT_EQ(valueOf(prices, "SBRUTTO"), QString());

    openFuelPricesOfKind(9201);
    module->RunningSums = {};
    for (dm->Query(QStringLiteral("DBFCenyPaliw")).first(); !dm->Query(QStringLiteral("DBFCenyPaliw")).eof();
         dm->Query(QStringLiteral("DBFCenyPaliw")).next())
        EXPECT_FALSE(valueOf(prices, "BRUTTO").isEmpty());
    // (6.69 + 6.40) / 2
    EXPECT_EQ(valueOf(prices, "SBRUTTO"), n("Średnia cena zakupu paliwa: 6,55"));

    openFuelPricesOfKind(9999);
    module->RunningSums = {};
    EXPECT_EQ(valueOf(prices, "SBRUTTO"), QString());
}
