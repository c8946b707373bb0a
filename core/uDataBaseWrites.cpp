// Insert, update and delete statements of the data module.

#include "core/uDataBase.h"

#include "core/uTabele.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

using Tkind = TwriteStatement::Tkind;
using Tcolumn = TwriteStatement::Tcolumn;

const QString WherePrefix = QStringLiteral("WHERE.");

// The columns of a statement with the kind of value each takes.
QList<Tcolumn> Columns(const QString& Table, const QStringList& Names) {
    const TtableLayout& layout = TableLayoutOf(Table);
    QList<Tcolumn> out;
    for (const QString& name : Names) {
        const auto it = std::find_if(layout.columns.begin(), layout.columns.end(),
                                     [&](const TableColumn& c) { return c.name == name; });
        if (it == layout.columns.end())
            throw std::invalid_argument(QStringLiteral("%1 has no column %2").arg(Table, name).toStdString());
        const bool text = it->type == engine::ColumnType::Text || it->type == engine::ColumnType::TextKey;
        out.append({name, text ? Tkind::Text : Tkind::Number});
    }
    return out;
}

QStringList Split(const char* names) {
    return QString::fromLatin1(names).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

// -------------------------------------------------------------------------------------------------------
// TwriteStatement

TwriteStatement::TwriteStatement(engine::Database* db, QObject* parent) : engine::Query(db, parent) {}

QString TwriteStatement::addSlot(const QString& Key, Tkind Kind) {
    const QString param = QStringLiteral("PARAM%1").arg(paramCount_++);
    slots_.insert(Key, {Kind, param, false});
    return param;
}

// One line per column: "COL = :PARAMn" forms where Assign (SET and WHERE lists), otherwise a value list.
void TwriteStatement::defineSlots(const QList<Tcolumn>& Columns, const QString& Prefix, QStringList& Lines,
                                  bool Assign) {
    const bool where = Prefix == WherePrefix;
    for (qsizetype i = 0; i < Columns.size(); ++i) {
        const Tcolumn& c = Columns[i];
        QString lead;
        if (i > 0)
            lead = where ? QStringLiteral("AND ") : QStringLiteral(", ");
        else if (where)
            lead = QStringLiteral("WHERE ");
        else if (Assign)
            lead = QStringLiteral("SET ");
        if (Assign)
            lead += c.Name + QStringLiteral(" = ");
        Lines.append(lead + QLatin1Char(':') + addSlot(Prefix + c.Name, c.Kind));
    }
}

void TwriteStatement::DefineInsert(const QString& Table, const QList<Tcolumn>& Columns) {
    QStringList names;
    for (const Tcolumn& c : Columns)
        names.append(c.Name);
    QStringList lines{QStringLiteral("INSERT INTO ") + Table,
                      QLatin1Char('(') + names.join(QStringLiteral(", ")) + QLatin1Char(')'),
                      QStringLiteral("VALUES (")};
    defineSlots(Columns, QString(), lines, false);
    lines.append(QStringLiteral(")"));
    setSql(lines);
}

void TwriteStatement::DefineUpdate(const QString& Table, const QList<Tcolumn>& Columns,
                                   const QList<Tcolumn>& Where) {
    QStringList lines{QStringLiteral("UPDATE ") + Table};
    defineSlots(Columns, QString(), lines, true);
    defineSlots(Where, WherePrefix, lines, true);
    setSql(lines);
}

void TwriteStatement::DefineDelete(const QString& Table, const QList<Tcolumn>& Where) {
    QStringList lines{QStringLiteral("DELETE FROM ") + Table};
    defineSlots(Where, WherePrefix, lines, true);
    setSql(lines);
}

void TwriteStatement::DefineFixed(const QStringList& Lines, const QList<Tcolumn>& Params) {
    for (const Tcolumn& c : Params)
        addSlot(WherePrefix + c.Name, c.Kind);
    setSql(Lines);
}

void TwriteStatement::setValue(const QString& Key, Tkind Kind, const QVariant& Value) {
    const auto it = slots_.find(Key);
    if (it == slots_.end())
        throw std::logic_error(
            QStringLiteral("no slot %1 in the statement %2").arg(Key, line(0)).toStdString());
    if (it->Kind != Kind)
        throw std::logic_error(QStringLiteral("slot %1 of %2 takes %3")
                                   .arg(Key, line(0), it->Kind == Tkind::Text ? "a text" : "a number")
                                   .toStdString());
    paramByName(it->Param).setValue(Value);
    it->Set = true;
}

void TwriteStatement::SetText(const QString& Column, const QString& Value) {
    setValue(Column, Tkind::Text, Value);
}

void TwriteStatement::SetInt(const QString& Column, qint64 Value) {
    setValue(Column, Tkind::Number, Value);
}

void TwriteStatement::SetNumber(const QString& Column, double Value) {
    if (!std::isfinite(Value))
        throw std::invalid_argument(QStringLiteral("%1 is not a finite number").arg(Column).toStdString());
    setValue(Column, Tkind::Number, Value);
}

void TwriteStatement::SetNull(const QString& Column) {
    setValue(Column, Tkind::Number, QVariant());
}

void TwriteStatement::SetKeyText(const QString& Column, const QString& Value) {
    setValue(WherePrefix + Column, Tkind::Text, Value);
}

void TwriteStatement::SetKeyInt(const QString& Column, qint64 Value) {
    setValue(WherePrefix + Column, Tkind::Number, Value);
}

void TwriteStatement::resetValues() {
    for (auto it = slots_.begin(); it != slots_.end(); ++it) {
        it->Set = false;
        if (engine::Param* p = findParam(it->Param))
            p->clear();
    }
}

void TwriteStatement::Run() {
    for (auto it = slots_.cbegin(); it != slots_.cend(); ++it)
        if (!it->Set)
            throw std::logic_error(
                QStringLiteral("no value for %1 in %2").arg(it.key(), line(0)).toStdString());
    struct Reset {
        TwriteStatement& s;
        ~Reset() { s.resetValues(); }
    } reset{*this};
    execSql();
}

// -------------------------------------------------------------------------------------------------------
// The module's statements

void TmyDataBase::DefineWriteStatements() {
    struct Tregister {
        TwriteStatement* Insert;
        TwriteStatement* Update;
        TwriteStatement* Delete;
        const char* Table;
        const char* InsertColumns;
        const char* UpdateColumns = ""; // empty: as the insert
        const char* Key;
    };
    // Columns in the order the statements hold them; the key condition last.
    const Tregister registers[] = {
        {.Insert = &DBFInsertSlowniki,
         .Update = &DBFUpdateSlowniki,
         .Delete = &DBFDeleteSlowniki,
         .Table = "slowniki.DB",
         .InsertColumns = "IDSLOWNIK,OPIS,UZUP1,UZUP2",
         .Key = "KOD"},
        {.Insert = &DBFInsertStawki,
         .Update = &DBFUpdateStawki,
         .Delete = &DBFDeleteStawki,
         .Table = "stawki.DB",
         .InsertColumns = "DATAOD,LW900,GT900,MOTOCYKL,MOTOROWER,RDPOJ5,RDPOJ6,RDPOJ7,RDPOJ8,RDPOJ9,RDPOJ10,"
                          "RDPOJ11,RDPOJ12,RDPOJ13,RDPOJ14,RDPOJ15,RDPOJ16,RDPOJ17,RDPOJ18,RDPOJ19,RDPOJ20",
         .Key = "DATAOD"},
        {.Insert = &DBFInsertPojazdy,
         .Update = &DBFUpdatePojazdy,
         .Delete = &DBFDeletePojazdy,
         .Table = "pojazdy.DB",
         .InsertColumns = "NRREJ,POPRZNRREJ,MARKA,RODZAJ,POJEMNOSC,ROCZNIK,SERIADREJ,NRSILNIKA,NRNADWOZIA,"
                          "NREW,IDKIEROWCY,DATAOC,NRPOLOC,DATAAC,NRPOLAC,DATAPRZE,DATAPRZEGW,UWAGI,STAWKA,"
                          "DATATACHO,NORMAOD,NORMADO,LICZPRZEG,LICZGWAR,LP,NRFLOTY,NREWID,STATUS",
         .Key = "IDPOJAZD"},
        {.Insert = &DBFInsertPrzejazdy,
         .Update = &DBFUpdatePrzejazdy,
         .Delete = &DBFDeletePrzejazdy,
         .Table = "przejazdy.DB",
         .InsertColumns = "DATA,IDPOJAZD,CELWYJAZDU,TRASA,ODLEGLOSC,IDKIEROWCY,UWAGI",
         .Key = "IDPRZEJAZD"},
        {.Insert = &DBFInsertOsobowa,
         .Update = &DBFUpdateOsobowa,
         .Delete = &DBFDeleteOsobowa,
         .Table = "osobowa.DB",
         .InsertColumns = "NREW,NAZWISKO,IMIE,ADRES,NUMER,KOD,MIASTO,KRAJ,TELEFON,KONTAKT,UWAGI",
         .Key = "NREW"},
        {.Insert = &DBFInsertKoszty,
         .Update = &DBFUpdateKoszty,
         .Delete = &DBFDeleteKoszty,
         .Table = "koszty.DB",
         .InsertColumns = "IDPOJAZD,DATA,RODZWYD,NAZWATOWAR,NRDOKUMENT,WARTNETTO,WARTVAT,WARTBRUTTO,UWAGI,"
                          "CZYVAT,DATAWYSTAW,RODZAJPLAT,IDKARTY,LICZNIK,IDKIEROWCY,ISFUEL,FUEL,CK,IDDROGOWA",
         .UpdateColumns = "IDPOJAZD,DATA,RODZWYD,NAZWATOWAR,NRDOKUMENT,WARTNETTO,WARTVAT,WARTBRUTTO,UWAGI,"
                          "CZYVAT,DATAWYSTAW,IDKARTY,RODZAJPLAT,LICZNIK,IDKIEROWCY,ISFUEL,FUEL,CK,IDDROGOWA",
         .Key = "IDKOSZT"},
        {.Insert = &DBFInsertNaprawy,
         .Update = &DBFUpdateNaprawy,
         .Delete = &DBFDeleteNaprawy,
         .Table = "naprawy.DB",
         .InsertColumns =
             "IDPOJAZD,DATA,OPIS,WARTNETTO,WARTVAT,WARTBRUTTO,UWAGI,IDKIEROWCY,LICZNIK,LICZTERM,DONE",
         .UpdateColumns =
             "DATA,IDPOJAZD,OPIS,UWAGI,WARTNETTO,WARTVAT,WARTBRUTTO,IDKIEROWCY,LICZNIK,LICZTERM,DONE",
         .Key = "IDNAPRAWY"},
        {.Insert = &DBFInsertDokumenty,
         .Update = &DBFUpdateDokumenty,
         .Delete = &DBFDeleteDokumenty,
         .Table = "dokumenty.DB",
         .InsertColumns = "DATA,TERMIN,IDPOJAZD,RODZAJ,NAZWA,OPIS,UWAGI,NUMER,LICZTERM",
         .Key = "IDDOKUMENT"},
        {.Insert = &DBFInsertKPaliwowe,
         .Update = &DBFUpdateKPaliwowe,
         .Delete = &DBFDeleteKPaliwowe,
         .Table = "kpaliwowe.DB",
         .InsertColumns = "IDKARTY,NAZWA,IDKIEROWCY,IDPOJAZD,STACJA,TERMIN,PIN,WWW,EMAIL,UWAGI",
         .UpdateColumns = "NAZWA,IDKIEROWCY,IDPOJAZD,STACJA,TERMIN,PIN,WWW,EMAIL,UWAGI,IDKARTY",
         .Key = "IDKARTY"},
        {.Insert = &DBFInsertWyposazenie,
         .Update = &DBFUpdateWyposazenie,
         .Delete = &DBFDeleteWyposazenie,
         .Table = "wyposazenie.DB",
         .InsertColumns = "DATA,TERMIN,IDPOJAZD,LICZNIK,RODZAJ,OPIS,UWAGI,LICZTERM",
         .Key = "IDWYPOS"},
        {.Insert = &DBFInsertZuzycie,
         .Update = &DBFUpdateZuzycie,
         .Delete = &DBFDeleteZuzycie,
         .Table = "zuzycie.DB",
         .InsertColumns = "DATA,IDPOJAZD,BAK,TANKOWANIE,LICZNIK",
         .UpdateColumns = "DATA,BAK,TANKOWANIE,LICZNIK",
         .Key = "IDPOJAZD,DATA"},
        {.Insert = &DBFInsertZuzycieKm,
         .Update = &DBFUpdateZuzycieKm,
         .Delete = &DBFDeleteZuzycieKm,
         .Table = "zuzyciekm.DB",
         .InsertColumns = "DATA,IDPOJAZD,PRZEBIEG,TANKOWANIE,LICZNIK",
         .UpdateColumns = "DATA,PRZEBIEG,TANKOWANIE,LICZNIK",
         .Key = "IDPOJAZD,DATA"},
        {.Insert = &DBFInsertZuzycieMth,
         .Update = &DBFUpdateZuzycieMth,
         .Delete = &DBFDeleteZuzycieMth,
         .Table = "zuzyciemth.DB",
         .InsertColumns = "DATA,IDPOJAZD,PRZEBIEG,TANKOWANIE,LICZNIK",
         .UpdateColumns = "DATA,PRZEBIEG,TANKOWANIE,LICZNIK",
         .Key = "IDPOJAZD,DATA"},
        {.Insert = &DBFInsertTerminarz,
         .Update = &DBFUpdateTerminarz,
         .Delete = &DBFDeleteTerminarz,
         .Table = "terminy.DB",
         .InsertColumns = "DATAOD,DATADO,RODZAJTERMINU,IDPOJAZDU,SPRODDO,NREW,KONTRAHENT,OPIS,LICZTERM",
         .Key = "IDTERMINU"},
        {.Insert = &DBFInsertOpony,
         .Update = &DBFUpdateOpony,
         .Delete = &DBFDeleteOpony,
         .Table = "opony.DB",
         .InsertColumns = "ILOSC,RODZAJ,ROZMIAR,PRZEBMAX,IDPOJAZDU,DATAZAKUPU,NETTO,VAT,BRUTTO,DATAWYMIANY,"
                          "NREWID,MARKA,BIEZNIK,CECHY,NRDOKUMENTU,MAGAZYN,INNE,LICZTERM",
         .Key = "IDOPONY"},
        {.Insert = &DBFInsertRozliczenia,
         .Update = &DBFUpdateRozliczenia,
         .Delete = &DBFDeleteRozliczenia,
         .Table = "rozliczenia.DB",
         .InsertColumns =
             "DATAOD,DATADO,IDPOJAZDU,GODZINY,STAWKA,RODZAJPRAC,NRDOKUMENTU,TRASA,NREW,KONTRAHENT,OPIS",
         .Key = "IDROZLICZENIA"},
        {.Insert = &DBFInsertZlecenia,
         .Update = &DBFUpdateZlecenia,
         .Delete = &DBFDeleteZlecenia,
         .Table = "zlecenia.DB",
         .InsertColumns = "DATAOD,DATADO,IDPOJAZDU,RODZAJPRAC,NRDOKUMENTU,TRASA,NREW,KONTRAHENT,OPIS",
         .Key = "IDZLECENIA"},
        {.Insert = &DBFInsertPrzebiegi,
         .Update = &DBFUpdatePrzebiegi,
         .Delete = &DBFDeletePrzebiegi,
         .Table = "przebiegi.DB",
         .InsertColumns = "IDPOJAZD,DATA,UWAGI,LICZNIK",
         .UpdateColumns = "DATA,IDPOJAZD,UWAGI,LICZNIK",
         .Key = "IDPRZEBIEGI"},
        {.Insert = &DBFInsertSzkody,
         .Update = &DBFUpdateSzkody,
         .Delete = &DBFDeleteSzkody,
         .Table = "szkody.DB",
         .InsertColumns = "IDPOJAZD,DATA,OPIS,WARTNETTO,WARTVAT,WARTBRUTTO,UWAGI,IDKIEROWCY,LICZNIK",
         .UpdateColumns = "DATA,IDPOJAZD,OPIS,UWAGI,WARTNETTO,WARTVAT,WARTBRUTTO,IDKIEROWCY,LICZNIK",
         .Key = "IDSZKODY"},
        {.Insert = &DBFInsertKDrogowe,
         .Update = &DBFUpdateKDrogowe,
         .Delete = &DBFDeleteKDrogowe,
         .Table = "kartydrogowe.DB",
         .InsertColumns = "NRKARTY,DATAWYST,IDPOJAZD,IDKIEROWCY,CELWYJAZDU,TRASA,LICZSTART,LICZEND,DATASTART,"
                          "GODZSTART,DATAEND,GODZEND,CZAS,UWAGI,PRAWOJAZDY,ODPOCZYNEK,GODZSUMA",
         .Key = "IDDROGOWA"},
        {.Insert = &DBFInsertCenyPaliw,
         .Update = &DBFUpdateCenyPaliw,
         .Delete = &DBFDeleteCenyPaliw,
         .Table = "cenypaliw.DB",
         .InsertColumns = "DATA,RODZAJPALIWA,BRUTTO,MIEJSCE",
         .Key = "ID"},
        {.Insert = &DBFInsertMagazyn,
         .Update = &DBFUpdateMagazyn,
         .Delete = &DBFDeleteMagazyn,
         .Table = "magazyn.DB",
         .InsertColumns = "ILOSC,PRZYPOMNIJ,CZESC,UWAGI",
         .Key = "ID"},
        {.Insert = &DBFInsertUserzy,
         .Update = &DBFUpdateUserzy,
         .Delete = &DBFDeleteUserzy,
         .Table = "userzy.DB",
         .InsertColumns = "NAZWA,HASLO,OPIS",
         .UpdateColumns = "HASLO,OPIS",
         .Key = "NAZWA"},
    };
    for (const Tregister& r : registers) {
        const QString table = QString::fromLatin1(r.Table);
        const QList<Tcolumn> key = Columns(table, Split(r.Key));
        r.Insert->DefineInsert(table, Columns(table, Split(r.InsertColumns)));
        r.Update->DefineUpdate(
            table, Columns(table, Split(*r.UpdateColumns ? r.UpdateColumns : r.InsertColumns)), key);
        r.Delete->DefineDelete(table, key);
    }

    const QString firma = QStringLiteral("firma.DB");
    DBFUpdateFirma.DefineUpdate(
        firma,
        Columns(
            firma,
            Split("NAZWA,KOD,MIASTO,ULICA,NUMER,NIP,REGON,BANK,ROR,TELEFON,FAX,EMAIL,WWW,KKOD,KMIASTO,KULICA,"
                  "KNUMER,KTELEFON,KFAX,KEMAIL,INNE")),
        Columns(firma, {QStringLiteral("IDFIRMA")}));

    const QString rights = QStringLiteral("uprawnienia.DB");
    DBFInsertRights.DefineInsert(rights, Columns(rights, Split("NAZWA,UPR")));
    DBFDeleteRights.DefineDelete(rights, Columns(rights, Split("NAZWA,UPR")));
    DBFDeleteAllRights.DefineDelete(rights, Columns(rights, Split("NAZWA")));

    QStringList blanks;
    for (const TableColumn& c : TableLayoutOf(firma).columns)
        if (c.type == engine::ColumnType::Text)
            blanks.append(c.name + QStringLiteral(" = ''"));
    emptyFirma.DefineFixed({QStringLiteral("UPDATE firma.DB SET"),
                            blanks.join(QStringLiteral(", ")) + QStringLiteral(", IDFIRMA = 1")});
    emptySlownik.DefineFixed({QStringLiteral("DELETE FROM slowniki.DB WHERE IDSLOWNIK = :PARAM0")},
                             {{QStringLiteral("IDSLOWNIK"), Tkind::Text}});
}
