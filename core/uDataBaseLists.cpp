// List queries of the data module: templates, openers, the locate family and the key helpers.

#include "core/uDataBase.h"

#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uRegisterData.h"
#include "core/uTabele.h"
#include "platform/engine/EngineError.h"

#include <QComboBox>
#include <QRegularExpression>
#include <stdexcept>

namespace {

// Head holds the opening lines of the statement; Columns holds the result names, against which
// OrderTerm checks the order.
struct Tselect {
    QStringList Head;
    QStringList Columns;
};

// A joined list reads its own result as a sub-select, so that the filter fragments and the order name the
// list's columns ("IDKIEROWCY", "NRREJ") without caring which joined table also has a column of that name.
// Items are "A.COLUMN" (named COLUMN) or "expression AS NAME".
Tselect Joined(const QStringList& Items, const QStringList& From) {
    // "A.NRREJ" becomes "A.NRREJ AS NRREJ" and adds NRREJ to Columns; an item that already has a
    // name is taken as it stands.
    Tselect s;
    QStringList named;
    for (const QString& item : Items) {
        // The last " AS " counts, since an expression may contain one itself: "CAST(A.X AS
        // INTEGER) AS N" is named N. The search is case-sensitive, so the word must be in
        // capitals.
        const qsizetype as = item.lastIndexOf(QStringLiteral(" AS "));
        if (as >= 0) {
            named.append(item);
            s.Columns.append(item.mid(as + 4).trimmed());
        } else {
            // Without a dot indexOf gives -1, so the whole item becomes its own name.
            const QString name = item.mid(item.indexOf(QLatin1Char('.')) + 1);
            named.append(item + QStringLiteral(" AS ") + name);
            s.Columns.append(name);
        }
    }
    s.Head.append(QStringLiteral("SELECT * FROM (SELECT ") + named.join(QStringLiteral(", ")));
    s.Head += From;
    // The sub-select is closed here, and the filters that follow can each begin with AND.
    s.Head.append(QStringLiteral(") AS L WHERE 1 = 1"));
    return s;
}

// Lines of a list template: Head fills lines 0 to FirstFragment - 1 (what does not fit joins the last of
// them, a short head is padded with blank lines), then the empty fragment lines, blank lines up to the
// "ORDER BY" just before OrderLine, the empty order and direction lines and the Tail.
QStringList ListTemplate(QStringList Head, int FirstFragment, int Fragments, int OrderLine,
                         const QStringList& Tail = {}) {
    // Surplus lines are folded in from the end, which keeps their order: a, b, c, d with
    // FirstFragment 2 becomes a and "b c d". A head with lines needs FirstFragment to be at least
    // 1, so that a line is left to join.
    while (Head.size() > FirstFragment) {
        const QString last = Head.takeLast();
        Head.last() += QLatin1Char(' ') + last;
    }
    while (Head.size() < FirstFragment + Fragments)
        Head.append(QString());
    // A mistake in the register data, so it stops the setup. It also catches a negative OrderLine:
    // a list without an order must bring ready Lines instead of a Head.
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
    // Names cannot be bound as parameters and go into the statement text, so only letters, digits,
    // underscores and an optional ".DB" are let through.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.DB)?$"),
                                          QRegularExpression::CaseInsensitiveOption);
    if (!plain.match(Name).hasMatch())
        throw std::invalid_argument(QStringLiteral("not a table or column name: %1").arg(Name).toStdString());
}

} // namespace

// The handlers made for the member functions keep a pointer to this object, so they must not be
// called after it is gone.
engine::Field::GetTextHandler TmyDataBase::DisplayHandler(Tdisplay Kind) {
    // The PIN of a fuel card is never shown in a list.
    if (Kind == Tdisplay::Hidden)
        return [](const engine::Field& f, QString& Text) {
            // Four stars whatever the length; an empty value shows nothing, so a missing PIN can
            // still be told from a stored one.
            if (!f.asString().isEmpty())
                Text += QLatin1String("****");
        };
    // By Tdisplay, Hidden left out: each handler either appends its text or makes it.
    struct Thandler {
        // One of the two pointers is set in each entry but that of Hidden, which has returned
        // before the table is read.
        void (TmyDataBase::*Append)(const engine::Field&, QString&);
        QString (TmyDataBase::*Make)(const engine::Field&);
    };
    // Indexed with int(Kind), so the entries must follow the order of Tdisplay and a new kind
    // needs its entry at the same position. The entry with two null pointers only holds the place
    // of Hidden.
    static constexpr Thandler handlers[] = {{&TmyDataBase::DateGetText, nullptr},
                                            {nullptr, &TmyDataBase::TimeGetText},
                                            {&TmyDataBase::Money2GetText, nullptr},
                                            {&TmyDataBase::Money4GetText, nullptr},
                                            {nullptr, &TmyDataBase::FlagPlusGetText},
                                            {nullptr, &TmyDataBase::YesNoGetText},
                                            {nullptr, nullptr},
                                            {nullptr, &TmyDataBase::VehicleStatusGetText},
                                            {nullptr, &TmyDataBase::PersonNameGetText},
                                            {nullptr, &TmyDataBase::FuelUseGetText},
                                            {nullptr, &TmyDataBase::TripRateGetText},
                                            {nullptr, &TmyDataBase::TripAmountGetText}};
    const Thandler handler = handlers[int(Kind)];
    // Appending handlers write straight into the list's text; the others return a text that is
    // added to it.
    if (const auto append = handler.Append)
        return [this, append](const engine::Field& f, QString& Text) { (this->*append)(f, Text); };
    return [this, make = handler.Make](const engine::Field& f, QString& Text) { Text += (this->*make)(f); };
}

namespace {

// The display kinds whose text is a number (or "-" for none), also over a NULL column.
bool ShowsNumber(Tdisplay Kind) {
    return Kind == Tdisplay::Money2 || Kind == Tdisplay::Money4 || Kind == Tdisplay::FuelUse ||
           Kind == Tdisplay::TripRate || Kind == Tdisplay::TripAmount;
}

} // namespace

// Builds the components in three passes over the register data: view states, then lists, then
// totals and further queries. Each pass uses what the one before it has stored, so their order
// matters.
void TmyDataBase::DefineLists() {
    // Every view state first: the shapes keep pointers to them.
    for (const TregisterData& r : RegisterData())
        if (!r.View.Name.isEmpty())
            Params.insert(r.View.Name, TqueryParam{});
    for (const TregisterData& r : RegisterData()) {
        const TlistData& l = r.List;
        if (l.Name.isEmpty())
            continue;
        // Given this object as parent, so Qt deletes it together with the data module. The object
        // name is what FillAndOpen quotes in its exception.
        auto* list = new engine::Query(&DatabaseFirma, this);
        list->setObjectName(l.Name);
        // A list read in the background tells a failure as its opener tells one, when it happens.
        connect(list, &engine::Query::fetchFailed, this,
                [Code = l.Code](const engine::EngineError& e) { ShowDatabaseError(e, true, Code); });
        Queries.insert(l.Name, list);
        Sources.insert(l.Source, new engine::DataSource(list, this));

        // A list describes its statement in one of three ways: Items for a join, Head for a single
        // select that gets a template, or ready Lines. Items win over the other two.
        QStringList lines = l.Lines;
        QStringList columns;
        if (!l.Items.isEmpty()) {
            const Tselect s = Joined(l.Items, l.From);
            lines = ListTemplate(s.Head, l.FirstFragment, l.Fragments, l.OrderLine, l.Tail);
            columns = s.Columns;
        } else {
            if (lines.isEmpty() && !l.Head.isEmpty())
                lines = ListTemplate(l.Head, l.FirstFragment, l.Fragments, l.OrderLine, l.Tail);
            // Without known columns OrderTerm accepts no field and falls back to the default
            // order.
            if (!l.Columns.isEmpty())
                columns = TableColumnNames(l.Columns);
        }
        // A list without a template (the dictionary) is given its statement by its own opener.
        if (lines.isEmpty())
            continue;
        // Lists that get here also receive a shape. FillAndOpen refuses a list without one, so the
        // dictionary needs OpenDictionary.
        list->setSql(lines);
        TlistShape shape;
        // Throws when a list with a template belongs to a register without a view state.
        shape.Param = &Param(r.View.Name);
        // The filter lines follow each other without a gap, as ListTemplate lays them out.
        for (int i = 0; i < l.Fragments; ++i)
            shape.FragmentLines.append(l.FirstFragment + i);
        shape.OrderLine = l.OrderLine;
        // The direction has the line right after the order; -1 in both marks a list that is not
        // sorted by the view.
        shape.DirectionLine = l.OrderLine < 0 ? -1 : l.OrderLine + 1;
        shape.Columns = columns;
        shape.DefaultOrder = l.DefaultOrder;
        shape.Code = l.Code;
        // Several columns can share one display kind, separated by commas. The parts are not
        // trimmed, so the names must be written without blanks.
        for (const TcolumnDisplay& d : l.Displays)
            for (const QString& column : d.Columns.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                shape.Handlers.append({column, DisplayHandler(d.Kind)});
                if (ShowsNumber(d.Kind))
                    list->setNumberField(column);
            }
        ListShapes.insert(list, shape);
    }
    // Totals and further queries read the lists' statements, so they come once every list has its own.
    for (const TregisterData& r : RegisterData()) {
        // Totals are either a fixed statement or aggregates over the list's own one. In the second
        // case the register needs a list, since its query is dereferenced here.
        const TtotalsData& t = r.Totals;
        if (!t.Name.isEmpty()) {
            auto* totals = new engine::Query(&DatabaseFirma, this);
            totals->setObjectName(t.Name);
            QStringList sql{t.Fixed.isEmpty() ? TotalsOver(*Queries.value(r.List.Name), t.Aggregates)
                                              : t.Fixed};
            // Blank lines after the statement, to be filled with filters later.
            for (int i = 0; i < t.FilterLines; ++i)
                sql << QString();
            totals->setSql(sql);
            Queries.insert(t.Name, totals);
        }
        for (const TnamedQuery& q : r.Queries) {
            auto* query = new engine::Query(&DatabaseFirma, this);
            query->setObjectName(q.Name);
            query->setSql(q.Sql);
            Queries.insert(q.Name, query);
        }
    }

    DBFKierujacy.setSql(QStringList{"SELECT A.NAZWISKO AS NAZWISKO, A.IMIE AS IMIE, A.NREW AS NREW FROM",
                                    "osobowa.DB AS A JOIN przejazdy.DB AS B", "ON A.NREW = B.IDKIEROWCY",
                                    "LEFT OUTER JOIN pojazdy.DB AS C ON C.IDPOJAZD = B.IDPOJAZD",
                                    "WHERE 1 = 1", QString(), QString(),
                                    "GROUP BY A.NAZWISKO, A.IMIE, A.NREW", "ORDER BY A.NAZWISKO, A.IMIE"});
    // The report data module walks these as it walks the lists.
    Queries.insert(QStringLiteral("DBFKierujacy"), &DBFKierujacy);
    // These queries are members of this object; the table of queries only points to them.
    Queries.insert(QStringLiteral("DBFKosztPaliwa"), &DBFKosztPaliwa);
    Queries.insert(QStringLiteral("DBFKarta"), &DBFKarta);
    DBFKosztPaliwa.setSql(QStringList{
        "SELECT NRREJ,MARKA, SUM(WARTNETTO) AS SNETTO, SUM(WARTVAT) AS SVAT, SUM(WARTBRUTTO) AS SBRUTTO, "
        "SUM(FUEL) AS SFUEL",
        "FROM koszty.DB AS A LEFT OUTER JOIN pojazdy.DB AS B ON A.IDPOJAZD = B.IDPOJAZD", "WHERE ISFUEL='T'",
        QString(), QString(), QString(), QString(), "GROUP BY NRREJ,MARKA", "ORDER BY", "NRREJ"});
    // The last line, number 7, takes the card's number from OpenRoadCardPrint; until then the
    // condition is incomplete and the query cannot be opened.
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
    // Only names found in Columns reach the statement. With the columns NRREJ and MARKA, "marka,
    // nrrej" gives "MARKA, NRREJ", while "marka,x" or an empty field gives the default order as a
    // whole.
    QStringList terms;
    for (const QString& part : Shape.Param->OrderField.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        // The name is raised to capitals and compared exactly, so Columns must hold its names in
        // capitals.
        const qsizetype at = Shape.Columns.indexOf(name.toUpper());
        if (name.isEmpty() || at < 0)
            return Shape.DefaultOrder;
        terms.append(Shape.Columns[at]);
    }
    return terms.join(QStringLiteral(", "));
}

// The common way to open a query again: close, let Fill set lines and values, open. Fill runs
// inside the try block, so an engine error while filling is reported under the same code as one
// while opening.
bool TmyDataBase::ReopenQuery(engine::Query& Query, int Code, const std::function<void()>& Fill) {
    try {
        Query.close();
        Fill();
        Query.open();
        return true;
    } catch (const engine::EngineError& e) {
        // Leaves the query closed after a failure, so callers can rely on active() to tell whether
        // there are rows.
        Query.close();
        ShowDatabaseError(e, true, Code);
        return false;
    }
}

void TmyDataBase::BindListValues(engine::Query& Query, const TqueryParam& Param) {
    // A placeholder exists only when a filter line contains it, so both are optional. Call this
    // after the lines are set, as the lookup goes by the statement's current text.
    if (engine::Param* v = Query.findParam(QStringLiteral("VehicleValue")))
        v->setAsString(Param.VehicleValue);
    if (engine::Param* r = Query.findParam(QStringLiteral("ReportValue")))
        r->setAsString(Param.ReportValue);
}

bool TmyDataBase::FillAndOpen(engine::Query& List) {
    // The shape is found by the query's address, so only the objects made in DefineLists are
    // accepted.
    const auto found = ListShapes.constFind(&List);
    if (found == ListShapes.constEnd())
        throw std::invalid_argument(
            QStringLiteral("list %1 has no template to fill").arg(List.objectName()).toStdString());
    const TlistShape& shape = *found;
    const TqueryParam& p = *shape.Param;
    const bool opened = ReopenQuery(List, shape.Code, [&] {
        List.setFetchOnDemand(true); // the page shows its first rows before the rest is read
        // The position in this array decides which filter a list receives: a list with two
        // fragments gets vehicle and period, and one that needs the road-card filter must have all
        // six. Fragments may not exceed six.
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
    // The handlers are set after every successful opening, not once in DefineLists.
    if (opened)
        for (const auto& h : shape.Handlers)
            List.setGetTextHandler(h.first, h.second);
    return opened;
}

// An empty name is accepted and does nothing; an unknown one is a program error and throws.
void TmyDataBase::OpenList(const QString& List) {
    if (List.isEmpty())
        return;
    const TregisterData* r = RegisterDataOfList(List);
    if (!r)
        throw std::invalid_argument(QStringLiteral("no register list %1").arg(List).toStdString());
    // The rates come first because the rate and amount columns of a trip list read RateList as
    // soon as rows are drawn.
    if (r->List.LoadsRates)
        LoadRateTable();
    engine::Query& list = Query(List);
    FillAndOpen(list);
    // Also called when the opening failed; SummarizeFuelLog then resets the figures, so those of
    // an earlier list do not remain.
    if (r->List.SummaryCode)
        SummarizeFuelLog(list, r->List.Continuous, r->List.PerUnit, r->List.SummaryCode);
}

// The summary of an opened fuel log (a closed one has none). Continuous: fuel used between the first and
// the last refuelling over the distance between them, per 100 km; otherwise the litres over the distance or
// hours of every row, per PerUnit.
void TmyDataBase::SummarizeFuelLog(engine::Query& List, bool Continuous, double PerUnit, int Code) {
    // Starting values beyond any day, so the first row replaces both. They stay as they are for a
    // closed or empty log.
    FuelLogFirstDate = 99999999;
    FuelLogLastDate = 0;
    AverageConsumption = 0;
    if (!List.active() || List.isEmpty())
        return;
    try {
        // Positions are looked up once, and the values are then read by row number, which leaves
        // the list's current row alone.
        const auto column = [&](const char* name) {
            return List.fieldByName(QString::fromLatin1(name)).index();
        };
        const int date = column("DATA");
        const int odometer = column("LICZNIK");
        const int refuelled = column("TANKOWANIE");
        // -1 marks a column that this kind of log does not use; it is not read below.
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
            // Row 0 is taken as the first refuelling and row n - 1 as the last. With a single row
            // the distance is 0 and the average stays 0.
            const double driven = List.value(n - 1, odometer).toDouble() - List.value(0, odometer).toDouble();
            // The last refuelling is taken off because it has not been used yet. Tank 10 and
            // refuelled 40 at 1000, then tank 5 and refuelled 45 at 1600, give 10 + 85 - 45 - 5 =
            // 45 over 600, or 7.5 per 100.
            const double used = List.value(0, tank).toDouble() + sumRefuelled -
                                List.value(n - 1, refuelled).toDouble() - List.value(n - 1, tank).toDouble();
            if (driven > 0)
                AverageConsumption = used / driven * 100;
        } else if (sumDistance > 0) {
            // With PerUnit 100, 45 litres over 600 km give 7.5 per 100 km; with PerUnit 1 the
            // result is per single unit.
            AverageConsumption = sumRefuelled / sumDistance * PerUnit;
        }
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, Code);
    }
}

void TmyDataBase::OpenDriversWithTrips() {
    ReopenQuery(DBFKierujacy, 1001, [&] {
        const TqueryParam& trips = Param(QStringLiteral("TripListParam"));
        DBFKierujacy.setLine(5, trips.VehicleFilter);
        DBFKierujacy.setLine(6, trips.PeriodFilter);
        BindListValues(DBFKierujacy, trips);
    });
}

void TmyDataBase::OpenFuelCostPerVehicle(int CostCentre) {
    ReopenQuery(DBFKosztPaliwa, 212139, [&] {
        // A negative number means all cost centres, so 0 is a centre like any other.
        DBFKosztPaliwa.setLine(5, CostCentre >= 0 ? QStringLiteral("AND CK=%1").arg(CostCentre) : QString());
        // The period applies only when both dates are set, and rows dated exactly on either bound
        // are left out.
        DBFKosztPaliwa.setLine(
            6, ReportDateFrom > 0 && ReportDateTo > 0
                   ? QStringLiteral("AND DATA > %1 AND DATA < %2").arg(ReportDateFrom).arg(ReportDateTo)
                   : QString());
    });
}

void TmyDataBase::OpenRoadCardPrint(qint64 Id) {
    ReopenQuery(DBFKarta, 221911, [&] { DBFKarta.setLine(7, QString::number(Id)); });
}

// The text in the box survives: it is kept before the items are exchanged and put back at the end.
// When the query fails, the old items stay as well.
void TmyDataBase::FillOrderNumbers(QComboBox* Combo) {
    const QString shown = Combo->currentText();
    const bool opened = ReopenQuery(DBFNrZlecenia, 201833, [&] {
        const TqueryParam& orders = Param(QStringLiteral("OrderListParam"));
        DBFNrZlecenia.setLine(3, orders.VehicleFilter);
        DBFNrZlecenia.setLine(4, orders.PeriodFilter);
        BindListValues(DBFNrZlecenia, orders);
    });
    if (opened) {
        QStringList numbers;
        for (int row = 0; row < DBFNrZlecenia.recordCount(); ++row)
            numbers.append(DBFNrZlecenia.value(row, 0).toString());
        // The numbers have been copied by now, so the query need not stay open.
        DBFNrZlecenia.close();
        Combo->clear();
        Combo->addItems(numbers);
    }
    Combo->setCurrentText(shown);
}

// The whole statement is rebuilt from DictionarySql at each opening, so there are no fixed lines
// to fill.
void TmyDataBase::OpenDictionary() {
    engine::Query& dictionary = Query(QStringLiteral("DBFSlowniki"));
    ReopenQuery(dictionary, 36, [&] {
        dictionary.setSql(QStringList{"SELECT", DictionarySql.Fields, "FROM", DictionarySql.Table, "WHERE",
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
        // The type of Key decides the comparison: texts must be equal character by character,
        // anything else is compared as a whole number.
        const bool text = Key.typeId() == QMetaType::QString;
        List.disableControls();
        // Switches the controls on again however the block is left: with a row found, after the
        // last row, or by an exception.
        struct Enable {
            engine::Query& q;
            ~Enable() { q.enableControls(); }
        } enable{List};
        // Only the rows up to the key are read.
        for (int row = 0; List.fetchTo(row); ++row) {
            const QVariant v = List.value(row, column);
            // NULL is skipped first, since it would convert to 0 and match a key of 0.
            if (!v.isNull() && (text ? v.toString() == Key.toString() : v.toLongLong() == Key.toLongLong())) {
                List.setRecNo(row);
                return;
            }
        }
        // No row has the key, so the list goes to its end, as LocateDay does for the fuel logs.
        List.last();
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, Code);
    }
}

// The key is brought to the register's key type first, so a number handed over as the text "15"
// still finds row 15.
void TmyDataBase::Locate(const QString& List, const QVariant& Key) {
    const TregisterData* r = RegisterDataOfList(List);
    if (!r)
        throw std::invalid_argument(QStringLiteral("no register list %1").arg(List).toStdString());
    LocateRow(Query(List), r->Key, r->LocateText ? QVariant(Key.toString()) : QVariant(Key.toLongLong()),
              r->LocateCode);
}

// -------------------------------------------------------------------------------------------------------
// The registers' components by name

namespace {

// A wrong name throws at its first use instead of handing a null pointer on. The component itself
// stays with its owner.
template <typename T> T& Named(const QHash<QString, T*>& Components, const QString& Name) {
    T* component = Components.value(Name);
    if (!component)
        throw std::invalid_argument(QStringLiteral("no component %1").arg(Name).toStdString());
    return *component;
}

} // namespace

engine::Query& TmyDataBase::Query(const QString& Name) {
    return Named(Queries, Name);
}

engine::DataSource& TmyDataBase::Source(const QString& Name) {
    return Named(Sources, Name);
}

TwriteStatement& TmyDataBase::Statement(const QString& Name) {
    return Named(Statements, Name);
}

// View states are stored as values, not pointers, hence the separate lookup. The reference leads
// to the stored state, so a change made through it takes effect at the next opening.
TqueryParam& TmyDataBase::Param(const QString& Name) {
    const auto it = Params.find(Name);
    if (it == Params.end())
        throw std::invalid_argument(QStringLiteral("no view state %1").arg(Name).toStdString());
    return *it;
}

// -------------------------------------------------------------------------------------------------------
// Keys

qint64 TmyDataBase::GetMaxId(const QString& Table, const QString& Column) {
    // Table goes into the statement as given, so it must include ".DB" here, unlike in the two
    // RecordExists helpers, which add it themselves.
    CheckName(Table);
    CheckName(Column);
    try {
        // One query object serves all the key helpers; each closes it before and after use, so no
        // result can be kept from one call to the next.
        mySQL.close();
        mySQL.setSql(QStringLiteral("SELECT MAX(%1) AS ID FROM %2").arg(Column, Table));
        mySQL.open();
        // The highest number in use, not the next free one. MAX without grouping gives one row
        // even for an empty table.
        const qint64 id = mySQL.field(0).asInteger();
        mySQL.close();
        return id;
    } catch (const engine::EngineError& e) {
        mySQL.close();
        ShowDatabaseError(e, true, 801);
        // Callers must test for -1 before they add 1, or a failure would look like the free number
        // 0.
        return -1;
    }
}

// A failing test answers true, so that it never lets a second row with the same value in.
bool TmyDataBase::RecordExists(const QString& Sql, const QVariantList& Values) {
    try {
        mySQL.close();
        mySQL.setSql(Sql);
        // Values are bound by position, so they must come in the order of the placeholders in Sql.
        for (qsizetype i = 0; i < Values.size(); ++i)
            mySQL.param(int(i)).setValue(Values[i]);
        mySQL.open();
        const bool found = !mySQL.isEmpty();
        mySQL.close();
        return found;
    } catch (const engine::EngineError& e) {
        mySQL.close();
        // Only logged, without a box, so the caller sees just the answer that the value is taken.
        LogDatabaseError(e, 394);
        return true;
    }
}

// Pass the table without ".DB". The name check would let the ending through, and the statement
// would then carry it twice.
bool TmyDataBase::RecordExistsInt(qint64 Value, const QString& Table, const QString& Column) {
    CheckName(Table);
    CheckName(Column);
    return RecordExists(QStringLiteral("SELECT * FROM %1.DB WHERE %2 = %3").arg(Table, Column).arg(Value),
                        {});
}

bool TmyDataBase::RecordExistsText(const QString& Value, const QString& Table, const QString& Column) {
    CheckName(Table);
    CheckName(Column);
    // The text is bound and not written into the statement, so quotes within it need no escaping.
    return RecordExists(QStringLiteral("SELECT * FROM %1.DB WHERE %2 = :KEY").arg(Table, Column), {Value});
}
