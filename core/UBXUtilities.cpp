/*
 * Converts dates between YYYYMMDD integers and ten-character texts, and supplies the month names,
 * digit words and masks around them. The system's date separator feeds the masks, the display
 * format and the texts made from integers. Reading a part of a date goes the other way round: the
 * integer is first made into text, and the text is then checked and split.
 */
#include "core/UBXUtilities.h"

#include "platform/os/Clock.h"
#include "platform/os/Folders.h"
#include "platform/ui/MaskedDateEdit.h"

#include <QDate>
#include <QLocale>

TBXUtilities* Utilities = nullptr;

// Asked once and kept, so a change of the system's setting during the run has no effect and texts
// and masks stay alike.
QChar SystemDateSeparator() {
    static const QChar separator = ui::MaskedDateEdit::systemSeparator();
    return separator;
}

QString BlankDateText() {
    return ui::MaskedDateEdit::emptyText(SystemDateSeparator());
}

QString DisplayDateFormat() {
    const QChar sep = SystemDateSeparator();
    return QStringLiteral("dd") + sep + QStringLiteral("MM") + sep + QStringLiteral("yyyy");
}

namespace {

// Only 0 to 9 pass, without sign or blank, and an empty text fails. On false, value may hold the
// digits read so far. There is no overflow check; the callers pass at most four digits.
bool digitsOf(QStringView text, int& value) {
    value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    return !text.isEmpty();
}

// Eight digits mean a year from 1000 to 9999; zero and negative numbers fall out here.
bool isEightDigitDate(int dateInt) {
    return dateInt >= 10000000 && dateInt <= 99999999;
}

enum class DatePart { Day, Month, Year };

// 20240315 becomes 15, separator, 03, separator, 2024, so Month gives 3. With 20241315 the month
// is 13, the text fails the check and each part is 1. A number without eight digits becomes an
// empty text and ends the same way.
int partOfDateInt(int dateInt, DatePart part) {
    const QString text = TBXUtilities::DateIntToText(dateInt, true);
    int day, month, year;
    if (!TBXUtilities::IsValidDateText(text) || !SplitDateText(text, day, month, year))
        return 1;
    return part == DatePart::Day ? day : part == DatePart::Month ? month : year;
}

} // namespace

bool SplitDateText(QStringView Text, int& Day, int& Month, int& Year) {
    return Text.size() == 10 && digitsOf(Text.mid(0, 2), Day) && digitsOf(Text.mid(3, 2), Month) &&
           digitsOf(Text.mid(6, 4), Year);
}

// The day is held against 31 only, so 31 February passes.
bool DateTextPasses(QStringView Text, int MinYear) {
    int day, month, year;
    return SplitDateText(Text, day, month, year) && year >= MinYear && month >= 1 && month <= 12 &&
           day >= 1 && day <= 31;
}

TBXUtilities::TBXUtilities()
    : MonthNames{QStringLiteral("Styczeń"),     QStringLiteral("Luty"),     QStringLiteral("Marzec"),
                 QStringLiteral("Kwiecień"),    QStringLiteral("Maj"),      QStringLiteral("Czerwiec"),
                 QStringLiteral("Lipiec"),      QStringLiteral("Sierpień"), QStringLiteral("Wrzesień"),
                 QStringLiteral("Październik"), QStringLiteral("Listopad"), QStringLiteral("Grudzień")},
      DigitWords{QStringLiteral("ZER"), QStringLiteral("JED"), QStringLiteral("DWA"), QStringLiteral("TRZ"),
                 QStringLiteral("CZT"), QStringLiteral("PIĘ"), QStringLiteral("SZE"), QStringLiteral("SIE"),
                 QStringLiteral("OSI"), QStringLiteral("DZI")},
      TimeMask(QStringLiteral("  :  ")), DateMask(BlankDateText()), DateFormat(DisplayDateFormat()) {}

QString TBXUtilities::GetAppDataDir() {
    return os::programDataDir();
}

bool TBXUtilities::IsValidDateText(const QString& Text) {
    return DateTextPasses(Text, 1000);
}

QString TBXUtilities::DateIntToText(int DateInt, bool KeepBlank) {
    QString text;
    AppendDateIntText(text, DateInt, KeepBlank);
    return text;
}

void TBXUtilities::AppendDateIntText(QString& Text, int DateInt, bool KeepBlank) {
    if (!isEightDigitDate(DateInt)) {
        if (KeepBlank)
            return;
        const QDate today = os::today();
        // Today in the same form: 5 March 2024 gives 20240000 + 300 + 5 = 20240305.
        DateInt = today.year() * 10000 + today.month() * 100 + today.day();
    }
    // DD sep MM sep YYYY made here and appended at once.
    const char16_t sep = SystemDateSeparator().unicode();
    char16_t text[10] = {0, 0, sep, 0, 0, sep};
    // Entry i is the place in the text of digit i, counted from the left. The loop runs from the
    // right because % 10 yields the last digit first: for 20240315 the 5 goes to place 1, the 1 to
    // place 0 and the 3 to place 4.
    constexpr int placeOfDigit[8] = {6, 7, 8, 9, 3, 4, 0, 1}; // of YYYYMMDD
    for (int i = 7; i >= 0; --i, DateInt /= 10)
        text[placeOfDigit[i]] = char16_t(u'0' + DateInt % 10);
    Text += QStringView(text, 10);
}

int TBXUtilities::DayOfDateInt(int DateInt) {
    return partOfDateInt(DateInt, DatePart::Day);
}

int TBXUtilities::MonthOfDateInt(int DateInt) {
    return partOfDateInt(DateInt, DatePart::Month);
}

int TBXUtilities::YearOfDateInt(int DateInt) {
    return partOfDateInt(DateInt, DatePart::Year);
}

// QList::value gives an empty string for an index out of range, so month 0 (index -1) and month 13
// need no check.
QString TBXUtilities::MonthName(int Month) const {
    return MonthNames.value(Month - 1);
}

int TBXUtilities::DaysInMonth(int Month, int Year) {
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (Month < 1 || Month > 12)
        return 0;
    // 2024 and 2000 are leap years, 1900 is not: it divides by 100 but not by 400.
    const bool leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    return days[Month - 1] + (Month == 2 && leap ? 1 : 0);
}

QString TBXUtilities::ReplaceAll(const QString& Text, const QString& Sub, const QString& New) {
    // One pass from left to right: a replacement that contains Sub is not searched again.
    return Sub.isEmpty() ? Text : QString(Text).replace(Sub, New);
}
