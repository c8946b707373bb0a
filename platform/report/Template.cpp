/*
 * Turns a JSON template file into a Template and refuses whatever does not fit the format or the
 * page. loadTemplate parses the root, reads the page, then each band with its objects, and checks
 * the heights at the end; each step measures against values read before it, so the order matters.
 * One Reader goes through all the steps and holds the file name, while the place of a value, such
 * as bands[2].objects[0].font.size, is built up on the way down. The first failure throws
 * ReportError, so no half-read Template gets out. The page dimensions, in millimetres, come from
 * the paper size and orientation.
 */
#include "platform/report/Template.h"

#include "platform/report/ReportError.h"
#include "platform/report/Texts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace report {

namespace {

// Rounding of lengths typed in a file: a box that ends on the edge to the micrometre still fits.
constexpr double tolerance = 0.001;

// One spelling accepted in the file and the enum value it stands for, kept as int so that one
// struct serves the tables of different enums.
struct NamedValue {
    const char* name;
    int value;
};

// Reads one template file; every failure names the file and the place of the value.
class Reader {
public:
    explicit Reader(const QString& fileName) : fileName_(fileName) {}

    // The default detail is a null string, which selects the message with file and place alone.
    // Being noreturn, it lets choice end without a return value.
    [[noreturn]] void fail(Text reason, const QString& place, const QString& detail = {}) const {
        throw ReportError(detail.isNull() ? text(reason).arg(fileName_, place)
                                          : text(reason).arg(fileName_, place, detail));
    }

    QJsonObject root(const QByteArray& bytes) const {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError) {
            const QByteArray before = bytes.left(error.offset);
            const int line = int(before.count('\n')) + 1;
            const int column = int(error.offset - before.lastIndexOf('\n'));
            throw ReportError(
                text(Text::NotJson)
                    .arg(fileName_, QString::number(line), QString::number(column), error.errorString()));
        }
        // Valid JSON may also have an array at the top, which has no keys to read.
        if (!doc.isObject())
            fail(Text::WrongType, QStringLiteral("/"), QStringLiteral("object"));
        return doc.object();
    }

    // The object's keys must all be among the allowed ones.
    void onlyKeys(const QJsonObject& object, const QString& place, const QSet<QString>& allowed) const {
        // A misspelt optional key would otherwise go unnoticed and leave its default in place.
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!allowed.contains(it.key()))
                fail(Text::UnknownKey, join(place, it.key()));
    }

    // Tests for presence only: a key holding null passes here and fails in the objectAt or arrayAt
    // that the callers wrap around it.
    QJsonValue required(const QJsonObject& object, const QString& place, const QString& key) const {
        if (!object.contains(key))
            fail(Text::Missing, join(place, key));
        return object.value(key);
    }

    QJsonObject objectAt(const QJsonValue& value, const QString& place) const {
        if (!value.isObject())
            fail(Text::WrongType, place, QStringLiteral("object"));
        return value.toObject();
    }

    QJsonArray arrayAt(const QJsonValue& value, const QString& place) const {
        if (!value.isArray())
            fail(Text::WrongType, place, QStringLiteral("array"));
        return value.toArray();
    }

    // The value under the key when it is there and of its type; nothing when it may be left out.
    std::optional<QJsonValue> typed(const QJsonObject& object, const QString& place, const QString& key,
                                    bool (QJsonValue::*is)() const, const char* type, bool isRequired) const {
        if (!object.contains(key)) {
            if (isRequired)
                fail(Text::Missing, join(place, key));
            return std::nullopt;
        }
        const QJsonValue value = object.value(key);
        // The member pointer is a test such as isDouble, so one function serves numbers, booleans
        // and text. A key that is present with null fails the test; it does not count as left out.
        if (!(value.*is)())
            fail(Text::WrongType, join(place, key), QString::fromLatin1(type));
        return value;
    }

    double number(const QJsonObject& object, const QString& place, const QString& key, double fallback,
                  bool isRequired = false) const {
        const auto value = typed(object, place, key, &QJsonValue::isDouble, "number", isRequired);
        return value ? value->toDouble() : fallback;
    }

    // Zero passes, so a line may have no width or no height. Band height and column width must be
    // above zero, which readBand checks itself.
    double length(const QJsonObject& object, const QString& place, const QString& key, double fallback,
                  bool isRequired = false) const {
        const double value = number(object, place, key, fallback, isRequired);
        if (value < 0)
            fail(Text::WrongType, join(place, key), QStringLiteral("number >= 0"));
        return value;
    }

    bool boolean(const QJsonObject& object, const QString& place, const QString& key, bool fallback) const {
        const auto value = typed(object, place, key, &QJsonValue::isBool, "true | false", false);
        return value ? value->toBool() : fallback;
    }

    QString string(const QJsonObject& object, const QString& place, const QString& key,
                   const QString& fallback, bool isRequired = false) const {
        const auto value = typed(object, place, key, &QJsonValue::isString, "text", isRequired);
        return value ? value->toString() : fallback;
    }

    // Enum is deduced from the fallback, which is plain int for the orientations. Spelling is
    // compared exactly: "A4" gives PageSize::A4, while "a4" fails with UnknownValue. An absent key
    // gives the fallback, or fails as Missing inside string when it is required.
    template <typename Enum, size_t N>
    Enum choice(const QJsonObject& object, const QString& place, const QString& key,
                const NamedValue (&names)[N], Enum fallback, bool isRequired = false) const {
        if (!object.contains(key) && !isRequired)
            return fallback;
        const QString name = string(object, place, key, {}, true);
        for (const NamedValue& n : names)
            if (name == QLatin1String(n.name))
                return Enum(n.value);
        fail(Text::UnknownValue, join(place, key), name);
    }

    QColor color(const QJsonObject& object, const QString& place, const QString& key,
                 const QColor& fallback) const {
        if (!object.contains(key))
            return fallback;
        const QString name = string(object, place, key, {});
        const QColor color = QColor::fromString(name);
        // QColor also reads names such as "red" and forms such as "#abc", so length and first
        // character narrow it to #RRGGBB; isValid then catches non-hexadecimal digits such as
        // "#GG0000".
        if (name.size() != 7 || !name.startsWith(QLatin1Char('#')) || !color.isValid())
            fail(Text::WrongType, join(place, key), QStringLiteral("#RRGGBB"));
        return color;
    }

    // The root has an empty place, so its keys appear as "version" and not ".version".
    static QString join(const QString& place, const QString& key) {
        return place.isEmpty() ? key : place + QLatin1Char('.') + key;
    }
    // The index counts from 0, as in the JSON array: the third band is bands[2].
    static QString item(const QString& place, qsizetype index) {
        return QStringLiteral("%1[%2]").arg(place).arg(index);
    }

private:
    QString fileName_;
};

const NamedValue pageSizes[] = {
    {"A4", int(PageSize::A4)}, {"A5", int(PageSize::A5)}, {"Letter", int(PageSize::Letter)}};
// No enum stands behind these two; readPage compares the number with 1 to set landscape.
const NamedValue orientations[] = {{"portrait", 0}, {"landscape", 1}};
const NamedValue bandKinds[] = {
    {"reportTitle", int(BandKind::ReportTitle)},     {"pageHeader", int(BandKind::PageHeader)},
    {"columnHeader", int(BandKind::ColumnHeader)},   {"masterData", int(BandKind::MasterData)},
    {"masterFooter", int(BandKind::MasterFooter)},   {"pageFooter", int(BandKind::PageFooter)},
    {"reportSummary", int(BandKind::ReportSummary)}, {"cross", int(BandKind::Cross)}};
const NamedValue objectKinds[] = {{"memo", int(ObjectKind::Memo)},
                                  {"line", int(ObjectKind::Line)},
                                  {"rectangle", int(ObjectKind::Rectangle)}};
const NamedValue hAligns[] = {
    {"left", int(HAlign::Left)}, {"center", int(HAlign::Center)}, {"right", int(HAlign::Right)}};
const NamedValue vAligns[] = {
    {"top", int(VAlign::Top)}, {"center", int(VAlign::Center)}, {"bottom", int(VAlign::Bottom)}};

void readPage(const Reader& r, const QJsonObject& root, Template& t) {
    const QString place = QStringLiteral("page");
    const QJsonObject page = r.objectAt(r.required(root, {}, place), place);
    r.onlyKeys(page, place,
               {QStringLiteral("size"), QStringLiteral("orientation"), QStringLiteral("margins")});
    // The paper size has no default and must be given; orientation may be left out and is then
    // portrait.
    t.size = r.choice(page, place, QStringLiteral("size"), pageSizes, PageSize::A4, true);
    t.landscape = r.choice(page, place, QStringLiteral("orientation"), orientations, 0) == 1;
    // Built outside the block below because the last check names this place even when the file has
    // no margins.
    const QString at = Reader::join(place, QStringLiteral("margins"));
    if (page.contains(QStringLiteral("margins"))) {
        const QJsonObject margins = r.objectAt(page.value(QStringLiteral("margins")), at);
        r.onlyKeys(margins, at,
                   {QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("right"),
                    QStringLiteral("bottom")});
        // The current value serves as the fallback, so a file may set one margin and keep the
        // Template's defaults for the others.
        t.marginLeft = r.length(margins, at, QStringLiteral("left"), t.marginLeft);
        t.marginTop = r.length(margins, at, QStringLiteral("top"), t.marginTop);
        t.marginRight = r.length(margins, at, QStringLiteral("right"), t.marginRight);
        t.marginBottom = r.length(margins, at, QStringLiteral("bottom"), t.marginBottom);
    }
    // Needs size, orientation and margins all in place. Bands and objects are measured against the
    // printable area afterwards, so an empty one is refused first.
    if (t.printableWidth() <= 0 || t.printableHeight() <= 0)
        r.fail(Text::MarginsTooWide, at);
}

// Without a font key the result is the default Font. With one, family and size keep their defaults
// when left out, and the three style flags are off unless set.
Font readFont(const Reader& r, const QJsonObject& object, const QString& place) {
    Font font;
    if (!object.contains(QStringLiteral("font")))
        return font;
    const QString at = Reader::join(place, QStringLiteral("font"));
    const QJsonObject f = r.objectAt(object.value(QStringLiteral("font")), at);
    r.onlyKeys(f, at,
               {QStringLiteral("family"), QStringLiteral("size"), QStringLiteral("bold"),
                QStringLiteral("italic"), QStringLiteral("underline")});
    font.family = r.string(f, at, QStringLiteral("family"), font.family);
    font.size = r.number(f, at, QStringLiteral("size"), font.size);
    // The limits themselves, 1 and 200, are allowed.
    if (font.size < 1 || font.size > 200)
        r.fail(Text::WrongType, Reader::join(at, QStringLiteral("size")), QStringLiteral("1 .. 200"));
    font.bold = r.boolean(f, at, QStringLiteral("bold"), false);
    font.italic = r.boolean(f, at, QStringLiteral("italic"), false);
    font.underline = r.boolean(f, at, QStringLiteral("underline"), false);
    return font;
}

// Once the frame key is there, each side it does not name is off: {"left": true} gives a left side
// alone, with the default width and colour. Without the key the Frame stays as constructed.
Frame readFrame(const Reader& r, const QJsonObject& object, const QString& place) {
    Frame frame;
    if (!object.contains(QStringLiteral("frame")))
        return frame;
    const QString at = Reader::join(place, QStringLiteral("frame"));
    const QJsonObject f = r.objectAt(object.value(QStringLiteral("frame")), at);
    r.onlyKeys(f, at,
               {QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("right"),
                QStringLiteral("bottom"), QStringLiteral("width"), QStringLiteral("color")});
    frame.left = r.boolean(f, at, QStringLiteral("left"), false);
    frame.top = r.boolean(f, at, QStringLiteral("top"), false);
    frame.right = r.boolean(f, at, QStringLiteral("right"), false);
    frame.bottom = r.boolean(f, at, QStringLiteral("bottom"), false);
    frame.width = r.length(f, at, QStringLiteral("width"), frame.width);
    frame.color = r.color(f, at, QStringLiteral("color"), frame.color);
    return frame;
}

// Measures the object against the page and its band, so the page size and the band's kind, height
// and column values must already be read.
ReportObject readObject(const Reader& r, const QJsonValue& value, const QString& place, const Template& t,
                        const Band& band) {
    const QJsonObject o = r.objectAt(value, place);
    ReportObject object;
    // Comes first because the keys allowed below depend on it.
    object.kind = r.choice(o, place, QStringLiteral("kind"), objectKinds, ObjectKind::Memo, true);
    QSet<QString> keys = {QStringLiteral("kind"), QStringLiteral("x"), QStringLiteral("y"),
                          QStringLiteral("width"), QStringLiteral("height")};
    if (object.kind == ObjectKind::Memo)
        keys += {QStringLiteral("text"),   QStringLiteral("font"),     QStringLiteral("align"),
                 QStringLiteral("valign"), QStringLiteral("wordWrap"), QStringLiteral("color"),
                 QStringLiteral("frame"),  QStringLiteral("fill"),     QStringLiteral("format")};
    else
        keys += {QStringLiteral("lineWidth"), QStringLiteral("color")};
    // A line has no area, so fill on it is refused as an unknown key.
    if (object.kind == ObjectKind::Rectangle)
        keys += QStringLiteral("fill");
    r.onlyKeys(o, place, keys);

    object.x = r.length(o, place, QStringLiteral("x"), 0, true);
    object.y = r.length(o, place, QStringLiteral("y"), 0, true);
    object.width = r.length(o, place, QStringLiteral("width"), 0, true);
    object.height = r.length(o, place, QStringLiteral("height"), 0, true);
    object.color = r.color(o, place, QStringLiteral("color"), object.color);
    // An invalid QColor marks that the file gave no fill; lines end up here too, since onlyKeys
    // has already refused the key for them.
    object.fill = r.color(o, place, QStringLiteral("fill"), QColor());
    if (object.kind == ObjectKind::Memo) {
        object.text = r.string(o, place, QStringLiteral("text"), {});
        // Line ends become CRLF in two steps, so that an existing CRLF does not gain a second CR:
        // "a\r\nb\nc" first becomes "a\nb\nc" and then "a\r\nb\r\nc".
        object.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        object.text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        object.font = readFont(r, o, place);
        object.align = r.choice(o, place, QStringLiteral("align"), hAligns, HAlign::Left);
        object.valign = r.choice(o, place, QStringLiteral("valign"), vAligns, VAlign::Top);
        object.wordWrap = r.boolean(o, place, QStringLiteral("wordWrap"), false);
        object.frame = readFrame(r, o, place);
        if (o.contains(QStringLiteral("format"))) {
            // Accepts 0, an optional #,## before it and an optional point with at least one 0
            // after it. "#,##0.00" captures "#,##" and "00", giving thousands separators and 2
            // decimals; "0" gives neither, and "0." is refused.
            static const QRegularExpression pattern(QStringLiteral("^(#,##)?0(\\.(0+))?$"));
            const QString format = r.string(o, place, QStringLiteral("format"), {});
            const QRegularExpressionMatch m = pattern.match(format);
            if (!m.hasMatch())
                r.fail(Text::UnknownValue, Reader::join(place, QStringLiteral("format")), format);
            object.thousands = !m.captured(1).isEmpty();
            object.decimals = int(m.captured(3).size());
        }
    } else {
        object.lineWidth = r.length(o, place, QStringLiteral("lineWidth"), object.lineWidth);
    }

    // Cells of a cross band repeat in columns of their own width.
    const bool cell = band.kind == BandKind::Cross && object.x >= band.columnLeft;
    // An object starting at or right of columnLeft is a cell and must end within the first column;
    // one further left is measured against the page. With columnLeft 40 and columnWidth 25, an
    // object at 40 may be 25 wide, and 26 fails as OutsideBand, while one at 0 may be 60 wide if
    // the page has the room.
    const double right = cell ? band.columnLeft + band.columnWidth : t.printableWidth();
    if (object.x + object.width > right + tolerance)
        r.fail(cell ? Text::OutsideBand : Text::OutsidePage, place);
    // Uses the height given in the file, for stretching bands as well.
    if (object.y + object.height > band.height + tolerance)
        r.fail(Text::OutsideBand, place);
    return object;
}

// Reads the band's own values before its objects, because readObject checks against them. The kind
// is read first of all, as it decides which keys are allowed.
Band readBand(const Reader& r, const QJsonValue& value, const QString& place, const Template& t,
              const QStringList& knownDataSets) {
    const QJsonObject b = r.objectAt(value, place);
    Band band;
    band.kind = r.choice(b, place, QStringLiteral("kind"), bandKinds, BandKind::MasterData, true);
    QSet<QString> keys = {QStringLiteral("kind"), QStringLiteral("height"), QStringLiteral("stretch"),
                          QStringLiteral("keepTogether"), QStringLiteral("objects")};
    if (band.kind == BandKind::MasterData || band.kind == BandKind::Cross)
        keys += QStringLiteral("dataSet");
    if (band.kind == BandKind::Cross)
        keys +=
            {QStringLiteral("columnDataSet"), QStringLiteral("columnLeft"), QStringLiteral("columnWidth")};
    r.onlyKeys(b, place, keys);

    band.height = r.length(b, place, QStringLiteral("height"), 0, true);
    // length lets zero through, but a band must take up some height.
    if (band.height <= 0)
        r.fail(Text::WrongType, Reader::join(place, QStringLiteral("height")), QStringLiteral("number > 0"));
    band.stretch = r.boolean(b, place, QStringLiteral("stretch"), false);
    band.keepTogether = r.boolean(b, place, QStringLiteral("keepTogether"), false);
    // Looks the name up among the data sets added before loading. The contains test lets an
    // optional key be left out, which gives an empty name; a name that is given must be known.
    const auto dataSet = [&](const QString& key, bool isRequired) {
        const QString name = r.string(b, place, key, {}, isRequired);
        if (b.contains(key) && !knownDataSets.contains(name))
            r.fail(Text::UnknownDataSet, Reader::join(place, key), name);
        return name;
    };
    // Required for masterData and optional for cross. The other kinds cannot have the key at this
    // point, so their name stays empty.
    band.dataSet = dataSet(QStringLiteral("dataSet"), band.kind == BandKind::MasterData);
    if (band.kind == BandKind::Cross) {
        band.columnDataSet = dataSet(QStringLiteral("columnDataSet"), true);
        band.columnLeft = r.length(b, place, QStringLiteral("columnLeft"), 0, true);
        band.columnWidth = r.length(b, place, QStringLiteral("columnWidth"), 0, true);
        if (band.columnWidth <= 0)
            r.fail(Text::WrongType, Reader::join(place, QStringLiteral("columnWidth")),
                   QStringLiteral("number > 0"));
        // At least one column must fit to the right of columnLeft. On a printable width of 190, a
        // columnLeft of 170 leaves room for a columnWidth of up to 20.
        if (band.columnLeft + band.columnWidth > t.printableWidth() + tolerance)
            r.fail(Text::ColumnsTooWide, place);
    }
    const QString at = Reader::join(place, QStringLiteral("objects"));
    // A band without objects is allowed and still has its height.
    if (b.contains(QStringLiteral("objects"))) {
        const QJsonArray objects = r.arrayAt(b.value(QStringLiteral("objects")), at);
        for (qsizetype i = 0; i < objects.size(); ++i)
            band.objects.append(readObject(r, objects[i], Reader::item(at, i), t, band));
    }
    return band;
}

// Every band must fit on a page beside the bands that every page holds.
void checkHeights(const Reader& r, const Template& t) {
    // Height taken by the page header, column header and page footer together. loadTemplate has
    // already refused a second band of these kinds, so taking the one band() finds gives the full
    // sum.
    double fixed = 0;
    for (BandKind kind : {BandKind::PageHeader, BandKind::ColumnHeader, BandKind::PageFooter})
        if (const Band* band = t.band(kind))
            fixed += band->height;
    for (qsizetype i = 0; i < t.bands.size(); ++i) {
        const Band& band = t.bands[i];
        const bool perPage = band.kind == BandKind::PageHeader || band.kind == BandKind::ColumnHeader ||
                             band.kind == BandKind::PageFooter;
        // The three per-page bands are checked as a sum against the whole printable height, any
        // other band alone against what they leave. With 277 printable and 20 + 10 + 15 = 45
        // fixed, a data band of 232 fits and one of 233 fails. The error names the first failing
        // band in file order.
        const double room = t.printableHeight() - (perPage ? 0 : fixed);
        if ((perPage ? fixed : band.height) > room + tolerance)
            r.fail(Text::BandTooTall, Reader::item(QStringLiteral("bands"), i));
    }
}

} // namespace

// The last alternative covers Letter, so a new PageSize value needs its own case here and in
// pageHeight. Landscape swaps the sides: A4 becomes 297 wide and 210 high.
double Template::pageWidth() const {
    const double w = size == PageSize::A4 ? 210 : size == PageSize::A5 ? 148 : 215.9;
    const double h = size == PageSize::A4 ? 297 : size == PageSize::A5 ? 210 : 279.4;
    return landscape ? h : w;
}

// Repeats the table of pageWidth; the two must change together or the sides will not match.
double Template::pageHeight() const {
    const double w = size == PageSize::A4 ? 210 : size == PageSize::A5 ? 148 : 215.9;
    const double h = size == PageSize::A4 ? 297 : size == PageSize::A5 ? 210 : 279.4;
    return landscape ? w : h;
}

// Gives the first band of the kind in file order, or nullptr when there is none; for kinds that
// may repeat, the later ones are reached through bands. The pointer leads into bands and is no
// longer valid once that list is changed or replaced.
const Band* Template::band(BandKind kind) const {
    for (const Band& b : bands)
        if (b.kind == kind)
            return &b;
    return nullptr;
}

Template loadTemplate(const QString& fileName, const QStringList& knownDataSets) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw ReportError(text(Text::CannotRead).arg(fileName));
    const Reader r(fileName);
    const QJsonObject root = r.root(file.readAll());
    r.onlyKeys(root, {}, {QStringLiteral("version"), QStringLiteral("page"), QStringLiteral("bands")});
    const double version = r.number(root, {}, QStringLiteral("version"), 0, true);
    // Checked before the page and bands, so that a file of another version is reported as such and
    // not by some value in it.
    if (version != 1)
        r.fail(Text::UnknownVersion, QStringLiteral("version"), QString::number(version));

    Template t;
    t.fileName = fileName;
    // Must run before the bands, whose widths are checked against the printable width.
    readPage(r, root, t);
    const QJsonArray bands =
        r.arrayAt(r.required(root, {}, QStringLiteral("bands")), QStringLiteral("bands"));
    QSet<BandKind> seen;
    for (qsizetype i = 0; i < bands.size(); ++i) {
        const QString place = Reader::item(QStringLiteral("bands"), i);
        Band band = readBand(r, bands[i], place, t, knownDataSets);
        // Data, footer and cross bands may occur several times, the other kinds once. The error
        // names the second occurrence.
        const bool repeatable = band.kind == BandKind::MasterData || band.kind == BandKind::MasterFooter ||
                                band.kind == BandKind::Cross;
        if (!repeatable && seen.contains(band.kind))
            r.fail(Text::OnlyOnce, place);
        seen.insert(band.kind);
        t.bands.append(std::move(band));
    }
    // Waits for the whole list, because a page footer may stand after the bands whose room it
    // reduces.
    checkHeights(r, t);
    return t;
}

} // namespace report
