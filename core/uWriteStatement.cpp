// Insert, update and delete statements with every value bound to a slot of its own.

#include "core/uWriteStatement.h"

#include <cmath>
#include <stdexcept>

namespace {

using Tkind = TwriteStatement::Tkind;
using Tcolumn = TwriteStatement::Tcolumn;

// Keeps a column's new value and its key value apart in slots_. An update that changes its own key
// has both "NAZWA" and "WHERE.NAZWA", each with its own parameter.
const QString WherePrefix = QStringLiteral("WHERE.");

} // namespace

TwriteStatement::TwriteStatement(engine::Database* db, QObject* parent) : engine::Query(db, parent) {}

// Hands out PARAM0, PARAM1 and so on in order of definition. Neither the counter nor slots_ is
// ever reset, so a statement object is meant to be defined once.
QString TwriteStatement::addSlot(const QString& Key, Tkind Kind) {
    const QString param = QStringLiteral("PARAM%1").arg(paramCount_++);
    slots_.insert(Key, {Kind, param, false});
    return param;
}

// One line per column: "COL = :PARAMn" forms where Assign (SET and WHERE lists), otherwise a value list.
void TwriteStatement::defineSlots(const QList<Tcolumn>& Columns, const QString& Prefix, QStringList& Lines,
                                  bool Assign) {
    const bool where = Prefix == WherePrefix;
    // Separators lead each line instead of ending it, so the last column needs no special case.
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

// For the table userzy with columns HASLO and OPIS and key NAZWA the lines read: UPDATE userzy,
// SET HASLO = :PARAM0, then a line starting with the comma for OPIS = :PARAM1, and WHERE NAZWA =
// :PARAM2.
void TwriteStatement::DefineUpdate(const QString& Table, const QList<Tcolumn>& Columns,
                                   const QList<Tcolumn>& Where) {
    QStringList lines{QStringLiteral("UPDATE ") + Table};
    defineSlots(Columns, QString(), lines, true);
    defineSlots(Where, WherePrefix, lines, true);
    setSql(lines);
}

// An empty Where adds no condition at all, so the statement would then cover the whole table.
void TwriteStatement::DefineDelete(const QString& Table, const QList<Tcolumn>& Where) {
    QStringList lines{QStringLiteral("DELETE FROM ") + Table};
    defineSlots(Where, WherePrefix, lines, true);
    setSql(lines);
}

// The lines must already contain :PARAM0, :PARAM1 and so on in the order of Params. The slots are
// filed under the key prefix, so their values are set with SetKeyText and SetKeyInt.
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
    // NaN and infinity are refused before the slot is touched, so it still counts as unset.
    if (!std::isfinite(Value))
        throw std::invalid_argument(QStringLiteral("%1 is not a finite number").arg(Column).toStdString());
    setValue(Column, Tkind::Number, Value);
}

void TwriteStatement::SetNull(const QString& Column) {
    // The empty variant still marks the slot as set, so Run() accepts it. A text column is refused
    // by the kind check.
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
        // A slot may have no matching parameter in the statement text, so a null result is passed
        // over.
        if (engine::Param* p = findParam(it->Param))
            p->clear();
    }
}

void TwriteStatement::Run() {
    // Checked before the guard below exists, so a refused statement keeps the values it already
    // has.
    for (auto it = slots_.cbegin(); it != slots_.cend(); ++it)
        if (!it->Set)
            throw std::logic_error(
                QStringLiteral("no value for %1 in %2").arg(it.key(), line(0)).toStdString());
    // The destructor clears the values even when execSql() throws, so a caller who tries again
    // must set all of them anew.
    struct Reset {
        TwriteStatement& s;
        ~Reset() { s.resetValues(); }
    } reset{*this};
    execSql();
}
