// Preparing a list report of 20,000 rows and 8 framed columns into pages, and drawing one of its pages
// at screen resolution as the preview does. Goals: preparation under 1 s, a page under 30 ms, the prepared
// model under 150 MB. Then the shipped cost report of a vehicle (koszty_p) over 20,000 and 200,000 costs
// of realistic texts: at 20,000 within half of what it took before texts were measured once each (the
// baseline below), and 200,000 at most 11 times 20,000 (linear), each the median of three in turn. The
// figures are printed first, then Google Benchmark measures the list report on its own.

#include "platform/report/Report.h"
#include "platform/os/Folders.h"
#include "platform/report/PagePainter.h"
#include "support/Figures.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>
#include <vector>

namespace {

const int Rows = Figures::Sized(20000);
// Eight columns of 23.75 mm fill the 190 mm between the A4 margins. ListReport writes out eight
// texts per row and reads the column from a single digit, so another count needs changes there
// too.
constexpr int Columns = 8;
constexpr double PrepareGoalMs = 1000, DrawGoalMs = 30, ModelGoalMb = 150;
// koszty_p over 20,000 costs before each text was measured once: 1,331 ms (median of 3, load 16 on 8
// cores, 16 December 2026).
const int CostRows = Figures::Sized(20000), ManyCostRows = Figures::Sized(200000);
constexpr double CostBaselineMs = 1331;

// An A4 list: page header, column header and page footer with the page number, one stretching row band
// of eight framed memos (two of them wrap their text), a summary.
QByteArray ListTemplate() {
    // Both strings collect the elements of a JSON array, with a comma put before each element but
    // the first.
    QByteArray header, row;
    for (int c = 0; c < Columns; ++c) {
        // The left edge in mm: column 0 starts at 0 and column 7 at 166.25, so the last one ends
        // at 190.
        const QByteArray at = QByteArray::number(c * 23.75);
        const QByteArray frame =
            R"("frame": {"left": true, "top": true, "right": true, "bottom": true, "width": 0.2})";
        header += (c ? "," : "") + QByteArray(R"({"kind": "memo", "x": )") + at +
                  R"(, "y": 0, "width": 23.75, "height": 6, "text": "Kolumna )" + QByteArray::number(c + 1) +
                  R"(", "fill": "#d9d9d9", "font": {"size": 8, "bold": true}, )" + frame + "}";
        // The texts become [K1] to [K8], which ListReport's onGetValue answers. Columns 6 to 8,
        // the amounts, are aligned right; columns 3 and 4 wrap, and with the band's "stretch" a
        // long text there can make the row higher.
        row += (c ? "," : "") + QByteArray(R"({"kind": "memo", "x": )") + at +
               R"(, "y": 0, "width": 23.75, "height": 5, "text": "[K)" + QByteArray::number(c + 1) +
               R"(]", )" + (c >= 5 ? R"("align": "right", )" : "") +
               (c == 2 || c == 3 ? R"("wordWrap": true, )" : "") + R"("font": {"size": 8}, )" + frame + "}";
    }
    // The data set name "wiersze" is the one ListReport gives its rows. NRREJ and SUMA are
    // answered by its onGetValue too, while PAGE# is not among the names it knows.
    return R"({"version": 1, "page": {"size": "A4", "margins": {"left": 10, "top": 10, "right": 10, "bottom": 10}},
      "bands": [
        {"kind": "pageHeader", "height": 10, "objects": [{"kind": "memo", "x": 0, "y": 0, "width": 190,
          "height": 8, "text": "Koszty eksploatacji pojazdów [NRREJ]", "font": {"size": 12, "bold": true}}]},
        {"kind": "columnHeader", "height": 6, "objects": [)" +
           header + R"(]},
        {"kind": "masterData", "dataSet": "wiersze", "height": 5, "stretch": true, "objects": [)" +
           row + R"(]},
        {"kind": "reportSummary", "height": 8, "objects": [{"kind": "memo", "x": 0, "y": 1, "width": 190,
          "height": 6, "text": "Razem: [SUMA]", "align": "right", "font": {"bold": true}}]},
        {"kind": "pageFooter", "height": 6, "objects": [{"kind": "memo", "x": 0, "y": 1, "width": 190,
          "height": 5, "text": "Strona [PAGE#]", "align": "right", "font": {"size": 8}}]}
      ]})";
}

// The report over a table of texts, as the data module feeds it from a list.
struct ListReport {
    std::vector<std::array<QString, Columns>> cells;
    // The current row, shared by the data set's callbacks and onGetValue: the first three move and
    // test it, the last reads the cells at it.
    int position = 0;
    report::UserDataSet rows{QStringLiteral("wiersze")};
    report::Report report;

    // The callbacks capture this, so the object must stay where it was built: a copy or a move
    // would leave them pointing at the old one.
    explicit ListReport(const QString& templateFile) {
        cells.resize(Rows);
        for (int r = 0; r < Rows; ++r) {
            // Row 13 gives 2026-02-14, WA 10013, Stacja Łódź 13, FV/13/2026, 13,13 and so on. Days
            // stop at 28, so each date exists in its month.
            cells[r] = {QStringLiteral("2026-%1-%2")
                            .arg(r % 12 + 1, 2, 10, QLatin1Char('0'))
                            .arg(r % 28 + 1, 2, 10, QLatin1Char('0')),
                        QStringLiteral("WA %1").arg(10000 + r % 900),
                        QStringLiteral("Paliwo"),
                        QStringLiteral("Stacja Łódź %1").arg(r % 40),
                        QStringLiteral("FV/%1/2026").arg(r),
                        QStringLiteral("%1,%2").arg(r % 900).arg(r % 100, 2, 10, QLatin1Char('0')),
                        QStringLiteral("%1,23").arg(r % 200),
                        QStringLiteral("%1,99").arg(r % 1100)};
        }
        // Going back to row 0 here lets one report be prepared again and again, as main and the
        // benchmarks do.
        rows.onFirst = [this] { position = 0; };
        rows.onNext = [this] { ++position; };
        rows.onCheckEof = [this](bool& eof) { eof = position >= Rows; };
        report.addDataSet(rows);
        report.loadFromFile(templateFile);
        report.onGetValue = [this](const QString& name, QString& value) {
            // K1 reads cell 0 and K8 cell 7. The digit is not checked against the range, so the
            // template must keep to K1 to K8; a name that matches no branch leaves value as it
            // came.
            if (name.size() == 2 && name[0] == QLatin1Char('K'))
                value = cells[size_t(position)][size_t(name[1].digitValue() - 1)];
            else if (name == QLatin1String("NRREJ"))
                value = QStringLiteral("WA 12345, Łada");
            else if (name == QLatin1String("SUMA"))
                value = QStringLiteral("1 234 567,89 zł");
        };
    }
};

// The shipped koszty_p template over costs as a vehicle has them: dates a few costs apart, a handful of
// kinds, goods and cards, a document number and amounts of their own.
struct CostReport {
    // Here rows is the number of costs, not the data set as in ListReport; the data set is costs.
    int rows;
    int position = 0;
    report::UserDataSet costs{QStringLiteral("frUserDataset2")};
    report::Report report;

    // No table is filled beforehand: each text is made from the position when the report asks for
    // it, so making the texts is part of the measured preparation, the same for each cost whatever
    // the count.
    CostReport(int count, const QString& templateFile) : rows(count) {
        costs.onFirst = [this] { position = 0; };
        costs.onNext = [this] { ++position; };
        costs.onCheckEof = [this](bool& eof) { eof = position >= rows; };
        report.addDataSet(costs);
        report.loadFromFile(templateFile);
        report.onGetValue = [this](const QString& name, QString& value) { value = cell(name); };
    }

    QString cell(const QString& name) const {
        // Built at the first call and kept, so later calls pay nothing for them. Kinds and goods
        // are both six long and run in step: row 0 is Paliwo with Olej napędowy, and ISFUEL marks
        // just those rows with "+".
        static const QStringList kinds{QStringLiteral("Paliwo"), QStringLiteral("Serwis"),
                                       QStringLiteral("Opony"),  QStringLiteral("Ubezpieczenie"),
                                       QStringLiteral("Myjnia"), QStringLiteral("Opłaty drogowe")};
        static const QStringList goods{QStringLiteral("Olej napędowy"),
                                       QStringLiteral("Wymiana oleju i filtrów w autoryzowanym serwisie"),
                                       QStringLiteral("Opony zimowe 315/70 R22,5 z montażem i wyważeniem"),
                                       QStringLiteral("Polisa OC/AC"),
                                       QStringLiteral("Mycie"),
                                       QStringLiteral("Przejazd autostradą A2 Łódź – Poznań")};
        const int r = position;
        // The unsigned product wraps at 32 bits, which scatters neighbouring rows yet gives the
        // same values in each run. Row 1 gives 2654435761, hence the number FV/35761/2019 and a
        // net of 1857.61.
        const quint32 h = quint32(r) * 2654435761u;
        // Three costs share a day: rows 0 to 2 fall on 2019-01-01 and row 7 on 2019-01-03.
        if (name == QLatin1String("DATA"))
            return QDate(2019, 1, 1).addDays(r / 3).toString(Qt::ISODate);
        if (name == QLatin1String("RODZAJ"))
            return kinds[r % kinds.size()];
        if (name == QLatin1String("NAZWA"))
            return goods[r % goods.size()];
        if (name == QLatin1String("ISFUEL"))
            return r % goods.size() == 0 ? QStringLiteral("+") : QString();
        // The year moves on every 1100 rows, which at three costs a day is about 367 days, so it
        // keeps close to the year of DATA.
        if (name == QLatin1String("NR"))
            return QStringLiteral("FV/%1/%2").arg(h % 100000).arg(2019 + r / 1100);
        // Filled in one row of seven and empty in the others, so the report meets both cases.
        if (name == QLatin1String("CK"))
            return r % 7 == 0 ? QStringLiteral("CK-%1").arg(r % 13) : QString();
        if (name == QLatin1String("NRKARTY"))
            return r % 5 == 0 ? QStringLiteral("KD/%1/2024").arg(r % 60) : QString();
        // From 0.00 to 2499.99. VAT and gross are both worked out from this same net: 1857.61
        // gives 427.25 and 2284.86.
        const double net = (h % 250000) / 100.0;
        if (name == QLatin1String("NETTO"))
            return QString::number(net, 'f', 2);
        if (name == QLatin1String("VAT"))
            return QString::number(net * 0.23, 'f', 2);
        if (name == QLatin1String("BRUTTO"))
            return QString::number(net * 1.23, 'f', 2);
        if (name == QLatin1String("NRREJ"))
            return QStringLiteral("WA 12345");
        if (name == QLatin1String("FIRMA"))
            return QStringLiteral("Przedsiębiorstwo Transportowe Sp. z o.o.");
        // Names starting with S get one fixed amount, and a name not known here gets an empty
        // text, so value is overwritten in each case, unlike in ListReport.
        return name.startsWith(QLatin1Char('S')) ? QStringLiteral("1234567.89") : QString();
    }
};

// Building the report and loading its template stay outside the timer. The time is read before the
// prepared pages are freed, so freeing them does not count either.
double CostReportMs(int rows, const QString& templateFile) {
    CostReport costs(rows, templateFile);
    QElapsedTimer t;
    t.start();
    const report::PreparedReport prepared = costs.report.prepare();
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("koszty_p over %7d costs %10.1f ms   %zu pages\n", rows, ms, prepared.pages.size());
    return ms;
}

// glibc counts large blocks, which it maps straight from the system, apart from those in its
// arenas; without hblkhd the big arrays of a model would be missed.
size_t HeapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Linux gives ru_maxrss in kilobytes. It is the highest value since the process started and does
// not fall when memory is freed.
double PeakRssMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// At 96 dots an inch a millimetre is about 3.78 pixels, so an A4 page becomes 794 x 1123. The
// resolution is set as well because Qt turns point sizes into pixels by it. The pixels are
// uninitialised until the caller fills them.
QImage ScreenPage(const report::Page& page, double pxPerMm) {
    QImage image(QSizeF(page.size * pxPerMm).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    return image;
}

// The image is allocated before the clock starts, but clearing it counts, as does ending the
// painter, so that no drawing is left out of the time.
double DrawMs(const report::PreparedReport& prepared, const report::Page& page) {
    const double pxPerMm = 96 / 25.4;
    QImage image = ScreenPage(page, pxPerMm);
    QElapsedTimer t;
    t.start();
    image.fill(Qt::white);
    QPainter painter(&image);
    report::paintPage(painter, prepared, page, pxPerMm);
    painter.end();
    return t.nsecsElapsed() / 1e6;
}

// Google Benchmark calls its functions with nothing but the state, so they reach the list report
// through this pointer. main sets it before running them, and the report must outlive that run.
ListReport* Subject = nullptr;

void BM_PrepareListReport(benchmark::State& state) {
    for (auto _ : state) {
        // The pages are freed at the end of each pass, inside the measured time, so this figure
        // includes more than main's own preparation time.
        report::PreparedReport prepared = Subject->report.prepare();
        benchmark::DoNotOptimize(prepared.pages.size());
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_PrepareListReport)->Unit(benchmark::kMillisecond)->Iterations(Figures::Rounds(5));

// Prepared once, outside the measured loop; each pass clears and paints the same middle page on
// one image, and the painter ends with the pass.
void BM_DrawOnePage(benchmark::State& state) {
    const report::PreparedReport prepared = Subject->report.prepare();
    const report::Page& page = prepared.pages[prepared.pages.size() / 2];
    const double pxPerMm = 96 / 25.4;
    QImage image = ScreenPage(page, pxPerMm);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        report::paintPage(painter, prepared, page, pxPerMm);
    }
}
BENCHMARK(BM_DrawOnePage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is constructed, since that is when Qt picks its platform; a value
    // from the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString templateFile = dir.path() + QStringLiteral("/lista.frf");
    QFile file(templateFile);
    if (!file.open(QIODevice::WriteOnly) || file.write(ListTemplate()) < 0)
        return 1;
    // Closing writes out what QFile still buffers; ListReport reads the file by name right after.
    file.close();
    ListReport list(templateFile);
    Subject = &list;

    // A first preparation loads the fonts, as the program has done before its first report.
    list.report.prepare();
    std::vector<double> prepareMs;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        const report::PreparedReport prepared = list.report.prepare();
        prepareMs.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(prepareMs.begin(), prepareMs.end());

    // The models of the timed runs are freed by now, so the growth is that of one model. It must
    // still be alive at the second reading, and it then serves the drawing below.
    const size_t heapBefore = HeapInUse();
    const report::PreparedReport prepared = list.report.prepare();
    const double modelMb = (HeapInUse() - heapBefore) / (1024.0 * 1024.0);
    const report::Page& page = prepared.pages[prepared.pages.size() / 2];
    // Drawn once untimed, so that work done just for the first drawing does not weigh on the
    // twenty measured.
    DrawMs(prepared, page);
    std::vector<double> drawMs;
    for (int i = 0; i < 20; ++i)
        drawMs.push_back(DrawMs(prepared, page));
    std::sort(drawMs.begin(), drawMs.end());

    // Element 2 of the 5 sorted times, and element 10 of the 20, the upper of the two in the
    // middle.
    const double prepare = prepareMs[prepareMs.size() / 2], draw = drawMs[drawMs.size() / 2];
    size_t runs = 0;
    for (const report::Page& p : prepared.pages)
        runs += p.texts.size();
    std::printf("\n%d rows x %d columns: %zu pages, %zu text runs\n", Rows, Columns, prepared.pages.size(),
                runs);
    std::printf("%-28s %10.1f ms   goal < %.0f ms\n", "prepare (median of 5)", prepare, PrepareGoalMs);
    std::printf("%-28s %10.2f ms   goal < %.0f ms\n", "draw one page (median of 20)", draw, DrawGoalMs);
    std::printf("%-28s %10.1f MB   goal < %.0f MB\n", "prepared model", modelMb, ModelGoalMb);
    // Read before the cost reports run: the peak cannot fall again, so after 200,000 costs it
    // would no longer tell about the list report.
    std::printf("%-28s %10.1f MB\n\n", "peak resident size", PeakRssMb());

    const QString costTemplate = os::programDir() + QStringLiteral("/raporty/koszty_p.frf");
    // Both sizes the same way, the median of three in turn: the first of 200,000 costs is the first to
    // take that much memory from the system, which the 20,000 ones, after the list report, never are.
    std::vector<double> costMs, manyCostMs;
    for (int i = 0; i < 3; ++i) {
        costMs.push_back(CostReportMs(CostRows, costTemplate));
        manyCostMs.push_back(CostReportMs(ManyCostRows, costTemplate));
    }
    // Taken before sorting, which loses the order of the runs.
    const double firstManyCosts = manyCostMs.front();
    std::sort(costMs.begin(), costMs.end());
    std::sort(manyCostMs.begin(), manyCostMs.end());
    // Index 1 is the middle of three; another number of rounds above needs another index here.
    const double cost = costMs[1], manyCosts = manyCostMs[1];
    std::printf("%-28s %10.1f ms   goal < %.0f ms (half of %.0f ms before)\n",
                "koszty_p 20,000 (median of 3)", cost, CostBaselineMs / 2, CostBaselineMs);
    std::printf("%-28s %10.1f ms   the first of them %.1f ms\n", "koszty_p 200,000 (median of 3)", manyCosts,
                firstManyCosts);
    std::printf("%-28s %10.1f x    goal <= 11 x\n\n", "koszty_p 200,000 / 20,000", manyCosts / cost);
    // The cost limit is half the baseline, 665.5 ms. Ten times the rows would take ten times as
    // long if growth were exactly linear, so a factor of 11 leaves a tenth for noise.
    const bool ok = prepare < PrepareGoalMs && draw < DrawGoalMs && modelMb < ModelGoalMb &&
                    cost <= CostBaselineMs / 2 && manyCosts <= 11 * cost;
    if (!ok)
        std::printf("FAILED: a figure misses its goal\n\n");

    // Run while list is still alive, as Subject points to it. The result returned rests on the
    // figures above, not on what these benchmarks measure.
    Figures::RunGoogleBenchmarks(argc, argv);
    return Figures::Verdict(ok);
}
