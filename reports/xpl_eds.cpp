/*
 * Draws a data series as a line, as point marks or as both, and a small sample of it for the
 * legend. A change of the point attributes selects the member function that paints a mark, and
 * PaintPoint calls it through PointPainter. The drawing code asks one handler for the number of
 * points and another for each point, which arrives in XV and YV and is turned into pixels by the
 * plot's axes. The mark painters work on Canvas, so it has to be set, with pen and brush, before
 * they run.
 */
#include "reports/xpl_eds.h"

#include <QLine>
#include <QPainter>
#include <QPoint>
#include <QVarLengthArray>
#include <cstdlib>
#include <optional>

Tbx_DrawPoints::Tbx_DrawPoints(QObject* Owner) : Tbx_DataSeries(Owner) {
    FPointAttr.OnChange = [this](Tbx_PointAttr*) { AttrChanged(true); };
    FLineAttr.OnChange = [this](Tbx_CustomLineAttr*) { AttrChanged(false); };
    FActive = true;
}

// The handlers capture this, so they are removed before the members they would use are destroyed.
Tbx_DrawPoints::~Tbx_DrawPoints() {
    FPointAttr.OnChange = nullptr;
    FLineAttr.OnChange = nullptr;
}

// An equal value stops here, so setting the same attributes again causes no redraw.
void Tbx_DrawPoints::SetLineAttr(const Tbx_LineAttr& Value) {
    if (!FLineAttr.IsEqual(Value))
        FLineAttr.Assign(Value);
}

void Tbx_DrawPoints::AttrChanged(bool PointsChanged) {
    if (PointsChanged) {
        switch (FPointAttr.Kind()) {
        case ptEllipse:
            PointPainter = &Tbx_DrawPoints::PaintEllipse;
            break;
        case ptDiamond:
            PointPainter = &Tbx_DrawPoints::PaintDiamond;
            break;
        case ptCross:
            PointPainter = &Tbx_DrawPoints::PaintCross;
            break;
        case ptTriangle:
            PointPainter = &Tbx_DrawPoints::PaintTriangle;
            break;
        case ptDownTriangle:
            PointPainter = &Tbx_DrawPoints::PaintDownTriangle;
            break;
        // ptCustom lands here too, but PaintPoint and PointPicture deal with it before
        // PointPainter is used.
        default:
            PointPainter = &Tbx_DrawPoints::PaintRectangle;
        }
    }
    DataChanged(1);
}

// x and y are pixels; xv and yv are the data values, needed only by the custom handler.
void Tbx_DrawPoints::PaintPoint(double xv, double yv, int x, int y) {
    if (FPointAttr.Kind() == ptCustom) {
        // A custom point without its handler is not painted.
        if (OnDrawCustomPoint)
            OnDrawCustomPoint(this, xv, yv, x, y);
        return;
    }
    (this->*PointPainter)(x, y);
}

// Returns false where one picture cannot stand for all points: a custom mark may depend on its
// values, and a brush pattern is aligned to the canvas, not to the mark. Pen and brush have to be
// set on Canvas before the call.
bool Tbx_DrawPoints::PointPicture(QImage& Picture, QPoint& Origin) {
    const Qt::BrushStyle fill = Canvas->brush().style();
    if (FPointAttr.Kind() == ptCustom || (fill != Qt::SolidPattern && fill != Qt::NoBrush))
        return false;
    // The margin leaves room for the border outside the mark. BorderWidth 1, LeftHalf 3 and HSize
    // 7 give a margin of 3, an origin at 6 and a picture 13 wide.
    const int margin = FPointAttr.BorderWidth() + 2;
    Origin = QPoint(FPointAttr.LeftHalf + margin, FPointAttr.TopHalf + margin);
    Picture = QImage(FPointAttr.HSize() + 2 * margin, FPointAttr.VSize() + 2 * margin,
                     QImage::Format_ARGB32_Premultiplied);
    Picture.fill(Qt::transparent);
    QPainter picture(&Picture);
    picture.setPen(Canvas->pen());
    picture.setBrush(Canvas->brush());
    // The mark painters draw on Canvas, so it points to the picture for one call and is then put
    // back.
    QPainter* canvas = Canvas;
    Canvas = &picture;
    (this->*PointPainter)(Origin.x(), Origin.y());
    Canvas = canvas;
    return true;
}

void Tbx_DrawPoints::PaintRectangle(int x, int y) {
    const Tbx_PointAttr& a = FPointAttr;
    DrawRectangle(*Canvas, x - a.LeftHalf, y - a.TopHalf, x + a.RightHalf, y + a.BottomHalf);
}

void Tbx_DrawPoints::PaintEllipse(int x, int y) {
    const Tbx_PointAttr& a = FPointAttr;
    DrawEllipse(*Canvas, x - a.LeftHalf, y - a.TopHalf, x + a.RightHalf, y + a.BottomHalf);
}

// LeftHalf and TopHalf serve both sides, which keeps the diamond symmetric: x 50 and LeftHalf 3
// give corners at 47 and 53.
void Tbx_DrawPoints::PaintDiamond(int x, int y) {
    const Tbx_PointAttr& a = FPointAttr;
    const QPoint p[] = {{x, y - a.TopHalf}, {x + a.LeftHalf, y}, {x, y + a.TopHalf}, {x - a.LeftHalf, y}};
    DrawPolygon(*Canvas, p, 4);
}

// With LeftHalf 3 and RightHalf 4 the bar at x 50 covers 47 to 53, three pixels on each side.
void Tbx_DrawPoints::PaintCross(int x, int y) {
    const Tbx_PointAttr& a = FPointAttr;
    // A drawn line ends a pixel before its end point.
    Canvas->drawLine(x - a.LeftHalf, y, x + a.RightHalf - 1, y);
    Canvas->drawLine(x, y - a.TopHalf, x, y + a.BottomHalf - 1);
}

void Tbx_DrawPoints::PaintTriangle(int x, int y) {
    const Tbx_PointAttr& a = FPointAttr;
    const QPoint p[] = {{x, y - a.TopHalf}, {x + a.LeftHalf, y + a.TopHalf}, {x - a.LeftHalf, y + a.TopHalf}};
    DrawPolygon(*Canvas, p, 3);
}

void Tbx_DrawPoints::PaintDownTriangle(int x, int y) {
    const Tbx_PointAttr& a = FPointAttr;
    const QPoint p[] = {{x - a.LeftHalf, y - a.TopHalf}, {x + a.LeftHalf, y - a.TopHalf}, {x, y + a.TopHalf}};
    DrawPolygon(*Canvas, p, 3);
}

void Tbx_DrawPoints::DrawLegendSample(QPainter& LegendCanvas, const TRect& R) {
    const bool line = FLineAttr.Visible() && FLineAttr.Style() != Qt::NoPen;
    if (!line && !FPointAttr.Visible())
        return;
    InLegend = true;
    Canvas = &LegendCanvas;
    LegendCanvas.save();
    const int ym = (R.Top + R.Bottom) / 2;
    if (line) {
        FLineAttr.SetPen(LegendCanvas);
        LegendCanvas.setBrush(Qt::NoBrush);
        LegendCanvas.drawLine(R.Left + 1, ym, R.Right, ym);
    }
    if (FPointAttr.Visible()) {
        FPointAttr.SetPen(LegendCanvas);
        FPointAttr.SetBrush(LegendCanvas);
        // A sample has no data behind it, so a custom handler gets zeros as values; InLegend is
        // set meanwhile.
        PaintPoint(0, 0, (R.Left + R.Right) / 2, ym);
    }
    LegendCanvas.restore();
    InLegend = false;
}

void Tbx_ndsXYLine::Draw() {
    if (!OnGetXYCount || !OnGetXY || !Plot())
        return;
    // The handler has to set XYCount, which is tested right below. A single point has no segment,
    // so it needs visible point marks.
    OnGetXYCount(*this);
    const bool line = LineAttr().Visible() && LineAttr().Style() != Qt::NoPen;
    const bool points = PointAttr().Visible();
    if (XYCount <= 0 || (!points && (!line || XYCount == 1)))
        return;
    Tbx_XYPlot& plot = *Plot();
    Canvas = plot.DrawCanvas;
    Tbx_Axis& xAxis = plot.XAxisOf(XAxis());
    Tbx_Axis& yAxis = plot.YAxisOf(YAxis());

    // Data wholly outside an axis's range is not drawn.
    double lo = 0, hi = 0;
    // The test counts only if both limits are known. Data from 0 to 5 on an axis from 10 to 20 is
    // skipped, since 5 < 10.
    if (GetXMin(lo) && GetXMax(hi) && (lo > xAxis.Max() || hi < xAxis.Min()))
        return;
    if (GetYMin(lo) && GetYMax(hi) && (lo > yAxis.Max() || hi < yAxis.Min()))
        return;

    // Each call overwrites XV and YV, and PaintPoint below relies on those of the latest call.
    // With line and points both visible, the handler is asked twice for each index.
    const auto pixel = [&](int idx) {
        OnGetXY(*this, idx);
        return QPoint(xAxis.ValueToPixel(XV), yAxis.ValueToPixel(YV));
    };
    const auto far = [](const QPoint& p) { return std::abs(p.x()) > 16000 || std::abs(p.y()) > 16000; };

    if (XYCount > 1 && line) {
        LineAttr().SetPen(*Canvas);
        Canvas->setBrush(Qt::NoBrush);
        // Segments go to the painter in batches: one call per batch instead of one per segment.
        QVarLengthArray<QLine, 1024> batch;
        QPoint previous = pixel(0);
        for (int i = 1; i < XYCount; ++i) {
            const QPoint current = pixel(i);
            // A segment with only one far end is kept, so a line running out of the field is still
            // drawn.
            if (!(far(previous) && far(current)))
                batch.append(QLine(previous, current));
            // Emptying the batch when full keeps it from growing. 3000 points make 2999 segments,
            // sent as 1024, 1024 and 951.
            if (batch.size() == batch.capacity()) {
                Canvas->drawLines(batch.constData(), int(batch.size()));
                batch.clear();
            }
            previous = current;
        }
        if (!batch.isEmpty())
            Canvas->drawLines(batch.constData(), int(batch.size()));
    }
    if (points) {
        // Pen and brush come first because PointPicture copies them from the canvas.
        PointAttr().SetPen(*Canvas);
        PointAttr().SetBrush(*Canvas);
        const TRect& field = plot.FieldRect;
        // Thousands of points: one picture stamped at each of them costs a fraction of drawing each.
        QImage picture;
        QPoint origin;
        std::optional<TStamp> stamp;
        if (PointPicture(picture, origin))
            stamp.emplace(*Canvas, picture, origin);
        for (int i = 0; i < XYCount; ++i) {
            const QPoint p = pixel(i);
            // The centre decides, with right and bottom exclusive: for Left 50 and Right 450, x 50
            // is drawn and x 450 is not.
            if (p.x() < field.Left || p.x() >= field.Right || p.y() < field.Top || p.y() >= field.Bottom)
                continue;
            if (stamp)
                stamp->Paint(p.x(), p.y());
            else
                PaintPoint(XV, YV, p.x(), p.y());
        }
    }
}
