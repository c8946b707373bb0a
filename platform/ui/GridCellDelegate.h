#pragma once

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>
#include <vector>

namespace ui {

// Paints the cells of a grid. A cell's text is laid out once and kept, so that painting a screen of a
// list again, or after its widths were fitted, lays out no text anew; a cell whose text does not fit, or
// that has the focus, is painted by the style as any item view does.
class GridCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The width of the text in that font, from the widths of its letters: a text painted is at most a
    // pixel or two narrower (kerning), which is close enough to choose a column's width.
    int roughWidth(const QString& text, const QFont& font) const;

private:
    void useFont(const QFont& font) const;
    const QStaticText& laidOut(const QString& text) const;

    mutable QHash<QString, QStaticText> texts_;
    mutable std::vector<qreal> letterWidths_; // of the letters up to the combining marks, -1 unknown
    mutable QFont font_;
};

} // namespace ui
