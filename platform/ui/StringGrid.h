#pragma once

#include <QString>
#include <functional>

class QPainter;
class QRect;
class QTableWidget;

namespace ui {

// A table widget used as a grid of texts that the form draws itself, cell by cell.

// The text of a cell (column, row as the grid counts them); empty for a cell never written.
QString cellText(const QTableWidget& grid, int col, int row);
void setCellText(QTableWidget& grid, int col, int row, const QString& text);

using DrawCell =
    std::function<void(QPainter& canvas, const QRect& rect, int col, int row, const QString& text)>;
// Every cell of the grid is painted by the handler (the painter's state is restored after each cell).
void setDrawCell(QTableWidget& grid, DrawCell handler);

} // namespace ui
