/*
 * Shows the rows of a query in a table and keeps the grid's selected row and the query's current
 * record the same. The model maps grid columns to query fields and serves the rows fetched so far;
 * the data link reports a new query, changed data, a moved record and newly fetched rows. Control
 * runs both ways: currentChanged moves the query, and showQueryRow moves the selection. The flag
 * syncing_ is set during either, so that one does not set off the other. After a model reset,
 * widths are fitted first and the row is shown last.
 */
#include "platform/ui/DBGrid.h"

#include "platform/engine/Query.h"
#include "platform/ui/BusyCursor.h"
#include "platform/ui/GridCellDelegate.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

namespace ui {

namespace {

// The row indicator: a small black triangle pointing at the current record.
const QPixmap& currentRowMark() {
    // Drawn on the first call and then reused, because a pixmap can be made only once the
    // application object exists.
    static const QPixmap mark = [] {
        QPixmap pixmap(8, 10);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::black);
        const QPointF triangle[] = {{1, 1}, {7, 5}, {1, 9}};
        painter.drawPolygon(triangle, 3);
        return pixmap;
    }();
    return mark;
}

bool isNumber(const QVariant& value) {
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double;
}

} // namespace

// --- QueryTableModel

QueryTableModel::QueryTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void QueryTableModel::setQuery(engine::Query* query) {
    query_ = query;
    reset();
}

void QueryTableModel::setColumns(const QList<GridColumn>& columns) {
    columns_ = columns;
    // Colours go by column position, so a new column list starts with none marked.
    titleColors_ = QList<QColor>(columns.size());
    reset();
}

void QueryTableModel::setTitle(int column, const QString& title) {
    // Only columns given through setColumns have a title of their own. When the columns come from
    // the query, columns_ is empty and the call changes nothing.
    if (column < 0 || column >= columns_.size())
        return;
    columns_[column].title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

bool QueryTableModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                                    int role) {
    if (orientation != Qt::Horizontal || (role != Qt::EditRole && role != Qt::DisplayRole) || section < 0 ||
        section >= columns_.size())
        return false;
    setTitle(section, value.toString());
    return true;
}

void QueryTableModel::setTitleColor(int column, const QColor& color) {
    if (column < 0 || column >= titleColors_.size())
        return;
    titleColors_[column] = color;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

engine::Field* QueryTableModel::field(int column) const {
    if (!query_ || column < 0 || column >= fieldNames_.size())
        return nullptr;
    return query_->findField(fieldNames_[column]);
}

// Builds two parallel lists, one entry per grid column: the field's name and its position in the
// query, or -1 when the query has no such field. With query fields ID, NAME, CITY and columns
// "city", "age", the positions are 2 and -1. The second column still appears, with empty cells.
void QueryTableModel::mapFields() {
    fieldIndex_.clear();
    fieldNames_.clear();
    const QStringList names = query_ && query_->active() ? query_->fieldNames() : QStringList{};
    // Without a column list the grid shows the query's own fields in their order.
    if (columns_.isEmpty()) {
        fieldNames_ = names;
        for (int c = 0; c < names.size(); ++c)
            fieldIndex_.append(c);
        return;
    }
    for (const GridColumn& column : columns_) {
        fieldNames_.append(column.fieldName);
        int found = -1;
        for (int c = 0; c < names.size() && found < 0; ++c)
            if (names[c].compare(column.fieldName, Qt::CaseInsensitive) == 0)
                found = c;
        fieldIndex_.append(found);
    }
}

// Everything that depends on the query is read anew between the begin and end calls, so that the
// view never asks for cells with an old row count and a new column map.
void QueryTableModel::reset() {
    beginResetModel();
    mapFields();
    rows_ = query_ ? query_->fetchedCount() : 0;
    currentRow_ = query_ ? query_->recNo() : -1;
    endResetModel();
}

void QueryTableModel::setCurrentRow(int row) {
    if (row == currentRow_)
        return;
    const int old = currentRow_;
    currentRow_ = row;
    // Only the two row headers that lose and gain the mark are repainted. Either row may be -1 or
    // beyond the rows shown, and is then skipped.
    if (old >= 0 && old < rows_)
        emit headerDataChanged(Qt::Vertical, old, old);
    if (row >= 0 && row < rows_)
        emit headerDataChanged(Qt::Vertical, row, row);
}

void QueryTableModel::appendRows(int first, int last) {
    // New rows must follow directly on those the view knows. With rows_ at 100, a report of 100 to
    // 149 makes it 150; one that starts at 80 or 120 is ignored, which also covers rows that a
    // reset has counted already.
    if (!query_ || first != rows_ || last < first)
        return;
    beginInsertRows({}, first, last);
    rows_ = last + 1;
    endInsertRows();
}

bool QueryTableModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && query_ && query_->active() && query_->canFetchMore();
}

void QueryTableModel::fetchMore(const QModelIndex& parent) {
    // Nothing is inserted here: the fetched rows are announced through the data link, which calls
    // appendRows.
    if (canFetchMore(parent))
        query_->fetchMore();
}

int QueryTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int QueryTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(fieldIndex_.size());
}

// Turns a grid cell into a position in the query, or -1 when there is nothing to show.
int QueryTableModel::queryColumn(int row, int column) const {
    const engine::Query* query = query_;
    // Both counts matter: rows_ is what the view was last told, fetchedCount is what the query
    // holds now, and they can differ until the next reset or appendRows.
    if (!query || row >= rows_ || row >= query->fetchedCount())
        return -1;
    const int field = fieldIndex_.value(column, -1);
    return field < query->fieldCount() ? field : -1;
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return {};
    const int field = queryColumn(index.row(), index.column());
    if (field < 0)
        return {};
    if (role == Qt::TextAlignmentRole)
        return isNumber(query_->value(index.row(), field)) || query_->isNumberField(field)
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    return query_->displayText(index.row(), field);
}

void QueryTableModel::appendDisplayText(int row, int column, QString& text) const {
    if (const int field = queryColumn(row, column); field >= 0)
        query_->appendDisplayText(row, field, text);
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole)
            return QString();
        if (role == Qt::DecorationRole && section == currentRow_)
            return currentRowMark();
        return {};
    }
    if (role == Qt::DisplayRole) {
        // A column without a title is headed by its field name.
        if (section < columns_.size())
            return columns_[section].title.isEmpty() ? columns_[section].fieldName : columns_[section].title;
        return fieldNames_.value(section);
    }
    const bool marked = section < titleColors_.size() && titleColors_[section].isValid();
    if (role == Qt::ForegroundRole && marked)
        return titleColors_[section];
    // A light title colour (the sort mark is white) needs a dark section to be read at all.
    if (role == Qt::BackgroundRole && marked && titleColors_[section].lightness() > 160)
        return QColor(46, 74, 107);
    return {};
}

// --- DBGrid

DBGrid::DBGrid(QWidget* parent)
    : QTableView(parent), model_(new QueryTableModel(this)), cells_(new GridCellDelegate(this)),
      link_(new DataLink(this)) {
    setModel(model_);
    setItemDelegate(cells_);
    connect(link_, &DataLink::queryReplaced, this, &DBGrid::attachQuery);
    connect(link_, &DataLink::dataSetChanged, this, &DBGrid::onDataSetChanged);
    connect(link_, &DataLink::afterScroll, this, &DBGrid::showQueryRow);
    connect(link_, &DataLink::rowsFetched, model_, &QueryTableModel::appendRows);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    // The selection stays as visible when the grid loses the focus.
    QPalette pal = palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setBrush(QPalette::Inactive, role, pal.brush(QPalette::Active, role));
    setPalette(pal);

    QHeaderView* titles = horizontalHeader();
    titles->setSectionsMovable(false);
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setSectionResizeMode(QHeaderView::Interactive);
    titles->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    titles->setTextElideMode(Qt::ElideRight);
    setTextElideMode(Qt::ElideRight);
    connect(titles, &QHeaderView::sectionClicked, this, [this](int column) {
        if (column >= 0 && column < model_->columnCount())
            emit titleClicked(model_->fieldName(column));
    });
    connect(titles, &QHeaderView::sectionMoved, this, &DBGrid::undoColumnMove);
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &DBGrid::scrollAction);

    // Fixed row heights keep a grid of many rows as fast as a short one.
    QHeaderView* indicator = verticalHeader();
    indicator->setSectionResizeMode(QHeaderView::Fixed);
    indicator->setDefaultSectionSize(fontMetrics().height() + 4);
    indicator->setFixedWidth(12);
    indicator->setSectionsClickable(false);
    indicator->setHighlightSections(false);

    // The headers, the cell area and the scroll bars receive their own mouse events, so the grid
    // has to listen on each of them to treat the wheel alike everywhere.
    for (QWidget* part :
         {viewport(), titles->viewport(), indicator->viewport(), static_cast<QWidget*>(verticalScrollBar()),
          static_cast<QWidget*>(horizontalScrollBar())})
        part->installEventFilter(this);
}

void DBGrid::attachQuery() {
    model_->setQuery(link_->query());
    // Widths come after the model's reset, because they are set on the header sections that the
    // reset creates.
    applyWidths();
    showQueryRow();
}

void DBGrid::setColumns(const QList<GridColumn>& columns) {
    model_->setColumns(columns);
    applyWidths();
    showQueryRow();
}

void DBGrid::setColumnTitle(int column, const QString& title) {
    model_->setTitle(column, title);
    // The section grows to fit a longer title but does not shrink for a shorter one.
    if (column >= 0 && column < model_->columnCount())
        horizontalHeader()->resizeSection(
            column, std::max(horizontalHeader()->sectionSize(column), titleWidth(column)));
}

void DBGrid::applyWidths() {
    const QList<GridColumn>& columns = model_->columns();
    // A width of 0 or less leaves the column to fitWidths. A given width is only a start, since
    // fitWidths may still widen it.
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].width > 0)
            horizontalHeader()->resizeSection(c, columns[c].width);
    fitted_ = false;
    fitWidths();
}

namespace {
constexpr int SampleRows = 50;
constexpr int WidestStart = 360; // a long remark does not push the other columns out of sight
constexpr int CellPadding = 12;
constexpr int TitlePadding = 16;
} // namespace

int DBGrid::titleWidth(int column) const {
    return horizontalHeader()->fontMetrics().horizontalAdvance(
               model_->headerData(column, Qt::Horizontal).toString()) +
           TitlePadding;
}

// Widens columns to their title and to a sample of the first rows, and never narrows one. A title
// 70 pixels wide asks for 86 with its padding; a cell text 500 pixels wide asks for 512 and is
// held to 360, so the column becomes 360 unless it is wider already. The limit applies to cells,
// not to titles.
void DBGrid::fitWidths() {
    const int rows = std::min(model_->rowCount(), SampleRows);
    QHeaderView* titles = horizontalHeader();
    for (int c = 0; c < model_->columnCount(); ++c) {
        int wanted = titleWidth(c);
        for (int r = 0; r < rows; ++r)
            wanted =
                std::max(wanted, std::min(WidestStart,
                                          cells_->roughWidth(model_->index(r, c).data().toString(), font()) +
                                              CellPadding));
        if (wanted > titles->sectionSize(c))
            titles->resizeSection(c, wanted);
    }
    // With no rows yet, only the titles were measured, so the next data change fits again.
    fitted_ = rows > 0;
}

// The header keeps the widths the person set while the number of columns stays; the first rows that
// arrive widen the columns once.
void DBGrid::onDataSetChanged() {
    {
        // A row change caused by the reset must not be written back to the query as if the person
        // had chosen it.
        const QScopedValueRollback<bool> syncing(syncing_, true);
        model_->reset();
    }
    if (!fitted_)
        fitWidths();
    showQueryRow();
}

// Shows the full text of a cell or title as a tool tip when it does not fit, and returns whether
// it did. Empty texts and those that fit give false, as do places outside the cells and titles.
bool DBGrid::showCutText(QWidget* part, const QPoint& pos, const QPoint& globalPos) {
    QString text;
    QRect area;
    int needed = 0;
    if (part == viewport()) {
        const QModelIndex index = indexAt(pos);
        if (!index.isValid())
            return false;
        text = index.data().toString();
        area = visualRect(index);
        // Uses the exact text width, where fitWidths makes do with a rough one, but adds the same
        // padding.
        needed = fontMetrics().horizontalAdvance(text) + CellPadding;
    } else if (part == horizontalHeader()->viewport()) {
        const int column = horizontalHeader()->logicalIndexAt(pos);
        if (column < 0)
            return false;
        text = model_->headerData(column, Qt::Horizontal).toString();
        const int left = horizontalHeader()->sectionViewportPosition(column);
        area = QRect(left, 0, horizontalHeader()->sectionSize(column), horizontalHeader()->height());
        needed = titleWidth(column);
    } else {
        return false;
    }
    if (text.isEmpty() || needed <= area.width())
        return false;
    // The tip goes away when the mouse leaves the area given here.
    QToolTip::showText(globalPos, text, part, area);
    return true;
}

void DBGrid::showQueryRow() {
    engine::Query* query = model_->query();
    const int row = query ? query->recNo() : -1;
    // The mark moves even while syncing_ is set: when the grid itself moves the query, the
    // selection is right already but the mark is not.
    model_->setCurrentRow(row);
    if (syncing_)
        return;
    const QScopedValueRollback<bool> syncing(syncing_, true);
    if (row >= 0 && row < model_->rowCount()) {
        // The person's column is kept, so moving through records does not scroll the view sideways
        // to the first one.
        const int column = std::max(currentIndex().column(), 0);
        const QModelIndex index = model_->index(row, column);
        selectionModel()->setCurrentIndex(index,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
}

// The row chosen in the grid becomes the query's current row; a move within the row leaves the query as it
// stands (at its end after the last-record key, say).
void DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    engine::Query* query = model_->query();
    if (syncing_ || !current.isValid() || !query || current.row() == query->recNo())
        return;
    try {
        const QScopedValueRollback<bool> syncing(syncing_, true);
        query->setRecNo(current.row());
    } catch (...) {
        // The grid shows the row the query stands on, whatever stopped it.
        showQueryRow();
        throw;
    }
}

void DBGrid::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        emit enterPressed();
        return;
    }
    if (event->key() == Qt::Key_End) {
        event->accept();
        toLastRow();
        return;
    }
    QTableView::keyPressEvent(event);
}

// The last row of the whole list, not of the rows read so far: the rest is read first.
void DBGrid::toLastRow() {
    engine::Query* query = model_->query();
    if (!query || !query->active())
        return;
    try {
        // The cursor changes only when rows remain to be read, and is restored on leaving the
        // block, also by an exception.
        std::optional<BusyCursor> busy;
        if (query->canFetchMore())
            busy.emplace();
        query->last();
    } catch (const engine::EngineError&) {
        // The list told its failure when it happened; the grid stands on the last row it could read.
        query->setRecNo(query->fetchedCount() - 1);
    }
    executeDelayedItemsLayout(); // the rows just read, so that the last one can be scrolled to
    showQueryRow();
}

// A scroll to the bottom of a list still being read goes to the bottom of the whole list.
void DBGrid::scrollAction(int action) {
    const QScrollBar* bar = verticalScrollBar();
    engine::Query* query = model_->query();
    // At this signal the slider position is already the one asked for, while the bar's value is
    // still the old one; hence the test on sliderPosition.
    if (action != QAbstractSlider::SliderNoAction && bar->sliderPosition() >= bar->maximum() && query &&
        query->active() && query->canFetchMore()) {
        toLastRow();
        // The rows just read have raised the maximum, so the slider is moved to the new bottom.
        verticalScrollBar()->setSliderPosition(bar->maximum());
    }
}

void DBGrid::undoColumnMove() {
    // Each moveSection below emits sectionMoved again, which leads back here.
    if (undoingMove_)
        return;
    undoingMove_ = true;
    QHeaderView* titles = horizontalHeader();
    // Works from the left, so that the positions before logical are settled. If section 0 was
    // dragged to the third place, the order is 1, 2, 0; moving it from 2 to 0 restores 0, 1, 2 and
    // the later steps find nothing to do.
    for (int logical = 0; logical < titles->count(); ++logical)
        if (titles->visualIndex(logical) != logical)
            titles->moveSection(titles->visualIndex(logical), logical);
    undoingMove_ = false;
}

bool DBGrid::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel)
        return wheel(static_cast<QWheelEvent*>(event));
    if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (showCutText(static_cast<QWidget*>(watched), help->pos(), help->globalPos()))
            return true;
        // Takes away a tip still showing for a place the mouse has left.
        QToolTip::hideText();
    }
    return QTableView::eventFilter(watched, event);
}

// A notch of the wheel over any part of the grid moves the query by one record (towards the first one
// when turned away from the person) instead of scrolling the view. Fine-grained wheels send parts of a
// notch; they add up to whole notches. A purely sideways turn scrolls the columns as usual.
bool DBGrid::wheel(QWheelEvent* event) {
    const int delta = event->angleDelta().y();
    if (delta == 0)
        return false;
    // A turn with the mouse outside the grid is consumed without moving the record.
    if (!rect().contains(mapFromGlobal(event->globalPosition().toPoint())))
        return true;
    // A change of direction drops the part of a notch collected the other way, so the turn back
    // counts in full from its start.
    if ((wheelRemainder_ < 0) != (delta < 0))
        wheelRemainder_ = 0;
    wheelRemainder_ += delta;
    // One notch is 120 units. Three turns of 50 add up to 150, which gives one notch and leaves 30
    // for the next turn. The division rounds towards zero, so the remainder keeps the sign of the
    // turn.
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ -= notches * 120;
    engine::Query* query = model_->query();
    if (notches == 0 || !query)
        return true;
    try {
        // A turn away from the person is positive, and the first record lies at the lower numbers,
        // hence the minus.
        query->moveBy(-notches);
    } catch (const engine::EngineError&) {
        // Past the rows read of a list whose read failed, which it told: the grid stays on its last row.
    }
    return true;
}

} // namespace ui
