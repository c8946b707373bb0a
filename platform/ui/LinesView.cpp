#include "platform/ui/LinesView.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <algorithm>
#include <optional>
#include <vector>

namespace ui {

void TextLines::append(const QString& line) {
    text_ += line.toUtf8();
    ends_.append(text_.size());
}

QString TextLines::at(qsizetype i) const {
    const qsizetype start = i == 0 ? 0 : ends_[i - 1];
    return QString::fromUtf8(text_.constData() + start, ends_[i] - start);
}

void TextLines::squeeze() {
    text_.squeeze();
    ends_.squeeze();
}

class LinesView::Model : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : int(lines.count());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::DisplayRole)
            return {};
        return lines.at(index.row());
    }
    void set(TextLines value) {
        beginResetModel();
        lines = std::move(value);
        widestFont.reset();
        endResetModel();
    }
    // The row of the widest line in a font, found once for each set of lines. A line's width is taken as
    // the sum of its characters' advances: laying out every line would take seconds for a large company's
    // findings, and the line found is laid out whole when its row is measured.
    int widestRow(const QFont& font) {
        if (widestFont == font)
            return widest;
        const QFontMetricsF metrics(font);
        std::vector<float> advances(0x10000, -1);
        widest = 0;
        double width = -1;
        for (qsizetype i = 0; i < lines.count(); ++i) {
            double w = 0;
            for (const QChar c : lines.at(i)) {
                float& advance = advances[c.unicode()];
                if (advance < 0)
                    advance = float(metrics.horizontalAdvance(c));
                w += advance;
            }
            if (w > width) {
                width = w;
                widest = int(i);
            }
        }
        widestFont = font;
        return widest;
    }

    TextLines lines;

private:
    std::optional<QFont> widestFont;
    int widest = 0;
};

// Every row is as wide as the widest line, so no line is cut and the view scrolls to the end of each.
class LinesView::Delegate : public QStyledItemDelegate {
public:
    Delegate(Model* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QStyledItemDelegate::sizeHint(option, index.siblingAtRow(model_->widestRow(option.font)));
    }

private:
    Model* model_;
};

LinesView::LinesView(QWidget* parent) : QListView(parent), model_(new Model(this)) {
    setModel(model_);
    setItemDelegate(new Delegate(model_, this));
    setUniformItemSizes(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void LinesView::setLines(TextLines lines) {
    lines.squeeze(); // shown as they are from now on
    model_->set(std::move(lines));
}

const TextLines& LinesView::lines() const {
    return model_->lines;
}

QString LinesView::toPlainText() const {
    QString text;
    for (qsizetype i = 0; i < model_->lines.count(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += model_->lines.at(i);
    }
    return text;
}

void LinesView::keyPressEvent(QKeyEvent* event) {
    if (!event->matches(QKeySequence::Copy))
        return QListView::keyPressEvent(event);
    QList<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    QString text;
    for (const int row : rows)
        text += model_->lines.at(row) + QLatin1Char('\n');
    QApplication::clipboard()->setText(text);
}

} // namespace ui
