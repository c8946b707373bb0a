/*
 * Holds an INI file as a list of parsed lines, so that a change touches only its own lines and the
 * rest goes back in the same order. Lookups first compare the file on disk with the stamp of the
 * last load and parse it again when they differ, then search the list. A change edits the list and
 * goes through save, which replaces the whole file and loads it anew. Between beginWrites and
 * endWrites save only marks the change as pending, and from then on the list no longer follows the
 * disk until it is saved or reloaded.
 */
#include "platform/os/IniFile.h"

#include "platform/os/FileReplace.h"
#include "platform/os/TextEncoding.h"

#include <QFile>
#include <QtMath>

#include <optional>
#include <sys/stat.h>
#include <vector>

namespace os {

namespace {

// Only text is saved; name and value serve the lookups. A changed line is therefore parsed anew as
// a whole, never altered in one field.
struct Line {
    enum class Kind { Other, Section, Entry };
    Kind kind = Kind::Other;
    QString text;  // the line as it is written back
    QString name;  // section name or key, trimmed
    QString value; // value of an entry, trimmed
};

// "[ Main ] x" gives the section "Main", and " Key = a=b " the entry "Key" with the value "a=b".
// What fits neither form stays Other and is kept for saving.
Line parseLine(const QString& text) {
    Line line;
    line.text = text;
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QLatin1Char('['))) {
        const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = Line::Kind::Section;
            line.name = trimmed.mid(1, close - 1).trimmed();
        }
        // Returns for an unclosed bracket too, so "[a=b" is never taken for an entry.
        return line;
    }
    if (trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#')))
        return line;
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    if (eq < 0)
        return line;
    const QString key = text.left(eq).trimmed();
    if (key.isEmpty())
        return line;
    line.kind = Line::Kind::Entry;
    line.name = key;
    line.value = text.mid(eq + 1).trimmed();
    return line;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The whole text must be a number within int: "", "12px" and "3000000000" give nothing, and the
// readers then fall back.
std::optional<int> decimal(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool hasLineBreak(const QString& text) {
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

// Names that would read back as something else are refused rather than written.
bool validSection(const QString& section) {
    // With a bracket inside, "a]b" would read back as the section "a".
    const QString name = section.trimmed();
    return !name.isEmpty() && !name.contains(QLatin1Char(']')) && !hasLineBreak(name);
}

// The key "a=b" with the value "c" would read back as "a" with the value "b=c"; a leading bracket,
// semicolon or hash would make the line a header or a comment.
bool validKey(const QString& key) {
    const QString name = key.trimmed();
    return !name.isEmpty() && !name.contains(QLatin1Char('=')) && !hasLineBreak(name) &&
           !name.startsWith(QLatin1Char('[')) && !name.startsWith(QLatin1Char(';')) &&
           !name.startsWith(QLatin1Char('#'));
}

// Identifies one version of the file on disk; an atomic save always gives a new inode.
struct FileStamp {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    // Tells apart a file rewritten in place, where inode and size may stay the same.
    timespec modified{};

    static FileStamp of(const QString& path) {
        FileStamp stamp;
        struct stat st {};
        if (::stat(QFile::encodeName(path).constData(), &st) != 0)
            return stamp;
        stamp.exists = true;
        stamp.device = st.st_dev;
        stamp.inode = st.st_ino;
        stamp.size = st.st_size;
        stamp.modified = st.st_mtim;
        return stamp;
    }
    // Two stamps of a missing file are equal, as their other fields keep the defaults; a file that
    // stays absent is not loaded again and again.
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

} // namespace

// The indexes and Line pointers handed out here point into lines and hold only until the next
// load, insertion or removal.
struct IniFile::Impl {
    QString path;
    std::vector<Line> lines;
    // False when the file exists but could not be read: it is then never overwritten.
    bool readable = true;
    FileStamp stamp;
    // Between beginWrites and endWrites changes stay in memory; pending when there are some.
    bool holding = false;
    bool pending = false;

    // Discards changes still pending. A missing file gives an empty list that counts as readable,
    // so the first write can create it.
    void load() {
        lines.clear();
        pending = false;
        // Taken before the text is read: if the file is replaced in between, the stamp is the
        // older one and the next refresh loads again.
        stamp = FileStamp::of(path);
        readable = true;
        if (!stamp.exists)
            return;
        bool ok = false;
        const QString text = readTextFile(path, &ok);
        readable = ok;
        QStringList raw = text.split(QLatin1Char('\n'));
        // "a=1\n" splits into "a=1" and an empty piece. Kept, that piece would add one blank line
        // to the file with each save.
        if (!raw.isEmpty() && raw.last().isEmpty())
            raw.removeLast();
        lines.reserve(size_t(raw.size()));
        for (QString& l : raw) {
            // Files with CR LF line ends are read, but content writes a plain line feed.
            if (l.endsWith(QLatin1Char('\r')))
                l.chop(1);
            lines.push_back(parseLine(l));
        }
    }

    // Another writer may have changed the file since it was read, as with the old profile functions.
    void refresh() {
        // Pending changes exist only in memory, and a load here would lose them, so changes from
        // outside are not looked for until they are saved.
        if (!pending && !(FileStamp::of(path) == stamp))
            load();
    }

    QByteArray content() const {
        QString text;
        for (const Line& l : lines) {
            text += l.text;
            text += QLatin1Char('\n');
        }
        return encodeText(text);
    }

    // True while writes are held means only that the change was noted; whether it reached the disk
    // is told by endWrites.
    bool save() {
        if (holding) {
            pending = true;
            return true;
        }
        const bool saved = replaceFiles({{path, content()}});
        // After a failed save the file on disk is the truth again.
        load();
        return saved;
    }

    // The first header with the name wins, so entries under a repeated header further down are not
    // found by key.
    int findSection(const QString& section) const {
        const QString name = section.trimmed();
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kind == Line::Kind::Section && sameName(lines[i].name, name))
                return int(i);
        return -1;
    }

    // One past the last line of the section that starts at header.
    int sectionEnd(int header) const {
        size_t i = size_t(header) + 1;
        while (i < lines.size() && lines[i].kind != Line::Kind::Section)
            ++i;
        return int(i);
    }

    int findKey(const QString& section, const QString& key) const {
        const int header = findSection(section);
        if (header < 0)
            return -1;
        const QString name = key.trimmed();
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i)
            if (lines[size_t(i)].kind == Line::Kind::Entry && sameName(lines[size_t(i)].name, name))
                return i;
        return -1;
    }

    // Refreshes before searching, since a load rebuilds the list and would leave earlier indexes
    // and pointers stale.
    std::vector<const Line*> entries(const QString& section) {
        refresh();
        std::vector<const Line*> found;
        const int header = findSection(section);
        if (header < 0)
            return found;
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i)
            if (lines[size_t(i)].kind == Line::Kind::Entry)
                found.push_back(&lines[size_t(i)]);
        return found;
    }

    const Line* entry(const QString& section, const QString& key) {
        refresh();
        const int i = findKey(section, key);
        return i < 0 ? nullptr : &lines[size_t(i)];
    }

    // The header line of the section, appended when absent.
    int addSection(const QString& section) {
        const int header = findSection(section);
        if (header >= 0)
            return header;
        // Parsed from its written form, so that the new header is found by findSection like one
        // read from disk. The name must have passed validSection.
        lines.push_back(parseLine(QLatin1Char('[') + section.trimmed() + QLatin1Char(']')));
        return int(lines.size()) - 1;
    }

    // The names are checked before anything is touched. The refresh must come before the search,
    // and an unreadable file is refused before the list changes.
    bool write(const QString& section, const QString& key, const QString& value) {
        if (!validSection(section) || !validKey(key) || hasLineBreak(value))
            return false;
        refresh();
        if (!readable)
            return false;
        Line line = parseLine(key.trimmed() + QLatin1Char('=') + value.trimmed());
        const int existing = findKey(section, key);
        if (existing >= 0) {
            // The key takes the spelling of this write.
            lines[size_t(existing)] = line;
            return save();
        }
        const int header = addSection(section);
        // New keys follow the section's last key: blank lines and a comment before the next section stay
        // there.
        int at = sectionEnd(header);
        // With the header at 4, a key at 5, a blank line at 6 and the next header at 7, at goes
        // from 7 to 6 and the new key lands right after the key at 5. In a section without keys it
        // stops just below the header.
        while (at > header + 1 && lines[size_t(at - 1)].kind != Line::Kind::Entry)
            --at;
        lines.insert(lines.begin() + at, line);
        return save();
    }
};

IniFile::IniFile(QString path) : d(std::make_unique<Impl>()) {
    d->path = std::move(path);
    d->load();
}

// Defaulted here because unique_ptr needs the complete Impl to delete it. Changes still held are
// not saved.
IniFile::~IniFile() = default;

QString IniFile::path() const {
    return d->path;
}

// A key present with nothing after the equals sign gives an empty string, not the default.
QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const {
    const Line* line = d->entry(section, key);
    return line ? line->value : defaultValue;
}

int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const {
    const Line* line = d->entry(section, key);
    return (line ? decimal(line->value) : std::nullopt).value_or(defaultValue);
}

// Numbers are tried first and any but zero is true; a word other than true or false, such as
// "yes", gives the default.
bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const {
    const Line* line = d->entry(section, key);
    if (!line)
        return defaultValue;
    if (const std::optional<int> number = decimal(line->value))
        return *number != 0;
    if (sameName(line->value, QStringLiteral("true")))
        return true;
    if (sameName(line->value, QStringLiteral("false")))
        return false;
    return defaultValue;
}

double IniFile::readFloat(const QString& section, const QString& key, double defaultValue) const {
    const Line* line = d->entry(section, key);
    if (!line)
        return defaultValue;
    // Files written on Polish systems use a decimal comma.
    QString text = line->value;
    // "2,5" becomes "2.5". A value with both signs, such as "1.234,5", turns into "1.234.5", fails
    // to parse and gives the default.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok && qIsFinite(value) ? value : defaultValue;
}

bool IniFile::writeString(const QString& section, const QString& key, const QString& value) {
    return d->write(section, key, value);
}

bool IniFile::writeInteger(const QString& section, const QString& key, int value) {
    return d->write(section, key, QString::number(value));
}

bool IniFile::writeBool(const QString& section, const QString& key, bool value) {
    return d->write(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Writes the fewest digits that read back as the same double, with a decimal point: 0.1 is stored
// as "0.1".
bool IniFile::writeFloat(const QString& section, const QString& key, double value) {
    return d->write(section, key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

bool IniFile::sectionExists(const QString& section) const {
    d->refresh();
    return d->findSection(section) >= 0;
}

bool IniFile::valueExists(const QString& section, const QString& key) const {
    return d->entry(section, key) != nullptr;
}

// A section that appears twice is listed once, in the spelling of its first header.
QStringList IniFile::sections() const {
    d->refresh();
    QStringList names;
    for (const Line& l : d->lines)
        if (l.kind == Line::Kind::Section && !names.contains(l.name, Qt::CaseInsensitive))
            names << l.name;
    return names;
}

QStringList IniFile::sectionKeys(const QString& section) const {
    QStringList keys;
    for (const Line* l : d->entries(section))
        keys << l->name;
    return keys;
}

// Built from the trimmed parts, so "a = 1" in the file is returned as "a=1".
QStringList IniFile::sectionValues(const QString& section) const {
    QStringList values;
    for (const Line* l : d->entries(section))
        values << l->name + QLatin1Char('=') + l->value;
    return values;
}

// An existing section succeeds without a save; a new header goes to the end of the file.
bool IniFile::addSection(const QString& section) {
    if (!validSection(section))
        return false;
    d->refresh();
    if (d->findSection(section) >= 0)
        return true;
    if (!d->readable)
        return false;
    d->addSection(section);
    return d->save();
}

bool IniFile::eraseSection(const QString& section) {
    d->refresh();
    int header = d->findSection(section);
    if (header < 0)
        return true;
    if (!d->readable)
        return false;
    // A section that appears twice goes entirely; otherwise its second part would surface.
    while (header >= 0) {
        // Takes the header and all up to the next header, comments included. The lines behind move
        // up, so the search starts over.
        d->lines.erase(d->lines.begin() + header, d->lines.begin() + d->sectionEnd(header));
        header = d->findSection(section);
    }
    return d->save();
}

bool IniFile::deleteKey(const QString& section, const QString& key) {
    d->refresh();
    const int i = d->findKey(section, key);
    if (i < 0)
        return true;
    if (!d->readable)
        return false;
    d->lines.erase(d->lines.begin() + i);
    return d->save();
}

// Loads even when the stamp is unchanged, and drops changes that are still held.
void IniFile::reload() {
    d->load();
}

QByteArray IniFile::content() const {
    return d->content();
}

// A single flag, not a count: the first endWrites ends the hold, however many beginWrites came
// before.
void IniFile::beginWrites() {
    d->holding = true;
}

bool IniFile::endWrites() {
    // Cleared first, or save would only mark the change as pending again. With nothing pending the
    // file is not written.
    d->holding = false;
    return !d->pending || d->save();
}

} // namespace os
