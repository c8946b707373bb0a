#pragma once

#include "platform/report/Template.h"

#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <vector>

namespace report {

// A prepared report: pages of positioned text runs, boxes and lines, in millimetres from the page's
// top left corner. Preview, printer and PDF draw the same model, so they agree line for line.

// The look of a text run; runs refer to it by index, so a long report holds each look once.
struct TextStyle {
    Font font;
    QColor color;
    bool operator==(const TextStyle&) const = default;
};

// One line of a memo: drawn in its box with the alignment; the line breaks were made in preparation.
struct TextRun {
    QRectF box;
    QString text;
    quint16 style = 0;
    HAlign align = HAlign::Left;
};

// A filled and/or framed rectangle: a memo's background and frame, or a rectangle object.
struct Box {
    enum Side : quint8 { Left = 1, Top = 2, Right = 4, Bottom = 8 };
    QRectF rect;
    QColor fill; // invalid: none
    quint8 sides = 0;
    float lineWidth = 0;
    QColor lineColor;
};

struct Line {
    QPointF from, to;
    float width = 0;
    QColor color;
};

struct Page {
    QSizeF size;
    std::vector<Box> boxes;
    std::vector<TextRun> texts;
    std::vector<Line> lines;
};

struct PreparedReport {
    QList<TextStyle> styles;
    std::vector<Page> pages;

    // A stable text form, one line per item, for comparison with a reference file.
    QString dump() const;
    // A prepared report in a file of its own, for the preview's save and load. load throws ReportError.
    void save(const QString& fileName) const;
    static PreparedReport load(const QString& fileName);
};

} // namespace report
