/*
 * Moves values between a database row, the editor's controls and a write statement, driven by one
 * list of bindings. Load switches on a binding's kind to show a column, BoundValue switches on it
 * to read the control back, and FillBindings picks the statement setter for the value BoundValue
 * returns. The kind also decides which class the control is cast to, mostly without a check, so
 * kind and widget must match. A new kind needs a branch in Load, ClearBindings and BoundValue.
 */
#include "editors/uRecordBinding.h"

#include "core/uDefinicje.h"
#include "core/uTabele.h"
#include "core/uWriteStatement.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "platform/ui/NumberEdit.h"
#include "platform/ui/TimeEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <algorithm>

namespace {

// The text of a line edit or of an editable combo box.
QString TextOf(const QWidget* Control) {
    // For an editable combo box currentText() is the content of its edit field, so typed text
    // counts even when it matches no item.
    if (const auto* combo = qobject_cast<const QComboBox*>(Control))
        return combo->currentText();
    return static_cast<const QLineEdit*>(Control)->text();
}

void SetTextOf(QWidget* Control, const QString& Text) {
    if (auto* combo = qobject_cast<QComboBox*>(Control))
        combo->setEditText(Text);
    else
        static_cast<QLineEdit*>(Control)->setText(Text);
}

QLineEdit* LineEditOf(QWidget* Control) {
    // A combo box that is not editable has no line edit and gives nullptr.
    if (auto* combo = qobject_cast<QComboBox*>(Control))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(Control);
}

std::optional<qint64> WholeOf(const QString& Text) {
    bool ok = false;
    // The whole text must be a number: " 12 " gives 12, while "12.5", "abc", an empty text and a
    // number too large for 64 bits give nullopt.
    const qint64 value = Text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QString NumberText(const ui::NumberEdit& Field, double Value) {
    return ui::NumberEdit::format(Value, Field.decimals(), Field.decimalSeparator());
}

// One column of the row into its control; Value is nullptr for a column the row lacks.
void Load(const Tbinding& b, const engine::Field* Value) {
    const bool null = !Value || Value->isNull();
    // A binding's own Null value wins over the blank of its kind, for a NULL and for a column the
    // row lacks alike. It suits lookups, line edits and editable combo boxes; a Flag must not
    // carry one, because SetTextOf would treat its check box as a line edit.
    if (null && b.Null.isValid()) {
        if (b.Kind == TbindingKind::Key || b.Kind == TbindingKind::TextKey)
            static_cast<ui::DBLookupComboBox*>(b.Control)->setKeyValue(b.Null);
        else
            SetTextOf(b.Control, b.Null.toString());
        return;
    }
    switch (b.Kind) {
    case TbindingKind::Text:
    case TbindingKind::DictionaryText:
        SetTextOf(b.Control, Value ? Value->asString() : QString());
        break;
    case TbindingKind::Date:
        static_cast<ui::MaskedDateEdit*>(b.Control)->setText(
            DateIntToText(Value ? int(Value->asInteger()) : 0, true));
        break;
    case TbindingKind::Time:
        static_cast<ui::TimeEdit*>(b.Control)->setText(
            TimeIntToText(Value ? int(Value->asInteger()) : 0, true));
        break;
    case TbindingKind::Number: {
        auto* field = static_cast<ui::NumberEdit*>(b.Control);
        if (b.AsStored)
            field->setText(null ? QString()
                                : ui::NumberEdit::generalForm(Value->asFloat(), field->decimalSeparator()));
        else
            field->setText(NumberText(*field, Value ? Value->asFloat() : 0));
        break;
    }
    case TbindingKind::Whole:
        if (null)
            SetTextOf(b.Control, QString());
        else if (b.ZeroBlank)
            SetTextOf(b.Control, Value->asInteger() > 0 ? QString::number(Value->asInteger()) : QString());
        else
            SetTextOf(b.Control, Value->asString());
        break;
    case TbindingKind::Key:
        static_cast<ui::DBLookupComboBox*>(b.Control)->setKeyValue(Value ? Value->value() : QVariant());
        break;
    case TbindingKind::TextKey:
        static_cast<ui::DBLookupComboBox*>(b.Control)->setKeyValue(Value ? Value->asString() : QString());
        break;
    case TbindingKind::Flag:
        static_cast<QCheckBox*>(b.Control)->setChecked(Value && Value->asBoolean());
        break;
    case TbindingKind::Choice: {
        auto* choice = static_cast<QComboBox*>(b.Control);
        // Without Items the column holds the position itself; with them the stored text is looked
        // up. For Items "A" and "B" a stored "B" gives 1, while "X" gives -1, which the range test
        // below turns into the first item.
        const qint64 item = null                ? 0
                            : b.Items.isEmpty() ? Value->asInteger()
                                                : b.Items.indexOf(Value->asString());
        choice->setCurrentIndex(item >= 0 && item < choice->count() ? int(item) : 0);
        break;
    }
    }
}

} // namespace

void LoadBindings(const Tbindings& Bindings, const engine::Query& Row) {
    // The cast is needed because findField is called on a non-const query; the row is only read
    // here.
    auto& row = const_cast<engine::Query&>(Row);
    for (const Tbinding& b : Bindings)
        Load(b, row.findField(b.Column));
}

void ClearBindings(const Tbindings& Bindings) {
    for (const Tbinding& b : Bindings) {
        switch (b.Kind) {
        case TbindingKind::Text:
        case TbindingKind::DictionaryText:
        case TbindingKind::Date:
        case TbindingKind::Time:
        case TbindingKind::Number:
        case TbindingKind::Whole:
            SetTextOf(b.Control, QString());
            break;
        case TbindingKind::Key:
        case TbindingKind::TextKey:
            static_cast<ui::DBLookupComboBox*>(b.Control)->setKeyValue(QString());
            break;
        case TbindingKind::Flag:
            static_cast<QCheckBox*>(b.Control)->setChecked(false);
            break;
        case TbindingKind::Choice:
            static_cast<QComboBox*>(b.Control)->setCurrentIndex(0);
            break;
        }
    }
}

QVariant BoundValue(const Tbinding& b) {
    // A parsed number is kept even when it is 0; None steps in only when there is no number. If
    // None is unset too, the result is an invalid QVariant, which FillBindings writes as NULL.
    const auto orNone = [&b](std::optional<qint64> Value) {
        if (!Value)
            Value = b.None;
        return Value ? QVariant(*Value) : QVariant();
    };
    switch (b.Kind) {
    case TbindingKind::Text:
    case TbindingKind::DictionaryText:
        return TextOf(b.Control);
    case TbindingKind::Date:
        return qint64(DateTextToInt(static_cast<const ui::MaskedDateEdit*>(b.Control)->text(), true));
    case TbindingKind::Time:
        return qint64(TimeTextToInt(static_cast<const ui::TimeEdit*>(b.Control)->text(), true));
    case TbindingKind::Number:
        return static_cast<const ui::NumberEdit*>(b.Control)->value();
    case TbindingKind::Whole:
        return orNone(WholeOf(TextOf(b.Control)));
    case TbindingKind::Key:
        return orNone(WholeOf(static_cast<const ui::DBLookupComboBox*>(b.Control)->keyValue().toString()));
    case TbindingKind::TextKey:
        return static_cast<const ui::DBLookupComboBox*>(b.Control)->keyValue().toString();
    case TbindingKind::Flag:
        return static_cast<const QCheckBox*>(b.Control)->isChecked() ? QStringLiteral("T") : b.Unticked;
    case TbindingKind::Choice: {
        // A combo box with nothing selected reports -1, which is stored as the first item. A
        // position beyond the end of Items yields an empty text.
        const int item = std::max(0, static_cast<const QComboBox*>(b.Control)->currentIndex());
        return b.Items.isEmpty() ? QVariant(qint64(item)) : QVariant(b.Items.value(item));
    }
    }
    return {};
}

void FillBindings(const Tbindings& Bindings, TwriteStatement& Statement) {
    for (const Tbinding& b : Bindings) {
        const QVariant value = BoundValue(b);
        // Only an invalid value becomes NULL; an empty text is still a valid QVariant and is
        // written as text. Number is recognised by its kind before the type is looked at, because
        // it would otherwise reach SetInt and 12.5 would lose its fraction.
        if (!value.isValid())
            Statement.SetNull(b.Column);
        else if (b.Kind == TbindingKind::Number)
            Statement.SetNumber(b.Column, value.toDouble());
        else if (value.typeId() == QMetaType::QString)
            Statement.SetText(b.Column, value.toString());
        else
            Statement.SetInt(b.Column, value.toLongLong());
    }
}

void ApplyTextLimits(const Tbindings& Bindings, const QString& Table) {
    const TtableLayout& layout = TableLayoutOf(Table);
    for (const Tbinding& b : Bindings) {
        if (b.Kind != TbindingKind::Text && b.Kind != TbindingKind::DictionaryText)
            continue;
        const auto column = std::find_if(layout.columns.begin(), layout.columns.end(),
                                         [&b](const TableColumn& c) { return c.name == b.Column; });
        QLineEdit* edit = LineEditOf(b.Control);
        // A column the layout lacks, or one with no positive width, leaves the control's limit as
        // it was. Text already longer than a new limit is cut by setMaxLength.
        if (column != layout.columns.end() && column->width > 0 && edit)
            edit->setMaxLength(column->width);
    }
}

const Tbinding* BindingOf(const Tbindings& Bindings, const QString& Column) {
    // The first match wins, by exact spelling. The pointer leads into the caller's list, so it
    // must not be kept once that list changes or goes away.
    for (const Tbinding& b : Bindings)
        if (b.Column == Column)
            return &b;
    return nullptr;
}
