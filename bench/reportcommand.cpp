// The cost report of one vehicle that has 20,000 costs in the large company, from the report command to
// the prepared pages: the cost list and the vehicle list opened under the vehicle filter, the template read
// and translated, the pages prepared and the preview made (it is closed as soon as it is there). Goal:
// under 2 s. The program is started and ADMIN logged in as a person does; the figures of five runs are
// printed.

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uMainRaporty.h"
#include "platform/report/PreviewWindow.h"
#include "support/Figures.h"
#include "support/ProgramStart.h"
#include "support/ScriptedHost.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

const int VehicleCosts = Figures::Sized(20000);
const int Runs = Figures::Rounds(5);
constexpr double GoalMs = 2000;

} // namespace

int main(int argc, char** argv) {
    return ProgramStart::RunOnLargeCompany(argc, argv, [](ui::ScriptedHost& host, const QString&) {
        // The first vehicle takes copies of other vehicles' costs until it has 20,000 of its own.
        TfMain& main = *fMain;
        const QString registration = ProgramStart::GiveFirstVehicleCosts(main, VehicleCosts);

        // Every year, the chosen vehicle.
        main.findChild<QComboBox*>("CBcurrentYear")->setCurrentIndex(0);
        main.CBCurrentMonthChange();
        main.SBRaportyClick();
        main.findChild<QComboBox*>("CBPojazd")->setCurrentIndex(1);
        main.CBPojazdChange();

        QList<double> ms;
        int pages = 0;
        for (int run = 0; run < Runs; ++run) {
            const double once = ProgramStart::MsUntilDialog(
                host, QStringLiteral("reportPreview"), [&] { RunReport(main, "SpeedButton3"); },
                [&](QDialog& d) {
                    pages = int(static_cast<report::PreviewWindow&>(d).preparedReport().pages.size());
                    return true;
                });
            if (once >= 0)
                ms << once;
        }
        if (ms.size() != Runs)
            return 4;
        std::sort(ms.begin(), ms.end());
        std::printf("\ncost report of %s: %d costs, %d pages\n", qPrintable(registration),
                    myDataBase->Query(QStringLiteral("DBFKoszty")).recordCount(), pages);
        std::printf("%-34s %10.1f ms (min %.1f)   goal < %.0f ms\n", "command to prepared report (median)",
                    ms[Runs / 2], ms.first(), GoalMs);
        FreeForms();
        return Figures::Verdict(ms[Runs / 2] < GoalMs);
    });
}
