#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace os {

enum class TextEncoding { Utf8, Utf16LE, Utf16BE, Windows1250 };
// "UTF-8", "UTF-16 LE", "UTF-16 BE", "Windows-1250".
QString encodingName(TextEncoding encoding);

struct DecodedText {
    QString text;
    TextEncoding encoding = TextEncoding::Utf8;
    // The 1-based line (CR, LF and CR LF each end one) of the first bytes that the encoding a byte-order
    // mark names does not take, each such sequence read as U+FFFD; 0 when there are none.
    qsizetype invalidLine = 0;
};
// A leading byte-order mark decides the encoding (UTF-8, UTF-16 LE or BE) and is dropped. Without one,
// UTF-8 when the bytes are valid UTF-8, else Windows-1250: files made on Polish Windows systems. Bytes
// that Windows-1250 leaves undefined become U+FFFD.
DecodedText decodeTextAndEncoding(const QByteArray& bytes);
// Its text alone.
QString decodeText(const QByteArray& bytes);
QString decodeWindows1250(const QByteArray& bytes);
// One byte per character for files that older programs read as Windows-1250; a character the code page
// lacks becomes "?".
QByteArray encodeWindows1250(const QString& text);
// What the program writes: UTF-8 without a byte-order mark.
QByteArray encodeText(const QString& text);
// The whole file decoded by decodeText; an empty text and ok=false when it cannot be read.
QString readTextFile(const QString& path, bool* ok = nullptr);
// The text encoded by encodeText into a temporary file that replaces path only when it is complete;
// false, with the file as it was, when it cannot be written.
bool writeTextFile(const QString& path, const QString& text);
// The same for a text made piece by piece, so that the whole never stands in memory: next appends the
// following piece to its argument and returns false with the last; each piece is written before the next
// is made.
bool writeTextFile(const QString& path, const std::function<bool(QString& piece)>& next);

} // namespace os
