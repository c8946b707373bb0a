/*
 * Turns a prepared report into text for comparison and into a binary file, and reads that file
 * back. dump() lists the styles, then each page's boxes, texts and lines. save() and load() walk
 * one order: header, styles, page count, then for each page its size, three counts and the items.
 * A field added or moved in one must change in the other too, together with fileVersion. load()
 * checks as it goes and throws ReportError, so a caller gets a whole report or none.
 */
#include "platform/report/PageModel.h"

#include "platform/report/ReportError.h"
#include "platform/report/Texts.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

namespace report {

namespace {

// One decimal with a point in any locale: 12.34 becomes "12.3".
QString mm(double value) {
    return QString::number(value, 'f', 1);
}
// Line widths need a second decimal: mm() would show 0.12 and 0.1 alike.
QString width(double value) {
    return QString::number(value, 'f', 2);
}
QString colour(const QColor& color) {
    return color.isValid() ? color.name() : QStringLiteral("none");
}
QString quoted(const QString& text) {
    QString escaped = text;
    // Backslashes go first; in the other order, those just put before the quotes would be doubled.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
        .replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}
QString rect(const QRectF& r) {
    return QStringLiteral("%1 %2 %3 %4").arg(mm(r.x()), mm(r.y()), mm(r.width()), mm(r.height()));
}
QString alignName(HAlign align) {
    return align == HAlign::Left     ? QStringLiteral("left")
           : align == HAlign::Center ? QStringLiteral("center")
                                     : QStringLiteral("right");
}

// Marks a prepared-report file; the version changes with its layout.
constexpr quint32 fileMagic = 0x44525250;
constexpr quint32 fileVersion = 1;
// More than any real report holds: a damaged count ends the reading instead of exhausting memory.
constexpr quint32 maxCount = 10'000'000;

} // namespace

QString PreparedReport::dump() const {
    QStringList out;
    for (qsizetype i = 0; i < styles.size(); ++i) {
        const TextStyle& s = styles[i];
        QString line = QStringLiteral("style %1 %2 %3").arg(i).arg(quoted(s.font.family)).arg(s.font.size);
        if (s.font.bold)
            line += QStringLiteral(" bold");
        if (s.font.italic)
            line += QStringLiteral(" italic");
        if (s.font.underline)
            line += QStringLiteral(" underline");
        out << line + QLatin1Char(' ') + colour(s.color);
    }
    for (size_t p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        // Pages count from 1, but styles from 0, because a text's "s" number is its index in
        // styles.
        out << QStringLiteral("page %1 %2x%3").arg(p + 1).arg(mm(page.size.width()), mm(page.size.height()));
        for (const Box& b : page.boxes) {
            QString sides;
            // The letters follow this list, so sides 9 (Left 1 and Bottom 8) gives "LB".
            for (const auto& [side, letter] :
                 {std::pair{Box::Left, 'L'}, {Box::Top, 'T'}, {Box::Right, 'R'}, {Box::Bottom, 'B'}})
                if (b.sides & side)
                    sides += QLatin1Char(letter);
            QString line =
                QStringLiteral("  box ") + rect(b.rect) + QStringLiteral(" fill ") + colour(b.fill);
            if (b.sides)
                line += QStringLiteral(" frame %1 %2 %3").arg(sides, width(b.lineWidth), colour(b.lineColor));
            out << line;
        }
        // The report's own text goes in with the last arg() call, which fills its places in one
        // pass, so a "%1" within it stays as it is.
        for (const TextRun& t : page.texts)
            out << QStringLiteral("  text %1 s%2 %3 %4")
                       .arg(rect(t.box))
                       .arg(t.style)
                       .arg(alignName(t.align), quoted(t.text));
        for (const Line& l : page.lines)
            out << QStringLiteral("  line %1 %2 %3 %4 %5 %6")
                       .arg(mm(l.from.x()), mm(l.from.y()), mm(l.to.x()), mm(l.to.y()), width(l.width),
                            colour(l.color));
    }
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// QSaveFile writes to a temporary file, so leaving by a throw before commit() keeps an earlier
// file of that name as it was.
void PreparedReport::save(const QString& fileName) const {
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw ReportError(text(Text::CannotWrite).arg(fileName));
    QDataStream out(&file);
    // Fixed, and the same in load(): the stream form of Qt's types can differ between stream
    // versions.
    out.setVersion(QDataStream::Qt_6_4);
    out << fileMagic << fileVersion << quint32(styles.size());
    for (const TextStyle& s : styles)
        out << s.font.family << s.font.size << s.font.bold << s.font.italic << s.font.underline << s.color;
    out << quint32(pages.size());
    for (const Page& page : pages) {
        out << page.size << quint32(page.boxes.size()) << quint32(page.texts.size())
            << quint32(page.lines.size());
        for (const Box& b : page.boxes)
            out << b.rect << b.fill << b.sides << b.lineWidth << b.lineColor;
        for (const TextRun& t : page.texts)
            out << t.box << t.text << t.style << quint8(t.align);
        for (const Line& l : page.lines)
            out << l.from << l.to << l.width << l.color;
    }
    if (out.status() != QDataStream::Ok || !file.commit())
        throw ReportError(text(Text::CannotWrite).arg(fileName));
}

PreparedReport PreparedReport::load(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(text(Text::CannotRead).arg(fileName));
    const auto refuse = [&] { throw ReportError(text(Text::NotPreparedReport).arg(fileName)); };
    QDataStream in(&file);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0, version = 0, count = 0;
    in >> magic >> version >> count;
    // A run holds its style as a quint16, so the style count is kept within 65535.
    if (in.status() != QDataStream::Ok || magic != fileMagic || version != fileVersion || count > 0xffff)
        refuse();
    PreparedReport report;
    // No status check is needed in this loop: it is short, and a failed stream stays failed until
    // the check after the page count.
    for (quint32 i = 0; i < count; ++i) {
        TextStyle s;
        in >> s.font.family >> s.font.size >> s.font.bold >> s.font.italic >> s.font.underline >> s.color;
        report.styles.append(s);
    }
    in >> count;
    if (in.status() != QDataStream::Ok || count > maxCount)
        refuse();
    for (quint32 p = 0; p < count; ++p) {
        Page page;
        quint32 boxes = 0, texts = 0, lines = 0;
        in >> page.size >> boxes >> texts >> lines;
        if (in.status() != QDataStream::Ok || boxes > maxCount || texts > maxCount || lines > maxCount)
            refuse();
        // The status ends the loop at the first failed item; otherwise a damaged count in a short
        // file could add millions of empty boxes.
        for (quint32 i = 0; i < boxes && in.status() == QDataStream::Ok; ++i) {
            Box b;
            in >> b.rect >> b.fill >> b.sides >> b.lineWidth >> b.lineColor;
            page.boxes.push_back(b);
        }
        for (quint32 i = 0; i < texts && in.status() == QDataStream::Ok; ++i) {
            TextRun t;
            quint8 align = 0;
            in >> t.box >> t.text >> t.style >> align;
            // Checked before use: with 3 styles, index 3 is refused, and so is an alignment byte
            // beyond the enum.
            if (t.style >= report.styles.size() || align > quint8(HAlign::Right))
                refuse();
            t.align = HAlign(align);
            page.texts.push_back(std::move(t));
        }
        for (quint32 i = 0; i < lines && in.status() == QDataStream::Ok; ++i) {
            Line l;
            in >> l.from >> l.to >> l.width >> l.color;
            page.lines.push_back(l);
        }
        // The loops above only stop on a failure; here it becomes an error.
        if (in.status() != QDataStream::Ok)
            refuse();
        report.pages.push_back(std::move(page));
    }
    // Bytes left over mean that the counts do not describe this file.
    if (!in.atEnd())
        refuse();
    return report;
}

} // namespace report
