/*
 * Keeps the key value, the box's current row and the list query's record in step. A key set from
 * outside is looked up in the query and the row found is selected; a row the user picks gives up
 * its key and moves the query. A replaced or reopened query, or a changed field name, runs the
 * same lookup again, and keyValue_ stays as it was when nothing matches.
 */
#include "platform/ui/DBLookupComboBox.h"

#include "platform/engine/Query.h"
#include "platform/ui/ControlExit.h"
#include "platform/ui/DBGrid.h"

#include <QAbstractItemView>

namespace ui {

namespace {

bool isEmptyKey(const QVariant& value) {
    return !value.isValid() || value.isNull() ||
           (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

} // namespace

DBLookupComboBox::DBLookupComboBox(QWidget* parent)
    : QComboBox(parent), model_(new QueryTableModel(this)), link_(new DataLink(this)) {
    connect(link_, &DataLink::queryReplaced, this, &DBLookupComboBox::attachQuery);
    connect(link_, &DataLink::dataSetChanged, this, &DBLookupComboBox::reload);
    setModel(model_);
    setModelColumn(0);
    // The width must not depend on the items: measuring a long list would read every row.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(10);
    setCurrentIndex(-1);
    // activated() reports the user's choice and not setCurrentIndex(), so showKeyValue() does not
    // end up in picked().
    connect(this, &QComboBox::activated, this, &DBLookupComboBox::picked);
}

void DBLookupComboBox::attachQuery() {
    model_->setQuery(link_->query());
    showKeyValue();
}

void DBLookupComboBox::setKeyField(const QString& name) {
    keyField_ = name;
    showKeyValue();
}

void DBLookupComboBox::setListField(const QString& name) {
    listField_ = name;
    model_->setColumns({GridColumn{name, {}, 0}});
    showKeyValue();
}

void DBLookupComboBox::setKeyValue(const QVariant& value) {
    keyValue_ = isEmptyKey(value) ? QVariant(QString()) : value;
    showKeyValue();
}

void DBLookupComboBox::reload() {
    model_->reset();
    showKeyValue();
}

void DBLookupComboBox::showKeyValue() {
    engine::Query* query = model_->query();
    int row = -1;
    // locate() comes last because it moves the query: without a key, a list field or a known key
    // field the query keeps its record.
    if (query && query->active() && !listField_.isEmpty() && !isEmptyKey(keyValue_) &&
        query->findField(keyField_) && query->locate(keyField_, keyValue_))
        row = query->recNo();
    // With 100 rows announced by the model, 99 is the last row that can be selected.
    setCurrentIndex(row < model_->rowCount() ? row : -1);
}

void DBLookupComboBox::picked(int row) {
    engine::Query* query = model_->query();
    engine::Field* key = query ? query->findField(keyField_) : nullptr;
    if (key && row >= 0 && row < query->recordCount()) {
        keyValue_ = query->value(row, key->index());
        query->setRecNo(row);
    }
    // Outside the check above, so the close-up is told even when the pick gave no key.
    emitPendingCloseUp();
}

// The list closes before the pick reaches the box; the close-up is told once the pick is in, or, when
// the list closed without one, as soon as the event loop runs again.
void DBLookupComboBox::hidePopup() {
    // Asked before the base call hides the view; a call on a list already closed must not announce
    // a close-up.
    const bool wasShown = view()->isVisible();
    QComboBox::hidePopup();
    if (!wasShown)
        return;
    closeUpPending_ = true;
    QMetaObject::invokeMethod(this, &DBLookupComboBox::emitPendingCloseUp, Qt::QueuedConnection);
}

void DBLookupComboBox::emitPendingCloseUp() {
    if (!closeUpPending_)
        return;
    // Cleared before the signal, so the queued call that follows a pick finds nothing left to
    // tell.
    closeUpPending_ = false;
    emit closeUp();
}

void DBLookupComboBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    if (isControlExit(*event))
        emit exited();
}

} // namespace ui
