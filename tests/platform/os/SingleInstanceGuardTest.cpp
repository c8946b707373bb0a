/*
 * Two guards in one process compete for a lock file in the temporary home folder: the second is
 * refused while the first lives and succeeds once the first is destroyed.
 */
#include "platform/os/SingleInstanceGuard.h"

#include "support/TempHome.h"

#include <QFileInfo>

#include <memory>

namespace {

class SingleInstanceGuardTest : public TempHomeTest {};

TEST_F(SingleInstanceGuardTest, SecondGuardFailsWhileTheFirstHolds) {
    auto first = std::make_unique<os::SingleInstanceGuard>();
    EXPECT_EQ(QFileInfo(first->lockFilePath()).absolutePath(), home());
    ASSERT_TRUE(first->tryAcquire());
    // Asking again while already holding succeeds.
    EXPECT_TRUE(first->tryAcquire());

    os::SingleInstanceGuard second;
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(second.isHeld());

    first.reset();
    EXPECT_TRUE(second.tryAcquire());
    EXPECT_TRUE(second.isHeld());
}

} // namespace
