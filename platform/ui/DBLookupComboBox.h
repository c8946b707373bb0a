#pragma once

#include "platform/engine/Query.h"
#include "platform/ui/DataLink.h"

#include <QComboBox>
#include <QVariant>

namespace ui {

class QueryTableModel;

// A drop-down list of the rows of a list source, showing the list field and standing for the key field of
// the chosen row. Choosing a row (or setting a key value found in the list) moves the list's query to
// that row, so its other fields describe the choice. A key value that no row has, and the empty text,
// show nothing. The list follows the query when it is reopened.
// Enter and Esc go to the owner unless the list is dropped down: then the list takes them.
class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);

    void setListSource(engine::DataSource* source) { link_->setDataSource(source); }
    engine::DataSource* listSource() const { return link_->dataSource(); }
    void setKeyField(const QString& name);
    QString keyField() const { return keyField_; }
    void setListField(const QString& name);
    QString listField() const { return listField_; }

    // The key as set, or the key field of the row picked; the empty text when nothing is chosen.
    QVariant keyValue() const { return keyValue_; }
    void setKeyValue(const QVariant& value);

    void hidePopup() override;

signals:
    // The list closed, after the pick (if any) was taken.
    void closeUp();
    // The focus left the box for another control.
    void exited();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void attachQuery();
    void reload();
    void showKeyValue();
    void picked(int row);
    void emitPendingCloseUp();

    QueryTableModel* model_; // one column: the list field
    DataLink* link_;
    QString keyField_;
    QString listField_;
    QVariant keyValue_ = QString();
    bool closeUpPending_ = false;
};

} // namespace ui
