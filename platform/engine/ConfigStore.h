#pragma once

#include <QString>

namespace engine {

// The engine's persistent configuration: nodes ("\SYSTEM\INIT\") holding named entries ("LOCAL SHARE"),
// kept in the file engine.cfg in the program-data root. Entry names compare exactly.
class ConfigStore {
public:
    // The default file: $DROVANA_HOME/engine.cfg (or the XDG folder), created with defaults when absent.
    static QString defaultPath();

    explicit ConfigStore(QString path = defaultPath());

    // PathAndName is "<node>;<entry>". Get gives an empty text when absent; both report false on failure.
    bool get(const QString& pathAndName, QString& value) const;
    bool set(const QString& pathAndName, const QString& value);

private:
    QString path_;
};

// The engine's version number as its version record gives it.
int engineVersion();

} // namespace engine
