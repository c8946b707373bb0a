#include "platform/ui/Colors.h"
#include "platform/ui/Locale.h"
#include "support/FreshGlobals.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

class TfreshGlobals : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { resetProgramGlobals(); }
};

// The picture generators run only when DROVANA_SHOTS names their folder; without it they are left out
// before their fixtures are built.
void leaveOutScreenshotsUnlessAsked() {
    if (!qEnvironmentVariableIsEmpty("DROVANA_SHOTS"))
        return;
    std::string filter = GTEST_FLAG_GET(filter);
    filter += filter.find('-') == std::string::npos ? "-*Screenshot*" : ":*Screenshot*";
    GTEST_FLAG_SET(filter, filter);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    ::testing::InitGoogleTest(&argc, argv);
    leaveOutScreenshotsUnlessAsked();
    // Numbers, dates and colours as the program shows them.
    ui::prepareSystemLocale();
    QApplication app(argc, argv);
    ui::installProgramLocale();
    ui::installReadablePalette();
    resetProgramGlobals();
    ::testing::UnitTest::GetInstance()->listeners().Append(new TfreshGlobals);
    return RUN_ALL_TESTS();
}
