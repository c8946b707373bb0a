#pragma once

#include "platform/engine/Query.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// An insert, update or delete statement. Every value travels as a bound parameter (:PARAM0, :PARAM1, ...)
// of its own SQL type: texts, integers (dates, times, keys, codes), reals and NULL. The statement text never
// changes with the values, so the engine keeps it prepared from one record to the next. Values are set by
// column name; a number column takes no text and a text column no number. Run() refuses a statement with a
// value missing and forgets the values afterwards, so no value of one record can leak into the next.
class TwriteStatement : public engine::Query {
    Q_OBJECT
public:
    enum class Tkind { Text, Number };
    struct Tcolumn {
        QString Name;
        Tkind Kind;
    };

    TwriteStatement(engine::Database* db, QObject* parent);

    // The table name stands alone in line 0 of every statement.
    void DefineInsert(const QString& Table, const QList<Tcolumn>& Columns);
    void DefineUpdate(const QString& Table, const QList<Tcolumn>& Columns, const QList<Tcolumn>& Where);
    void DefineDelete(const QString& Table, const QList<Tcolumn>& Where);
    // A fixed statement with no slots (emptyFirma) or with parameters only (emptySlownik).
    void DefineFixed(const QStringList& Lines, const QList<Tcolumn>& Params = {});

    // Values of the SET/VALUES columns.
    void SetText(const QString& Column, const QString& Value);
    void SetInt(const QString& Column, qint64 Value);
    void SetNumber(const QString& Column, double Value);
    // NULL into a number, date or key column (an optional key or number left out).
    void SetNull(const QString& Column);
    // Values of the key condition (the old key where the key itself may change).
    void SetKeyText(const QString& Column, const QString& Value);
    void SetKeyInt(const QString& Column, qint64 Value);

    // Executes; throws engine::EngineError from the engine. The key of an inserted row is lastInsertKey().
    void Run();

private:
    struct Tslot {
        Tkind Kind;
        QString Param; // "PARAMn"
        bool Set = false;
    };
    void defineSlots(const QList<Tcolumn>& Columns, const QString& Prefix, QStringList& Lines, bool Assign);
    QString addSlot(const QString& Key, Tkind Kind);
    void setValue(const QString& Key, Tkind Kind, const QVariant& Value);
    void resetValues();

    QHash<QString, Tslot> slots_; // "COLUMN" for values, "WHERE.COLUMN" for the key condition
    int paramCount_ = 0;
};
