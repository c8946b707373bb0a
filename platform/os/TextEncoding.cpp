#include "platform/os/TextEncoding.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace os {

QString decodeWindows1250(const QByteArray& bytes) {
    iconv_t cd = iconv_open("UTF-8", "WINDOWS-1250");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(bytes); // no converter installed: keep at least the ASCII part right
    // One input byte gives at most three bytes of UTF-8.
    QByteArray out(bytes.size() * 3, Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    static const char replacement[] = "\xEF\xBF\xBD";
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            break;
        // A byte the code page leaves undefined: mark it and go on with the next one.
        memcpy(outPtr, replacement, 3);
        outPtr += 3;
        outLeft -= 3;
        ++in;
        --inLeft;
    }
    iconv_close(cd);
    out.truncate(int(outPtr - out.data()));
    return QString::fromUtf8(out);
}

QByteArray encodeWindows1250(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    iconv_t cd = iconv_open("WINDOWS-1250", "UTF-8");
    // Character by character, so that one the code page lacks is replaced alone.
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            out.append(char(c.unicode()));
            continue;
        }
        char converted = '?';
        if (cd != reinterpret_cast<iconv_t>(-1)) {
            QByteArray utf8 = QString(c).toUtf8();
            char* in = utf8.data();
            size_t inLeft = size_t(utf8.size());
            char* outPtr = &converted;
            size_t outLeft = 1;
            if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == size_t(-1) || outLeft != 0)
                converted = '?';
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
        }
        out.append(converted);
    }
    if (cd != reinterpret_cast<iconv_t>(-1))
        iconv_close(cd);
    return out;
}

namespace {

// Stateless, so that a sequence cut short by the end of the bytes counts as invalid, not as nothing.
constexpr QStringConverter::Flags WholeText =
    QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

// The 1-based line of a position in a text.
qsizetype lineAt(const QString& text, qsizetype position) {
    qsizetype line = 1;
    for (qsizetype i = 0; i < position; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') ||
            (c == QLatin1Char('\r') && (i + 1 == text.size() || text.at(i + 1) != QLatin1Char('\n'))))
            ++line;
    }
    return line;
}

// UTF-8 with the position in the text of the line that holds the first invalid sequence, or -1.
QString decodeUtf8(QByteArrayView bytes, qsizetype& invalidAt) {
    QStringDecoder decoder(QStringConverter::Utf8, WholeText);
    QString text = decoder.decode(bytes);
    invalidAt = -1;
    if (!decoder.hasError())
        return text;
    // Again a line at a time, to find where: no UTF-8 sequence holds a CR or LF byte.
    qsizetype decoded = 0;
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        end = std::min(end + 1, bytes.size());
        QStringDecoder line(QStringConverter::Utf8, WholeText);
        decoded += QString(line.decode(bytes.sliced(start, end - start))).size();
        if (line.hasError()) {
            invalidAt = decoded - 1;
            break;
        }
        start = end;
    }
    return text;
}

// UTF-16 with the position of the first unit that is no character (a surrogate without its partner, or a
// last odd byte), or -1; each becomes U+FFFD.
QString decodeUtf16(QByteArrayView bytes, QStringConverter::Encoding encoding, qsizetype& invalidAt) {
    QString text = QStringDecoder(encoding, WholeText).decode(bytes);
    invalidAt = bytes.size() % 2 ? text.size() - 1 : -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (c.isSurrogate()) {
            text[i] = QChar::ReplacementCharacter;
            if (invalidAt < 0 || i < invalidAt)
                invalidAt = i;
        }
    }
    return text;
}

} // namespace

QString encodingName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::Utf8:
        return QStringLiteral("UTF-8");
    case TextEncoding::Utf16LE:
        return QStringLiteral("UTF-16 LE");
    case TextEncoding::Utf16BE:
        return QStringLiteral("UTF-16 BE");
    case TextEncoding::Windows1250:
        break;
    }
    return QStringLiteral("Windows-1250");
}

DecodedText decodeTextAndEncoding(const QByteArray& bytes) {
    static const struct {
        QByteArrayView Mark;
        TextEncoding Encoding;
    } marks[] = {{"\xEF\xBB\xBF", TextEncoding::Utf8},
                 {"\xFF\xFE", TextEncoding::Utf16LE},
                 {"\xFE\xFF", TextEncoding::Utf16BE}};
    DecodedText decoded;
    for (const auto& mark : marks) {
        if (!QByteArrayView(bytes).startsWith(mark.Mark))
            continue;
        const QByteArrayView rest = QByteArrayView(bytes).sliced(mark.Mark.size());
        qsizetype invalidAt = -1;
        decoded.encoding = mark.Encoding;
        decoded.text = mark.Encoding == TextEncoding::Utf8
                           ? decodeUtf8(rest, invalidAt)
                           : decodeUtf16(rest,
                                         mark.Encoding == TextEncoding::Utf16LE ? QStringConverter::Utf16LE
                                                                                : QStringConverter::Utf16BE,
                                         invalidAt);
        decoded.invalidLine = invalidAt < 0 ? 0 : lineAt(decoded.text, invalidAt);
        return decoded;
    }
    QStringDecoder utf8(QStringConverter::Utf8, WholeText);
    decoded.text = utf8.decode(bytes);
    if (utf8.hasError()) {
        decoded.encoding = TextEncoding::Windows1250;
        decoded.text = decodeWindows1250(bytes);
    }
    return decoded;
}

QString decodeText(const QByteArray& bytes) {
    return decodeTextAndEncoding(bytes).text;
}

QByteArray encodeText(const QString& text) {
    return text.toUtf8();
}

QString readTextFile(const QString& path, bool* ok) {
    QFile file(path);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? decodeText(file.readAll()) : QString();
}

bool writeTextFile(const QString& path, const QString& text) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(encodeText(text)) >= 0 && file.commit();
}

bool writeTextFile(const QString& path, const std::function<bool(QString& piece)>& next) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QString piece; // its room is kept from piece to piece
    for (bool more = true; more;) {
        piece.resize(0);
        more = next(piece);
        if (file.write(encodeText(piece)) < 0)
            return false;
    }
    return file.commit();
}

} // namespace os
