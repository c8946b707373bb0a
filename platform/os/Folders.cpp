#include "platform/os/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace os {

namespace {

QString envPath(const char* name) {
    const QString value = qEnvironmentVariable(name);
    // Relative XDG paths are invalid by the XDG rules and must be ignored.
    if (value.isEmpty() || !QDir::isAbsolutePath(value))
        return {};
    return QDir::cleanPath(value);
}

} // namespace

QString programDirBeside(const QString& exeDir) {
    // The build tree keeps install.ini beside the executables; an installed bin/ has its files in
    // ../share/drovana.
    if (QFileInfo::exists(exeDir + QStringLiteral("/install.ini")))
        return exeDir;
    const QString installed = QDir::cleanPath(exeDir + QStringLiteral("/../share/drovana"));
    return QFileInfo(installed).isDir() ? installed : exeDir;
}

QString programDir() {
    if (QCoreApplication::instance())
        return programDirBeside(QCoreApplication::applicationDirPath());
    const QString exe = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    return programDirBeside(exe.isEmpty() ? QDir::currentPath() : QFileInfo(exe).absolutePath());
}

QString programDataDir() {
    QString dir = envPath("DROVANA_HOME");
    if (dir.isEmpty()) {
        QString base = envPath("XDG_DATA_HOME");
        if (base.isEmpty())
            base = QDir::homePath() + QStringLiteral("/.local/share");
        dir = base + QStringLiteral("/Brenvalix/Drovana");
    }
    // Everything the program keeps here expects the folder to exist, the first run included.
    QDir().mkpath(dir);
    return dir;
}

QString dataRoot() {
    return programDataDir();
}

QString commonDocumentsDir() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString runtimeDir() {
    // An explicit DROVANA_HOME is a world of its own (tests, a second installation): its lock lives there.
    if (!envPath("DROVANA_HOME").isEmpty())
        return dataRoot();
    const QString runtime = envPath("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return dataRoot();
}

} // namespace os
