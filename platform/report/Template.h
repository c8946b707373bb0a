#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace report {

// A report template as the loader reads it from a JSON file (the program keeps the old file names,
// "raporty/koszty_p.frf"). Every length is in millimetres; font sizes are in points; colours are
// "#RRGGBB" texts. The file, with every key (anything else is refused):
//
//   { "version": 1,
//     "page": { "size": "A4" | "A5" | "Letter",
//               "orientation": "portrait" | "landscape",            (default portrait)
//               "margins": { "left": mm, "top": mm, "right": mm, "bottom": mm } },
//     "bands": [ band, ... ] }
//
//   band: { "kind": "reportTitle" | "pageHeader" | "columnHeader" | "masterData" | "masterFooter" |
//                   "pageFooter" | "reportSummary" | "cross",
//           "height": mm (more than 0),
//           "dataSet": name        (masterData: required; cross: optional, the rows),
//           "columnDataSet": name, "columnLeft": mm, "columnWidth": mm      (cross only, all required),
//           "stretch": bool        (the band grows to fit its wrapped memos; default false),
//           "keepTogether": bool   (a stretched band moves whole to the next page instead of
//                                   splitting; default false),
//           "objects": [ object, ... ] }
//
//   object: { "kind": "memo" | "line" | "rectangle",
//             "x", "y": mm from the left margin and from the band's top, "width", "height": mm;
//             a line runs from (x, y) to (x + width, y + height);
//             memo only: "text" (with [NAME] places; "\n" breaks a line),
//                        "font": { "family", "size", "bold", "italic", "underline" },
//                        "align": "left" | "center" | "right", "valign": "top" | "center" | "bottom",
//                        "wordWrap": bool, "color": text colour,
//                        "format": "0" | "0.00" | "#,##0.00" ... (a value that reads as a number prints
//                                  with that many decimals and, with "#,##", grouped thousands, in the
//                                  locale's separators; any other value prints as it is),
//                        "frame": { "left", "top", "right", "bottom": bool, "width": mm, "color" };
//             memo and rectangle: "fill": colour (none: transparent);
//             line and rectangle: "lineWidth": mm, "color" }
//
// Bands print in this order on each page: page header, the report title (first page only), column
// header, then the flow of masterData (one band per row of its data set), masterFooter and cross bands
// in file order, the report summary after all of them, and the page footer at the bottom of the page.
// A cross band prints, for each row of "dataSet" (once when it has none), its objects left of
// "columnLeft" once and the objects right of it once per row of "columnDataSet", each column
// "columnWidth" further right.

enum class PageSize { A4, A5, Letter };
enum class BandKind {
    ReportTitle,
    PageHeader,
    ColumnHeader,
    MasterData,
    MasterFooter,
    PageFooter,
    ReportSummary,
    Cross
};
enum class ObjectKind { Memo, Line, Rectangle };
enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

struct Font {
    QString family = QStringLiteral("DejaVu Sans");
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

struct Frame {
    bool left = false, top = false, right = false, bottom = false;
    double width = 0.2;
    QColor color = Qt::black;
    bool any() const { return left || top || right || bottom; }
};

struct ReportObject {
    ObjectKind kind = ObjectKind::Memo;
    double x = 0, y = 0, width = 0, height = 0;
    // Memo: the text, lines joined by CR LF (the form the translation file matches).
    QString text;
    Font font;
    HAlign align = HAlign::Left;
    VAlign valign = VAlign::Top;
    bool wordWrap = false;
    // The number format: decimals, -1 for none (the value prints as it is), and grouped thousands.
    int decimals = -1;
    bool thousands = false;
    QColor color = Qt::black;
    Frame frame;
    QColor fill; // invalid: transparent
    double lineWidth = 0.2;
};

struct Band {
    BandKind kind = BandKind::MasterData;
    double height = 0;
    QString dataSet;
    QString columnDataSet;
    double columnLeft = 0, columnWidth = 0;
    bool stretch = false;
    bool keepTogether = false;
    QList<ReportObject> objects;
};

struct Template {
    QString fileName;
    PageSize size = PageSize::A4;
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    QList<Band> bands;

    // The page in millimetres, orientation applied.
    double pageWidth() const;
    double pageHeight() const;
    double printableWidth() const { return pageWidth() - marginLeft - marginRight; }
    double printableHeight() const { return pageHeight() - marginTop - marginBottom; }
    // The band of this kind, for the kinds a template holds at most once; nullptr when it has none.
    const Band* band(BandKind kind) const;
};

// Reads and checks a template file. knownDataSets: the names a band may bind to. Throws ReportError,
// naming the file, the place ("bands[2].objects[0].font.size") and the reason.
Template loadTemplate(const QString& fileName, const QStringList& knownDataSets);

} // namespace report
