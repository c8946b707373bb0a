/*
 * Paints grid cells from a cache of laid-out texts and estimates text widths from a table of
 * letter widths, which spares repeated layout. Both stores hold for one font only, so useFont()
 * has to run before either is used and empties them when the font changes. paint() draws the plain
 * case itself and leaves the rest to the base class.
 */
#include "platform/ui/GridCellDelegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <cmath>

namespace ui {

namespace {
// Enough for the texts of several screens of a wide list; then it starts afresh.
constexpr qsizetype KeptTexts = 8192;
// Latin letters, Polish ones among them; the combining marks that follow change a letter's width.
constexpr char16_t FirstCombiningMark = 0x0300;
} // namespace

// The first font asked for may equal the default font_; the empty table shows that nothing is set
// up yet.
void GridCellDelegate::useFont(const QFont& font) const {
    if (font == font_ && !letterWidths_.empty())
        return;
    font_ = font;
    texts_.clear();
    // One entry for each code below the limit, so such a letter is its own index; -1 marks a width
    // not measured yet.
    letterWidths_.assign(FirstCombiningMark, -1);
}

// The reference points into texts_ and holds only until the next call, which may clear or grow it.
const QStaticText& GridCellDelegate::laidOut(const QString& text) const {
    // Checked before the lookup, so a full cache is emptied even when it holds this text.
    if (texts_.size() >= KeptTexts)
        texts_.clear();
    auto it = texts_.find(text);
    if (it == texts_.end()) {
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.prepare(QTransform(), font_);
        it = texts_.insert(text, laid);
    }
    return *it;
}

// Adds up single advances, ignoring kerning: 6, 7 and 5.5 make 18.5, rounded up to 19. One
// character at or above the limit discards the sum and has the whole text laid out instead.
int GridCellDelegate::roughWidth(const QString& text, const QFont& font) const {
    useFont(font);
    qreal width = 0;
    for (const QChar letter : text) {
        if (letter.unicode() >= FirstCombiningMark)
            return int(std::ceil(laidOut(text).size().width()));
        qreal& known = letterWidths_[letter.unicode()];
        if (known < 0)
            known = QFontMetricsF(font_).horizontalAdvance(letter);
        width += known;
    }
    return int(std::ceil(width));
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QString text = index.data(Qt::DisplayRole).toString();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
    useFont(option.font);
    const QStaticText* laid = text.isEmpty() ? nullptr : &laidOut(text);
    // The focus frame and the ellipsis of a cut text come from the base class.
    if ((option.state & QStyle::State_HasFocus) || (laid && laid->size().width() > area.width())) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem cell = option;
    cell.text = text;
    cell.features |= QStyleOptionViewItem::HasDisplay;
    // Drawn before the empty-text return, so an empty cell still gets its background and
    // selection.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &cell, painter, widget);
    if (!laid)
        return;
    // As the style places an item's text: one line, centred by its height, aligned within the margins.
    QPalette::ColorGroup group =
        (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(option.state & QStyle::State_Active))
        group = QPalette::Inactive;
    const QFontMetricsF metrics(option.font);
    const int lineHeight = int(std::ceil(metrics.ascent() + metrics.descent()));
    // A cell that names no alignment gives 0, which becomes left, or right in a right-to-left
    // layout.
    const Qt::Alignment align =
        QStyle::visualAlignment(option.direction, Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    const qreal width = laid->size().width();
    qreal x = area.left();
    if (align & Qt::AlignRight)
        x = area.left() + area.width() - width;
    else if (align & Qt::AlignHCenter)
        x = area.left() + (area.width() - width) / 2;
    const int y = area.top() + (area.height() - lineHeight) / 2;
    // The view goes on using this painter for other cells, so its pen and font are put back
    // afterwards.
    const QPen pen = painter->pen();
    const QFont font = painter->font();
    painter->setPen(option.palette.color(
        group, (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    painter->drawStaticText(QPointF(x, y), *laid);
    painter->setFont(font);
    painter->setPen(pen);
}

} // namespace ui
