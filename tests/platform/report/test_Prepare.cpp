/*
 * Prepares reports from templates and rows and checks the texts and boxes on the resulting pages.
 * A template is loaded after its data sets are added; prepare then walks the rows through onFirst,
 * onNext and onCheckEof and asks onGetValue for the value of each variable. Layouts of the fixture
 * templates are compared with stored dumps, while templates written inside the tests are checked
 * against tables worked out by hand. The last tests make the callbacks misbehave and expect an
 * error instead of pages.
 */
#include "ReportFixture.h"

#include "platform/report/ReportError.h"

#include <QLocale>
#include <functional>

#include <stdexcept>

namespace {

using PrepareTest = ListReportTest;

TEST_F(PrepareTest, ListRepeatsItsColumnHeaderNumbersPagesAndEndsWithTheSummary) {
    loadList(costRows());
    const report::PreparedReport prepared = report.prepare();
    expectDump(prepared, QStringLiteral("lista.dump"));
    ASSERT_EQ(prepared.pages.size(), 7u);

    for (size_t i = 0; i < prepared.pages.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // The texts are whole printed lines, so count and contains match a complete line and not a
        // part of one.
        const QStringList page = texts(prepared.pages[i]);
        const bool last = i + 1 == prepared.pages.size();
        EXPECT_EQ(page.count(QStringLiteral("Koszty pojazdu WA 12345")), 1);
        EXPECT_EQ(page.count(QStringLiteral("Lp.")), 1);
        EXPECT_EQ(page.contains(QStringLiteral("Zestawienie kosztów")), i == 0);
        EXPECT_EQ(page.contains(QStringLiteral("Razem:")), last);
        // A lone CR in a value breaks the line.
        EXPECT_EQ(page.contains(QStringLiteral("Pierwsza linia uwag")) &&
                      page.contains(QStringLiteral("druga linia uwag")),
                  last);
        // The footer is the last text of its page, so nothing may print after it.
        EXPECT_EQ(page.last(), QStringLiteral("Strona %1 z 7").arg(i + 1));
    }
    // An unknown variable prints empty; a long name wraps inside its cell.
    EXPECT_TRUE(texts(prepared.pages[0]).contains(QStringLiteral("Pozycja 1: zażółć gęślą jaźń <>")));
    // In row 1 the text of the cell ends in <>. Row 7 has the first long name, so its first
    // printed line has to stop before the <>, which shows that the text wrapped.
    EXPECT_FALSE(
        texts(prepared.pages[0]).filter(QStringLiteral("Pozycja 7:")).first().endsWith(QLatin1String("<>")));

    // The total needs two passes; each page begins before any of its bands, the first before the rows.
    const QStringList pass =
        QStringList{QStringLiteral("page 1"), QStringLiteral("first wiersze")} +
        QStringList{QStringLiteral("page 2"), QStringLiteral("page 3"), QStringLiteral("page 4"),
                    QStringLiteral("page 5"), QStringLiteral("page 6"), QStringLiteral("page 7")};
    // One pass logs eight entries, seven page starts and one restart of the rows, so two passes
    // give sixteen. A further call of prepare before this line would add to the same log.
    EXPECT_EQ(list->events, pass + pass);
}

TEST_F(PrepareTest, EmptyDataSetLeavesOnePageWithHeaderFooterAndSummary) {
    // With no rows the end check is true at once, as position 0 >= size 0.
    loadList({});
    const report::PreparedReport prepared = report.prepare();
    ASSERT_EQ(prepared.pages.size(), 1u);
    const QStringList page = texts(prepared.pages[0]);
    // The total still reads 12 750,00 because onGetValue answers SUMA with a fixed text and not
    // from the rows.
    for (const char* expected : {"Lp.", "Razem:", "12 750,00", "Strona 1 z 1"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(page.filter(QStringLiteral("Pozycja")).isEmpty());
}

TEST_F(ReportTest, NumberFormatRewritesValuesThatAreNumbersAndLeavesOtherTexts) {
    const QString path = home() + QStringLiteral("/liczby.frf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three memos print the same value side by side: with two decimals and grouping, as a whole
    // number, and without a format. The third shows that the value itself arrives unchanged.
    file.write(R"({"version": 1, "page": {"size": "A4"}, "bands": [
        {"kind": "masterData", "dataSet": "wiersze", "height": 5, "objects": [
          {"kind": "memo", "x": 0, "y": 0, "width": 40, "height": 5, "text": "[V]", "format": "#,##0.00"},
          {"kind": "memo", "x": 50, "y": 0, "width": 40, "height": 5, "text": "[V]", "format": "0"},
          {"kind": "memo", "x": 100, "y": 0, "width": 40, "height": 5, "text": "[V]"}]}]})");
    file.close();
    // The expected texts are built with the separators of the default locale, so the test holds
    // whatever locale it runs under.
    const QString d = QLocale().decimalPoint();
    const QString g = QLocale().groupSeparator();
    const struct {
        // Rounding goes to the nearest, with ties away from zero: 1234567.5 gives 1234568 and
        // 0.125 gives 0.13. A result that rounds to zero loses its minus, so -0.001 prints as 0.00
        // and 0. Input may have a point or the decimal sign of the locale, and a text that merely
        // contains a number is left alone.
        QString value, grouped, whole;
    } cases[] = {
        {QStringLiteral("1234567.5"),
         QStringLiteral("1") + g + QStringLiteral("234") + g + QStringLiteral("567") + d +
             QStringLiteral("50"),
         QStringLiteral("1234568")},
        {QStringLiteral("12") + d + QStringLiteral("5"), QStringLiteral("12") + d + QStringLiteral("50"),
         QStringLiteral("13")},
        {QStringLiteral("-0.001"), QStringLiteral("0") + d + QStringLiteral("00"), QStringLiteral("0")},
        {QStringLiteral("-2500"), QStringLiteral("-2") + g + QStringLiteral("500") + d + QStringLiteral("00"),
         QStringLiteral("-2500")},
        {QStringLiteral("Zakup paliwa: 12.50 l."), QStringLiteral("Zakup paliwa: 12.50 l."),
         QStringLiteral("Zakup paliwa: 12.50 l.")},
        // Leading zeros, a point without digits on one side, an exponent, a tie that rounds up, the most
        // digits that print as they are written and one digit more.
        {QStringLiteral("007.5"), QStringLiteral("7") + d + QStringLiteral("50"), QStringLiteral("8")},
        {QStringLiteral(".5"), QStringLiteral("0") + d + QStringLiteral("50"), QStringLiteral("1")},
        {QStringLiteral("5."), QStringLiteral("5") + d + QStringLiteral("00"), QStringLiteral("5")},
        {QStringLiteral("1e3"), QStringLiteral("1") + g + QStringLiteral("000") + d + QStringLiteral("00"),
         QStringLiteral("1000")},
        {QStringLiteral("0.125"), QStringLiteral("0") + d + QStringLiteral("13"), QStringLiteral("0")},
        {QStringLiteral("-0") + d + QStringLiteral("00"), QStringLiteral("0") + d + QStringLiteral("00"),
         QStringLiteral("0")},
        {QStringLiteral("999999999999.99"),
         QStringLiteral("999") + g + QStringLiteral("999") + g + QStringLiteral("999") + g +
             QStringLiteral("999") + d + QStringLiteral("99"),
         QStringLiteral("1000000000000")},
        {QStringLiteral("12345678901234.56"),
         QStringLiteral("12") + g + QStringLiteral("345") + g + QStringLiteral("678") + g +
             QStringLiteral("901") + g + QStringLiteral("234") + d + QStringLiteral("56"),
         QStringLiteral("12345678901235")},
    };
    QList<Rows::Row> rows;
    for (const auto& c : cases)
        rows.append({{QStringLiteral("V"), c.value}});
    // The hooks of Rows capture the address of the object, so it has to stay in place until
    // prepare has returned.
    Rows list(QStringLiteral("wiersze"), rows);
    report::Report report;
    report.addDataSet(list.dataSet);
    report.loadFromFile(path);
    report.onGetValue = [&](const QString& name, QString& value) { value = list.field(name); };
    // Only the first page is read: 13 rows of height 5 take 65 and fit on it. A table long enough
    // to reach a second page would need the texts of all pages.
    const QStringList printed = texts(report.prepare().pages.at(0));
    ASSERT_EQ(printed.size(), 3 * qsizetype(std::size(cases)));
    // The texts come row by row and, within a row, in the order of the memos, so row i starts at 3
    // * i: row 2, the -0.001, is at 6, 7 and 8. This relies on no value taking more than one line.
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(printed[3 * i], cases[i].grouped) << i;
        EXPECT_EQ(printed[3 * i + 1], cases[i].whole) << i;
        EXPECT_EQ(printed[3 * i + 2], cases[i].value) << i;
    }
}

TEST_F(ReportTest, EveryKindOfLineBreakInAValueStartsALine) {
    // Each printed line with the line of its memo it prints on.
    const struct {
        QString value;
        QList<std::pair<QString, int>> lines;
    } cases[] = {
        {QStringLiteral("a\r\nb"), {{QStringLiteral("a"), 0}, {QStringLiteral("b"), 1}}},
        {QStringLiteral("a\r\r\nb"), {{QStringLiteral("a"), 0}, {QStringLiteral("b"), 2}}},
        {QStringLiteral("a\n\rb"), {{QStringLiteral("a"), 0}, {QStringLiteral("b"), 2}}},
        {QStringLiteral("\nb\r"), {{QStringLiteral("b"), 1}}},
        {QStringLiteral("a b"), {{QStringLiteral("a b"), 0}}},
    };
    QList<Rows::Row> rows;
    for (const auto& c : cases)
        rows.append({{QStringLiteral("V"), c.value}});
    // Zero margins and a fixed band height of 20 put the top of row n at 20 * n, which the loop
    // below uses to tell the rows apart. Five rows take 100, so the first page holds them all.
    const report::Page page =
        prepareOwn(R"({"version": 1, "page": {"size": "A4", "margins": {"left": 0, "top": 0, "right": 0,
          "bottom": 0}}, "bands": [{"kind": "masterData", "dataSet": "wiersze", "height": 20, "objects": [
            {"kind": "memo", "x": 0, "y": 0, "width": 100, "height": 20, "text": "[V]"}]}]})",
                   rows)
            .pages.at(0);
    QList<QList<std::pair<QString, int>>> printed(std::size(cases));
    for (const report::TextRun& run : page.texts) {
        // A run does not say which row it came from, so its position tells: a top between 40 and
        // 60 belongs to row 2.
        const int row = int(run.box.y() / 20);
        // The distance from the top of the band, less 0.3, divided by the height of a line and
        // rounded gives the line number. For b in row 1 that distance is 0.3 plus two line
        // heights, which gives 2.
        printed[row].append({run.text, qRound((run.box.y() - 20 * row - 0.3) / run.box.height())});
    }
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(printed[i], cases[i].lines) << i;
}

TEST_F(ReportTest, TextWrapsAlikeBeforeAndAfterManyOtherCharactersWereMeasured) {
    // The same kerned text in memos of many widths, in a row before and in a row after one of more
    // characters than the measuring keeps room for at first.
    QByteArray memos = R"({"kind": "memo", "x": 150, "y": 0, "width": 10, "height": 5, "text": "[NR]"})";
    // Widths run from 20 to 60 in steps of 0.5, which makes 81 memos; the last check of the test
    // uses that count. Counting in whole tenths keeps the steps exact. The memos lie on top of
    // each other, which does no harm, as only their lines are compared.
    for (int tenths = 200; tenths <= 600; tenths += 5)
        memos += R"(, {"kind": "memo", "x": 0, "y": 0, "width": )" + QByteArray::number(tenths / 10.0) +
                 R"(, "height": 5, "text": "[V]", "wordWrap": true})";
    const QString kerned = QStringLiteral("AVATAR Tywa LTyo WAVE Yoke PAWEŁ Żółw ćma AVA To Ty");
    QString many;
    // Visible characters from 0x21 to 0x17e without the control codes from 0x7f to 0x9f: 94 + 223
    // = 317 different ones.
    for (char16_t c = 0x21; c < 0x17f; ++c)
        if (c < 0x7f || c >= 0xa0)
            many += QChar(c);
    // The band stretches, so memos that wrap into several lines get room for all of them.
    const QByteArray templateText =
        R"({"version": 1, "page": {"size": "A4"}, "bands": [{"kind": "masterData", "dataSet": "wiersze",
          "height": 5, "stretch": true, "objects": [)" +
        memos + "]}]}";
    const report::PreparedReport prepared = prepareOwn(
        templateText, {{{QStringLiteral("NR"), QStringLiteral("1")}, {QStringLiteral("V"), kerned}},
                       {{QStringLiteral("NR"), QStringLiteral("2")}, {QStringLiteral("V"), many}},
                       {{QStringLiteral("NR"), QStringLiteral("3")}, {QStringLiteral("V"), kerned}}});
    QList<QStringList> rows;
    for (const report::Page& page : prepared.pages)
        for (const QString& text : texts(page)) {
            // The [NR] memo comes first in its band and prints one digit, so a lone digit opens a
            // new row. It has to stay first, since rows.back() needs a row to add to, and no
            // wrapped line may consist of a single digit.
            if (text.size() == 1 && text[0].isDigit())
                rows.append(QStringList());
            else
                rows.back() << text;
        }
    ASSERT_EQ(rows.size(), 3);
    // Rows 1 and 3 have the same text, so any difference in where their lines break comes from
    // what was measured in between.
    EXPECT_EQ(rows[2], rows[0]);
    EXPECT_GT(rows[0].size(), 81); // the narrower memos wrap it
}

// Three rows over the stretching template: a short description and two of thirty sentences each.
// The long ones are sized so that row 2 still fits on the first page while row 3 does not; the
// tests below rely on that.
class StretchTest : public PrepareTest {
protected:
    void SetUp() override {
        PrepareTest::SetUp();
        // The repeated sentence ends in a space, which trimmed() removes below so that the value
        // ends in its full stop.
        const QString long1 = QStringLiteral("Naprawa zawieszenia, zażółć gęślą jaźń. ").repeated(30);
        const QString long2 = QStringLiteral("Wymiana rozrządu i pompy wody, źdźbło ćmy. ").repeated(30);
        rows = std::make_unique<Rows>(
            QStringLiteral("wiersze"),
            QList<Rows::Row>{
                {{QStringLiteral("NR"), QStringLiteral("1")},
                 {QStringLiteral("OPIS"), QStringLiteral("Krótki opis")}},
                {{QStringLiteral("NR"), QStringLiteral("2")}, {QStringLiteral("OPIS"), long1.trimmed()}},
                {{QStringLiteral("NR"), QStringLiteral("3")}, {QStringLiteral("OPIS"), long2.trimmed()}}});
        report.addDataSet(rows->dataSet);
        report.loadFromFile(fixture(QStringLiteral("rozciaganie.frf")));
        report.onGetValue = [this](const QString& name, QString& value) { value = rows->field(name); };
    }
    std::unique_ptr<Rows> rows;
};

TEST_F(StretchTest, StretchingMemoPushesTheBandThatNoLongerFitsToTheNextPage) {
    const report::PreparedReport prepared = report.prepare();
    expectDump(prepared, QStringLiteral("rozciaganie.dump"));
    ASSERT_EQ(prepared.pages.size(), 2u);
    // contains compares whole texts, so digits inside other texts cannot match the row numbers.
    EXPECT_TRUE(texts(prepared.pages[0]).contains(QStringLiteral("2")));
    EXPECT_FALSE(texts(prepared.pages[0]).contains(QStringLiteral("3")));
    // Text 0 is the page header, so the row that was pushed over has to come directly after it.
    EXPECT_EQ(texts(prepared.pages[1])[1], QStringLiteral("3"));
    // The summary is past the end of the data: its variable prints empty.
    EXPECT_EQ(texts(prepared.pages[1]).last(), QStringLiteral("Koniec: "));
}

TEST_F(StretchTest, ValueEndingInALineBreakDoesNotMakeTheRowTaller) {
    // Replaces the hook from SetUp before anything is prepared. Just the description gets the line
    // break, so row 1 reads "Krótki opis\r", with nothing after the break that would need a second
    // line.
    report.onGetValue = [this](const QString& name, QString& value) {
        value = rows->field(name) + (name == QLatin1String("OPIS") ? QStringLiteral("\r") : QString());
    };
    const report::PreparedReport prepared = report.prepare();
    ASSERT_FALSE(prepared.pages[0].boxes.empty());
    EXPECT_DOUBLE_EQ(prepared.pages[0].boxes[0].rect.height(), 8);
}

TEST_F(StretchTest, BandThatMayNotKeepTogetherSplitsWithoutLosingALine) {
    const report::PreparedReport together = report.prepare();
    // The same report is prepared twice, and this flag is the only difference between the two
    // results. The index counts the bands in the order of rozciaganie.frf, so reordering them
    // there affects this test.
    report.reportTemplate().bands[1].keepTogether = false;
    const report::PreparedReport split = report.prepare();
    ASSERT_EQ(split.pages.size(), 2u);

    const auto allTexts = [](const report::PreparedReport& r) {
        QStringList out;
        for (const report::Page& page : r.pages)
            out += texts(page).mid(1); // without the page header
        return out;
    };
    // Page breaks differ between the two, so the lines are compared as one sequence over all
    // pages: none may be lost, repeated or moved.
    EXPECT_EQ(allTexts(split), allTexts(together));
    // Kept together, row 3 starts on the second page; finding its number on the first shows that
    // the band was split.
    EXPECT_TRUE(texts(split.pages[0]).contains(QStringLiteral("3")));
    // Both parts of the split cell are framed, and every line stays inside the page body.
    for (const report::Page& page : split.pages) {
        EXPECT_GE(page.boxes.size(), 2u);
        // The body ends at 200, and 0.01 allows for rounding in the sums of line heights.
        for (const report::TextRun& run : page.texts)
            EXPECT_LE(run.box.bottom(), 200.0 + 0.01) << run.text.toStdString();
    }
}

TEST_F(PrepareTest, CrossBandPrintsRowsTimesColumnsWithHeaderAndTotals) {
    const QStringList months = {QStringLiteral("Styczeń"), QStringLiteral("Luty"), QStringLiteral("Marzec")};
    const QStringList columns = {QStringLiteral("Przebieg"), QStringLiteral("Eksploatacja"),
                                 QStringLiteral("Do zaksięgowania"), QStringLiteral("Nadwyżka z przebiegu")};
    int row = 0, column = 0;
    report::UserDataSet rowSet(QStringLiteral("wiersze")), columnSet(QStringLiteral("kolumny"));
    rowSet.onFirst = [&] { row = 0; };
    rowSet.onNext = [&] { ++row; };
    rowSet.onCheckEof = [&](bool& eof) { eof = row >= months.size(); };
    // A variable of its own, which the end check reads by reference, so that the second half of
    // the test can widen the report without loading it again.
    int columnCount = int(columns.size());
    columnSet.onFirst = [&] { column = 0; };
    columnSet.onNext = [&] { ++column; };
    columnSet.onCheckEof = [&](bool& eof) { eof = column >= columnCount; };
    report.addDataSet(rowSet);
    report.addDataSet(columnSet);
    report.loadFromFile(fixture(QStringLiteral("krzyzowy.frf")));
    // A cell is (row + 1) * 100 + column, so each number names its place: row 0 gives 100 to 103.
    // The total of a column is 100 + 200 + 300 plus three times the column, or 600 + 3 * column,
    // which is 609 for column 3. value() gives an empty text past the end of a list, so the run
    // with 1000 columns reads nothing out of range.
    report.onGetValue = [&](const QString& name, QString& value) {
        if (name == QLatin1String("ROK"))
            value = QStringLiteral("2026");
        else if (name == QLatin1String("WierszHeader"))
            value = months.value(row);
        else if (name == QLatin1String("KolumnaHeader"))
            value = columns.value(column);
        else if (name == QLatin1String("Cell"))
            value = QStringLiteral("%1,00").arg((row + 1) * 100 + column);
        else if (name == QLatin1String("Suma"))
            value = QStringLiteral("%1,00").arg(600 + 3 * column);
    };
    const report::PreparedReport prepared = report.prepare();
    expectDump(prepared, QStringLiteral("krzyzowy.dump"));
    ASSERT_EQ(prepared.pages.size(), 1u);
    const QStringList page = texts(prepared.pages[0]);
    // Text 0 comes before the table. The header is then five texts, the corner and four columns,
    // and the first month is the next five, from index 6.
    EXPECT_EQ(page.mid(1, 5), QStringList{QStringLiteral("Miesiąc")} + columns);
    EXPECT_EQ(page.mid(6, 5), (QStringList{QStringLiteral("Styczeń"), QStringLiteral("100,00 zł"),
                                           QStringLiteral("101,00 zł"), QStringLiteral("102,00 zł"),
                                           QStringLiteral("103,00 zł")}));
    EXPECT_EQ(page.last(), QStringLiteral("609,00 zł"));

    // Columns that run past the page's width end the preparation, as a data set that never ends would.
    columnCount = 1000;
    try {
        report.prepare();
        ADD_FAILURE() << "prepared";
    } catch (const report::ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("krzyzowy.frf"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("kolumny nie mieszczą się"))) << e.what();
    }
}

// Each case spoils one callback of a working list. showReport has to return false and show a
// single kind of message, which names the template and the cause, and no preview is expected.
TEST_F(PrepareTest, FailingDataSetOrEventEndsThePreparationWithTheErrorAndNoPreview) {
    struct Case {
        const char* what;
        std::function<void()> breakIt;
    } cases[] = {
        {"next", [&] { list->dataSet.onNext = [] { throw std::runtime_error("lista zamknięta"); }; }},
        {"get-value",
         [&] {
             report.onGetValue = [](const QString& name, QString&) {
                 if (name == QLatin1String("SUMA"))
                     throw std::runtime_error("lista zamknięta");
             };
         }},
        {"never ends", [&] { list->dataSet.onNext = [] {}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The new report comes first because the old one was given the data set of the Rows that
        // loadList destroys when it makes new ones. It also drops the callbacks the previous case
        // had spoiled.
        report = report::Report();
        loadList(costRows());
        // Has to follow loadList, which sets the same callbacks and would undo the damage.
        c.breakIt();
        // The message has to be announced before showReport opens it.
        host.expectMessage(QStringLiteral("Błąd"));
        EXPECT_FALSE(report.showReport());
        ASSERT_FALSE(host.messages().isEmpty());
        const QString message = host.messages().last().text;
        EXPECT_TRUE(message.contains(QStringLiteral("lista.frf"))) << message.toStdString();
        // The first two cases pass on the text of the exception. In the third, onNext does not
        // move, so the position stays at row 0 and the end is never reached; the page limit stops
        // it.
        EXPECT_TRUE(message.contains(QStringLiteral("lista zamknięta")) ||
                    message.contains(QStringLiteral("raport przekracza 20000 stron")))
            << message.toStdString();
    }
}

} // namespace
