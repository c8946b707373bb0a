/*
 * Checks the yearly vehicle statement, from rows in the database to the grid, the totals, the
 * printed pages, the CSV file and the monthly voucher. Each test books vehicles, trips and costs
 * through the fixture's helpers and calls compute, which sets the vehicle filter and runs the
 * form's three steps; only then do the grid and labels hold the figures. Per month the smaller of
 * trip allowance and costs is booked, and the rest of the larger side is carried on. The form
 * works with the global DMRaporty, which must therefore be set as long as the form exists.
 */
#include "ReportCompany.h"
#include "core/uProgramConfig.h"
#include "platform/report/PagePainter.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Locale.h"
#include "platform/ui/MaskedDateEdit.h"
#include "reports/uCsvImport.h"
#include "reports/uKsiegowanie.h"
#include "reports/uRaporty.h"
#include "support/TestDay.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>

// The empty company with a fixed fleet for 2025: one vehicle of each kind and rate column, with trips on
// the first and the last day of a month under two rate sets, costs booked with and without VAT, and rows
// outside the year that must not count. Every sum below is worked out by hand.
class KsiegowanieTest : public ReportModuleTest {
protected:
    void SetUp() override {
        ReportModuleTest::SetUp();
        // Set before the form is built and cleared after it is gone, so the form does not exist
        // without its module.
        DMRaporty = module.get();
        firma.setText(QStringLiteral("Transport Łódź Sp. z o.o."));
        form = std::make_unique<TfKsiegowanie>();
        form->Year = 2025;

        // Removes the rates already there, so the three sets below are the only ones a trip can
        // take.
        exec(QStringLiteral("DELETE FROM stawki"));
        // The 2024 set is 9 in every column to give itself away: 100 km priced by it would yield
        // 900.00 instead of, say, 50.00. The other two start on 1 January and 1 July 2025, so the
        // day of the trip decides between them.
        exec(QStringLiteral("INSERT INTO stawki (DATAOD, LW900, GT900, MOTOCYKL, MOTOROWER, RDPOJ6) VALUES "
                            "(20240101, 9, 9, 9, 9, 9), (20250101, 0.5, 0.8, 0.25, 0.1, 1.5), "
                            "(20250701, 1.0, 1.2, 0.3, 0.2, 2.0)"));
    }
    // Undoes SetUp backwards: the form goes first, while the module and the database behind it
    // still exist.
    void TearDown() override {
        form.reset();
        DMRaporty = nullptr;
        ReportModuleTest::TearDown();
    }

    // Kind and capacity together pick the rate column. Kinds 1 and 2 take LW900 up to and
    // including 900 and GT900 above it; kinds 3, 4 and 6 have a column each. %3 occurs twice in
    // the statement and both places get the key, so NREW is unique to the vehicle.
    qint64 vehicle(const QString& registration, int kind, int capacity) {
        const qint64 key = addVehicle(registration);
        exec(QStringLiteral(
                 "UPDATE pojazdy SET RODZAJ = %1, POJEMNOSC = %2, NREW = 'EW/%3' WHERE IDPOJAZD = %3")
                 .arg(kind)
                 .arg(capacity)
                 .arg(key));
        return key;
    }
    // The date is a number, year first, such as 20250731. arg writes the distance with a decimal
    // point whatever the locale, which SQL needs.
    void trip(qint64 vehicle, int date, double km) {
        exec(QStringLiteral("INSERT INTO przejazdy (DATA, IDPOJAZD, ODLEGLOSC) VALUES (%1, %2, %3)")
                 .arg(date)
                 .arg(vehicle)
                 .arg(km));
    }
    // A null vat becomes SQL NULL, while other text is quoted. Net and gross are both stored; the
    // statement takes gross for the flag "T" and net for the rest, NULL included.
    void cost(qint64 vehicle, int date, double net, double gross, const QString& vat) {
        exec(QStringLiteral("INSERT INTO koszty (IDPOJAZD, DATA, WARTNETTO, WARTBRUTTO, CZYVAT) "
                            "VALUES (%1, %2, %3, %4, %5)")
                 .arg(vehicle)
                 .arg(date)
                 .arg(net)
                 .arg(gross)
                 .arg(vat.isNull() ? QStringLiteral("NULL") : QLatin1Char('\'') + vat + QLatin1Char('\'')));
    }

    // The vehicle filter as the main window sets it, then the three steps of the statement.
    void compute(const QString& registration) {
        // Vehicles, trips and costs are three separate lists, so each gets the same filter. The
        // registration is passed as the value of :VehicleValue and is not pasted into the SQL. The
        // period is left alone here, as the form sets it from Year.
        for (TqueryParam* p :
             {&dm->Param(QStringLiteral("VehicleListParam")), &dm->Param(QStringLiteral("TripListParam")),
              &dm->Param(QStringLiteral("CostListParam"))}) {
            p->VehicleFilter = QStringLiteral("AND NRREJ = :VehicleValue");
            p->VehicleValue = registration;
        }
        form->PrepareTable();
        form->Calculate(gauge);
        form->FillGrid();
    }

    // An amount as the program writes it, from "1234.50".
    static QString zl(const char* amount) {
        return QString::fromLatin1(amount).replace(QLatin1Char('.'), ui::decimalSeparator());
    }
    // Cell takes the column first and then the row. Row 0 holds the titles, so months run from 1
    // to 12.
    QStringList gridColumn(int col) const {
        QStringList out;
        for (int m = 1; m <= 12; ++m)
            out << form->Cell(col, m);
        return out;
    }
    // The labels in the order of grid columns 1 to 5.
    QStringList totals() const {
        return {form->Suma1->text(), form->suma2->text(), form->suma3->text(), form->suma4->text(),
                form->suma5->text()};
    }
    // Flattens the page into its text runs in stored order. The print test relies on that order:
    // it finds one known text and reads its neighbours by offset.
    static QStringList texts(const report::Page& page) {
        QStringList out;
        for (const report::TextRun& run : page.texts)
            out << run.text;
        return out;
    }
    // Saves the page as a picture when DROVANA_SHOTS names a folder.
    static void shoot(const report::PreparedReport& prepared, const QString& name) {
        const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
        if (folder.isEmpty() || prepared.pages.empty())
            return;
        QDir().mkpath(folder);
        const report::Page& page = prepared.pages[0];
        // One factor both sizes the image and scales the painting; if the two differed, the page
        // would not fill the picture.
        const double px = 4;
        QImage image(int(page.size.width() * px), int(page.size.height() * px), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        report::paintPage(painter, prepared, page, px);
        // The painter has to let go of the image before it is saved.
        painter.end();
        image.save(folder + QLatin1Char('/') + name);
    }

    // Held by pointer so that TearDown can destroy it ahead of the module.
    std::unique_ptr<TfKsiegowanie> form;
    QProgressBar gauge;
};

// Each kind takes its own rate, the set in force on the trip's day; the larger side's excess goes on
// into the next months. Costs: 123 in January (gross, VAT "T"), 200 net plus 10 net in July.
TEST_F(KsiegowanieTest, EveryVehicleKindAgainstHandComputedSums) {
    struct Case {
        const char* registration;
        int kind, capacity;
        const char *january, *july;        // trip allowance
        QList<const char*> expectedTotals; // the five totals
    } cases[] = {
        {"WA 1001", 1, 800, "50.00", "100.00", {"150.00", "333.00", "150.00", "0.00", "183.00"}},
        {"WA 1002", 1, 1600, "80.00", "120.00", {"200.00", "333.00", "200.00", "0.00", "133.00"}},
        {"WA 1003", 2, 900, "50.00", "100.00", {"150.00", "333.00", "150.00", "0.00", "183.00"}},
        {"WA 1004", 3, 125, "25.00", "30.00", {"55.00", "333.00", "55.00", "0.00", "278.00"}},
        {"WA 1005", 4, 50, "10.00", "20.00", {"30.00", "333.00", "30.00", "0.00", "303.00"}},
        {"WA 1006", 6, 12000, "150.00", "200.00", {"350.00", "333.00", "333.00", "17.00", "0.00"}},
    };
    for (const Case& c : cases) {
        const qint64 key = vehicle(QString::fromLatin1(c.registration), c.kind, c.capacity);
        // The first two trips lie on the edges of their months and must count; the next two lie a
        // day outside the year on either side and must not.
        trip(key, 20250101, 100);
        trip(key, 20250731, 100);
        trip(key, 20241231, 100);
        trip(key, 20260101, 100);
        cost(key, 20250131, 100, 123, QStringLiteral("T"));
        // This and the next row are taken net, 200 + 10 = 210.00 for July, whereas January's row
        // is taken gross at 123.00.
        cost(key, 20250701, 200, 246, QStringLiteral("N"));
        cost(key, 20250715, 10, 12.3, QString());
        cost(key, 20241231, 1000, 1230, QStringLiteral("T"));
        // The number 20250700 still passes the year filter checked at the end of this test, so it
        // is up to the monthly bounds to leave it out.
        cost(key, 20250700, 1000, 1230, QStringLiteral("T")); // day 00 lies in no month
    }
    vehicle(QStringLiteral("WA 1007"), 1, 1200); // nothing in the year

    int gaugeSteps = 0;
    // Values of 0 and below are skipped, so setting the bar back between two vehicles does not
    // count as a step.
    QObject::connect(&gauge, &QProgressBar::valueChanged, [&](int value) {
        if (value > 0)
            ++gaugeSteps;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.registration);
        gaugeSteps = 0;
        compute(QString::fromLatin1(c.registration));
        // The lists start as twelve zeros, and index 0 is January, index 6 July. The ten other
        // months are thus checked to be empty as well.
        QStringList trips(12, zl("0.00")), costs(12, zl("0.00"));
        trips[0] = zl(c.january);
        trips[6] = zl(c.july);
        costs[0] = zl("123.00");
        costs[6] = zl("210.00");
        EXPECT_EQ(gridColumn(TfKsiegowanie::Przebieg), trips);
        EXPECT_EQ(gridColumn(TfKsiegowanie::Eksploatacja), costs);
        QStringList expected;
        for (const char* total : c.expectedTotals)
            expected << zl(total) + QStringLiteral(" zł");
        EXPECT_EQ(totals(), expected);
        // 24 steps up to 240 make 10 a step, whatever the vehicle.
        EXPECT_EQ(gauge.maximum(), 240);
        EXPECT_EQ(gauge.value(), 240);
        EXPECT_EQ(gaugeSteps, 24);
    }
    // The form still shows the last vehicle computed, so these labels belong to WA 1006.
    EXPECT_EQ(form->pojazd->text(), QStringLiteral("WA 1006, Fiat Ducato"));
    EXPECT_EQ(form->pojemnosc->text(), QStringLiteral("12000 cm3"));
    EXPECT_EQ(form->rok->text(), QStringLiteral("2025"));
    EXPECT_EQ(form->firma->text(), firma.text());
    // The owner label starts with the NREW that vehicle() wrote.
    EXPECT_TRUE(form->wlasciciel->text().startsWith(QStringLiteral("EW/")));

    // A year without trips or costs: zeros everywhere.
    compute(QStringLiteral("WA 1007"));
    // Column 0 holds the month names, so the amounts are columns 1 to 5.
    for (int col = 1; col <= 5; ++col)
        EXPECT_EQ(gridColumn(col), QStringList(12, zl("0.00"))) << col;
    EXPECT_EQ(totals(), QStringList(5, zl("0.00") + QStringLiteral(" zł")));
    // The lists stay on the statement's year, each read once.
    EXPECT_EQ(dm->Param(QStringLiteral("TripListParam")).PeriodFilter,
              QStringLiteral("AND DATA > 20250100 AND DATA < 20251300"));
    EXPECT_EQ(dm->Param(QStringLiteral("CostListParam")).PeriodFilter,
              dm->Param(QStringLiteral("TripListParam")).PeriodFilter);
}

// January trips 300, costs 500 (gross, VAT "T"); February trips 400, costs 100 (net, "N"); March costs 50
// (net, no VAT flag); April trips 50 and costs 100 (net, "t" is no "T"): the carried allowance plus
// April's equals April's costs, which are booked whole with nothing carried.
TEST_F(KsiegowanieTest, SurplusCarriesIntoTheNextMonthAndATieCarriesNothing) {
    const qint64 key = vehicle(QStringLiteral("WA 2000"), 2, 1600);
    // Kind 2 with 1600 takes GT900, 0.80 before July: 375 km make 300.00, the 200 and 300 km of
    // February 400.00, and 62.5 km in April 50.00.
    trip(key, 20250110, 375);
    trip(key, 20250201, 200);
    trip(key, 20250228, 300);
    trip(key, 20250430, 62.5);
    cost(key, 20250105, 406.5, 500, QStringLiteral("T"));
    cost(key, 20250214, 100, 123, QStringLiteral("N"));
    cost(key, 20250331, 50, 61.5, QString());
    cost(key, 20250401, 100, 123, QStringLiteral("t"));
    // A second vehicle with large sums in May. If the vehicle filter let it through, May would no
    // longer be 0.00.
    const qint64 other = vehicle(QStringLiteral("WA 2001"), 1, 1600);
    trip(other, 20250510, 1000);
    cost(other, 20250510, 1000, 1230, QStringLiteral("T"));

    compute(QStringLiteral("WA 2000"));
    // Fills the months not listed with 0.00 up to twelve, so a test names just the leading ones.
    const auto months = [](QList<const char*> first) {
        QStringList out;
        for (const char* a : first)
            out << zl(a);
        while (out.size() < 12)
            out << zl("0.00");
        return out;
    };
    EXPECT_EQ(gridColumn(TfKsiegowanie::Przebieg), months({"300.00", "400.00", "0.00", "50.00"}));
    EXPECT_EQ(gridColumn(TfKsiegowanie::Eksploatacja), months({"500.00", "100.00", "50.00", "100.00"}));
    // January books 300 and carries 200 of costs. February has 400 against 100 + 200, books 300
    // and carries 100 of allowance. March has that 100 against 50, books 50 and carries 50. April
    // has 50 + 50 against 100, books 100 and carries nothing.
    EXPECT_EQ(gridColumn(TfKsiegowanie::DoZaksiegowania), months({"300.00", "300.00", "50.00", "100.00"}));
    EXPECT_EQ(gridColumn(TfKsiegowanie::NadwyzkaPrzebiegu), months({"0.00", "100.00", "50.00", "0.00"}));
    EXPECT_EQ(gridColumn(TfKsiegowanie::NadwyzkaEksploatacji), months({"200.00", "0.00", "0.00", "0.00"}));
    // The first three totals add up their columns. The last two give what is left after December,
    // so they are 0.00 here although the columns show 200.00, 100.00 and 50.00 on the way.
    EXPECT_EQ(totals(), (QStringList{zl("750.00") + " zł", zl("750.00") + " zł", zl("750.00") + " zł",
                                     zl("0.00") + " zł", zl("0.00") + " zł"}));
    // Values holds plain numbers without the title row and the month column, so both its indexes
    // are one lower than those of Cell.
    EXPECT_EQ(form->Values[TfKsiegowanie::DoZaksiegowania - 1][0], 300.0);
}

// The printed statement walks 12 rows by 5 columns of the grid; the CSV holds the grid's 13 lines of 6
// quoted cells and reads back through the program's own CSV reader.
TEST_F(KsiegowanieTest, PrintedStatementAndCsvHoldTheGrid) {
    const qint64 key = vehicle(QStringLiteral("WA 2000"), 2, 1600);
    trip(key, 20250110, 375);
    cost(key, 20250105, 406.5, 500, QStringLiteral("T"));
    compute(QStringLiteral("WA 2000"));
    // These settings put the issue date and the "Wystawił" line on the printout, both looked for
    // below.
    dataNaRaporcie.setChecked(true);
    dataRap.setDate(QDate(2026, 1, 5));
    ProgramConfig.cbRapWystawil = true;
    EXPECT_EQ(form->Label7->text(), QStringLiteral("WA 2000"));

    // Reads the page by offsets from the first title: six titles, then six runs for each month. It
    // closes the preview at the end, so it can be called once per window.
    const auto check = [&](QDialog& d) {
        const report::PreparedReport& prepared = static_cast<report::PreviewWindow&>(d).preparedReport();
        ASSERT_EQ(prepared.pages.size(), 1u);
        const QStringList page = texts(prepared.pages[0]);
        const qsizetype header = page.indexOf(QStringLiteral("Miesiąc"));
        ASSERT_GE(header, 0) << page.join('|').toStdString();
        EXPECT_EQ(page.mid(header, 6), (QStringList{"Miesiąc", "Przebieg", "Eksploatacja", "Do zaksięgowania",
                                                    "Nadwyżka z przebiegu", "Nadwyżka z eksploatacji"}));
        // In print a month has a space before it and an amount a space after its unit, unlike the
        // text of the grid cells.
        EXPECT_EQ(page.mid(header + 6, 6),
                  (QStringList{" Styczeń", zl("300.00") + " zł ", zl("500.00") + " zł ",
                               zl("300.00") + " zł ", zl("0.00") + " zł ", zl("200.00") + " zł "}));
        // Twelve lines of six runs, the titles and January to November, come before December.
        EXPECT_EQ(page.mid(header + 6 * 12, 2), (QStringList{" Grudzień", zl("0.00") + " zł "}));
        const qsizetype sums = page.indexOf(QStringLiteral("Razem:"));
        ASSERT_GE(sums, 0);
        // The last figure is the 200.00 still open after December and not a sum over the months
        // that carry it.
        EXPECT_EQ(page.mid(sums + 1, 5),
                  (QStringList{zl("300.00") + " zł ", zl("500.00") + " zł ", zl("300.00") + " zł ",
                               zl("0.00") + " zł ", zl("200.00") + " zł "}));
        for (const QString& expected : {firma.text(), QStringLiteral("Wystawiono ") + dataRap.text(),
                                        QStringLiteral("za rok 2025"), QStringLiteral("Wystawił")})
            EXPECT_TRUE(page.contains(expected))
                << expected.toStdString() << " in " << page.join('|').toStdString();
        EXPECT_TRUE(page.filter(QStringLiteral("Pojazd: WA 2000, Fiat Ducato")).size() == 1);
        shoot(prepared, QStringLiteral("zest_m.png"));
        d.close();
    };
    // The statement's preview is not modal: it stays open beside the window, which can still be used.
    form->SpeedButton1Click();
    host.verifyFinished();
    // This preview does not stop the click, so no dialog handler is queued for it; it is looked up
    // among the top-level windows, and hidden ones are passed over.
    report::PreviewWindow* preview = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<report::PreviewWindow*>(w); shown && shown->isVisible())
            preview = shown;
    ASSERT_NE(preview, nullptr);
    EXPECT_FALSE(preview->isModal());
    check(*preview);

    const QString file = home() + QStringLiteral("/zestawienie.csv");
    // The export asks for the name first and then reports the result, so both answers are queued
    // before the click.
    host.expectSaveFileName(file);
    host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) {
        EXPECT_EQ(infoForm->napis1->text(), QStringLiteral("Eksport zakończony poprawnie"));
        d.close();
    });
    form->SBcsvClick();
    TcsvSheet sheet;
    QString error;
    ASSERT_EQ(ReadCsvFile(file, QLatin1Char(';'), sheet, error), TcsvRead::Read) << error.toStdString();
    ASSERT_EQ(sheet.Rows.size(), 13);
    // Row 0 compares the titles and column 0 the month names, so the file is checked against the
    // whole grid.
    for (int r = 0; r <= 12; ++r) {
        QStringList row;
        for (int c = 0; c <= 5; ++c)
            row << form->Cell(c, r);
        EXPECT_EQ(sheet.Rows[r], row) << r;
    }
    EXPECT_EQ(sheet.Rows[0].value(0), QStringLiteral("Miesiąc"));
    EXPECT_EQ(sheet.Rows[1].value(1), zl("300.00"));
    // The reader takes the quotes off, so the quoting and the separator can be seen only in the
    // raw bytes.
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_TRUE(raw.readLine().startsWith("\"Miesiąc\";\"Przebieg\";"));

    // A file that cannot be written is reported, and nothing is left behind.
    const QString unwritable = home() + QStringLiteral("/brak/zestawienie.csv");
    host.expectSaveFileName(unwritable);
    host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) {
        EXPECT_EQ(infoForm->napis1->text(), QStringLiteral("Nie udało się wyeksportować danych"));
        d.close();
    });
    form->SBcsvClick();
    EXPECT_FALSE(QFile::exists(unwritable));
}

// No month: the notice and no voucher. With a month: the amount to book of that month, in words too,
// and the company's address block without its blank lines, padded to seven.
TEST_F(KsiegowanieTest, VoucherOfOneMonth) {
    const qint64 key = vehicle(QStringLiteral("WA 2000"), 2, 1600);
    // 500 km at 0.80 allow 400.00 against costs of 1234.50 net. The smaller figure, 400.00, is
    // what February's voucher must show.
    trip(key, 20250201, 500);
    cost(key, 20250214, 1234.5, 1500, QStringLiteral("N"));
    compute(QStringLiteral("WA 2000"));
    exec(QStringLiteral("DELETE FROM firma"));
    // NIP is empty and FAX is NULL: two kinds of blank that must both drop out of the address
    // block.
    exec(QStringLiteral(
        "INSERT INTO firma (IDFIRMA, NAZWA, ULICA, NUMER, KOD, MIASTO, NIP, TELEFON, FAX, EMAIL) "
        "VALUES (1, 'Transport Łódź', 'Piotrkowska', '12', '90-001', 'Łódź', '', '42 600 00 00', "
        "NULL, 'biuro@example.pl')"));

    // No month has been chosen yet, so the click must end in this notice. A preview would find no
    // handler queued for it.
    host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) {
        EXPECT_EQ(infoForm->napis1->text(),
                  QStringLiteral("Nie wskazano miesiąca, na który wygenerować Dowód Wewnętrzny"));
        d.close();
    });
    form->SpeedButton3Click();
    host.verifyFinished();

    // Showing the window fills in the date of the test day. It is hidden again afterwards, so that
    // the next show() goes through the same step with a date already given.
    form->show();
    EXPECT_EQ(form->dataRap->text(), TestDay.toString(DateFormatText));
    form->hide();
    const QString issued = QDate(2025, 2, 28).toString(DateFormatText);
    form->dataRap->setText(issued);
    form->show(); // a date already given stays
    EXPECT_EQ(form->dataRap->text(), issued);
    form->hide();

    // The combo counts from 0, so index 1 is February, which is row 2 of the grid.
    form->CBDWMiesiac->setCurrentIndex(1);
    form->nrDowodu->setText(QStringLiteral("DW/2/2025"));
    // Unlike the statement's preview, this one is answered through a queued dialog handler while
    // the click is still running.
    host.expectDialog(QStringLiteral("reportPreview"), [&](QDialog& d) {
        const report::PreparedReport& prepared = static_cast<report::PreviewWindow&>(d).preparedReport();
        ASSERT_EQ(prepared.pages.size(), 1u);
        const QStringList page = texts(prepared.pages[0]);
        // The amount in words goes digit by digit, with three letters for each of 4, 0 and 0,
        // followed by the hundredths as 00/100.
        for (const QString& expected :
             {QStringLiteral("Transport Łódź"), QStringLiteral("Piotrkowska 12"),
              QStringLiteral("90-001 Łódź"), QStringLiteral("Łódź, ") + issued,
              QStringLiteral("DOWÓD WEWNĘTRZNY nr DW/2/2025"), QStringLiteral("za miesiąc Luty 2025"),
              zl("400.00") + QStringLiteral(" zł "), QStringLiteral("Słownie: CZT*ZER*ZER 00/100 zł"),
              QStringLiteral("Zaakceptował")})
            EXPECT_TRUE(page.contains(expected))
                << expected.toStdString() << " in " << page.join('|').toStdString();
        shoot(prepared, QStringLiteral("dw_miesiac.png"));
        d.close();
    });
    form->SpeedButton3Click();
    // The voucher takes the amount to book from the grid, not the allowance or the costs of the
    // month.
    EXPECT_EQ(form->VoucherAmount, form->Cell(TfKsiegowanie::DoZaksiegowania, 2));
    // Five lines have content, so two empty ones fill the block up to seven; they stand at the end
    // and not where NIP and FAX were left out.
    EXPECT_EQ(form->AddressLines, (QStringList{"Transport Łódź", "Piotrkowska 12", "90-001 Łódź",
                                               "42 600 00 00", "biuro@example.pl", "", ""}));
    // The town is kept apart from the address because it also stands before the issue date, as in
    // "Łódź, " and the date.
    EXPECT_EQ(form->Town, QStringLiteral("Łódź"));
}

// The window as a person sees it, when DROVANA_SHOTS names a folder.
TEST_F(KsiegowanieTest, ScreenshotOfTheWindow) {
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    // Without the folder the test is reported as skipped and not as passed, and nothing is
    // computed.
    if (folder.isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    // The figures bring out carrying in both directions: costs are left over in January, allowance
    // from February on, June adds 1250 km at 0.80 = 1000.00, and August's 3014.42 against 1100.00
    // leaves 1914.42 of costs.
    const qint64 key = vehicle(QStringLiteral("WA 2000"), 2, 1600);
    trip(key, 20250110, 375);
    trip(key, 20250228, 500);
    trip(key, 20250612, 1250);
    cost(key, 20250105, 406.5, 500, QStringLiteral("T"));
    cost(key, 20250214, 100, 123, QStringLiteral("N"));
    cost(key, 20250820, 2450.75, 3014.42, QStringLiteral("T"));
    compute(QStringLiteral("WA 2000"));
    form->show();
    // Lets the pending layout and paint events run, so that the picture shows the finished window.
    QApplication::processEvents();
    // Saving does not create folders, so the path is made first.
    QDir().mkpath(folder);
    EXPECT_TRUE(form->grab().save(folder + QStringLiteral("/fKsiegowanie.png")));
    form->hide();
}
