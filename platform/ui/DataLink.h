#pragma once

#include "platform/engine/Query.h"

#include <QPointer>

namespace ui {

// What a data-aware widget holds on to: a data source and the query behind it, whose notifications it
// passes on, also after the source is given another query.
class DataLink : public QObject {
    Q_OBJECT
public:
    explicit DataLink(QObject* parent = nullptr) : QObject(parent) {}

    void setDataSource(engine::DataSource* source);
    engine::DataSource* dataSource() const { return source_; }
    engine::Query* query() const { return source_ ? source_->dataSet() : nullptr; }

signals:
    // Another query, or none, is behind the link now.
    void queryReplaced();
    void dataSetChanged();
    void afterScroll();
    void rowsFetched(int first, int last);

private:
    void followQuery();

    QPointer<engine::DataSource> source_;
    QMetaObject::Connection replaced_;
    QList<QMetaObject::Connection> queryConnections_;
};

} // namespace ui
