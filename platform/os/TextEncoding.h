#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace os {

// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark is dropped), else Windows-1250:
// files made on Polish Windows systems. Bytes that Windows-1250 leaves undefined become U+FFFD.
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
