/*
 * Converts between stored YYYYMMDD and HHMM integers and the texts shown for them, and defines
 * variables that other units share. Date texts are taken apart by SplitDateText, with
 * IsValidDateText as the stricter check behind DateTextToDate and the import. The report list
 * moves between raporty.cfg and the UserReports array, which is emptied at every load. All CSV
 * output ends in the RowsToCsv that fills TcsvRow cells; the other two forms wrap it.
 */
#include "core/uDefinicje.h"

#include "core/UBXUtilities.h"
#include "core/uResourceTranslator.h"
#include "core/uTabele.h"
#include "platform/os/Clock.h"
#include "platform/os/FileReplace.h"
#include "platform/os/TextEncoding.h"

#include <QFileInfo>
#include <QTime>

#include <openssl/rand.h>

#include <cmath>
#include <stdexcept>

QString DatabaseLocation;
QString CompanyFolder;
QString LoggedUserName;
QString LoginNameShort;
QString LoginPasswordShort;
QString LoggedUserDescription;
QString CurrentVehicleText;
int ReportDateFrom = 0;
int ReportDateTo = 0;
QStringList TableNames;
std::array<TUserReport, UserReportSlots> UserReports;
// Set at session start, under the program's locale: reading a locale before main() would fix Qt's system
// locale before the program has given its own.
QString DateFormatText;
QString EmptyDateText;

const QString DatabaseRegistryKey =
    QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Brenvalix\\Drovana\\DataBase");

namespace {

int dateIntOf(const QDate& date) {
    return date.year() * 10000 + date.month() * 100 + date.day();
}

int timeIntOf(const QTime& time) {
    return time.hour() * 100 + time.minute();
}

// The date of these parts, a day beyond the month's end moved back to its last day; an invalid date
// when the month or the day is out of range.
QDate clampedDate(int year, int month, int day) {
    // The range check comes first, so DaysInMonth is asked only about months 1 to 12. 20260231
    // becomes 28 February 2026, while month 13 gives an invalid date.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return {};
    return QDate(year, month, std::min(day, TBXUtilities::DaysInMonth(month, year)));
}

bool splitTimeText(const QString& text, int& hours, int& minutes) {
    if (text.size() != 5)
        return false;
    bool okHours = false, okMinutes = false;
    // "09:05" gives 9 from the first two characters and 5 from the last two. The outputs may be
    // overwritten even when the result is false, so callers use them only on true.
    const QStringView view(text);
    hours = view.mid(0, 2).toInt(&okHours);
    minutes = view.mid(3, 2).toInt(&okMinutes);
    return okHours && okMinutes && hours >= 0 && hours <= 23 && minutes >= 0 && minutes < 60;
}

// The run of ASCII digits at position i, i moved past it.
QStringView digitRun(QStringView text, qsizetype& i) {
    // The result is a view into the caller's text, which must outlive it; it is empty when no
    // digit stands at i.
    const qsizetype start = i;
    while (i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
        ++i;
    return text.mid(start, i - start);
}

QString userReportFile() {
    return GetProgramDataDir() + QStringLiteral("/raporty.cfg");
}

} // namespace

// --- dates

QString DateIntToText(int DateInt, bool KeepBlank) {
    return TBXUtilities::DateIntToText(DateInt, KeepBlank);
}

int DateTextToInt(const QString& Text, bool KeepZero) {
    int day, month, year;
    if (SplitDateText(Text, day, month, year))
        return year * 10000 + month * 100 + day;
    return KeepZero ? 0 : dateIntOf(os::today());
}

bool IsValidDateText(const QString& Text) {
    int day, month, year;
    // The order of the tests matters: day, month and year have no values until SplitDateText has
    // succeeded.
    return DateTextPasses(Text, 1900) && SplitDateText(Text, day, month, year) &&
           day <= TBXUtilities::DaysInMonth(month, year);
}

QDate DateTextToDate(const QString& Text) {
    int day, month, year;
    // IsValidDateText splits into variables of its own, so the text is split again to fill these.
    if (!IsValidDateText(Text) || !SplitDateText(Text, day, month, year))
        return os::today();
    return QDate(year, month, day);
}

QString DateToText(const QDate& Date) {
    return DateIntToText(Date.isValid() ? dateIntOf(Date) : 0, true);
}

int AddDaysToDateInt(int DateInt, int Days) {
    QDate date;
    // 20241231 is taken apart as 2024, 12 and 31, and one day more gives 20250101. Other lengths,
    // and a month or day out of range, leave the date invalid, so the days are counted from today.
    if (DateInt >= 10000000 && DateInt <= 99999999)
        date = clampedDate(DateInt / 10000, DateInt / 100 % 100, DateInt % 100);
    if (!date.isValid())
        date = os::today();
    return dateIntOf(date.addDays(Days));
}

// --- times

QString TimeIntToText(int HHMM, bool KeepBlank) {
    if (KeepBlank && HHMM == 0)
        return Blanks(9);
    // Padding keeps the split in place: 905 becomes "0905" and then "09:05".
    const QString digits = QString::number(HHMM).rightJustified(4, QLatin1Char('0'));
    return digits.left(2) + QLatin1Char(':') + digits.mid(2, 2);
}

int TimeTextToInt(const QString& Text, bool KeepZero) {
    int hours, minutes;
    if (splitTimeText(Text, hours, minutes))
        return hours * 100 + minutes;
    return KeepZero ? 0 : timeIntOf(QTime::currentTime());
}

bool IsValidTimeText(const QString& Text) {
    int hours, minutes;
    return splitTimeText(Text, hours, minutes);
}

// --- texts

QString Blanks(int N) {
    return N > 0 ? QString(N, QLatin1Char(' ')) : QString();
}

QString PadRight(const QString& Text, int N) {
    return Text.leftJustified(N, QLatin1Char(' '));
}

bool IsNotBlank(const QString& Text) {
    for (const QChar c : Text)
        if (c.unicode() > ' ')
            return true;
    return false;
}

QString ReplaceChar(const QString& Text, QChar From, QChar To) {
    return QString(Text).replace(From, To);
}

QString ReplaceFirst(const QString& Text, const QString& Sub, const QString& New) {
    // indexOf finds an empty text at position 0, which would put New in front of Text, so an empty
    // Sub counts as not found.
    const qsizetype at = Sub.isEmpty() ? -1 : Text.indexOf(Sub);
    return at < 0 ? Text : QString(Text).replace(at, Sub.size(), New);
}

QString StripTrailingBackslash(const QString& Path) {
    return Path.size() > 1 && Path.endsWith(QLatin1Char('/')) ? Path.chopped(1) : Path;
}

QString AmountInWords(double Amount) {
    // The translated words of the main window's utilities when it has them.
    const QStringList words = Utilities ? Utilities->DigitWords : TBXUtilities().DigitWords;
    // Rounding before the split keeps both parts consistent: 1.999 becomes 200 hundredths, shown
    // as 2 and 00/100. Infinity and NaN count as 0.
    const long long hundredths = std::isfinite(Amount) ? std::llround(Amount * 100) : 0;
    // The negation is unsigned because the lowest long long has no positive counterpart; the sign
    // is put back in front at the end.
    const unsigned long long magnitude = hundredths < 0 ? 0ULL - static_cast<unsigned long long>(hundredths)
                                                        : static_cast<unsigned long long>(hundredths);
    QStringList whole;
    for (const QChar digit : QString::number(magnitude / 100))
        whole << words.value(digit.unicode() - '0');
    return (hundredths < 0 ? QStringLiteral("-") : QString()) + whole.join(QLatin1Char('*')) +
           QLatin1Char(' ') + QString::number(magnitude % 100).rightJustified(2, QLatin1Char('0')) +
           QStringLiteral("/100");
}

bool ParseLeadingNumber(const QString& Text, double& Value) {
    const QString text = Text.trimmed();
    if (text.isEmpty())
        return true;
    qsizetype i = 0;
    const QStringView whole = digitRun(text, i);
    QStringView fraction;
    // A separator without digits after it is ignored, so "7." gives 7, while "." alone has neither
    // part and fails.
    if (i < text.size() && (text[i] == QLatin1Char('.') || text[i] == QLatin1Char(','))) {
        qsizetype after = i + 1;
        fraction = digitRun(text, after);
    }
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    const QString number = (whole.isEmpty() ? QStringLiteral("0") : whole.toString()) +
                           (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction.toString());
    Value = number.toDouble();
    return true;
}

QString RandomKey20() {
    QString key;
    // One draw of 32 bytes may hold fewer than 20 usable ones, so drawing repeats until the key is
    // full. The highest usable byte, 189, gives 32 + 94 = 126.
    while (key.size() < 20) {
        unsigned char bytes[32];
        if (RAND_bytes(bytes, sizeof bytes) != 1)
            throw std::runtime_error(
                Translate(QStringLiteral("Systemowe źródło liczb losowych zawiodło.")).toStdString());
        // 190 = 2 * 95: taking only bytes below it keeps the 95 characters equally likely.
        for (const unsigned char b : bytes)
            if (b < 190 && key.size() < 20)
                key += QChar(char16_t(32 + b % 95));
    }
    return key;
}

// --- files and folders

QString TipsFileName() {
    return GetProgramDataDir() + QStringLiteral("/porady.dat");
}

QString GetProgramDataDir() {
    return TBXUtilities::GetAppDataDir();
}

bool IsPlainFileName(const QString& Name) {
    if (Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String(".."))
        return false;
    for (const QChar c : Name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < ' ')
            return false;
    return true;
}

bool LoadUserReportList() {
    // Emptying comes first, so a failed read leaves an empty list, not the previous one. A missing
    // file counts as an empty list and succeeds.
    UserReports.fill({});
    const QString fileName = userReportFile();
    if (!QFileInfo::exists(fileName))
        return true;
    bool ok = false;
    QStringList lines = os::readTextFile(fileName, &ok).split(QLatin1Char('\n'));
    if (!ok)
        return false;
    // The line end after the last report yields one empty piece, which would otherwise take a
    // slot.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    size_t slot = 0;
    // The cut to UserReportSlots lines keeps slot inside the array. It advances only for accepted
    // lines, so a skipped one leaves no gap.
    for (const QString& line : lines.mid(0, UserReportSlots)) {
        // The first comma divides the line, so a report's name may itself hold commas. A line
        // without one becomes a name with no file name.
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        TUserReport report;
        report.FileName = comma < 0 ? QString() : line.left(comma).trimmed();
        report.Name = (comma < 0 ? line : line.mid(comma + 1)).trimmed();
        if (!report.FileName.isEmpty() && !IsPlainFileName(report.FileName))
            continue; // a report program outside the folder "include" is never offered
        UserReports[slot++] = report;
    }
    return true;
}

// Only builds the path and the encoded text; SaveUserReportList does the writing by passing them
// to replaceFiles.
std::optional<os::FileContent> UserReportListContent() {
    QString text;
    for (const TUserReport& report : UserReports) {
        if (!IsNotBlank(report.FileName))
            break;
        if (!IsPlainFileName(report.FileName))
            return std::nullopt;
        text += report.FileName + QStringLiteral(" , ") + report.Name + QLatin1Char('\n');
    }
    return os::FileContent{userReportFile(), os::encodeText(text)};
}

bool SaveUserReportList() {
    const std::optional<os::FileContent> content = UserReportListContent();
    return content && os::replaceFiles({*content});
}

void InitTableNames() {
    TableNames = CompanyTableNames();
}

// --- CSV

bool GridToCsv(const QList<QStringList>& Grid, const QString& FileName) {
    return RowsToCsv(
        int(Grid.size()), [&](int Row) { return Grid[Row]; }, FileName);
}

bool RowsToCsv(int Rows, const std::function<QStringList(int)>& Row, const QString& FileName) {
    return RowsToCsv(
        Rows,
        [&](int Index, TcsvRow& Cells) {
            for (const QString& cell : Row(Index))
                Cells.Cell(cell);
        },
        FileName);
}

// A cell's closing quote is written with what follows it, and the quotes and separator between two cells
// are written in place: an append of its own costs more than the three characters.
void TcsvRow::Open() {
    // Text may already hold earlier rows, so writing starts at its present end. Cells a and b grow
    // as "a and then "a";"b, and End adds the last quote.
    const qsizetype at = Text.size();
    const bool first = Start < 0;
    Text.resize(at + (first ? 1 : 3));
    QChar* out = Text.data() + at;
    if (!first) {
        *out++ = u'"';
        *out++ = u';';
    }
    *out = u'"';
    Start = Text.size();
}

void TcsvRow::Close() {
    // Quotes inside the cell are doubled.
    const QStringView cell = QStringView(Text).sliced(Start);
    // Searching first spares a copy for cells without quotes. Only the text from Start on is
    // replaced, so earlier cells stay as they are.
    if (std::find(cell.begin(), cell.end(), QLatin1Char('"')) != cell.end()) {
        const QString doubled = cell.toString().replace(QLatin1Char('"'), QStringLiteral("\"\""));
        Text.truncate(Start);
        Text += doubled;
    }
}

void TcsvRow::End() {
    // Start still below 0 means the row had no cells, so no quote is open.
    Text += Start < 0 ? QStringView(u"\r\n") : QStringView(u"\"\r\n");
}

bool RowsToCsv(int Rows, const std::function<void(int Row, TcsvRow& Cells)>& Row, const QString& FileName) {
    constexpr int RowsAPiece = 4096;
    // Kept outside the callback, this carries the position from piece to piece: 10000 rows go out
    // as 4096, 4096 and 1808. The callback's result tells whether rows remain.
    int next = 0;
    return os::writeTextFile(FileName, [&](QString& piece) {
        for (const int end = std::min(Rows, next + RowsAPiece); next < end; ++next) {
            TcsvRow cells(piece);
            Row(next, cells);
            cells.End();
        }
        return next < Rows;
    });
}

bool NormalizeImportDate(QString& Text, const QString& Layout) {
    struct Part {
        int from, length;
    };
    struct LayoutRule {
        QLatin1String name;
        int minLength;
        Part year, month, day;
    };
    static constexpr LayoutRule rules[] = {
        {QLatin1String("DD-MM-RRRR"), 10, {6, 4}, {3, 2}, {0, 2}},
        {QLatin1String("RRRR-MM-DD"), 10, {0, 4}, {5, 2}, {8, 2}},
        {QLatin1String("RRRRMMDD"), 8, {0, 4}, {4, 2}, {6, 2}},
    };
    // "31-12-2024" under DD-MM-RRRR becomes "2024" + "12" + "31". The rule names differ, so at
    // most one applies, and the rearranged text stays even when the check below fails.
    for (const LayoutRule& rule : rules) {
        if (Layout != rule.name)
            continue;
        if (Text.size() < rule.minLength)
            return false;
        Text = Text.mid(rule.year.from, rule.year.length) + Text.mid(rule.month.from, rule.month.length) +
               Text.mid(rule.day.from, rule.day.length);
    }
    // With an unlisted layout the text passes only if it already is a YYYYMMDD number. It is
    // turned into display text because that is the form IsValidDateText checks.
    bool isNumber = false;
    const int dateInt = Text.toInt(&isNumber);
    return isNumber && IsValidDateText(DateIntToText(dateInt, true));
}
