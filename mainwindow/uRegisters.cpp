// The description of every register of the main window, in one place.
//
// Adding a register touches these files and no others:
//   - here: its description (.Data naming its data half; page, button, menu item and caption with its
//     section and position; grid, delete, search, totals, filters; .Editor with .CreationPosition, the
//     codes of its commands and the unique column) and the include of its unit below;
//   - mainwindow/uMain<Register>.h/.cpp: its TrecordEditor (the form, its creation, its printout and
//     the register's own steps: lookups, defaults, prefills, follow-ons); Add, Copy and Edit take the
//     shared protocol of uRegister.h unless it names its own;
//   - editors/u<Register>.h/.cpp: its editor form and the program's pointer to it (fKoszty), a TeditorBase
//     ending its constructor with BindColumns(table, {...}), the list that binds each column to its control
//     and kind;
//   - core/uTabele.h and uTabele.cpp: a new LayoutVersion (Current moves to it) with its marker in
//     UpgradeMarkerOf, and the table's layout at that version, after the older tables (their order is
//     fixed: archive, restore and the dictionary's place rely on it), with its indexes: a dated table
//     takes datedIndexes(date, vehicle[, person]), what its list sorts and filters by. The templates are
//     made with them and the version's step copies the table from there, so the step adds no index;
//   - core/uUpgrade.h and uUpgrade.cpp: that version's step (UpgradeToXXX, called from Run in order), which
//     puts the table into older company folders from the templates; the templates themselves are
//     generated from the layouts, and an archive made before the table restores and is upgraded so;
//   - core/uRights.h: the numbers of its view and modify rights, new numbers before Count (stored numbers
//     never change);
//   - core/uRegisterData.cpp: its data half (table, key, list, view state, insert, update and delete
//     columns, totals, the deadline check's queries, its deadline checks by date and by odometer (their
//     options' keys, boxes and captions, and the lines they print), rights and their row in the rights
//     editor, its entry among what the database administration empties), after the fuel logs, the last
//     registers with a list, and before the timetable and the entries without one. That order is only
//     the order the components are made in: every order a person sees has a position of its own below;
//   - tools/SampleCompany.h and tools/SampleRegisters.cpp: the writer of its rows in the sample company
//     (declared in the class, called from write()), which the tests walking every register read. They
//     open its list as a connection sets it, so a dated list shows the current year only, and a register
//     without a row in it fails them (test_Navigation, test_Grids, test_MainPodglad, test_SampleCompany):
//     give it a row dated day(0), the day the company is made, the one day inside the current year
//     whatever that day is, beside rows that read naturally (day(-40): a purchase 40 days ago). The
//     tests make the company on their fixed day (support/TestDay.h), test_SampleCompany also on year
//     ends and 29 February, and the build on the day of the build;
//   - here too, ColumnWidth below: the grid's columns take their widths by their names, and a date, flag
//     or number column whose name is in none of its sets is as wide as a middling text, so add the name
//     to its set (a name there has that width in every grid);
//   - tests: only those of its own behaviour. The tests of every table, register, right, version, button,
//     page and entry derive them from the descriptions and layouts, and test_Descriptions refuses a taken
//     code, right or place. Rows and entries placed last keep the others where they are; a rights row
//     placed among the others renames the numbered labels after it, which the translation file finds by
//     name, and test_Userzy, which lists the rows' captions in order, says so. The keys a deadline check
//     adds to the settings follow the descriptions (test_ProgramConfig takes them from there); the
//     options' round trip names the stored keys of the boxes (test_OpcjeProgramu), so a new box is tried
//     once its key is added there.
//
// Choosing the numbers (test_Descriptions checks each):
//   - codes (.DeleteCode, .InsertCode, .UpdateCode, .Totals.Code, and in the data half List.Code,
//     LocateCode, the checks' Code) are the numbers the error box and the log show: one no other register
//     uses. The pairs that share one (repairs and damages 14, tyres and warehouse 55113, odometer readings
//     and damages 572055) keep it. Every code stands as a literal where it is reported (the descriptions,
//     the ShowDatabaseError calls, the upgrade steps), so a number is free when
//     `grep -rnw 123456 core editors reports mainwindow platform` finds nothing;
//   - .Position is the place of the button among its section's buttons (and of the menu item), counting
//     the buttons that belong to no register: a new one takes the next free place, the last of its section;
//   - .CreationPosition is the form's place in the creation order of uProgramForms.cpp: the next after the
//     last one there;
//   - rights: TregisterData.ViewRight and ModifyRight from uRights.h, and Rights {caption, position} for
//     its row in the rights editor, among the registers' rows and TfUserzy::ReportsRowPosition; the box
//     and its row grow the rights page, which scrolls;
//   - administration: Clear {caption, position, tables} for its entry among what the database
//     administration empties, among the registers' entries and TfAdministracjaBaza::CompanyEntryPosition;
//   - deadline checks: Option.Box and Option.Saved, the places of its box and key among the other
//     registers' of the same kind, and CheckPosition, the place of its lines in the check.
//
// The list template (TlistData): a plain list gives its Head lines; they fill lines 0 to FirstFragment - 1.
// The Fragments lines from FirstFragment on are left blank and take the view state's filter fragments in
// this order: VehicleFilter, PeriodFilter, ReportFilter (three for most lists; the costs also take
// FuelOnlyFilter, CostCentreFilter and RoadCardFilter). OrderLine is the line after "ORDER BY" that takes
// the order column, the line after it the direction; -1 keeps a fixed order. A joined list (Items and From)
// is wrapped into a sub-select, so the fragments and the order name its own columns; its head is line 0
// ("SELECT * FROM (SELECT" and every item), one line per From line and ") AS L WHERE 1 = 1", so with n
// From lines the first free line is FirstFragment = n + 2. Both kinds: "ORDER BY" stands on OrderLine - 1,
// so OrderLine is at least FirstFragment + Fragments + 1 (the lists before keep the numbers they always
// had, with blank lines between; a head longer than FirstFragment is joined into its last line).
//
// The main window makes its page, button, menu item and grid, connects them, translates its form, builds
// its printout and runs the page handler, the toolbar, delete, search, totals, filters, sorting, CSV export
// and rights from the description. A report of its list is a report command of its own
// (mainwindow/uMainRaporty.cpp, reports/uRaporty.cpp and uRaportyZmienne.cpp, resources/raporty/), not
// part of the register.

#include "mainwindow/uRegister.h"

#include "core/uRegisterData.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uMainCenyPaliw.h"
#include "mainwindow/uMainDokumenty.h"
#include "mainwindow/uMainFirma.h"
#include "mainwindow/uMainKDrogowe.h"
#include "mainwindow/uMainKPaliwowe.h"
#include "mainwindow/uMainKoszty.h"
#include "mainwindow/uMainMagazyn.h"
#include "mainwindow/uMainNaprawy.h"
#include "mainwindow/uMainOpony.h"
#include "mainwindow/uMainOsobowa.h"
#include "mainwindow/uMainPojazdy.h"
#include "mainwindow/uMainPrzebiegi.h"
#include "mainwindow/uMainPrzejazdy.h"
#include "mainwindow/uMainRozliczenia.h"
#include "mainwindow/uMainStawki.h"
#include "mainwindow/uMainSzkody.h"
#include "mainwindow/uMainTerminarz.h"
#include "mainwindow/uMainWyposazenie.h"
#include "mainwindow/uMainZuzycie.h"

#include <QSet>

namespace {

// Widths by what a column holds; everything else is a text of middling length.
int ColumnWidth(const QString& field) {
    static const QSet<QString> dates{"DATA",   "DATAOD",     "DATADO", "DATAPRZE", "DATAAC",
                                     "DATAOC", "DATAZAKUPU", "TERMIN", "DATAWYST"};
    static const QSet<QString> flags{"DONE", "MAGAZYN", "CZYVAT", "ISFUEL", "LP", "ROCZNIK"};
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

// The schedule kinds are long dictionary texts ("Szkolenie okresowe kierowcy"): their column shows them
// whole, whatever rows the list held when its columns were first fitted.
QList<ui::GridColumn> ScheduleColumns() {
    QList<ui::GridColumn> columns = Columns({{"DATAOD", "Data od"},
                                             {"DATADO", "Data do"},
                                             {"RODZAJ", "Rodzaj terminu"},
                                             {"POJAZD", "Pojazd"},
                                             {"OSOBA", "Osoba"},
                                             {"KONTRAHENT", "Kontrahent"}});
    columns[2].width = 230;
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

const char* const DatePeriod = "AND DATA %1 %2 AND DATA %3 %4";
// Schedule entries, settlements and orders pass only when they start and end inside the period.
const char* const SpanPeriod = "AND DATAOD %1 %2 AND DATADO %3 %4";

using M = TfMain;
using S = Tsection;
using V = TvehicleFilter;
using Reopen = Treopen;

QList<Tregister> Describe() {
    return {
        {.Data = &RegisterDataOf("pojazdy"),
         .PageName = "pojazdy",
         .ButtonName = "SBPojazdy",
         .MenuItemName = "Pojazdy1",
         .Caption = "Pojazdy",
         .Shortcut = "Ctrl+F2",
         .Position = 1,
         .GridName = "PojazdyGrid",
         .Columns = Columns({{"LP", "Lp"},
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
                             {"OSTATUS", "Status"}}),
         .DeleteCode = 16,
         .AfterDeleteQuestion = &M::ReloadVehicleFilter,
         .Searched =
             "NRREJ MARKA POJEMNOSC COPIS NAZWISKO @DATAPRZE @DATAAC @DATAOC ROCZNIK NREW LP FLOTA NREWID "
             "OSTATUS",
         .Totals = {.Caption = "Sumy dla tabeli POJAZDY", .Titles = "Ilość pojazdów", .Code = 260},
         .VehicleFilter = V::Registration,
         .Reopen = Reopen::OnEveryFilter,
         .Editor = &VehicleEditor,
         .CreationPosition = 40,
         .InsertCode = 4,
         .UpdateCode = 10,
         .UniqueColumn = "NRREJ",
         .TakenMessage = "Istnieje już pojazd o podanym numerze rejestracyjnym"},
        {.Data = &RegisterDataOf("stawki"),
         .PageName = "SlStawki",
         .ButtonName = "SBStawki",
         .MenuItemName = "Stawki1",
         .Caption = "Stawki za km.",
         .Section = S::Dictionaries,
         .Position = 1,
         .MenuPressesButton = true,
         .BeforeOpen = &NameRateColumns,
         .GridName = "stawkiGrid",
         .Columns = RateColumns(),
         .DeleteCode = 17,
         .Searched = "@DATAOD @LW900 @GT900 @MOTOCYKL @MOTOROWER",
         .Totals =
             {.Caption = "Sumy dla tabeli STAWKI", .Titles = "Ilość zapisów", .Filtered = false, .Code = 806},
         .Editor = &RateSetEditor,
         .CreationPosition = 22,
         .InsertCode = 5,
         .UpdateCode = 11,
         .UniqueColumn = "DATAOD",
         .TakenMessage = "Istnieje już definicja stawek na podaną datę"},
        {.Data = &RegisterDataOf("osobowa"),
         .PageName = "slOsobowa",
         .ButtonName = "SBOsobowa",
         .MenuItemName = "Osobowa1",
         .Caption = "Kartoteka",
         .Section = S::Dictionaries,
         .Position = 3,
         .GridName = "osobowaGrid",
         .Columns = Columns({{"NREW", "Nr ewid."},
                             {"NAZWISKO", "Nazwisko"},
                             {"ADRES", "Adres"},
                             {"KOD", "Kod poczt."},
                             {"MIASTO", "Miasto"},
                             {"TELEFON", "Telefon"}}),
         .DeleteCode = 21,
         .Searched = "NREW @NAZWISKO ADRES NUMER KOD MIASTO TELEFON",
         .Totals = {.Caption = "Sumy dla tabeli KARTOTEKA OSOBOWA", .Titles = "Ilość osób", .Code = 264},
         .Editor = &PersonEditor,
         .CreationPosition = 8,
         .InsertCode = 9,
         .UpdateCode = 15,
         .UniqueColumn = "NREW",
         .TakenMessage = "Istnieje już osoba o podanym numerze ewidencyjnym"},
        {.Data = &RegisterDataOf("wyposazenie"),
         .PageName = "IWyposazenie",
         .ButtonName = "SBWyposazenie",
         .MenuItemName = "Wyposazenie1",
         .Caption = "Wyposażenie",
         .Section = S::Registers,
         .Position = 1,
         .GridName = "WyposazenieGrid",
         .Columns = Columns({{"DATA", "Data"},
                             {"NRREJ", "Nr rej."},
                             {"MARKA", "Marka"},
                             {"RODZAJ", "Rodzaj wyposażenia"},
                             {"TERMIN", "Termin"},
                             {"OPIS", "Opis"},
                             {"UWAGI", "Inne"}}),
         .DeleteCode = 152,
         .Searched = "@DATA NRREJ RODZAJ MARKA @TERMIN OPIS UWAGI",
         .Totals = {.Caption = "Sumy dla tabeli WYPOSAŻENIE", .Titles = "Ilość wyposażenia", .Code = 267},
         .PeriodFilter = DatePeriod,
         .VehicleFilter = V::Registration,
         .Reopen = Reopen::OnEveryFilter,
         .Editor = &EquipmentEditor,
         .CreationPosition = 10,
         .InsertCode = 154,
         .UpdateCode = 155},
        {.Data = &RegisterDataOf("dokumenty"),
         .PageName = "IDokumenty",
         .ButtonName = "SBDokumenty",
         .MenuItemName = "Dokumenty1",
         .Caption = "Dokumenty",
         .Section = S::Registers,
         .Position = 2,
         .GridName = "DokumentyGrid",
         .Columns = Columns({{"DATA", "Data"},
                             {"RODZAJ", "Rodzaj dokumentu"},
                             {"NUMER", "Nr dokumentu"},
                             {"NAZWA", "Nazwa dokumentu"},
                             {"NRREJ", "Nr rej."},
                             {"MARKA", "Marka"},
                             {"TERMIN", "Termin"},
                             {"OPIS", "Opis"},
                             {"UWAGI", "Inne"}}),
         .DeleteCode = 90,
         .Searched = "@DATA NRREJ RODZAJ NUMER NAZWA @TERMIN OPIS UWAGI",
         .Totals = {.Caption = "Sumy dla tabeli DOKUMENTY", .Titles = "Ilość dokumentów", .Code = 266},
         .PeriodFilter = DatePeriod,
         .VehicleFilter = V::Registration,
         .Reopen = Reopen::OnEveryFilter,
         .Editor = &DocumentEditor,
         .CreationPosition = 27,
         .InsertCode = 89,
         .UpdateCode = 87},
        {.Data = &RegisterDataOf("opony"),
         .PageName = "IOpony",
         .ButtonName = "SBOpony",
         .MenuItemName = "Opony1",
         .Caption = "Opony",
         .Section = S::Registers,
         .Position = 3,
         .GridName = "OponyGrid",
         .Columns = Columns({{"MAGAZYN", "Mag.?"},
                             {"NREWID", "Nr ewid."},
                             {"MARKA", "Marka"},
                             {"RODZAJO", "Rodzaj"},
                             {"ROZMIARO", "Rozmiar"},
                             {"POJAZD", "Pojazd"},
                             {"DATAZAKUPU", "Data zak."},
                             {"NETTO", "Netto"},
                             {"VAT", ""},
                             {"BRUTTO", "Brutto"}}),
         .DeleteCode = 44002,
         .Searched = "MAGAZYN NREWID MARKA RODZAJO ROZMIARO POJAZD @DATAZAKUPU @NETTO @VAT @BRUTTO",
         .Totals = {.Caption = "Sumy dla tabeli OPONY",
                    .Titles = "Ilość opon|Netto|VAT|Brutto",
                    .Code = 44006},
         // Undated tyre sets pass every period.
         .PeriodFilter = "AND (DATAZAKUPU=0 OR (DATAZAKUPU %1 %2 AND DATAZAKUPU %3 %4))",
         .VehicleFilter = V::Registration,
         .Reopen = Reopen::OnEveryFilter,
         .Editor = &TyreEditor,
         .CreationPosition = 53,
         .InsertCode = 55107,
         .UpdateCode = 55113,
         .UniqueColumn = "NREWID",
         .TakenMessage = "Istnieje już taki numer ewidencyjny"},
        {.Data = &RegisterDataOf("szkody"),
         .PageName = "ISzkody",
         .ButtonName = "SBSzkody",
         .MenuItemName = "Szkody1",
         .Caption = "Szkody, stłuczki",
         .Section = S::Registers,
         .Position = 4,
         .GridName = "szkodyGrid",
         .Columns = Columns({{"DATA", "Data"},
                             {"NRREJ", "Nr Rej."},
                             {"MARKA", "Marka"},
                             {"OPIS", "Opis szkody"},
                             {"NAZWISKO", "Kierowca"},
                             {"UWAGI", "Inne"},
                             {"LICZNIK", "Stan licznika"}}),
         .DeleteCode = 911800,
         .Searched = "@DATA NRREJ MARKA OPIS NAZWISKO UWAGI @LICZNIK",
         .Totals = {.Caption = "Sumy dla tabeli SZKODY",
                    .Titles = "Ilość szkód|Netto|VAT|Brutto",
                    .Code = 911802},
         .PeriodFilter = DatePeriod,
         .VehicleFilter = V::Registration,
         .Reopen = Reopen::OnEveryFilter,
         .Editor = &DamageEditor,
         .CreationPosition = 47,
         .InsertCode = 911808,
         .UpdateCode = 14},
        {.Data = &RegisterDataOf("naprawy"),
         .PageName = "INaprawy",
         .ButtonName = "SBNaprawy",
         .MenuItemName = "Naprawy1",
         .Caption = "Naprawy",
         .Section = S::Registers,
         .Position = 5,
         .GridName = "NaprawyGrid",
         .Columns = Columns({{"DONE", "Wyk.?"},
                             {"DATA", "Data"},
                             {"NRREJ", "Nr Rej."},
                             {"MARKA", "Marka"},
                             {"OPIS", "Opis naprawy"},
                             {"NAZWISKO", "Kierowca"},
                             {"UWAGI", "Inne"},
                             {"LICZNIK", "Stan licznika"}}),
         .DeleteCode = 20,
         .Searched = "@DATA NRREJ MARKA OPIS NAZWISKO UWAGI @LICZNIK",
         .Totals = {.Caption = "Sumy dla tabeli NAPRAW", .Titles = "Ilość napraw", .Code = 263},
         // Undated repairs pass every period.
         .PeriodFilter = "AND ((DATA %1 %2 AND DATA %3 %4) OR (DATA = 0))",
         .VehicleFilter = V::Registration,
         .Reopen = Reopen::OnEveryFilter,
         .Editor = &RepairEditor,
         .CreationPosition = 48,
         .InsertCode = 8,
         .UpdateCode = 14},
        {.Data = &RegisterDataOf("magazyn"),
         .PageName = "IMagazyn",
         .ButtonName = "SBMagazyn",
         .MenuItemName = "Magazyn1",
         .Caption = "Magazyn zasobów",
         .Shortcut = "Ctrl+F8",
         .Section = S::Registers,
         .Position = 0,
         .GridName = "magazynGrid",
         .Columns = Columns({{"CZESC", "Nazwa części"},
                             {"ILOSC", "Ilość"},
                             {"PRZYPOMNIJ", "Przypomnij"},
                             {"UWAGI", "Inne"}}),
         .DeleteCode = 151814,
         .Searched = "CZESC UWAGI @ILOSC @PRZYPOMNIJ",
         .Totals = {.Caption = "Sumy dla tabeli MAGAZYN", .Titles = "Ilość danych", .Code = 151818},
         .Editor = &StockItemEditor,
         .CreationPosition = 38,
         .InsertCode = 151806,
         .UpdateCode = 55113},
        // The three fuel logs keep their date order. Their key is the vehicle and the date.
        {.Data = &RegisterDataOf("zuzycie"),
         .PageName = "IZuzycie",
         .ButtonName = "SBZuzycie",
         .MenuItemName = "Zuzycie1",
         .Caption = "Zużycie paliwa - ciągłe",
         .MenuCaption = "Zużycie paliwa - analiza ciągła",
         .Section = S::Fuels,
         .Position = 1,
         .FillPage = &M::FillFuelLogPage,
         .Summary = &M::ShowFuelLogSummary,
         .GridName = "ZuzycieGrid",
         .Columns = Columns({{"DATA", "Data"},
                             {"BAK", "Litrów w baku"},
                             {"TANKOWANIE", "Zatankowano"},
                             {"LICZNIK", "Stan licznika"},
                             {"ZUZYCIE", "Zużycie l / 100 km"}}),
         .DeleteCode = 160,
         .Searched = "@DATA @BAK @TANKOWANIE @LICZNIK @ZUZYCIE",
         .Totals = {.Caption = "Sumy dla tabeli ZUŻYCIE PALIWA",
                    .Titles = "Ilość wpisów|Zatankowano l.|Przejechano km.",
                    .Code = 265,
                    .Computed = TcomputedTotal::FuelLogDistance},
         .PeriodFilter = DatePeriod,
         .VehicleFilter = V::VehicleKey,
         .Reopen = Reopen::OnEveryFilter,
         .Sorted = false,
         .Editor = &FuelLogEditor,
         .CreationPosition = 45,
         .InsertCode = 169,
         .UpdateCode = 170},
        {.Data = &RegisterDataOf("zuzyciekm"),
         .PageName = "IZuzycieKm",
         .ButtonName = "SBZuzycieKm",
         .MenuItemName = "Zuzycie2",
         .Caption = "Zużycie paliwa - km",
         .MenuCaption = "Zużycie paliwa - przebieg",
         .Section = S::Fuels,
         .Position = 2,
         .FillPage = &M::FillFuelLogKmPage,
         .Summary = &M::ShowFuelLogKmSummary,
         .GridName = "zuzycieKmGrid",
         .Columns = Columns({{"DATA", "Data"},
                             {"LICZNIK", "Stan licznika"},
                             {"PRZEBIEG", "Przejechano km"},
                             {"TANKOWANIE", "Spalono paliwa l"},
                             {"ZUZYCIE", "Zużycie l / 100 km"}}),
         .DeleteCode = 992055,
         .Searched = "@DATA @LICZNIK @PRZEBIEG @TANKOWANIE @ZUZYCIE",
         .Totals = {.Caption = "Sumy dla tabeli ZUŻYCIE PALIWA - przebieg",
                    .Titles = "Ilość wpisów|Zużyto l.|Przejechano km.",
                    .Code = 922058},
         .PeriodFilter = DatePeriod,
         .VehicleFilter = V::VehicleKey,
         .Reopen = Reopen::OnEveryFilter,
         .Sorted = false,
         .Editor = &FuelLogKmEditor,
         .CreationPosition = 46,
         .InsertCode = 551931,
         .UpdateCode = 551934},
        {.Data = &RegisterDataOf("zuzyciemth"),
         .PageName = "IZuzycieMth",
         .ButtonName = "SBZuzycieMth",
         .MenuItemName = "Zuzycie3",
         .Caption = "Zużycie paliwa - mth",
         .MenuCaption = "Zużycie paliwa - motogodziny",
         .Section = S::Fuels,
         .Position = 3,
         .FillPage = &M::FillFuelLogMthPage,
         .Summary = &M::ShowFuelLogMthSummary,
         .GridName = "zuzycieMthGrid",
         .Columns = Columns({{"DATA", "Data"},
                             {"LICZNIK", "Stan licznika"},
                             {"PRZEBIEG", "Przepracowano h"},
                             {"TANKOWANIE", "Spalono paliwa l"},
                             {"ZUZYCIE", "Zużycie l / 1 Mth"}}),
         .DeleteCode = 912055,
         .Searched = "@DATA @LICZNIK @PRZEBIEG @TANKOWANIE @ZUZYCIE",
         .Totals = {.Caption = "Sumy dla tabeli ZUŻYCIE PALIWA - motogodziny",
                    .Titles = "Ilość wpisów|Zużyto l.|przepracowano h",
                    .Code = 922059},
         .PeriodFilter = DatePeriod,
         .VehicleFilter = V::VehicleKey,
         .Reopen = Reopen::OnEveryFilter,
         .Sorted = false,
         .Editor = &FuelLogMthEditor,
         .CreationPosition = 6,
         .InsertCode = 551933,
         .UpdateCode = 551936},
        {.Data = &RegisterDataOf("cenypaliw"),
         .PageName = "ICenyPaliw",
         .ButtonName = "SBCenyPaliw",
         .MenuItemName = "Cenypaliw1",
         .Caption = "Rejestr cen paliw",
         .Shortcut = "Ctrl+F5",
         .Section = S::Fuels,
         .Position = 0,
         .GridName = "CenyPaliwGrid",
         .Columns = Columns({{"PALIWO", "Rodzaj paliwa"},
                             {"DATA", "Data"},
                             {"MIEJSCE", "Miejsce"},
                             {"BRUTTO", "Cena brutto"}}),
         .DeleteCode = 121827,
         .Searched = "PALIWO @DATA MIEJSCE @BRUTTO",
         .Totals = {.Caption = "Sumy dla tabeli Ceny Paliw", .Titles = "Ilość zapisów", .Code = 121817},
         .PeriodFilter = DatePeriod,
         .Reopen = Reopen::OnEveryFilter,
         .Editor = &FuelPriceEditor,
         .CreationPosition = 44,
         .InsertCode = 122014,
         .UpdateCode = 122015},
        {.Data = &RegisterDataOf("terminy"),
         .PageName = "ITerminarz",
         .ButtonName = "SBTerminarz",
         .MenuItemName = "Terminarz1",
         .Caption = "Terminarz",
         .Shortcut = "Ctrl+F6",
         .Section = S::Time,
         .Position = 0,
         .GridName = "TerminarzGrid",
         .Columns = ScheduleColumns(),
         .DeleteCode = 44001,
         .Searched = "@DATAOD @DATADO RODZAJ POJAZD OSOBA KONTRAHENT",
         .Totals = {.Caption = "Sumy dla tabeli TERMINARZ", .Titles = "Ilość terminów", .Code = 44005},
         .PeriodFilter = SpanPeriod,
         .VehicleFilter = V::Registration,
         .Reopen = Reopen::OnEveryFilter,
         .Editor = &ScheduleEntryEditor,
         .CreationPosition = 43,
         .InsertCode = 55002,
         .UpdateCode = 55003},
        {.Data = &RegisterDataOf("przebiegi"),
         .PageName = "IPrzebiegi",
         .ButtonName = "SBPrzebiegi",
         .MenuItemName = "przebiegi1",
         .Caption = "Historia przebiegów",
         .Shortcut = "Ctrl+F7",
         .Section = S::Time,
         .Position = 1,
         .GridName = "przebiegiGrid",
         .Columns = Columns({{"DATA", "Data"},
                             {"NRREJ", "Nr rej."},
                             {"MARKA", "Marka"},
                             {"LICZNIK", "Stan licznika"},
                             {"UWAGI", "Uwagi"}}),
         .DeleteCode = 211923,
         .Searched = "@DATA NRREJ MARKA UWAGI @LICZNIK",
         .Totals = {.Caption = "Sumy dla tabeli PRZEBIEGI", .Titles = "Ilość zapisów", .Code = 311928},
         .PeriodFilter = DatePeriod,
         .VehicleFilter = V::Registration,
         .Reopen = Reopen::OnEveryFilter,
         .Editor = &OdometerReadingEditor,
         .CreationPosition = 16,
         .InsertCode = 311911,
         .UpdateCode = 511917},
        // The timetable shows the road-card list; a title click sorts and marks it on the road-card page.
        {.Data = &RegisterDataOf("harmonogram"),
         .PageName = "IHarmonogram",
         .ButtonName = "SBHarmonogram",
         .MenuItemName = "Harmonogram1",
         .Caption = "Harmonogram",
         .Section = S::Time,
         .Position = 2,
         .Hidden = true,
         .GridName = "HarmonogramGrid",
         .Columns = RoadCardColumns(),
         .PeriodFilter = SpanPeriod,
         .SortsLike = "IKartyDrogowe"},
        {.Data = &RegisterDataOf("przejazdy"),
         .PageName = "IPrzejazdy",
         .ButtonName = "SBPrzejazdy",
         .MenuItemName = "Przejazdy1",
         .Caption = "Przejazdy",
         .Shortcut = "Ctrl+F3",
         .Section = S::Finances,
         .Position = 0,
         .GridName = "PrzejazdyGrid",
         .Columns = Columns({{"DATA", "Data"},
                             {"NRREJ", "Nr Rej."},
                             {"MARKA", "Marka"},
                             {"OPIS", "Rodzaj pojazdu"},
                             {"POJEMNOSC", "Poj. (w cm3)"},
                             {"STAWKA", "Stawka"},
                             {"ODLEGLOSC", "Dł. (w km)"},
                             {"KWOTA", "Kwota"},
                             {"TRASA", "Trasa"},
                             {"CELWYJAZDU", "Cel wyjazdu"},
                             {"NAZWISKO", "Kierowca"}}),
         .DeleteCode = 18,
         .Searched = "@DATA NRREJ MARKA OPIS POJEMNOSC @STAWKA @ODLEGLOSC @KWOTA TRASA CELWYJAZDU NAZWISKO",
         .Totals = {.Caption = "Sumy dla tabeli PRZEJAZDY",
                    .Titles = "Ilość przejazdów|Przejechanych km|Kwota przejazdów",
                    .Code = 261,
                    .Computed = TcomputedTotal::TripAmounts},
         .PeriodFilter = DatePeriod,
         .VehicleFilter = V::Registration,
         .Reopen = Reopen::OnEveryFilter,
         // The list computes its rate and amount.
         .UnsortedColumns = "STAWKA KWOTA",
         .Editor = &TripEditor,
         .CreationPosition = 49,
         .InsertCode = 6,
         .UpdateCode = 12},
        {.Data = &RegisterDataOf("koszty"),
         .PageName = "IKoszty",
         .ButtonName = "SBKoszty",
         .MenuItemName = "Koszty1",
         .Caption = "Koszty",
         .Shortcut = "Ctrl+F4",
         .Section = S::Finances,
         .Position = 1,
         .FillPage = &M::FillCostPage,
         .BeforeOpen = &ShowCostPageLookups,
         .GridName = "KosztyGrid",
         .Columns = Columns({{"DATA", "Data"},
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
                             {"NRKARTY", "Karta drogowa"}}),
         .DeleteCode = 19,
         .Searched =
             "@DATA NRREJ MARKA RODZWYD NAZWATOWAR NRDOKUMENT @WARTNETTO @WARTVAT @WARTBRUTTO @CZYVAT "
             "NAZWISKO IDKARTY UWAGI ISFUEL @FUEL OPIS NRKARTY",
         .Totals = {.Caption = "Sumy dla tabeli KOSZTY",
                    .Titles = "Ilość kosztów|Netto|VAT|Brutto|Ilość paliwa",
                    .Code = 262},
         .PeriodFilter = DatePeriod,
         .VehicleFilter = V::Registration,
         .Reopen = Reopen::OnEveryFilter,
         .Editor = &CostEditor,
         .CreationPosition = 42,
         .InsertCode = 7,
         .UpdateCode = 13},
        {.Data = &RegisterDataOf("kartydrogowe"),
         .PageName = "IKartyDrogowe",
         .ButtonName = "SBKartyDrogowe",
         .MenuItemName = "KartyDrogowe1",
         .Caption = "Karty drogowe",
         .MenuCaption = "Karty Drogowe",
         .Section = S::Finances,
         .Position = 2,
         .GridName = "KDrogoweGrid",
         .Columns = RoadCardColumns(),
         .DeleteCode = 161303,
         .Searched = "NRKARTY @DATAWYST NRREJ MARKA NAZWISKO CELWYJAZDU TRASA @GODZSUMA UWAGI",
         .Totals = {.Caption = "Sumy dla tabeli KARTY DROGOWE",
                    .Titles = "Ilość kart|Kilometrów|Czas pracy",
                    .Code = 161232},
         .PeriodFilter = "AND DATAWYST %1 %2 AND DATAWYST %3 %4",
         .VehicleFilter = V::Registration,
         .Reopen = Reopen::OnEveryFilter,
         .Editor = &RoadCardEditor,
         .CreationPosition = 20,
         .InsertCode = 182020,
         .UpdateCode = 182026},
        {.Data = &RegisterDataOf("kpaliwowe"),
         .PageName = "IKartyPaliwowe",
         .ButtonName = "SBKartyPaliwowe",
         .MenuItemName = "KartyPaliwowe1",
         .Caption = "Karty paliwowe",
         .Section = S::Finances,
         .Position = 3,
         .GridName = "KartyPaliwoweGrid",
         .Columns = Columns({{"IDKARTY", "ID karty"},
                             {"NAZWA", "Nazwa"},
                             {"NAZWISKO", "Kierowca"},
                             {"NRREJ", "Nr rej."},
                             {"MARKA", "Marka"},
                             {"TERMIN", "Termin"},
                             {"STACJA", "Stacja"},
                             {"WWW", "Adres WWW"},
                             {"EMAIL", "Email"},
                             {"UWAGI", "Inne"}}),
         .DeleteCode = 95,
         .Searched = "IDKARTY NAZWA NAZWISKO NRREJ MARKA STACJA @TERMIN WWW EMAIL UWAGI",
         .Totals = {.Caption = "Sumy dla tabeli KARTY PALIWOWE", .Titles = "Ilość kart", .Code = 268},
         .VehicleFilter = V::Registration,
         .Reopen = Reopen::OnVehicleFilter,
         .Editor = &FuelCardEditor,
         .CreationPosition = 9,
         .InsertCode = 93,
         .UpdateCode = 97,
         .UniqueColumn = "IDKARTY",
         .TakenMessage = "Istnieje już karta paliwowa o podanym ID"},
        {.Data = &RegisterDataOf("zlecenia"),
         .PageName = "IZlecenia",
         .ButtonName = "SBZlecenia",
         .MenuItemName = "Zlecenia1",
         .Caption = "Zlecenia",
         .Section = S::Finances,
         .Position = 4,
         .GridName = "ZleceniaGrid",
         .Columns = Columns({{"NRDOKUMENTU", "Nr zlec."},
                             {"DATAOD", "Data od"},
                             {"DATADO", "Data do"},
                             {"RODZAJPRACO", "Rodzaj"},
                             {"POJAZD", "Pojazd"},
                             {"OSOBA", "Pracownik"}}),
         .DeleteCode = 57004,
         .Searched = "NRDOKUMENTU @DATAOD @DATADO RODZAJPRACO POJAZD OSOBA",
         .Totals = {.Caption = "Sumy dla tabeli ZLECENIA", .Titles = "Ilość zleceń", .Code = 44011},
         .PeriodFilter = SpanPeriod,
         .VehicleFilter = V::Registration,
         .Reopen = Reopen::OnEveryFilter,
         .Editor = &OrderEditor,
         .CreationPosition = 41,
         .InsertCode = 57002,
         .UpdateCode = 57003,
         .UniqueColumn = "NRDOKUMENTU",
         .TakenMessage = "Istnieje już taki numer zlecenia"},
        {.Data = &RegisterDataOf("rozliczenia"),
         .PageName = "IRozliczenia",
         .ButtonName = "SBRozliczenia",
         .MenuItemName = "Rozliczenia1",
         .Caption = "Rozliczenia",
         .Section = S::Finances,
         .Position = 5,
         .GridName = "RozliczeniaGrid",
         .Columns = Columns({{"NRDOKUMENTU", "Nr dokum."},
                             {"DATAOD", "Data od"},
                             {"DATADO", "Data do"},
                             {"RODZAJPRACO", "Rodzaj"},
                             {"POJAZD", "Pojazd"},
                             {"GODZINY", "Il. godzin"},
                             {"STAWKA", "Stawka"},
                             {"WARTOSC", "Wartość"}}),
         .DeleteCode = 56003,
         .Searched = "NRDOKUMENTU @DATAOD @DATADO RODZAJPRACO POJAZD @GODZINY @STAWKA @WARTOSC",
         .Totals = {.Caption = "Sumy dla tabeli ROZLICZENIA",
                    .Titles = "Ilość rekordów|Przepracow. godzin|Koszt pracy",
                    .Code = 56010},
         .PeriodFilter = SpanPeriod,
         .VehicleFilter = V::Registration,
         .Reopen = Reopen::OnEveryFilter,
         .Editor = &SettlementEditor,
         .CreationPosition = 52,
         .InsertCode = 56002,
         .UpdateCode = 56003,
         .UniqueColumn = "NRDOKUMENTU",
         .TakenMessage = "Istnieje już taki numer dokumentu"},
        // The company data: one record, no list; its page handler shows the dialog at once.
        {.Data = &RegisterDataOf("firma"),
         .PageName = "SlDaneFirmy",
         .ButtonName = "SBDaneFirmy",
         .MenuItemName = "DaneFirmy1",
         .Caption = "Dane Firmy",
         .Section = S::Dictionaries,
         .Position = 2,
         .MenuPressesButton = true,
         .Handler = &M::SBDaneFirmyClick,
         .Editor = &CompanyEditor,
         .CreationPosition = 18,
         .UpdateCode = 3},
    };
}

} // namespace

const QList<Tregister>& Registers() {
    static const QList<Tregister> registers = Describe();
    return registers;
}

const Tregister* RegisterOfPage(const TfMain& Main, const QWidget* Page) {
    for (const Tregister& r : Registers())
        if (Page && Main.PageOf(r) == Page)
            return &r;
    return nullptr;
}

const Tregister& RegisterOf(const char* PageName) {
    for (const Tregister& r : Registers())
        if (qstrcmp(r.PageName, PageName) == 0)
            return r;
    throw std::invalid_argument(std::string("no register on the page ") + PageName);
}
