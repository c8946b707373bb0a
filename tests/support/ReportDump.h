/*
 * Checks a report's text dump line by line against a stored file and stops at the first
 * difference, or rewrites that file from the dump.
 */
#pragma once

#include "platform/report/PageModel.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

// Compares a prepared report's dump with its reference file, naming the first line that differs; with
// DROVANA_UPDATE_REFERENCE set the file is written instead.
inline void expectReportDump(const report::PreparedReport& prepared, const QString& referenceFile) {
    const std::string name = QFileInfo(referenceFile).fileName().toStdString();
    QFile file(referenceFile);
    // Nothing is compared in this mode, so a test passes whenever the file can be opened for
    // writing.
    if (qEnvironmentVariableIsSet("DROVANA_UPDATE_REFERENCE")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
        file.write(prepared.dump().toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    const QStringList expected = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    const QStringList actual = prepared.dump().split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString want = expected.value(i, QStringLiteral("<end>"));
        const QString got = actual.value(i, QStringLiteral("<end>"));
        if (want != got) {
            ADD_FAILURE() << name << " line " << i + 1 << "\n  expected: " << want.toStdString()
                          << "\n  actual:   " << got.toStdString();
            return;
        }
    }
}
