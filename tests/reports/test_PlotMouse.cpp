/*
 * Drives the plot with mouse events and checks how zooming, panning and the X cursor change axis
 * ranges and pixels. MouseMode tracks a gesture: a press with the zoom key sets 1 and a long
 * enough move 2, a press with Ctrl sets 3 and a move 4, and the release returns it to 0. The first
 * gesture saves the ranges, and a click with the zoom key or RestoreRanges() brings them back.
 * Expected ranges come from the axes' own pixel conversion, read before the gesture changes it.
 */
#include "PlotFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <cmath>

namespace {

// Gives the plot a fixed size of 300 × 200, which the tests with literal positions such as 100,
// 100 rely on.
class PlotMouseTest : public PlotTest {
protected:
    void SetUp() override {
        PlotTest::SetUp();
        plot.resize(300, 200);
        Paint(); // lays the field and the axes out
    }

    // A real mouse event through the widget, as the window system delivers it.
    void Send(QEvent::Type Type, int X, int Y, Qt::MouseButtons Held, Qt::KeyboardModifiers Keys = {}) {
        // A move has no button of its own in Qt; the buttons still down travel in Held. A release
        // names the left button, but its callers pass NoButton as Held because the button is
        // already up by then.
        const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent e(Type, QPointF(X, Y), plot.mapToGlobal(QPointF(X, Y)), button, Held, Keys);
        // sendEvent returns after the widget has handled the event, so the tests can check the
        // plot's state on the next line.
        QApplication::sendEvent(&plot, &e);
    }
    // A single move jumps straight to the end, so for a zoom From and To have to be more than
    // three pixels apart along x or y.
    void Drag(QPoint From, QPoint To, Qt::KeyboardModifiers Keys) {
        Send(QEvent::MouseButtonPress, From.x(), From.y(), Qt::LeftButton, Keys);
        Send(QEvent::MouseMove, To.x(), To.y(), Qt::LeftButton, Keys);
        Send(QEvent::MouseButtonRelease, To.x(), To.y(), Qt::NoButton, Keys);
    }

    struct Range {
        double Min, Max;
    };
    static Range Of(const Tbx_Axis& A) { return {A.Min(), A.Max()}; }
    // The tolerance absorbs the rounding of conversions between pixels and values.
    static void ExpectRange(const Tbx_Axis& A, Range R, const char* What) {
        EXPECT_NEAR(A.Min(), R.Min, 1e-9) << What;
        EXPECT_NEAR(A.Max(), R.Max, 1e-9) << What;
    }
};

} // namespace

TEST_F(PlotMouseTest, ShiftDragZoomsToTheRectangleAfterThreePixels) {
    const int x1 = X(2), y1 = Y(8);
    Send(QEvent::MouseButtonPress, x1, y1, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(plot.MouseMode, 1);
    // This move is about 4.2 pixels long on the diagonal and still starts no zoom, while 4 pixels
    // along x alone do. The distance therefore counts for each direction by itself.
    Send(QEvent::MouseMove, x1 + 3, y1 + 3, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(plot.MouseMode, 1);
    EXPECT_FALSE(plot.ZoomRectShown());
    Send(QEvent::MouseMove, x1 + 4, y1, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(plot.MouseMode, 2);
    EXPECT_TRUE(plot.ZoomRectShown());

    const int x2 = X(6), y2 = Y(3);
    // Worked out before the release, because the zoom changes the conversion. On the screen y2 =
    // Y(3) lies below y1 = Y(8), so y2 gives the lower end of the left range, about 3, and y1 the
    // upper, about 8.
    const Range bottom{plot.BottomAxis().PixelToValue(x1), plot.BottomAxis().PixelToValue(x2)};
    const Range left{plot.LeftAxis().PixelToValue(y2), plot.LeftAxis().PixelToValue(y1)};
    Send(QEvent::MouseMove, x2, y2, Qt::LeftButton, Qt::ShiftModifier);
    Send(QEvent::MouseButtonRelease, x2, y2, Qt::NoButton, Qt::ShiftModifier);
    EXPECT_EQ(plot.MouseMode, 0);
    EXPECT_FALSE(plot.ZoomRectShown());
    ExpectRange(plot.BottomAxis(), bottom, "bottom");
    ExpectRange(plot.LeftAxis(), left, "left");
}

TEST_F(PlotMouseTest, RightToLeftZoomsToTheSameRange) {
    const QPoint a(X(2), Y(8)), b(X(6), Y(3));
    Drag(a, b, Qt::ShiftModifier);
    // Of() copies the numbers, so later zooms leave these two ranges alone.
    const Range forwards = Of(plot.BottomAxis());
    const Range upwards = Of(plot.LeftAxis());
    // Back to the full range, then the other way round.
    Send(QEvent::MouseButtonPress, 50, 50, Qt::LeftButton, Qt::ShiftModifier);
    Send(QEvent::MouseButtonRelease, 50, 50, Qt::NoButton, Qt::ShiftModifier);
    ExpectRange(plot.BottomAxis(), {0, 10}, "restored");
    // The same range, give or take the pixel the rectangle's edge takes.
    const double pixelX = 1.5 / plot.BottomAxis().PixelFactor();
    const double pixelY = std::fabs(1.5 / plot.LeftAxis().PixelFactor());
    Drag(b, a, Qt::ShiftModifier);
    EXPECT_NEAR(plot.BottomAxis().Min(), forwards.Min, pixelX);
    EXPECT_NEAR(plot.BottomAxis().Max(), forwards.Max, pixelX);
    EXPECT_NEAR(plot.LeftAxis().Min(), upwards.Min, pixelY);
    EXPECT_NEAR(plot.LeftAxis().Max(), upwards.Max, pixelY);
}

TEST_F(PlotMouseTest, AClickRestoresTheRangesFromBeforeTheFirstZoom) {
    Drag({X(1), Y(9)}, {X(8), Y(2)}, Qt::ShiftModifier);
    // The corners of the second drag are converted with the zoomed axes, so the plot is painted in
    // between.
    Paint();
    Drag({X(3), Y(7)}, {X(5), Y(5)}, Qt::ShiftModifier);
    // From 3 to 5 the span is about 2. This makes sure the second zoom took place; otherwise the
    // click would undo only one.
    ASSERT_LT(plot.BottomAxis().Span(), 5);
    Send(QEvent::MouseButtonPress, 100, 100, Qt::LeftButton, Qt::ShiftModifier);
    Send(QEvent::MouseButtonRelease, 100, 100, Qt::NoButton, Qt::ShiftModifier);
    // The click goes back to 0 to 10 and not to the range of about 1 to 8 that the first zoom
    // left.
    ExpectRange(plot.BottomAxis(), {0, 10}, "bottom");
    ExpectRange(plot.LeftAxis(), {0, 10}, "left");
    // Nothing is saved any more: another click changes nothing.
    plot.BottomAxis().SetMinMax(2, 3);
    // Saved ranges still held here would put 0 to 10 back over the 2 to 3 just set.
    Send(QEvent::MouseButtonPress, 100, 100, Qt::LeftButton, Qt::ShiftModifier);
    Send(QEvent::MouseButtonRelease, 100, 100, Qt::NoButton, Qt::ShiftModifier);
    ExpectRange(plot.BottomAxis(), {2, 3}, "after a rebuild");
}

TEST_F(PlotMouseTest, OnlyTheExactKeysStartAGesture) {
    // A double click with Shift, Shift with Ctrl, or no key at all: no zoom.
    plot.MouseDown(mbLeft, ssShift | ssLeft | ssDouble, 100, 100);
    EXPECT_EQ(plot.MouseMode, 0);
    // The keys have to match exactly: Ctrl on top of Shift gives neither a zoom nor a pan.
    Send(QEvent::MouseButtonPress, 100, 100, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(plot.MouseMode, 0);
    Send(QEvent::MouseButtonRelease, 100, 100, Qt::NoButton);
    Drag({X(2), Y(8)}, {X(6), Y(3)}, {});
    ExpectRange(plot.BottomAxis(), {0, 10}, "plain drag");
    // Another zoom key set.
    plot.SetZoomShiftKeys(ssAlt);
    EXPECT_EQ(plot.ZoomShiftKeys(), TShiftState(ssAlt));
    // Alt now does what Shift did before.
    Drag({X(2), Y(8)}, {X(6), Y(3)}, Qt::AltModifier);
    EXPECT_LT(plot.BottomAxis().Span(), 10);
}

TEST_F(PlotMouseTest, ZoomDirectionsAndSmallRectangles) {
    plot.Zoom = zpdHorizontal;
    Send(QEvent::MouseButtonPress, X(2), Y(5), Qt::LeftButton, Qt::ShiftModifier);
    // The pointer moves vertically as well, but a horizontal zoom ignores that and shows a
    // rectangle over the field's full height.
    Send(QEvent::MouseMove, X(6), Y(4), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(plot.ShownZoomRect().Top, plot.FieldRect.Top);
    EXPECT_EQ(plot.ShownZoomRect().Bottom, plot.FieldRect.Bottom);
    Send(QEvent::MouseButtonRelease, X(6), Y(4), Qt::NoButton, Qt::ShiftModifier);
    EXPECT_LT(plot.BottomAxis().Span(), 10);
    ExpectRange(plot.LeftAxis(), {0, 10}, "left stays");

    // A rectangle of two pixels or less zooms nothing.
    const Range before = Of(plot.BottomAxis());
    plot.ZoomToRect({100, 50, 102, 150}, zpdBoth);
    // The rectangle was 100 pixels tall but only 102 - 100 = 2 wide, and the tall side does not
    // make up for the narrow one.
    ExpectRange(plot.BottomAxis(), before, "narrow");

    // A vetoed axis keeps its range, the others zoom.
    plot.OnAxisZoom = [&](Tbx_Axis* Axis, double, double, bool& CanZoom) {
        // The handler learns which axis is about to zoom and answers through CanZoom, so it can
        // refuse one and let the others go on.
        CanZoom = Axis != &plot.LeftAxis();
    };
    plot.ZoomToRect({X(1), Y(9), X(4), Y(1)}, zpdBoth);
    ExpectRange(plot.LeftAxis(), {0, 10}, "vetoed");
}

TEST_F(PlotMouseTest, CtrlDragPansTheDataAlongWithThePointer) {
    // The value of one pixel. Panning shifts a range without changing its span, so this holds for
    // the whole drag.
    const double perPixel = 1 / plot.BottomAxis().PixelFactor();
    Send(QEvent::MouseButtonPress, 100, 100, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(plot.MouseMode, 3);
    Send(QEvent::MouseMove, 120, 100, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(plot.MouseMode, 4);
    // Dragged right by 20 pixels: what was at x now sits 20 pixels further right.
    EXPECT_NEAR(plot.BottomAxis().Min(), -20 * perPixel, 1e-9);
    ExpectRange(plot.LeftAxis(), {0, 10}, "no vertical move");
    // Panning repaints frame and field, never the layout.
    EXPECT_TRUE(plot.LayoutValid());
    EXPECT_FALSE(plot.FrameValid());
    // The pointer rises 10 pixels and keeps its x. The left axis has a negative PixelFactor, so
    // the expected minimum 10 / PixelFactor lies below 0.
    Send(QEvent::MouseMove, 120, 90, Qt::LeftButton, Qt::ControlModifier);
    // Dragged up: the data rises with the pointer, so the axis shows lower values.
    EXPECT_NEAR(plot.LeftAxis().Min(), 10 / plot.LeftAxis().PixelFactor(), 1e-9);
    Send(QEvent::MouseButtonRelease, 120, 90, Qt::NoButton, Qt::ControlModifier);
    EXPECT_EQ(plot.MouseMode, 0);
    // A pan saves the ranges just as a zoom does, so it can be undone the same way.
    EXPECT_TRUE(plot.AllRangesSaved());
    plot.RestoreRanges();
    ExpectRange(plot.BottomAxis(), {0, 10}, "restored");
}

TEST_F(PlotMouseTest, NoGestureWhenZoomAndPanAreOff) {
    plot.Zoom = zpdNone;
    plot.Pan = zpdNone;
    // Zoom and Pan are separate settings, so each gets a drag with its own key.
    Drag({X(2), Y(8)}, {X(6), Y(3)}, Qt::ShiftModifier);
    Drag({100, 100}, {140, 60}, Qt::ControlModifier);
    EXPECT_EQ(plot.MouseMode, 0);
    ExpectRange(plot.BottomAxis(), {0, 10}, "bottom");
    ExpectRange(plot.LeftAxis(), {0, 10}, "left");
}

TEST_F(PlotMouseTest, TheXCursorInvertsItsColumn) {
    // Taken with the cursor still off, as the reference for the comparisons below.
    const QImage plain = Paint();
    plot.SetXCursorVal(5);
    plot.SetXCursorOn(true);
    const int column = X(5);
    EXPECT_EQ(plot.XCursorPixel(), column);
    QImage image = Paint();
    const int y = Y(5);
    // Flips the 24 colour bits and sets the alpha byte to full: white, 0xFFFFFFFF, turns into
    // black, 0xFF000000.
    EXPECT_EQ(image.pixel(column, y), (~plain.pixel(column, y) & 0xFFFFFF) | 0xFF000000);
    EXPECT_EQ(image.pixel(column + 1, y), plain.pixel(column + 1, y));
    // Another value on the same pixel changes nothing.
    plot.SetXCursorVal(5 + 0.1 / plot.BottomAxis().PixelFactor());
    // The new value is a tenth of a pixel further right and stays in the same column.
    EXPECT_EQ(plot.XCursorPixel(), column);
    plot.SetXCursorOn(false);
    // Comparing whole images shows that no inverted pixel is left behind anywhere.
    EXPECT_EQ(Paint(), plain);
}
