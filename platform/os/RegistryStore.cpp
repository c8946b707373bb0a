/*
 * Turns typed values into tagged text in an IniFile and back. openKey sets the current key, whose
 * path is the section that the value calls use; without one they fail or return nothing. A write
 * puts the type's tag before the encoded value, and a read gives a value only when the tag matches
 * and the rest decodes completely. Loading, saving and holding changes are left to the IniFile.
 */
#include "platform/os/RegistryStore.h"

#include "platform/os/Folders.h"
#include "platform/os/IniFile.h"

#include <QStringList>

#include <cctype>

namespace os {

namespace {

// These are part of the stored format. None is the beginning of another, so a stored value matches
// at most one type.
const QString textTag = QStringLiteral("sz:");
const QString integerTag = QStringLiteral("dword:");
const QString binaryTag = QStringLiteral("hex:");

// "A\\B\\" and "\\a\\b" name the same key as "A\\B" and "a\\b".
QString normalKeyPath(const QString& path) {
    // A path of backslashes alone comes out empty, which openKey and keyExists refuse.
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\')).trimmed();
}

// Quoted, so that blanks at either end and line breaks survive the INI line.
QString quoteText(const QString& text) {
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        // The text C:\new is stored as "C:\\new"; with a single backslash its \n would read back
        // as a line break.
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            out += QLatin1Char('\\') + c;
        else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r'))
            out += QStringLiteral("\\r");
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

// Undoes quoteText. Data without both quotes gives nothing, while a quoted empty text gives an
// empty string.
std::optional<QString> unquoteText(const QString& data) {
    if (data.size() < 2 || !data.startsWith(QLatin1Char('"')) || !data.endsWith(QLatin1Char('"')))
        return std::nullopt;
    QString out;
    for (qsizetype i = 1; i < data.size() - 1; ++i) {
        QChar c = data[i];
        if (c == QLatin1Char('\\')) {
            // A backslash right before the closing quote has no character to escape, so the data
            // is refused.
            if (++i >= data.size() - 1)
                return std::nullopt;
            c = data[i];
            if (c == QLatin1Char('n'))
                c = QLatin1Char('\n');
            else if (c == QLatin1Char('r'))
                c = QLatin1Char('\r');
        }
        out += c;
    }
    return out;
}

} // namespace

// An empty key means that none is open; normalKeyPath gives openKey the form stored here.
struct RegistryStore::Impl {
    IniFile file;
    QString key;

    explicit Impl(const QString& path) : file(path) {}

    // The stored text after the type's tag, or nothing when no key is open or the value has another type.
    std::optional<QString> data(const QString& name, const QString& tag) const {
        if (key.isEmpty() || !file.valueExists(key, name))
            return std::nullopt;
        const QString stored = file.readString(key, name, QString());
        if (!stored.startsWith(tag))
            return std::nullopt;
        return stored.mid(tag.size());
    }

    // Fails also for a name that IniFile refuses, such as one with an equals sign.
    bool write(const QString& name, const QString& stored) {
        return !key.isEmpty() && file.writeString(key, name, stored);
    }
};

RegistryStore::RegistryStore() : RegistryStore(dataRoot() + QStringLiteral("/registry.ini")) {}

RegistryStore::RegistryStore(const QString& filePath) : d(std::make_unique<Impl>(filePath)) {}

RegistryStore::~RegistryStore() = default;

QString RegistryStore::filePath() const {
    return d->file.path();
}

bool RegistryStore::openKey(const QString& path, bool create) {
    const QString key = normalKeyPath(path);
    if (key.isEmpty())
        return false;
    // addSection is reached only for an absent key with create set. A key that exists only as the
    // parent of another has no section yet; its first value write adds it.
    if (!keyExists(key) && !(create && d->file.addSection(key)))
        return false;
    d->key = key;
    return true;
}

void RegistryStore::closeKey() {
    d->key.clear();
}

QString RegistryStore::currentKey() const {
    return d->key;
}

bool RegistryStore::keyExists(const QString& path) const {
    const QString key = normalKeyPath(path);
    if (key.isEmpty())
        return false;
    // A parent exists as soon as one of its sub-keys does.
    const QString prefix = key + QLatin1Char('\\');
    // The backslash ending prefix keeps "A\Base" from counting as a sub-key of "A\B".
    for (const QString& section : d->file.sections())
        if (section.compare(key, Qt::CaseInsensitive) == 0 || section.startsWith(prefix, Qt::CaseInsensitive))
            return true;
    return false;
}

bool RegistryStore::valueExists(const QString& name) const {
    return !d->key.isEmpty() && d->file.valueExists(d->key, name);
}

// Found by decoding, not by the tag alone: "dword:abc" exists for valueExists but has the type
// None here.
RegistryStore::ValueType RegistryStore::valueType(const QString& name) const {
    if (readString(name))
        return ValueType::Text;
    if (readInteger(name))
        return ValueType::Integer;
    if (readBinary(name))
        return ValueType::Binary;
    return ValueType::None;
}

std::optional<QString> RegistryStore::readString(const QString& name) const {
    const std::optional<QString> data = d->data(name, textTag);
    return data ? unquoteText(*data) : std::nullopt;
}

std::optional<int> RegistryStore::readInteger(const QString& name) const {
    const std::optional<QString> data = d->data(name, integerTag);
    if (!data)
        return std::nullopt;
    // The number must fit a signed int, so "dword:4294967295" gives nothing; negative ones are
    // stored with their sign.
    bool ok = false;
    const int value = data->toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<QByteArray> RegistryStore::readBinary(const QString& name) const {
    const std::optional<QString> data = d->data(name, binaryTag);
    if (!data)
        return std::nullopt;
    const QByteArray hex = data->toLatin1();
    // Two digits make one byte. "hex:" with no digits passes and gives an empty array, which
    // differs from nothing.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    // fromHex skips characters that are not hex digits, so bad data would come back as other bytes
    // instead of failing. The cast is needed because isxdigit is undefined for negative values.
    for (const char c : hex)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    return QByteArray::fromHex(hex);
}

bool RegistryStore::writeString(const QString& name, const QString& value) {
    return d->write(name, textTag + quoteText(value));
}

bool RegistryStore::writeInteger(const QString& name, int value) {
    return d->write(name, integerTag + QString::number(value));
}

bool RegistryStore::writeBinary(const QString& name, const QByteArray& value) {
    return d->write(name, binaryTag + QString::fromLatin1(value.toHex()));
}

bool RegistryStore::deleteValue(const QString& name) {
    return !d->key.isEmpty() && d->file.deleteKey(d->key, name);
}

// The hold covers the whole file, sections added by openKey included, not just the current key.
void RegistryStore::beginWrites() {
    d->file.beginWrites();
}

bool RegistryStore::endWrites() {
    return d->file.endWrites();
}

} // namespace os
