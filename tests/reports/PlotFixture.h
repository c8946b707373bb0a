#pragma once

#include "reports/xpl_eds.h"

#include <QImage>
#include <QList>
#include <QPointF>
#include <algorithm>
#include <gtest/gtest.h>

// Points handed to an event-fed series, with a count of how often the series asked for one.
struct FedPoints {
    QList<QPointF> Points;
    int Asked = 0;
    bool Extents = true; // answer the four extent events

    void Feed(Tbx_ndsXYLine& Series) {
        Series.OnGetXYCount = [this](Tbx_ndsXYLine& DS) { DS.XYCount = int(Points.size()); };
        Series.OnGetXY = [this](Tbx_ndsXYLine& DS, int i) {
            ++Asked;
            DS.XV = Points[i].x();
            DS.YV = Points[i].y();
        };
        const auto extent = [this](double (QPointF::*coordinate)() const, bool lowest) {
            return [this, coordinate, lowest](Tbx_ndsXYLine&, double& V) {
                if (!Extents || Points.isEmpty())
                    return false;
                V = (Points[0].*coordinate)();
                for (const QPointF& p : Points)
                    V = lowest ? std::min(V, (p.*coordinate)()) : std::max(V, (p.*coordinate)());
                return true;
            };
        };
        Series.OnGetXMin = extent(&QPointF::x, true);
        Series.OnGetXMax = extent(&QPointF::x, false);
        Series.OnGetYMin = extent(&QPointF::y, true);
        Series.OnGetYMax = extent(&QPointF::y, false);
    }
};

// A plot of W × H with fixed ranges 0 .. 10 on the left and bottom axes, a white field and no grid, so that
// what a series draws stands out.
class PlotTest : public ::testing::Test {
protected:
    void SetUp() override {
        plot.resize(120, 100);
        plot.SetFieldColor(clWhite);
        for (Tbx_Axis* axis : {&plot.LeftAxis(), &plot.BottomAxis()}) {
            axis->GridAttr().SetVisible(false);
            axis->SetMinMax(0, 10);
        }
        points.Feed(series);
        series.SetPlot(&plot);
    }

    QImage Paint() { return plot.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    int X(double v) { return plot.BottomAxis().ValueToPixel(v); }
    int Y(double v) { return plot.LeftAxis().ValueToPixel(v); }
    static bool Dark(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

    Tbx_XYPlot plot;
    Tbx_ndsXYLine series;
    FedPoints points;
};
