#pragma once

#include "platform/engine/Query.h"
#include "platform/ui/DataLink.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QTableView>

namespace ui {

class GridCellDelegate;

// One column of a grid: the field it shows, its title (the field name when empty) and its width in pixels
// (the grid's default when 0).
struct GridColumn {
    QString fieldName;
    QString title;
    int width = 0;
};

// The rows of a query as a table, read straight from the query's materialised result: nothing is copied.
// Cells show the fields' display texts. The row count and the column-to-field map are taken at each
// reset, so the model never reads past what it announced even while the query's controls are disabled.
// A query that fetches on demand shows the rows it has read; the view asks for more as it scrolls, and
// the rows the query reads in the background are appended as they come.
class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit QueryTableModel(QObject* parent = nullptr);

    void setQuery(engine::Query* query);
    engine::Query* query() const { return query_; }
    // Empty: every field of the query in its own order.
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return columns_; }
    void setTitle(int column, const QString& title);
    void setTitleColor(int column, const QColor& color);
    QString fieldName(int column) const { return fieldNames_.value(column); }
    // The query's field shown in the column; nullptr when the query lacks it or is closed.
    engine::Field* field(int column) const;
    // Rereads row count, fields and current row from the query.
    void reset();
    // Moves the row indicator.
    void setCurrentRow(int row);
    // The query appended these rows to its result.
    void appendRows(int first, int last);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The text data() shows in the cell, appended to text: an export of every row makes no string per cell.
    void appendDisplayText(int row, int column, QString& text) const;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A column title (the translator replaces titles this way); only for grids with fixed columns.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;

private:
    void mapFields();
    // The query's column of a cell among the rows announced; -1 when the cell shows nothing.
    int queryColumn(int row, int column) const;

    QPointer<engine::Query> query_;
    QList<GridColumn> columns_;
    QList<QColor> titleColors_;
    QList<int> fieldIndex_;  // query column of each grid column, -1 when missing
    QStringList fieldNames_; // the grid's field names at the last reset
    int rows_ = 0;
    int currentRow_ = -1;
};

// A read-only grid over a data source's query. The columns keep their order (reports read grids by
// position); the selected row and the query's current record follow each other; the wheel moves the
// record, not the view; End and Ctrl+End, and a scroll to the bottom of a list still being read, go to the
// list's last record; a title click and Enter are left to the owner. Columns start wide enough for their
// titles and the first rows' texts (within a limit); a cut text ends in an ellipsis and shows whole as a
// tool tip.
class DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit DBGrid(QWidget* parent = nullptr);

    void setDataSource(engine::DataSource* source) { link_->setDataSource(source); }
    engine::DataSource* dataSource() const { return link_->dataSource(); }
    engine::Query* query() const { return model_->query(); }
    const QueryTableModel& tableModel() const { return *model_; }

    // Empty: every field of the query in its own order.
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const { return model_->columns(); }
    void setColumnTitle(int column, const QString& title);
    void setTitleColor(int column, const QColor& color) { model_->setTitleColor(column, color); }
    // The field of the query that column shows (at the query's current record); nullptr when none.
    engine::Field* columnField(int column) const { return model_->field(column); }

signals:
    // A click on a column title.
    void titleClicked(const QString& fieldName);
    // Enter in the grid.
    void enterPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyboardSearch(const QString&) override {}

private:
    void attachQuery();
    void onDataSetChanged();
    void showQueryRow();
    void toLastRow();
    void scrollAction(int action);
    void applyWidths();
    // Widens the columns to their titles and the texts of the first rows; never narrows one.
    void fitWidths();
    int titleWidth(int column) const;
    // The whole text of a cut cell or title as a tool tip; false when nothing is cut there.
    bool showCutText(QWidget* part, const QPoint& pos, const QPoint& globalPos);
    void undoColumnMove();
    bool wheel(QWheelEvent* event);

    QueryTableModel* model_;
    GridCellDelegate* cells_;
    DataLink* link_;
    bool syncing_ = false;
    bool undoingMove_ = false;
    bool fitted_ = false; // the widths were fitted to rows since the columns or query were set
    int wheelRemainder_ = 0;
};

} // namespace ui
