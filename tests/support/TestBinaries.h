#pragma once

#include <QCoreApplication>
#include <QString>

// A path given relative to the folder of the test binaries: the build passes such paths, so that no unit
// names the checkout and the compiler cache serves it in every other.
inline QString besideTestBinaries(const char* Relative) {
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromUtf8(Relative);
}
