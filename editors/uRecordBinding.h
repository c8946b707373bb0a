#pragma once

// The list that binds the columns of a register's table to the controls of its editor. The main window
// loads the editor from the current row, clears it for a new record and fills the insert or update
// statement from it through this list alone; the text limits of the bound controls come from the table's
// layout (core/uTabele).

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

class QWidget;
class TwriteStatement;
namespace engine {
class Query;
}

// How a column travels between the row, the control and the statement.
enum class TbindingKind : quint8 {
    Text,           // QLineEdit: the text as typed
    DictionaryText, // editable QComboBox: its text, whether picked from the dictionary or typed
    Date,           // ui::MaskedDateEdit: YYYYMMDD, 0 for a blank date
    Time,           // ui::TimeEdit: HHMM, 0 for a blank or invalid time, which shows blank
    Number,         // ui::NumberEdit (amounts, rates, readings): "." or "," as the decimal point, none is 0
    Whole,          // QLineEdit or editable QComboBox holding a whole number
    Key,            // ui::DBLookupComboBox: the integer key of the chosen row
    TextKey,        // ui::DBLookupComboBox: the text key of the chosen row, empty for none
    Flag,           // QCheckBox: "T" when ticked, else Unticked
    Choice,         // QComboBox of fixed items: the item's position, or the item's text of Items
};

struct Tbinding {
    QString Column;
    TbindingKind Kind;
    QWidget* Control;
    // Key and Whole: what no choice or no number writes (nullopt: NULL).
    std::optional<qint64> None = std::nullopt;
    // Flag: what an unticked box writes.
    QString Unticked = {};
    // What a NULL column (one an upgrade added) shows; invalid: the kind's own blank.
    QVariant Null = {};
    // Whole: a stored 0 or less shows blank.
    bool ZeroBlank = false;
    // Number: the value shows as stored, in its general form ("12,5"; NULL blank), not in the field's
    // format.
    bool AsStored = false;
    // Choice: the text each item stores, when the column holds texts; an unknown text shows the first.
    QStringList Items = {};
};

using Tbindings = QList<Tbinding>;

// The current row into the controls; a column the row lacks (an older table) shows blank, a number 0.
void LoadBindings(const Tbindings& Bindings, const engine::Query& Row);
// Every bound control blank: texts and dates empty, lookups on no row, boxes unticked, choices on their
// first item. A register's defaults come after it.
void ClearBindings(const Tbindings& Bindings);
// The controls into the statement's columns.
void FillBindings(const Tbindings& Bindings, TwriteStatement& Statement);
// The longest text of each bound text column of Table, as its layout gives it, becomes its control's limit.
void ApplyTextLimits(const Tbindings& Bindings, const QString& Table);
// The binding of Column; nullptr when the list has none.
const Tbinding* BindingOf(const Tbindings& Bindings, const QString& Column);
// The value the control of Column would write, as the statement takes it (texts, integers or NULL).
QVariant BoundValue(const Tbinding& Binding);
