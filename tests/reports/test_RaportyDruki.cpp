#include "ReportCompany.h"
#include "platform/report/PagePainter.h"
#include "support/ReportDump.h"
#include "support/TestBinaries.h"

#include <QDir>
#include <QImage>
#include <QPainter>

// The shipped templates, prepared on the fixed company as their report commands prepare them.
class RaportyDrukiTest : public ReportCompanyTest {
protected:
    static QStringList shipped() {
        const QDir folder(os::programDir() + QStringLiteral("/raporty"));
        QStringList names;
        // The yearly statement's templates go into the reports of its own window.
        const QStringList statement{QStringLiteral("zest_m"), QStringLiteral("dw_miesiac")};
        for (const QString& file : folder.entryList({QStringLiteral("*.frf")}, QDir::Files))
            if (!statement.contains(file.chopped(4)))
                names << file.chopped(4);
        return names;
    }
    static QString reference(const QString& name) {
        return besideTestBinaries(DROVANA_FIXTURES "/raporty/") + name + QStringLiteral(".dump");
    }
    static QStringList texts(const report::Page& page) {
        QStringList out;
        for (const report::TextRun& run : page.texts)
            out << run.text;
        return out;
    }
};

TEST_F(RaportyDrukiTest, EveryShippedTemplateLoadsIntoItsComponentAndPrepares) {
    const QStringList names = shipped();
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const report::PreparedReport prepared = load(name).prepare();
        ASSERT_FALSE(prepared.pages.empty());
        // Every page names the company; nothing prints a variable's place unanswered.
        const QStringList page = texts(prepared.pages[0]);
        EXPECT_FALSE(page.filter(QStringLiteral("Przewozy Wiślane")).isEmpty());
        EXPECT_TRUE(page.filter(QRegularExpression(QStringLiteral("\\[[A-Z]+\\]"))).isEmpty());
    }
}

TEST_F(RaportyDrukiTest, PreparedReportsMatchTheirReferences) {
    for (const char* name :
         {"koszty_p", "kier_przejazdy", "kartadrogowa", "cenypaliw", "magazyn", "zlecenie"}) {
        SCOPED_TRACE(name);
        expectReportDump(load(QString::fromLatin1(name)).prepare(), reference(QString::fromLatin1(name)));
    }
    openFuelPricesOfKind(9201);
    module->frReport36.loadFromFile(templateFile(QStringLiteral("cenypaliw")));
    expectReportDump(module->frReport36.prepare(), reference(QStringLiteral("cenypaliw-srednia")));
}

// A one-record printout prints its record once, however many rows the data set of its component has.
TEST_F(RaportyDrukiTest, RoadCardPrintsOnceWhateverTheOrderListHolds) {
    all(dm->Param(QStringLiteral("OrderListParam")), "DBFZlecenia");
    ASSERT_EQ(dm->Query(QStringLiteral("DBFZlecenia")).recordCount(), 2);
    const report::PreparedReport prepared = load(QStringLiteral("kartadrogowa")).prepare();
    ASSERT_EQ(prepared.pages.size(), 1u);
    EXPECT_EQ(texts(prepared.pages[0]).count(QStringLiteral("nr KD/2025/014")), 1);
}

// A fuel-card number of four groups of four digits prints on one line of the fuel-card list.
TEST_F(RaportyDrukiTest, TheFuelCardListPrintsACardNumberOnOneLine) {
    exec(QStringLiteral("UPDATE kpaliwowe.DB SET IDKARTY = '7077 4200 1200 0011' WHERE IDKARTY = '7001'"));
    const report::PreparedReport prepared = load(QStringLiteral("kpaliwowe")).prepare();
    ASSERT_FALSE(prepared.pages.empty());
    EXPECT_EQ(texts(prepared.pages[0]).count(QStringLiteral("7077 4200 1200 0011")), 1)
        << texts(prepared.pages[0]).join(QLatin1Char('|')).toStdString();
}

// The single-order printout prints each order that has the chosen number, and none for a number no
// order has.
TEST_F(RaportyDrukiTest, TheOrderPrintoutPrintsEveryOrderOfItsNumber) {
    exec(QStringLiteral("UPDATE zlecenia SET NRDOKUMENTU = 'ZL/2025/031'"));
    for (const auto& [number, orders] : {std::pair{"ZL/2025/031", 2}, std::pair{"ZL/2025/999", 0}}) {
        SCOPED_TRACE(number);
        report::Report& printout = openLists(QStringLiteral("zlecenie"));
        dm->Param(QStringLiteral("OrderListParam")).ReportValue = QString::fromLatin1(number);
        dm->OpenList(QStringLiteral("DBFZlecenia"));
        printout.loadFromFile(templateFile(QStringLiteral("zlecenie")));
        QStringList printed;
        for (const report::Page& page : printout.prepare().pages)
            printed << texts(page);
        EXPECT_EQ(printed.filter(QStringLiteral("Zlecenie nr ")).size(), orders);
        EXPECT_EQ(printed.count(QStringLiteral("Meble Nowak")), orders / 2);
    }
}

// The first page of every template as a picture, for a person to read (scripts/screenshots.sh).
TEST_F(RaportyDrukiTest, ScreenshotFirstPageOfEveryTemplate) {
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    const double pxPerMm = 110 / 25.4;
    for (const QString& name : shipped()) {
        const report::PreparedReport prepared = load(name).prepare();
        const report::Page& page = prepared.pages.front();
        QImage image((page.size * pxPerMm).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        report::paintPage(painter, prepared, page, pxPerMm);
        painter.end();
        EXPECT_TRUE(image.save(folder + QStringLiteral("/raport-") + name + QStringLiteral(".png")));
    }
}
