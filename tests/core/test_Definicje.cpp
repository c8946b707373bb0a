/*
 * Checks the shared helpers for dates, times, texts, amounts in words, CSV output, the user report
 * list and the database search, mostly by running small tables of inputs against exact results.
 * Dates cross between yyyymmdd integers, ten-character texts with the system separator and QDate,
 * with blank input standing for either "nothing" or today, depending on a flag. The tests that
 * write files work in a fixture's folder and read the bytes back instead of relying on the return
 * value alone. UserReports, Utilities and DatabaseLocation outlive a single call, so the order of
 * steps inside those tests matters.
 */
#include "core/UBXUtilities.h"
#include "core/uDefinicje.h"
#include "core/uTabele.h"
#include "platform/os/RegistryStore.h"
#include "support/TempHome.h"
#include "support/TestDay.h"
#include "test_DataBaseFixture.h"

#include <QDir>
#include <QFile>

namespace {

// A date text with the system separator: D("29-02-2024").
QString D(QString text) {
    return text.replace('-', SystemDateSeparator());
}

// Packs TestDay the way the helpers do: 7 March 2025 gives 2025 * 10000 + 3 * 100 + 7 = 20250307.
int todayInt() {
    const QDate t = TestDay;
    return t.year() * 10000 + t.month() * 100 + t.day();
}

// The marker text keeps a file that cannot be opened apart from an empty one, which the zero-row
// CSV check depends on.
QByteArray writtenBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// WriteOnly truncates, so earlier content is replaced. The file closes when the function returns,
// so the code under test finds the bytes on disk.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(Definicje, DateTexts) {
    struct Case {
        int dateInt;
        QString text; // with KeepBlank
    } toText[] = {{20240229, D("29-02-2024")},
                  {20050231, D("31-02-2005")},
                  {99999999, D("99-99-9999")},
                  {0, ""},
                  {1234567, ""},
                  {-20240229, ""}};
    // Printing only splits the digits and does not consult the calendar, so 31 February comes out
    // as text. Zero, seven digits and a negative number give an empty text.
    for (const Case& c : toText)
        EXPECT_EQ(DateIntToText(c.dateInt, true), c.text) << c.dateInt;
    EXPECT_EQ(DateIntToText(0, false), DateIntToText(todayInt(), true));
    EXPECT_EQ(EmptyDateText, D("  -  -    "));

    struct Back {
        QString text;
        // The slashes bypass D(), so this case requires them to be accepted whatever the system
        // separator is.
        int dateInt; // with KeepZero
    } toInt[] = {{D("07-03-2025"), 20250307}, {D("31-02-2005"), 20050231}, {"99/99/9999", 99999999},
                 {EmptyDateText, 0},          {D("7-3-2025"), 0},          {"ab-cd-efgh", 0},
                 {D("+1-03-2025"), 0}};
    // Reading needs the full ten-character form and plain digits: a sign is refused even though
    // "+1" would parse as a number. As with printing, 31-02-2005 passes through, so validity has
    // to be asked separately.
    for (const Back& c : toInt)
        EXPECT_EQ(DateTextToInt(c.text, true), c.dateInt) << c.text.toStdString();
    EXPECT_EQ(DateTextToInt(EmptyDateText, false), todayInt());
}

TEST(Definicje, DateRuleAndConversions) {
    struct Case {
        QString text;
        bool valid;
    } cases[] = {{D("29-02-2024"), true},
                 {D("01-01-1900"), true},
                 {D("01-01-1899"), false},
                 {D("00-01-2000"), false},
                 {D("32-01-2000"), false},
                 {D("01-00-2000"), false},
                 {D("01-13-2000"), false},
                 {EmptyDateText, false},
                 {D("1-1-2000"), false},
                 // a day the month does not have: February by leap years, the 30-day months
                 {D("31-02-2024"), false},
                 {D("30-02-2026"), false},
                 {D("29-02-2025"), false},
                 {D("29-02-2000"), true},
                 {D("29-02-1900"), false},
                 {D("31-11-2026"), false},
                 {D("31-04-2026"), false},
                 {D("30-04-2026"), true},
                 {D("31-12-2026"), true}};
    // 01-01-1900 is the earliest day tested as valid, so 29-02-1900 fails by the century rule and
    // not by the year limit: 1900 divides by 100 but not by 400, while 2000 divides by both.
    for (const Case& c : cases)
        EXPECT_EQ(IsValidDateText(c.text), c.valid) << c.text.toStdString();

    // A text that is no date converts to today.
    EXPECT_EQ(DateTextToDate(D("31-02-2005")), TestDay);
    EXPECT_EQ(DateTextToDate(D("07-03-2025")), QDate(2025, 3, 7));
    EXPECT_EQ(DateTextToDate(EmptyDateText), TestDay);
    EXPECT_EQ(DateToText(QDate(2024, 2, 29)), D("29-02-2024"));
    // The empty cases are not symmetric: a null date becomes an empty text, but a blank text
    // becomes today.
    EXPECT_EQ(DateToText(QDate()), "");

    struct Add {
        int dateInt, days, result;
    } adds[] = {{20241231, 1, 20250101}, {20240301, -1, 20240229}, {20050231, 1, 20050301}};
    // A day beyond the end of its month counts as the last day: 20050231 is taken as 28 February,
    // and one day more gives 20050301. Rolling over instead would give 4 March.
    for (const Add& c : adds)
        EXPECT_EQ(AddDaysToDateInt(c.dateInt, c.days), c.result) << c.dateInt;
    EXPECT_EQ(AddDaysToDateInt(0, 0), todayInt());
    // Month 13 cannot be pulled back like a surplus day, so the result falls back to today.
    EXPECT_EQ(AddDaysToDateInt(20241399, 0), todayInt());
}

TEST(Definicje, Times) {
    EXPECT_EQ(TimeIntToText(0, true), "         ");
    EXPECT_EQ(TimeIntToText(0, false), "00:00");
    EXPECT_EQ(TimeIntToText(5, false), "00:05");
    EXPECT_EQ(TimeIntToText(905, true), "09:05");
    struct Case {
        QString text;
        int hhmm; // with KeepZero
    } cases[] = {{"23:59", 2359}, {"09:05", 905}, {"00:00", 0}, {"24:00", 0},
                 {"12:60", 0},    {"9:05", 0},    {"  :  ", 0}, {"-1:05", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(TimeTextToInt(c.text, true), c.hhmm) << c.text.toStdString();
        // TimeTextToInt returns 0 both for midnight and for a refused text, so a zero counts as
        // valid only when the text is "00:00".
        EXPECT_EQ(IsValidTimeText(c.text), c.hhmm != 0 || c.text == "00:00") << c.text.toStdString();
    }
}

TEST(Definicje, TextHelpers) {
    EXPECT_EQ(PadRight("ab", 4), "ab  ");
    EXPECT_EQ(PadRight("abcde", 4), "abcde");
    EXPECT_FALSE(IsNotBlank(" \t\r\n"));
    EXPECT_TRUE(IsNotBlank("  x"));
    EXPECT_EQ(ReplaceChar("12,50", ',', '.'), "12.50");
    EXPECT_EQ(ReplaceFirst("a-b-c", "-", "+"), "a+b-c");
    EXPECT_EQ(ReplaceFirst("abc", "-", "+"), "abc");
    // One trailing slash goes per call, and a lone "/" stays because removing it would lose the
    // root folder.
    EXPECT_EQ(StripTrailingBackslash("/a/b//"), "/a/b/");
    EXPECT_EQ(StripTrailingBackslash("/"), "/");
    EXPECT_EQ(StripTrailingBackslash(""), "");
}

TEST(Definicje, AmountInWords) {
    struct Case {
        double amount;
        QString words;
    } cases[] = {{1234.5, "JED*DWA*TRZ*CZT 50/100"},
                 {0, "ZER 00/100"},
                 {7.999, "OSI 00/100"}, // rounded to 8.00 first
                 {0.125, "ZER 13/100"},
                 {1000000.01, "JED*ZER*ZER*ZER*ZER*ZER*ZER 01/100"},
                 {5.6, "PIĘ 60/100"}};
    // The whole part is spelled digit by digit and the hundredths stay as a fraction. 0.125 is
    // exact in binary, so it is a true tie and shows that halves round up to 13.
    for (const Case& c : cases)
        EXPECT_EQ(AmountInWords(c.amount), c.words) << c.amount;

    // The main window's translated words are used once it has them.
    TBXUtilities translated;
    // The list is indexed by digit, so its order must run from zero to nine.
    translated.DigitWords = QStringList{"ZER", "ONE", "TWO", "THR", "FOU", "FIV", "SIX", "SEV", "EIG", "NIN"};
    Utilities = &translated;
    EXPECT_EQ(AmountInWords(12.3), "ONE*TWO 30/100");
    // Utilities points at a local object, so it must be cleared before that object is destroyed,
    // or a later AmountInWords would read freed stack memory. The check above is an EXPECT, so a
    // failure there still reaches this line.
    Utilities = nullptr;
}

TEST(Definicje, ParseLeadingNumber) {
    struct Case {
        QString text;
        bool ok;
        double value; // -1: left alone
    } cases[] = {{".5", true, 0.5}, {"12,5 l", true, 12.5}, {"  7 szt", true, 7}, {"12.", true, 12},
                 {"3,x", true, 3},  {"0,25", true, 0.25},   {"abc", false, -1},   {",x", false, -1},
                 {"-5", false, -1}, {"", true, -1},         {"   ", true, -1}};
    for (const Case& c : cases) {
        // The preset -1 shows whether the output was written. A blank text succeeds without
        // touching it, so a caller must set its own default first. Comma and point both work as
        // the decimal mark, and parsing stops at the first character that does not fit: "3,x"
        // gives 3.
        double value = -1;
        EXPECT_EQ(ParseLeadingNumber(c.text, value), c.ok) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(value, c.value) << c.text.toStdString();
    }
}

TEST(Definicje, RandomKey20) {
    const QString key = RandomKey20();
    ASSERT_EQ(key.size(), 20);
    for (const QChar c : key)
        EXPECT_TRUE(c.unicode() >= 32 && c.unicode() <= 126) << int(c.unicode());
    // A generator that returned a fixed text would pass the checks above but fail here.
    EXPECT_NE(RandomKey20(), key);
}

TEST(Definicje, NormalizeImportDate) {
    struct Case {
        QString text, layout;
        bool ok;
        QString result;
    } cases[] = {
        {"07-03-2025", "DD-MM-RRRR", true, "20250307"},
        {"07.03.2025 12:30", "DD-MM-RRRR", true, "20250307"},
        {"2025-03-07", "RRRR-MM-DD", true, "20250307"},
        {"20250307", "RRRRMMDD", true, "20250307"},
        {"31-02-2005", "DD-MM-RRRR", false, "20050231"},
        {"2026-11-31", "RRRR-MM-DD", false, "20261131"},
        {"20240229", "RRRRMMDD", true, "20240229"},
        {"07-13-2025", "DD-MM-RRRR", false, "20251307"},
        {"01-01-1899", "DD-MM-RRRR", false, "18990101"},
        {"7-3-2025", "DD-MM-RRRR", false, "7-3-2025"}, // too short: unchanged
        {"2025037", "RRRRMMDD", false, "2025037"},
        {"20250307", "inny", true, "20250307"}, // any other layout: taken as it is
        {"2025030", "inny", false, "2025030"},
        {"ab-cd-efgh", "DD-MM-RRRR", false, "efghcdab"},
    };
    for (const Case& c : cases) {
        // The text is rewritten in place, hence the copy. The layout gives the position of each
        // part, so "ab-cd-efgh" is reordered to "efghcdab" before being judged. The text can
        // therefore change even when the result is false, and callers must look at the result.
        QString text = c.text;
        EXPECT_EQ(NormalizeImportDate(text, c.layout), c.ok) << c.text.toStdString();
        EXPECT_EQ(text, c.result) << c.text.toStdString();
    }
}

class DefinicjeFiles : public TempHomeTest {};

TEST_F(DefinicjeFiles, CsvQuotesEveryCellAndDoublesQuotes) {
    // The bytes for "Łódź" are UTF-8 without a byte order mark. The d is written as \x64 because a
    // plain d after \xB3 would be read as one more hex digit of that escape.
    struct Case {
        QString cell;
        QByteArray written;
    } cases[] = {
        {"a", "\"a\""},
        {"", "\"\""},
        {"x;y", "\"x;y\""},
        {"cal 17\" opony", "\"cal 17\"\" opony\""},
        {"\"", "\"\"\"\""},
        {"dwie\r\nlinie", "\"dwie\r\nlinie\""},
        {"Łódź", "\"\xC5\x81\xC3\xB3\x64\xC5\xBA\""},
    };
    const QString file = home() + "/lista.csv";
    // Each pass writes the same file, so replacing the previous content is checked as well.
    for (const Case& c : cases) {
        ASSERT_TRUE(GridToCsv({{c.cell, "b"}}, file)) << c.cell.toStdString();
        EXPECT_EQ(writtenBytes(file), c.written + ";\"b\"\r\n") << c.cell.toStdString();
    }
    ASSERT_TRUE(GridToCsv({{"a", "b", "c"}, {"a", "b", "c"}}, file));
    EXPECT_EQ(writtenBytes(file), "\"a\";\"b\";\"c\"\r\n\"a\";\"b\";\"c\"\r\n");
    EXPECT_FALSE(GridToCsv({{"a"}}, home() + "/brak/lista.csv"));
    EXPECT_FALSE(QDir(home()).exists("brak"));
    EXPECT_EQ(QDir(home()).entryList(QDir::Files | QDir::Hidden), QStringList{"lista.csv"}); // no leftovers
}

// A list longer than one written piece comes out whole and in order; an empty one as an empty file.
TEST_F(DefinicjeFiles, RowsMadeOneByOneAreWrittenAsTheWholeGrid) {
    const QString file = home() + "/lista.csv";
    QByteArray expected;
    for (int r = 0; r < 10000; ++r)
        expected += "\"" + QByteArray::number(r) + "\";\"x\"\r\n";
    // Rows are requested by index, so the caller need not build the whole grid first. These 10000
    // rows make 118890 bytes.
    ASSERT_TRUE(RowsToCsv(
        10000,
        [](int r) {
            return QStringList{QString::number(r), "x"};
        },
        file));
    EXPECT_EQ(writtenBytes(file), expected);
    // Zero rows must still empty the file left by the call above, and the row maker must not be
    // called, or its word would appear in the output.
    ASSERT_TRUE(RowsToCsv(
        0, [](int) { return QStringList{"nigdy"}; }, file));
    EXPECT_EQ(writtenBytes(file), QByteArray());
}

TEST_F(DefinicjeFiles, UserReportList) {
    QByteArray lines;
    for (int i = 1; i <= 120; ++i)
        lines +=
            QByteArray("  rap") + QByteArray::number(i) + ".exe  ,  Raport " + QByteArray::number(i) + "\r\n";
    const QString cfg = home() + "/raporty.cfg";
    ASSERT_TRUE(writeFile(cfg, lines));
    // The padding around names and the line ends are trimmed. The list keeps 100 entries, so the
    // last 20 of these 120 lines are dropped.
    ASSERT_TRUE(LoadUserReportList());
    EXPECT_EQ(UserReports[0].FileName, "rap1.exe");
    EXPECT_EQ(UserReports[0].Name, "Raport 1");
    EXPECT_EQ(UserReports[99].FileName, "rap100.exe");
    ASSERT_TRUE(SaveUserReportList());
    const QList<QByteArray> saved = writtenBytes(cfg).split('\n');
    EXPECT_EQ(saved.size(), 101); // 100 lines and the end of the last
    EXPECT_EQ(saved[99], "rap100.exe , Raport 100");

    // Names that would reach outside the folder "include" are refused; a line without a comma ends the list.
    ASSERT_TRUE(writeFile(cfg, "../zly.exe , Zły\n"
                               "podkatalog/zly.exe , Zły\n"
                               "C:\\zly.exe , Zły\n"
                               "dobry.exe , Dobry, z przecinkiem\n"
                               "bez przecinka\n"
                               "\xb3\xf3\x64\x9f.exe , \xa3\xf3\x64\x9f\n")); // Windows-1250
    // Refused lines take up no slot, so dobry.exe lands in slot 0. Only the first comma separates,
    // which lets a report name contain commas.
    ASSERT_TRUE(LoadUserReportList());
    EXPECT_EQ(UserReports[0].FileName, "dobry.exe");
    EXPECT_EQ(UserReports[0].Name, "Dobry, z przecinkiem");
    // A line without a comma becomes an entry with a name and no file, and reading goes on with
    // the next line.
    EXPECT_EQ(UserReports[1].FileName, "");
    EXPECT_EQ(UserReports[1].Name, "bez przecinka");
    EXPECT_EQ(UserReports[2].FileName, "łódź.exe");
    EXPECT_EQ(UserReports[2].Name, "Łódź");
    // The earlier load filled this slot with "Raport 4", so loading must also clear entries that
    // the new file does not supply.
    EXPECT_EQ(UserReports[3].Name, "");

    UserReports[0].FileName = "../../bin/sh";
    // Names are checked on saving too, before the file is opened for writing, so a refusal leaves
    // the old list whole.
    EXPECT_FALSE(SaveUserReportList());
    EXPECT_EQ(writtenBytes(cfg).left(10), "../zly.exe"); // untouched
}

class LocateDatabaseTest : public DataBaseTest {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it.
    void registerLocation(const QString& folder) {
        os::RegistryStore registry;
        ASSERT_TRUE(registry.openKey("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvalix\\Drovana\\DataBase", true));
        ASSERT_TRUE(registry.writeString("Location", folder));
    }
};

TEST_F(LocateDatabaseTest, FindsTheRegisteredDatabaseAndTestsItsPassword) {
    EXPECT_EQ(LocateDatabase(true), TdatabaseLocation::Missing); // nothing registered
    EXPECT_EQ(DatabaseLocation, "");

    const QString empty = makeDir("pusty");
    registerLocation(empty + "/");
    EXPECT_EQ(LocateDatabase(false), TdatabaseLocation::Missing); // no company list there
    // The location is kept exactly as registered, trailing slash included, even when no database
    // is found there.
    EXPECT_EQ(DatabaseLocation, empty + "/");

    // The fixture's database folder already holds its company list.
    for (const char* lock : {"/PDOXUSRS.LCK", "/PARADOX.LCK"})
        ASSERT_TRUE(writeFile(root + lock, ""));
    registerLocation(root);
    dm->WriteDbPassword(password);
    // With true the stored password is tried as well. A successful search also removes both lock
    // files left in the folder.
    EXPECT_EQ(LocateDatabase(true), TdatabaseLocation::Found);
    EXPECT_EQ(DatabaseLocation, root);
    EXPECT_FALSE(QFile::exists(root + "/PDOXUSRS.LCK") || QFile::exists(root + "/PARADOX.LCK"));

    dm->WriteDbPassword("inne haslo");
    EXPECT_EQ(LocateDatabase(true), TdatabaseLocation::WrongPassword);
    // With false the password is not tried, so the same wrong one does not stop the database from
    // being found.
    EXPECT_EQ(LocateDatabase(false), TdatabaseLocation::Found);
}
