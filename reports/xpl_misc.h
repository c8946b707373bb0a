#pragma once

// Small pieces the plot units share: colours as class-library numbers, rectangles with exclusive right
// and bottom edges, text placed by its top-left corner, and the off-screen surface.

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

// 0x00BBGGRR, or a system colour (0xFF0000nn), or clNone.
using TColor = quint32;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBtnFace = 0xFF00000F;
inline constexpr TColor clBtnShadow = 0xFF000010;
inline constexpr TColor clBtnHighlight = 0xFF000014;

// System colours come from the application's palette.
QColor ToQColor(TColor Color);

// Left and top inside, right and bottom outside.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    // The pixels the rectangle covers.
    QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
    bool operator==(const TRect&) const = default;
};

// Text with its cell's top-left corner at (X, Y).
void TextOut(QPainter& Canvas, int X, int Y, const QString& Text);
int TextWidth(QPainter& Canvas, const QString& Text);
int TextHeight(QPainter& Canvas, const QString& Text);
// Outline with the current pen and fill with the current brush, right and bottom edges exclusive.
void DrawRectangle(QPainter& Canvas, int Left, int Top, int Right, int Bottom);
void DrawEllipse(QPainter& Canvas, int Left, int Top, int Right, int Bottom);
// Filled with the brush, outlined with the pen through every vertex.
void DrawPolygon(QPainter& Canvas, const QPoint* Points, int Count);

// Paints one small picture at many pixels of a canvas, as the same drawing at each of them would: straight
// into the pixels when the canvas is an image without transformation and with a rectangular clip, through
// the painter otherwise. The picture's pixels must be opaque or clear.
class TStamp {
public:
    TStamp(QPainter& Canvas, const QImage& Picture, QPoint Origin);
    // Origin of the picture at (X, Y).
    void Paint(int X, int Y);

private:
    // A row's stretch of opaque pixels of the picture, relative to the origin.
    struct TRun {
        int Y, Left, Right; // Right inclusive
        const QRgb* Pixels;
    };

    QPainter& Canvas;
    QImage Picture; // ARGB32 premultiplied
    QPoint Origin;
    QList<TRun> Runs;
    uchar* Target = nullptr; // the first pixel row of the image, set for the direct way
    qsizetype Stride = 0;
    QRect Clip;   // in the target's pixels
    QPoint Shift; // logical to target pixels
};

// An off-screen surface; without memory for its size it is not valid.
class Tbx_MemBitmap {
public:
    Tbx_MemBitmap(int W, int H);
    void SetSize(int W, int H);
    bool IsValid() const { return !Image.isNull(); }

    QImage Image;
    int Width;
    int Height;

private:
    void CreateHandles();
};
