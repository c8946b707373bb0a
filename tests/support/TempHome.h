#pragma once

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Gives each test a fresh, empty DROVANA_HOME, removed afterwards.
class TempHomeTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString home() const { return dir_.path(); }
    // A new sub-folder of the temporary home.
    QString makeDir(const QString& name) const;

private:
    QTemporaryDir dir_;
    QByteArray oldHome_;
};
