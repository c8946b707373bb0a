// The variables each report answers itself, report by report. Most values are the texts the main
// window's list shows for the row being printed (the list query's display texts, so dates and amounts
// read as in the list); the rest are stored fields, sums and controls of the reports page.

#include "reports/uRaportyZmienne.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uResourceTranslator.h"
#include "platform/engine/EngineError.h"
#include "platform/ui/DBLookupComboBox.h"
#include "reports/uRaporty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLocale>
#include <QPlainTextEdit>
#include <cmath>
#include <map>

namespace {

// A list query of the data module by its name.
using List = const char*;
using VariableText = std::function<QString(TDMRaporty&)>;

// The query and the field are looked up by name again on every call, so nothing here holds a field
// reference between rows and the returned field belongs to whatever the query holds at that
// moment.
engine::Field& FieldOf(List list, const QString& name) {
    return myDataBase->Query(QString::fromLatin1(list)).fieldByName(name);
}
engine::Field& FieldOf(List list, const char* name) {
    return FieldOf(list, QString::fromLatin1(name));
}

// "0.00" with the system decimal separator. A half cent rounds away from zero even when adding amounts
// left it a hair below (6.69 + 6.40 is 13.0899... in binary).
QString Number2(double value) {
    // The small nudge is what lifts a half cent stored slightly low: 1.005 * 100 is
    // 100.49999999999999, which alone would round to 100, but with 1e-7 added it passes 100.5 and
    // gives 101, so "1.01". Its sign follows the value, so -1.005 gives "-1.01".
    const double cents = std::round(value * 100.0 + (value >= 0 ? 1e-7 : -1e-7));
    // Comparing with 0 also catches negative zero: -0.001 rounds to -0 cents and would otherwise
    // print as "-0.00". QString::number writes a point in every locale and no thousands
    // separators, so swapping that one character is enough.
    return QString::number(cents == 0 ? 0.0 : cents / 100.0, 'f', 2)
        .replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// The text the list shows in the field's column.
VariableText Shown(List list, const char* name) {
    // The field name is converted once, but the list is kept as a bare pointer inside a function
    // that lives as long as the chains, so pass a string literal here. The field is read when the
    // variable is asked for, not when the chain is built.
    return
        [list, field = QString::fromLatin1(name)](TDMRaporty&) { return FieldOf(list, field).displayText(); };
}
// The field's plain stored text.
VariableText Stored(List list, const char* name) {
    // Takes asString instead of displayText, so formatting that the list applies to the column
    // does not reach the print.
    return [list, field = QString::fromLatin1(name)](TDMRaporty&) { return FieldOf(list, field).asString(); };
}
// Ignores the column's display format and prints the number with two decimals, in a form
// ReadPrintedNumber can read back because both use the same locale's decimal separator.
VariableText Fixed2(List list, const char* name) {
    return [list, field = QString::fromLatin1(name)](TDMRaporty&) {
        return Number2(FieldOf(list, field).asFloat());
    };
}
// For dates stored as integers; the number is turned into text here instead of relying on the
// column's display text.
VariableText DateOf(List list, const char* name) {
    return [list, field = QString::fromLatin1(name)](TDMRaporty&) {
        return DateIntToText(int(FieldOf(list, field).asInteger()), true);
    };
}
// The counterpart of DateOf for times of day stored as integers.
VariableText TimeOf(List list, const char* name) {
    return [list, field = QString::fromLatin1(name)](TDMRaporty&) {
        return TimeIntToText(int(FieldOf(list, field).asInteger()), true);
    };
}
// Reads the slot at the moment the variable is printed, so it shows what has been added up to that
// point; a total placed before the rows would not include them. The index is not checked and must
// stay within the array's 0 to 6.
VariableText SumOf(int slot) {
    return [=](TDMRaporty& m) { return Number2(m.RunningSums[size_t(slot)]); };
}
// The translated word when the stored flag is "T", else nothing.
VariableText FlagWord(List list, const char* field, const char* word) {
    // Captures the two names as pointers, so they too must be literals. The comparison is exact: a
    // lower-case "t" or an empty field gives no text. The word is looked up at print time, so it
    // follows the translation in force then.
    return [=](TDMRaporty&) {
        return FieldOf(list, field).asString() == QLatin1String("T") ? Translate(QString::fromUtf8(word))
                                                                     : QString();
    };
}

// A row of a report family's table: the reports of the family it belongs to (empty: all of them).
struct Row {
    const char* Name;
    VariableText Make;
    // The running-sum slot this value counts towards, 0 for none. Add only passes it on; the
    // totals of the same table read the matching slot through SumOf, so the two numbers must be
    // changed together.
    int Sum = 0;
    // When filled, it replaces the family instead of narrowing it: a number listed here gets the
    // variable even if the family does not contain it.
    std::vector<int> Only = {};
};

using Chains = std::map<int, TReportChain>;

// Appends, so a report may be served by several calls and its variables keep the order in which
// they were added. With family {2, 11, 12, 35}, a row marked {11, 12} lands in those two chains
// only, while an unmarked one lands in all four. The first row for a report creates its chain.
void Add(Chains& chains, const std::vector<int>& family, const std::vector<Row>& rows) {
    for (const Row& row : rows)
        for (int report : row.Only.empty() ? family : row.Only)
            chains[report].push_back({QString::fromLatin1(row.Name), row.Make, row.Sum});
}

// The company line of the road-card print: name and address of the company shown as company data.
QString CompanyLine() {
    // Borrows the data module's general query, closing whatever it had open, so no caller may be
    // in the middle of reading mySQL when this runs. It runs a new SELECT each time the variable
    // is asked for.
    engine::Query& q = myDataBase->mySQL;
    QString line;
    try {
        q.close();
        q.setSql(QStringLiteral("SELECT * FROM firma.DB WHERE IDFIRMA = ") +
                 QString::number(TmyDataBase::CurrentCompanyId));
        q.open();
        // With no matching company the line stays empty and the print goes on.
        if (!q.isEmpty()) {
            QStringList parts;
            for (const char* f : {"NAZWA", "ULICA", "NUMER", "KOD", "MIASTO"})
                parts << q.fieldByName(QString::fromLatin1(f)).asString();
            // Empty columns keep their place, so a missing NUMER leaves two spaces between street
            // and postal code. The line is set only after all five fields have been read, so a
            // failure while reading them yields an empty text, not half an address.
            line = parts.join(QLatin1Char(' '));
        }
        q.close();
    } catch (const engine::EngineError& e) {
        // Closes the shared query before the message is shown, so it is not left open after a
        // failure. The error is not passed on, and the report still gets a text.
        q.close();
        ShowDatabaseError(e, true, 2);
    }
    return line;
}

// Only collects functions: no query is read while the tables are built, so this can run before any
// list is open. The report numbers are positions in the component table of ReportChains, counted
// from 1, and each must have an entry there.
Chains BuildChains() {
    Chains c;
    const List costs = "DBFKoszty";

    // Three logs share one set of variables but read different queries, so each report number is
    // paired with its own list.
    const std::pair<int, List> fuelLogs[] = {{1, "DBFZuzycie"}, {26, "DBFZuzycieKm"}, {27, "DBFZuzycieMth"}};
    for (const auto& [report, log] : fuelLogs) {
        // The first four variables change with the row. The period, the fuel kind and the average
        // come from the data module and the reports page, so they read the same on every row and
        // must be set before printing.
        Add(c, {report},
            {{"DATA", Shown(log, "DATA")},
             {"TANKOWANIE", Shown(log, "TANKOWANIE")},
             {"LICZNIK", Shown(log, "LICZNIK")},
             {"ZUZYCIE", Shown(log, "ZUZYCIE")},
             {"DATAOD", [](TDMRaporty&) { return DateIntToText(myDataBase->FuelLogFirstDate, true); }},
             {"DATADO", [](TDMRaporty&) { return DateIntToText(myDataBase->FuelLogLastDate, true); }},
             {"RODZPAL",
              [](TDMRaporty& m) {
                  return m.MainControls.rodzajPaliwaRaport ? m.MainControls.rodzajPaliwaRaport->currentText()
                                                           : QString();
              }},
             {"SRZUZYCIE", [](TDMRaporty&) { return Number2(myDataBase->AverageConsumption); }}});
        // The one column in which the logs differ: report 1 has BAK, reports 26 and 27 have
        // PRZEBIEG. This call extends the chain started just above.
        Add(c, {report},
            {report == 1 ? Row{"BAK", Shown(log, "BAK")} : Row{"PRZEBIEG", Shown(log, "PRZEBIEG")}});
    }

    // The three amounts go to slots 1 to 3, which SNETTO, SVAT and SBRUTTO print. Slot 4 has no
    // row of its own here: ISFUEL below fills it. The same vehicle columns carry different names
    // in reports 11 and 12 than in 35, and report 2 has neither.
    Add(c, {2, 11, 12, 35},
        {{"DATA", Shown(costs, "DATA")},
         {"RODZAJ", Shown(costs, "RODZWYD")},
         {"NAZWA", Shown(costs, "NAZWATOWAR")},
         {"NR", Shown(costs, "NRDOKUMENT")},
         {"CK", Shown(costs, "OPIS")},
         {"NRREJKK", Shown(costs, "NRREJ"), 0, {11, 12}},
         {"MARKAKK", Shown(costs, "MARKA"), 0, {11, 12}},
         {"NRREJ", Shown(costs, "NRREJ"), 0, {35}},
         {"MARKA", Shown(costs, "MARKA"), 0, {35}},
         {"NAZWISKO", Shown(costs, "NAZWISKO"), 0, {35}},
         {"NETTO", Shown(costs, "WARTNETTO"), 1},
         {"VAT", Shown(costs, "WARTVAT"), 2},
         {"BRUTTO", Shown(costs, "WARTBRUTTO"), 3},
         {"SNETTO", SumOf(1)},
         {"SVAT", SumOf(2)},
         {"SBRUTTO", SumOf(3)},
         {"SFUEL", SumOf(4), 0, {35}},
         {"NRKARTY", Shown(costs, "NRKARTY")}});
    // One row per report instead of one for the family, because the function must know its report
    // number: only report 35 totals the litres.
    for (int report : {2, 11, 12, 35})
        Add(c, {report}, {{"ISFUEL", [report](TDMRaporty& m) {
                               if (FieldOf("DBFKoszty", "ISFUEL").asString() != QLatin1String("T"))
                                   return QString();
                               const engine::Field& fuel = FieldOf("DBFKoszty", "FUEL");
                               // A purchase saved without a quantity holds NULL: no litres.
                               bool ok = fuel.isNull();
                               // With NULL, ok is already true and the quantity is 0, which prints
                               // as a purchase of zero litres. For other values ok tells whether
                               // the conversion worked; if not, the short "0" text is returned and
                               // the sum is left alone.
                               const double litres = ok ? 0.0 : fuel.value().toDouble(&ok);
                               if (!ok)
                                   return QStringLiteral("0 ") + Translate(QStringLiteral("l."));
                               // Asking for this variable changes the total, so it must be
                               // evaluated once per printed row and before SFUEL. The litres are
                               // added unrounded: two rows of 10.004 each print 10.00, yet their
                               // total of 20.008 prints 20.01.
                               if (report == 35)
                                   m.RunningSums[4] += litres;
                               return Translate(QStringLiteral("Zakup paliwa:")) + QLatin1Char(' ') +
                                      Number2(litres) + QLatin1Char(' ') + Translate(QStringLiteral("l."));
                           }}});

    const List trips = "DBFPrzejazdy";
    // Distance goes to slot 1 and the amount to slot 2. Report 13 adds the vehicle columns that
    // report 3 leaves out.
    Add(c, {3, 13},
        {{"DATA", Shown(trips, "DATA")},
         {"STAWKA", Shown(trips, "STAWKA")},
         {"DL", Shown(trips, "ODLEGLOSC"), 1},
         {"KWOTA", Shown(trips, "KWOTA"), 2},
         {"SDL", SumOf(1)},
         {"SKWOTA", SumOf(2)},
         {"TRASA", Shown(trips, "TRASA")},
         {"CEL", Shown(trips, "CELWYJAZDU")},
         {"NRREJKI", Shown(trips, "NRREJ"), 0, {13}},
         {"MARKAKI", Shown(trips, "MARKA"), 0, {13}}});

    const List repairs = "DBFNaprawy";
    Add(c, {4, 14},
        {{"DATA", Shown(repairs, "DATA")},
         {"OPIS", Shown(repairs, "OPIS")},
         {"INNE", Shown(repairs, "UWAGI")},
         {"STAN", Shown(repairs, "LICZNIK")},
         {"NRREJKP", Shown(repairs, "NRREJ"), 0, {14}},
         {"MARKAKP", Shown(repairs, "MARKA"), 0, {14}},
         {"DONE", FlagWord(repairs, "DONE", "Wykonano")},
         {"LICZTERM", Fixed2(repairs, "LICZTERM")}});

    const List equipment = "DBFwyposazenie";
    Add(c, {5},
        {{"DATA", Shown(equipment, "DATA")},
         {"TERMIN", Shown(equipment, "TERMIN")},
         {"RODZAJ", Shown(equipment, "RODZAJ")},
         {"OPIS", Shown(equipment, "OPIS")},
         {"LICZTERM", Fixed2(equipment, "LICZTERM")},
         {"STAN", [equipment](TDMRaporty&) {
              bool ok = false;
              // The conversion result is checked so that a value that is not a number prints as
              // blank, while a real zero still prints as 0.00.
              const double odometer = FieldOf(equipment, "LICZNIK").value().toDouble(&ok);
              return ok ? Number2(odometer) : QString();
          }}});

    const List documents = "DBFDokumenty";
    Add(c, {6},
        {{"DATA", Shown(documents, "DATA")},
         {"TERMIN", Shown(documents, "TERMIN")},
         {"RODZAJ", Shown(documents, "RODZAJ")},
         {"OPIS", Shown(documents, "OPIS")},
         {"NR", Shown(documents, "NUMER")},
         {"NAZWA", Shown(documents, "NAZWA")},
         {"LICZTERM", Fixed2(documents, "LICZTERM")}});

    const List cards = "DBFKpaliwowe";
    Add(c, {7},
        {{"IDKARTY", Shown(cards, "IDKARTY")},
         {"NAZWA", Shown(cards, "NAZWA")},
         {"KIEROWCA", Shown(cards, "NAZWISKO")},
         {"NRREJK", Shown(cards, "NRREJ")},
         {"TERMIN", Shown(cards, "TERMIN")}});

    const List persons = "DBFosobowa";
    Add(c, {8},
        {{"NREW", Stored(persons, "NREW")},
         {"NAZWISKO",
          [persons](TDMRaporty&) {
              return FieldOf(persons, "NAZWISKO").asString() + QLatin1Char(' ') +
                     FieldOf(persons, "IMIE").asString();
          }},
         {"ADRES",
          [persons](TDMRaporty&) {
              // Joined like the company line: an empty part still adds its separator, so the gaps
              // are visible in the print.
              QStringList parts;
              for (const char* f : {"ADRES", "NUMER", "KOD", "MIASTO"})
                  parts << FieldOf(persons, f).asString();
              return parts.join(QLatin1Char(' '));
          }},
         {"TELEFON", Stored(persons, "TELEFON")},
         {"KONTAKT", Stored(persons, "KONTAKT")},
         {"INNE", Stored(persons, "UWAGI")}});

    const List drivers = "DBFKierujacy";
    Add(c, {9},
        {{"NREW", Stored(drivers, "NREW")},
         {"NAZWISKO", Stored(drivers, "NAZWISKO")},
         {"IMIE", Stored(drivers, "IMIE")}});

    const List vehicles = "DBFpojazdy";
    Add(c, {10},
        {{"NRREJP", Shown(vehicles, "NRREJ")},
         {"MARKAP", Shown(vehicles, "MARKA")},
         {"POJEMNOSCP", Shown(vehicles, "POJEMNOSC")},
         {"RODZAJP", Shown(vehicles, "COPIS")},
         {"ROCZNIKP", Shown(vehicles, "ROCZNIK")},
         {"WLASCICIELP", Shown(vehicles, "NREW")}});

    const List schedule = "DBFTerminarz";
    // Reports 15 and 19 each drop one column, POJAZD and OSOBA respectively; report 22 prints
    // both.
    Add(c, {15, 19, 22},
        {{"DATAOD", Shown(schedule, "DATAOD")},
         {"DATADO", Shown(schedule, "DATADO")},
         {"RODZAJ", Shown(schedule, "RODZAJ")},
         {"POJAZD", Shown(schedule, "POJAZD"), 0, {19, 22}},
         {"OSOBA", Shown(schedule, "OSOBA"), 0, {15, 22}},
         {"KONTRAHENT", Shown(schedule, "KONTRAHENT")},
         {"LICZTERM", Fixed2(schedule, "LICZTERM")},
         {"OPIS", Stored(schedule, "OPIS")}});

    const List tyres = "DBFOpony";
    // Report 23 shares the purchase amounts and their slots with report 16 and adds the vehicle,
    // the limits and the storage mark.
    Add(c, {16, 23},
        {{"NREWID", Shown(tyres, "NREWID")},
         {"MARKA", Shown(tyres, "MARKA")},
         {"RODZAJO", Shown(tyres, "RODZAJO")},
         {"ROZMIARO", Shown(tyres, "ROZMIARO")},
         {"DATAZAKUPU", Shown(tyres, "DATAZAKUPU")},
         {"NETTO", Shown(tyres, "NETTO"), 1},
         {"VAT", Shown(tyres, "VAT"), 2},
         {"BRUTTO", Shown(tyres, "BRUTTO"), 3},
         {"SNETTO", SumOf(1)},
         {"SVAT", SumOf(2)},
         {"SBRUTTO", SumOf(3)},
         {"NRDOKUMENTU", Stored(tyres, "NRDOKUMENTU")},
         {"DATAWYMIANY", DateOf(tyres, "DATAWYMIANY")},
         {"LICZTERM", Fixed2(tyres, "LICZTERM")},
         {"POJAZD", Stored(tyres, "POJAZD"), 0, {23}},
         {"PRZEBMAX", Stored(tyres, "PRZEBMAX"), 0, {23}},
         {"ILOSC", Stored(tyres, "ILOSC"), 0, {23}},
         {"MAGAZYN", FlagWord(tyres, "MAGAZYN", "w magazynie"), 0, {23}}});

    const List settlements = "DBFRozliczenia";
    // Slot 1 adds up hours here and slot 2 values, unlike the cost tables, where slot 1 is the net
    // amount. The slots have no fixed meaning across families.
    Add(c, {17, 20, 24},
        {{"NRDOKUMENTU", Shown(settlements, "NRDOKUMENTU")},
         {"DATAOD", Shown(settlements, "DATAOD")},
         {"DATADO", Shown(settlements, "DATADO")},
         {"RODZAJPRACO", Shown(settlements, "RODZAJPRACO")},
         {"STAWKA", Shown(settlements, "STAWKA")},
         {"GODZIN", Shown(settlements, "GODZINY"), 1},
         {"WARTOSC", Shown(settlements, "WARTOSC"), 2},
         {"OSOBA", Stored(settlements, "OSOBA"), 0, {17, 24}},
         {"POJAZD", Stored(settlements, "POJAZD"), 0, {20, 24}},
         {"KONTRAHENT", Stored(settlements, "KONTRAHENT")},
         {"SGODZIN", SumOf(1)},
         {"SWARTOSC", SumOf(2)}});

    const List orders = "DBFZlecenia";
    Add(c, {18, 21, 25},
        {{"NRDOKUMENTU", Shown(orders, "NRDOKUMENTU")},
         {"DATAOD", Shown(orders, "DATAOD")},
         {"DATADO", Shown(orders, "DATADO")},
         {"RODZAJPRACO", Shown(orders, "RODZAJPRACO")},
         {"POJAZD", Shown(orders, "POJAZD"), 0, {21, 25}},
         {"OSOBA", Shown(orders, "OSOBA"), 0, {18, 25}},
         {"KONTRAHENT", Stored(orders, "KONTRAHENT")},
         {"TRASA", Stored(orders, "TRASA")},
         {"TRESC",
          [](TDMRaporty& m) {
              // Does not depend on the row: the whole text of the control is returned as it stands
              // at print time, and only report 25 offers it.
              return m.MainControls.rapZlecTresc ? m.MainControls.rapZlecTresc->toPlainText() : QString();
          },
          0,
          {25}}});

    const List odometer = "DBFPrzebiegi";
    Add(c, {28},
        {{"DATA", Shown(odometer, "DATA")},
         {"STAN", Shown(odometer, "LICZNIK")},
         {"UWAGI", Shown(odometer, "UWAGI")}});

    const List damages = "DBFSzkody";
    Add(c, {29, 30, 31},
        {{"DATA", Shown(damages, "DATA")},
         {"NRREJ",
          [damages](TDMRaporty&) {
              // Registration number and make share one variable here, with the comma added even if
              // one of them is empty. Report 29 has no NRREJ at all.
              return FieldOf(damages, "NRREJ").displayText() + QStringLiteral(", ") +
                     FieldOf(damages, "MARKA").displayText();
          },
          0,
          {30, 31}},
         {"OPIS", Shown(damages, "OPIS")},
         {"KIEROWCA", Shown(damages, "NAZWISKO")},
         {"UWAGI", Shown(damages, "UWAGI")},
         {"STAN", Shown(damages, "LICZNIK")},
         {"NETTO", Fixed2(damages, "WARTNETTO"), 1},
         {"VAT", Fixed2(damages, "WARTVAT"), 2},
         {"BRUTTO", Fixed2(damages, "WARTBRUTTO"), 3},
         {"SNETTO", SumOf(1)},
         {"SVAT", SumOf(2)},
         {"SBRUTTO", SumOf(3)}});

    const List fuelCosts = "DBFKosztPaliwa";
    // The names are shifted by one letter compared with the other tables: SNETTO is the amount of
    // the current row, already summed by the query's column of that name, and SSNETTO is the
    // running total over the rows.
    Add(c, {32},
        {{"CK",
          [](TDMRaporty& m) {
              const TReportPageControls& p = m.MainControls;
              // No heading text unless the filter box exists and is ticked, so an unfiltered
              // report shows no cost centre.
              if (!p.filtrRaportIsCk || !p.filtrRaportIsCk->isChecked())
                  return QString();
              return QStringLiteral("Dla CK: ") +
                     (p.filtrRaportCk ? p.filtrRaportCk->currentText() : QString());
          }},
         {"NRREJ", Stored(fuelCosts, "NRREJ")},
         {"MARKA", Stored(fuelCosts, "MARKA")},
         {"SNETTO", Fixed2(fuelCosts, "SNETTO"), 1},
         {"SVAT", Fixed2(fuelCosts, "SVAT"), 2},
         {"SBRUTTO", Fixed2(fuelCosts, "SBRUTTO"), 3},
         {"SFUEL", Fixed2(fuelCosts, "SFUEL"), 4},
         {"SSNETTO", SumOf(1)},
         {"SSVAT", SumOf(2)},
         {"SSBRUTTO", SumOf(3)},
         {"SSFUEL", SumOf(4)}});

    const List card = "DBFKarta";
    // Hours and odometer totals are taken from stored columns here, whereas report 34 works out
    // its distance from the two readings.
    Add(c, {33},
        {{"NRKARTY", Stored(card, "NRKARTY")},
         {"WLASCICIEL", Stored(card, "WLASCICIEL")},
         {"NAZWISKO", Stored(card, "NAZWISKO")},
         {"PRAWOJAZDY", Stored(card, "PRAWOJAZDY")},
         {"NRREJ", Stored(card, "NRREJ")},
         {"CELWYJAZDU", Stored(card, "CELWYJAZDU")},
         {"TRASA", Stored(card, "TRASA")},
         {"DATAWYST", DateOf(card, "DATAWYST")},
         {"DATASTART", DateOf(card, "DATASTART")},
         {"DATAEND", DateOf(card, "DATAEND")},
         {"GODZSTART", TimeOf(card, "GODZSTART")},
         {"GODZEND", TimeOf(card, "GODZEND")},
         {"GODZSUMA", Fixed2(card, "GODZSUMA")},
         {"LICZSTART", Fixed2(card, "LICZSTART")},
         {"LICZEND", Fixed2(card, "LICZEND")},
         {"LICZSUMA", Fixed2(card, "LICZSUMA")},
         {"CZAS", Fixed2(card, "CZAS")},
         {"ODPOCZYNEK", Fixed2(card, "ODPOCZYNEK")},
         {"FIRMA", [](TDMRaporty&) { return CompanyLine(); }}});

    const List roadCards = "DBFKDrogowe";
    Add(c, {34},
        {{"NRKARTY", Stored(roadCards, "NRKARTY")},
         {"NAZWISKO", Stored(roadCards, "NAZWISKO")},
         {"NRREJ", Stored(roadCards, "NRREJ")},
         {"MARKA", Stored(roadCards, "MARKA")},
         {"CELWYJAZDU", Stored(roadCards, "CELWYJAZDU")},
         {"TRASA", Stored(roadCards, "TRASA")},
         {"DATAWYST", DateOf(roadCards, "DATAWYST")},
         {"DATASTART", DateOf(roadCards, "DATASTART")},
         {"DATAEND", DateOf(roadCards, "DATAEND")},
         {"GODZSTART", TimeOf(roadCards, "GODZSTART")},
         {"GODZEND", TimeOf(roadCards, "GODZEND")},
         {"GODZSUMA", Fixed2(roadCards, "GODZSUMA"), 1},
         {"LICZSUMA",
          [roadCards](TDMRaporty&) {
              // Computed from the readings, so 1200.5 minus 1000 gives 200.50, which counts
              // towards slot 2. The order of the readings is not checked: an end below the start
              // gives a negative distance that lowers the total.
              return Number2(FieldOf(roadCards, "LICZEND").asFloat() -
                             FieldOf(roadCards, "LICZSTART").asFloat());
          },
          2},
         {"SGODZSUMA", SumOf(1)},
         {"SLICZSUMA", SumOf(2)}});

    const List prices = "DBFCenyPaliw";
    Add(c, {36},
        {{"PALIWO", Stored(prices, "PALIWO")},
         {"MIEJSCE", Stored(prices, "MIEJSCE")},
         {"DATA", DateOf(prices, "DATA")},
         {"BRUTTO",
          [prices](TDMRaporty& m) {
              // The price is read back from its printed text so that the average matches what the
              // reader sees: 6.554 counts as 6.55. Slot 1 gathers the prices and slot 2 counts
              // them, so this variable must be evaluated once per row. With the average switched
              // off, neither slot is touched.
              const QString price = Number2(FieldOf(prices, "BRUTTO").asFloat());
              double printed = 0;
              if (m.ShowAveragePrice && ReadPrintedNumber(price, printed)) {
                  m.RunningSums[1] += printed;
                  m.RunningSums[2] += 1;
              }
              return price;
          }},
         {"SBRUTTO", [](TDMRaporty& m) {
              // The count is tested before the division, so a list without any counted price
              // prints nothing.
              if (!m.ShowAveragePrice || m.RunningSums[2] <= 0)
                  return QString();
              // Prices of 6.50 and 6.70 leave 13.20 and 2 in the slots and print 6.60. It is a
              // plain mean of the rows, not weighted by quantity, and covers only the rows printed
              // before it.
              return Translate(QStringLiteral("Średnia cena zakupu paliwa:")) + QLatin1Char(' ') +
                     Number2(m.RunningSums[1] / m.RunningSums[2]);
          }}});

    const List stock = "DBFMagazyn";
    Add(c, {37},
        {{"CZESC", Stored(stock, "CZESC")},
         {"UWAGI", Stored(stock, "UWAGI")},
         {"ILOSC", Fixed2(stock, "ILOSC")},
         {"PRZYPOMNIJ", Fixed2(stock, "PRZYPOMNIJ")}});

    // The record printout (component 38 here).
    Add(c, {38}, {{"TEMAT", [](TDMRaporty& m) { return m.PrintTitle; }}, {"TRESC", [](TDMRaporty& m) {
                                                                              return m.PrintText;
                                                                          }}});
    return c;
}

} // namespace

// Returns false for empty or unreadable text and then leaves Value as it was, so callers must test
// the result or set a starting value.
bool ReadPrintedNumber(const QString& Text, double& Value) {
    QString text = Text.trimmed();
    if (text.isEmpty())
        return false;
    text.replace(QLocale().decimalPoint(), QStringLiteral("."));
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (ok)
        Value = v;
    return ok;
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// Components are named by member pointers, not addresses, so the table does not depend on a
// TDMRaporty object existing yet.
const std::vector<std::pair<report::Report TDMRaporty::*, TReportChain>>& ReportChains() {
    static const auto chains = [] {
        // The position decides which component gets which chain: report n is entry n - 1, and
        // frDrukujPozycje comes last as number 38. Reordering or inserting entries would attach
        // variables to the wrong reports.
        report::Report TDMRaporty::*const components[] = {
            &TDMRaporty::frReport1,  &TDMRaporty::frReport2,      &TDMRaporty::frReport3,
            &TDMRaporty::frReport4,  &TDMRaporty::frReport5,      &TDMRaporty::frReport6,
            &TDMRaporty::frReport7,  &TDMRaporty::frReport8,      &TDMRaporty::frReport9,
            &TDMRaporty::frReport10, &TDMRaporty::frReport11,     &TDMRaporty::frReport12,
            &TDMRaporty::frReport13, &TDMRaporty::frReport14,     &TDMRaporty::frReport15,
            &TDMRaporty::frReport16, &TDMRaporty::frReport17,     &TDMRaporty::frReport18,
            &TDMRaporty::frReport19, &TDMRaporty::frReport20,     &TDMRaporty::frReport21,
            &TDMRaporty::frReport22, &TDMRaporty::frReport23,     &TDMRaporty::frReport24,
            &TDMRaporty::frReport25, &TDMRaporty::frReport26,     &TDMRaporty::frReport27,
            &TDMRaporty::frReport28, &TDMRaporty::frReport29,     &TDMRaporty::frReport30,
            &TDMRaporty::frReport31, &TDMRaporty::frReport32,     &TDMRaporty::frReport33,
            &TDMRaporty::frReport34, &TDMRaporty::frReport35,     &TDMRaporty::frReport36,
            &TDMRaporty::frReport37, &TDMRaporty::frDrukujPozycje};
        std::vector<std::pair<report::Report TDMRaporty::*, TReportChain>> out;
        // The map is walked in ascending report number, so the result follows the component order.
        // The index is not checked, so a number used in BuildChains must lie between 1 and 38. The
        // chains are moved out of the temporary map instead of being copied.
        for (auto& [number, chain] : BuildChains())
            out.emplace_back(components[number - 1], std::move(chain));
        return out;
    }();
    return chains;
}
