#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/Report.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace report {

// One pass of a report's template over its data sets into pages. Text is measured at a fixed resolution
// of its own, so the line breaks do not depend on the screen or the printer.
class Preparer {
public:
    // A pass that only counts the pages goes through every band and value as the full one does, but its
    // pages stay empty.
    enum class Pass { CountPages, Full };
    explicit Preparer(Report& report, Pass pass = Pass::Full);
    ~Preparer();
    PreparedReport run();

private:
    struct Segment {
        bool isName = false;
        QString text;
    };
    // An object of the template with what preparation needs of it computed once.
    struct Object {
        const ReportObject* source = nullptr;
        std::vector<Segment> segments;
        bool constant = true;
        quint16 style = 0;
        bool cell = false; // repeated per column of a cross band
    };
    struct PreparedBand {
        const Band* band = nullptr;
        std::vector<Object> objects;
        UserDataSet* rows = nullptr;
        UserDataSet* columns = nullptr;
    };
    // A band laid out at the top left of its own space, before it is placed on a page.
    struct Content {
        std::vector<Box> boxes;
        std::vector<TextRun> texts;
        std::vector<Line> lines;
        double height = 0;
    };
    // A memo of the band being laid out: its lines are count of lines_ from first.
    struct MemoLayout {
        const ReportObject* source;
        QRectF box;
        qsizetype first, count;
        quint16 style;
    };
    struct Metrics {
        std::unique_ptr<QFontMetricsF> metrics;
        QFont font;
        double lineHeight = 0; // mm
        // Plain characters shape one by one: their advances and the kerning of their pairs, measured
        // once each, give a text's width without shaping it. Summed widths keep a margin from the limit.
        struct Plain {
            double advance = std::nan(""); // NaN until measured
            quint16 number = 0;            // in the order met, for the kerning table
        };
        std::vector<Plain> plain; // by character code below plainLimit
        // The kerning of pairs in a square table over the characters met.
        std::vector<double> kerning; // by first number * side + second; NaN until measured
        size_t side = 0;
        quint16 met = 0;
        double margin = 0;
    };
    // A paragraph laid out into lines at a width, for texts that repeat.
    struct WrapKey {
        QString text;
        quint16 style;
        double width;
        bool operator==(const WrapKey&) const = default;
        friend size_t qHash(const WrapKey& k, size_t seed) {
            return qHashMulti(seed, k.text, k.style, k.width);
        }
    };

    PreparedBand prepareBand(const Band& band);
    quint16 styleOf(const ReportObject& object);
    UserDataSet* dataSet(const QString& name) const;

    QString valueOf(const Object& object);
    // What get-value answers for a name.
    QString valueOf(const QString& name);
    QString formatted(const QString& value, const ReportObject& memo) const;
    void layOut(const PreparedBand& band, Content& content);
    // Appends the lines of paragraph laid out at width.
    void wrap(const QString& paragraph, quint16 style, double width, QStringList& lines);
    // True when paragraph is known to fit within widthPx from its characters' advances alone.
    static bool surelyFits(Metrics& m, const QString& paragraph, double widthPx);
    // Measures a plain character met for the first time and numbers it for the kerning table.
    static void measure(Metrics& m, QChar ch);
    QStringList layOutLines(const Metrics& m, const QString& paragraph, double widthPx);

    void newPage();
    void closePage();
    void placeBand(const PreparedBand* band);
    void put(const Content& content, double top);
    // Splits content at or above cut; false when not even its first line fits.
    static bool split(const Content& content, double cut, Content& first, Content& rest);

    static bool atEnd(UserDataSet* dataSet);

    // The default locale's signs for numbers, which formatting asks for with every value.
    struct NumberSigns {
        explicit NumberSigns(const QLocale& locale);
        QString point, group, minus;
    };

    Report& report_;
    const Template& t_;
    const Pass pass_;
    const NumberSigns signs_;
    PreparedReport result_;
    std::vector<Metrics> metrics_;
    QHash<WrapKey, QStringList> wrapped_;
    QImage layoutDevice_;
    // Kept from band to band, so that laying out a row reuses their memory.
    std::vector<MemoLayout> memos_;
    QStringList lines_;
    Content placed_;

    std::unique_ptr<PreparedBand> pageHeader_, title_, columnHeader_, pageFooter_, summary_;
    std::vector<PreparedBand> flow_;

    std::array<size_t, 3> fullest_{}; // the most boxes, texts and lines a page has held
    double y_ = 0;                    // next free position on the page
    double bodyTop_ = 0;              // below the page's header bands
    double bottom_ = 0;               // where the page footer begins
};

} // namespace report
