#pragma once

#include <QByteArray>
#include <QList>
#include <QListView>
#include <QString>

namespace ui {

// Lines of text kept as one UTF-8 buffer: tens of thousands of them cost a few bytes each beyond their text,
// where a text document or a list of strings costs several times the text.
class TextLines {
public:
    void append(const QString& line);
    qsizetype count() const { return ends_.size(); }
    bool isEmpty() const { return ends_.isEmpty(); }
    QString at(qsizetype i) const;
    // Gives back the room kept for more lines.
    void squeeze();

private:
    QByteArray text_;
    QList<qsizetype> ends_;
};

// A read-only view of many lines, one row per line, laid out only where it shows: no line is cut or
// wrapped, and both scroll bars stay. The selected lines are copied with the copy keys.
class LinesView : public QListView {
    Q_OBJECT
public:
    explicit LinesView(QWidget* parent = nullptr);

    void setLines(TextLines lines);
    const TextLines& lines() const;
    // The lines joined by '\n'.
    QString toPlainText() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    class Model;
    class Delegate;
    Model* model_;
};

} // namespace ui
