#include "platform/ui/Colors.h"

#include <QLineEdit>
#include <QWidget>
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

} // namespace
