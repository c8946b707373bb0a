/*
 * Checks how a numeric scale chooses its ticks, writes their labels, and converts between values
 * and pixels, including equal, reversed, huge and non-finite ranges. Each test builds its own
 * scale or axis, sets it up, and compares what it reports with a table or a worked result, so the
 * tests share no state. Expected labels are written with "." and pass through a helper that puts
 * in the system's decimal separator before they are compared.
 */
#include "reports/xpl_def.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Labels as the system writes them: "." in a test's text is the system's decimal separator.
QStringList Local(const QStringList& Labels) {
    // The loop takes each label by value because replace changes the string in place; the caller's
    // list stays as written. Each "." is replaced, so a label must use it only as the decimal
    // separator.
    QStringList out;
    for (QString l : Labels)
        out << l.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    return out;
}

// Reads the ticks really made, which can be fewer than were asked for: 31 asked on 0 to 1.5 give
// 16 labels.
QStringList Labels(Tbx_Scale& S) {
    QStringList out;
    for (int i = 0; i < S.TicksCount(); ++i)
        out << S.TickLabel(i);
    return out;
}

// Both ends belong to the range, but To appears only if a step lands on it: Sequence(1, 12) ends
// in 12. Step must be positive, since the loop ends only once i passes To.
QStringList Sequence(int From, int To, int Step = 1) {
    QStringList out;
    for (int i = From; i <= To; i += Step)
        out << QString::number(i);
    return out;
}

// Ticks is the number asked for; the length of Expected says how many must come out.
struct TickCase {
    double Min, Max;
    int Ticks;
    const char* Format;
    QStringList Expected;
};

} // namespace

TEST(ScaleTest, TicksAndLabelsOfARange) {
    // Equal ends are widened before ticks are chosen: -100 twice becomes -99 to -90, and 90 grains
    // of 0.1 over 4 gaps give whole steps of 22, so the fifth label is -99 + 4 * 2.2 = -90.2. One
    // tick stands at the lower end, and zero ticks give no labels.
    const TickCase cases[] = {
        {0, 5, 11, "###0.##", {"0", "0.5", "1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5"}},
        {1, 12.9, 12, "###0.##", Sequence(1, 12)},
        {1, 31, 31, "###0.##", Sequence(1, 31)},
        // Factor 10, 70 grains in steps of 17: the ticks need not reach the end.
        {0, 7, 5, "###0.##", {"0", "1.7", "3.4", "5.1", "6.8"}},
        // 15 grains cannot make 31 ticks: 16.
        {0,
         1.5,
         31,
         "###0.#",
         {"0", "0.1", "0.2", "0.3", "0.4", "0.5", "0.6", "0.7", "0.8", "0.9", "1", "1.1", "1.2", "1.3", "1.4",
          "1.5"}},
        {0, 2500, 6, "0.00", {"0.00", "500.00", "1000.00", "1500.00", "2000.00", "2500.00"}},
        {-5,
         5,
         11,
         "0.00",
         {"-5.00", "-4.00", "-3.00", "-2.00", "-1.00", "0.00", "1.00", "2.00", "3.00", "4.00", "5.00"}},
        {0,
         82.0,
         11,
         "0.00",
         {"0.00", "8.00", "16.00", "24.00", "32.00", "40.00", "48.00", "56.00", "64.00", "72.00", "80.00"}},
        {-100, -100, 5, "###0.##", {"-99", "-96.8", "-94.6", "-92.4", "-90.2"}},
        {3, 3, 0, "###0.##", {}},
        {0, 10, 1, "###0.##", {"0"}},
    };
    for (const TickCase& c : cases) {
        Tbx_Axis axis(0);
        axis.SetLabelFormat(QString::fromLatin1(c.Format));
        axis.SetTicksCount(c.Ticks);
        axis.SetMinMax(c.Min, c.Max);
        EXPECT_EQ(Labels(axis), Local(c.Expected)) << c.Min << " .. " << c.Max << " with " << c.Ticks;
    }
}

TEST(ScaleTest, RangesFromAnyTwoValues) {
    // A and B are the values as passed in, Min and Max the range that must result. Order does not
    // matter (10, 0 gives 0 to 10), and equal values open into a range with some width.
    struct {
        double A, B, Min, Max;
    } const cases[] = {
        {5, 5, 5, 6},
        {100, 100, 99, 110},
        {-100, -100, -99, -90},
        {10, 0, 0, 10},
        {0, 10, 0, 10},
        // What no axis can show becomes a range it can.
        {NAN, 1, 0, 1},
        {INFINITY, -INFINITY, -1e300, 1e300},
        {0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        Tbx_Scale s(0);
        s.SetMinMax(c.A, c.B);
        EXPECT_DOUBLE_EQ(s.Min(), c.Min) << c.A << ", " << c.B;
        EXPECT_DOUBLE_EQ(s.Max(), c.Max) << c.A << ", " << c.B;
        EXPECT_GT(s.Span(), 0);
        EXPECT_LE(s.TicksCount(), Tbx_Scale::MaxTicks);
    }
}

TEST(ScaleTest, HugeAndTinyRangesGiveBoundedTicks) {
    // The pairs press on the limits of a double: 1.0 and 1.0 + 1e-15 are only a few representable
    // numbers apart, and near 1e15 the numbers lie 0.125 apart, so one unit holds fewer distinct
    // values than the 31 ticks asked for.
    for (const auto& [a, b] : {std::pair{0.0, 1e20},
                               {1e300, 1e300},
                               {-1e300, 1e300},
                               {1.0, 1.0 + 1e-15},
                               {1e15, 1e15 + 1},
                               {-1e-300, 1e-300}}) {
        Tbx_Axis axis(1);
        axis.SetTicksCount(31);
        axis.SetMinMax(a, b);
        EXPECT_LE(axis.TicksCount(), Tbx_Scale::MaxTicks);
        for (int i = 0; i < axis.TicksCount(); ++i) {
            EXPECT_TRUE(std::isfinite(axis.GetTickValue(i)));
            EXPECT_FALSE(axis.TickLabel(i).isEmpty());
            // Plain notation would need 301 digits for 1e300, so this bound holds only if large
            // values switch to a shorter form.
            EXPECT_LT(axis.TickLabel(i).size(), 40);
        }
    }
}

TEST(ScaleTest, ValuesAndPixelsAtTheLineEnds) {
    // The line starts at x = 10 and is 100 pixels long, so one unit takes 10 pixels: 5 lands on 10
    // + 50 = 60.
    Tbx_Scale horizontal(0);
    horizontal.SetLinePos(10, 30, 100);
    horizontal.SetMinMax(0, 10);
    EXPECT_EQ(horizontal.ValueToPixel(0), 10);
    EXPECT_EQ(horizontal.ValueToPixel(10), 110);
    EXPECT_EQ(horizontal.ValueToPixel(5), 60);
    EXPECT_DOUBLE_EQ(horizontal.PixelToValue(10), 0);
    EXPECT_DOUBLE_EQ(horizontal.PixelToValue(110), 10);
    // 1e12 would lie 1e13 pixels away, more than a 32-bit int holds, so results stop at the limit
    // on either side. NAN has no pixel of its own and gets the upper limit.
    EXPECT_EQ(horizontal.ValueToPixel(1e12), Tbx_Scale::PixelLimit);
    EXPECT_EQ(horizontal.ValueToPixel(-1e12), -Tbx_Scale::PixelLimit);
    EXPECT_EQ(horizontal.ValueToPixel(NAN), Tbx_Scale::PixelLimit);

    // Vertical: values grow upwards from the line start at the bottom.
    Tbx_Axis vertical(1);
    vertical.SetLinePos(5, 200, 100);
    vertical.SetMinMax(0, 10);
    EXPECT_EQ(vertical.ValueToPixel(0), 200);
    EXPECT_EQ(vertical.ValueToPixel(10), 100);
    EXPECT_DOUBLE_EQ(vertical.PixelToValue(100), 10);
    // Turning the axis round keeps line and range and swaps the ends: 10 moves from pixel 100 to
    // 200.
    vertical.SetInversed(true);
    EXPECT_EQ(vertical.ValueToPixel(10), 200);
    EXPECT_EQ(vertical.ValueToPixel(0), 100);

    // A line of no length is one pixel long, a negative one as long as its absolute value.
    vertical.SetLinePos(5, 200, 0);
    EXPECT_EQ(vertical.LineLength(), 1);
    vertical.SetLinePos(5, 200, -40);
    EXPECT_EQ(vertical.LineLength(), 40);
}

TEST(ScaleTest, AxisBoundsClearAutoFlagsAndTheSavedRange) {
    Tbx_Axis axis(1);
    axis.SetMinMax(1, 10);
    axis.SetMax(0.5); // below Min: the ends swap
    EXPECT_DOUBLE_EQ(axis.Min(), 0.5);
    EXPECT_DOUBLE_EQ(axis.Max(), 1);

    // The flag and the saved range are both set up first, so that the one SetMax call must clear
    // both.
    axis.SetAutoMax(true);
    axis.SaveRange();
    axis.SetMax(axis.Max()); // unchanged value, still a setting
    EXPECT_FALSE(axis.AutoMax());
    EXPECT_FALSE(axis.RangeSaved());

    axis.SetTicksCount(40);
    axis.SetMinMax(0, 100);
    EXPECT_LE(axis.TicksCount(), 31);

    // The first saved range is the one restored.
    axis.SaveRange();
    // SetMinMax leaves the saved range alone, unlike SetMax above; the second SaveRange therefore
    // finds 0 to 100 still held and does not replace it with 20 to 30.
    axis.SetMinMax(20, 30);
    axis.SaveRange();
    axis.RestoreRange();
    EXPECT_DOUBLE_EQ(axis.Min(), 0);
    EXPECT_DOUBLE_EQ(axis.Max(), 100);
}

TEST(ScaleTest, PanningMovesTicksWithTheDataOrRecomputesThem) {
    Tbx_Scale s(0);
    s.SetLinePos(0, 0, 100);
    s.SetMinMax(0, 10);
    // Default 5 ticks on the grain 1: 0, 2, 4, 6, 8, 10 (step 2).
    ASSERT_EQ(Labels(s), Sequence(0, 10, 2));

    // A small shift keeps the ticks on their values: 0 drops out below 0.5, while 2 to 10 stay.
    s.Shift(false, 0, 0.5);
    EXPECT_DOUBLE_EQ(s.Min(), 0.5);
    EXPECT_DOUBLE_EQ(s.Max(), 10.5);
    EXPECT_EQ(Labels(s), Sequence(2, 10, 2));
    // At 10 pixels a unit, -30 pixels take the range from 0.5..10.5 to -2.5..7.5; -2 and 0 come in
    // and 8 and 10 drop out.
    s.ShiftByPixels(-30); // three units back
    EXPECT_DOUBLE_EQ(s.Min(), -2.5);
    EXPECT_EQ(Labels(s), Sequence(-2, 6, 2));
    EXPECT_EQ(s.TickPixel(0), s.ValueToPixel(-2));

    // Further than the span: the ticks are chosen afresh for the new range.
    s.Shift(false, 0, 20);
    // The range is now 17.5 to 27.5, so the even ticks run from 18 to 26.
    EXPECT_DOUBLE_EQ(s.Min(), 17.5);
    EXPECT_EQ(Labels(s), Sequence(18, 26, 2));
}

TEST(ScaleTest, LabelFormats) {
    // "0" forces a digit and "#" prints one only if needed, so 0.25 under "#.##" has no leading
    // zero. A negative value that rounds to zero loses its sign, text after the digits is kept,
    // and 1e20 goes over to the exponent form.
    struct {
        const char* Format;
        double Value;
        const char* Expected;
    } const cases[] = {
        {"###0.##", 0.5, "0.5"},     {"###0.##", 12.346, "12.35"}, {"###0.##", 3, "3"},   {"0.00", 3, "3.00"},
        {"0.00", -0.001, "0.00"},    {"0.00", -2.5, "-2.50"},      {"#.##", 0.25, ".25"}, {"000", 7, "007"},
        {"0.00 zł", 1.5, "1.50 zł"}, {"###0.##", 1e20, "1e+20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.Format), c.Value),
                  Local({QString::fromUtf8(c.Expected)})[0])
            << c.Format << " " << c.Value;
    // Days since the end of 1899.
    EXPECT_EQ(FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), 45000.5),
              QStringLiteral("2023-03-15 12:00"));
}

TEST(ScaleTest, SpaceNeedsOfLabels) {
    Tbx_Axis left(1);
    left.SetLabelFormat(QStringLiteral("0.00"));
    left.SetTicksCount(11);
    left.SetMinMax(0, 10);
    left.SetLinePos(40, 110, 100);
    // "10.00": five characters of 7 pixels, the line and 5 pixels of gap.
    EXPECT_EQ(left.GetLabelsExtent(7, 12), 1 + 5 * 7 + 5);
    // The first label sits on the line start: half its height sticks out.
    EXPECT_EQ(left.GetStartOverhang(7, 12), 6);
    // Without labels only 4 pixels remain beside the line, and nothing sticks out past its start.
    left.SetNoTicksLabel(true);
    EXPECT_EQ(left.GetLabelsExtent(7, 12), 1 + 4);
    EXPECT_EQ(left.GetStartOverhang(7, 12), 0);

    // On a horizontal axis the height of the text counts, not its width: 12 + 1 + 5 = 18. With no
    // ticks only the line's own pixel is left.
    Tbx_Axis bottom(0);
    bottom.SetMinMax(0, 10);
    EXPECT_EQ(bottom.GetLabelsExtent(7, 12), 12 + 1 + 5);
    bottom.SetTicksCount(0);
    EXPECT_EQ(bottom.GetLabelsExtent(7, 12), 1);
}
