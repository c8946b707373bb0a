/*
 * Turns a report template and its data sets into pages of boxes, texts and lines measured in
 * millimetres. The constructor sorts the bands and cuts memo texts into plain parts and names;
 * run() then opens a page and sends the flow's bands through placeBand. There layOut builds a band
 * in its own coordinates, put copies it onto the last page, and split cuts what is too tall. y_,
 * bodyTop_ and bottom_ describe the current page, and newPage must set them before a band is
 * placed. run() moves the result out, so a Preparer serves one run.
 */
#include "platform/report/Preparer.h"

#include "platform/report/ReportError.h"
#include "platform/report/Texts.h"

#include <QLocale>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

namespace report {

namespace {

// At this resolution a millimetre is 600 / 25.4, about 23.6 pixels.
constexpr double layoutDpi = 600;
// The gap between a memo's edge and its text.
constexpr double padX = 0.5, padY = 0.3;
// A data set that never reports its end stops here instead of filling the memory.
constexpr int maxPages = 20000;
// Slack in millimetres for comparing summed positions, so a rounding error in the last digits does
// not push a band that just fits onto the next page.
constexpr double eps = 0.001;

double toMm(double px) {
    return px * 25.4 / layoutDpi;
}
// Latin with its extensions: no character of it combines with another or changes shape beside one.
constexpr char16_t plainLimit = 0x250;
// Laid-out paragraphs kept at most, so a report of many distinct texts holds a bounded cache.
constexpr qsizetype maxWrapped = 20000;

double toPx(double mm) {
    return mm * layoutDpi / 25.4;
}

// Both cursor handlers are optional: a data set without one is left where it stands.
void first(UserDataSet* dataSet) {
    if (dataSet->onFirst)
        dataSet->onFirst();
}
void next(UserDataSet* dataSet) {
    if (dataSet->onNext)
        dataSet->onNext();
}

// The digits of a plain decimal ("-1234.5", its point "." or the locale's) with no more decimals than the
// format's: padded with zeros, they are the text that rounding its double prints, with no double parsed or
// printed. False for any other value.
bool plainDecimal(QStringView value, QChar point, int decimals, QStringView& whole, QStringView& fraction,
                  bool& negative) {
    // at is shared with digitsFrom, which moves it past the digits it returns; the checks below
    // depend on where it stops.
    qsizetype at = 0;
    negative = !value.isEmpty() && value[0] == QLatin1Char('-');
    at += negative;
    const auto digitsFrom = [&](qsizetype from) {
        while (at < value.size() && value[at] >= QLatin1Char('0') && value[at] <= QLatin1Char('9'))
            ++at;
        return value.sliced(from, at - from);
    };
    whole = digitsFrom(at);
    fraction = {};
    if (whole.isEmpty())
        return false;
    // A point needs a digit after it: "12." is refused here and takes the slower path through a
    // double.
    if (at < value.size() && (value[at] == QLatin1Char('.') || value[at] == point)) {
        fraction = digitsFrom(++at);
        if (fraction.isEmpty())
            return false;
    }
    // Leading zeros go, but one digit stays: "007" becomes "7" and "000" becomes "0".
    while (whole.size() > 1 && whole[0] == QLatin1Char('0'))
        whole = whole.sliced(1);
    // Fifteen digits survive a double's rounding, so the padded digits are the double's rounded digits.
    return at == value.size() && fraction.size() <= decimals && whole.size() + decimals <= 15;
}

// True for no digits at all, so a missing fraction counts as zero.
bool allZeros(QStringView digits) {
    return std::all_of(digits.begin(), digits.end(), [](QChar c) { return c == QLatin1Char('0'); });
}

// Gives add each paragraph of a value, none of an empty one: CR LF, a lone CR and LF each break the line.
template <typename Add> void forEachParagraph(const QString& value, const Add& add) {
    if (value.isEmpty())
        return;
    qsizetype from = 0;
    for (qsizetype at = 0; at < value.size(); ++at) {
        const QChar c = value[at];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        add(value.sliced(from, at - from));
        // Steps over the LF of a CR LF pair, which would otherwise add an empty paragraph.
        if (c == QLatin1Char('\r') && at + 1 < value.size() && value[at + 1] == QLatin1Char('\n'))
            ++at;
        from = at + 1;
    }
    // What follows the last break is a paragraph too, even when empty: "a\n" gives "a" and "". A
    // value without breaks is handed on whole.
    add(from == 0 ? value : value.sliced(from));
}

} // namespace

Preparer::NumberSigns::NumberSigns(const QLocale& locale)
    : point(locale.decimalPoint()), group(locale.groupSeparator()), minus(locale.negativeSign()) {}

// A value that reads as a number (with "." or the locale's decimal separator) in the memo's number format;
// any other value as it is.
QString Preparer::formatted(const QString& value, const ReportObject& memo) const {
    // A negative number of decimals marks a memo without a number format.
    if (memo.decimals < 0)
        return value;
    // These are views into value or into printed, which is why printed is declared out here: it
    // has to outlive the writing of the text.
    QStringView whole, fraction;
    bool negative = false, zero = false;
    QString printed;
    if (plainDecimal(QStringView(value).trimmed(),
                     signs_.point.size() == 1 ? signs_.point[0] : QLatin1Char('.'), memo.decimals, whole,
                     fraction, negative)) {
        zero = allZeros(whole) && allZeros(fraction);
    } else {
        // The slower path takes what a double can hold, such as "1e3" or a number with too many
        // decimals. Text that is no finite number comes back untouched, its outer blanks included.
        QString plain = value.trimmed();
        plain.replace(signs_.point, QStringLiteral("."));
        bool ok = false;
        const double number = plain.toDouble(&ok);
        if (!ok || plain.isEmpty() || !std::isfinite(number))
            return value;
        // A value that rounds to zero prints without a minus sign.
        zero = std::round(std::abs(number) * std::pow(10.0, memo.decimals)) == 0;
        // The sign is kept apart from the digits, so the printed number is that of the absolute
        // value and holds no minus.
        negative = number < 0;
        printed = QString::number(zero ? 0.0 : std::abs(number), 'f', memo.decimals);
        // With zero decimals nothing is printed after the whole part, so there is no point to
        // find.
        const qsizetype point = printed.indexOf(QLatin1Char('.'));
        whole = QStringView(printed).first(point < 0 ? printed.size() : point);
        fraction = point < 0 ? QStringView() : QStringView(printed).sliced(point + 1);
    }
    // The text is written at its size at once: the report keeps every one of them.
    const bool minus = negative && !zero;
    // Every three digits, as financial documents group them (the locale's own rule may skip the first
    // group of four-digit amounts).
    const qsizetype groups = memo.thousands ? (whole.size() - 1) / 3 : 0;
    // This length must match what is written below to the character, as the buffer starts
    // uninitialized. With one-character signs, two decimals and grouping, -1234567.5 needs 1 + 7 +
    // 2 + 1 + 2 = 13 characters: "-1,234,567.50".
    QString text((minus ? signs_.minus.size() : 0) + whole.size() + groups * signs_.group.size() +
                     (memo.decimals > 0 ? signs_.point.size() + memo.decimals : 0),
                 Qt::Uninitialized);
    QChar* out = text.data();
    const auto write = [&](QStringView part) { out = std::copy(part.begin(), part.end(), out); };
    if (minus)
        write(signs_.minus);
    for (qsizetype i = 0; i < whole.size(); ++i) {
        // A separator goes before a digit when the digits left, itself included, are a multiple of
        // three: in "1234" that is at i = 1.
        if (i > 0 && memo.thousands && (whole.size() - i) % 3 == 0)
            write(signs_.group);
        *out++ = whole[i];
    }
    if (memo.decimals > 0) {
        write(signs_.point);
        write(fraction);
        // The fraction is no longer than the format's decimals on either path, so the count of
        // padding zeros is not negative.
        std::fill_n(out, memo.decimals - fraction.size(), QLatin1Char('0'));
    }
    return text;
}

// Prepared bands keep pointers into the report's template and to its data sets, so both must stay
// in place until run() is done.
Preparer::Preparer(Report& report, Pass pass)
    : report_(report), t_(report.template_), pass_(pass), signs_(QLocale()),
      layoutDevice_(1, 1, QImage::Format_RGB32) {
    // The resolution has to be set before the bands are prepared, because styleOf measures its
    // fonts on this device. 600 dpi comes to 23622 dots per metre.
    layoutDevice_.setDotsPerMeterX(qRound(layoutDpi / 0.0254));
    layoutDevice_.setDotsPerMeterY(qRound(layoutDpi / 0.0254));
    // The bands a template holds once, by kind; the others make the flow, in file order.
    const std::pair<BandKind, std::unique_ptr<PreparedBand>*> single[] = {
        {BandKind::PageHeader, &pageHeader_},
        {BandKind::ReportTitle, &title_},
        {BandKind::ColumnHeader, &columnHeader_},
        {BandKind::PageFooter, &pageFooter_},
        {BandKind::ReportSummary, &summary_}};
    for (const Band& band : t_.bands) {
        const auto slot = std::find_if(std::begin(single), std::end(single),
                                       [&](const auto& entry) { return entry.first == band.kind; });
        // If a template holds such a kind twice, the later band takes the place of the earlier
        // one.
        if (slot != std::end(single))
            *slot->second = std::make_unique<PreparedBand>(prepareBand(band));
        else
            flow_.push_back(prepareBand(band));
    }
}

Preparer::~Preparer() = default;

// The first data set of exactly this name wins. An unknown name throws while the constructor
// prepares the bands, before a page exists.
UserDataSet* Preparer::dataSet(const QString& name) const {
    for (UserDataSet* dataSet : report_.dataSets_)
        if (dataSet->name() == name)
            return dataSet;
    throw ReportError(text(Text::UnknownDataSet).arg(t_.fileName, QStringLiteral("dataSet"), name));
}

// Cuts each memo's text into plain parts and names in brackets, so that a row needs no parsing.
// "Total: [Sum] EUR" becomes the plain "Total: ", the name Sum and the plain " EUR".
Preparer::PreparedBand Preparer::prepareBand(const Band& band) {
    PreparedBand prepared;
    prepared.band = &band;
    // Without a data set rows stays null, and run() places the band once.
    if (!band.dataSet.isEmpty())
        prepared.rows = dataSet(band.dataSet);
    if (band.kind == BandKind::Cross)
        prepared.columns = dataSet(band.columnDataSet);
    for (const ReportObject& source : band.objects) {
        Object object;
        object.source = &source;
        // In a cross band the objects left of columnLeft print once per row, like a row heading;
        // the others repeat for each column.
        object.cell = band.kind == BandKind::Cross && source.x >= band.columnLeft;
        if (source.kind == ObjectKind::Memo) {
            object.style = styleOf(source);
            const QString& text = source.text;
            qsizetype from = 0;
            while (from < text.size()) {
                const qsizetype open = text.indexOf(QLatin1Char('['), from);
                const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1Char(']'), open + 1);
                // Without a complete pair of brackets the rest is plain text. A memo that holds no
                // name thus ends with one segment at most, which valueOf relies on for constant
                // memos.
                if (close < 0) {
                    object.segments.push_back({false, text.mid(from)});
                    break;
                }
                // "[a [B]": the first bracket is plain text.
                const qsizetype inner = text.lastIndexOf(QLatin1Char('['), close);
                // For "[a [B]" inner is 3: the plain part is "[a " and the name is B.
                if (inner > from)
                    object.segments.push_back({false, text.mid(from, inner - from)});
                object.segments.push_back({true, text.mid(inner + 1, close - inner - 1)});
                object.constant = false;
                from = close + 1;
            }
        }
        prepared.objects.push_back(std::move(object));
    }
    return prepared;
}

// Returns the index of the object's style, adding it when new. The index serves result_.styles and
// metrics_ alike, so the two must grow together.
quint16 Preparer::styleOf(const ReportObject& object) {
    const TextStyle style{object.font, object.color};
    const qsizetype found = result_.styles.indexOf(style);
    if (found >= 0)
        return quint16(found);
    result_.styles.append(style);
    Metrics m;
    m.font = QFont(object.font.family);
    m.font.setPointSizeF(object.font.size);
    m.font.setBold(object.font.bold);
    m.font.setItalic(object.font.italic);
    m.font.setUnderline(object.font.underline);
    // Hinting fits glyphs to a device's pixel grid; without it the measured widths carry over to
    // other resolutions.
    m.font.setHintingPreference(QFont::PreferNoHinting);
    m.metrics = std::make_unique<QFontMetricsF>(m.font, &layoutDevice_);
    m.lineHeight = toMm(m.metrics->lineSpacing());
    // One entry for each code below plainLimit, so a character's code is its index. The entries
    // start unmeasured.
    m.plain.resize(plainLimit);
    // One average character of slack makes surelyFits err towards the full layout when summed
    // widths differ a little from shaped ones.
    m.margin = m.metrics->averageCharWidth();
    metrics_.push_back(std::move(m));
    return quint16(result_.styles.size() - 1);
}

// A data set without this handler counts as ended, so it yields no rows. A handler that leaves eof
// alone means there is another row.
bool Preparer::atEnd(UserDataSet* dataSet) {
    if (!dataSet->onCheckEof)
        return true;
    bool eof = false;
    dataSet->onCheckEof(eof);
    return eof;
}

QString Preparer::valueOf(const Object& object) {
    if (object.constant)
        return object.segments.empty() ? QString() : object.segments.front().text;
    // A memo of one name prints its value as it comes.
    if (object.segments.size() == 1)
        return valueOf(object.segments.front().text);
    QString out;
    // The names are asked for in the order of the text, each time they occur in it.
    for (const Segment& segment : object.segments)
        out += segment.isName ? valueOf(segment.text) : segment.text;
    return out;
}

// The page number and total are filled in first and then shown to onGetValue, which can replace
// them. While the total is not known, its name starts out empty like any other.
QString Preparer::valueOf(const QString& name) {
    QString value;
    if (name == Report::pageNumberName)
        value = QString::number(report_.pageNumber_);
    else if (name == Report::totalPagesName && report_.totalPages_ > 0)
        value = QString::number(report_.totalPages_);
    if (report_.onGetValue)
        report_.onGetValue(name, value);
    return value;
}

void Preparer::measure(Metrics& m, QChar ch) {
    Metrics::Plain& plain = m.plain[ch.unicode()];
    plain.advance = m.metrics->horizontalAdvance(ch);
    // The table is full when every number below side is taken. The side goes 32, 64, 128, 256, 512
    // and then 592, where plainLimit caps it.
    if (m.met == m.side) {
        // The kerning table grows by doubling its side, up to every plain character.
        const size_t side = std::min<size_t>(std::max<size_t>(32, 2 * m.side), plainLimit);
        std::vector<double> kerning(side * side, std::nan(""));
        // Rows are copied one by one because the stride changes: the pair (1, 2) moves from index
        // 34 at side 32 to index 66 at side 64.
        for (size_t row = 0; row < m.side; ++row)
            std::copy_n(m.kerning.begin() + row * m.side, m.side, kerning.begin() + row * side);
        m.kerning = std::move(kerning);
        m.side = side;
    }
    plain.number = m.met++;
}

// False means "not known to fit", not "too wide": wrap then measures the paragraph properly. An
// empty paragraph fits.
bool Preparer::surelyFits(Metrics& m, const QString& paragraph, double widthPx) {
    double width = m.margin;
    const Metrics::Plain* previous = nullptr;
    QChar previousChar;
    for (const QChar ch : paragraph) {
        const char16_t c = ch.unicode();
        // Control characters such as tabs, and codes from plainLimit up, have no width that can be
        // summed one by one.
        if (c < 0x20 || (c >= 0x7f && c < 0xa0) || c >= plainLimit)
            return false;
        // This reference and previous stay valid through measure, which writes into m.plain but
        // does not resize it. It may replace m.kerning, so kern is looked up afterwards.
        const Metrics::Plain& plain = m.plain[c];
        if (std::isnan(plain.advance))
            measure(m, ch);
        width += plain.advance;
        if (previous) {
            double& kern = m.kerning[previous->number * m.side + plain.number];
            // Kerning is the pair's width less both advances: 70 for a pair of 40 and 38 gives -8.
            if (std::isnan(kern))
                kern = m.metrics->horizontalAdvance(QString(previousChar) + ch) - previous->advance -
                       plain.advance;
            width += kern;
        }
        // Later negative kerning could bring the sum back under the limit; stopping early merely
        // costs a full layout.
        if (width > widthPx)
            return false;
        previous = &plain;
        previousChar = ch;
    }
    return true;
}

// Tries the cheapest way first: summed advances, then the cache, then a real layout. Each way
// appends to lines, so earlier paragraphs of the memo stay.
void Preparer::wrap(const QString& paragraph, quint16 style, double width, QStringList& lines) {
    Metrics& m = metrics_[style];
    // A memo no wider than its two paddings would leave nothing to wrap into, so the width is held
    // at 0.1 mm or more.
    const double widthPx = toPx(std::max(width, 0.1));
    if (surelyFits(m, paragraph, widthPx)) {
        lines.append(paragraph);
        return;
    }
    const WrapKey key{paragraph, style, widthPx};
    if (const auto known = wrapped_.constFind(key); known != wrapped_.constEnd()) {
        lines += *known;
        return;
    }
    const QStringList laidOut = layOutLines(m, paragraph, widthPx);
    // A full cache is emptied at once instead of tracking which entries are old; laidOut is a list
    // of its own and is not touched.
    if (wrapped_.size() >= maxWrapped)
        wrapped_.clear();
    wrapped_.insert(key, laidOut);
    lines += laidOut;
}

QStringList Preparer::layOutLines(const Metrics& m, const QString& paragraph, double widthPx) {
    // The exact width saves a layout for paragraphs that failed the quick test just by its margin
    // or by a character it does not handle.
    if (m.metrics->horizontalAdvance(paragraph) <= widthPx)
        return {paragraph};
    QTextLayout layout(paragraph, m.font, &layoutDevice_);
    QTextOption option;
    // Lines break between words, or inside a word that is wider than the line.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    // A line's width decides where its text ends, so it has to be set before the next line is
    // created.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(widthPx);
    layout.endLayout();
    QStringList lines;
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        QString text = paragraph.mid(line.textStart(), line.textLength());
        // The blanks at which a line broke are not part of its text. A line of blanks alone
        // becomes empty and later yields no text run.
        while (!text.isEmpty() && text.back().isSpace())
            text.chop(1);
        lines << text;
    }
    return lines;
}

// Works in two steps, since frames and text positions depend on the final height. First the values
// are fetched and wrapped into lines_ while memos_ notes which lines belong to whom; then the
// height is settled and the memos become boxes and texts.
void Preparer::layOut(const PreparedBand& band, Content& content) {
    content.boxes.clear();
    content.texts.clear();
    content.lines.clear();
    memos_.clear();
    lines_.clear();
    const auto layOutObjects = [&](bool cells, double dx) {
        for (const Object& object : band.objects) {
            if (object.cell != cells)
                continue;
            const ReportObject& o = *object.source;
            const QRectF box(o.x + dx, o.y, o.width, o.height);
            if (o.kind == ObjectKind::Line) {
                // A line runs from the corner at the top left to the one at the bottom right, so a
                // height of zero makes it horizontal.
                content.lines.push_back({box.topLeft(), box.bottomRight(), float(o.lineWidth), o.color});
            } else if (o.kind == ObjectKind::Rectangle) {
                const quint8 sides = o.lineWidth > 0 ? Box::Left | Box::Top | Box::Right | Box::Bottom : 0;
                content.boxes.push_back({box, o.fill, sides, float(o.lineWidth), o.color});
            } else {
                const qsizetype first = lines_.size();
                forEachParagraph(formatted(valueOf(object), o), [&](const QString& paragraph) {
                    if (o.wordWrap)
                        wrap(paragraph, object.style, o.width - 2 * padX, lines_);
                    else
                        lines_.append(paragraph);
                });
                // A value that ends in a line break does not make a stretching row taller.
                while (band.band->stretch && lines_.size() - first > 1 && lines_.back().isEmpty())
                    lines_.removeLast();
                // Lines are noted by index, not by pointer, because lines_ keeps growing while
                // further memos are laid out.
                memos_.push_back({&o, box, first, lines_.size() - first, object.style});
            }
        }
    };
    layOutObjects(false, 0);
    if (band.columns) {
        const Band& b = *band.band;
        // The columns start over for every row of the band.
        first(band.columns);
        for (int column = 0; !atEnd(band.columns); ++column) {
            // With columnLeft 60, columnWidth 25 and 180 mm to print on, the fifth column would
            // end at 185 and throws. This also stops a column data set that does not report its
            // end.
            if (b.columnLeft + (column + 1) * b.columnWidth > t_.printableWidth() + eps)
                throw ReportError(
                    text(Text::ColumnsTooWide).arg(t_.fileName, QStringLiteral("columnDataSet")));
            layOutObjects(true, column * b.columnWidth);
            next(band.columns);
        }
    }

    // A stretching band grows to its tallest memo, and every memo grows with it, so a row of framed
    // cells stays one row.
    double height = band.band->height;
    // A memo at y = 1 with three lines of 4 mm needs 1 + 12 + 0.6 = 13.6 mm; in a band of 6 mm
    // each memo then grows by 7.6. Lines and rectangles keep their template size.
    if (band.band->stretch)
        for (const MemoLayout& memo : memos_)
            height = std::max(height, memo.box.y() + memo.count * metrics_[memo.style].lineHeight + 2 * padY);
    const double grow = height - band.band->height;
    content.height = height;
    for (MemoLayout& memo : memos_) {
        const ReportObject& o = *memo.source;
        memo.box.setHeight(memo.box.height() + grow);
        const Frame& f = o.frame;
        const quint8 sides = (f.left ? Box::Left : 0) | (f.top ? Box::Top : 0) | (f.right ? Box::Right : 0) |
                             (f.bottom ? Box::Bottom : 0);
        if (o.fill.isValid() || sides)
            content.boxes.push_back({memo.box, o.fill, sides, float(f.width), f.color});
        const double lineHeight = metrics_[memo.style].lineHeight;
        // The block includes empty lines. For 8 mm of text in a box of 10, centred text starts 1
        // mm down and bottom-aligned text at 10 - 0.3 - 8 = 1.7 mm.
        const double block = memo.count * lineHeight;
        double top = memo.box.top() + padY;
        if (o.valign == VAlign::Center)
            top = memo.box.top() + (memo.box.height() - block) / 2;
        else if (o.valign == VAlign::Bottom)
            top = memo.box.bottom() - padY - block;
        // An empty line takes up its height but yields no text run.
        for (qsizetype i = 0; i < memo.count; ++i)
            if (const QString& line = lines_[memo.first + i]; !line.isEmpty())
                content.texts.push_back({QRectF(memo.box.left() + padX, top + i * lineHeight,
                                                memo.box.width() - 2 * padX, lineHeight),
                                         line, memo.style, o.align});
    }
}

void Preparer::put(const Content& content, double top) {
    // The callers have already fetched the values and still move y_ by the content's height, so
    // both passes break pages at the same places.
    if (pass_ == Pass::CountPages)
        return;
    Page& page = result_.pages.back();
    const QPointF at(t_.marginLeft, top);
    for (Box b : content.boxes) {
        b.rect.translate(at);
        page.boxes.push_back(b);
    }
    for (const TextRun& run : content.texts) {
        page.texts.push_back(run);
        page.texts.back().box.translate(at);
    }
    for (Line l : content.lines) {
        l.from += at;
        l.to += at;
        page.lines.push_back(l);
    }
}

bool Preparer::split(const Content& content, double cut, Content& first, Content& rest) {
    // The cut moves up to the top of any line of text it would go through.
    for (bool moved = true; moved;) {
        // Moving the cut to one line's top can put it through a neighbour of another height, so
        // the texts are checked again until nothing moves. From 12, a line at 10 to 14 lifts it to
        // 10, then one at 8 to 11 lifts it to 8.
        moved = false;
        for (const TextRun& run : content.texts)
            if (run.box.top() < cut - eps && run.box.bottom() > cut + eps) {
                cut = run.box.top();
                moved = true;
            }
    }
    // Nothing would stay above the cut. first and rest are left as they were, and placeBand tries
    // a fresh page.
    if (cut <= eps)
        return false;
    first = Content();
    rest = Content();
    first.height = cut;
    rest.height = content.height - cut;
    const QPointF up(0, -cut);
    for (const TextRun& run : content.texts) {
        if (run.box.bottom() <= cut + eps) {
            first.texts.push_back(run);
        } else {
            rest.texts.push_back(run);
            rest.texts.back().box.translate(up);
        }
    }
    // Boxes are cut in two, each part framed as the whole was.
    for (const Box& b : content.boxes) {
        // A box across the cut passes both tests and lands in both parts; one that just touches it
        // goes to one side.
        if (b.rect.top() < cut - eps) {
            Box part = b;
            part.rect.setBottom(std::min(b.rect.bottom(), cut));
            first.boxes.push_back(part);
        }
        if (b.rect.bottom() > cut + eps) {
            Box part = b;
            part.rect.setTop(std::max(b.rect.top(), cut));
            part.rect.translate(up);
            rest.boxes.push_back(part);
        }
    }
    for (const Line& l : content.lines) {
        const double top = std::min(l.from.y(), l.to.y()), bottom = std::max(l.from.y(), l.to.y());
        if (bottom <= cut + eps) {
            first.lines.push_back(l);
        } else if (top >= cut - eps) {
            rest.lines.push_back({l.from + up, l.to + up, l.width, l.color});
        } else {
            // The ends lie more than eps to either side of the cut, so the divisor is not zero.
            // From y = 2 to 10 with the cut at 4 the share is 0.25.
            const double share = (cut - l.from.y()) / (l.to.y() - l.from.y());
            const QPointF at = l.from + (l.to - l.from) * share;
            first.lines.push_back({l.from, at, l.width, l.color});
            rest.lines.push_back({at + up, l.to + up, l.width, l.color});
        }
    }
    return true;
}

void Preparer::newPage() {
    if (int(result_.pages.size()) >= maxPages)
        throw ReportError(text(Text::TooManyPages).arg(t_.fileName, QString::number(maxPages)));
    Page& page = result_.pages.emplace_back();
    page.size = QSizeF(t_.pageWidth(), t_.pageHeight());
    // A page holds about what the fullest before it held: room for that at once spares growing it item
    // by item, and the memory that growing leaves behind.
    if (result_.pages.size() > 1) {
        const Page& before = result_.pages[result_.pages.size() - 2];
        fullest_ = {std::max(fullest_[0], before.boxes.size()), std::max(fullest_[1], before.texts.size()),
                    std::max(fullest_[2], before.lines.size())};
        page.boxes.reserve(fullest_[0]);
        page.texts.reserve(fullest_[1]);
        page.lines.reserve(fullest_[2]);
    }
    // The number is set before onBeginPage runs and before the header bands fetch their values, so
    // both see the new page's number.
    report_.pageNumber_ = int(result_.pages.size());
    if (report_.onBeginPage)
        report_.onBeginPage(report_.pageNumber_);
    y_ = t_.marginTop;
    // The footer's template height is kept free on every page. A page of 297 mm with a margin of
    // 10 and a footer of 10 has its body end at 277.
    bottom_ = t_.pageHeight() - t_.marginBottom - (pageFooter_ ? pageFooter_->band->height : 0);
    // These bands are put straight onto the page, not through placeBand, which could call newPage
    // again.
    for (const PreparedBand* band :
         {pageHeader_.get(), report_.pageNumber_ == 1 ? title_.get() : nullptr, columnHeader_.get()}) {
        if (!band)
            continue;
        // A content of its own, not placed_: placeBand may be holding the part of a band that
        // still has to go on this page.
        Content content;
        layOut(*band, content);
        put(content, y_);
        y_ += content.height;
    }
    bodyTop_ = y_;
}

// Must run before newPage: put writes to the last page, and the footer's values are those of the
// moment the page is left.
void Preparer::closePage() {
    if (!pageFooter_)
        return;
    Content content;
    layOut(*pageFooter_, content);
    put(content, bottom_);
}

void Preparer::placeBand(const PreparedBand* band) {
    Content& content = placed_;
    // Laid out once, before the loop, so a row that moves or splits does not fetch its values
    // again.
    layOut(*band, content);
    for (;;) {
        const double room = bottom_ - y_;
        if (content.height <= room + eps) {
            put(content, y_);
            y_ += content.height;
            return;
        }
        // No body band stands on this page yet, so moving on would gain no room.
        const bool fresh = y_ <= bodyTop_ + eps;
        // Keeping together is given up for content taller than an empty body, which can then be
        // split if it stretches.
        const bool keep = band->band->keepTogether && content.height <= bottom_ - bodyTop_ + eps;
        Content first, rest;
        // With 20 mm of room and 50 mm of content, up to 20 mm go here and the rest comes round
        // again on the next page. Each round places a part, or moves to a fresh page where the
        // content fits, splits or is forced, so the loop ends.
        if (band->band->stretch && !keep && split(content, room, first, rest)) {
            put(first, y_);
            content = std::move(rest);
        } else if (fresh) {
            // Nothing fits better on a later page: it runs over the footer's place rather than vanish.
            put(content, y_);
            y_ += content.height;
            return;
        }
        closePage();
        newPage();
    }
}

PreparedReport Preparer::run() {
    report_.pageNumber_ = 0;
    // Opened before any data is read, so a report without rows still has one page with its
    // headers.
    newPage();
    for (const PreparedBand& band : flow_) {
        if (!band.rows) {
            placeBand(&band);
            continue;
        }
        first(band.rows);
        // The row is placed before the cursor moves on, since its values are fetched from the
        // current record. An empty data set leaves no trace of its band.
        while (!atEnd(band.rows)) {
            placeBand(&band);
            next(band.rows);
        }
    }
    if (summary_)
        placeBand(summary_.get());
    // placeBand closes the pages it leaves; the last one gets its footer here.
    closePage();
    return std::move(result_);
}

} // namespace report
