/*
 * Wraps QPainter for the plot: looks up or unpacks colours, draws text and shapes by half-open
 * rectangles, and allocates off-screen images. A stamp works in two stages: the constructor
 * examines the canvas once and cuts the picture into opaque runs, then painting copies the runs or
 * goes through the painter when the canvas did not qualify. The canvas's transform and clip must
 * therefore stay unchanged while a stamp is in use.
 */
#include "reports/xpl_misc.h"

#include "platform/ui/Colors.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QRegion>
#include <QTransform>
#include <algorithm>

QColor ToQColor(TColor Color) {
    switch (Color) {
    case clBtnFace:
        return QGuiApplication::palette().color(QPalette::Button);
    case clBtnShadow:
        return QGuiApplication::palette().color(QPalette::Dark);
    case clBtnHighlight:
        return QGuiApplication::palette().color(QPalette::Light);
    default:
        // The mask drops the top byte, so clNone arrives here as 0xFFFFFF, the same as clWhite.
        return ui::colorFromBgr(Color & 0xFFFFFF);
    }
}

void TextOut(QPainter& Canvas, int X, int Y, const QString& Text) {
    // drawText expects the baseline, so the ascent leads down to it from the cell's top.
    Canvas.drawText(X, Y + Canvas.fontMetrics().ascent(), Text);
}

int TextWidth(QPainter& Canvas, const QString& Text) {
    return Canvas.fontMetrics().horizontalAdvance(Text);
}

int TextHeight(QPainter& Canvas, const QString&) {
    return Canvas.fontMetrics().height();
}

// A cosmetic pen's outline of QRect(x, y, w, h) covers x .. x + w; a fill without pen covers x .. x + w - 1.
static QRect OutlineRect(QPainter& Canvas, int Left, int Top, int Right, int Bottom) {
    // With Left 2 and Right 6, a pen gets width 3 and no pen width 4; both cover pixels 2 to 5.
    const int shrink = Canvas.pen().style() == Qt::NoPen ? 0 : 1;
    return QRect(Left, Top, Right - Left - shrink, Bottom - Top - shrink);
}

void DrawRectangle(QPainter& Canvas, int Left, int Top, int Right, int Bottom) {
    Canvas.drawRect(OutlineRect(Canvas, Left, Top, Right, Bottom));
}

void DrawEllipse(QPainter& Canvas, int Left, int Top, int Right, int Bottom) {
    Canvas.drawEllipse(OutlineRect(Canvas, Left, Top, Right, Bottom));
}

void DrawPolygon(QPainter& Canvas, const QPoint* Points, int Count) {
    // The fill alone, then the outline drawn as lines: a stroked polygon loses pixels on some edges.
    const QPen pen = Canvas.pen();
    Canvas.setPen(Qt::NoPen);
    Canvas.drawPolygon(Points, Count);
    Canvas.setPen(pen);
    if (pen.style() == Qt::NoPen)
        return;
    for (int i = 0; i < Count; ++i)
        Canvas.drawLine(Points[i], Points[(i + 1) % Count]);
}

// Each early return leaves Target null, which makes Paint use the painter.
TStamp::TStamp(QPainter& Canvas, const QImage& Picture, QPoint Origin)
    : Canvas(Canvas), Picture(Picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)), Origin(Origin) {
    QPaintDevice* device = Canvas.device();
    if (!device || device->devType() != QInternal::Image)
        return;
    auto* image = static_cast<QImage*>(device);
    // Both formats hold an opaque pixel as the same 32 bits, so it can be copied without
    // conversion.
    if (image->format() != QImage::Format_RGB32 && image->format() != QImage::Format_ARGB32_Premultiplied)
        return;
    const QTransform t = Canvas.deviceTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != int(t.dx()) || t.dy() != int(t.dy()))
        return;
    if (Canvas.compositionMode() != QPainter::CompositionMode_SourceOver)
        return;
    Shift = QPoint(int(t.dx()), int(t.dy()));
    Clip = image->rect();
    if (Canvas.hasClipping()) {
        const QRegion clip = Canvas.clipRegion();
        if (clip.rectCount() != 1)
            return;
        // clipRegion is in logical coordinates, the image's rectangle in pixels.
        Clip &= clip.boundingRect().translated(Shift);
    }
    for (int y = 0; y < this->Picture.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(this->Picture.constScanLine(y));
        for (int x = 0; x < this->Picture.width();) {
            if (qAlpha(row[x]) == 0) {
                ++x;
                continue;
            }
            const int left = x;
            while (x < this->Picture.width() && qAlpha(row[x]) != 0)
                ++x;
            // With Origin.x() at 1, a row of clear, opaque, opaque, clear gives Left 0 and Right
            // 1. Pixels points into the converted member, not the parameter, and so stays valid
            // with the stamp.
            Runs.append({y - Origin.y(), left - Origin.x(), x - 1 - Origin.x(), row + left});
        }
    }
    Stride = image->bytesPerLine();
    Target = image->bits();
}

void TStamp::Paint(int X, int Y) {
    if (!Target) {
        Canvas.drawImage(X - Origin.x(), Y - Origin.y(), Picture);
        return;
    }
    X += Shift.x();
    Y += Shift.y();
    for (const TRun& run : Runs) {
        const int y = Y + run.Y;
        if (y < Clip.top() || y > Clip.bottom())
            continue;
        const int left = std::max(X + run.Left, Clip.left());
        const int right = std::min(X + run.Right, Clip.right());
        if (left > right)
            continue;
        auto* to = reinterpret_cast<QRgb*>(Target + y * Stride);
        // Runs are a few pixels long: a plain loop beats a call to copy them.
        const QRgb* from = run.Pixels - (X + run.Left);
        // from is offset so that both rows share one column index, also when the clip cuts off the
        // run's start.
        for (int x = left; x <= right; ++x)
            to[x] = from[x];
    }
}

Tbx_MemBitmap::Tbx_MemBitmap(int W, int H) : Width(W), Height(H) {
    CreateHandles();
}

void Tbx_MemBitmap::SetSize(int W, int H) {
    // The old image is let go first, so that it and the new one need not fit in memory together.
    Image = QImage();
    Width = W;
    Height = H;
    CreateHandles();
}

// Width and Height keep the requested size even when no image results; a new image's pixels are
// not initialised.
void Tbx_MemBitmap::CreateHandles() {
    // A zero size, or one the memory cannot hold, leaves the image null.
    if (Width > 0 && Height > 0)
        Image = QImage(Width, Height, QImage::Format_RGB32);
}
