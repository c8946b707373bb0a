#pragma once

// Folders, month names, digit words, date masks and the parts of YYYYMMDD dates.

#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

// The date separator of the system's short date format; "." when the format shows none.
QChar SystemDateSeparator();
// The empty text of a masked date edit: "  " sep "  " sep "    ".
QString BlankDateText();
// The display format of dates for QDate::toString: day, month and four-digit year joined by the separator.
QString DisplayDateFormat();

// Day, month and year of a 10-character date text DD?MM?YYYY. The separators are not looked at; false
// unless the three parts are all digits.
bool SplitDateText(QStringView Text, int& Day, int& Month, int& Year);
// The date rule: 10 characters, day 1 to 31 (not compared with the month), month 1 to 12, year at least
// MinYear.
bool DateTextPasses(QStringView Text, int MinYear);

class TBXUtilities {
public:
    // Filled from the system date separator at creation.
    TBXUtilities();

    QStringList MonthNames; // 12 names, January first; replaced by their translations at start
    QStringList DigitWords; // words for the digits 0 to 9; replaced by their translations at start
    QString TimeMask;       // "  :  "
    QString DateMask;       // BlankDateText()
    QString DateFormat;     // DisplayDateFormat()

    // The program-data folder (created when missing).
    static QString GetAppDataDir();

    // DateTextPasses with the year at least 1000.
    static bool IsValidDateText(const QString& Text);
    // 8 digits give DD sep MM sep YYYY (not checked further); anything else gives an empty text when
    // KeepBlank, else today.
    static QString DateIntToText(int DateInt, bool KeepBlank);
    // The same appended to Text.
    static void AppendDateIntText(QString& Text, int DateInt, bool KeepBlank);
    // Parts of a YYYYMMDD date; 1 when the date does not pass IsValidDateText.
    static int DayOfDateInt(int DateInt);
    static int MonthOfDateInt(int DateInt);
    static int YearOfDateInt(int DateInt);
    // Empty for a month outside 1 to 12.
    QString MonthName(int Month) const;
    // Gregorian; 0 for a month outside 1 to 12.
    static int DaysInMonth(int Month, int Year);
    static QString ReplaceAll(const QString& Text, const QString& Sub, const QString& New);
};

// The main window's instance; the chart module keeps one of its own.
extern TBXUtilities* Utilities;
