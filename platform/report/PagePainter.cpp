/*
 * Draws prepared pages with QPainter, on a device of the caller's, into a PDF or on a printer.
 * paintPage() does the drawing and turns millimetres into pixels with the factor it is given.
 * writePdf() and printReport() set the layout of their first page, begin the painter and pass it
 * to paintPages(), which opens each further page and calls paintPage(). The first layout has to be
 * set before begin(), because that already opens a page.
 */
#include "platform/report/PagePainter.h"

#include "platform/report/ReportError.h"
#include "platform/report/Texts.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <vector>

namespace report {

namespace {

QRectF scaled(const QRectF& r, double k) {
    return QRectF(r.x() * k, r.y() * k, r.width() * k, r.height() * k);
}

// At least one device pixel, so a thin line stays visible on the screen.
QPen pen(const QColor& color, double widthMm, double pxPerMm) {
    QPen p(color, std::max(widthMm * pxPerMm, 1.0));
    // Square caps reach half a width past the ends, so sides drawn one by one still meet at the
    // corners.
    p.setCapStyle(Qt::SquareCap);
    return p;
}

QPageLayout layoutOf(const Page& page) {
    const bool landscape = page.size.width() > page.size.height();
    // QPageLayout wants the upright size and turns it itself: a 297 x 210 page is passed as 210 x
    // 297 with Landscape.
    const QSizeF portrait = landscape ? page.size.transposed() : page.size;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

// Draws the pages from..to (from 1) on a paged device whose painter is already begun.
void paintPages(QPainter& painter, QPagedPaintDevice& device, const PreparedReport& report, int from,
                int to) {
    // At 600 dots per inch this is about 23.62 pixels per millimetre.
    const double pxPerMm = device.logicalDpiX() / 25.4;
    for (int i = from; i <= to; ++i) {
        const Page& page = report.pages[size_t(i - 1)];
        // The first page is already open with its layout. For later ones the layout comes before
        // newPage(), since it applies to the page opened next.
        if (i > from) {
            device.setPageLayout(layoutOf(page));
            device.newPage();
        }
        paintPage(painter, report, page, pxPerMm);
    }
}

} // namespace

void paintPage(QPainter& painter, const PreparedReport& report, const Page& page, double pxPerMm,
               const TextRun* marked) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Fills under everything, then text, then frames and lines over it.
    for (const Box& b : page.boxes)
        if (b.fill.isValid())
            painter.fillRect(scaled(b.rect, pxPerMm), b.fill);
    // Over the fills, which would hide the mark, and under the text, which it would hide.
    if (marked)
        painter.fillRect(scaled(marked->box, pxPerMm), QColor(255, 230, 0));

    const double dpi = painter.device()->logicalDpiY();
    std::vector<QFont> fonts;
    fonts.reserve(size_t(report.styles.size()));
    for (const TextStyle& s : report.styles) {
        QFont font(s.font.family);
        // Qt turns points into pixels by the device's dpi, while the page is scaled by pxPerMm, so
        // the size carries the ratio of the two. At 96 dpi and 7.56 pixels per millimetre, twice
        // the natural 3.78, a 10 point font becomes about 20.
        font.setPointSizeF(s.font.size * pxPerMm * 25.4 / dpi);
        font.setBold(s.font.bold);
        font.setItalic(s.font.italic);
        font.setUnderline(s.font.underline);
        font.setHintingPreference(QFont::PreferNoHinting);
        fonts.push_back(font);
    }
    // No style index is -1, so the first run drawn sets the font and pen.
    int current = -1;
    for (const TextRun& t : page.texts) {
        if (t.style >= fonts.size())
            continue;
        if (t.style != current) {
            current = t.style;
            painter.setFont(fonts[t.style]);
            painter.setPen(report.styles[t.style].color);
        }
        const int align = t.align == HAlign::Left     ? Qt::AlignLeft
                          : t.align == HAlign::Center ? Qt::AlignHCenter
                                                      : Qt::AlignRight;
        // Without clipping, a text slightly wider than its box here runs over the edge instead of
        // losing its end.
        painter.drawText(scaled(t.box, pxPerMm),
                         align | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, t.text);
    }

    for (const Box& b : page.boxes) {
        if (!b.sides)
            continue;
        painter.setPen(pen(b.lineColor, b.lineWidth, pxPerMm));
        const QRectF r = scaled(b.rect, pxPerMm);
        if (b.sides == (Box::Left | Box::Top | Box::Right | Box::Bottom)) {
            // The frame comes after the text, so a brush left in the painter would paint over it.
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(r);
            continue;
        }
        if (b.sides & Box::Left)
            painter.drawLine(r.topLeft(), r.bottomLeft());
        if (b.sides & Box::Top)
            painter.drawLine(r.topLeft(), r.topRight());
        if (b.sides & Box::Right)
            painter.drawLine(r.topRight(), r.bottomRight());
        if (b.sides & Box::Bottom)
            painter.drawLine(r.bottomLeft(), r.bottomRight());
    }
    for (const Line& l : page.lines) {
        painter.setPen(pen(l.color, l.width, pxPerMm));
        painter.drawLine(l.from * pxPerMm, l.to * pxPerMm);
    }
    painter.restore();
}

void writePdf(const PreparedReport& report, const QString& fileName) {
    QPdfWriter writer(fileName);
    writer.setResolution(600);
    if (!report.pages.empty())
        writer.setPageLayout(layoutOf(report.pages.front()));
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(text(Text::CannotWrite).arg(fileName));
    paintPages(painter, writer, report, 1, int(report.pages.size()));
    if (!painter.end())
        throw ReportError(text(Text::CannotWrite).arg(fileName));
}

void printReport(const PreparedReport& report, QPrinter& printer) {
    const int count = int(report.pages.size());
    // With no pages, the clamps and the page lookup below would have no valid range.
    if (count == 0)
        return;
    int from = 1, to = count;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // Of 5 pages, a range of 4 to 9 prints 4 and 5, and 4 to 2 prints page 4 alone; an end of
        // 0 means the last page.
        from = std::clamp(printer.fromPage(), 1, count);
        to = std::clamp(printer.toPage() > 0 ? printer.toPage() : count, from, count);
    }
    // Puts the origin at the paper's corner instead of the printable area's, as the model measures
    // from there.
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(report.pages[size_t(from - 1)]));
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(text(Text::CannotPrint));
    paintPages(painter, printer, report, from, to);
    painter.end();
}

} // namespace report
