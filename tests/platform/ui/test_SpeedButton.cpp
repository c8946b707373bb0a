/*
 * Checks that clicking a speed button runs its handler without taking the focus from the field
 * being typed in.
 */
#include "platform/ui/SpeedButton.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

TEST(SpeedButton, ClickLeavesTheFocusWhereTheTypingWas) {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    auto* button = new ui::SpeedButton(QStringLiteral("  &Tak   "), &window);
    button->move(0, 30);
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&] { ++clicks; });
    window.show();
    edit->setFocus();

    button->click();
    EXPECT_EQ(clicks, 1);
    // focusWidget() is the window's own record, so this holds even when the window is not active.
    EXPECT_EQ(window.focusWidget(), edit);
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(button->text(), QStringLiteral("  &Tak   "));
    EXPECT_TRUE(button->autoRaise());
}
