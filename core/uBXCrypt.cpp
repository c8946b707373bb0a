/*
 * Shifts a text's Windows-1250 bytes by a repeating key. One table, built on first use, maps bytes
 * to characters and back. Encrypt and Decrypt both go through shift, which turns key and text into
 * bytes, moves each byte up or down and puts the result back in Cryptogram, so the caller sets Key
 * and Cryptogram first.
 */
#include "core/uBXCrypt.h"

#include "platform/os/TextEncoding.h"

#include <QByteArray>
#include <QHash>

#include <array>
#include <optional>

namespace {

struct CodePage {
    std::array<QChar, 256> charOf;
    QHash<char16_t, uchar> byteOf;

    CodePage() {
        for (int b = 0; b < 256; ++b) {
            const QString decoded = os::decodeWindows1250(QByteArray(1, char(b)));
            // Undefined bytes keep their own value as a C1 control character, as Windows maps them.
            const QChar c = decoded.size() == 1 && decoded[0] != QChar::ReplacementCharacter
                                ? decoded[0]
                                : QChar(char16_t(b));
            charOf[size_t(b)] = c;
            byteOf.insert(c.unicode(), uchar(b));
        }
    }

    // One character without a byte fails the whole text, which lets shift give up before it
    // touches Cryptogram.
    std::optional<QByteArray> bytes(const QString& text) const {
        QByteArray out(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i) {
            const auto it = byteOf.constFind(text[i].unicode());
            if (it == byteOf.constEnd())
                return std::nullopt;
            out[i] = char(*it);
        }
        return out;
    }

    QString text(const QByteArray& bytes) const {
        QString out(bytes.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            out[i] = charOf[uchar(bytes[i])];
        return out;
    }
};

const CodePage& windows1250() {
    static const CodePage page;
    return page;
}

} // namespace

TBXCrypt::TBXCrypt(QObject* parent) : QObject(parent) {}

std::optional<QByteArray> TBXCrypt::CodePageBytes(const QString& Text) {
    return windows1250().bytes(Text);
}

QString TBXCrypt::CodePageText(const QByteArray& Bytes) {
    return windows1250().text(Bytes);
}

bool TBXCrypt::Encrypt() {
    return shift(+1);
}

bool TBXCrypt::Decrypt() {
    return shift(-1);
}

bool TBXCrypt::shift(int direction) {
    if (Key.isEmpty())
        return true;
    const CodePage& page = windows1250();
    const std::optional<QByteArray> key = page.bytes(Key);
    std::optional<QByteArray> data = page.bytes(Cryptogram);
    if (!key || !data)
        return false;
    // The key repeats along the text: with a 3-byte key, index 4 takes key index 1. Adding 256
    // keeps the remainder from going negative when deciphering: 10 - 200 + 256 = 66, and
    // enciphering again gives (66 + 200 + 256) % 256 = 10.
    for (qsizetype i = 0; i < data->size(); ++i)
        (*data)[i] = char((uchar((*data)[i]) + direction * uchar((*key)[i % key->size()]) + 256) % 256);
    Cryptogram = page.text(*data);
    return true;
}
