/*
 * Connects to a source and, one level down, to the source's query; the inner connections are made
 * anew at each replacement, so a former query is no longer heard.
 */
#include "platform/ui/DataLink.h"

namespace ui {

void DataLink::setDataSource(engine::DataSource* source) {
    if (source == source_)
        return;
    disconnect(replaced_);
    source_ = source;
    if (source)
        replaced_ = connect(source, &engine::DataSource::dataSetReplaced, this, &DataLink::followQuery);
    // Also for a null source: listeners then learn that no query is left.
    followQuery();
}

void DataLink::followQuery() {
    for (const auto& c : queryConnections_)
        disconnect(c);
    queryConnections_.clear();
    if (engine::Query* q = query())
        queryConnections_ << connect(q, &engine::Query::dataSetChanged, this, &DataLink::dataSetChanged)
                          << connect(q, &engine::Query::afterScroll, this, &DataLink::afterScroll)
                          << connect(q, &engine::Query::rowsFetched, this, &DataLink::rowsFetched);
    emit queryReplaced();
}

} // namespace ui
