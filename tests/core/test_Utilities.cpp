/*
 * Checks the cipher and the date and text helpers, mostly against tables of input and expected
 * result. Cipher cases pass through enciphered and deciphered, which hand the matching method to
 * run; it uses a fresh object each time, so no key or text carries over. Refusals are tested on
 * the object directly, because run expects success.
 */
#include "core/UBXUtilities.h"
#include "core/uBXCrypt.h"

#include <QDate>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// step selects Encrypt or Decrypt; either one replaces Cryptogram in place, so the same field is
// input and result.
QString run(bool (TBXCrypt::*step)(), const QString& text, const QString& key) {
    TBXCrypt crypt;
    crypt.Key = key;
    crypt.Cryptogram = text;
    EXPECT_TRUE((crypt.*step)());
    return crypt.Cryptogram;
}

QString enciphered(const QString& text, const QString& key) {
    return run(&TBXCrypt::Encrypt, text, key);
}

QString deciphered(const QString& text, const QString& key) {
    return run(&TBXCrypt::Decrypt, text, key);
}

} // namespace

TEST(Crypt, WorksOnWindows1250BytesModulo256) {
    struct Case {
        QString text, key, cryptogram;
    } cases[] = {
        {"aaaa", "\x01\x02", "bcbc"},     // the key repeats
        {"ab", "\x01\x02XYZ", "bd"},      // a longer key is used only as far as the text goes
        {"ą", "ę", "Ł"},                  // 0xB9 + 0xEA wraps to 0xA3
        {"A", "B", QString(QChar(0x83))}, // 0x83 has no character in the code page: it stays itself
        {"Zażółć", "", "Zażółć"},         // no key, no change
    };
    for (const Case& c : cases) {
        EXPECT_EQ(enciphered(c.text, c.key), c.cryptogram) << c.text.toStdString();
        EXPECT_EQ(deciphered(c.cryptogram, c.key), c.text) << c.text.toStdString();
    }
}

TEST(Crypt, EveryByteRoundTripsAndHasItsOwnCharacter) {
    const QString key = QString(QChar(1));
    // Starting at character 0 with a key of 1, each round adds one to the byte. The result feeds
    // the next round, so 256 rounds visit all byte values and end at 0.
    QString text = QString(QChar(0));
    QSet<QString> seen;
    for (int b = 0; b < 256; ++b) {
        seen.insert(text);
        const QString next = enciphered(text, key);
        EXPECT_EQ(deciphered(next, key), text) << b;
        text = next;
    }
    EXPECT_EQ(seen.size(), 256);
    EXPECT_EQ(text, QString(QChar(0))); // 255 + 1 wrapped to 0

    const QString polish = "Zażółć gęślą jaźń ZAŻÓŁĆ GĘŚLĄ JAŹŃ";
    EXPECT_EQ(deciphered(enciphered(polish, "źdźbło~˙"), "źdźbło~˙"), polish);
}

TEST(Crypt, RefusesTextOutsideTheCodePage) {
    TBXCrypt crypt;
    crypt.Key = "klucz";
    crypt.Cryptogram = "hasło 中";
    // The character has no place in Windows-1250. A refusal must leave Cryptogram untouched,
    // whether the text or, as below, the key is at fault.
    EXPECT_FALSE(crypt.Encrypt());
    EXPECT_EQ(crypt.Cryptogram, "hasło 中");
    crypt.Key = "中";
    crypt.Cryptogram = "hasło";
    EXPECT_FALSE(crypt.Decrypt());
    EXPECT_EQ(crypt.Cryptogram, "hasło");
}

// 2100 is divisible by 100 but not by 400, so February has 28 days; 2000 has 29. Month 13 gives 0.
TEST(Utilities, DaysInMonth) {
    struct Case {
        int month, year, days;
    } cases[] = {{2, 2024, 29}, {2, 2100, 28},  {2, 2000, 29}, {2, 2023, 28},
                 {4, 2023, 30}, {12, 2023, 31}, {13, 2023, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TBXUtilities::DaysInMonth(c.month, c.year), c.days) << c.month << "/" << c.year;
}

// The number reads as year, month, day: 20240315 is 15 March 2024. A rejected number yields 1 for
// all three parts.
TEST(Utilities, PartsOfDateInt) {
    struct Case {
        int dateInt, day, month, year;
    } cases[] = {
        {20240315, 15, 3, 2024},
        {20050231, 31, 2, 2005}, // the date rule does not compare the day with the month
        {10000101, 1, 1, 1000},
        {0, 1, 1, 1},
        {9990101, 1, 1, 1},  // not 8 digits
        {20241301, 1, 1, 1}, // month 13
        {20240100, 1, 1, 1}, // day 0
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TBXUtilities::DayOfDateInt(c.dateInt), c.day) << c.dateInt;
        EXPECT_EQ(TBXUtilities::MonthOfDateInt(c.dateInt), c.month) << c.dateInt;
        EXPECT_EQ(TBXUtilities::YearOfDateInt(c.dateInt), c.year) << c.dateInt;
    }
}

TEST(Utilities, NamesMasksAndReplace) {
    TBXUtilities utilities;
    EXPECT_EQ(utilities.MonthName(1), "Styczeń");
    EXPECT_EQ(utilities.MonthName(12), "Grudzień");
    EXPECT_EQ(utilities.MonthName(13), "");
    const QChar sep = SystemDateSeparator();
    // arg replaces both %1 marks, leaving blanks for two, two and four digits.
    EXPECT_EQ(utilities.DateMask, QString("  %1  %1    ").arg(sep));
    EXPECT_EQ(QDate(2024, 2, 9).toString(utilities.DateFormat), QString("09") + sep + "02" + sep + "2024");
    EXPECT_EQ(utilities.TimeMask, "  :  ");
    EXPECT_EQ(TBXUtilities::ReplaceAll("a<br>b<br>", "<br>", "\r"), "a\rb\r");
    EXPECT_EQ(TBXUtilities::ReplaceAll("a~b", "~", "~~"), "a~~b"); // a replacement holding the text ends
}
