// The yearly statement started from the main window over the sample company: its steps in order and the
// lists' period filters put back afterwards.

#include "CompanySql.h"
#include "MainWindowFixture.h"

#include "mainwindow/uMainKsiegowanie.h"
#include "mainwindow/uMainRaporty.h"
#include "platform/report/PreviewWindow.h"
#include "reports/uKsiegowanie.h"
#include "reports/uRaporty.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>

// Picks vehicle, year and March on the main window, starts the statement with its button and
// checks three moments: during the calculation through the gauge's signal, in the statement
// window, and after it has closed. A second run breaks off in the middle to check that everything
// is put back then too.
TEST_F(MainWindowTest, YearlyStatementRunsItsStepsInOrderAndPutsThePeriodFilterBack) {
    // The vehicle and the year with the most trips.
    const QVariantList busiest = CompanySql::Row(
        dm->DatabaseFirma, QStringLiteral("SELECT B.NRREJ, A.DATA / 10000 AS ROK FROM przejazdy AS A "
                                          "JOIN pojazdy AS B ON B.IDPOJAZD = A.IDPOJAZD "
                                          "GROUP BY B.NRREJ, ROK ORDER BY COUNT(*) DESC"));
    // Dates are whole numbers in the form yyyymmdd, so dividing by 10000 leaves the year: 20240310
    // gives 2024.
    ASSERT_EQ(busiest.size(), 2);
    const QString registration = busiest[0].toString();
    const int year = busiest[1].toInt();

    // The statement prints the company of the reports page, which the button hands over.
    TDMRaporty reports;
    // The global points to a local object. The guard is declared after that object and so runs
    // before it is destroyed, also when an assertion ends the test early.
    DMRaporty = &reports;
    const auto noModule = qScopeGuard([] { DMRaporty = nullptr; });
    window->findChild<QLabel*>(QStringLiteral("lFirma"))->setText(QStringLiteral("Przewozy Testowe"));
    window->ReloadVehicleFilter();
    window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))
        ->setCurrentIndex(window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->findText(registration));
    // Called directly, so the lists certainly stand on the vehicle before the statement starts.
    window->CBPojazdChange();
    // The box already holds one entry, so 1970 lands at index 1 and a year at year - 1969: 2024 is
    // entry 55.
    for (int y = 1970; y <= 2100; ++y)
        window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))->addItem(QString::number(y));
    window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))->setCurrentIndex(year - 1969);
    window->findChild<QComboBox*>(QStringLiteral("CBCurrentMonth"))->setCurrentIndex(3);
    window->CBCurrentMonthChange();
    // The bounds are exclusive and need not be real dates. March 2024 lies above 20240300 and
    // below 20240400; the whole year lies above 20240100 and below 20241300.
    const QString march = dm->Param(QStringLiteral("TripListParam")).PeriodFilter;
    ASSERT_TRUE(march.contains(QString::number(year * 10000 + 300))) << march.toStdString();

    // While the statement computes, the window waits behind its label and gauge.
    int steps = 0;
    // Combined with each step, so a single step without the busy display leaves it false to the
    // end.
    bool busyShown = true;
    // Counts the gauge's changes. A return to 0 is a reset and not a step.
    QObject::connect(window->findChild<QProgressBar*>(QStringLiteral("Progress")),
                     &QProgressBar::valueChanged, [&](int value) {
                         if (value == 0)
                             return;
                         ++steps;
                         busyShown =
                             busyShown && !window->isEnabled() &&
                             !window->findChild<QLabel*>(QStringLiteral("pleaseWait"))->isHidden() &&
                             !window->findChild<QProgressBar*>(QStringLiteral("Progress"))->isHidden();
                     });
    // The window is usable again by the time the statement shows, since the calculation is
    // finished before it opens.
    host.expectDialog(QStringLiteral("fKsiegowanie"), [&](QDialog& d) {
        auto& statement = static_cast<TfKsiegowanie&>(d);
        EXPECT_TRUE(window->isEnabled());
        EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("pleaseWait"))->isHidden());
        EXPECT_TRUE(window->findChild<QProgressBar*>(QStringLiteral("Progress"))->isHidden());
        EXPECT_EQ(statement.Year, year);
        EXPECT_EQ(statement.rok->text(), QString::number(year));
        EXPECT_TRUE(statement.pojazd->text().startsWith(registration + QStringLiteral(", ")));
        EXPECT_EQ(statement.firma->text(), QStringLiteral("Przewozy Testowe"));
        // The grid holds what was computed, and the allowance of the busiest year is not nothing.
        double trips = 0;
        // Cell counts rows and months from 1, while Values is indexed from 0: December is month 12
        // but index 11.
        for (int m = 1; m <= 12; ++m) {
            EXPECT_FALSE(statement.Cell(TfKsiegowanie::Przebieg, m).isEmpty()) << m;
            trips += statement.Values[TfKsiegowanie::Przebieg - 1][m - 1];
        }
        EXPECT_GT(trips, 0);
        // Until the window closes, the lists stand on the statement's year.
        EXPECT_EQ(
            dm->Param(QStringLiteral("TripListParam")).PeriodFilter,
            QStringLiteral("AND DATA > %1 AND DATA < %2").arg(year * 10000 + 100).arg(year * 10000 + 1300));
        // Closing the statement lets the button's handler go on and put the filters back.
        d.close();
    });
    SpeedButton1Click(*window);

    // The signal comes only when the value really changes, so this is the number of different
    // forward steps.
    EXPECT_EQ(steps, 24);
    EXPECT_TRUE(busyShown);
    EXPECT_EQ(window->findChild<QProgressBar*>(QStringLiteral("Progress"))->value(),
              window->findChild<QProgressBar*>(QStringLiteral("Progress"))->maximum());
    // Compared as whole texts, so the month must be back exactly as it was chosen.
    EXPECT_EQ(dm->Param(QStringLiteral("TripListParam")).PeriodFilter, march);
    EXPECT_EQ(dm->Param(QStringLiteral("CostListParam")).PeriodFilter, march);
    EXPECT_TRUE(march.contains(QString::number(year * 10000 + 400)));
    EXPECT_EQ(ReportDateFrom, year * 10000 + 300);

    // A calculation that fails half way leaves neither the window disabled nor the lists on its month.
    const QMetaObject::Connection failing =
        QObject::connect(window->findChild<QProgressBar*>(QStringLiteral("Progress")),
                         &QProgressBar::valueChanged, [](int value) {
                             if (value == 120)
                                 throw std::runtime_error("lista zamknięta");
                         });
    // No dialog is queued for this run, because the calculation ends before the statement would
    // open.
    EXPECT_THROW(ShowYearlyStatement(*window), std::runtime_error);
    // Taken off again, so that no later movement of the gauge throws.
    QObject::disconnect(failing);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->findChild<QLabel*>(QStringLiteral("pleaseWait"))->isHidden());
    EXPECT_TRUE(window->findChild<QProgressBar*>(QStringLiteral("Progress"))->isHidden());
    EXPECT_EQ(dm->Param(QStringLiteral("TripListParam")).PeriodFilter, march);
    EXPECT_EQ(dm->Param(QStringLiteral("CostListParam")).PeriodFilter, march);
}

// The statement of the sample company's busiest vehicle as it shows, when DROVANA_SHOTS names a folder.
TEST_F(MainWindowTest, ScreenshotOfTheYearlyStatement) {
    const QString folder = qEnvironmentVariable("DROVANA_SHOTS");
    // Also covers a variable that is set but empty. Without a folder the test is reported as
    // skipped.
    if (folder.isEmpty())
        GTEST_SKIP() << "DROVANA_SHOTS names no folder";
    // Creates missing parent folders too and succeeds when the folder is already there.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QVariantList busiest = CompanySql::Row(
        dm->DatabaseFirma, QStringLiteral("SELECT B.NRREJ, A.DATA / 10000 AS ROK FROM przejazdy AS A "
                                          "JOIN pojazdy AS B ON B.IDPOJAZD = A.IDPOJAZD "
                                          "GROUP BY B.NRREJ, ROK ORDER BY COUNT(*) DESC"));
    ASSERT_EQ(busiest.size(), 2);
    window->ShowCompanyName();
    window->ReloadVehicleFilter();
    window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))
        ->setCurrentIndex(
            window->findChild<QComboBox*>(QStringLiteral("CBPojazd"))->findText(busiest[0].toString()));
    window->CBPojazdChange();
    // Only the needed year is added, behind the entry already in the box, so it is entry 1.
    window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))->addItem(busiest[1].toString());
    window->findChild<QComboBox*>(QStringLiteral("CBcurrentYear"))->setCurrentIndex(1);
    window->CBCurrentMonthChange();
    host.expectDialog(QStringLiteral("fKsiegowanie"), [&](QDialog& d) {
        // Lets the window finish its layout and painting before the picture is taken.
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.grab().save(folder + QStringLiteral("/fKsiegowanie-demo.png")));
        // The statement's preview is not modal: it opens beside the window.
        static_cast<TfKsiegowanie&>(d).SpeedButton1Click();
        // The click does not hand the preview back, so it is looked for among the application's
        // open windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* preview = qobject_cast<report::PreviewWindow*>(w); preview && preview->isVisible()) {
                // A fixed size keeps the pictures alike; the events must run before the grab for
                // the new size to take effect.
                preview->resize(1100, 800);
                QCoreApplication::processEvents();
                EXPECT_TRUE(preview->grab().save(folder + QStringLiteral("/zest_m-preview.png")));
                preview->close();
            }
        // Closes the statement last, after the preview opened from it has been saved and closed.
        d.close();
    });
    ShowYearlyStatement(*window);
}
