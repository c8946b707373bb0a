/*
 * Points DROVANA_HOME at the test's own temporary folder before it runs and restores the former
 * value afterwards; a variable that was empty ends up unset.
 */
#include "support/TempHome.h"

#include <QDir>

void TempHomeTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    oldHome_ = qgetenv("DROVANA_HOME");
    qputenv("DROVANA_HOME", dir_.path().toUtf8());
}

void TempHomeTest::TearDown() {
    if (oldHome_.isEmpty())
        qunsetenv("DROVANA_HOME");
    else
        qputenv("DROVANA_HOME", oldHome_);
}

QString TempHomeTest::makeDir(const QString& name) const {
    QDir(dir_.path()).mkpath(name);
    return dir_.path() + QLatin1Char('/') + name;
}
