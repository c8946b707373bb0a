/*
 * Shows the splash window once and checks its fixed size, its window flags, and that two labels
 * hold one picture at one place with just ImageEn visible.
 */
#include "core/uSplashScreen.h"

#include <QLabel>
#include <gtest/gtest.h>

TEST(SplashScreen, BorderlessOnTopAndShowsThePictureWithThePolishTagline) {
    TfSplashScreen splash;
    splash.show();
    EXPECT_EQ(splash.size(), QSize(302, 49));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(splash.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(splash.ImageEn->isVisible());
    EXPECT_FALSE(splash.ImagePl->isVisible());
    EXPECT_EQ(splash.ImageEn->geometry(), splash.ImagePl->geometry());
    // The label must fit its pixmap exactly.
    EXPECT_EQ(splash.ImageEn->size(), splash.ImageEn->pixmap().size());
    EXPECT_EQ(splash.ImageEn->pixmap().toImage(), splash.ImagePl->pixmap().toImage());
}
