// Drawing a chart as a person sees it: a plot of 5 series × 10,000 points with lines and diamond points, as
// the charts page draws them. A full draw (new layout, frame and field) must stay under 30 ms, a pan step
// with the mouse (frame and field again, no layout) under 16 ms so that dragging stays smooth.

#include "reports/uWykresy.h"
#include "support/Figures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int SeriesCount = 5;
constexpr int PointCount = 10000;
constexpr double FullDrawLimitMs = 30;
constexpr double PanStepLimitMs = 16;

// A plot of 1280 × 720 with the charts' settings and five random walks.
struct Chart {
    Chart() : Image(1280, 720, QImage::Format_RGB32) {
        Plot.resize(Image.size());
        ApplyChartPlotSettings(Plot, 5);
        Plot.BottomAxis().SetTicksCount(12);
        Plot.BottomAxis().SetMinMax(0, PointCount);
        Plot.Pan = zpdBoth;
        Plot.SetBufferedDisplay(true);
        QRandomGenerator random(42);
        for (int s = 0; s < SeriesCount; ++s) {
            std::vector<double>& ys = Values[s];
            double y = 50 + 10 * s;
            for (int i = 0; i < PointCount; ++i) {
                y = std::max(0.0, y + random.bounded(2.0) - 1.0);
                ys.push_back(y);
            }
            auto& series = Series[s];
            series = std::make_unique<Tbx_ndsXYLine>();
            series->PointAttr().SetKind(ptDiamond);
            series->PointAttr().SetHSize(11);
            series->PointAttr().SetVSize(11);
            series->PointAttr().SetVisible(true);
            series->PointAttr().SetColor(ChartSeriesColors[s]);
            series->LineAttr().SetColor(ChartSeriesColors[s]);
            series->OnGetXYCount = [](Tbx_ndsXYLine& DS) { DS.XYCount = PointCount; };
            series->OnGetXY = [&ys](Tbx_ndsXYLine& DS, int i) {
                DS.XV = i;
                DS.YV = ys[i];
            };
            series->OnGetYMin = [](Tbx_ndsXYLine&, double& V) {
                V = 0;
                return true;
            };
            series->OnGetYMax = [&ys](Tbx_ndsXYLine&, double& V) {
                V = *std::max_element(ys.begin(), ys.end());
                return true;
            };
            series->SetPlot(&Plot);
        }
    }

    void Render() { Plot.render(&Image); }

    void FullDraw() {
        Plot.Invalidate();
        Render();
    }

    // One step of a Ctrl-drag: the data follows the pointer by a few pixels.
    void PanStep() {
        if (Plot.MouseMode == 0)
            Plot.MouseDown(mbLeft, ssCtrl | ssLeft, X, 300);
        X += Direction * 3;
        if (X > 900 || X < 300)
            Direction = -Direction;
        Plot.MouseMove(ssCtrl | ssLeft, X, 300);
        Render();
    }

    Tbx_XYPlot Plot;
    QImage Image;
    std::vector<double> Values[SeriesCount];
    std::unique_ptr<Tbx_ndsXYLine> Series[SeriesCount];
    int X = 600;
    int Direction = 1;
};

Chart* TheChart = nullptr;

// The median of n runs, in milliseconds.
template <class F> double MedianMs(int n, F step) {
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void BM_FullDraw(benchmark::State& state) {
    for (auto _ : state)
        TheChart->FullDraw();
}
BENCHMARK(BM_FullDraw)->Unit(benchmark::kMillisecond);

void BM_PanStep(benchmark::State& state) {
    for (auto _ : state)
        TheChart->PanStep();
}
BENCHMARK(BM_PanStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Chart chart;
    TheChart = &chart;
    chart.FullDraw(); // fonts and caches warm

    const double full = MedianMs(Figures::Rounds(30), [&] { chart.FullDraw(); });
    const double pan = MedianMs(Figures::Rounds(60), [&] { chart.PanStep(); });
    std::printf("\n%d series x %d points, %d x %d pixels (median)\n", SeriesCount, PointCount,
                chart.Image.width(), chart.Image.height());
    std::printf("%-12s %8.1f ms  (limit %.0f ms)\n", "full draw", full, FullDrawLimitMs);
    std::printf("%-12s %8.1f ms  (limit %.0f ms)\n\n", "pan step", pan, PanStepLimitMs);
    const bool ok = full < FullDrawLimitMs && pan < PanStepLimitMs;
    if (!ok)
        std::printf("FAILED: a draw took longer than its limit\n\n");

    Figures::RunGoogleBenchmarks(argc, argv);
    return Figures::Verdict(ok);
}
