// The yearly cost and mileage statement over the large company (100,000 costs, 60,000 trips), as a person
// starts it from the reports page: a vehicle and a year chosen in the filters, then the statement's 24 list
// openings behind the progress gauge, until its window shows (goal under 3 s). Run a few times; the median
// is printed beside the goal with the number of steps the gauge moved.

#include "core/uDataBase.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uMainKsiegowanie.h"
#include "reports/uKsiegowanie.h"
#include "support/Figures.h"
#include "support/ProgramStart.h"
#include "support/ScriptedHost.h"

#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const int Runs = Figures::Rounds(3);
constexpr int Year = 2024;
constexpr double GoalMs = 3000;

// The time until the statement's window shows, with the gauge steps counted meanwhile; -1 when the
// window did not show or the gauge did not move at every list opening.
double StatementOnce(ui::ScriptedHost& host, int& gaugeSteps) {
    gaugeSteps = 0;
    int last = 0;
    bool rising = true;
    const QMetaObject::Connection counting =
        QObject::connect(fMain->findChild<QProgressBar*>(QStringLiteral("Progress")),
                         &QProgressBar::valueChanged, [&](int value) {
                             if (value == 0)
                                 return;
                             rising = rising && value > last;
                             last = value;
                             ++gaugeSteps;
                         });
    const double ms = ProgramStart::MsUntilDialog(host, QStringLiteral("fKsiegowanie"),
                                                  [] { ShowYearlyStatement(*fMain); });
    QObject::disconnect(counting);
    const bool computed = fKsiegowanie && !fKsiegowanie->Cell(TfKsiegowanie::Przebieg, 1).isEmpty();
    return computed && rising && gaugeSteps == 24 ? ms : -1;
}

} // namespace

int main(int argc, char** argv) {
    return ProgramStart::RunOnLargeCompany(argc, argv, [](ui::ScriptedHost& host, const QString&) {
        // The first vehicle of the filter and a whole year, as the reports page wants them.
        fMain->SBRaportyClick();
        fMain->findChild<QComboBox*>("CBPojazd")->setCurrentIndex(1);
        fMain->CBPojazdChange();
        auto* years = fMain->findChild<QComboBox*>("CBcurrentYear");
        years->setCurrentIndex(years->findText(QString::number(Year)));
        fMain->findChild<QComboBox*>("CBCurrentMonth")->setCurrentIndex(0);
        fMain->CBCurrentMonthChange();

        QList<double> runs;
        int gaugeSteps = 0;
        for (int run = 0; run < Runs; ++run)
            runs << StatementOnce(host, gaugeSteps);
        if (runs.contains(-1)) {
            std::printf("yearly statement FAILED (gauge steps %d)\n", gaugeSteps);
            return 1;
        }
        std::sort(runs.begin(), runs.end());
        const double median = runs[runs.size() / 2];
        std::printf("\n%-44s %10s %10s %10s %6s\n", "", "min ms", "median ms", "goal ms", "gauge");
        std::printf(
            "%-44s %10.1f %10.1f %10.0f %6d  %s\n",
            qPrintable(QStringLiteral("yearly statement, %1, %2").arg(fMain->FilterRegistration()).arg(Year)),
            runs.first(), median, GoalMs, gaugeSteps, median < GoalMs ? "within the goal" : "ABOVE the goal");
        std::printf("statement total: trips %s, costs %s\n", qPrintable(fKsiegowanie->Suma1->text()),
                    qPrintable(fKsiegowanie->suma2->text()));
        return Figures::Verdict(median < GoalMs);
    });
}
