/*
 * Checks how report templates are read from JSON files. Each text is wrapped into a small
 * template, written under the fixture's home directory and handed to the loader, so the tests
 * cover the path from file to template. Broken texts must end in a ReportError that names the
 * file, the place inside the JSON and the reason. The remaining tests check that a failed load
 * does not disturb a report already loaded, and which values a template gets when it leaves them
 * out.
 */
#include "ReportFixture.h"

#include "platform/report/ReportError.h"
#include "platform/report/Template.h"

#include <QDir>

namespace {

class TemplateTest : public ReportTest {
protected:
    // Returns the full path because the expected messages start with it. WriteOnly truncates, so a
    // name can be used again for the next text. The QFile is closed by its destructor on return,
    // which puts all bytes on disk before the caller loads the file.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = home() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
};

// A page and one band around the given band or object text.
QByteArray withBand(const char* band) {
    // The text goes in unchanged between the array brackets, so it may hold several bands
    // separated by commas, as the cases with two headers do.
    return QByteArray(R"({"version": 1, "page": {"size": "A4"}, "bands": [)") + band + "]}";
}
QByteArray withObject(const char* object) {
    // The band is valid by itself, so an error can only come from the object. Its height of 10 is
    // the limit objects are measured against: y 8 plus height 3 gives 11 and is refused. The
    // joined QByteArray is a temporary, but it lives until withBand has copied its characters.
    return withBand(
        (QByteArray(R"({"kind": "masterData", "dataSet": "wiersze", "height": 10, "objects": [)") + object +
         "]}")
            .constData());
}

TEST_F(TemplateTest, BrokenTemplatesAreRefusedWithTheFileThePlaceAndTheReason) {
    // Sizes are chosen just past a limit. A5 is 148 wide, so margins of 80 and 70 leave nothing.
    // On A4, 210 by 297, a band of 290 fits the sheet but not the space between the margins, and
    // an object at 150 with width 50 ends at 200, past the 190 left between margins of 10.
    struct Case {
        const char* what;
        QByteArray json;
        const char* message; // how it begins after "<file>: "
    } cases[] = {
        {"not JSON", "{\"version\": 1,\n  \"page\": }", "to nie jest szablon raportu (błąd JSON w wierszu 2"},
        {"not an object", "[1, 2]", "/: oczekiwano: object."},
        {"no version", R"({"page": {"size": "A4"}, "bands": []})", "version: brak wymaganego pola."},
        {"other version", R"({"version": 2, "page": {"size": "A4"}, "bands": []})",
         "version: nieznana wersja szablonu 2."},
        {"unknown top key", R"({"version": 1, "page": {"size": "A4"}, "bands": [], "pages": 1})",
         "pages: nieznane pole."},
        {"no page", R"({"version": 1, "bands": []})", "page: brak wymaganego pola."},
        {"unknown page size", R"({"version": 1, "page": {"size": "B5"}, "bands": []})",
         "page.size: nieznana wartość \"B5\"."},
        {"margins",
         R"({"version": 1, "page": {"size": "A5", "margins": {"left": 80, "right": 70}}, "bands": []})",
         "page.margins: marginesy nie zostawiają miejsca na stronie."},
        {"negative margin", R"({"version": 1, "page": {"size": "A5", "margins": {"top": -1}}, "bands": []})",
         "page.margins.top: oczekiwano: number >= 0."},
        {"no bands", R"({"version": 1, "page": {"size": "A4"}})", "bands: brak wymaganego pola."},
        {"unknown band kind", withBand(R"({"kind": "groupHeader", "height": 5})"),
         "bands[0].kind: nieznana wartość \"groupHeader\"."},
        {"no height", withBand(R"({"kind": "pageHeader"})"), "bands[0].height: brak wymaganego pola."},
        {"zero height", withBand(R"({"kind": "pageHeader", "height": 0})"),
         "bands[0].height: oczekiwano: number > 0."},
        {"height as text", withBand(R"({"kind": "pageHeader", "height": "5"})"),
         "bands[0].height: oczekiwano: number."},
        {"band taller than the page", withBand(R"({"kind": "reportSummary", "height": 290})"),
         "bands[0]: pasmo nie mieści się na stronie."},
        {"headers leave no room",
         withBand(R"({"kind": "pageHeader", "height": 150}, {"kind": "pageFooter", "height": 150})"),
         "bands[0]: pasmo nie mieści się na stronie."},
        {"two page headers",
         withBand(R"({"kind": "pageHeader", "height": 5}, {"kind": "pageHeader", "height": 5})"),
         "bands[1]: pasmo tego rodzaju może wystąpić tylko raz."},
        {"master without data set", withBand(R"({"kind": "masterData", "height": 5})"),
         "bands[0].dataSet: brak wymaganego pola."},
        {"unknown data set", withBand(R"({"kind": "masterData", "dataSet": "frUserDataset99", "height": 5})"),
         "bands[0].dataSet: nieznany zbiór danych \"frUserDataset99\"."},
        {"data set on a footer", withBand(R"({"kind": "pageFooter", "dataSet": "wiersze", "height": 5})"),
         "bands[0].dataSet: nieznane pole."},
        {"cross without columns",
         withBand(R"({"kind": "cross", "height": 5, "columnLeft": 0, "columnWidth": 9})"),
         "bands[0].columnDataSet: brak wymaganego pola."},
        {"first column off the page",
         withBand(
             R"({"kind": "cross", "height": 5, "columnDataSet": "wiersze", "columnLeft": 180, "columnWidth": 20})"),
         "bands[0]: kolumny nie mieszczą się na szerokości strony."},
        {"unknown object kind", withObject(R"({"kind": "picture", "x": 0, "y": 0, "width": 5, "height": 5})"),
         "bands[0].objects[0].kind: nieznana wartość \"picture\"."},
        {"object without width", withObject(R"({"kind": "memo", "x": 0, "y": 0, "height": 5})"),
         "bands[0].objects[0].width: brak wymaganego pola."},
        {"object past the right margin",
         withObject(R"({"kind": "memo", "x": 150, "y": 0, "width": 50, "height": 5})"),
         "bands[0].objects[0]: obiekt wychodzi poza stronę."},
        {"object below its band", withObject(R"({"kind": "line", "x": 0, "y": 8, "width": 10, "height": 3})"),
         "bands[0].objects[0]: obiekt wychodzi poza pasmo."},
        {"misspelt key",
         withObject(R"({"kind": "memo", "x": 0, "y": 0, "width": 5, "height": 5, "txt": "a"})"),
         "bands[0].objects[0].txt: nieznane pole."},
        {"fill of a line",
         withObject(R"({"kind": "line", "x": 0, "y": 0, "width": 5, "height": 0, "fill": "#ffffff"})"),
         "bands[0].objects[0].fill: nieznane pole."},
        {"unknown alignment",
         withObject(R"({"kind": "memo", "x": 0, "y": 0, "width": 5, "height": 5, "align": "justify"})"),
         "bands[0].objects[0].align: nieznana wartość \"justify\"."},
        {"font size",
         withObject(R"({"kind": "memo", "x": 0, "y": 0, "width": 5, "height": 5, "font": {"size": 0}})"),
         "bands[0].objects[0].font.size: oczekiwano: 1 .. 200."},
        {"colour", withObject(R"({"kind": "memo", "x": 0, "y": 0, "width": 5, "height": 5, "fill": "red"})"),
         "bands[0].objects[0].fill: oczekiwano: #RRGGBB."},
        {"number format",
         withObject(R"({"kind": "memo", "x": 0, "y": 0, "width": 5, "height": 5, "format": "# ##0,00"})"),
         "bands[0].objects[0].format: nieznana wartość \"# ##0,00\"."},
        {"frame flag",
         withObject(R"({"kind": "memo", "x": 0, "y": 0, "width": 5, "height": 5, "frame": {"left": 1}})"),
         "bands[0].objects[0].frame.left: oczekiwano: true | false."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case overwrites the same file.
        const QString path = write(QStringLiteral("zepsuty.frf"), c.json);
        try {
            // Only "wiersze" is passed as a known data set, which is why a band naming another one
            // is refused.
            report::loadTemplate(path, {QStringLiteral("wiersze")});
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "loaded";
        } catch (const report::ReportError& e) {
            // Only the beginning is compared, since the JSON case stops after the line number and
            // leaves the parser's own wording open. The expected texts hold Polish letters, hence
            // fromUtf8.
            EXPECT_TRUE(e.message().startsWith(path + QStringLiteral(": ") + QString::fromUtf8(c.message)))
                << e.what();
        }
    }
    try {
        report::loadTemplate(home() + QStringLiteral("/brak.frf"), {});
        ADD_FAILURE() << "loaded a missing file";
    } catch (const report::ReportError& e) {
        // An unreadable file has a message of its own, with the path inside the sentence instead
        // of in front, so the whole text is compared.
        EXPECT_EQ(e.message(), QStringLiteral("Nie można odczytać pliku %1/brak.frf.").arg(home()));
    }
}

TEST_F(TemplateTest, RefusedTemplateLeavesTheReportAsItWas) {
    report::Report report;
    Rows rows(QStringLiteral("wiersze"), {});
    report.addDataSet(rows.dataSet);
    report.loadFromFile(fixture(QStringLiteral("lista.frf")));
    // An empty file is not valid JSON, so this load fails after a good one has succeeded.
    EXPECT_THROW(report.loadFromFile(write(QStringLiteral("pusty.frf"), "")), report::ReportError);
    EXPECT_TRUE(report.isLoaded());
    // isLoaded alone would also hold for a half-replaced template; the file name shows that the
    // first one is still in place.
    EXPECT_TRUE(report.reportTemplate().fileName.endsWith(QLatin1String("lista.frf")));
}

TEST_F(TemplateTest, OmittedValuesTakeTheirDefaultsAndTextsKeepCrLf) {
    // In the raw string \n and \r are JSON escapes, which the parser turns into line breaks. The
    // text therefore has one bare LF and one CR LF.
    const report::Template t = report::loadTemplate(
        write(
            QStringLiteral("domyslny.frf"),
            withObject(R"({"kind": "memo", "x": 0, "y": 0, "width": 5, "height": 5, "text": "a\nb\r\nc"})")),
        {QStringLiteral("wiersze")});
    EXPECT_EQ(t.pageWidth(), 210);
    EXPECT_EQ(t.pageHeight(), 297);
    EXPECT_EQ(t.marginLeft, 10);
    const report::ReportObject& memo = t.bands[0].objects[0];
    // The bare LF gains a CR, while the existing CR LF is not doubled.
    EXPECT_EQ(memo.text, QStringLiteral("a\r\nb\r\nc"));
    EXPECT_EQ(memo.font.family, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(memo.font.size, 10);
    EXPECT_EQ(memo.align, report::HAlign::Left);
    EXPECT_FALSE(memo.wordWrap);
    EXPECT_FALSE(memo.frame.any());
    // A missing fill is an invalid QColor, which keeps it distinct from any real colour, white
    // included.
    EXPECT_FALSE(memo.fill.isValid());
}

} // namespace
