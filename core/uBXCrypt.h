#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <optional>

// Enciphers and deciphers a text with a key by adding the key's bytes to the text's, modulo 256. The bytes
// are those of the Windows-1250 code page, in which the oldest stored forms were written; the five bytes
// the code page leaves undefined stand for U+0081, U+0083, U+0088, U+0090 and U+0098, so every byte has
// exactly one character and a cryptogram always deciphers back to its text.
class TBXCrypt : public QObject {
    Q_OBJECT
public:
    explicit TBXCrypt(QObject* parent = nullptr);

    QString Key;
    QString Cryptogram; // the text before, the result after Encrypt or Decrypt

    // With an empty key nothing changes. False, with Cryptogram unchanged, when the text or the key holds
    // a character that has no Windows-1250 byte.
    bool Encrypt();
    bool Decrypt();

    // A text as the cipher's bytes, one per character; nullopt when a character has no byte. And back.
    static std::optional<QByteArray> CodePageBytes(const QString& Text);
    static QString CodePageText(const QByteArray& Bytes);

private:
    bool shift(int direction);
};
