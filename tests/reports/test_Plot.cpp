/*
 * Paints a plot into an image and reads single pixels back to see what points, lines, grid,
 * borders and captions leave there. The tests change the shared points, series and plot, call
 * Paint(), and then turn axis values into pixels with X() and Y(), which rest on the layout that
 * painting produces. Others look at the axis ranges, at the Asked counter, or at LayoutValid(),
 * FrameValid() and FieldValid() to see which work a change causes and which it spares.
 */
#include "PlotFixture.h"

#include <QPainter>
#include <memory>

namespace {

// One point shape with sample pixels instead of a full mask. Offsets in neither list go unchecked,
// so the lists hold just the pixels that tell the shapes apart.
struct KindCase {
    TPointKind Kind;
    const char* Name;
    QList<QPoint> Set;   // offsets from the point that are painted
    QList<QPoint> Clear; // offsets inside the 5 × 5 box that are not
};

} // namespace

TEST_F(PlotTest, EachPointKindPaintsItsShape) {
    // Offsets are image pixels with y growing downwards: the triangle's tip {0, -2} is above the
    // point, its base {-2, 2} to {2, 2} below. The test sets no size and relies on points being 5
    // × 5.
    const KindCase cases[] = {
        {ptRectangle, "rectangle", {{-2, -2}, {2, 2}, {-2, 2}, {0, 0}}, {}},
        {ptEllipse, "ellipse", {{0, -2}, {0, 2}, {-2, 0}, {2, 0}}, {{-2, -2}, {2, 2}, {2, -2}, {-2, 2}}},
        {ptDiamond,
         "diamond",
         {{0, -2}, {2, 0}, {0, 2}, {-2, 0}, {0, 0}},
         {{-2, -2}, {2, 2}, {1, -2}, {-2, 1}}},
        {ptCross, "cross", {{-2, 0}, {2, 0}, {0, -2}, {0, 2}}, {{-1, -1}, {1, 1}, {-2, -2}}},
        {ptTriangle, "triangle", {{0, -2}, {-2, 2}, {2, 2}, {0, 2}}, {{-2, -2}, {2, -2}}},
        {ptDownTriangle, "down triangle", {{0, 2}, {-2, -2}, {2, -2}, {0, -2}}, {{-2, 2}, {2, 2}}},
    };
    points.Points = {{5, 5}};
    series.PointAttr().SetVisible(true);
    series.PointAttr().SetColor(clBlack);
    for (const KindCase& c : cases) {
        series.PointAttr().SetKind(c.Kind);
        const QImage image = Paint();
        const int x = X(5), y = Y(5);
        for (const QPoint& d : c.Set)
            EXPECT_TRUE(Dark(image, x + d.x(), y + d.y())) << c.Name << " " << d.x() << "," << d.y();
        // The rectangle fills its corners, so its list is empty and this loop does not run.
        for (const QPoint& d : c.Clear)
            EXPECT_FALSE(Dark(image, x + d.x(), y + d.y())) << c.Name << " " << d.x() << "," << d.y();
        // Nothing outside the 5 × 5 box.
        for (int dx = -4; dx <= 4; ++dx)
            for (int dy = -4; dy <= 4; ++dy)
                if (std::abs(dx) > 2 || std::abs(dy) > 2) {
                    // The loops visit 9 × 9 offsets and the condition drops the inner 5 × 5, which
                    // leaves a margin of 56 pixels. Ink there means a shape that is too large or
                    // off its centre.
                    EXPECT_FALSE(Dark(image, x + dx, y + dy)) << c.Name << " " << dx << "," << dy;
                }
    }
}

TEST_F(PlotTest, PointSizesAreOddAndBordersFitThePoint) {
    Tbx_PointAttr& a = series.PointAttr();
    // The first pair names the type for the whole list. An even 10 goes up to 11, while 0 and -3
    // both end at 1, so a point keeps a centre pixel.
    for (const auto& [asked, drawn] : {std::pair{11, 11}, {10, 11}, {0, 1}, {-3, 1}, {5, 5}}) {
        a.SetHSize(asked);
        EXPECT_EQ(a.HSize(), drawn) << asked;
    }
    a.SetHSize(5);
    a.SetVSize(5);
    // A border of 2 on both sides and one pixel between them fill the size of 5, so the 4 asked
    // for comes back as 2.
    a.SetBorderWidth(4);
    EXPECT_EQ(a.BorderWidth(), 2);

    // HSize 11 paints x - 5 .. x + 5.
    points.Points = {{5, 5}};
    a.SetVisible(true);
    a.SetColor(clBlack);
    a.SetBorderWidth(1);
    // Only the width changes and VSize stays 5, so the checks below stay on row y.
    a.SetHSize(11);
    const QImage image = Paint();
    const int x = X(5), y = Y(5);
    EXPECT_TRUE(Dark(image, x - 5, y));
    EXPECT_TRUE(Dark(image, x + 5, y));
    EXPECT_FALSE(Dark(image, x - 6, y));
    EXPECT_FALSE(Dark(image, x + 6, y));
}

TEST_F(PlotTest, WhatASeriesDrawsAtTheEdgesOfItsData) {
    series.LineAttr().SetColor(clBlack);

    // One point with a line but no points: nothing to draw.
    points.Points = {{5, 5}};
    // The counter is cleared right before painting so that it covers this paint alone.
    points.Asked = 0;
    QImage image = Paint();
    EXPECT_EQ(points.Asked, 0);
    EXPECT_FALSE(Dark(image, X(5), Y(5)));
    series.PointAttr().SetVisible(true);
    series.PointAttr().SetColor(clBlack);
    image = Paint();
    EXPECT_TRUE(Dark(image, X(5), Y(5)));

    // Data wholly beside the axis range is not even asked for.
    points.Points = {{13, 1}, {20, 2}};
    // The x values 13 and 20 are both past the end of the bottom axis at 10, which is settled
    // before a single point is fetched.
    points.Asked = 0;
    Paint();
    EXPECT_EQ(points.Asked, 0);

    // A line joins the points.
    series.PointAttr().SetVisible(false);
    points.Points = {{5, 5}, {10, 5}};
    // No data point lies at x = 7 and the point marks are hidden, so ink there can only come from
    // the line.
    image = Paint();
    EXPECT_TRUE(Dark(image, X(7), Y(5)));
    EXPECT_TRUE(Dark(image, X(10) - 1, Y(5)));

    // No points, and no events at all: nothing drawn, no failure.
    points.Points.clear();
    Paint();
    // This series has no handlers to supply points, and painting has to cope with that. It is
    // destroyed while still attached, before the fixture's plot.
    Tbx_ndsXYLine unfed;
    unfed.SetPlot(&plot);
    Paint();
}

TEST_F(PlotTest, PointOnTheRightEdgeOfTheField) {
    series.PointAttr().SetVisible(true);
    series.PointAttr().SetColor(clBlack);
    plot.BottomAxis().SetMinMax(0, 10);
    // PixelToValue needs the axes laid out, so a paint comes before the conversion of
    // FieldRect.Right.
    Paint();
    // A value one pixel right of the line's end lies on FieldRect.Right: outside. The line still reaches it.
    const double onEdge = plot.BottomAxis().PixelToValue(plot.FieldRect.Right);
    points.Points = {{onEdge, 5}};
    EXPECT_FALSE(Dark(Paint(), plot.FieldRect.Right - 3, Y(5)));
    points.Points = {{plot.BottomAxis().PixelToValue(plot.FieldRect.Right - 1), 5}};
    // A point 5 pixels wide centred on Right - 1 reaches 2 pixels to the left, so Right - 3 is its
    // outermost column.
    EXPECT_TRUE(Dark(Paint(), plot.FieldRect.Right - 3, Y(5)));
    series.PointAttr().SetVisible(false);
    series.LineAttr().SetColor(clBlack);
    points.Points = {{5, 5}, {onEdge, 5}};
    EXPECT_TRUE(Dark(Paint(), plot.FieldRect.Right - 1, Y(5)));
}

TEST_F(PlotTest, AutoScalingFollowsTheActiveSeries) {
    Tbx_Axis& left = plot.LeftAxis();
    left.SetMin(0);
    left.SetAutoMax(true);
    points.Points = {{1, 10}, {2, 80}, {3, 40}};
    // Switching the series off and on makes the plot rescale with the new points.
    series.SetActive(false);
    series.SetActive(true);
    EXPECT_DOUBLE_EQ(left.Min(), 0);
    // The largest y is 80 and a margin of 2.5 % is added: 80 + 80 * 0.025 = 82.
    EXPECT_DOUBLE_EQ(left.Max(), 82);

    // Axes without auto flags keep their ranges; only the field is drawn again.
    Tbx_Axis& bottom = plot.BottomAxis();
    plot.SetBufferedDisplay(true);
    Paint();
    // The field has to be valid at this point, or the last check of the test would prove nothing.
    ASSERT_TRUE(plot.FieldValid());
    left.SetAutoMax(false);
    series.SetActive(false);
    // The maximum stays at 82 although the series it came from is now inactive.
    EXPECT_DOUBLE_EQ(left.Max(), 82);
    EXPECT_DOUBLE_EQ(bottom.Max(), 10);
    EXPECT_TRUE(plot.LayoutValid());
    EXPECT_FALSE(plot.FieldValid());
}

TEST_F(PlotTest, ChangingTheXAxisRescalesOnlyTheXAxes) {
    plot.TopAxis().SetAutoMax(true);
    plot.RightAxis().SetAutoMax(true);
    points.Points = {{1, 10}, {4, 30}};
    // The right axis scales itself too, so its maximum is noted before the change and has to come
    // out the same. The top axis takes the largest x, 4, plus its margin, which gives 4.1.
    const double rightMax = plot.RightAxis().Max();
    series.SetXAxis(dsxTop);
    EXPECT_DOUBLE_EQ(plot.TopAxis().Max(), 4 + 4 * 0.025);
    EXPECT_DOUBLE_EQ(plot.RightAxis().Max(), rightMax);
}

TEST_F(PlotTest, SeriesAndPlotForgetEachOther) {
    {
        // The series leaves its block while still attached, so its destruction has to take it off
        // the plot's list. A pointer left there would dangle at the next paint.
        Tbx_ndsXYLine second;
        second.SetPlot(&plot);
        EXPECT_EQ(plot.SeriesList().size(), 2);
    }
    EXPECT_EQ(plot.SeriesList().size(), 1);

    Tbx_ndsXYLine orphan;
    {
        // Here the plot goes first. It has to clear the series' pointer to it, or SetActive below
        // would reach into a destroyed plot.
        auto other = std::make_unique<Tbx_XYPlot>();
        orphan.SetPlot(other.get());
    }
    EXPECT_EQ(orphan.Plot(), nullptr);
    orphan.SetActive(false); // no plot to tell
}

TEST_F(PlotTest, GridLinesSkipTheFieldEdges) {
    Tbx_Axis& left = plot.LeftAxis();
    left.GridAttr().SetColor(clRed);
    left.GridAttr().SetVisible(true);
    // Ticks 0, 2, ..., 10: 10 lies on the field's top row, 0 just below the field.
    const QImage image = Paint();
    // If the last tick were not on the top row, the check for the missing line there would test
    // nothing.
    ASSERT_EQ(left.TickPixel(left.TicksCount() - 1), plot.FieldRect.Top);
    const int middle = (plot.FieldRect.Left + plot.FieldRect.Right) / 2;
    EXPECT_NE(image.pixel(middle, plot.FieldRect.Top), QColor(Qt::red).rgb());
    EXPECT_EQ(image.pixel(middle, Y(4)), QColor(Qt::red).rgb());
}

TEST_F(PlotTest, TheFieldKeepsThreePixelsWhateverTheSize) {
    for (const QSize& size : {QSize(10, 10), QSize(30, 200), QSize(400, 12)}) {
        QImage image(size, QImage::Format_RGB32);
        // Declared after the image and so destroyed before it, since a painter must not outlive
        // the device it paints on.
        QPainter painter(&image);
        plot.DrawToCanvas(&painter, size.width(), size.height());
        EXPECT_GE(plot.FieldRect.Width(), 3) << size.width();
        EXPECT_GE(plot.FieldRect.Height(), 3) << size.height();
    }
    // Too small a canvas, or none, draws nothing.
    QImage tiny(9, 9, QImage::Format_RGB32);
    // The green fill makes any painting visible. The side of 9 is one pixel short of the smallest
    // canvas in the loop above.
    tiny.fill(Qt::green);
    QPainter painter(&tiny);
    plot.DrawToCanvas(&painter, 9, 9);
    plot.DrawToCanvas(nullptr, 100, 100);
    painter.end();
    EXPECT_EQ(tiny.pixel(4, 4), QColor(Qt::green).rgb());
}

TEST_F(PlotTest, ZeroSizeAndBufferedPlotsPaint) {
    points.Points = {{1, 1}, {2, 3}};
    plot.SetBufferedDisplay(true);
    ASSERT_TRUE(plot.Buffer()->IsValid());
    Paint();
    EXPECT_TRUE(plot.FieldValid());
    EXPECT_TRUE(plot.FrameValid());
    // A change of the field's colour needs only the field.
    plot.SetFieldColor(clYellow);
    EXPECT_TRUE(plot.LayoutValid());
    EXPECT_TRUE(plot.FrameValid());
    EXPECT_FALSE(plot.FieldValid());
    const QImage image = Paint();
    // The data ends at x = 2, so this pixel shows the bare field colour.
    EXPECT_EQ(image.pixel(X(8), Y(8)), QColor(Qt::yellow).rgb());

    // No memory for a buffer of no size: painting goes straight to the window until the plot has a size.
    Tbx_XYPlot empty;
    empty.resize(0, 0);
    empty.SetBufferedDisplay(true);
    EXPECT_FALSE(empty.Buffer()->IsValid());
    // grab() renders the widget without a window on the screen, first with no size and then, after
    // the resize, with one that allows a buffer.
    empty.grab();
    empty.resize(50, 40);
    empty.grab();
    EXPECT_TRUE(empty.Buffer()->IsValid());
}

TEST_F(PlotTest, BordersAndCaptions) {
    plot.SetColor(clSilver);
    const QRgb silver = QColor(192, 192, 192).rgb();
    plot.SetBorderStyle(bs_BoldRect);
    // The pixels at 0, 0 and 1, 1 measure the border: the bold one covers both, the black one just
    // the first, and without a border even the corner has the plot's own colour.
    QImage image = Paint();
    EXPECT_EQ(image.pixel(0, 0), QColor(Qt::black).rgb());
    EXPECT_EQ(image.pixel(1, 1), QColor(Qt::black).rgb());
    plot.SetBorderStyle(bs_BlackRect);
    image = Paint();
    EXPECT_EQ(image.pixel(0, 0), QColor(Qt::black).rgb());
    EXPECT_EQ(image.pixel(1, 1), silver);
    plot.SetBorderStyle(bs_None);
    EXPECT_EQ(Paint().pixel(0, 0), silver);

    // A caption of blanks is no caption.
    plot.TopAxis().SetCaption(QStringLiteral("   "));
    EXPECT_FALSE(plot.TopAxis().HasCaption());
    plot.TopAxis().SetMargin(20);
    plot.TopAxis().SetCaption(QStringLiteral("Tytuł"));
    EXPECT_TRUE(plot.TopAxis().HasCaption());
    image = Paint();
    // Which pixels the letters cover depends on the font, so any dark pixel above the field will
    // do. The scan stops short of row Top - 1, so ink right at the field's edge does not count.
    bool inked = false;
    for (int x = plot.FieldRect.Left; x < plot.FieldRect.Right; ++x)
        for (int y = 0; y < plot.FieldRect.Top - 1; ++y)
            inked = inked || Dark(image, x, y);
    EXPECT_TRUE(inked);
}
