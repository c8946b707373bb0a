/*
 * Holds the layout of the tables as data: each table, column and index carries the layout version
 * it came with. buildLayouts writes this list once, and the other functions answer from it by
 * comparing versions. Going forward, they tell which tables, columns and indexes a version has and
 * what a step adds; going backward, they read a version from the tables or the schema found on
 * disk. Table names are matched without regard to case, outer spaces or the .db ending, and an
 * unknown name throws. A layout change therefore starts with an entry here, and a new version also
 * needs its marker in UpgradeMarkerOf.
 */
#include "core/uTabele.h"

#include <algorithm>
#include <stdexcept>

namespace {

using engine::ColumnType;
using V = LayoutVersion;

// Column kinds as the tables use them: dates, times, vehicle and dictionary references are integers, amounts
// and readings numbers, flags one-letter texts ("T" for yes), person references the 15-letter register
// number.
TableColumn autoKey(const QString& name) {
    // Takes no version because a key column comes with its table and is not added by a later step.
    return {name, ColumnType::AutoKey, 0, V::Original};
}
// The width is counted in letters. The version defaults to the original one, which in a younger
// table simply means that the column came with the table.
TableColumn text(const QString& name, int width, V since = V::Original) {
    return {name, ColumnType::Text, width, since};
}
TableColumn integer(const QString& name, V since = V::Original) {
    return {name, ColumnType::Integer, 0, since};
}
TableColumn number(const QString& name, V since = V::Original) {
    return {name, ColumnType::Number, 0, since};
}
// Dates share the integer column type, so nothing in the built column tells a date from a plain
// number; the separate helper only keeps the lists below readable.
TableColumn date(const QString& name, V since = V::Original) {
    return integer(name, since);
}
TableColumn flag(const QString& name, V since = V::Original) {
    return text(name, 1, since);
}
// The width has to match the key NREW of osobowa.DB, also 15 letters, or a register number might
// not fit where it is referred to.
TableColumn person(const QString& name) {
    return text(name, 15);
}

// DATAOD is the key, so one start date can have only one row of rates.
QList<TableColumn> rateColumns() {
    QList<TableColumn> columns{
        {QStringLiteral("DATAOD"), ColumnType::IntegerKey, 0, V::Original},
        number(QStringLiteral("LW900")),
        number(QStringLiteral("GT900")),
        number(QStringLiteral("MOTOCYKL")),
        number(QStringLiteral("MOTOROWER")),
    };
    // Adds the 16 columns RDPOJ5 to RDPOJ20, so stawki.DB has 5 columns before layout 1.0.5 and 21
    // from then on. The number in the name is the kind number that the vehicle kinds keep in
    // UZUP1, so neither can be renumbered alone.
    for (int kind = 5; kind <= 20; ++kind)
        columns << number(QStringLiteral("RDPOJ%1").arg(kind), V::V1_0_5);
    return columns;
}

// A fuel log is read one vehicle at a time in date order, for a period or up to a day.
QList<TableIndex> fuelLogIndexes() {
    // The vehicle stands first so that one vehicle's rows lie together, already in date order.
    // With the date first, a period would have to be read across all vehicles. The index has its
    // own version, later than those of the tables that use it.
    return {{{QStringLiteral("IDPOJAZD"), QStringLiteral("DATA")}, V::V1_0_13}};
}

// The continuous fuel log and its LPG twin: one row per vehicle and day.
QList<TableColumn> tankLogColumns() {
    // Used for both zuzycie.DB and zuzycielpg.DB, so a column added here appears in both.
    return {date(QStringLiteral("DATA")),      integer(QStringLiteral("IDPOJAZD")),
            number(QStringLiteral("BAK")),     number(QStringLiteral("TANKOWANIE")),
            number(QStringLiteral("LICZNIK")), number(QStringLiteral("ZUZYCIE"))};
}

// The fuel logs by distance and by engine hours (PRZEBIEG is kilometres or hours) and their LPG twins.
QList<TableColumn> usageLogColumns() {
    // Four tables share this list. Unlike the continuous log it has PRZEBIEG in place of BAK and
    // ZUZYCIE.
    return {date(QStringLiteral("DATA")), integer(QStringLiteral("IDPOJAZD")),
            number(QStringLiteral("PRZEBIEG")), number(QStringLiteral("TANKOWANIE")),
            number(QStringLiteral("LICZNIK"))};
}

// What the dated lists sort by (the date) and filter by (vehicle, driver) over their date ranges; the
// month-by-month sums read one vehicle's year.
QList<TableIndex> datedIndexes(const QString& Date, const QString& Vehicle, const QString& Person = {}) {
    // The date alone serves sorting and date ranges over all vehicles; vehicle and date together
    // serve one vehicle's period. For koszty.DB, which passes a person column as well, this gives
    // three indexes: DATA, IDPOJAZD with DATA, and IDKIEROWCY. Without a person column there are
    // two.
    QList<TableIndex> indexes{{{Date}, V::V1_0_12}, {{Vehicle, Date}, V::V1_0_12}};
    if (!Person.isEmpty())
        indexes.append({{Person}, V::V1_0_12});
    return indexes;
}

// The order of this list is the order in which the company tables are named to callers, and the
// order within a table is the order of its columns. A column added by a later step must carry that
// step's version: left at the default, it would be reported as present in old tables and
// ColumnsAddedIn would never name it.
QList<TtableLayout> buildLayouts() {
    QList<TtableLayout> t;
    t << TtableLayout{QStringLiteral("userzy.DB"),
                      V::Original,
                      {{QStringLiteral("NAZWA"), ColumnType::TextKey, 20, V::Original},
                       text(QStringLiteral("HASLO"), 20),
                       text(QStringLiteral("OPIS"), 100),
                       flag(QStringLiteral("SUPERVISOR"))}};
    // OPIS and UZUP1 set the limits for the standard entries: 100 letters for a text and 20 for
    // its extra value.
    t << TtableLayout{QStringLiteral("slowniki.DB"),
                      V::Original,
                      {autoKey(QStringLiteral("KOD")), text(QStringLiteral("IDSLOWNIK"), 5),
                       text(QStringLiteral("OPIS"), 100), text(QStringLiteral("UZUP1"), 20),
                       text(QStringLiteral("UZUP2"), 20)}};
    t << TtableLayout{QStringLiteral("stawki.DB"), V::Original, rateColumns()};
    t << TtableLayout{QStringLiteral("uprawnienia.DB"),
                      V::Original,
                      {text(QStringLiteral("NAZWA"), 20), text(QStringLiteral("UPR"), 3)}};
    // The columns show how a table grows: 19 in the original layout, 20 with 1.0.5, 25 with 1.0.6
    // and 29 with 1.0.7. NREW is a 100-letter text in this table, unlike the 15-letter key of the
    // same name in osobowa.DB.
    t << TtableLayout{QStringLiteral("pojazdy.DB"),
                      V::Original,
                      {autoKey(QStringLiteral("IDPOJAZD")),
                       text(QStringLiteral("NRREJ"), 15),
                       text(QStringLiteral("POPRZNRREJ"), 15),
                       text(QStringLiteral("MARKA"), 50),
                       integer(QStringLiteral("RODZAJ")),
                       integer(QStringLiteral("POJEMNOSC")),
                       integer(QStringLiteral("ROCZNIK")),
                       text(QStringLiteral("SERIADREJ"), 15),
                       text(QStringLiteral("NRSILNIKA"), 30),
                       text(QStringLiteral("NRNADWOZIA"), 30),
                       text(QStringLiteral("NREW"), 100),
                       person(QStringLiteral("IDKIEROWCY")),
                       date(QStringLiteral("DATAOC")),
                       text(QStringLiteral("NRPOLOC"), 20),
                       date(QStringLiteral("DATAAC")),
                       text(QStringLiteral("NRPOLAC"), 20),
                       date(QStringLiteral("DATAPRZE")),
                       date(QStringLiteral("DATAPRZEGW")),
                       text(QStringLiteral("UWAGI"), 254),
                       number(QStringLiteral("STAWKA"), V::V1_0_5),
                       number(QStringLiteral("NORMAOD"), V::V1_0_6),
                       number(QStringLiteral("NORMADO"), V::V1_0_6),
                       date(QStringLiteral("DATATACHO"), V::V1_0_6),
                       number(QStringLiteral("LICZPRZEG"), V::V1_0_6),
                       number(QStringLiteral("LICZGWAR"), V::V1_0_6),
                       integer(QStringLiteral("LP"), V::V1_0_7),
                       integer(QStringLiteral("NRFLOTY"), V::V1_0_7),
                       integer(QStringLiteral("STATUS"), V::V1_0_7),
                       text(QStringLiteral("NREWID"), 50, V::V1_0_7)}};
    // The key is a text, so the register number is supplied by whoever adds the person and is not
    // generated.
    t << TtableLayout{QStringLiteral("osobowa.DB"),
                      V::Original,
                      {{QStringLiteral("NREW"), ColumnType::TextKey, 15, V::Original},
                       text(QStringLiteral("NAZWISKO"), 50),
                       text(QStringLiteral("IMIE"), 30),
                       text(QStringLiteral("ADRES"), 50),
                       text(QStringLiteral("NUMER"), 10),
                       text(QStringLiteral("KOD"), 10),
                       text(QStringLiteral("MIASTO"), 50),
                       text(QStringLiteral("KRAJ"), 30),
                       text(QStringLiteral("TELEFON"), 100),
                       text(QStringLiteral("KONTAKT"), 254),
                       text(QStringLiteral("UWAGI"), 254)}};
    // DATA is a 10-letter text here, not an integer as in the other tables, so code that handles
    // dates as numbers does not fit this column. IDNOTATKI is a plain integer and is not generated
    // by the table.
    t << TtableLayout{QStringLiteral("notatki.DB"),
                      V::Original,
                      {integer(QStringLiteral("IDNOTATKI")), text(QStringLiteral("DATA"), 10),
                       text(QStringLiteral("OPIS"), 255), text(QStringLiteral("RESERVED"), 10)}};
    t << TtableLayout{QStringLiteral("naprawy.DB"),
                      V::Original,
                      {autoKey(QStringLiteral("IDNAPRAWY")), integer(QStringLiteral("IDPOJAZD")),
                       date(QStringLiteral("DATA")), text(QStringLiteral("OPIS"), 254),
                       number(QStringLiteral("WARTNETTO")), number(QStringLiteral("WARTVAT")),
                       number(QStringLiteral("WARTBRUTTO")), text(QStringLiteral("UWAGI"), 254),
                       person(QStringLiteral("IDKIEROWCY")), number(QStringLiteral("LICZNIK")),
                       number(QStringLiteral("LICZTERM"), V::V1_0_6),
                       flag(QStringLiteral("DONE"), V::V1_0_7)},
                      datedIndexes(QStringLiteral("DATA"), QStringLiteral("IDPOJAZD"))};
    // IDKARTY is 30 letters wide here and in koszty.DB, where a cost refers to the card; the two
    // widths have to change together.
    t << TtableLayout{QStringLiteral("kpaliwowe.DB"),
                      V::Original,
                      {{QStringLiteral("IDKARTY"), ColumnType::TextKey, 30, V::Original},
                       text(QStringLiteral("NAZWA"), 100),
                       person(QStringLiteral("IDKIEROWCY")),
                       integer(QStringLiteral("IDPOJAZD")),
                       text(QStringLiteral("STACJA"), 100),
                       date(QStringLiteral("TERMIN")),
                       text(QStringLiteral("PIN"), 20),
                       text(QStringLiteral("WWW"), 100),
                       text(QStringLiteral("EMAIL"), 100),
                       text(QStringLiteral("UWAGI"), 254)}};
    // The last four columns came with 1.0.7, the step that also brought kartydrogowe.DB, whose key
    // has the same name as IDDROGOWA here. RODZWYD is a text as wide as a dictionary's OPIS, while
    // RODZAJPLAT is an integer.
    t << TtableLayout{
        QStringLiteral("koszty.DB"),
        V::Original,
        {autoKey(QStringLiteral("IDKOSZT")),
         integer(QStringLiteral("IDPOJAZD")),
         date(QStringLiteral("DATA")),
         text(QStringLiteral("RODZWYD"), 100),
         text(QStringLiteral("NAZWATOWAR"), 100),
         text(QStringLiteral("NRDOKUMENT"), 30),
         number(QStringLiteral("WARTNETTO")),
         number(QStringLiteral("WARTVAT")),
         number(QStringLiteral("WARTBRUTTO")),
         text(QStringLiteral("UWAGI"), 254),
         flag(QStringLiteral("CZYVAT")),
         date(QStringLiteral("DATAWYSTAW")),
         integer(QStringLiteral("RODZAJPLAT")),
         text(QStringLiteral("IDKARTY"), 30),
         number(QStringLiteral("LICZNIK")),
         person(QStringLiteral("IDKIEROWCY")),
         flag(QStringLiteral("ISFUEL"), V::V1_0_7),
         number(QStringLiteral("FUEL"), V::V1_0_7),
         integer(QStringLiteral("CK"), V::V1_0_7),
         integer(QStringLiteral("IDDROGOWA"), V::V1_0_7)},
        datedIndexes(QStringLiteral("DATA"), QStringLiteral("IDPOJAZD"), QStringLiteral("IDKIEROWCY"))};
    // An integer key that is not generated: the writer has to supply IDFIRMA.
    t << TtableLayout{QStringLiteral("firma.DB"),
                      V::Original,
                      {{QStringLiteral("IDFIRMA"), ColumnType::IntegerKey, 0, V::Original},
                       text(QStringLiteral("NAZWA"), 254),
                       text(QStringLiteral("KOD"), 10),
                       text(QStringLiteral("MIASTO"), 40),
                       text(QStringLiteral("ULICA"), 80),
                       text(QStringLiteral("NUMER"), 10),
                       text(QStringLiteral("NIP"), 13),
                       text(QStringLiteral("REGON"), 9),
                       text(QStringLiteral("BANK"), 100),
                       text(QStringLiteral("ROR"), 30),
                       text(QStringLiteral("TELEFON"), 100),
                       text(QStringLiteral("FAX"), 100),
                       text(QStringLiteral("EMAIL"), 100),
                       text(QStringLiteral("WWW"), 100),
                       text(QStringLiteral("KKOD"), 10),
                       text(QStringLiteral("KMIASTO"), 40),
                       text(QStringLiteral("KULICA"), 80),
                       text(QStringLiteral("KNUMER"), 10),
                       text(QStringLiteral("KTELEFON"), 100),
                       text(QStringLiteral("KFAX"), 100),
                       text(QStringLiteral("KEMAIL"), 100),
                       text(QStringLiteral("INNE"), 254)}};
    t << TtableLayout{QStringLiteral("dokumenty.DB"),
                      V::Original,
                      {autoKey(QStringLiteral("IDDOKUMENT")), date(QStringLiteral("DATA")),
                       date(QStringLiteral("TERMIN")), integer(QStringLiteral("IDPOJAZD")),
                       text(QStringLiteral("RODZAJ"), 100), text(QStringLiteral("NAZWA"), 254),
                       text(QStringLiteral("OPIS"), 254), text(QStringLiteral("UWAGI"), 254),
                       text(QStringLiteral("NUMER"), 30), number(QStringLiteral("LICZTERM"), V::V1_0_6)},
                      datedIndexes(QStringLiteral("DATA"), QStringLiteral("IDPOJAZD"))};
    // KWOTA is listed but never written; no STAWKA of its own, so the trip list's STAWKA stays unambiguous.
    t << TtableLayout{
        QStringLiteral("przejazdy.DB"),
        V::Original,
        {autoKey(QStringLiteral("IDPRZEJAZD")), date(QStringLiteral("DATA")),
         integer(QStringLiteral("IDPOJAZD")), text(QStringLiteral("CELWYJAZDU"), 100),
         text(QStringLiteral("TRASA"), 100), number(QStringLiteral("ODLEGLOSC")),
         person(QStringLiteral("IDKIEROWCY")), text(QStringLiteral("UWAGI"), 254),
         number(QStringLiteral("KWOTA"))},
        datedIndexes(QStringLiteral("DATA"), QStringLiteral("IDPOJAZD"), QStringLiteral("IDKIEROWCY"))};
    t << TtableLayout{QStringLiteral("wyposazenie.DB"),
                      V::Original,
                      {autoKey(QStringLiteral("IDWYPOS")), date(QStringLiteral("DATA")),
                       date(QStringLiteral("TERMIN")), integer(QStringLiteral("IDPOJAZD")),
                       number(QStringLiteral("LICZNIK")), text(QStringLiteral("RODZAJ"), 100),
                       text(QStringLiteral("OPIS"), 254), text(QStringLiteral("UWAGI"), 254),
                       number(QStringLiteral("LICZTERM"), V::V1_0_6)},
                      datedIndexes(QStringLiteral("DATA"), QStringLiteral("IDPOJAZD"))};
    t << TtableLayout{QStringLiteral("zuzycie.DB"), V::Original, tankLogColumns(), fuelLogIndexes()};
    // The only entry of the Lpg version. That step has no marker, so the presence of this table is
    // what shows it.
    t << TtableLayout{QStringLiteral("zuzycielpg.DB"), V::Lpg, tankLogColumns(), fuelLogIndexes()};
    // A table can be younger than the original layout and still grow: it came with 1.0.5 and
    // gained LICZTERM with 1.0.6. The vehicle column is spelled IDPOJAZDU here and in the next
    // three tables, against IDPOJAZD elsewhere, so shared queries cannot assume one name. These
    // four tables have no index.
    t << TtableLayout{QStringLiteral("terminy.DB"),
                      V::V1_0_5,
                      {autoKey(QStringLiteral("IDTERMINU")), date(QStringLiteral("DATAOD")),
                       date(QStringLiteral("DATADO")), integer(QStringLiteral("RODZAJTERMINU")),
                       integer(QStringLiteral("IDPOJAZDU")), flag(QStringLiteral("SPRODDO")),
                       person(QStringLiteral("NREW")), text(QStringLiteral("KONTRAHENT"), 100),
                       text(QStringLiteral("OPIS"), 254), number(QStringLiteral("LICZTERM"), V::V1_0_6)}};
    t << TtableLayout{QStringLiteral("opony.DB"),
                      V::V1_0_5,
                      {autoKey(QStringLiteral("IDOPONY")), number(QStringLiteral("ILOSC")),
                       integer(QStringLiteral("RODZAJ")), integer(QStringLiteral("ROZMIAR")),
                       number(QStringLiteral("PRZEBMAX")), integer(QStringLiteral("IDPOJAZDU")),
                       date(QStringLiteral("DATAZAKUPU")), number(QStringLiteral("NETTO")),
                       number(QStringLiteral("VAT")), number(QStringLiteral("BRUTTO")),
                       date(QStringLiteral("DATAWYMIANY")), text(QStringLiteral("NREWID"), 30),
                       text(QStringLiteral("MARKA"), 100), text(QStringLiteral("BIEZNIK"), 100),
                       text(QStringLiteral("CECHY"), 254), text(QStringLiteral("NRDOKUMENTU"), 30),
                       flag(QStringLiteral("MAGAZYN")), text(QStringLiteral("INNE"), 254),
                       number(QStringLiteral("LICZTERM"), V::V1_0_6)}};
    t << TtableLayout{QStringLiteral("rozliczenia.DB"),
                      V::V1_0_5,
                      {autoKey(QStringLiteral("IDROZLICZENIA")), date(QStringLiteral("DATAOD")),
                       date(QStringLiteral("DATADO")), integer(QStringLiteral("IDPOJAZDU")),
                       number(QStringLiteral("GODZINY")), number(QStringLiteral("STAWKA")),
                       integer(QStringLiteral("RODZAJPRAC")), text(QStringLiteral("NRDOKUMENTU"), 30),
                       text(QStringLiteral("TRASA"), 100), person(QStringLiteral("NREW")),
                       text(QStringLiteral("KONTRAHENT"), 100), text(QStringLiteral("OPIS"), 254)}};
    t << TtableLayout{QStringLiteral("zlecenia.DB"),
                      V::V1_0_5,
                      {autoKey(QStringLiteral("IDZLECENIA")), date(QStringLiteral("DATAOD")),
                       date(QStringLiteral("DATADO")), integer(QStringLiteral("IDPOJAZDU")),
                       integer(QStringLiteral("RODZAJPRAC")), text(QStringLiteral("NRDOKUMENTU"), 30),
                       text(QStringLiteral("TRASA"), 100), person(QStringLiteral("NREW")),
                       text(QStringLiteral("KONTRAHENT"), 100), text(QStringLiteral("OPIS"), 254)}};
    // The four usage logs came in one step with the same columns and the same index, and differ
    // only in their names.
    t << TtableLayout{QStringLiteral("zuzyciekm.DB"), V::V1_0_6, usageLogColumns(), fuelLogIndexes()};
    t << TtableLayout{QStringLiteral("zuzyciekmlpg.DB"), V::V1_0_6, usageLogColumns(), fuelLogIndexes()};
    t << TtableLayout{QStringLiteral("zuzyciemth.DB"), V::V1_0_6, usageLogColumns(), fuelLogIndexes()};
    t << TtableLayout{QStringLiteral("zuzyciemthlpg.DB"), V::V1_0_6, usageLogColumns(), fuelLogIndexes()};
    t << TtableLayout{QStringLiteral("przebiegi.DB"),
                      V::V1_0_6,
                      {autoKey(QStringLiteral("IDPRZEBIEGI")), integer(QStringLiteral("IDPOJAZD")),
                       date(QStringLiteral("DATA")), text(QStringLiteral("UWAGI"), 254),
                       number(QStringLiteral("LICZNIK"))},
                      datedIndexes(QStringLiteral("DATA"), QStringLiteral("IDPOJAZD"))};
    t << TtableLayout{QStringLiteral("szkody.DB"),
                      V::V1_0_6,
                      {autoKey(QStringLiteral("IDSZKODY")), integer(QStringLiteral("IDPOJAZD")),
                       date(QStringLiteral("DATA")), text(QStringLiteral("OPIS"), 254),
                       number(QStringLiteral("WARTNETTO")), number(QStringLiteral("WARTVAT")),
                       number(QStringLiteral("WARTBRUTTO")), text(QStringLiteral("UWAGI"), 254),
                       person(QStringLiteral("IDKIEROWCY")), number(QStringLiteral("LICZNIK"))},
                      datedIndexes(QStringLiteral("DATA"), QStringLiteral("IDPOJAZD"))};
    // The date column is called DATAWYST here, so the index names become kartydrogowe_DATAWYST and
    // kartydrogowe_IDPOJAZD_DATAWYST.
    t << TtableLayout{QStringLiteral("kartydrogowe.DB"),
                      V::V1_0_7,
                      {autoKey(QStringLiteral("IDDROGOWA")), text(QStringLiteral("NRKARTY"), 254),
                       date(QStringLiteral("DATAWYST")), integer(QStringLiteral("IDPOJAZD")),
                       person(QStringLiteral("IDKIEROWCY")), text(QStringLiteral("CELWYJAZDU"), 100),
                       text(QStringLiteral("TRASA"), 100), number(QStringLiteral("LICZSTART")),
                       number(QStringLiteral("LICZEND")), date(QStringLiteral("DATASTART")),
                       integer(QStringLiteral("GODZSTART")), date(QStringLiteral("DATAEND")),
                       integer(QStringLiteral("GODZEND")), number(QStringLiteral("CZAS")),
                       text(QStringLiteral("UWAGI"), 254), text(QStringLiteral("PRAWOJAZDY"), 254),
                       number(QStringLiteral("ODPOCZYNEK")), number(QStringLiteral("GODZSUMA"))},
                      datedIndexes(QStringLiteral("DATAWYST"), QStringLiteral("IDPOJAZD"))};
    t << TtableLayout{QStringLiteral("cenypaliw.DB"),
                      V::V1_0_8,
                      {autoKey(QStringLiteral("ID")), date(QStringLiteral("DATA")),
                       integer(QStringLiteral("RODZAJPALIWA")), number(QStringLiteral("BRUTTO")),
                       text(QStringLiteral("MIEJSCE"), 100)},
                      // the list's order, one fuel kind's prices by date; rows of one kind and day stay in
                      // the order they were entered, as the list has always shown them
                      {{{QStringLiteral("RODZAJPALIWA"), QStringLiteral("DATA")}, V::V1_0_13}}};
    // The youngest company tables are this one and cenypaliw.DB; after 1.0.8 the layout gains only
    // indexes.
    t << TtableLayout{QStringLiteral("magazyn.DB"),
                      V::V1_0_8,
                      {autoKey(QStringLiteral("ID")), text(QStringLiteral("CZESC"), 100),
                       number(QStringLiteral("ILOSC")), number(QStringLiteral("PRZYPOMNIJ")),
                       text(QStringLiteral("UWAGI"), 254)}};
    // The two tables of the database folder; their names and folders are limited to 50 letters.
    t << TtableLayout{
        CompanyListTable, V::Original, {text(QStringLiteral("NAZWA"), 50), text(QStringLiteral("DIR"), 50)}};
    t << TtableLayout{
        DistanceTable,
        V::Original,
        {text(QStringLiteral("M1"), 50), text(QStringLiteral("M2"), 50), number(QStringLiteral("KM"))}};
    return t;
}

// Built on first use and never changed afterwards, so references to its entries, such as the one
// TableLayoutOf returns, stay valid until the program ends.
const QList<TtableLayout>& layouts() {
    static const QList<TtableLayout> all = buildLayouts();
    return all;
}

// Brings the spellings of a table name to one form: " Koszty.DB " and "koszty" both give "koszty".
// Trimming and lowering come first, because the ending is compared with ".db" exactly and must be
// the last three letters.
QString normalised(const QString& table) {
    QString name = table.trimmed().toLower();
    if (name.endsWith(QLatin1String(".db")))
        name.chop(3);
    return name;
}

} // namespace

// Names the tables of every version, including those an old company does not have yet;
// CompanyTablesAt narrows them to one version. The company list and the distance table are left
// out because they belong to the database folder and not to a company.
const QStringList& CompanyTableNames() {
    static const QStringList names = [] {
        QStringList n;
        for (const TtableLayout& layout : layouts())
            if (layout.fileName != CompanyListTable && layout.fileName != DistanceTable)
                n << layout.fileName;
        return n;
    }();
    return names;
}

// The lookup behind the other functions that take a table name. Both sides are normalised, so the
// ending is optional. An unknown name throws, so a misspelled table cannot pass for one that
// merely has no columns or indexes.
const TtableLayout& TableLayoutOf(const QString& table) {
    const QString wanted = normalised(table);
    for (const TtableLayout& layout : layouts())
        if (normalised(layout.fileName) == wanted)
            return layout;
    throw std::invalid_argument("unknown table " + table.toStdString());
}

// The columns a table has at this version, in layout order: koszty.DB gives 16 at 1.0.6 and 20 at
// 1.0.7. Only name and type are passed on; the width has to be read from the layout itself.
QList<engine::ColumnDef> TableColumns(const QString& table, LayoutVersion version) {
    const TtableLayout& layout = TableLayoutOf(table);
    QList<engine::ColumnDef> columns;
    // Needed because the columns of a younger table mostly carry the original version: without
    // this test terminy.DB would report columns for layouts that do not have the table. An empty
    // list therefore means that the table does not exist yet.
    if (layout.since > version)
        return columns;
    for (const TableColumn& column : layout.columns)
        if (column.since <= version)
            columns << engine::ColumnDef{column.name, column.type};
    return columns;
}

// An index counts from its own version, not from its table's: zuzycie.DB is in the original layout
// but has no index before 1.0.13. The list is empty both for a table without indexes and for one
// that does not exist yet.
QList<QStringList> TableIndexes(const QString& table, LayoutVersion version) {
    const TtableLayout& layout = TableLayoutOf(table);
    QList<QStringList> indexes;
    if (layout.since > version)
        return indexes;
    for (const TableIndex& index : layout.indexes)
        if (index.since <= version)
            indexes << index.columns;
    return indexes;
}

// An index lives in its table's file, named after the table and its columns ("koszty_IDPOJAZD_DATA"), and
// compares as the columns do (texts as bytes), so any SQLite tool can check it.
QStringList CreateIndexStatements(const QString& table, LayoutVersion version) {
    // Taken from the layout and not from the caller's spelling, so "KOSZTY" and "koszty.DB"
    // produce the same index names.
    const QString name = normalised(TableLayoutOf(table).fileName);
    QStringList statements;
    // For vehicle and date this gives "CREATE INDEX IF NOT EXISTS koszty.koszty_IDPOJAZD_DATA ON
    // koszty (IDPOJAZD, DATA)". The part before the dot is the SQLite schema, so the table's file
    // has to be attached under the table's name. IF NOT EXISTS lets the statements run again on a
    // table that already has its indexes.
    for (const QStringList& columns : TableIndexes(table, version))
        statements << QStringLiteral("CREATE INDEX IF NOT EXISTS %1.%1_%2 ON %1 (%3)")
                          .arg(name, columns.join(QLatin1Char('_')), columns.join(QStringLiteral(", ")));
    return statements;
}

QList<TableColumn> ColumnsAddedIn(const QString& table, LayoutVersion version) {
    const TtableLayout& layout = TableLayoutOf(table);
    QList<TableColumn> added;
    // A table created in this very step is created whole, so nothing is left to add: terminy.DB
    // gives nothing for 1.0.5 and LICZTERM for 1.0.6.
    if (layout.since >= version)
        return added;
    for (const TableColumn& column : layout.columns)
        if (column.since == version)
            added << column;
    return added;
}

// False means that the table is known but younger than this version; an unknown name throws
// instead.
bool TableExistsAt(const QString& table, LayoutVersion version) {
    return TableLayoutOf(table).since <= version;
}

QStringList CompanyTablesAt(LayoutVersion version) {
    QStringList tables;
    for (const QString& name : CompanyTableNames())
        if (TableExistsAt(name, version))
            tables << name;
    return tables;
}

// The oldest layout that can hold all these tables: userzy.DB together with zuzyciekm.DB gives
// 1.0.6. It is a lower bound, since steps that added only columns or indexes leave no trace in the
// table names. An empty list gives the original layout, and a name not in the layout throws.
LayoutVersion LayoutOfTables(const QStringList& tables) {
    LayoutVersion youngest = V::Original;
    for (const QString& table : tables)
        youngest = std::max(youngest, TableLayoutOf(table).since);
    return youngest;
}

// Reads a version from what a table really contains, again as a lower bound. A naprawy.DB with
// DONE shows 1.0.7, and with the index naprawy_DATA it shows 1.0.12. One column or index of a step
// is enough, so a table in which a step was only partly done already shows that step. Versions
// 1.0.9 to 1.0.11 add no table, column or index, so they are never returned.
LayoutVersion LayoutShownBy(const QString& table, const engine::tablefile::TableSchema& schema) {
    const TtableLayout& layout = TableLayoutOf(table);
    LayoutVersion shown = layout.since;
    for (const TableColumn& column : layout.columns)
        if (schema.columns.contains(column.name, Qt::CaseInsensitive))
            shown = std::max(shown, column.since);
    const QString name = normalised(layout.fileName);
    // The name is put together as in CreateIndexStatements; if the two differed, existing indexes
    // would go unnoticed here.
    for (const TableIndex& index : layout.indexes)
        if (schema.indexes.contains(name + QLatin1Char('_') + index.columns.join(QLatin1Char('_')),
                                    Qt::CaseInsensitive))
            shown = std::max(shown, index.since);
    return shown;
}

// The given version itself is not included: after 1.0.5 the list starts with "update1.0.6". For
// the current version it is empty.
QStringList UpgradeMarkersAfter(LayoutVersion version) {
    QStringList markers;
    // Counts through the numeric values of the versions, so their order in the enumeration has to
    // be the order of the upgrade steps. A version without a marker, such as Lpg, is skipped.
    for (int v = int(version) + 1; v <= int(V::Current); ++v)
        if (const QString marker = UpgradeMarkerOf(V(v)); !marker.isEmpty())
            markers << marker;
    return markers;
}

// All company tables followed by all markers, whatever version a company is at, so a caller must
// expect some of these files to be absent.
QStringList CompanySwapFiles() {
    return CompanyTableNames() + UpgradeMarkersAfter(V::Original);
}

// The original layout and Lpg have no marker. A new version needs a case here, because with an
// empty name UpgradeMarkersAfter and CompanySwapFiles would leave it out without any error.
QString UpgradeMarkerOf(LayoutVersion version) {
    switch (version) {
    case V::Original:
    case V::Lpg:
        return {};
    case V::V1_0_5:
        return QStringLiteral("update1.0.5");
    case V::V1_0_6:
        return QStringLiteral("update1.0.6");
    case V::V1_0_7:
        return QStringLiteral("update1.0.7");
    case V::V1_0_8:
        return QStringLiteral("update1.0.8");
    case V::V1_0_9:
        return QStringLiteral("update1.0.9");
    case V::V1_0_10:
        return QStringLiteral("update1.0.10");
    case V::V1_0_11:
        return QStringLiteral("update1.0.11");
    case V::V1_0_12:
        return QStringLiteral("update1.0.12");
    case V::V1_0_13:
        return QStringLiteral("update1.0.13");
    }
    // Reached only by a value outside the listed versions, which is treated like one without a
    // marker.
    return {};
}
