/*
 * Checks that a pause set once becomes the tooltip duration of widgets shown afterwards, while a
 * widget's own duration stays.
 */
#include "platform/ui/HintPause.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(HintPause, WidgetsShownLaterKeepTheirHintsThatLongUnlessTheyChoseOtherwise) {
    // In milliseconds, so 20 seconds; Qt's default is -1.
    ui::setHintHidePause(20000);
    QWidget window;
    auto* plain = new QLabel(QStringLiteral("a"), &window);
    plain->setToolTip(QStringLiteral("Sumuj kolumny tabeli"));
    auto* own = new QLabel(QStringLiteral("b"), &window);
    own->setToolTipDuration(3000);
    window.show();
    EXPECT_EQ(window.toolTipDuration(), 20000);
    EXPECT_EQ(plain->toolTipDuration(), 20000);
    EXPECT_EQ(own->toolTipDuration(), 3000);
}
