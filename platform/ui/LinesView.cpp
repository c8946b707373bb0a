#include "platform/ui/LinesView.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <algorithm>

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
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        return lines.at(index.row());
    }
    void set(TextLines value) {
        beginResetModel();
        lines = std::move(value);
        endResetModel();
    }

    TextLines lines;
};

LinesView::LinesView(QWidget* parent) : QListView(parent), model_(new Model(this)) {
    setModel(model_);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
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
