/*
 * Decodes a table of byte strings and compares the text, the encoding found and the line of the
 * first bytes that do not decode. decodeText must give the same text as decodeTextAndEncoding for
 * each row.
 */
#include "platform/os/TextEncoding.h"

#include <QStringEncoder>
#include <gtest/gtest.h>

namespace {

// QStringEncoder writes no byte-order mark unless told to, so the rows put their own in front.
QByteArray encoded(QStringConverter::Encoding encoding, const QString& text) {
    return QStringEncoder(encoding).encode(text);
}

} // namespace

// A byte-order mark decides the encoding; without one, UTF-8 when the bytes are valid, else
// Windows-1250. Bytes the marked encoding does not take are told by their line.
TEST(TextEncoding, AByteOrderMarkDecidesTheEncoding) {
    // Holds all three line ends, CR LF, CR and LF, which decoding must keep as they are.
    const QString text = QStringLiteral("Łódź;żółć\r\n2;3\rgęś\n");
    using E = os::TextEncoding;
    const struct {
        const char* What;
        // Rows with zero bytes pass a length, since a plain literal would end at the first zero.
        // Literals are split where a hex digit follows an escape: "\xF3d" would be read as one
        // escape.
        QByteArray Bytes;
        QString Text;
        E Encoding;
        qsizetype InvalidLine;
    } cases[] = {
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8(), text, E::Utf8, 0},
        {"UTF-8", text.toUtf8(), text, E::Utf8, 0},
        {"UTF-16 LE", "\xFF\xFE" + encoded(QStringConverter::Utf16LE, text), text, E::Utf16LE, 0},
        {"UTF-16 BE", "\xFE\xFF" + encoded(QStringConverter::Utf16BE, text), text, E::Utf16BE, 0},
        {"UTF-16 LE, a character beyond the first plane",
         "\xFF\xFE" + encoded(QStringConverter::Utf16LE, QStringLiteral("a\U0001F697")),
         QStringLiteral("a\U0001F697"), E::Utf16LE, 0},
        {"Windows-1250",
         "\xA3\xF3"
         "d\x9F;\xBF\xF3\xB3\xE6",
         QStringLiteral("Łódź;żółć"), E::Windows1250, 0},
        // A lead byte of UTF-8 at the very end is no character of it.
        {"Windows-1250 ending in a UTF-8 lead byte", "Pa\xE6", QStringLiteral("Pać"), E::Windows1250, 0},
        {"a second mark is text",
         "\xEF\xBB\xBF\xEF\xBB\xBF"
         "a",
         QStringLiteral("\uFEFFa"), E::Utf8, 0},
        {"marked UTF-8 with a byte of Windows-1250 on line 3 (CR, LF and CR LF end lines)",
         "\xEF\xBB\xBF"
         "a\r\nb\rc\xB3;d\ne\xFF",
         QStringLiteral("a\r\nb\rc\uFFFD;d\ne\uFFFD"), E::Utf8, 3},
        {"marked UTF-8 cut short at the end",
         "\xEF\xBB\xBF"
         "a\n\xC5",
         QStringLiteral("a\n\uFFFD"), E::Utf8, 2},
        {"a genuine replacement character before the fault counts nothing", "\xEF\xBB\xBF\xEF\xBF\xBD\nx\xC0",
         QStringLiteral("\uFFFD\nx\uFFFD"), E::Utf8, 2},
        {"UTF-16 LE, a low surrogate alone on line 2",
         "\xFF\xFE" + encoded(QStringConverter::Utf16LE, QStringLiteral("a\nb")) + QByteArray("\x00\xDC", 2),
         QStringLiteral("a\nb\uFFFD"), E::Utf16LE, 2},
        {"UTF-16 BE, a high surrogate before a line end", "\xFE\xFF" + QByteArray("\xD8\x00\x00\n\x00z", 6),
         QStringLiteral("\uFFFD\nz"), E::Utf16BE, 1},
        {"UTF-16 LE, an odd last byte",
         QByteArray("\xFF\xFE"
                    "a\x00\n\x00"
                    "b",
                    7),
         QStringLiteral("a\n\uFFFD"), E::Utf16LE, 2},
        {"nothing but a mark", "\xFE\xFF", QString(), E::Utf16BE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const os::DecodedText decoded = os::decodeTextAndEncoding(c.Bytes);
        EXPECT_EQ(decoded.text, c.Text);
        EXPECT_EQ(decoded.encoding, c.Encoding);
        EXPECT_EQ(decoded.invalidLine, c.InvalidLine);
        EXPECT_EQ(os::decodeText(c.Bytes), c.Text);
    }
}
