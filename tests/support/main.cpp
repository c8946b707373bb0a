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
    // Every test runs in the Polish locale whatever the machine's is; a run that checks how the program
    // takes the system's own locale asks for that with DROVANA_TEST_SYSTEM_LOCALE.
    if (qEnvironmentVariableIsSet("DROVANA_TEST_SYSTEM_LOCALE"))
        ui::prepareSystemLocale();
    else
        ui::readSystemLocaleAs("pl_PL.UTF-8");
    QApplication app(argc, argv);
    ui::installProgramLocale();
    ui::installReadablePalette();
    resetProgramGlobals();
    ::testing::UnitTest::GetInstance()->listeners().Append(new TfreshGlobals);
    return RUN_ALL_TESTS();
}
