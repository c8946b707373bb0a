/*
 * Reads and writes table cells as plain text, and hands their painting to a caller's function
 * through one delegate set on the whole grid.
 */
#include "platform/ui/StringGrid.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>

namespace ui {

namespace {

class DrawCellDelegate : public QStyledItemDelegate {
public:
    DrawCellDelegate(DrawCell handler, QObject* parent)
        : QStyledItemDelegate(parent), handler_(std::move(handler)) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        // The handler draws everything: the base paint is not called, so selection and focus marks
        // are left to it.
        handler_(*painter, option.rect, index.column(), index.row(), index.data().toString());
        painter->restore();
    }

private:
    DrawCell handler_;
};

} // namespace

QString cellText(const QTableWidget& grid, int col, int row) {
    const QTableWidgetItem* item = grid.item(row, col);
    return item ? item->text() : QString();
}

void setCellText(QTableWidget& grid, int col, int row, const QString& text) {
    if (QTableWidgetItem* item = grid.item(row, col))
        item->setText(text);
    else
        grid.setItem(row, col, new QTableWidgetItem(text));
}

void setDrawCell(QTableWidget& grid, DrawCell handler) {
    // The view does not own its delegate, so the grid is made its parent and deletes it.
    grid.setItemDelegate(new DrawCellDelegate(std::move(handler), &grid));
}

} // namespace ui
