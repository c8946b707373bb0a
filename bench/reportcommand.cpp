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
#include "platform/ui/ScriptedHost.h"
#include "support/ProgramStart.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int VehicleCosts = 20000;
constexpr int Runs = 5;
constexpr double GoalMs = 2000;

void Exec(const QString& sql) {
    engine::Query q(&myDataBase->DatabaseFirma);
    q.setSql(sql);
    q.execSql();
}

qint64 Scalar(const QString& sql) {
    engine::Query q(&myDataBase->DatabaseFirma);
    q.setSql(sql);
    q.open();
    return q.isEmpty() ? 0 : q.field(0).asInteger();
}

} // namespace

int main(int argc, char** argv) {
    return ProgramStart::RunOnLargeCompany(argc, argv, [](ui::ScriptedHost& host, const QString&) {
        // The first vehicle takes copies of other vehicles' costs until it has 20,000 of its own.
        TfMain& main = *fMain;
        const QString registration = main.CBPojazd->itemText(1);
        const qint64 vehicle =
            Scalar(QStringLiteral("SELECT IDPOJAZD FROM pojazdy WHERE NRREJ = '%1'").arg(registration));
        const qint64 missing =
            VehicleCosts -
            Scalar(QStringLiteral("SELECT COUNT(*) FROM koszty WHERE IDPOJAZD = %1").arg(vehicle));
        const QString columns =
            QStringLiteral("DATA, RODZWYD, NAZWATOWAR, NRDOKUMENT, WARTNETTO, WARTVAT, WARTBRUTTO, "
                           "CZYVAT, DATAWYSTAW, RODZAJPLAT, LICZNIK, IDKIEROWCY, ISFUEL, FUEL, CK, "
                           "IDDROGOWA");
        Exec(QStringLiteral(
                 "INSERT INTO koszty (IDPOJAZD, %1) SELECT %2, %1 FROM koszty WHERE IDPOJAZD <> %2 LIMIT %3")
                 .arg(columns)
                 .arg(vehicle)
                 .arg(missing));

        // Every year, the chosen vehicle.
        main.CBcurrentYear->setCurrentIndex(0);
        main.CBCurrentMonthChange();
        main.SBRaportyClick();
        main.CBPojazd->setCurrentIndex(1);
        main.CBPojazdChange();

        QList<double> ms;
        int pages = 0;
        for (int run = 0; run < Runs; ++run) {
            QElapsedTimer t;
            host.expectDialog(QStringLiteral("reportPreview"), [&](QDialog& d) {
                ms << t.nsecsElapsed() / 1e6;
                pages = int(static_cast<report::PreviewWindow&>(d).preparedReport().pages.size());
                d.reject();
            });
            t.start();
            SpeedButton3Click(main);
            host.verifyFinished();
        }
        if (ms.size() != Runs)
            return 4;
        std::sort(ms.begin(), ms.end());
        std::printf("\ncost report of %s: %d costs, %d pages\n", qPrintable(registration),
                    myDataBase->DBFKoszty.recordCount(), pages);
        std::printf("%-34s %10.1f ms (min %.1f)   goal < %.0f ms\n", "command to prepared report (median)",
                    ms[Runs / 2], ms.first(), GoalMs);
        if (ms[Runs / 2] >= GoalMs)
            std::printf("FAILED: above the goal\n");
        FreeForms();
        return 0;
    });
}
