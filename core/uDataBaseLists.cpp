// List queries of the data module: templates, openers, the locate family and the key helpers.

#include "core/uDataBase.h"

#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uTabele.h"
#include "platform/engine/EngineError.h"

#include <QComboBox>
#include <QRegularExpression>
#include <stdexcept>

namespace {

// The driver or person of a joined osobowa.DB row as the lists show it.
QString PersonText(const QString& Alias) {
    return QStringLiteral("(%1.NAZWISKO||' '||%1.IMIE||' (ID '||%1.NREW||')')").arg(Alias);
}

QString VehicleText(const QString& Alias) {
    return QStringLiteral("(%1.NRREJ||' '||%1.MARKA)").arg(Alias);
}

struct Tselect {
    QStringList Head;
    QStringList Columns;
};

// A joined list reads its own result as a sub-select, so that the filter fragments and the order name the
// list's columns ("IDKIEROWCY", "NRREJ") without caring which joined table also has a column of that name.
// Items are "A.COLUMN" (named COLUMN) or "expression AS NAME".
Tselect Joined(const QStringList& Items, const QStringList& From) {
    Tselect s;
    QStringList named;
    for (const QString& item : Items) {
        const qsizetype as = item.lastIndexOf(QStringLiteral(" AS "));
        if (as >= 0) {
            named.append(item);
            s.Columns.append(item.mid(as + 4).trimmed());
        } else {
            const QString name = item.mid(item.indexOf(QLatin1Char('.')) + 1);
            named.append(item + QStringLiteral(" AS ") + name);
            s.Columns.append(name);
        }
    }
    s.Head.append(QStringLiteral("SELECT * FROM (SELECT ") + named.join(QStringLiteral(", ")));
    s.Head += From;
    s.Head.append(QStringLiteral(") AS L WHERE 1 = 1"));
    return s;
}

// Lines of a list template: Head fills lines 0 to FirstFragment - 1 (what does not fit joins the last of
// them, a short head is padded with blank lines), then the empty fragment lines, blank lines up to the
// "ORDER BY" just before OrderLine, the empty order and direction lines and the Tail.
QStringList ListTemplate(QStringList Head, int FirstFragment, int Fragments, int OrderLine,
                         const QStringList& Tail = {}) {
    while (Head.size() > FirstFragment) {
        const QString last = Head.takeLast();
        Head.last() += QLatin1Char(' ') + last;
    }
    while (Head.size() < FirstFragment + Fragments)
        Head.append(QString());
    if (Head.size() > OrderLine - 1)
        throw std::logic_error("list template: fragments overlap the order lines");
    while (Head.size() < OrderLine - 1)
        Head.append(QString());
    Head << QStringLiteral("ORDER BY") << QString() << QString();
    return Head + Tail;
}

QStringList TableColumnNames(const QString& Table) {
    QStringList names;
    for (const TableColumn& c : TableLayoutOf(Table).columns)
        names.append(c.name);
    return names;
}

// Names of tables and columns that the program passes to the key helpers.
void CheckName(const QString& Name) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.DB)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!plain.match(Name).hasMatch())
        throw std::invalid_argument(QStringLiteral("not a table or column name: %1").arg(Name).toStdString());
}

} // namespace

void TmyDataBase::DefineLists() {
    using Handler = engine::Field::GetTextHandler;
    using Thandlers = QList<QPair<QString, Handler>>;
    const Handler date = [this](const engine::Field& f) { return DateGetText(f); };
    const Handler time = [this](const engine::Field& f) { return TimeGetText(f); };
    const Handler money2 = [this](const engine::Field& f) { return Money2GetText(f); };
    const Handler money4 = [this](const engine::Field& f) { return Money4GetText(f); };
    const Handler plus = [this](const engine::Field& f) { return FlagPlusGetText(f); };
    const Handler yesNo = [this](const engine::Field& f) { return YesNoGetText(f); };
    // The PIN of a fuel card is never shown in a list.
    const Handler hidden = [](const engine::Field& f) {
        return f.asString().isEmpty() ? QString() : QStringLiteral("****");
    };

    auto handlers = [](const Handler& h, const QString& fields) {
        Thandlers out;
        for (const QString& f : fields.split(QLatin1Char(','), Qt::SkipEmptyParts))
            out.append({f, h});
        return out;
    };

    // One list. A joined list gives its Items and From lines (see Joined); a plain one its Head lines and
    // the Table whose columns the order may name; a list with fixed Lines keeps them as they stand.
    // Fragments lines from FirstFragment on take the view state's filters, OrderLine its order.
    struct Tlist {
        engine::Query* Query = nullptr;
        TqueryParam* Param = nullptr;
        QStringList Items{};
        QStringList From{};
        QStringList Head{};
        QString Table{};
        QStringList Lines{};
        int FirstFragment = 0;
        int Fragments = 0;
        int OrderLine = -1; // -1: fixed order
        QString DefaultOrder{};
        int Code = 0;
        Thandlers Handlers{};
        QStringList Tail{};
    };
    const QString vehicleB = QStringLiteral("LEFT OUTER JOIN pojazdy.DB AS B ON A.IDPOJAZD = B.IDPOJAZD");
    const QString personC = QStringLiteral("LEFT OUTER JOIN osobowa.DB AS C ON A.IDKIEROWCY = C.NREW");
    const QStringList workFrom{"LEFT OUTER JOIN osobowa.DB AS O ON R.NREW = O.NREW",
                               "LEFT OUTER JOIN pojazdy.DB AS P ON R.IDPOJAZDU = P.IDPOJAZD",
                               "LEFT OUTER JOIN slowniki.DB AS S ON R.RODZAJPRAC = S.KOD"};
    const QStringList rates = TableColumnNames(QStringLiteral("stawki.DB"));
    // The fuel logs keep their date order; the LPG switch rewrites the table line (line 1).
    const auto fuelLogLines = [](const QString& select, const QString& table) {
        return QStringList{
            select, table + QStringLiteral(" WHERE 1 = 1"), QString(), QString(), QString(), "ORDER BY",
            "DATA"};
    };

    const Tlist lists[] = {
        {.Query = &DBFpojazdy,
         .Param = &VehicleListParam,
         .Items = {"A.IDPOJAZD",
                   "A.NRREJ",
                   "A.POPRZNRREJ",
                   "A.MARKA",
                   "A.RODZAJ",
                   "C.OPIS AS COPIS",
                   "A.POJEMNOSC",
                   "A.ROCZNIK",
                   "A.SERIADREJ",
                   "A.NRSILNIKA",
                   "A.NRNADWOZIA",
                   "A.NREW",
                   "A.IDKIEROWCY",
                   PersonText("B") + " AS NAZWISKO",
                   "A.DATAOC",
                   "A.NRPOLOC",
                   "A.DATAAC",
                   "A.NRPOLAC",
                   "A.DATAPRZE",
                   "A.DATAPRZEGW",
                   "A.UWAGI",
                   "A.STAWKA",
                   "A.DATATACHO",
                   "A.NORMAOD",
                   "A.NORMADO",
                   "A.LICZPRZEG",
                   "A.LICZGWAR",
                   "A.LP",
                   "A.NRFLOTY",
                   "D.OPIS AS FLOTA",
                   "A.NREWID",
                   "A.STATUS",
                   "A.STATUS AS OSTATUS"},
         .From = {"FROM pojazdy.DB AS A", "LEFT OUTER JOIN osobowa.DB AS B ON B.NREW = A.IDKIEROWCY",
                  "LEFT OUTER JOIN slowniki.DB AS C ON C.KOD = A.RODZAJ",
                  "LEFT OUTER JOIN slowniki.DB AS D ON D.KOD = A.NRFLOTY"},
         .FirstFragment = 13,
         .Fragments = 1,
         .OrderLine = 17,
         .DefaultOrder = "NRREJ",
         .Code = 41,
         .Handlers = handlers(date, "DATAPRZE,DATAAC,DATAOC") +
                     handlers([this](const engine::Field& f) { return VehicleStatusGetText(f); }, "OSTATUS")},

        {.Query = &DBFPrzejazdy,
         .Param = &TripListParam,
         .Items = {"A.IDPRZEJAZD", "A.IDPOJAZD", "C.NRREJ", "C.MARKA", "A.DATA", "A.CELWYJAZDU", "A.TRASA",
                   "A.ODLEGLOSC", "A.IDKIEROWCY", "A.UWAGI", "C.STAWKA", "A.KWOTA",
                   PersonText("B") + " AS NAZWISKO", "C.RODZAJ", "D.OPIS", "C.POJEMNOSC"},
         .From = {"FROM przejazdy.DB AS A", "LEFT OUTER JOIN osobowa.DB AS B ON B.NREW = A.IDKIEROWCY",
                  "LEFT OUTER JOIN pojazdy.DB AS C ON A.IDPOJAZD = C.IDPOJAZD",
                  "LEFT OUTER JOIN slowniki.DB AS D ON D.KOD = C.RODZAJ"},
         .FirstFragment = 8,
         .Fragments = 3,
         .OrderLine = 12,
         .DefaultOrder = "DATA",
         .Code = 42,
         .Handlers = handlers(date, "DATA") + handlers(money2, "ODLEGLOSC") +
                     handlers([this](const engine::Field& f) { return TripRateGetText(f); }, "STAWKA") +
                     handlers([this](const engine::Field& f) { return TripAmountGetText(f); }, "KWOTA")},

        {.Query = &DBFKoszty,
         .Param = &CostListParam,
         .Items = {"A.IDKOSZT",
                   "A.IDPOJAZD",
                   "B.NRREJ",
                   "B.MARKA",
                   "A.DATA",
                   "A.RODZWYD",
                   "A.NAZWATOWAR",
                   "A.NRDOKUMENT",
                   "A.WARTNETTO",
                   "A.WARTVAT",
                   "A.WARTBRUTTO",
                   "A.CZYVAT",
                   "A.UWAGI",
                   "A.DATAWYSTAW",
                   "A.RODZAJPLAT",
                   "A.IDKARTY",
                   "A.LICZNIK",
                   "A.IDKIEROWCY",
                   PersonText("C") + " AS NAZWISKO",
                   "A.ISFUEL",
                   "A.FUEL",
                   "A.CK",
                   "D.OPIS",
                   "A.IDDROGOWA",
                   "E.NRKARTY"},
         .From = {"FROM koszty.DB AS A", vehicleB, personC,
                  "LEFT OUTER JOIN slowniki.DB AS D ON A.CK = D.KOD",
                  "LEFT OUTER JOIN kartydrogowe.DB AS E ON A.IDDROGOWA = E.IDDROGOWA"},
         .FirstFragment = 6,
         .Fragments = 6,
         .OrderLine = 13,
         .DefaultOrder = "DATA",
         .Code = 43,
         .Handlers = handlers(date, "DATA") + handlers(money2, "WARTNETTO,WARTVAT,WARTBRUTTO,FUEL") +
                     handlers(plus, "ISFUEL") + handlers(yesNo, "CZYVAT")},

        {.Query = &DBFNaprawy,
         .Param = &RepairListParam,
         .Items = {"A.IDNAPRAWY", "A.DATA", "A.IDPOJAZD", "B.NRREJ", "B.MARKA", "A.OPIS", "A.WARTNETTO",
                   "A.WARTVAT", "A.WARTBRUTTO", "A.UWAGI", "A.IDKIEROWCY", PersonText("C") + " AS NAZWISKO",
                   "A.LICZNIK", "A.LICZTERM", "A.DONE"},
         .From = {"FROM naprawy.DB AS A", vehicleB, personC},
         .FirstFragment = 5,
         .Fragments = 3,
         .OrderLine = 9,
         .DefaultOrder = "DATA",
         .Code = 44,
         .Handlers = handlers(date, "DATA") + handlers(money2, "WARTNETTO,WARTVAT,WARTBRUTTO,LICZNIK") +
                     handlers(plus, "DONE")},

        {.Query = &DBFPrzebiegi,
         .Param = &OdometerListParam,
         .Items = {"A.IDPRZEBIEGI", "A.DATA", "A.IDPOJAZD", "B.NRREJ", "B.MARKA", "A.LICZNIK", "A.UWAGI"},
         .From = {"FROM przebiegi.DB AS A", vehicleB},
         .FirstFragment = 5,
         .Fragments = 3,
         .OrderLine = 9,
         .DefaultOrder = "DATA",
         .Code = 572055,
         .Handlers = handlers(date, "DATA") + handlers(money2, "LICZNIK")},

        {.Query = &DBFSzkody,
         .Param = &DamageListParam,
         .Items = {"A.IDSZKODY", "A.DATA", "A.IDPOJAZD", "B.NRREJ", "B.MARKA", "A.OPIS", "A.WARTNETTO",
                   "A.WARTVAT", "A.WARTBRUTTO", "A.UWAGI", "A.IDKIEROWCY", PersonText("C") + " AS NAZWISKO",
                   "A.LICZNIK"},
         .From = {"FROM szkody.DB AS A", vehicleB, personC},
         .FirstFragment = 5,
         .Fragments = 3,
         .OrderLine = 9,
         .DefaultOrder = "DATA",
         .Code = 572055,
         .Handlers = handlers(date, "DATA") + handlers(money2, "WARTNETTO,WARTVAT,WARTBRUTTO,LICZNIK")},

        {.Query = &DBFDokumenty,
         .Param = &DocumentListParam,
         .Items = {"A.IDDOKUMENT", "A.DATA", "A.TERMIN", "A.IDPOJAZD", "B.NRREJ", "B.MARKA", "A.RODZAJ",
                   "A.NAZWA", "A.OPIS", "A.UWAGI", "A.NUMER", "A.LICZTERM"},
         .From = {"FROM dokumenty.DB AS A", vehicleB},
         .FirstFragment = 5,
         .Fragments = 3,
         .OrderLine = 9,
         .DefaultOrder = "DATA",
         .Code = 85,
         .Handlers = handlers(date, "DATA,TERMIN")},

        {.Query = &DBFwyposazenie,
         .Param = &EquipmentListParam,
         .Items = {"A.IDWYPOS", "A.DATA", "A.TERMIN", "A.IDPOJAZD", "B.NRREJ", "B.MARKA", "A.LICZNIK",
                   "A.RODZAJ", "A.OPIS", "A.UWAGI", "A.LICZTERM"},
         .From = {"FROM wyposazenie.DB AS A", vehicleB},
         .FirstFragment = 5,
         .Fragments = 3,
         .OrderLine = 9,
         .DefaultOrder = "DATA",
         .Code = 151,
         .Handlers = handlers(date, "DATA,TERMIN")},

        {.Query = &DBFKpaliwowe,
         .Param = &FuelCardListParam,
         .Items = {"A.IDKARTY", "A.NAZWA", "A.IDPOJAZD", "B.NRREJ", "B.MARKA", "A.IDKIEROWCY",
                   PersonText("C") + " AS NAZWISKO", "A.STACJA", "A.TERMIN", "A.PIN", "A.WWW", "A.EMAIL",
                   "A.UWAGI"},
         .From = {"FROM kpaliwowe.DB AS A", vehicleB, personC},
         .FirstFragment = 7,
         .Fragments = 3,
         .OrderLine = 11,
         .DefaultOrder = "IDKARTY",
         .Code = 92,
         .Handlers = handlers(date, "TERMIN") + handlers(hidden, "PIN")},

        {.Query = &DBFosobowa,
         .Param = &PersonListParam,
         .Head = {"SELECT * FROM osobowa.DB WHERE 1 = 1"},
         .Table = "osobowa.DB",
         .FirstFragment = 1,
         .Fragments = 1,
         .OrderLine = 3,
         .DefaultOrder = "NAZWISKO",
         .Code = 40,
         .Handlers = handlers([this](const engine::Field& f) { return PersonNameGetText(f); }, "NAZWISKO")},

        {.Query = &DBFStawki,
         .Param = &RateListParam,
         .Table = "stawki.DB",
         .Lines = {"SELECT * FROM stawki.DB ORDER BY", QString(), QString()},
         .OrderLine = 1,
         .DefaultOrder = "DATAOD",
         .Code = 39,
         .Handlers = handlers(date, "DATAOD") + handlers(money4, rates.mid(1).join(QLatin1Char(',')))},

        {.Query = &DBFTerminarz,
         .Param = &ScheduleListParam,
         .Items = {"T.IDTERMINU", "T.DATAOD", "T.DATADO", "T.SPRODDO", "T.RODZAJTERMINU", "T.IDPOJAZDU",
                   "T.NREW", "T.KONTRAHENT", "T.OPIS AS OPIS", VehicleText("P") + " AS POJAZD",
                   PersonText("O") + " AS OSOBA", "S.OPIS AS RODZAJ", "T.LICZTERM", "P.NRREJ"},
         .From = {"FROM terminy.DB AS T", "LEFT OUTER JOIN pojazdy.DB AS P ON T.IDPOJAZDU = P.IDPOJAZD",
                  "LEFT OUTER JOIN osobowa.DB AS O ON T.NREW = O.NREW",
                  "LEFT OUTER JOIN slowniki.DB AS S ON T.RODZAJTERMINU = S.KOD"},
         .FirstFragment = 12,
         .Fragments = 3,
         .OrderLine = 16,
         .DefaultOrder = "IDTERMINU",
         .Code = 44031,
         .Handlers = handlers(date, "DATAOD,DATADO")},

        {.Query = &DBFOpony,
         .Param = &TyreListParam,
         .Items = {"O.IDOPONY",
                   "O.NREWID",
                   "O.ILOSC",
                   "O.MARKA",
                   "O.RODZAJ",
                   "O.ROZMIAR",
                   "O.BIEZNIK",
                   "O.CECHY",
                   "O.PRZEBMAX",
                   "O.IDPOJAZDU",
                   "O.DATAZAKUPU",
                   "O.NETTO",
                   "O.VAT",
                   "O.BRUTTO",
                   "O.NRDOKUMENTU",
                   "O.DATAWYMIANY",
                   "O.MAGAZYN",
                   "O.INNE",
                   "A.OPIS AS RODZAJO",
                   "B.OPIS AS ROZMIARO",
                   VehicleText("P") + " AS POJAZD",
                   "O.LICZTERM",
                   "P.NRREJ"},
         .From = {"FROM opony.DB AS O", "LEFT OUTER JOIN pojazdy.DB AS P ON O.IDPOJAZDU = P.IDPOJAZD",
                  "LEFT OUTER JOIN slowniki.DB AS A ON O.RODZAJ = A.KOD",
                  "LEFT OUTER JOIN slowniki.DB AS B ON O.ROZMIAR = B.KOD"},
         .FirstFragment = 13,
         .Fragments = 3,
         .OrderLine = 17,
         .DefaultOrder = "IDOPONY",
         .Code = 44032,
         .Handlers = handlers(date, "DATAZAKUPU,DATAWYMIANY") + handlers(money2, "NETTO,VAT,BRUTTO,ILOSC") +
                     handlers(plus, "MAGAZYN")},

        {.Query = &DBFRozliczenia,
         .Param = &SettlementListParam,
         .Items = {"R.IDROZLICZENIA", "R.NRDOKUMENTU", "R.DATAOD", "R.DATADO", "R.IDPOJAZDU", "R.RODZAJPRAC",
                   "R.TRASA", "R.NREW", "R.KONTRAHENT", "R.GODZINY", "R.STAWKA", "R.OPIS",
                   VehicleText("P") + " AS POJAZD", PersonText("O") + " AS OSOBA",
                   "(R.GODZINY*R.STAWKA) AS WARTOSC", "S.OPIS AS RODZAJPRACO", "P.NRREJ"},
         .From = QStringList{"FROM rozliczenia.DB AS R"} + workFrom,
         .FirstFragment = 14,
         .Fragments = 3,
         .OrderLine = 18,
         .DefaultOrder = "IDROZLICZENIA",
         .Code = 44033,
         .Handlers = handlers(date, "DATAOD,DATADO") + handlers(money2, "GODZINY,STAWKA,WARTOSC")},

        {.Query = &DBFZlecenia,
         .Param = &OrderListParam,
         .Items = {"R.IDZLECENIA", "R.NRDOKUMENTU", "R.DATAOD", "R.DATADO", "R.IDPOJAZDU", "R.RODZAJPRAC",
                   "R.TRASA", "R.NREW", "R.KONTRAHENT", "R.OPIS", VehicleText("P") + " AS POJAZD",
                   PersonText("O") + " AS OSOBA", "S.OPIS AS RODZAJPRACO", "P.NRREJ"},
         .From = QStringList{"FROM zlecenia.DB AS R"} + workFrom,
         .FirstFragment = 14,
         .Fragments = 3,
         .OrderLine = 18,
         .DefaultOrder = "IDZLECENIA",
         .Code = 44034,
         .Handlers = handlers(date, "DATAOD,DATADO")},

        {.Query = &DBFKDrogowe,
         .Param = &RoadCardListParam,
         .Items = {"A.IDDROGOWA",  "A.NRKARTY",   "A.DATAWYST",   "A.IDPOJAZD",
                   "C.NRREJ",      "C.MARKA",     "A.IDKIEROWCY", PersonText("B") + " AS NAZWISKO",
                   "A.CELWYJAZDU", "A.TRASA",     "A.LICZSTART",  "A.LICZEND",
                   "A.DATASTART",  "A.GODZSTART", "A.DATAEND",    "A.GODZEND",
                   "A.CZAS",       "A.UWAGI",     "A.PRAWOJAZDY", "A.ODPOCZYNEK",
                   "A.GODZSUMA"},
         .From = {"FROM kartydrogowe.DB AS A", "LEFT OUTER JOIN osobowa.DB AS B ON B.NREW = A.IDKIEROWCY",
                  "LEFT OUTER JOIN pojazdy.DB AS C ON A.IDPOJAZD = C.IDPOJAZD"},
         .FirstFragment = 11,
         .Fragments = 3,
         .OrderLine = 17,
         .DefaultOrder = "DATAWYST",
         .Code = 161136,
         .Handlers = handlers(date, "DATAWYST,DATASTART,DATAEND") + handlers(time, "GODZSTART,GODZEND") +
                     handlers(money2, "LICZSTART,LICZEND,CZAS,ODPOCZYNEK,GODZSUMA")},

        {.Query = &DBFMagazyn,
         .Param = &StockListParam,
         .Head = {"SELECT ID, CZESC, ILOSC, PRZYPOMNIJ, UWAGI", "FROM magazyn.DB", "WHERE 1 = 1"},
         .Table = "magazyn.DB",
         .FirstFragment = 7,
         .Fragments = 3,
         .OrderLine = 12,
         .DefaultOrder = "CZESC",
         .Code = 151731,
         .Handlers = handlers(money2, "ILOSC,PRZYPOMNIJ")},

        // Rows of equal order value follow in date order.
        {.Query = &DBFCenyPaliw,
         .Param = &FuelPriceListParam,
         .Items = {"C.ID", "C.DATA", "C.RODZAJPALIWA", "S.OPIS AS PALIWO", "C.MIEJSCE", "C.BRUTTO"},
         .From = {"FROM cenypaliw.DB AS C", "LEFT OUTER JOIN slowniki.DB AS S ON C.RODZAJPALIWA = S.KOD"},
         .FirstFragment = 9,
         .Fragments = 3,
         .OrderLine = 13,
         .DefaultOrder = "RODZAJPALIWA",
         .Code = 111834,
         .Handlers = handlers(date, "DATA") + handlers(money2, "BRUTTO"),
         .Tail = {",DATA"}},

        {.Query = &DBFZuzycie,
         .Param = &FuelLogParam,
         .Lines = fuelLogLines("SELECT IDPOJAZD,DATA,BAK,TANKOWANIE,LICZNIK, ZUZYCIE FROM", "zuzycie.DB"),
         .FirstFragment = 2,
         .Fragments = 3,
         .Code = 157,
         .Handlers = handlers(date, "DATA") + handlers(money2, "LICZNIK,BAK,TANKOWANIE") +
                     handlers([this](const engine::Field& f) { return FuelUseGetText(f); }, "ZUZYCIE")},

        {.Query = &DBFZuzycieKm,
         .Param = &FuelLogKmParam,
         .Lines = fuelLogLines(
             "SELECT IDPOJAZD,DATA,PRZEBIEG,TANKOWANIE,LICZNIK, (TANKOWANIE/PRZEBIEG*100) AS ZUZYCIE FROM",
             "zuzyciekm.DB"),
         .FirstFragment = 2,
         .Fragments = 3,
         .Code = 922023,
         .Handlers = handlers(date, "DATA") + handlers(money2, "LICZNIK,PRZEBIEG,TANKOWANIE,ZUZYCIE")},

        {.Query = &DBFZuzycieMth,
         .Param = &FuelLogMthParam,
         .Lines = fuelLogLines(
             "SELECT IDPOJAZD,DATA,PRZEBIEG,TANKOWANIE,LICZNIK, (TANKOWANIE/PRZEBIEG) AS ZUZYCIE FROM",
             "zuzyciemth.DB"),
         .FirstFragment = 2,
         .Fragments = 3,
         .Code = 942025,
         .Handlers = handlers(date, "DATA") + handlers(money2, "LICZNIK,PRZEBIEG,TANKOWANIE,ZUZYCIE")},
    };

    for (const Tlist& l : lists) {
        QStringList lines = l.Lines;
        QStringList columns;
        if (!l.Items.isEmpty()) {
            const Tselect s = Joined(l.Items, l.From);
            lines = ListTemplate(s.Head, l.FirstFragment, l.Fragments, l.OrderLine, l.Tail);
            columns = s.Columns;
        } else {
            if (lines.isEmpty())
                lines = ListTemplate(l.Head, l.FirstFragment, l.Fragments, l.OrderLine, l.Tail);
            if (!l.Table.isEmpty())
                columns = TableColumnNames(l.Table);
        }
        l.Query->setSql(lines);
        TlistShape shape;
        shape.Param = l.Param;
        for (int i = 0; i < l.Fragments; ++i)
            shape.FragmentLines.append(l.FirstFragment + i);
        shape.OrderLine = l.OrderLine;
        shape.DirectionLine = l.OrderLine < 0 ? -1 : l.OrderLine + 1;
        shape.Columns = columns;
        shape.DefaultOrder = l.DefaultOrder;
        shape.Code = l.Code;
        shape.Handlers = l.Handlers;
        ListShapes.insert(l.Query, shape);
    }

    DBFKierujacy.setSql(QStringList{"SELECT A.NAZWISKO AS NAZWISKO, A.IMIE AS IMIE, A.NREW AS NREW FROM",
                                    "osobowa.DB AS A JOIN przejazdy.DB AS B", "ON A.NREW = B.IDKIEROWCY",
                                    "LEFT OUTER JOIN pojazdy.DB AS C ON C.IDPOJAZD = B.IDPOJAZD",
                                    "WHERE 1 = 1", QString(), QString(),
                                    "GROUP BY A.NAZWISKO, A.IMIE, A.NREW", "ORDER BY A.NAZWISKO, A.IMIE"});
    DBFKosztPaliwa.setSql(QStringList{
        "SELECT NRREJ,MARKA, SUM(WARTNETTO) AS SNETTO, SUM(WARTVAT) AS SVAT, SUM(WARTBRUTTO) AS SBRUTTO, "
        "SUM(FUEL) AS SFUEL",
        "FROM koszty.DB AS A LEFT OUTER JOIN pojazdy.DB AS B ON A.IDPOJAZD = B.IDPOJAZD", "WHERE ISFUEL='T'",
        QString(), QString(), QString(), QString(), "GROUP BY NRREJ,MARKA", "ORDER BY", "NRREJ"});
    DBFKarta.setSql(QStringList{
        "SELECT A.NRKARTY AS NRKARTY, C.NREW AS WLASCICIEL, " + PersonText("B") +
            " AS NAZWISKO, C.NRREJ AS NRREJ, C.MARKA AS MARKA, A.DATAWYST AS DATAWYST, A.CELWYJAZDU AS "
            "CELWYJAZDU,",
        "A.TRASA AS TRASA, A.LICZSTART AS LICZSTART, A.LICZEND AS LICZEND, (A.LICZEND-A.LICZSTART) AS "
        "LICZSUMA,",
        "A.DATASTART AS DATASTART, A.GODZSTART AS GODZSTART, A.DATAEND AS DATAEND, A.GODZEND AS GODZEND, "
        "A.CZAS AS CZAS,",
        "A.PRAWOJAZDY AS PRAWOJAZDY, A.GODZSUMA AS GODZSUMA, A.ODPOCZYNEK AS ODPOCZYNEK",
        "FROM kartydrogowe.DB AS A LEFT OUTER JOIN osobowa.DB AS B ON B.NREW = A.IDKIEROWCY",
        "LEFT OUTER JOIN pojazdy.DB AS C ON A.IDPOJAZD = C.IDPOJAZD", "WHERE A.IDDROGOWA=", QString()});
    DBFNrZlecenia.setSql(QStringList{"SELECT NRDOKUMENTU FROM zlecenia.DB AS R",
                                     "LEFT OUTER JOIN pojazdy.DB AS P ON R.IDPOJAZDU = P.IDPOJAZD",
                                     "WHERE 1 = 1", QString(), QString(), "ORDER BY NRDOKUMENTU"});
}

// -------------------------------------------------------------------------------------------------------
// Opening

QString TmyDataBase::OrderTerm(const TlistShape& Shape) const {
    QStringList terms;
    for (const QString& part : Shape.Param->OrderField.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        const qsizetype at = Shape.Columns.indexOf(name.toUpper());
        if (name.isEmpty() || at < 0)
            return Shape.DefaultOrder;
        terms.append(Shape.Columns[at]);
    }
    return terms.join(QStringLiteral(", "));
}

bool TmyDataBase::ReopenQuery(engine::Query& Query, int Code, const std::function<void()>& Fill) {
    try {
        Query.close();
        Fill();
        Query.open();
        return true;
    } catch (const engine::EngineError& e) {
        Query.close();
        ShowDatabaseError(e, true, Code);
        return false;
    }
}

void TmyDataBase::BindListValues(engine::Query& Query, const TqueryParam& Param) {
    if (engine::Param* v = Query.findParam(QStringLiteral("VehicleValue")))
        v->setAsString(Param.VehicleValue);
    if (engine::Param* r = Query.findParam(QStringLiteral("ReportValue")))
        r->setAsString(Param.ReportValue);
}

bool TmyDataBase::OpenList(engine::Query& List) {
    const TlistShape& shape = ListShapes[&List];
    const TqueryParam& p = *shape.Param;
    const bool opened = ReopenQuery(List, shape.Code, [&] {
        List.setFetchOnDemand(true); // the page shows its first rows before the rest is read
        const QString fragments[] = {p.VehicleFilter,  p.PeriodFilter,     p.ReportFilter,
                                     p.FuelOnlyFilter, p.CostCentreFilter, p.RoadCardFilter};
        for (qsizetype i = 0; i < shape.FragmentLines.size(); ++i)
            List.setLine(shape.FragmentLines[i], fragments[i]);
        if (shape.OrderLine >= 0) {
            List.setLine(shape.OrderLine, OrderTerm(shape));
            List.setLine(shape.DirectionLine, p.Ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
        }
        BindListValues(List, p);
    });
    if (opened)
        for (const auto& h : shape.Handlers)
            List.setGetTextHandler(h.first, h.second);
    return opened;
}

void TmyDataBase::OpenVehicleList() {
    OpenList(DBFpojazdy);
}
void TmyDataBase::OpenTripList() {
    LoadRateTable();
    OpenList(DBFPrzejazdy);
}
void TmyDataBase::OpenCostList() {
    LoadRateTable();
    OpenList(DBFKoszty);
}
void TmyDataBase::OpenRepairList() {
    LoadRateTable();
    OpenList(DBFNaprawy);
}
void TmyDataBase::OpenOdometerList() {
    OpenList(DBFPrzebiegi);
}
void TmyDataBase::OpenDamageList() {
    OpenList(DBFSzkody);
}
void TmyDataBase::OpenDocumentList() {
    OpenList(DBFDokumenty);
}
void TmyDataBase::OpenEquipmentList() {
    OpenList(DBFwyposazenie);
}
void TmyDataBase::OpenFuelCardList() {
    OpenList(DBFKpaliwowe);
}
void TmyDataBase::OpenPersonList() {
    OpenList(DBFosobowa);
}
void TmyDataBase::OpenRateList() {
    OpenList(DBFStawki);
}
void TmyDataBase::OpenScheduleList() {
    OpenList(DBFTerminarz);
}
void TmyDataBase::OpenTyreList() {
    OpenList(DBFOpony);
}
void TmyDataBase::OpenSettlementList() {
    OpenList(DBFRozliczenia);
}
void TmyDataBase::OpenOrderList() {
    OpenList(DBFZlecenia);
}
void TmyDataBase::OpenRoadCardList() {
    OpenList(DBFKDrogowe);
}
void TmyDataBase::OpenStockList() {
    OpenList(DBFMagazyn);
}
void TmyDataBase::OpenFuelPriceList() {
    OpenList(DBFCenyPaliw);
}

void TmyDataBase::OpenFuelLog() {
    OpenList(DBFZuzycie);
    SummarizeFuelLog(DBFZuzycie, true, 100, 179);
}
void TmyDataBase::OpenFuelLogKm() {
    OpenList(DBFZuzycieKm);
    SummarizeFuelLog(DBFZuzycieKm, false, 100, 932024);
}
void TmyDataBase::OpenFuelLogMth() {
    OpenList(DBFZuzycieMth);
    SummarizeFuelLog(DBFZuzycieMth, false, 1, 952026);
}

// The summary of an opened fuel log (a closed one has none). Continuous: fuel used between the first and
// the last refuelling over the distance between them, per 100 km; otherwise the litres over the distance or
// hours of every row, per PerUnit.
void TmyDataBase::SummarizeFuelLog(engine::Query& List, bool Continuous, double PerUnit, int Code) {
    FuelLogFirstDate = 99999999;
    FuelLogLastDate = 0;
    AverageConsumption = 0;
    if (!List.active() || List.isEmpty())
        return;
    try {
        const auto column = [&](const char* name) {
            return List.fieldByName(QString::fromLatin1(name)).index();
        };
        const int date = column("DATA");
        const int odometer = column("LICZNIK");
        const int refuelled = column("TANKOWANIE");
        const int tank = Continuous ? column("BAK") : -1;
        const int distance = Continuous ? -1 : column("PRZEBIEG");
        const int n = List.recordCount();
        double sumRefuelled = 0;
        double sumDistance = 0;
        for (int row = 0; row < n; ++row) {
            const int d = int(List.value(row, date).toLongLong());
            FuelLogFirstDate = std::min(FuelLogFirstDate, d);
            FuelLogLastDate = std::max(FuelLogLastDate, d);
            sumRefuelled += List.value(row, refuelled).toDouble();
            if (!Continuous)
                sumDistance += List.value(row, distance).toDouble();
        }
        if (Continuous) {
            const double driven = List.value(n - 1, odometer).toDouble() - List.value(0, odometer).toDouble();
            const double used = List.value(0, tank).toDouble() + sumRefuelled -
                                List.value(n - 1, refuelled).toDouble() - List.value(n - 1, tank).toDouble();
            if (driven > 0)
                AverageConsumption = used / driven * 100;
        } else if (sumDistance > 0) {
            AverageConsumption = sumRefuelled / sumDistance * PerUnit;
        }
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, Code);
    }
}

void TmyDataBase::OpenDriversWithTrips() {
    ReopenQuery(DBFKierujacy, 1001, [&] {
        DBFKierujacy.setLine(5, TripListParam.VehicleFilter);
        DBFKierujacy.setLine(6, TripListParam.PeriodFilter);
        BindListValues(DBFKierujacy, TripListParam);
    });
}

void TmyDataBase::OpenFuelCostPerVehicle(int CostCentre) {
    ReopenQuery(DBFKosztPaliwa, 212139, [&] {
        DBFKosztPaliwa.setLine(5, CostCentre >= 0 ? QStringLiteral("AND CK=%1").arg(CostCentre) : QString());
        DBFKosztPaliwa.setLine(
            6, ReportDateFrom > 0 && ReportDateTo > 0
                   ? QStringLiteral("AND DATA > %1 AND DATA < %2").arg(ReportDateFrom).arg(ReportDateTo)
                   : QString());
    });
}

void TmyDataBase::OpenRoadCardPrint(qint64 Id) {
    ReopenQuery(DBFKarta, 221911, [&] { DBFKarta.setLine(7, QString::number(Id)); });
}

void TmyDataBase::FillOrderNumbers(QComboBox* Combo) {
    const QString shown = Combo->currentText();
    const bool opened = ReopenQuery(DBFNrZlecenia, 201833, [&] {
        DBFNrZlecenia.setLine(3, OrderListParam.VehicleFilter);
        DBFNrZlecenia.setLine(4, OrderListParam.PeriodFilter);
        BindListValues(DBFNrZlecenia, OrderListParam);
    });
    if (opened) {
        QStringList numbers;
        for (int row = 0; row < DBFNrZlecenia.recordCount(); ++row)
            numbers.append(DBFNrZlecenia.value(row, 0).toString());
        DBFNrZlecenia.close();
        Combo->clear();
        Combo->addItems(numbers);
    }
    Combo->setCurrentText(shown);
}

void TmyDataBase::OpenDictionary() {
    ReopenQuery(DBFSlowniki, 36, [&] {
        DBFSlowniki.setSql(QStringList{"SELECT", DictionarySql.Fields, "FROM", DictionarySql.Table, "WHERE",
                                       DictionarySql.Condition, "ORDER BY", DictionarySql.OrderBy});
    });
}

// -------------------------------------------------------------------------------------------------------
// Locate family

void TmyDataBase::LocateRow(engine::Query& List, const QString& Column, const QVariant& Key, int Code) {
    if (!List.active())
        return;
    try {
        const int column = List.fieldByName(Column).index();
        const bool text = Key.typeId() == QMetaType::QString;
        List.disableControls();
        struct Enable {
            engine::Query& q;
            ~Enable() { q.enableControls(); }
        } enable{List};
        for (int row = 0; row < List.recordCount(); ++row) {
            const QVariant v = List.value(row, column);
            if (!v.isNull() && (text ? v.toString() == Key.toString() : v.toLongLong() == Key.toLongLong())) {
                List.setRecNo(row);
                return;
            }
        }
        List.last();
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, Code);
    }
}

void TmyDataBase::LocateTrip(qint64 Key) {
    LocateRow(DBFPrzejazdy, QStringLiteral("IDPRZEJAZD"), Key, 25);
}
void TmyDataBase::LocateRoadCard(qint64 Key) {
    LocateRow(DBFKDrogowe, QStringLiteral("IDDROGOWA"), Key, 182021);
}
void TmyDataBase::LocateCost(qint64 Key) {
    LocateRow(DBFKoszty, QStringLiteral("IDKOSZT"), Key, 26);
}
void TmyDataBase::LocateRepair(qint64 Key) {
    LocateRow(DBFNaprawy, QStringLiteral("IDNAPRAWY"), Key, 27);
}
void TmyDataBase::LocateOdometerReading(qint64 Key) {
    LocateRow(DBFPrzebiegi, QStringLiteral("IDPRZEBIEGI"), Key, 562053);
}
void TmyDataBase::LocateDamage(qint64 Key) {
    LocateRow(DBFSzkody, QStringLiteral("IDSZKODY"), Key, 562054);
}
void TmyDataBase::LocateDocument(qint64 Key) {
    LocateRow(DBFDokumenty, QStringLiteral("IDDOKUMENT"), Key, 83);
}
void TmyDataBase::LocateEquipment(qint64 Key) {
    LocateRow(DBFwyposazenie, QStringLiteral("IDWYPOS"), Key, 150);
}
void TmyDataBase::LocateFuelCard(const QString& Key) {
    LocateRow(DBFKpaliwowe, QStringLiteral("IDKARTY"), Key, 91);
}
void TmyDataBase::LocateVehicle(const QString& Key) {
    LocateRow(DBFpojazdy, QStringLiteral("IDPOJAZD"), Key, 28);
}
void TmyDataBase::LocateScheduleEntry(qint64 Key) {
    LocateRow(DBFTerminarz, QStringLiteral("IDTERMINU"), Key, 44021);
}
void TmyDataBase::LocateTyre(qint64 Key) {
    LocateRow(DBFOpony, QStringLiteral("IDOPONY"), Key, 44022);
}
void TmyDataBase::LocateStockItem(qint64 Key) {
    LocateRow(DBFMagazyn, QStringLiteral("ID"), Key, 151730);
}
void TmyDataBase::LocateSettlement(qint64 Key) {
    LocateRow(DBFRozliczenia, QStringLiteral("IDROZLICZENIA"), Key, 44023);
}
void TmyDataBase::LocateFuelPrice(qint64 Key) {
    LocateRow(DBFCenyPaliw, QStringLiteral("ID"), Key, 121802);
}
void TmyDataBase::LocateOrder(qint64 Key) {
    LocateRow(DBFZlecenia, QStringLiteral("IDZLECENIA"), Key, 44024);
}
void TmyDataBase::LocateRateSet(qint64 Key) {
    LocateRow(DBFStawki, QStringLiteral("DATAOD"), Key, 29);
}
void TmyDataBase::LocatePerson(const QString& Key) {
    LocateRow(DBFosobowa, QStringLiteral("NREW"), Key, 30);
}
void TmyDataBase::LocateDictionaryEntry(qint64 Key) {
    LocateRow(DBFSlowniki, QStringLiteral("KOD"), Key, 31);
}

// -------------------------------------------------------------------------------------------------------
// Keys

qint64 TmyDataBase::GetMaxId(const QString& Table, const QString& Column) {
    CheckName(Table);
    CheckName(Column);
    try {
        mySQL.close();
        mySQL.setSql(QStringLiteral("SELECT MAX(%1) AS ID FROM %2").arg(Column, Table));
        mySQL.open();
        const qint64 id = mySQL.field(0).asInteger();
        mySQL.close();
        return id;
    } catch (const engine::EngineError& e) {
        mySQL.close();
        ShowDatabaseError(e, true, 801);
        return -1;
    }
}

// A failing test answers true, so that it never lets a second row with the same value in.
bool TmyDataBase::RecordExists(const QString& Sql, const QVariantList& Values) {
    try {
        mySQL.close();
        mySQL.setSql(Sql);
        for (qsizetype i = 0; i < Values.size(); ++i)
            mySQL.param(int(i)).setValue(Values[i]);
        mySQL.open();
        const bool found = !mySQL.isEmpty();
        mySQL.close();
        return found;
    } catch (const engine::EngineError& e) {
        mySQL.close();
        LogDatabaseError(e, 394);
        return true;
    }
}

bool TmyDataBase::RecordExistsInt(qint64 Value, const QString& Table, const QString& Column) {
    CheckName(Table);
    CheckName(Column);
    return RecordExists(QStringLiteral("SELECT * FROM %1.DB WHERE %2 = %3").arg(Table, Column).arg(Value),
                        {});
}

bool TmyDataBase::RecordExistsText(const QString& Value, const QString& Table, const QString& Column) {
    CheckName(Table);
    CheckName(Column);
    return RecordExists(QStringLiteral("SELECT * FROM %1.DB WHERE %2 = :KEY").arg(Table, Column), {Value});
}
