#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace os {

// The registry keys the program used to keep, stored in one INI-format file: a key is a section named by its
// full path ("HKEY_LOCAL_MACHINE\SOFTWARE\Brenvalix\Drovana\DataBase"), a value is a line "name=type:data"
// (sz:"text", dword:number, hex:bytes). Key paths and value names are compared without regard to case, and
// every change is saved at once, atomically. Like the old registry object it works on one current key.
class RegistryStore {
public:
    enum class ValueType { None, Text, Integer, Binary };

    // The program's store: registry.ini in dataRoot().
    RegistryStore();
    explicit RegistryStore(const QString& filePath);
    ~RegistryStore();
    RegistryStore(const RegistryStore&) = delete;
    RegistryStore& operator=(const RegistryStore&) = delete;

    QString filePath() const;

    // Makes the key current. An absent key is created (with its parents) only when create is true;
    // otherwise the call fails and the current key stays as it was.
    bool openKey(const QString& path, bool create);
    void closeKey();
    // Empty when no key is open.
    QString currentKey() const;
    bool keyExists(const QString& path) const;

    // The value calls work on the current key.
    bool valueExists(const QString& name) const;
    ValueType valueType(const QString& name) const;
    // Nothing when no key is open, the value is absent or it holds another type.
    std::optional<QString> readString(const QString& name) const;
    std::optional<int> readInteger(const QString& name) const;
    std::optional<QByteArray> readBinary(const QString& name) const;
    // False when no key is open or the store could not be saved.
    bool writeString(const QString& name, const QString& value);
    bool writeInteger(const QString& name, int value);
    bool writeBinary(const QString& name, const QByteArray& value);
    // True when the value is gone afterwards (also when it never existed).
    bool deleteValue(const QString& name);

    // The changes between the two are saved once, by endWrites (false when that save failed), so that
    // values that belong together change together.
    void beginWrites();
    bool endWrites();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace os
