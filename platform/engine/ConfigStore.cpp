#include "platform/engine/ConfigStore.h"

#include "platform/os/Folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

namespace engine {

namespace {

// The file is a list of node headers ("[\SYSTEM\INIT\]") each followed by "NAME=value" lines. Lines the
// store does not understand are kept as they are, so a hand edit survives a later set.
const char* const kDefaultConfig = "[\\SYSTEM\\INIT\\]\n"
                                   "DEFAULT DRIVER=PARADOX\n"
                                   "LANGDRIVER=pl_PL.UTF-8\n"
                                   "LOCAL SHARE=FALSE\n"
                                   "VERSION=1.0\n"
                                   "\n"
                                   "[\\DRIVERS\\PARADOX\\INIT\\]\n"
                                   "LANGDRIVER=pl_PL.UTF-8\n"
                                   "NET DIR=\n"
                                   "TYPE=FILE\n"
                                   "VERSION=1.0\n";

constexpr int kEngineVersion = 100;

struct EntryName {
    QString node;
    QString entry;
};

// "<node>;<entry>", split at the first ";".
bool splitPathAndName(const QString& pathAndName, EntryName& name) {
    const qsizetype separator = pathAndName.indexOf(QLatin1Char(';'));
    if (separator <= 0 || separator == pathAndName.size() - 1)
        return false;
    name.node = pathAndName.left(separator);
    name.entry = pathAndName.mid(separator + 1);
    // The file separates name and value at the first "=".
    return !name.entry.contains(QLatin1Char('='));
}

bool writeLines(const QString& path, const QStringList& lines) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
    file.write("\n");
    return file.commit();
}

// The file's lines; a missing file is first created with the defaults of a fresh install.
bool readLines(const QString& path, QStringList& lines) {
    if (!QFileInfo::exists(path)) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!writeLines(path, QString::fromLatin1(kDefaultConfig).trimmed().split(QLatin1Char('\n'))))
            return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

// Index of the first line holding the entry inside its node, or -1.
qsizetype findEntry(const QStringList& lines, const EntryName& name) {
    bool inNode = false;
    const QString prefix = name.entry + QLatin1Char('=');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            inNode = line.mid(1, line.size() - 2) == name.node;
        else if (inNode && line.startsWith(prefix))
            return i;
    }
    return -1;
}

} // namespace

QString ConfigStore::defaultPath() {
    return os::dataRoot() + QStringLiteral("/engine.cfg");
}

ConfigStore::ConfigStore(QString path) : path_(std::move(path)) {}

bool ConfigStore::get(const QString& pathAndName, QString& value) const {
    value.clear();
    EntryName name;
    QStringList lines;
    if (!splitPathAndName(pathAndName, name) || !readLines(path_, lines))
        return false;
    const qsizetype index = findEntry(lines, name);
    if (index < 0)
        return false;
    value = lines.at(index).mid(name.entry.size() + 1);
    return true;
}

bool ConfigStore::set(const QString& pathAndName, const QString& value) {
    // A line break would end the entry early and let the rest of the value pose as further entries.
    if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
        return false;
    EntryName name;
    QStringList lines;
    if (!splitPathAndName(pathAndName, name) || !readLines(path_, lines))
        return false;
    // Like the old engine, only an entry that is already there can be changed.
    const qsizetype index = findEntry(lines, name);
    if (index < 0)
        return false;
    lines[index] = name.entry + QLatin1Char('=') + value;
    return writeLines(path_, lines);
}

int engineVersion() {
    return kEngineVersion;
}

} // namespace engine
