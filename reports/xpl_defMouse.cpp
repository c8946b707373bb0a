// Zoom, pan, the saved ranges and the X cursor of the plot.

#include "reports/xpl_def.h"

#include <QMouseEvent>
#include <QPainter>
#include <cstdlib>

namespace {

TMouseButton ButtonOf(Qt::MouseButton Button) {
    switch (Button) {
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return mbLeft;
    }
}

bool Horizontally(Tbx_zpDirections D) {
    return D == zpdHorizontal || D == zpdBoth;
}
bool Vertically(Tbx_zpDirections D) {
    return D == zpdVertical || D == zpdBoth;
}

} // namespace

// buttons() gives the buttons held after the event, so a left press already carries ssLeft and a
// left release no longer does. Key sets compared with the result have to include the button.
TShiftState Tbx_XYPlot::ShiftOf(const QMouseEvent& Event) {
    TShiftState s = 0;
    const Qt::KeyboardModifiers keys = Event.modifiers();
    if (keys & Qt::ShiftModifier)
        s |= ssShift;
    if (keys & Qt::AltModifier)
        s |= ssAlt;
    if (keys & Qt::ControlModifier)
        s |= ssCtrl;
    const Qt::MouseButtons buttons = Event.buttons();
    if (buttons & Qt::LeftButton)
        s |= ssLeft;
    if (buttons & Qt::RightButton)
        s |= ssRight;
    if (buttons & Qt::MiddleButton)
        s |= ssMiddle;
    return s;
}

void Tbx_XYPlot::mousePressEvent(QMouseEvent* Event) {
    MouseDown(ButtonOf(Event->button()), ShiftOf(*Event), int(Event->position().x()),
              int(Event->position().y()));
    QWidget::mousePressEvent(Event);
}

void Tbx_XYPlot::mouseDoubleClickEvent(QMouseEvent* Event) {
    // MouseDown compares the whole set, so a double click starts a zoom or pan only if the key set
    // holds ssDouble too.
    MouseDown(ButtonOf(Event->button()), ShiftOf(*Event) | ssDouble, int(Event->position().x()),
              int(Event->position().y()));
    QWidget::mouseDoubleClickEvent(Event);
}

void Tbx_XYPlot::mouseMoveEvent(QMouseEvent* Event) {
    MouseMove(ShiftOf(*Event), int(Event->position().x()), int(Event->position().y()));
    QWidget::mouseMoveEvent(Event);
}

void Tbx_XYPlot::mouseReleaseEvent(QMouseEvent* Event) {
    MouseUp(ButtonOf(Event->button()), ShiftOf(*Event), int(Event->position().x()),
            int(Event->position().y()));
    QWidget::mouseReleaseEvent(Event);
}

// MouseMode is the state of the drag: 0 idle, 1 zoom pressed, 2 zoom rectangle shown, 3 pan
// pressed, 4 panning. A press during a drag is ignored. The zoom keys are tested first, so they
// win if both sets are equal and zooming is on.
void Tbx_XYPlot::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button != mbLeft || MouseMode != 0)
        return;
    if (Shift == FZoomKeys && Zoom != zpdNone) {
        // A zoom in one direction pins the other coordinate to the field's edge, so the rectangle
        // spans the whole field that way.
        MouseRect[0] = Zoom == zpdVertical ? FieldRect.Left : X;
        MouseRect[1] = Zoom == zpdHorizontal ? FieldRect.Top : Y;
        MouseMode = 1;
    } else if (Shift == FPanKeys && Pan != zpdNone) {
        MouseRect[0] = X;
        MouseRect[1] = Y;
        MouseMode = 3;
        setCursor(PanCursor);
    }
}

void Tbx_XYPlot::MouseMove(TShiftState, int X, int Y) {
    const auto corner = [&] {
        MouseRect[2] = Zoom == zpdVertical ? FieldRect.Right : X;
        MouseRect[3] = Zoom == zpdHorizontal ? FieldRect.Bottom : Y;
    };
    const auto rect = [&] { return TRect{MouseRect[0], MouseRect[1], MouseRect[2], MouseRect[3]}; };
    switch (MouseMode) {
    case 1:
        // Up to 3 pixels on both axes still count as a click. With both directions free, a press
        // at (100, 80) stays in mode 1 at (103, 78) and becomes a zoom at (104, 80).
        if (std::abs(X - MouseRect[0]) <= 3 && std::abs(Y - MouseRect[1]) <= 3)
            return;
        MouseMode = 2;
        setCursor(Qt::CrossCursor);
        corner();
        DrawZoomRect(rect());
        break;
    case 2:
        // DrawZoomRect is a toggle: with the old corner it hides the shown rectangle, so this call
        // has to come before corner() overwrites that corner.
        DrawZoomRect(rect());
        corner();
        DrawZoomRect(rect());
        break;
    case 3:
        if (X == MouseRect[0] && Y == MouseRect[1])
            return;
        [[fallthrough]];
    case 4:
        // The previous position moves to elements 2 and 3 and the new one to 0 and 1, so PanAxes
        // gets one step at a time. A move from x 100 to 110 gives it 100 - 110 = -10.
        MouseRect[2] = MouseRect[0];
        MouseRect[3] = MouseRect[1];
        MouseRect[0] = X;
        MouseRect[1] = Y;
        MouseMode = 4;
        PanAxes();
        break;
    default:
        break;
    }
}

void Tbx_XYPlot::MouseUp(TMouseButton, TShiftState, int, int) {
    // Still being in mode 1 means there was no drag, and such a click brings back the saved
    // ranges.
    if (MouseMode == 1) {
        RestoreRanges();
    } else if (MouseMode == 2) {
        const TRect r{MouseRect[0], MouseRect[1], MouseRect[2], MouseRect[3]};
        DrawZoomRect(r);
        ZoomToRect(NormalizeRect(r), Zoom);
    }
    if (MouseMode != 0) {
        MouseMode = 0;
        setCursor(Cursor);
    }
}

bool Tbx_XYPlot::AllRangesSaved() const {
    return FLeftAxis.RangeSaved() && FRightAxis.RangeSaved() && FBottomAxis.RangeSaved() &&
           FTopAxis.RangeSaved();
}

void Tbx_XYPlot::SaveRanges() {
    // Ranges already saved on all four axes are kept, so after several zooms and pans
    // RestoreRanges goes back to those from before the first.
    if (AllRangesSaved())
        return;
    for (Tbx_Axis* axis : {&FLeftAxis, &FRightAxis, &FBottomAxis, &FTopAxis})
        axis->SaveRange();
}

void Tbx_XYPlot::RestoreRanges() {
    if (!AllRangesSaved())
        return;
    for (Tbx_Axis* axis : {&FLeftAxis, &FRightAxis, &FBottomAxis, &FTopAxis})
        axis->RestoreRange();
    Invalidate();
}

void Tbx_XYPlot::PanAxes() {
    SaveRanges();
    const int dx = MouseRect[2] - MouseRect[0];
    if (dx != 0 && Horizontally(Pan)) {
        FBottomAxis.ShiftByPixels(dx);
        FTopAxis.ShiftByPixels(dx);
        InvalidateParts(false, true, true);
    }
    const int dy = MouseRect[3] - MouseRect[1];
    if (dy != 0 && Vertically(Pan)) {
        FLeftAxis.ShiftByPixels(dy);
        FRightAxis.ShiftByPixels(dy);
        InvalidateParts(false, true, true);
    }
}

// Right and bottom edges are exclusive, hence the + 1 on a swap: Left 50 and Right 20 become 21
// and 51, still 30 wide and holding the starting pixel 50.
TRect Tbx_XYPlot::NormalizeRect(const TRect& R) const {
    TRect n = R;
    if (R.Right < R.Left) {
        n.Left = R.Right + 1;
        n.Right = R.Left + 1;
    }
    if (R.Bottom < R.Top) {
        n.Top = R.Bottom + 1;
        n.Bottom = R.Top + 1;
    }
    return n;
}

// Sorting the two values makes the order of the pixels irrelevant. The handler can clear canZoom
// to leave this axis as it is while the others zoom.
void Tbx_XYPlot::ZoomAxis(Tbx_Axis& Axis, int P1, int P2) {
    const double a = Axis.PixelToValue(P1);
    const double b = Axis.PixelToValue(P2);
    const double min = std::min(a, b);
    const double max = std::max(a, b);
    bool canZoom = true;
    if (OnAxisZoom)
        OnAxisZoom(&Axis, min, max, canZoom);
    if (canZoom)
        Axis.SetMinMax(max, min);
}

void Tbx_XYPlot::ZoomToRect(const TRect& R, Tbx_zpDirections ZoomDirections) {
    // R has to be normalized, since a negative size is dropped here along with the tiny ones.
    if (ZoomDirections == zpdNone || R.Width() <= 2 || R.Height() <= 2)
        return;
    SaveRanges();
    if (Horizontally(ZoomDirections)) {
        ZoomAxis(FBottomAxis, R.Left, R.Right);
        ZoomAxis(FTopAxis, R.Left, R.Right);
    }
    if (Vertically(ZoomDirections)) {
        ZoomAxis(FLeftAxis, R.Bottom, R.Top);
        ZoomAxis(FRightAxis, R.Bottom, R.Top);
    }
    Invalidate();
}

// --- overlays: drawn over the finished picture at each paint, so showing or hiding one repaints only the
// pixels it covers (the buffer is copied there unchanged).

void Tbx_XYPlot::UpdateRectOutline(const TRect& R) {
    // The outline also runs along the exclusive right and bottom edges, so the area is widened by
    // a pixel and each strip is two thick: Left 10 and Right 50 give columns 9 to 10 and 49 to 50.
    const QRect r = NormalizeRect(R).ToQRect().adjusted(-1, -1, 1, 1);
    update(QRect(r.left(), r.top(), r.width(), 2));
    update(QRect(r.left(), r.bottom() - 1, r.width(), 2));
    update(QRect(r.left(), r.top(), 2, r.height()));
    update(QRect(r.right() - 1, r.top(), 2, r.height()));
}

// This only notes the state and schedules the repaint; DrawOverlays does the painting. The same
// rectangle a second time hides it, a different one replaces it.
void Tbx_XYPlot::DrawZoomRect(const TRect& R) {
    if (FZoomRectShown && R == FShownZoomRect) {
        FZoomRectShown = false;
    } else {
        if (FZoomRectShown)
            UpdateRectOutline(FShownZoomRect);
        FZoomRectShown = true;
        FShownZoomRect = R;
    }
    UpdateRectOutline(R);
}

void Tbx_XYPlot::UpdateColumn(int X) {
    update(QRect(X, FieldRect.Top, 1, FieldRect.Height()));
}

void Tbx_XYPlot::SetXCursorVal(double Value) {
    FXCursorVal = Value;
    const int pixel = FBottomAxis.ValueToPixel(Value);
    // With the cursor off only the value is kept, and SetXCursorOn works out the pixel later.
    if (pixel == FXCursorPixel || !FXCursorOn)
        return;
    UpdateColumn(FXCursorPixel);
    FXCursorPixel = pixel;
    UpdateColumn(FXCursorPixel);
}

void Tbx_XYPlot::SetXCursorOn(bool Value) {
    if (Value == FXCursorOn)
        return;
    FXCursorOn = Value;
    FXCursorPixel = FBottomAxis.ValueToPixel(FXCursorVal);
    UpdateColumn(FXCursorPixel);
}

void Tbx_XYPlot::ShowXCursor(QPainter& Window) {
    if (!FXCursorOn)
        return;
    // The axis may have been zoomed or panned since the pixel was set, so each paint works it out
    // anew.
    FXCursorPixel = FBottomAxis.ValueToPixel(FXCursorVal);
    if (FieldRect.Left < FXCursorPixel && FXCursorPixel < FieldRect.Right) {
        Window.setCompositionMode(QPainter::RasterOp_NotDestination);
        Window.setPen(QPen(Qt::black, 0));
        Window.drawLine(FXCursorPixel, FieldRect.Top + 1, FXCursorPixel, FieldRect.Bottom - 1);
    }
}

void Tbx_XYPlot::DrawOverlays(QPainter& Window) {
    Window.setClipping(false);
    ShowXCursor(Window);
    if (FZoomRectShown) {
        const TRect& r = FShownZoomRect;
        // With a black pen, (NOT 0) XOR destination inverts the pixels under the dots.
        Window.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        Window.setPen(QPen(Qt::black, 0, Qt::DotLine));
        Window.setBrush(Qt::NoBrush);
        const QPoint corners[] = {
            {r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}, {r.Left, r.Top}};
        Window.drawPolyline(corners, 5);
    }
    Window.setCompositionMode(QPainter::CompositionMode_SourceOver);
}
