/*
 * Writes the fixture list of 50 costs to a PDF and reads it back with pdftotext to check the page
 * count, the Polish letters and the footers. A second write, into a folder that does not exist,
 * must throw a ReportError that names the path.
 */
#include "ReportFixture.h"

#include "platform/report/PagePainter.h"
#include "platform/report/ReportError.h"

#include <QDir>

namespace {

using PdfTest = ListReportTest;

TEST_F(PdfTest, PdfHoldsEveryPageWithItsPolishText) {
    loadList(costRows());
    // With DROVANA_SHOTS set, the PDF goes to that folder instead of the temporary home.
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    const QString pdf = (folder.isEmpty() ? home() : folder) + QStringLiteral("/lista.pdf");
    if (!folder.isEmpty())
        QDir().mkpath(folder);
    report::writePdf(report.prepare(), pdf);

    // The form feed after the last page would leave an empty eighth part, which SkipEmptyParts
    // drops.
    const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 7);
    for (const char* text : {"Zestawienie kosztów", "Zażółć gęślą jaźń", "Pozycja 1: zażółć gęślą jaźń <>"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Strona 3 z 7")));
    EXPECT_TRUE(pages[6].contains(QStringLiteral("Razem:")));

    try {
        report::writePdf(report.prepare(), home() + QStringLiteral("/brak/lista.pdf"));
        ADD_FAILURE() << "written into a missing folder";
    } catch (const report::ReportError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Nie można zapisać pliku %1/brak/lista.pdf.").arg(home()));
    }
}

} // namespace
