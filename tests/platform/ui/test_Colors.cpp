#include "platform/ui/Colors.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

struct ColorCase {
    quint32 value;
    int red, green, blue;
};

TEST(Colors, ClassLibraryNumbersAreBlueGreenRed) {
    const ColorCase cases[] = {
        {13680832, 192, 192, 208}, // the dialogs' and splash background
        {33023, 255, 128, 0},      // orange: red in the lowest byte
        {255, 255, 0, 0},          {0xFF0000, 0, 0, 255}, {14994379, 203, 203, 228}, {0, 0, 0, 0},
        {16777215, 255, 255, 255},
    };
    for (const ColorCase& c : cases)
        EXPECT_EQ(ui::colorFromBgr(c.value), QColor(c.red, c.green, c.blue)) << c.value;
}

TEST(Colors, BackgroundIsFilledWithTheColour) {
    QWidget widget;
    widget.resize(10, 10);
    ui::setBackgroundColor(widget, 13680832);
    EXPECT_EQ(widget.grab().toImage().pixelColor(5, 5), QColor(192, 192, 208));

    // An input field shows the colour in its field, and the window's own inputs keep theirs.
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    ui::setBackgroundColor(window, 13680832);
    ui::setBackgroundColor(*edit, 0xC0C0C0);
    EXPECT_EQ(edit->palette().color(QPalette::Base), QColor(192, 192, 192));
    EXPECT_NE(other->palette().color(QPalette::Base), QColor(192, 192, 208));
}

// WCAG contrast of two colours: 1 (the same) to 21 (black on white).
double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The test main installs the program's palette, as the application object does.
TEST(Colors, DisabledTextsCanBeReadOnTheProgramsGrounds) {
    const QPalette palette = QApplication::palette();
    for (const quint32 ground : {13680832u /* dialogs, filters */, 0x00F4EEEAu /* toolbar */, 0x00FFFFFFu})
        for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            EXPECT_GE(contrast(palette.color(QPalette::Disabled, role), ui::colorFromBgr(ground)), 3.0)
                << ground << " role " << role;
}

} // namespace
