#pragma once

// The conversions between an editor's controls and a register's columns that every record command uses:
// texts as typed, numbers with "." or "," read as a decimal point, dates as YYYYMMDD (0 for none),
// lookups as the key of the chosen row, flags as "T" or the column's false text.

#include <QString>
#include <optional>

class QCheckBox;
class TwriteStatement;
namespace engine {
class Field;
}
namespace ui {
class DBLookupComboBox;
class MaskedDateEdit;
class NumberEdit;
} // namespace ui

// --- dialog into statement

void SetDateColumn(TwriteStatement& Statement, const QString& Column, const ui::MaskedDateEdit& Field);
// No number (which Save does not let through) is 0.
void SetNumberColumn(TwriteStatement& Statement, const QString& Column, const ui::NumberEdit& Field);
// The key as an integer; None when no row is chosen or the key is no integer (NULL when None is empty).
void SetKeyColumn(TwriteStatement& Statement, const QString& Column, const ui::DBLookupComboBox& Field,
                  std::optional<qint64> None);
// The key as a text; empty when no row is chosen.
void SetTextKeyColumn(TwriteStatement& Statement, const QString& Column, const ui::DBLookupComboBox& Field);
void SetFlagColumn(TwriteStatement& Statement, const QString& Column, const QCheckBox& Field,
                   const QString& Unticked);

// --- current row into dialog

// The date text, empty (blank) for 0.
void ShowDate(ui::MaskedDateEdit& Field, const engine::Field& Value);
// The number in the field's format.
void ShowNumber(ui::NumberEdit& Field, const engine::Field& Value);
// Ticked exactly when the value is "T".
void ShowFlag(QCheckBox& Field, const engine::Field& Value);
