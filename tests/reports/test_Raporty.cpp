/*
 * Checks the values that report templates ask for by name, and one complete report run. value()
 * puts a name to the module, which answers from the open vehicle list, the controls of the reports
 * page, the program settings or the globals for the period and the chosen vehicle. The last test
 * loads a template, prepares it and reads the texts off the finished pages, so the list, the page
 * count and the variables work together there.
 */
#include "ReportCompany.h"
#include "platform/report/ReportError.h"

// The report data module over the empty company.
class RaportyTest : public ReportModuleTest {
protected:
    // The result starts as "stale", so a variable that GetCommonValue leaves untouched does not
    // pass for an empty one.
    QString value(const char* name) {
        QString v = QStringLiteral("stale");
        module->GetCommonValue(QString::fromLatin1(name), v);
        return v;
    }
    // The file is closed when the function returns, so its content is complete before a report
    // loads it. A second call replaces the first template.
    QString writeTemplate(const QByteArray& json) {
        const QString path = home() + QStringLiteral("/pojazdy.frf");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        return path;
    }
};

TEST_F(RaportyTest, VehicleVariablesFollowTheVehicleList) {
    dm->Query(QStringLiteral("DBFpojazdy")).close();
    for (const char* name : {"NRREJ", "POJEMNOSC", "NORMAOD", "NORMADO", "WLASCICIEL"})
        EXPECT_EQ(value(name), QString()) << name;
    dm->OpenList(QStringLiteral("DBFpojazdy"));
    ASSERT_TRUE(dm->Query(QStringLiteral("DBFpojazdy")).isEmpty());
    // With the list open but empty, the separator and the unit still appear; only a closed list
    // gives empty strings.
    EXPECT_EQ(value("NRREJ"), QStringLiteral(", "));
    EXPECT_EQ(value("POJEMNOSC"), QStringLiteral(" cm3"));
    addVehicle(QStringLiteral("EL 4711"), QStringLiteral("Iveco Daily"));
    // The list is opened again so that it holds the new vehicle. No capacity was given, which
    // prints as 0.
    dm->OpenList(QStringLiteral("DBFpojazdy"));
    EXPECT_EQ(value("NRREJ"), QStringLiteral("EL 4711, Iveco Daily"));
    EXPECT_EQ(value("POJEMNOSC"), QStringLiteral("0 cm3"));
}

TEST_F(RaportyTest, SharedVariablesOfTheReportsPageSettingsAndFilters) {
    // A signature line of 21 underscores, with a carriage return that puts the label beneath it.
    const QString line = QString(21, QLatin1Char('_')) + QLatin1Char('\r');
    // A combo box takes edit text only once it is editable, so this comes first.
    kierowca.setEditable(true);
    kierowca.setEditText(QStringLiteral("Nowak Jan"));
    karta.setKeyValue(QStringLiteral("7001"));
    dataRap.setText(QStringLiteral("15.03.2026"));
    firma.setText(QStringLiteral("Transport Łódź Sp. z o.o."));
    EXPECT_EQ(value("FIRMA"), QStringLiteral("Transport Łódź Sp. z o.o."));
    EXPECT_EQ(value("KIERODANE"), QStringLiteral("Nowak Jan"));
    EXPECT_EQ(value("NRKARTYPALIWOWEJ"), QStringLiteral("7001"));
    EXPECT_EQ(value("WYSTAWIL"), line + QStringLiteral("Wystawił"));
    EXPECT_EQ(value("ZAAKCEPTOWAL"), line + QStringLiteral("Zaakceptował"));
    ProgramConfig.cbRapWystawil = ProgramConfig.cbRapZaakceptowal = false;
    EXPECT_EQ(value("WYSTAWIL"), QString());
    EXPECT_EQ(value("ZAAKCEPTOWAL"), QString());
    EXPECT_EQ(value("WYSTAWIONO"), QString());
    dataNaRaporcie.setChecked(true);
    EXPECT_EQ(value("WYSTAWIONO"), QStringLiteral("Wystawiono ") + dataRap.text());
    EXPECT_EQ(value("CURRENTNRREJ"), QString());
    CurrentVehicleText = QStringLiteral("EL 4711");
    EXPECT_EQ(value("CURRENTNRREJ"), QStringLiteral("Wybrany pojazd: EL 4711"));
    module->PageNumber = 3;
    EXPECT_EQ(value("STRONA"), QStringLiteral("3"));
    // An unknown name sets the result to an empty string; left alone, it would come back as
    // "stale".
    EXPECT_EQ(value("NIEZNANA"), QString());
    EXPECT_EQ(value("nrrej"), QString());

    // The day fills positions 0 and 1 of a formatted date, so position 2 holds the separator. The
    // expected texts follow whichever one DateIntToText uses.
    const QString sep = DateIntToText(20260101, true).mid(2, 1);
    // Bounds are numbers of the form yyyymmdd, and zeros stand for a whole year or month: 20230300
    // to 20230400 is March, and December ends at 20231300, in a month 13 of the same year. Other
    // pairs print both dates digit by digit, even 99999999 as 99, 99 and 9999. A start of 0 gives
    // no line, whatever the end.
    struct Period {
        int from, to;
        QString line;
    } periods[] = {
        {0, 0, QString()},
        {0, 20261231, QString()},
        {20230000, 20231300, QStringLiteral("Dane z roku: 2023")},
        {20230300, 20230400, QStringLiteral("Dane z miesiąca: 03-2023")},
        {20231200, 20231300, QStringLiteral("Dane z miesiąca: 12-2023")},
        {20230105, 20230220,
         QStringLiteral("Dane z okresu: ") + QStringList{"05", "01", "2023"}.join(sep) +
             QStringLiteral(" - ") + QStringList{"20", "02", "2023"}.join(sep)},
        {20230105, 99999999,
         QStringLiteral("Dane z okresu: ") + QStringList{"05", "01", "2023"}.join(sep) +
             QStringLiteral(" - ") + QStringList{"99", "99", "9999"}.join(sep)},
    };
    for (const Period& p : periods) {
        ReportDateFrom = p.from;
        ReportDateTo = p.to;
        EXPECT_EQ(value("CURRENTDATE"), p.line) << p.from << " " << p.to;
    }
}

TEST_F(RaportyTest, DataSetWalksItsListCountsPagesAndClearsTheSums) {
    for (int i = 1; i <= 30; ++i)
        addVehicle(QStringLiteral("EL %1").arg(1000 + i), QStringLiteral("Iveco"));
    dm->OpenList(QStringLiteral("DBFpojazdy"));
    // Sums other than zero and a page number of 40 are left in place on purpose: the run has to
    // clear the sums and count its pages from 1.
    module->RunningSums = {0, 1, 2, 3, 4, 5, 6};
    module->PageNumber = 40;
    module->frReport10.loadFromFile(writeTemplate(R"({"version": 1, "page": {"size": "A5"}, "bands": [
        {"kind": "masterData", "dataSet": "frUserDataset10", "height": 20, "objects": [
          {"kind": "memo", "x": 0, "y": 0, "width": 100, "height": 6, "text": "[NRREJ]"}]},
        {"kind": "pageFooter", "height": 6, "objects": [
          {"kind": "memo", "x": 0, "y": 0, "width": 100, "height": 6, "text": "[STRONA] / [TOTALPAGES]"}]}]})"));
    const report::PreparedReport prepared = module->frReport10.prepare();
    ASSERT_EQ(prepared.pages.size(), 4u);
    QStringList vehicles, footers;
    for (const report::Page& page : prepared.pages) {
        // The footer's text is the last on its page, so the loop stops one short of it and the
        // rest are vehicles.
        for (size_t i = 0; i + 1 < page.texts.size(); ++i)
            vehicles << page.texts[i].text;
        footers << page.texts.back().text;
    }
    // Each vehicle appears once, with none lost or repeated at the three page breaks.
    EXPECT_EQ(vehicles.size(), 30);
    EXPECT_EQ(vehicles.first(), QStringLiteral("EL 1001, Iveco"));
    EXPECT_EQ(vehicles.last(), QStringLiteral("EL 1030, Iveco"));
    EXPECT_EQ(footers, (QStringList{QStringLiteral("1 / 4"), QStringLiteral("2 / 4"), QStringLiteral("3 / 4"),
                                    QStringLiteral("4 / 4")}));
    EXPECT_EQ(module->RunningSums, (std::array<double, 7>{0, 0, 0, 0, 0, 0, 0}));

    // Another component's data set is not this template's to name.
    EXPECT_THROW(module->frReport2.loadFromFile(home() + QStringLiteral("/pojazdy.frf")),
                 report::ReportError);
}
