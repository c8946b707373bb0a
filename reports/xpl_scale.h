#pragma once

// The numeric scale of the plot: maps values to pixels along a line and chooses, labels and draws its
// tick marks. Everything that depends on the range, the line or the ticks is recomputed when one of them
// changes, so painting only reads arrays.

#include "reports/xpl_misc.h"

#include <QString>
#include <array>
#include <functional>

class QPainter;
class QPen;

class Tbx_CustomLineAttr {
public:
    virtual ~Tbx_CustomLineAttr() = default;

    // Copies the four values without notifying.
    virtual void Assign(const Tbx_CustomLineAttr& Source);
    // Calls OnChange when it is set.
    virtual void Changed();

    TColor Color() const { return FColor; }
    Qt::PenStyle Style() const { return FStyle; }
    quint16 Width() const { return FWidth; }
    bool Visible() const { return FVisible; }
    // Each setter notifies, also when the value stays.
    void SetColor(TColor Value);
    void SetStyle(Qt::PenStyle Value);
    void SetWidth(quint16 Value);
    void SetVisible(bool Value);

    QPen Pen() const;
    void SetPen(QPainter& Canvas) const;
    bool IsEqual(const Tbx_CustomLineAttr& Other) const;

    std::function<void(Tbx_CustomLineAttr*)> OnChange;

protected:
    TColor FColor = clBlack;
    Qt::PenStyle FStyle = Qt::SolidLine;
    quint16 FWidth = 1;
    bool FVisible = true;
};

class Tbx_LineAttr : public Tbx_CustomLineAttr {};

// Bits of Tbx_Scale's flag set.
enum TScaleFlag {
    sfVertical = 0,
    sfInversed = 1,
    sfNoTickLines = 3,
    sfNoTicksLabel = 4,
    sfFarSide = 5, // marks and labels right of a vertical line, above a horizontal one
    sfAutoMin = 6,
    sfAutoMax = 7,
    sfLabelAsDateTime = 8,
    sfTicksEven = 9, // spread evenly instead of on multiples of the tick grain
};

class Tbx_Scale {
public:
    static constexpr int MaxTicks = 31;
    static constexpr int PixelLimit = 16383;

    explicit Tbx_Scale(quint32 Flags);
    Tbx_Scale(const Tbx_Scale&) = delete;
    Tbx_Scale& operator=(const Tbx_Scale&) = delete;
    virtual ~Tbx_Scale() = default;

    // The range from two values in any order; an empty range is widened.
    void SetMinMax(double A, double B);
    void SetLinePos(int X, int Y, int Length);
    // Moves the range (panning); the span stays.
    void Shift(bool ByPixels, double PixelDelta, double ValueDelta);
    void ShiftByPixels(int Pixels) { Shift(true, Pixels, 0); }

    int ValueToPixel(double V) const;
    double PixelToValue(int P) const;
    double GetTickValue(int I) const;
    virtual void GetTickLabel(int I, QString& S);
    QString TickLabel(int I);

    // Space needs of the plot's layout.
    int GetLabelsExtent(int CharWidth, int TextHeight);
    int GetStartOverhang(int CharWidth, int TextHeight);
    int GetEndOverhang(int CharWidth, int TextHeight);

    void DrawLine(QPainter& Canvas, int StartExtension, int EndExtension) const;
    // With the canvas's current pen and font.
    void DrawTicks(QPainter& Canvas);

    bool GetFlag(int Index) const { return (FSFlags >> Index) & 1u; }
    void SetFlag(int Index, bool Value);
    bool GetNotFlag(int Index) const { return !GetFlag(Index); }
    void SetNotFlag(int Index, bool Value) { SetFlag(Index, !Value); }
    virtual void FlagChanged(int Index, bool Value);

    bool Inversed() const { return GetFlag(sfInversed); }
    void SetInversed(bool V) { SetFlag(sfInversed, V); }
    bool NoTicksLabel() const { return GetFlag(sfNoTicksLabel); }
    void SetNoTicksLabel(bool V) { SetFlag(sfNoTicksLabel, V); }
    bool TicksAdjusted() const { return GetNotFlag(sfTicksEven); }
    void SetTicksAdjusted(bool V) { SetNotFlag(sfTicksEven, V); }
    bool TicksLines() const { return GetNotFlag(sfNoTickLines); }
    void SetTicksLines(bool V) { SetNotFlag(sfNoTickLines, V); }

    double Min() const { return FMin; }
    double Max() const { return FMax; }
    double Span() const { return FSpan; }
    double Factor() const { return FFactor; }
    double TickFirst() const { return FTickFirst; }
    double TickLast() const { return FTickLast; }
    int TickStep() const { return FTickStep; }
    // The ticks of the last calculation, which may differ from the number asked for.
    int TicksCount() const { return FActualTicks; }
    int TickPixel(int I) const { return FTickPixels[I]; }
    int PixelOrigin() const { return FPixelOrigin; }
    double OriginValue() const { return FOriginValue; }
    double PixelFactor() const { return FPixelFactor; }
    quint32 SFlags() const { return FSFlags; }
    int LineX() const { return FLineX; }
    int LineY() const { return FLineY; }
    int LineLength() const { return FLineLength; }
    const QString& LabelFormat() const { return FLabelFormat; }
    Tbx_LineAttr& LineAttr() { return FLineAttr; }
    const Tbx_LineAttr& LineAttr() const { return FLineAttr; }

protected:
    bool Vertical() const { return GetFlag(sfVertical); }
    bool EvenTicks() const { return GetFlag(sfNoTicksLabel) || GetFlag(sfTicksEven); }
    void CalcPixelFactor();
    void CalcTicks();
    void CalcTickPixels();
    // Values in scaled units (value × Factor) and back, through exact powers of ten.
    double ToScaled(double V) const { return FScaleUp ? V * FPower : V / FPower; }
    double FromScaled(double S) const { return FScaleUp ? S / FPower : S * FPower; }

    double FTickFirst = 0;
    double FTickLast = 0;
    double FFactor = 1;
    int FTickStep = 1;
    int FActualTicks = 0;
    int FPixelOrigin = 0;
    double FOriginValue = 0;
    double FPixelFactor = 1;
    quint32 FSFlags = 0;
    int FLineX = 10;
    int FLineY = 30;
    int FLineLength = 25;
    int FTicksCount = 5;
    QString FLabelFormat = QStringLiteral("###0.##");
    Tbx_LineAttr FLineAttr;
    double FMin = 0;
    double FMax = 10;
    double FSpan = 10;
    std::array<qint16, MaxTicks + 1> FTickPixels{};
    std::array<double, MaxTicks> FTickValues{};

private:
    double FPower = 1; // Factor is FPower (FScaleUp) or 1 / FPower
    bool FScaleUp = true;
};

// The formats of tick labels: numbers with "0", "#", "." and "," ("###0.##", "0.00"), dates and times
// (days since 30 December 1899) with d, m, y, h, n and s ("dd.mm.yyyy hh:nn").
QString FormatFloat(const QString& Format, double Value);
QString FormatDateTime(const QString& Format, double Value);
