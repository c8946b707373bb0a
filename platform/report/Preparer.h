#pragma once

#include "platform/report/PageModel.h"
#include "platform/report/Report.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <memory>
#include <vector>

namespace report {

// One pass of a report's template over its data sets into pages. Text is measured at a fixed resolution
// of its own, so the line breaks do not depend on the screen or the printer.
class Preparer {
public:
    explicit Preparer(Report& report);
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
    struct Metrics {
        std::unique_ptr<QFontMetricsF> metrics;
        QFont font;
        double lineHeight = 0; // mm
        // Plain characters shape one by one: their advances and the kerning of their pairs, measured
        // once each, give a text's width without shaping it. Summed widths keep a margin from the limit.
        std::vector<double> advances;   // by character code below plainLimit; NaN until measured
        QHash<quint32, double> kerning; // by pair of codes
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
    void layOut(const PreparedBand& band, Content& content);
    QStringList wrap(const QString& paragraph, quint16 style, double width);
    // True when paragraph is known to fit within widthPx from its characters' advances alone.
    static bool surelyFits(Metrics& m, const QString& paragraph, double widthPx);
    QStringList layOutLines(const Metrics& m, const QString& paragraph, double widthPx);

    void newPage();
    void closePage();
    void placeBand(const PreparedBand* band);
    void put(const Content& content, double top);
    // Splits content at or above cut; false when not even its first line fits.
    static bool split(const Content& content, double cut, Content& first, Content& rest);

    static bool atEnd(UserDataSet* dataSet);

    Report& report_;
    const Template& t_;
    PreparedReport result_;
    std::vector<Metrics> metrics_;
    QHash<WrapKey, QStringList> wrapped_;
    QImage layoutDevice_;

    std::unique_ptr<PreparedBand> pageHeader_, title_, columnHeader_, pageFooter_, summary_;
    std::vector<PreparedBand> flow_;

    double y_ = 0;       // next free position on the page
    double bodyTop_ = 0; // below the page's header bands
    double bottom_ = 0;  // where the page footer begins
};

} // namespace report
