#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace os {

// An INI file with the old profile semantics: sections and keys compared without regard to case, values
// trimmed, unknown keys, comments and order kept, every change saved at once through replaceFiles, so that
// a kill leaves the old file or the new one. Read as UTF-8, or as Windows-1250 when the file is not valid
// UTF-8.
class IniFile {
public:
    explicit IniFile(QString path);
    ~IniFile();
    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    QString path() const;

    QString readString(const QString& section, const QString& key, const QString& defaultValue) const;
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    double readFloat(const QString& section, const QString& key, double defaultValue) const;

    // Each write saves the file; false when it could not be saved.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    bool writeBool(const QString& section, const QString& key, bool value);
    bool writeFloat(const QString& section, const QString& key, double value);

    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    QStringList sections() const;
    // Keys of a section in file order.
    QStringList sectionKeys(const QString& section) const;
    // "key=value" lines of a section in file order.
    QStringList sectionValues(const QString& section) const;
    // Adds the section, empty, when it is absent; false when it could not be saved.
    bool addSection(const QString& section);
    bool eraseSection(const QString& section);
    bool deleteKey(const QString& section, const QString& key);

    // Re-reads the file from disk.
    void reload();
    // The changes between the two are saved once, by endWrites (false when that save failed): each save
    // writes the whole file through to the disk.
    void beginWrites();
    bool endWrites();
    // The file as a save would write it now, changes held since beginWrites included: for a caller that
    // saves it together with other files.
    QByteArray content() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace os
