#include "platform/os/TextEncoding.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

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

QString decodeText(const QByteArray& bytes) {
    QStringDecoder decoder(QStringConverter::Utf8);
    QString text = decoder.decode(bytes);
    if (!decoder.hasError())
        return text;
    return decodeWindows1250(bytes);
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
