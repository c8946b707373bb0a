/*
 * Turns a value range and a line on the canvas into a linear mapping and a set of ticks, and
 * formats the tick labels. Setting the range derives the power of ten, the pixel factor, the tick
 * values and their pixels, in that order, as each step reads the ones before. Setting the line
 * redoes just the pixel part, and panning moves the existing ticks along with the range. Drawing
 * and the layout measurements read the stored results, and labels are formatted anew at each
 * request.
 */
#include "reports/xpl_scale.h"

#include "core/UBXUtilities.h"

#include <QDateTime>
#include <QLocale>
#include <QPainter>
#include <QPen>
#include <QRegularExpression>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

// --- line attributes

void Tbx_CustomLineAttr::Assign(const Tbx_CustomLineAttr& Source) {
    // OnChange is not copied: the target keeps its own listener.
    FColor = Source.FColor;
    FStyle = Source.FStyle;
    FWidth = Source.FWidth;
    FVisible = Source.FVisible;
}

void Tbx_CustomLineAttr::Changed() {
    if (OnChange)
        OnChange(this);
}

void Tbx_CustomLineAttr::SetColor(TColor Value) {
    FColor = Value;
    Changed();
}
void Tbx_CustomLineAttr::SetStyle(Qt::PenStyle Value) {
    FStyle = Value;
    Changed();
}
void Tbx_CustomLineAttr::SetWidth(quint16 Value) {
    FWidth = Value;
    Changed();
}
void Tbx_CustomLineAttr::SetVisible(bool Value) {
    FVisible = Value;
    Changed();
}

QPen Tbx_CustomLineAttr::Pen() const {
    // Width 0 is Qt's one-pixel pen; a flat cap leaves out a line's end point, as the next segment
    // starts there.
    QPen pen(ToQColor(FColor), FWidth <= 1 ? 0 : FWidth, FStyle);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

void Tbx_CustomLineAttr::SetPen(QPainter& Canvas) const {
    // Resets whatever mode an earlier drawing left on the canvas, so that the pen's colour comes
    // out as set.
    Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    Canvas.setPen(Pen());
}

// Compares what affects the drawing; OnChange does not count.
bool Tbx_CustomLineAttr::IsEqual(const Tbx_CustomLineAttr& Other) const {
    return FColor == Other.FColor && FStyle == Other.FStyle && FWidth == Other.FWidth &&
           FVisible == Other.FVisible;
}

// --- the scale

namespace {

// Values the arithmetic below can carry without overflowing; NaN counts as 0.
double Finite(double V) {
    if (std::isnan(V))
        return 0;
    // Infinities end at the limits too. The difference of two such values is at most 2e300, still
    // within a double.
    return std::clamp(V, -1e300, 1e300);
}

// Fractional part with the sign of the value.
double Frac(double V) {
    // For example -2.25 gives -0.25; Shift relies on the sign to tell on which side of the origin
    // a tick lies.
    return V - std::trunc(V);
}

// Scaled values are whole numbers give or take the rounding of the last digit.
double CeilScaled(double V) {
    // The tolerance is 1e-9 up to a magnitude of a million and grows with the value beyond.
    // 30.0000000001 thus gives 30, not 31, and a tick on the range's edge is not lost.
    return std::ceil(V - 1e-9 * std::max(1.0, std::fabs(V) * 1e-6));
}
double FloorScaled(double V) {
    return std::floor(V + 1e-9 * std::max(1.0, std::fabs(V) * 1e-6));
}

int TicksFrom(double Count) {
    // Written as a negation so that NaN gives no ticks either; the upper limit is the size of the
    // tick array.
    if (!(Count > 0))
        return 0;
    return int(std::min<double>(Count, Tbx_Scale::MaxTicks));
}

} // namespace

Tbx_Scale::Tbx_Scale(quint32 Flags) : FSFlags(Flags) {
    // Fills the derived fields from the default line and tick count, so a new scale can be used at
    // once.
    SetMinMax(0, 10);
}

void Tbx_Scale::SetMinMax(double A, double B) {
    A = Finite(A);
    B = Finite(B);
    FMin = std::min(A, B);
    FMax = std::max(A, B);
    // A range too narrow for the arithmetic counts as empty.
    if (FMax - FMin < 1e-250 || FMax - FMin <= std::fabs(FMax) * 1e-14) {
        const double v = FMin;
        // A lone 5 becomes 5 .. 6, a lone 200 becomes 198 .. 220.
        if (std::fabs(v) < 10) {
            FMax = v + 1;
            FMin = v;
        } else {
            FMax = v + std::fabs(v) * 0.1;
            FMin = FMax - std::fabs(FMax) * 0.1;
        }
    }
    FSpan = FMax - FMin;
    // Brings the span to between 10 and 100 scaled units, so that whole units make a usable tick
    // grain. A span of 0.25 has k = -1 and power 100, hence 25 units; a span of 4250 has k = 3 and
    // power 100, hence 42.5.
    const int k = int(std::floor(std::log10(FSpan)));
    // The exponent is kept at zero or above, and small ranges multiply by the power: 100 is exact
    // in a double, 0.01 is not.
    FScaleUp = k <= 0;
    FPower = std::pow(10.0, FScaleUp ? 1 - k : k - 1);
    FFactor = FScaleUp ? FPower : 1 / FPower;
    // The outermost whole units inside the range: 3.7 .. 46.2 gives 4 and 46.
    FTickFirst = CeilScaled(ToScaled(FMin));
    FTickLast = FloorScaled(ToScaled(FMax));
    CalcPixelFactor();
    CalcTicks();
    CalcTickPixels();
}

void Tbx_Scale::SetLinePos(int X, int Y, int Length) {
    if (X == FLineX && Y == FLineY && Length == FLineLength)
        return;
    FLineX = X;
    FLineY = Y;
    // The length must not be zero: the pixel factor is a divisor in Shift and PixelToValue.
    FLineLength = Length == 0 ? 1 : std::abs(Length);
    CalcPixelFactor();
    CalcTickPixels();
}

// The origin is the line's start, its left or bottom end, and holds the maximum when inversed.
// Pixel rows grow downwards, so a vertical line turns the factor's sign. With 0 .. 10 on 25
// pixels, value 4 lies at 10 + 4 * 2.5 = 20 on a horizontal line from 10, and at 30 - 4 * 2.5 = 20
// on a vertical one from 30.
void Tbx_Scale::CalcPixelFactor() {
    if (Inversed()) {
        FPixelFactor = -FLineLength / FSpan;
        FOriginValue = FMax;
    } else {
        FPixelFactor = FLineLength / FSpan;
        FOriginValue = FMin;
    }
    if (Vertical()) {
        FPixelOrigin = FLineY;
        FPixelFactor = -FPixelFactor;
    } else {
        FPixelOrigin = FLineX;
    }
}

void Tbx_Scale::CalcTicks() {
    FActualTicks = FTicksCount;
    if (FTicksCount == 0)
        return;
    if (EvenTicks()) {
        // Even ticks are stored as fractions of the line, 0 at its start and 1 at its end, not as
        // values. A single tick sits at 0, and the divisor 1 avoids 0 / 0.
        const double divisor = FTicksCount == 1 ? 1 : FTicksCount - 1;
        for (int i = 0; i < FActualTicks; ++i)
            FTickValues[i] = i / divisor;
        return;
    }
    const qint64 n = qint64(std::llround(std::clamp(FTickLast - FTickFirst, -1e9, 1e9)));
    if (FTicksCount == 1) {
        // A lone tick takes the whole stretch as its step, which Shift uses to find the next one.
        FTickStep = int(std::clamp<qint64>(n, 1, 1000000000));
        FActualTicks = n >= 0 ? 1 : 0;
    } else {
        // The division rounds down, so more ticks than asked for may result: 0 .. 10 with five
        // wanted has n = 10, step 10 / 4 = 2 and six ticks, 0 to 10. The step is at least 1, as
        // ticks lie on whole scaled units.
        FTickStep = int(std::clamp<qint64>(n / (FTicksCount - 1), 1, 1000000000));
        FActualTicks = TicksFrom(double(n / FTickStep + 1));
    }
    for (int i = 0; i < FActualTicks; ++i)
        FTickValues[i] =
            FromScaled(Inversed() ? FTickLast - double(i) * FTickStep : FTickFirst + double(i) * FTickStep);
}

void Tbx_Scale::CalcTickPixels() {
    for (int i = 0; i < FActualTicks; ++i) {
        if (EvenTicks()) {
            // The fraction is measured from the line's start, so the direction of the values plays
            // no part.
            const int r = int(std::lround(FLineLength * FTickValues[i]));
            FTickPixels[i] = qint16(Vertical() ? FPixelOrigin - r : FPixelOrigin + r);
        } else {
            // ValueToPixel stays within PixelLimit, which fits the 16 bits.
            FTickPixels[i] = qint16(ValueToPixel(FTickValues[i]));
        }
    }
}

// Both deltas are needed below: the value moves the range, the pixels move evenly spread ticks.
void Tbx_Scale::Shift(bool ByPixels, double PixelDelta, double ValueDelta) {
    if (ByPixels)
        ValueDelta = PixelDelta / FPixelFactor;
    else
        PixelDelta = ValueDelta * FPixelFactor;
    if (ValueDelta == 0 || !std::isfinite(ValueDelta))
        return;
    FMin = Finite(FMin + ValueDelta);
    // The span is taken over, not recomputed, so the pixel factor and the power of ten stay valid
    // and repeated panning does not change the zoom.
    FMax = FMin + FSpan;
    FOriginValue = Inversed() ? FMax : FMin;
    FTickFirst = CeilScaled(ToScaled(FMin));
    FTickLast = FloorScaled(ToScaled(FMax));
    if (FTicksCount == 0) {
        FActualTicks = 0;
    } else if (std::fabs(ValueDelta) > FSpan) {
        // Beyond a whole span none of the old ticks stays in view, so they are chosen afresh.
        CalcTicks();
    } else if (!EvenTicks()) {
        const double origin = ToScaled(FOriginValue);
        // The distance from the new origin to an old tick, in steps; its fraction places the new
        // first tick so that ticks keep their values while the field moves. For 0 .. 10 with step
        // 2 moved by 3, (0 - 3) / 2 = -1.5 leaves -0.5, raised to 0.5. The ticks then start at 3 +
        // 0.5 * 2 = 4 and run to 12.
        double f = Frac((ToScaled(FTickValues[0]) - origin) / FTickStep);
        if (!Inversed()) {
            if (f < 0)
                f += 1;
            const double b = origin + f * FTickStep;
            FActualTicks = TicksFrom(std::trunc((ToScaled(FMax) - b) / FTickStep) + 1);
            for (int i = 0; i < FActualTicks; ++i)
                FTickValues[i] = FromScaled(b + double(i) * FTickStep);
        } else {
            // The mirror case: ticks run down from the maximum, so the fraction must be zero or
            // negative. The same move with 10 as first tick gives -0.5 and starts at 13 - 1 = 12.
            if (f > 0)
                f -= 1;
            const double b = origin + f * FTickStep;
            FActualTicks = TicksFrom(std::trunc((b - ToScaled(FMin)) / FTickStep) + 1);
            for (int i = 0; i < FActualTicks; ++i)
                FTickValues[i] = FromScaled(b - double(i) * FTickStep);
        }
    } else {
        const double s = FTicksCount == 1 ? 1.0 : 1.0 / (FTicksCount - 1);
        if (Vertical())
            PixelDelta = -PixelDelta;
        // The same in pixels along the line. On 100 pixels with five ticks, a move by 30 gives -30
        // / 25 = -1.2, so f is 0.8. Four ticks remain, at 20, 45, 70 and 95.
        double f = Frac((FLineLength * FTickValues[0] - PixelDelta) / (FLineLength * s));
        if (f < 0)
            f += 1;
        FActualTicks = TicksFrom(std::trunc(1 / s - f) + 1);
        for (int i = 0; i < FActualTicks; ++i)
            FTickValues[i] = i * s + f * s;
    }
    CalcTickPixels();
}

int Tbx_Scale::ValueToPixel(double V) const {
    const double p = (V - FOriginValue) * FPixelFactor + FPixelOrigin;
    // NaN needs its own test, as it fails each comparison. The limits also keep the conversion to
    // int in range.
    if (std::isnan(p) || p > PixelLimit)
        return PixelLimit;
    if (p < -PixelLimit)
        return -PixelLimit;
    // Half away from zero, without a library call: this runs for every point of every series.
    return int(p < 0 ? p - 0.5 : p + 0.5);
}

// Inverse of ValueToPixel apart from rounding; pixels off the line give values outside the range.
double Tbx_Scale::PixelToValue(int P) const {
    return (P - FPixelOrigin) / FPixelFactor + FOriginValue;
}

double Tbx_Scale::GetTickValue(int I) const {
    // Turns the stored fraction into a value: on 0 .. 10 a fraction of 0.25 is 2.5, or 7.5 when
    // inversed.
    if (GetFlag(sfTicksEven))
        return Inversed() ? FOriginValue - FSpan * FTickValues[I] : FOriginValue + FSpan * FTickValues[I];
    return FTickValues[I];
}

void Tbx_Scale::GetTickLabel(int I, QString& S) {
    S = GetFlag(sfLabelAsDateTime) ? FormatDateTime(FLabelFormat, GetTickValue(I))
                                   : FormatFloat(FLabelFormat, GetTickValue(I));
}

QString Tbx_Scale::TickLabel(int I) {
    QString s;
    // Goes through the virtual method, so the layout measures the same text that DrawTicks paints.
    GetTickLabel(I, s);
    return s;
}

// Must agree with the distances in DrawTicks: marks take 4 pixels next to the line and labels
// begin 5 away. Label widths are estimated as characters times CharWidth, without a canvas.
int Tbx_Scale::GetLabelsExtent(int CharWidth, int TextHeight) {
    const int width = FLineAttr.Width();
    if (FActualTicks == 0)
        return width;
    if (NoTicksLabel())
        return TicksLines() ? width + 4 : width;
    if (!Vertical())
        return TextHeight + width + 5;
    qsizetype longest = 0;
    for (int i = 0; i < FActualTicks; ++i)
        longest = std::max(longest, TickLabel(i).size());
    return width + int(longest) * CharWidth + 5;
}

// How far the first label, centred on its tick, sticks out past the line's start. A label 24
// pixels wide reaches 12 to each side; with its tick 5 pixels from the start, 7 remain. Never
// negative.
int Tbx_Scale::GetStartOverhang(int CharWidth, int TextHeight) {
    if (FActualTicks == 0 || NoTicksLabel())
        return 0;
    const int half = Vertical() ? TextHeight / 2 : int(TickLabel(0).size()) * CharWidth / 2;
    const int d = int(std::lround(std::fabs((FOriginValue - GetTickValue(0)) * FPixelFactor)));
    return std::max(0, half - d);
}

int Tbx_Scale::GetEndOverhang(int CharWidth, int TextHeight) {
    if (FActualTicks == 0 || NoTicksLabel())
        return 0;
    const int last = FActualTicks - 1;
    const int half = Vertical() ? TextHeight / 2 : int(TickLabel(last).size()) * CharWidth / 2;
    // The value at the line's far end, opposite to FOriginValue.
    const double end = Inversed() ? FMin : FMax;
    const int d = int(std::lround(std::fabs((end - GetTickValue(last)) * FPixelFactor)));
    return std::max(0, half - d);
}

void Tbx_Scale::DrawLine(QPainter& Canvas, int StartExtension, int EndExtension) const {
    if (!FLineAttr.Visible())
        return;
    Canvas.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // One-pixel pen: the loop below makes the width, so the line grows to one side and FLineX or
    // FLineY stays its inner edge.
    Canvas.setPen(QPen(ToQColor(FLineAttr.Color()), 0, FLineAttr.Style()));
    // Parallel one-pixel lines stepping away from the field.
    const int away = GetFlag(sfFarSide) ? 1 : -1;
    for (int w = 0; w < FLineAttr.Width(); ++w) {
        if (Vertical()) {
            const int x = FLineX + away * w;
            Canvas.drawLine(x, FLineY - FLineLength - EndExtension, x, FLineY + StartExtension);
        } else {
            // Away from the field means down for a horizontal line, hence the sign opposite to the
            // vertical case.
            const int y = FLineY - away * w;
            Canvas.drawLine(FLineX - StartExtension, y, FLineX + FLineLength + EndExtension, y);
        }
    }
}

void Tbx_Scale::DrawTicks(QPainter& Canvas) {
    if (!TicksLines() && NoTicksLabel())
        return;
    const int width = FLineAttr.Width();
    const bool far = GetFlag(sfFarSide);
    const int textHeight = TextHeight(Canvas, QStringLiteral("8"));
    for (int i = 0; i < FActualTicks; ++i) {
        const int p = FTickPixels[i];
        if (Vertical()) {
            // Four pixels: the far end of a drawn line is not part of it.
            if (TicksLines()) {
                // The first pixel beyond the parallel lines of DrawLine.
                const int x = far ? FLineX + width : FLineX - width;
                Canvas.drawLine(x, p, far ? x + 3 : x - 3, p);
            }
            if (!NoTicksLabel()) {
                const QString label = TickLabel(i);
                const int x = far ? FLineX + width + 5 : FLineX - width - 5 - TextWidth(Canvas, label);
                TextOut(Canvas, x, p - textHeight / 2, label);
            }
        } else {
            if (TicksLines()) {
                const int y = far ? FLineY - width : FLineY + width;
                Canvas.drawLine(p, y, p, far ? y - 3 : y + 3);
            }
            if (!NoTicksLabel()) {
                const QString label = TickLabel(i);
                const int y = far ? FLineY - width - textHeight - 5 : FLineY + width + 5;
                TextOut(Canvas, p - TextWidth(Canvas, label) / 2, y, label);
            }
        }
    }
}

void Tbx_Scale::SetFlag(int Index, bool Value) {
    if (GetFlag(Index) == Value)
        return;
    // The bit is known to differ here, so flipping it sets the value.
    FSFlags ^= 1u << Index;
    FlagChanged(Index, Value);
}

// Recomputes nothing: without an override, a changed direction or tick placement reaches the
// stored ticks with the next SetMinMax.
void Tbx_Scale::FlagChanged(int, bool) {}

// --- label formats

QString FormatFloat(const QString& Format, double Value) {
    const QLocale locale = QLocale();
    if (!std::isfinite(Value))
        return locale.toString(Value);
    // The positive section serves every value.
    const QString section = Format.section(QLatin1Char(';'), 0, 0);
    // Compiled once: every tick label of every draw comes through here.
    static const QRegularExpression digitPlace(QStringLiteral("[0#]"));
    static const QRegularExpression leadingZeros(QStringLiteral("^0+"));
    static const QRegularExpression nonZeroDigit(QStringLiteral("[1-9]"));
    const qsizetype first = section.indexOf(digitPlace);
    // Without a digit place the section is plain text and stands for the number; an empty format
    // gives up to 15 significant digits.
    if (first < 0)
        return section.isEmpty() ? locale.toString(Value, 'g', 15) : section;
    const qsizetype last = section.lastIndexOf(digitPlace);
    // What lies before the first and after the last digit place is copied around the number
    // unchanged.
    const QString body = section.mid(first, last - first + 1);
    const qsizetype point = body.indexOf(QLatin1Char('.'));
    const QString whole = point < 0 ? body : body.left(point);
    const QString fraction = point < 0 ? QString() : body.mid(point + 1);
    const int minWhole = int(whole.count(QLatin1Char('0')));
    const int minDecimals = int(fraction.count(QLatin1Char('0')));
    const int maxDecimals = minDecimals + int(fraction.count(QLatin1Char('#')));
    const bool grouped = whole.contains(QLatin1Char(','));

    QString number;
    if (std::fabs(Value) >= 1e18) {
        // Too many digits for a fixed layout.
        number = locale.toString(Value, 'g', 15);
    } else {
        QString digits = QString::number(std::fabs(Value), 'f', maxDecimals);
        QString intPart = digits.section(QLatin1Char('.'), 0, 0);
        QString decPart = digits.section(QLatin1Char('.'), 1, 1);
        // Decimals asked for with "#" vanish when zero: 2.5 in "###0.##" becomes 2.50, then 2.5,
        // while "0.00" keeps 2.50.
        while (decPart.size() > minDecimals && decPart.endsWith(QLatin1Char('0')))
            decPart.chop(1);
        // The format alone decides about a leading zero: 0.5 gives 0.5 with "0.##" and .5 with
        // "#.##".
        intPart.remove(leadingZeros);
        while (intPart.size() < minWhole)
            intPart.prepend(QLatin1Char('0'));
        // From right to left, so that a separator does not move the places still to come: 1234567
        // becomes 1234,567 and then 1,234,567.
        if (grouped)
            for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
                intPart.insert(i, locale.groupSeparator());
        // Tested after rounding, so that -0.001 in "0.00" comes out as 0.00 without a minus.
        const bool zero = !(intPart.contains(nonZeroDigit) || decPart.contains(nonZeroDigit));
        number = (Value < 0 && !zero ? QStringLiteral("-") : QString()) + intPart;
        if (!decPart.isEmpty())
            number += locale.decimalPoint() + decPart;
    }
    return section.left(first) + number + section.mid(last + 1);
}

QString FormatDateTime(const QString& Format, double Value) {
    // Three million days are some 8200 years to either side of the base date; beyond that the
    // label stays empty.
    if (!std::isfinite(Value) || std::fabs(Value) > 3e6)
        return QString();
    const qint64 ms = std::llround(Value * 86400000.0);
    // UTC has no daylight saving, so each day has the same length: 1.5 is noon on 31 December
    // 1899.
    const QDateTime at = QDateTime(QDate(1899, 12, 30), QTime(0, 0), QTimeZone::utc()).addMSecs(ms);
    const QDate d = at.date();
    const QTime t = at.time();
    QString out;
    for (qsizetype i = 0; i < Format.size();) {
        const QChar c = Format[i].toLower();
        // The length of a run of equal letters selects the form: for 5 March 2024 "d.m.yy" gives
        // 5.3.24 and "dd.mm.yyyy" gives 05.03.2024. Upper and lower case count as the same.
        qsizetype run = 1;
        while (i + run < Format.size() && Format[i + run].toLower() == c)
            ++run;
        const auto two = [&](int v) {
            return QStringLiteral("%1").arg(v, run >= 2 ? 2 : 1, 10, QLatin1Char('0'));
        };
        if (c == QLatin1Char('d'))
            out += two(d.day());
        else if (c == QLatin1Char('m'))
            out += two(d.month());
        else if (c == QLatin1Char('y'))
            out += run >= 3 ? QString::number(d.year()) : two(d.year() % 100);
        else if (c == QLatin1Char('h'))
            out += two(t.hour());
        else if (c == QLatin1Char('n'))
            out += two(t.minute());
        else if (c == QLatin1Char('s'))
            out += two(t.second());
        else if (c == QLatin1Char('/'))
            out += QString(run, SystemDateSeparator());
        else
            out += Format.mid(i, run);
        // The whole run is consumed at once, so "dd" writes the day one time.
        i += run;
    }
    return out;
}
