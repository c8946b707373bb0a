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

// The columns of a statement with the kind of value each takes.
QList<Tcolumn> Columns(const QString& Table, const QStringList& Names) {
    const TtableLayout& layout = TableLayoutOf(Table);
    QList<Tcolumn> out;
    for (const QString& name : Names) {
        // The names come from the register data and the layout from the table definitions; looking
        // each one up here ties the two together.
        const auto it = std::find_if(layout.columns.begin(), layout.columns.end(),
                                     [&](const TableColumn& c) { return c.name == name; });
        // A misspelt column fails while the statements are being defined, not when one first runs.
        if (it == layout.columns.end())
            throw std::invalid_argument(QStringLiteral("%1 has no column %2").arg(Table, name).toStdString());
        // Both text types take text; every other column type takes a number.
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
// The module's statements

void TmyDataBase::DefineWriteStatements() {
    // The module is passed as the statement's parent, and Statements files it under the name used
    // to find it later.
    const auto make = [this](const QString& Name) {
        auto* statement = new TwriteStatement(&DatabaseFirma, this);
        statement->setObjectName(Name);
        Statements.insert(Name, statement);
        return statement;
    };
    // Columns in the order the statements hold them; the key condition last.
    for (const TregisterData& r : RegisterData()) {
        const TwriteData& w = r.Writes;
        // A register without key columns gets no statements at all, not even an insert.
        if (w.Key.isEmpty())
            continue;
        const QList<Tcolumn> key = Columns(r.Table, w.Key.split(QLatin1Char(',')));
        const QStringList insert = w.InsertColumns.split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (!w.Insert.isEmpty())
            make(w.Insert)->DefineInsert(r.Table, Columns(r.Table, insert));
        // An empty UpdateColumns means the update sets the same columns as the insert.
        if (!w.Update.isEmpty())
            make(w.Update)->DefineUpdate(r.Table,
                                         Columns(r.Table, w.UpdateColumns.isEmpty()
                                                              ? insert
                                                              : w.UpdateColumns.split(QLatin1Char(','))),
                                         key);
        if (!w.Delete.isEmpty())
            make(w.Delete)->DefineDelete(r.Table, key);
    }

    // The first delete matches NAZWA and UPR together; the second matches NAZWA alone and so takes
    // every row of that name.
    const QString rights = QStringLiteral("uprawnienia.DB");
    DBFInsertRights.DefineInsert(rights, Columns(rights, Split("NAZWA,UPR")));
    DBFDeleteRights.DefineDelete(rights, Columns(rights, Split("NAZWA,UPR")));
    DBFDeleteAllRights.DefineDelete(rights, Columns(rights, Split("NAZWA")));

    const QString firma = QStringLiteral("firma.DB");
    QStringList blanks;
    // Only plain Text columns are blanked; TextKey and number columns keep their values, apart
    // from IDFIRMA.
    for (const TableColumn& c : TableLayoutOf(firma).columns)
        if (c.type == engine::ColumnType::Text)
            blanks.append(c.name + QStringLiteral(" = ''"));
    // Text columns A and B would give "A = '', B = '', IDFIRMA = 1". There is no WHERE, so the
    // update covers the whole table.
    emptyFirma.DefineFixed({QStringLiteral("UPDATE firma.DB SET"),
                            blanks.join(QStringLiteral(", ")) + QStringLiteral(", IDFIRMA = 1")});
    // The listed column describes the value for :PARAM0, taken as text.
    emptySlownik.DefineFixed({QStringLiteral("DELETE FROM slowniki.DB WHERE IDSLOWNIK = :PARAM0")},
                             {{QStringLiteral("IDSLOWNIK"), Tkind::Text}});
}
