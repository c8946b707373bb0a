#pragma once

// The program's shared state and the small helpers every unit uses: stored dates and times and their
// texts, text helpers, amounts, the user-report list, the database folder and the CSV writer.

#include "platform/os/FileReplace.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include <array>
#include <optional>

// --- shared state

// The registry key of the database location and its stored password.
extern const QString DatabaseRegistryKey;
extern QString DatabaseLocation; // the database folder, set by LocateDatabase
extern QString CompanyFolder;    // sub-folder of the company chosen at login
extern QString LoggedUserName;
extern QString LoggedUserDescription;
// The first 20 characters of the name and password typed at the last login, kept in memory only, for
// the hand-over to add-on reports.
extern QString LoginNameShort;
extern QString LoginPasswordShort;
// The registration chosen in the main window's vehicle filter; empty for every vehicle.
extern QString CurrentVehicleText;
// The YYYYMMDD bounds of the period filter in force (0 when none), written by the main window's filters
// and read by the reports and the fuel-cost summary.
extern int ReportDateFrom;
extern int ReportDateTo;
// The company table files in their fixed order (CompanyTableNames) (index 0 is the first), filled by
// InitTableNames.
extern QStringList TableNames;

struct TUserReport {
    QString Name;     // shown on the reports page
    QString FileName; // the add-on report program in the folder "include" of the program folder
};
inline constexpr int UserReportSlots = 100;
extern std::array<TUserReport, UserReportSlots> UserReports;

// The display format of dates for QDate::toString and the text of a blank masked date, both from the
// system date separator; set at session start.
extern QString DateFormatText;
extern QString EmptyDateText;

// --- dates: YYYYMMDD integers, shown as DD sep MM sep YYYY

QString DateIntToText(int DateInt, bool KeepBlank);
// A 10-character text gives the YYYYMMDD of its digits (separators and ranges unchecked); any other text
// gives 0 when KeepZero, else today.
int DateTextToInt(const QString& Text, bool KeepZero);
// The one check of every date typed or imported: 10 characters, year at least 1900, month 1 to 12 and a
// day that month has (31-02-2026 and 31-11-2026 fail, 29-02-2024 passes).
bool IsValidDateText(const QString& Text);
// Today for a text that fails IsValidDateText.
QDate DateTextToDate(const QString& Text);
QString DateToText(const QDate& Date);
// A value that is not an 8-digit date counts as today; a day the month does not have as its last day.
int AddDaysToDateInt(int DateInt, int Days);

// --- times: HHMM integers, shown as "HH:MM"

// Nine blanks for 0 with KeepBlank.
QString TimeIntToText(int HHMM, bool KeepBlank);
// "HH:MM" with hours up to 23 and minutes below 60; otherwise 0 when KeepZero, else the current time.
int TimeTextToInt(const QString& Text, bool KeepZero);
bool IsValidTimeText(const QString& Text);

// --- texts

QString Blanks(int N);
// A text of N or more characters is returned unchanged.
QString PadRight(const QString& Text, int N);
// True when the text holds a character other than blanks and control characters.
bool IsNotBlank(const QString& Text);
QString ReplaceChar(const QString& Text, QChar From, QChar To);
QString ReplaceFirst(const QString& Text, const QString& Sub, const QString& New);
// Removes one trailing "/" (the root "/" stays).
QString StripTrailingBackslash(const QString& Path);
// Cheque style: the digit words of the whole part joined by "*", then " " + hundredths + "/100"
// ("JED*DWA*TRZ*CZT 50/100"); the amount is rounded to hundredths first.
QString AmountInWords(double Amount);
// The number at the start of a trimmed text: digits, optionally "." or "," and more digits (".5" and
// "12,5 l" pass). An empty text passes and leaves Value alone; false when no number starts the text.
bool ParseLeadingNumber(const QString& Text, double& Value);
// 20 characters with codes 32 to 126 from the system's cryptographic random source; throws
// std::runtime_error when that source fails.
QString RandomKey20();

// --- files and folders

QString GetProgramDataDir();
// porady.dat, the tips of the day, in the program-data folder.
QString TipsFileName();
// One name without folder parts: not empty, not "." or "..", without "/", "\" or control characters.
bool IsPlainFileName(const QString& Name);
// raporty.cfg in the program-data folder, one "FileName , Name" line per report. Loading fills
// UserReports from the first 100 lines (a line whose file name is not a plain file name is skipped) and
// empties the other slots; false when the file exists but cannot be read. Saving writes the slots up to
// the first one without a file name; false, with nothing written, when one of them does not hold a plain
// file name or the file cannot be written.
bool LoadUserReportList();
bool SaveUserReportList();
// raporty.cfg as SaveUserReportList writes it; none when a slot does not hold a plain file name.
std::optional<os::FileContent> UserReportListContent();
void InitTableNames();

// --- CSV

// The cells of one row of a CSV file in turn, written straight into the file's text.
class TcsvRow {
public:
    explicit TcsvRow(QString& Text) : Text(Text) {}
    void Cell(QStringView Value) {
        AppendCell([Value](QString& Out) { Out += Value; });
    }
    // A cell whose text Append appends to the string it is given; the quoting is done there.
    template <typename F> void AppendCell(F&& Append) {
        Open();
        Append(Text);
        Close();
    }

    // After the last cell: the line's end.
    void End();

private:
    void Open();
    void Close();
    QString& Text;
    qsizetype Start = -1; // where the text of the cell being written begins; -1 before the first cell
};

// Writes the rows (the first one holds the titles) to FileName: every cell in double quotes with quotes
// inside doubled, ";" between cells, CR LF after each row. Written to a temporary file that replaces
// FileName only when complete; false when it could not be written.
bool GridToCsv(const QList<QStringList>& Grid, const QString& FileName);
// The same for Rows rows made one by one by Row (0 the titles), so that a long list is never held whole.
bool RowsToCsv(int Rows, const std::function<QStringList(int)>& Row, const QString& FileName);
// RowsToCsv with each row written by Row into its cells, so that no string is made for a cell.
bool RowsToCsv(int Rows, const std::function<void(int Row, TcsvRow& Cells)>& Row, const QString& FileName);
// Rearranges a date cell of an imported file into YYYYMMDD by Layout ("DD-MM-RRRR", "RRRR-MM-DD",
// "RRRRMMDD"; any other layout leaves the text as it is) and tells whether the result is a valid date.
// A text too short for its layout stays as it was and gives false.
bool NormalizeImportDate(QString& Text, const QString& Layout);
