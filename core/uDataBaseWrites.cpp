// Insert, update and delete statements of the data module.

#include "core/uDataBase.h"

#include "core/uRegisterData.h"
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
    const auto make = [this](const QString& Name) {
        auto* statement = new TwriteStatement(&DatabaseFirma, this);
        statement->setObjectName(Name);
        Statements.insert(Name, statement);
        return statement;
    };
    // Columns in the order the statements hold them; the key condition last.
    for (const TregisterData& r : RegisterData()) {
        const TwriteData& w = r.Writes;
        if (w.Key.isEmpty())
            continue;
        const QList<Tcolumn> key = Columns(r.Table, w.Key.split(QLatin1Char(',')));
        const QStringList insert = w.InsertColumns.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!w.Insert.isEmpty())
            make(w.Insert)->DefineInsert(r.Table, Columns(r.Table, insert));
        if (!w.Update.isEmpty())
            make(w.Update)->DefineUpdate(r.Table,
                                         Columns(r.Table, w.UpdateColumns.isEmpty()
                                                              ? insert
                                                              : w.UpdateColumns.split(QLatin1Char(','))),
                                         key);
        if (!w.Delete.isEmpty())
            make(w.Delete)->DefineDelete(r.Table, key);
    }

    const QString rights = QStringLiteral("uprawnienia.DB");
    DBFInsertRights.DefineInsert(rights, Columns(rights, Split("NAZWA,UPR")));
    DBFDeleteRights.DefineDelete(rights, Columns(rights, Split("NAZWA,UPR")));
    DBFDeleteAllRights.DefineDelete(rights, Columns(rights, Split("NAZWA")));

    const QString firma = QStringLiteral("firma.DB");
    QStringList blanks;
    for (const TableColumn& c : TableLayoutOf(firma).columns)
        if (c.type == engine::ColumnType::Text)
            blanks.append(c.name + QStringLiteral(" = ''"));
    emptyFirma.DefineFixed({QStringLiteral("UPDATE firma.DB SET"),
                            blanks.join(QStringLiteral(", ")) + QStringLiteral(", IDFIRMA = 1")});
    emptySlownik.DefineFixed({QStringLiteral("DELETE FROM slowniki.DB WHERE IDSLOWNIK = :PARAM0")},
                             {{QStringLiteral("IDSLOWNIK"), Tkind::Text}});
}
