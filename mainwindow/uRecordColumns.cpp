/*
 * Moves single values between editor controls and database columns. The Set functions read a
 * control and put its value into a write statement; the Show functions turn a stored field into
 * what a control displays. They keep no state, and running the statement is left to the caller.
 */
#include "mainwindow/uRecordColumns.h"

#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"

#include <QCheckBox>

void SetDateColumn(TwriteStatement& Statement, const QString& Column, const ui::MaskedDateEdit& Field) {
    Statement.SetInt(Column, DateTextToInt(Field.text(), true));
}

void SetNumberColumn(TwriteStatement& Statement, const QString& Column, const ui::NumberEdit& Field) {
    Statement.SetNumber(Column, Field.value());
}

void SetKeyColumn(TwriteStatement& Statement, const QString& Column, const ui::DBLookupComboBox& Field,
                  std::optional<qint64> None) {
    bool integer = false;
    // The conversion fails on an empty key and on text such as "12a", leaving integer false; a key
    // of 0 succeeds and is written as 0, not as None.
    const qint64 key = Field.keyValue().toString().toLongLong(&integer);
    if (integer)
        Statement.SetInt(Column, key);
    else if (None)
        Statement.SetInt(Column, *None);
    else
        Statement.SetNull(Column);
}

void SetTextKeyColumn(TwriteStatement& Statement, const QString& Column, const ui::DBLookupComboBox& Field) {
    // A null key converts to an empty string, so this never takes the SetNull path of
    // SetKeyColumn.
    Statement.SetText(Column, Field.keyValue().toString());
}

void SetFlagColumn(TwriteStatement& Statement, const QString& Column, const QCheckBox& Field,
                   const QString& Unticked) {
    Statement.SetText(Column, Field.isChecked() ? QStringLiteral("T") : Unticked);
}

void ShowDate(ui::MaskedDateEdit& Field, const engine::Field& Value) {
    // A YYYYMMDD number such as 20240229 fits in an int, so the narrowing loses nothing.
    Field.setText(DateIntToText(int(Value.asInteger()), true));
}

void ShowNumber(ui::NumberEdit& Field, const engine::Field& Value) {
    // Uses the field's own decimals and separator, so the same value can look different in two
    // fields.
    Field.setText(ui::NumberEdit::format(Value.asFloat(), Field.decimals(), Field.decimalSeparator()));
}

void ShowFlag(QCheckBox& Field, const engine::Field& Value) {
    Field.setChecked(Value.asBoolean());
}
