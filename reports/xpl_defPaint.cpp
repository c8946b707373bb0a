// Layout and painting of the plot.

#include "reports/xpl_def.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopeGuard>
#include <algorithm>

namespace {

// A one-pixel ring Inset pixels inside (0, 0, W, H): top and left in one colour, bottom and right in another.
void Ring(QPainter& Canvas, int W, int H, int Inset, const QColor& TopLeft, const QColor& BottomRight) {
    // Both end points of a line are painted, so the last column is W - 1 - Inset: with W 10 and
    // Inset 1 the ring runs from 1 to 8. The second colour is drawn last and takes the two shared
    // corners.
    const int l = Inset, t = Inset, r = W - 1 - Inset, b = H - 1 - Inset;
    if (r < l || b < t)
        return;
    Canvas.setPen(QPen(TopLeft, 0));
    Canvas.drawLine(l, t, r, t);
    Canvas.drawLine(l, t, l, b);
    Canvas.setPen(QPen(BottomRight, 0));
    Canvas.drawLine(l, b, r, b);
    Canvas.drawLine(r, t, r, b);
}

} // namespace

// This is only a bold copy of the widget's font; the turning is done by the painter in DrawAxes.
// Being a copy, it has to be made again when the font changes, as changeEvent does.
void Tbx_XYPlot::CreateRotatedFont() {
    FRotatedFont = font();
    FRotatedFont.setBold(true);
}

// The font has to be set before CalcLayout, which gets text sizes measured on this canvas. Without
// antialiasing, one-pixel lines stay sharp.
void Tbx_XYPlot::PrepareCanvas() {
    DrawCanvas->setRenderHint(QPainter::Antialiasing, false);
    DrawCanvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
    DrawCanvas->setFont(font());
}

// Each side needs room for its own axis's labels or for the overhang of the crossing axes,
// whichever is larger, plus the margin. Labels of 30, overhangs of 12 and 8 and a margin of 20 put
// the field's left edge at 50. DrawWidth and DrawHeight have to be set before the call.
void Tbx_XYPlot::CalcLayout(int CharWidth, int TextHeight) {
    FieldRect = {0, 0, DrawWidth, DrawHeight};
    const int cw = CharWidth, th = TextHeight;
    const int left = std::max({FLeftAxis.GetLabelsExtent(cw, th), FBottomAxis.GetStartOverhang(cw, th),
                               FTopAxis.GetStartOverhang(cw, th)}) +
                     FLeftAxis.Margin();
    const int bottom = std::max({FBottomAxis.GetLabelsExtent(cw, th), FLeftAxis.GetStartOverhang(cw, th),
                                 FRightAxis.GetStartOverhang(cw, th)}) +
                       FBottomAxis.Margin();
    const int right = std::max({FRightAxis.GetLabelsExtent(cw, th), FBottomAxis.GetEndOverhang(cw, th),
                                FTopAxis.GetEndOverhang(cw, th)}) +
                      FRightAxis.Margin();
    const int top = std::max({FTopAxis.GetLabelsExtent(cw, th), FLeftAxis.GetEndOverhang(cw, th),
                              FRightAxis.GetEndOverhang(cw, th)}) +
                    FTopAxis.Margin();
    FieldRect.Left += left;
    FieldRect.Top += top;
    // The field keeps at least 3 pixels in a plot too small for its labels: DrawWidth 60, Left 50
    // and right 20 give max(40, 53) = 53.
    FieldRect.Right = std::max(FieldRect.Right - right, FieldRect.Left + 3);
    FieldRect.Bottom = std::max(FieldRect.Bottom - bottom, FieldRect.Top + 3);
    const int height = FieldRect.Height();
    const int width = FieldRect.Width();
    // The axis lines lie just outside the field, whose right and bottom edges are exclusive: hence
    // Left - 1 but Right itself.
    FLeftAxis.SetLinePos(FieldRect.Left - 1, FieldRect.Bottom - 1, height - 1);
    FRightAxis.SetLinePos(FieldRect.Right, FieldRect.Bottom - 1, height - 1);
    FBottomAxis.SetLinePos(FieldRect.Left, FieldRect.Bottom, width - 1);
    FTopAxis.SetLinePos(FieldRect.Left, FieldRect.Top - 1, width - 1);
    FLayoutValid = true;
}

void Tbx_XYPlot::DrawFrame() {
    FillOutside();
    DrawAxes();
    DrawBorder();
}

// The four strips go round the field, so paintEvent can redraw the frame while the field in the
// buffer stays valid.
void Tbx_XYPlot::FillOutside() {
    QPainter& c = *DrawCanvas;
    const QColor color = ToQColor(FColor);
    const TRect& f = FieldRect;
    c.fillRect(TRect{0, 0, DrawWidth, f.Top}.ToQRect(), color);
    c.fillRect(TRect{0, f.Bottom + 1, DrawWidth, DrawHeight}.ToQRect(), color);
    c.fillRect(TRect{0, f.Top, f.Left, f.Bottom + 1}.ToQRect(), color);
    c.fillRect(TRect{f.Right, f.Top, DrawWidth, f.Bottom + 1}.ToQRect(), color);
}

void Tbx_XYPlot::DrawAxes() {
    QPainter& c = *DrawCanvas;
    c.setBrush(Qt::NoBrush);
    // A line is lengthened by the width of a visible neighbour, which closes the corner between
    // them. Each corner belongs to one line: top right to the top axis, bottom right to the right
    // one, bottom left to the bottom one, top left to the left one.
    const auto extension = [](const Tbx_Axis& a) {
        return a.LineAttr().Visible() ? int(a.LineAttr().Width()) : 0;
    };
    FTopAxis.DrawLine(c, 0, extension(FRightAxis));
    FRightAxis.DrawLine(c, extension(FBottomAxis), 0);
    FBottomAxis.DrawLine(c, extension(FLeftAxis), 0);
    FLeftAxis.DrawLine(c, 0, extension(FTopAxis));

    c.setPen(QPen(palette().color(QPalette::WindowText), 0, Qt::SolidLine));
    c.setFont(font());
    for (Tbx_Axis* axis : {&FTopAxis, &FRightAxis, &FLeftAxis, &FBottomAxis})
        axis->DrawTicks(c);

    if (FBottomAxis.HasCaption()) {
        QFont bold = c.font();
        bold.setBold(true);
        c.setFont(bold);
        const int w = TextWidth(c, FBottomAxis.Caption());
        // The text is centred on the field, not on the plot: Left 50, Right 450 and a width of 100
        // make it start at 200.
        TextOut(c, (FieldRect.Left + FieldRect.Right - w) / 2, DrawHeight - FBottomAxis.Margin(),
                FBottomAxis.Caption());
    }
    if (FTopAxis.HasCaption()) {
        const int w = TextWidth(c, FTopAxis.Caption());
        TextOut(c, (FieldRect.Left + FieldRect.Right - w) / 2,
                FTopAxis.Margin() - TextHeight(c, QStringLiteral("8")) - 1, FTopAxis.Caption());
    }
    if (FLeftAxis.HasCaption() || FRightAxis.HasCaption()) {
        c.setFont(FRotatedFont);
        // Text that runs upwards from (X, Y): its cell's top faces left.
        const auto upwards = [&](int X, int Y, const QString& Text) {
            c.save();
            // Moving the origin before the turn makes (X, Y) the pivot; in the other order the
            // shift itself would be turned.
            c.translate(X, Y);
            c.rotate(-90);
            TextOut(c, 0, 0, Text);
            c.restore();
        };
        const int h = TextHeight(c, QStringLiteral("8"));
        // Text running upwards starts at its lower end, so its width is added: Top 20, Bottom 320
        // and a width of 100 give a start at 220 and an end at 120.
        if (FLeftAxis.HasCaption())
            upwards(FLeftAxis.Margin() - h - 1,
                    (FieldRect.Top + FieldRect.Bottom + TextWidth(c, FLeftAxis.Caption())) / 2,
                    FLeftAxis.Caption());
        if (FRightAxis.HasCaption())
            upwards(DrawWidth - FRightAxis.Margin(),
                    (FieldRect.Top + FieldRect.Bottom + TextWidth(c, FRightAxis.Caption())) / 2,
                    FRightAxis.Caption());
    }
}

// DrawFrame draws the border, and it is drawn again after OnDrawEnd, whose handler is not clipped
// to the field and can paint over the edge.
void Tbx_XYPlot::DrawBorder() {
    QPainter& c = *DrawCanvas;
    const int w = DrawWidth, h = DrawHeight;
    const QColor face = ToQColor(FColor);
    const QColor light = ToQColor(clBtnHighlight);
    const QColor shadow = ToQColor(clBtnShadow);
    const QColor black = Qt::black;
    c.setBrush(Qt::NoBrush);
    c.setCompositionMode(QPainter::CompositionMode_SourceOver);
    switch (FBorderStyle) {
    case bs_None:
        Ring(c, w, h, 0, face, face);
        Ring(c, w, h, 1, face, face);
        break;
    case bs_Raised:
        Ring(c, w, h, 0, light, shadow);
        // The inner ring in the plot's colour covers what a two-pixel style may have left in the
        // buffer.
        Ring(c, w, h, 1, face, face);
        break;
    case bs_Lowered:
        Ring(c, w, h, 0, shadow, light);
        Ring(c, w, h, 1, face, face);
        break;
    case bs_Gutter:
        // An etched line: a light rectangle one pixel right and down, a shadow one a pixel smaller.
        c.setPen(QPen(light, 0));
        DrawRectangle(c, 1, 1, w, h);
        c.setPen(QPen(shadow, 0));
        DrawRectangle(c, 0, 0, w - 1, h - 1);
        break;
    case bs_BlackRect:
        Ring(c, w, h, 0, black, black);
        Ring(c, w, h, 1, face, face);
        break;
    case bs_BoldRect:
        Ring(c, w, h, 0, black, black);
        Ring(c, w, h, 1, black, black);
        break;
    case bs_FocusRect:
        // Opaque mode fills the gaps between the dots with white. It is switched off again so that
        // later text and dotted lines get no white backing.
        c.setBackgroundMode(Qt::OpaqueMode);
        c.setBackground(Qt::white);
        c.setPen(QPen(black, 0, Qt::DotLine));
        DrawRectangle(c, 0, 0, w, h);
        DrawRectangle(c, 1, 1, w - 1, h - 1);
        c.setBackgroundMode(Qt::TransparentMode);
        break;
    }
}

void Tbx_XYPlot::DrawFieldAndGrid() {
    QPainter& c = *DrawCanvas;
    if (FFieldColor != clNone)
        c.fillRect(FieldRect.ToQRect(), ToQColor(FFieldColor));
    // The handler draws after the fill and before the grid, so its picture lies beneath grid,
    // markers and series.
    DoFieldDraw();
    c.setBrush(Qt::NoBrush);
    for (Tbx_Axis* axis : {&FLeftAxis, &FBottomAxis, &FRightAxis, &FTopAxis}) {
        if (!axis->GridAttr().Visible() || axis->TicksCount() == 0)
            continue;
        axis->GridAttr().SetPen(c);
        // A vertical axis gives horizontal grid lines. With Top 10 and Bottom 110, ticks from 11
        // to 108 get one.
        const bool vertical = axis->GetFlag(sfVertical);
        for (int i = 0; i < axis->TicksCount(); ++i) {
            const int p = axis->TickPixel(i);
            // Ticks on the field's edges get no grid line. The pen leaves out a line's end point.
            if (vertical && FieldRect.Top < p && p < FieldRect.Bottom - 1)
                c.drawLine(FieldRect.Left, p, FieldRect.Right, p);
            else if (!vertical && FieldRect.Left < p && p < FieldRect.Right - 1)
                c.drawLine(p, FieldRect.Top, p, FieldRect.Bottom);
        }
    }
}

void Tbx_XYPlot::DrawField() {
    QPainter& c = *DrawCanvas;
    // The existing clip is read before it is changed. The field is intersected with it, so drawing
    // stays within the area the canvas was limited to, and the guard puts it back on every way
    // out.
    const bool clipped = c.hasClipping();
    const QRegion clip = c.clipRegion();
    c.setClipRect(FieldRect.ToQRect(), clipped ? Qt::IntersectClip : Qt::ReplaceClip);
    const auto restore = qScopeGuard([&] {
        if (clipped)
            c.setClipRegion(clip);
        else
            c.setClipping(false);
    });
    DrawFieldAndGrid();
    // Later items cover earlier ones: markers of the first list lie under the series, those of the
    // second on top.
    for (Tbx_PlotMarker* m : FMarkersBefore)
        if (m->Visible())
            m->Draw();
    for (Tbx_DataSeries* s : FSeriesList)
        if (s->Active())
            s->Draw();
    for (Tbx_PlotMarker* m : FMarkersAfter)
        if (m->Visible())
            m->Draw();
}

void Tbx_XYPlot::DrawAll() {
    PrepareCanvas();
    // The text is measured on the canvas in use, so another device gets a layout that fits its own
    // font metrics.
    if (!FLayoutValid)
        CalcLayout(TextWidth(*DrawCanvas, QStringLiteral("0")), DrawCanvas->fontMetrics().height());
    DrawFrame();
    DrawField();
    DoDrawEnd();
    DrawBorder();
}

void Tbx_XYPlot::DoFieldDraw() {
    if (OnFieldDraw)
        OnFieldDraw(this);
}

void Tbx_XYPlot::DoDrawEnd() {
    if (OnDrawEnd)
        OnDrawEnd(this);
}

void Tbx_XYPlot::paintEvent(QPaintEvent*) {
    QPainter window(this);
    DrawWidth = width();
    DrawHeight = height();
    // The drawing methods reach the painter through DrawCanvas, which is set only while painting;
    // the guard clears it before the painter ends.
    DrawCanvas = &window;
    const auto back = qScopeGuard([&] { DrawCanvas = nullptr; });
    if (FBuffer) {
        if (FBuffer->Width != DrawWidth || FBuffer->Height != DrawHeight) {
            FBuffer->SetSize(DrawWidth, DrawHeight);
            FLayoutValid = FFrameValid = FFieldValid = false;
        }
    }
    if (FBuffer && FBuffer->IsValid()) {
        {
            // The inner block ends this painter before the image is copied to the window. The
            // guard below, declared later, runs first, so DrawCanvas is back on the window by
            // then.
            QPainter buffer(&FBuffer->Image);
            DrawCanvas = &buffer;
            const auto toWindow = qScopeGuard([&] { DrawCanvas = &window; });
            PrepareCanvas();
            if (!FLayoutValid)
                CalcLayout(TextWidth(buffer, QStringLiteral("0")), buffer.fontMetrics().height());
            // Frame and field are redrawn only after their flags were cleared, while OnDrawEnd and
            // the border run at each paint.
            if (!FFrameValid) {
                DrawFrame();
                FFrameValid = true;
            }
            if (!FFieldValid) {
                DrawField();
                FFieldValid = true;
            }
            DoDrawEnd();
            DrawBorder();
        }
        window.drawImage(0, 0, FBuffer->Image);
    } else {
        // No buffer, or no memory for one: straight onto the window.
        DrawAll();
    }
    // Overlays go onto the window and not into the buffer: they invert pixels, so each paint has
    // to start from the picture without them.
    DrawOverlays(window);
}

// Paints the whole plot at a size of its own, past the buffer and its flags. A side of 9 pixels or
// less is refused, 10 is accepted.
void Tbx_XYPlot::DrawToCanvas(QPainter* Canvas, int W, int H) {
    if (!Canvas || W <= 9 || H <= 9)
        return;
    QPainter* own = DrawCanvas;
    const auto restore = qScopeGuard([&] {
        // The layout now fits W and H, so it is dropped here as well; otherwise the next paint of
        // the widget would use it.
        FLayoutValid = false;
        DrawCanvas = own;
        DrawWidth = width();
        DrawHeight = height();
    });
    DrawCanvas = Canvas;
    DrawWidth = W;
    DrawHeight = H;
    FLayoutValid = false;
    Canvas->save();
    const auto state = qScopeGuard([&] { Canvas->restore(); });
    DrawAll();
}

// Draws everything at once, without reading or setting FFrameValid and FFieldValid.
void Tbx_XYPlot::UpdateBuffer() {
    if (!FBuffer)
        return;
    FBuffer->SetSize(width(), height());
    if (!FBuffer->IsValid())
        return;
    QPainter buffer(&FBuffer->Image);
    DrawToCanvas(&buffer, width(), height());
}

void Tbx_XYPlot::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    Invalidate();
}

void Tbx_XYPlot::changeEvent(QEvent* Event) {
    if (Event->type() == QEvent::FontChange) {
        // Label sizes follow the font, so the layout goes stale, and with it both parts drawn from
        // it.
        FLayoutValid = FFrameValid = FFieldValid = false;
        CreateRotatedFont();
    } else if (Event->type() == QEvent::PaletteChange) {
        // New colours clear none of the flags, so the next paint would copy the old picture if the
        // buffer were not redrawn here.
        UpdateBuffer();
    }
    QWidget::changeEvent(Event);
}
