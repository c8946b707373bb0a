#include "platform/ui/Colors.h"
#include "platform/ui/Locale.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // Numbers, dates and colours as the program shows them.
    ui::installProgramLocale();
    ui::installReadablePalette();
    return RUN_ALL_TESTS();
}
