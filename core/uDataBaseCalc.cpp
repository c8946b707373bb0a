// Fuel-log and rate calculations, the display texts of list columns and the notes store.

#include "core/uDataBase.h"

#include "core/UBXUtilities.h"
#include "core/uDefinicje.h"
#include "core/uErrorLog.h"
#include "core/uRegisterData.h"
#include "core/uResourceTranslator.h"
#include "platform/engine/EngineError.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

// The liquid-fuel and the LPG table of each fuel-log family, by family.
struct TfuelLogTables {
    // Names stand without ".DB". The liquid name is also the key by which RegisterDataOf finds the
    // family's register, whichever fuel is in use.
    QString Liquid;
    QString Lpg;
};
// Indexed with int(Family), so the rows must keep the order of the values of TfuelLogFamily.
const TfuelLogTables FuelLogTables[] = {
    {QStringLiteral("zuzycie"), QStringLiteral("zuzycielpg")},
    {QStringLiteral("zuzyciekm"), QStringLiteral("zuzyciekmlpg")},
    {QStringLiteral("zuzyciemth"), QStringLiteral("zuzyciemthlpg")},
};

// Error codes of the merges, by family.
constexpr int MergeCodes[] = {801, 962035, 972035};

// The default locale's decimal separator, looked up again only when that locale changed: a list formats
// millions of amounts.
const QString& DecimalPoint() {
    // One copy per thread, so no lock is needed. The returned reference stays usable on its
    // thread, but the text behind it changes when a later call finds another default locale.
    thread_local QLocale locale;
    thread_local QString point = locale.decimalPoint();
    // A default-constructed QLocale is the current default locale, so comparing it with the kept
    // one is the whole test.
    if (const QLocale now; now != locale) {
        locale = now;
        point = locale.decimalPoint();
    }
    return point;
}

// A number as the lists show it, appended to Text: fixed decimals with the system's decimal separator,
// never "-0.00".
void AppendNumber(QString& Text, double Value, int Decimals) {
    static constexpr double Scales[] = {1, 10, 100, 1000, 10000};
    // More than four decimals, or a negative count, have no entry in Scales and take the slower
    // path at the end.
    const bool few = Decimals >= 0 && Decimals < int(std::size(Scales));
    const double scale = few ? Scales[Decimals] : std::pow(10.0, Decimals);
    // std::round takes halves away from zero: 0.125 with two decimals becomes 12.5, then 13, and
    // reads 0.13; -0.125 reads -0.13.
    const double scaled = std::round(Value * scale);
    const QString& point = DecimalPoint();
    // The comparison is false for NaN and for infinities as well, so those also take the slower
    // path. The limit on the separator keeps 16 digits, separator and sign well within the buffer.
    if (few && std::fabs(scaled) < 0x1p52 && point.size() <= 8) {
        // Below 2^52 units the rounded value lies within half a unit of the last decimal of scaled / scale,
        // so its digits are those of the whole number scaled. They are made here and appended at once.
        char16_t digits[40];
        char16_t* const end = std::end(digits);
        char16_t* first = end;
        // Digits are written from the right. The second condition keeps the loop going until one
        // digit stands before the separator: 0.05 with two decimals gives units 5, then '5', '0',
        // the separator and '0', although units is zero after the first step. Zero without
        // decimals still yields one '0'.
        for (auto units = quint64(std::fabs(scaled)); units > 0 || end - first <= Decimals; units /= 10) {
            // True just once, when the last decimal has been written; after that the separator
            // itself widens the distance to end.
            if (Decimals > 0 && end - first == Decimals) {
                first -= point.size();
                std::copy_n(point.utf16(), point.size(), first);
            }
            *--first = char16_t(u'0' + units % 10);
        }
        // A value such as -0.004 with two decimals has been rounded to negative zero, which is not
        // below 0, so it gets no sign.
        if (scaled < 0)
            *--first = u'-';
        Text += QStringView(first, end);
        return;
    }
    // For values too large for exact units, values that are not finite, and unusual decimal
    // counts.
    double rounded = scaled / scale;
    if (rounded == 0)
        rounded = 0; // drops the sign of a negative zero
    // QString::number writes a point in every locale, so that is the character to exchange.
    Text += QString::number(rounded, 'f', Decimals).replace(QLatin1Char('.'), point);
}

// For callers that need a text of their own instead of adding to one.
QString FormatNumber(double Value, int Decimals) {
    QString text;
    AppendNumber(text, Value, Decimals);
    return text;
}

// Amounts the fuel logs keep have two decimals.
double Hundredths(double Value) {
    // Sums of doubles pick up binary remainders: 0.1 + 0.2 is slightly above 0.3, and rounding at
    // the hundredth brings it back to the value nearest 0.3.
    return std::round(Value * 100.0) / 100.0;
}

// The number a field holds; false for NULL or a text that is not a number.
bool ReadNumber(const engine::Field& Field, double& Value) {
    // Text columns may hold a decimal comma or a point: "12,5" and " 12.5 " both give 12.5. An
    // empty text does not convert and answers false, so the money columns leave such a cell blank.
    const QVariant v = Field.value();
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        Value = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok;
    }
    bool ok = false;
    Value = v.toDouble(&ok);
    return ok;
}

// Replaces the table From by To in the first line that names it. Only "name.DB" counts as the table, so
// the column ZUZYCIE of the continuous log's list is left alone.
void ReplaceTableName(engine::Query& Query, const QString& From, const QString& To) {
    // The name may not follow a letter, digit, underscore or dot, and ".DB" must come right after
    // it. So "zuzycie" is not found in "zuzyciekm.DB" or "zuzycielpg.DB". The lookahead keeps
    // ".DB" out of the match, which leaves it standing after the new name.
    const QRegularExpression table(QStringLiteral("(?<![\\w.])") + QRegularExpression::escape(From) +
                                       QStringLiteral("(?=\\.DB\\b)"),
                                   QRegularExpression::CaseInsensitiveOption);
    const QStringList lines = Query.sql();
    for (int i = 0; i < lines.size(); ++i) {
        const QRegularExpressionMatch m = table.match(lines[i]);
        if (m.hasMatch()) {
            QString line = lines[i];
            line.replace(m.capturedStart(), m.capturedLength(), To);
            // Only this line is written back, so the number of lines stays the same and the fixed
            // line numbers of the filter fragments still hold.
            Query.setLine(i, line);
            return;
        }
    }
}

// Moves a fuel-log list to the row of that day and vehicle, or to its last row, without showing the scan.
void LocateDay(engine::Query& List, int Date, qint64 Vehicle, int Code) {
    // The controls are switched off before the search and on again after the catch, so an engine
    // error does not leave the list frozen.
    List.disableControls();
    try {
        if (!List.locate({QStringLiteral("DATA"), QStringLiteral("IDPOJAZD")}, {Date, Vehicle}))
            List.last();
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, Code);
    }
    List.enableControls();
}

} // namespace

void TmyDataBase::InitCalculations() {
    DBFzuzycieTemp.setSql(QStringList{
        QStringLiteral("SELECT DATA, BAK,TANKOWANIE,LICZNIK FROM"),
        QStringLiteral("zuzycie.DB WHERE 1 = 1"),
        QString(), // vehicle
        QString(), // period
        QString(), // report
        QStringLiteral("AND DATA <"),
        QString(), // the row's date
        QStringLiteral("ORDER BY DATA DESC"),
    });
    DBFZuzycieKmLast.setSql(QStringList{
        QStringLiteral("SELECT DATA,LICZNIK"),
        QStringLiteral("FROM zuzyciekm.DB WHERE 1 = 1"),
        QString(), // vehicle
        QString(), // "AND DATA < " date
        QString(), // report
        QStringLiteral("ORDER BY"),
        QStringLiteral("DATA DESC"),
    });
}

// --- LPG switching

QString TmyDataBase::FuelLogTable(TfuelLogFamily Family) const {
    // The answer depends on the family's current LPG flag, so it changes as soon as UseLpgTables
    // flips that flag.
    const TfuelLogTables& tables = FuelLogTables[int(Family)];
    switch (Family) {
    case TfuelLogFamily::Continuous:
        return LpgMode ? tables.Lpg : tables.Liquid;
    case TfuelLogFamily::Km:
        return LpgModeKm ? tables.Lpg : tables.Liquid;
    case TfuelLogFamily::Mth:
        break;
    }
    return LpgModeMth ? tables.Lpg : tables.Liquid;
}

// Switches a family between its two tables by rewriting the table name inside the existing
// statements, so filters and order already filled in are kept. This method opens none of the
// queries; the caller has to open the list to see the other fuel.
void TmyDataBase::UseLpgTables(TfuelLogFamily Family, bool Lpg) {
    // A reference, so that the assignment below changes the family's own flag.
    bool& mode = Family == TfuelLogFamily::Continuous ? LpgMode
                 : Family == TfuelLogFamily::Km       ? LpgModeKm
                                                      : LpgModeMth;
    if (mode == Lpg)
        return;
    // The old name must be read before the flag changes and the new one after it, because
    // FuelLogTable answers by the flag.
    const QString from = FuelLogTable(Family);
    mode = Lpg;
    const QString to = FuelLogTable(Family);

    // The register is found by the liquid name even while LPG is on; the list, the three writes
    // and the totals must change together, or rows would be shown from one table and written to
    // the other.
    const TregisterData& log = RegisterDataOf(FuelLogTables[int(Family)].Liquid);
    QList<engine::Query*> statements{&Query(log.List.Name), &Statement(log.Writes.Insert),
                                     &Statement(log.Writes.Update), &Statement(log.Writes.Delete),
                                     &Query(log.Totals.Name)};
    // These two lookups belong to no register entry here and are added by hand. The Mth family has
    // no such query.
    if (Family == TfuelLogFamily::Continuous)
        statements.append(&DBFzuzycieTemp);
    else if (Family == TfuelLogFamily::Km)
        statements.append(&DBFZuzycieKmLast);
    for (engine::Query* statement : statements)
        ReplaceTableName(*statement, from, to);
}

// Each family has its own flag, so switching one leaves the fuel of the other two as it was.
void TmyDataBase::UseLpgFuelLog(bool Lpg) {
    UseLpgTables(TfuelLogFamily::Continuous, Lpg);
}

void TmyDataBase::UseLpgFuelLogKm(bool Lpg) {
    UseLpgTables(TfuelLogFamily::Km, Lpg);
}

void TmyDataBase::UseLpgFuelLogMth(bool Lpg) {
    UseLpgTables(TfuelLogFamily::Mth, Lpg);
}

// --- one row per vehicle and day

bool TmyDataBase::FuelLogRowExists(TfuelLogFamily Family, int Date, qint64 Vehicle) {
    // Looks in the table of the fuel now in use. A failing query is logged without a box and
    // answers true, so a caller that inserts only on false does not add a second row for the day.
    try {
        engine::Query day(&DatabaseFirma);
        day.setSql(QStringLiteral("SELECT DATA FROM %1.DB WHERE DATA = %2 AND IDPOJAZD = %3")
                       .arg(FuelLogTable(Family))
                       .arg(Date)
                       .arg(Vehicle));
        day.open();
        return !day.isEmpty();
    } catch (const engine::EngineError& e) {
        LogDatabaseError(e, 393);
        return true;
    }
}

bool TmyDataBase::FuelLogDayExists(int Date, qint64 Vehicle) {
    return FuelLogRowExists(TfuelLogFamily::Continuous, Date, Vehicle);
}

bool TmyDataBase::FuelLogKmDayExists(int Date, qint64 Vehicle) {
    return FuelLogRowExists(TfuelLogFamily::Km, Date, Vehicle);
}

bool TmyDataBase::FuelLogMthDayExists(int Date, qint64 Vehicle) {
    return FuelLogRowExists(TfuelLogFamily::Mth, Date, Vehicle);
}

// Adds the given amounts to the row that the vehicle already has on Date. A row with 40, 30 and
// odometer 1000 that receives 5, 20 and 1200 becomes 45, 50 and 1200. With From set, the row of
// that other day is deleted in the same step, which makes it a move.
bool TmyDataBase::AddToFuelLogRow(TfuelLogFamily Family, int Date, qint64 Vehicle, double First,
                                  double Refuelled, double Odometer, int Code, int From) {
    const QString table = FuelLogTable(Family) + QStringLiteral(".DB");
    // The families differ in this one column: the continuous log keeps the tank level, the other
    // two a distance or hours.
    const QString firstColumn =
        Family == TfuelLogFamily::Continuous ? QStringLiteral("BAK") : QStringLiteral("PRZEBIEG");
    const TregisterData& log = RegisterDataOf(FuelLogTables[int(Family)].Liquid);
    TwriteStatement& update = Statement(log.Writes.Update);
    TwriteStatement& remove = Statement(log.Writes.Delete);
    try {
        // Reading, deleting and updating happen inside one transaction, and the commit is reached
        // only when none of them has thrown.
        engine::Transaction transaction(DatabaseFirma, {table});
        engine::Query day(&DatabaseFirma);
        day.setSql(QStringLiteral("SELECT %1,TANKOWANIE,LICZNIK FROM %2 WHERE DATA = %3 AND IDPOJAZD = %4")
                       .arg(firstColumn, table)
                       .arg(Date)
                       .arg(Vehicle));
        day.open();
        // Nothing has been written yet. No message is shown for a missing row, unlike for an
        // engine error, though both answer false.
        if (day.isEmpty())
            return false;
        // Zero means that there is no row to remove. Otherwise From must be another day than Date,
        // since the delete runs first and would take the very row that the update is to change.
        if (From != 0) {
            remove.SetKeyInt(QStringLiteral("IDPOJAZD"), Vehicle);
            remove.SetKeyInt(QStringLiteral("DATA"), From);
            remove.Run();
        }
        // DATA is given both as a value and as a key with the same day, so the row keeps its date.
        update.SetInt(QStringLiteral("DATA"), Date);
        // Field positions follow the SELECT above: 0 is the family's own column, 1 the refuelled
        // amount, 2 the odometer.
        update.SetNumber(firstColumn, Hundredths(day.field(0).asFloat() + First));
        update.SetNumber(QStringLiteral("TANKOWANIE"), Hundredths(day.field(1).asFloat() + Refuelled));
        // An odometer is a reading, so the larger one is kept instead of the sum; a smaller or
        // zero reading leaves the stored one in place.
        update.SetNumber(QStringLiteral("LICZNIK"), Hundredths(std::max(day.field(2).asFloat(), Odometer)));
        update.SetKeyInt(QStringLiteral("IDPOJAZD"), Vehicle);
        update.SetKeyInt(QStringLiteral("DATA"), Date);
        update.Run();
        transaction.commit();
        return true;
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, Code);
        return false;
    }
}

bool TmyDataBase::AddToFuelLogDay(int Date, qint64 Vehicle, double TankBefore, double Refuelled,
                                  double Odometer) {
    return AddToFuelLogRow(TfuelLogFamily::Continuous, Date, Vehicle, TankBefore, Refuelled, Odometer,
                           MergeCodes[0]);
}

// Distance goes to PRZEBIEG and Used to TANKOWANIE, the columns from which SummarizeFuelLog
// computes the average.
bool TmyDataBase::AddToFuelLogKmDay(int Date, qint64 Vehicle, double Distance, double Used, double Odometer) {
    return AddToFuelLogRow(TfuelLogFamily::Km, Date, Vehicle, Distance, Used, Odometer, MergeCodes[1]);
}

// Hours share the column PRZEBIEG with the distances of the Km family.
bool TmyDataBase::AddToFuelLogMthDay(int Date, qint64 Vehicle, double Hours, double Used, double Odometer) {
    return AddToFuelLogRow(TfuelLogFamily::Mth, Date, Vehicle, Hours, Used, Odometer, MergeCodes[2]);
}

// The caller gives the error code, so the box can tell which action failed. Note that From comes
// first here but last in AddToFuelLogRow.
bool TmyDataBase::MoveToFuelLogDay(int From, int Date, qint64 Vehicle, double TankBefore, double Refuelled,
                                   double Odometer, int Code) {
    return AddToFuelLogRow(TfuelLogFamily::Continuous, Date, Vehicle, TankBefore, Refuelled, Odometer, Code,
                           From);
}

bool TmyDataBase::MoveToFuelLogKmDay(int From, int Date, qint64 Vehicle, double Distance, double Used,
                                     double Odometer, int Code) {
    return AddToFuelLogRow(TfuelLogFamily::Km, Date, Vehicle, Distance, Used, Odometer, Code, From);
}

bool TmyDataBase::MoveToFuelLogMthDay(int From, int Date, qint64 Vehicle, double Hours, double Used,
                                      double Odometer, int Code) {
    return AddToFuelLogRow(TfuelLogFamily::Mth, Date, Vehicle, Hours, Used, Odometer, Code, From);
}

void TmyDataBase::LocateFuelLogEntry(int Date, qint64 Vehicle) {
    LocateDay(Query(QStringLiteral("DBFZuzycie")), Date, Vehicle, 156);
}

void TmyDataBase::LocateFuelLogKmEntry(int Date, qint64 Vehicle) {
    LocateDay(Query(QStringLiteral("DBFZuzycieKm")), Date, Vehicle, 912021);
}

void TmyDataBase::LocateFuelLogMthEntry(int Date, qint64 Vehicle) {
    LocateDay(Query(QStringLiteral("DBFZuzycieMth")), Date, Vehicle, 912022);
}

// Three outcomes: the reading, 0.0 when no earlier row exists, and nullopt when the query failed.
// The search runs under the vehicle and report filters of the fuel log's view, so these must be
// set for the vehicle in question.
std::optional<double> TmyDataBase::LastOdometerBefore(int Date) {
    try {
        const TqueryParam& log = Param(QStringLiteral("FuelLogKmParam"));
        DBFZuzycieKmLast.close();
        DBFZuzycieKmLast.setLine(2, log.VehicleFilter);
        // Strictly before Date, so an entry of the same day is not its own predecessor.
        DBFZuzycieKmLast.setLine(3, QStringLiteral("AND DATA < %1").arg(Date));
        DBFZuzycieKmLast.setLine(4, log.ReportFilter);
        // The placeholders come with the filter lines, so the values can be bound only after those
        // lines are set.
        BindListValues(DBFZuzycieKmLast, log);
        DBFZuzycieKmLast.open();
        return DBFZuzycieKmLast.isEmpty() ? 0.0
                                          : DBFZuzycieKmLast.fieldByName(QStringLiteral("LICZNIK")).asFloat();
    } catch (const engine::EngineError& e) {
        // The error box names the engine's failure; the editor then points at the odometer.
        ShowDatabaseError(e, true, 181827);
        return std::nullopt;
    }
}

// --- rates

void TmyDataBase::LoadRateTable() {
    // OpenList calls this method for lists marked LoadsRates. The rate list itself must not carry
    // that mark, or the two would call each other without end.
    OpenList(QStringLiteral("DBFStawki"));
    engine::Query& rates = Query(QStringLiteral("DBFStawki"));
    // Zero stays in force when the dictionary has no base entry or the query fails; TripRate then
    // counts its columns from 0.
    BaseVehicleKindCode = 0;
    try {
        // Rows shown again (nothing written to the table, its data version unchanged) are those RateList
        // was made from.
        if (!rates.active() || rates.readNumber() != RateListRead)
            ReadRateList(rates);
        // The entry found here is the vehicle kind whose rate stands in RDPOJ5; TripRate measures
        // the other kinds by their distance from its code.
        engine::Query& base = DBFBazowyRodzajPoj;
        base.setSql(QStringLiteral("SELECT KOD FROM slowniki.DB WHERE IDSLOWNIK = 'RDPOJ' AND UZUP1 = '5'"));
        base.open();
        if (!base.isEmpty())
            BaseVehicleKindCode = int(base.field(0).asInteger());
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 24);
    }
}

void TmyDataBase::ReadRateList(engine::Query& Rates) {
    RateList.clear();
    RateListRead = 0; // until every row is read
    // Read by position, so the rate list's current row stays where the user left it; each column's
    // position is found once.
    const QStringList columns = Rates.fieldNames();
    // Column names are compared without regard to case, and a missing column gives -1 instead of
    // an exception.
    const auto at = [&columns](const QString& Column) {
        for (qsizetype c = 0; c < columns.size(); ++c)
            if (columns[c].compare(Column, Qt::CaseInsensitive) == 0)
                return int(c);
        return -1; // older tables lack RDPOJ5 to RDPOJ20
    };
    const int dateFrom = at(QStringLiteral("DATAOD")), upTo900 = at(QStringLiteral("LW900")),
              over900 = at(QStringLiteral("GT900")), motorcycle = at(QStringLiteral("MOTOCYKL")),
              moped = at(QStringLiteral("MOTOROWER"));
    int kinds[16];
    // Index 0 stands for RDPOJ5 and index 15 for RDPOJ20, the same offset of 5 that TripRate takes
    // off.
    for (int column = 0; column < 16; ++column)
        kinds[column] = at(QStringLiteral("RDPOJ%1").arg(column + 5));
    for (int row = 0; row < Rates.recordCount(); ++row) {
        // A column that the table lacks reads as a rate of 0, so later code needs no test for it.
        const auto number = [&Rates, row](int Column) {
            return Column < 0 ? 0.0 : Rates.value(row, Column).toDouble();
        };
        TrateSet set;
        // The day passes through a double, which holds every 32-bit integer exactly.
        set.DATAOD = int(number(dateFrom));
        set.LW900 = number(upTo900);
        set.GT900 = number(over900);
        set.MOTOCYKL = number(motorcycle);
        set.MOTOROWER = number(moped);
        for (int column = 0; column < 16; ++column)
            set.RDPOJ[column] = number(kinds[column]);
        RateList.append(set);
    }
    // The list may be sorted by any column; the walk wants the newest set first.
    std::stable_sort(RateList.begin(), RateList.end(),
                     [](const TrateSet& a, const TrateSet& b) { return a.DATAOD > b.DATAOD; });
    // Set last, when the list is filled and sorted, so that LoadRateTable can skip the reading
    // while this number still matches.
    RateListRead = Rates.readNumber();
}

// The sets run from newest to oldest, so the first one that does not start after Date is the one
// in force. With starts 300, 200 and 100, day 250 takes the set of 200, and day 50 finds none and
// gives 0.
double TmyDataBase::TripRate(int Date, qint64 VehicleKind, qint64 Capacity) const {
    const auto set = std::find_if(RateList.cbegin(), RateList.cend(),
                                  [Date](const TrateSet& s) { return s.DATAOD <= Date; });
    if (set == RateList.cend())
        return 0.0;
    switch (VehicleKind) {
    case 1:
    case 2:
        // Exactly 900 still belongs to the lower rate; 901 takes the higher one.
        return Capacity > 900 ? set->GT900 : set->LW900;
    case 3:
        return set->MOTOCYKL;
    case 4:
        return set->MOTOROWER;
    default:
        break;
    }
    // A vehicle without a kind has no rate column; without a base kind the columns count from 0.
    if (VehicleKind <= 0)
        return 0.0;
    // With base code 12, kind 12 gives column 5 and so RDPOJ[0], kind 27 gives column 20 and
    // RDPOJ[15]; kinds 11 and 28 fall outside and have a rate of 0.
    const qint64 column = 5 + VehicleKind - BaseVehicleKindCode;
    return column >= 5 && column <= 20 ? set->RDPOJ[column - 5] : 0.0;
}

// --- display texts

const QStringList& TmyDataBase::VehicleStatusNames() {
    // The position in this list is the stored status number, so new names may only be added at the
    // end. The texts are untranslated; VehicleStatusGetText translates the one it shows.
    static const QStringList names{QStringLiteral("Aktywny"),    QStringLiteral("Nieaktywny"),
                                   QStringLiteral("Sprzedany"),  QStringLiteral("W naprawie"),
                                   QStringLiteral("Zniszczony"), QStringLiteral("Inne")};
    return names;
}

void TmyDataBase::DateGetText(const engine::Field& Sender, QString& Text) {
    TBXUtilities::AppendDateIntText(Text, int(Sender.asInteger()), true);
}

QString TmyDataBase::TimeGetText(const engine::Field& Sender) {
    return TimeIntToText(int(Sender.asInteger()), true);
}

// NULL and text that is no number leave Text untouched, so the cell stays blank instead of showing
// a zero.
void TmyDataBase::Money2GetText(const engine::Field& Sender, QString& Text) {
    if (double value = 0; ReadNumber(Sender, value))
        AppendNumber(Text, value, 2);
}

void TmyDataBase::Money4GetText(const engine::Field& Sender, QString& Text) {
    if (double value = 0; ReadNumber(Sender, value))
        AppendNumber(Text, value, 4);
}

// Only an exact capital "T" counts as set.
QString TmyDataBase::FlagPlusGetText(const engine::Field& Sender) {
    return Sender.asString() == QLatin1String("T") ? QStringLiteral("+") : QString();
}

// Everything but an exact "T" reads as no, so this column is not left blank for a missing flag.
QString TmyDataBase::YesNoGetText(const engine::Field& Sender) {
    return Translate(Sender.asString() == QLatin1String("T") ? QStringLiteral("Tak") : QStringLiteral("Nie"));
}

QString TmyDataBase::VehicleStatusGetText(const engine::Field& Sender) {
    // Tested before the conversion, so that a missing status is not taken for status number 0.
    if (Sender.isNull())
        return {};
    const qint64 status = Sender.asInteger();
    const QStringList& names = VehicleStatusNames();
    return status >= 0 && status < names.size() ? Translate(names[int(status)]) : QString();
}

// The field passed in is ignored: both names come from the current row of the persons list, which
// must therefore stand on the row being drawn.
QString TmyDataBase::PersonNameGetText(const engine::Field&) {
    engine::Query& persons = Query(QStringLiteral("DBFosobowa"));
    return persons.fieldByName(QStringLiteral("NAZWISKO")).asString() + QLatin1Char(' ') +
           persons.fieldByName(QStringLiteral("IMIE")).asString();
}

// Consumption since the previous refuelling, per 100 km. If the earlier row has tank 10, refuelled
// 40 and odometer 1000, and this row has tank 5 and odometer 1600, then 45 litres over 600 km give
// 7.5. The earlier row is looked up with a query for each text that is made.
QString TmyDataBase::FuelUseGetText(const engine::Field&) {
    const QString none = QStringLiteral("-");
    engine::Query& log = Query(QStringLiteral("DBFZuzycie"));
    const TqueryParam& view = Param(QStringLiteral("FuelLogParam"));
    try {
        const double bak = log.fieldByName(QStringLiteral("BAK")).asFloat();
        const double odometer = log.fieldByName(QStringLiteral("LICZNIK")).asFloat();
        DBFzuzycieTemp.close();
        DBFzuzycieTemp.setLine(2, view.VehicleFilter);
        DBFzuzycieTemp.setLine(3, view.PeriodFilter);
        DBFzuzycieTemp.setLine(4, view.ReportFilter);
        DBFzuzycieTemp.setLine(6, QString::number(log.fieldByName(QStringLiteral("DATA")).asInteger()));
        BindListValues(DBFzuzycieTemp, view);
        DBFzuzycieTemp.open();
        // The period filter applies to the lookup too, so the first entry of the chosen period has
        // no predecessor and shows "-".
        if (DBFzuzycieTemp.isEmpty())
            return none;
        const double previousBak = DBFzuzycieTemp.fieldByName(QStringLiteral("BAK")).asFloat();
        const double previousRefuelled = DBFzuzycieTemp.fieldByName(QStringLiteral("TANKOWANIE")).asFloat();
        const double previousOdometer = DBFzuzycieTemp.fieldByName(QStringLiteral("LICZNIK")).asFloat();
        const double distance = odometer - previousOdometer;
        // Rules out division by zero and a falling odometer, as well as an earlier row that holds
        // no figures at all.
        if (distance <= 0 || (previousBak <= 0 && previousRefuelled <= 0 && previousOdometer <= 0))
            return none;
        return FormatNumber((previousBak + previousRefuelled - bak) * 100.0 / distance, 2);
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 175);
        return none;
    }
}

// Reads the current trip row and relies on the rates that LoadRateTable has read. Engine errors
// pass through to the two callers, which report them under different codes.
double TmyDataBase::CurrentTripRate() {
    engine::Query& trips = Query(QStringLiteral("DBFPrzejazdy"));
    return TripRate(int(trips.fieldByName(QStringLiteral("DATA")).asInteger()),
                    trips.fieldByName(QStringLiteral("RODZAJ")).asInteger(),
                    trips.fieldByName(QStringLiteral("POJEMNOSC")).asInteger());
}

QString TmyDataBase::TripRateGetText(const engine::Field&) {
    try {
        return FormatNumber(CurrentTripRate(), 4);
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 37);
        return {};
    }
}

QString TmyDataBase::TripAmountGetText(const engine::Field&) {
    try {
        const double rate = CurrentTripRate();
        // The unrounded rate is multiplied and only the product is rounded: 120 at 0.8358 is
        // 100.296 and shows as 100.30.
        return FormatNumber(
            Query(QStringLiteral("DBFPrzejazdy")).fieldByName(QStringLiteral("ODLEGLOSC")).asFloat() * rate,
            2);
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 38);
        return {};
    }
}

// --- notes

void TmyDataBase::LoadNotes() {
    // Declared outside the try block because the last loop continues from it.
    int slot = 0;
    try {
        engine::Query notes(&DatabaseFirma);
        notes.setSql(QStringLiteral("SELECT * FROM notatki.DB ORDER BY IDNOTATKI"));
        notes.open();
        // Slots are filled in the order of IDNOTATKI, not by its value, and rows beyond
        // NoteSlotCount are passed over.
        for (int row = 0; row < notes.recordCount() && slot < NoteSlotCount; ++row, ++slot) {
            notes.setRecNo(row);
            Notes[slot].Text = notes.fieldByName(QStringLiteral("OPIS")).asString().left(255);
            Notes[slot].Date = notes.fieldByName(QStringLiteral("DATA")).asString().left(10);
            Notes[slot].Reserved = notes.fieldByName(QStringLiteral("RESERVED")).asString().left(10);
        }
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 23);
    }
    // Clears the slots without a row. After an error this includes the slot being read at the
    // time, while those before it keep their notes.
    for (; slot < NoteSlotCount; ++slot)
        Notes[slot] = TNoteSlot{};
}

bool TmyDataBase::SaveNotes() {
    try {
        // The table is emptied and filled again, so the delete and all inserts belong in one
        // transaction.
        engine::Transaction transaction(DatabaseFirma, {QStringLiteral("notatki.DB")});
        engine::Query statement(&DatabaseFirma);
        statement.setSql(QStringLiteral("DELETE FROM notatki.DB"));
        statement.execSql();
        statement.setSql(QStringLiteral(
            "INSERT INTO notatki.DB (IDNOTATKI,DATA,OPIS,RESERVED) VALUES(:ID,:PARAM0,:PARAM1,:PARAM2)"));
        // Every slot is written, empty ones included. The numbers run from 1 in slot order, so
        // LoadNotes puts each note back into the slot it came from.
        for (int slot = 0; slot < NoteSlotCount; ++slot) {
            statement.paramByName(QStringLiteral("ID")).setAsInteger(slot + 1);
            statement.paramByName(QStringLiteral("PARAM0")).setAsString(Notes[slot].Date);
            statement.paramByName(QStringLiteral("PARAM1")).setAsString(Notes[slot].Text);
            statement.paramByName(QStringLiteral("PARAM2")).setAsString(Notes[slot].Reserved);
            statement.execSql();
        }
        transaction.commit();
        return true;
    } catch (const engine::EngineError& e) {
        ShowDatabaseError(e, true, 22);
        return false;
    }
}
