// The CSV commands over much data, as a person uses them: exporting the cost list of 100,000 rows shown in
// the main window (goal under 2 s), importing 20,000 cost rows from a file, read, verified and written
// (goal under 3 s), and, in the cost import window, loading a one-line sheet in place of a sheet of
// 100,000 rows of 20 cells (goal under 0.3 s: the person waits only for the one line). Each is run a few
// times on the large company; the medians are printed beside the goals.

#include "core/uDataBase.h"
#include "mainwindow/uMain.h"
#include "platform/ui/DBGrid.h"
#include "reports/uCsvImport.h"
#include "reports/uImportKoszty.h"
#include "support/Figures.h"
#include "support/LargeCompany.h"
#include "support/ProgramStart.h"
#include "support/ScriptedHost.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

const int Runs = Figures::Rounds(3);
const int ImportedRows = Figures::Sized(20000);
constexpr double ExportGoalMs = 2000;
constexpr double ImportGoalMs = 3000;
constexpr double ReplaceGoalMs = 300;
const int LargeSheetRows = Figures::Sized(MaxCsvRows);
constexpr int LargeSheetColumns = 20;

// The cost page with every cost of the company in its grid: the rows arrive in batches while the events
// are processed.
bool ShowEveryCost() {
    fMain->OpenPage("IKoszty");
    myDataBase->Param(QStringLiteral("CostListParam")).PeriodFilter.clear();
    myDataBase->OpenList(QStringLiteral("DBFKoszty"));
    const QAbstractItemModel& rows = *fMain->findChild<ui::DBGrid*>("KosztyGrid")->model();
    QElapsedTimer wait;
    wait.start();
    while (rows.rowCount() < LargeCompany::Costs() && wait.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return rows.rowCount() == LargeCompany::Costs();
}

double ExportOnce(ui::ScriptedHost& host, const QString& file) {
    QFile::remove(file);
    host.expectSaveFileName(file);
    host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) { d.close(); });
    QElapsedTimer t;
    t.start();
    fMain->SBcsvClick();
    const double ms = t.nsecsElapsed() / 1e6;
    return QFile(file).size() > 0 ? ms : -1;
}

// A cost sheet of the company's vehicles as an accounting program writes it: Windows line ends, decimal
// commas, a header line.
QByteArray CostSheet() {
    QByteArray text = "Data;Pojazd;Rodzaj;Netto;VAT;Brutto;Dokument;Paliwo;Litry\r\n";
    for (int i = 0; i < ImportedRows; ++i) {
        const bool fuel = i % 3 == 0;
        text += QStringLiteral("%1-%2-2026;WA %3;%4;%5,00;23,00;%6,00;FV/%7/2026;%8;%9\r\n")
                    .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                    .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                    .arg(10000 + i % LargeCompany::Vehicles)
                    .arg(fuel ? QStringLiteral("Paliwo") : QStringLiteral("Myjnia"))
                    .arg(100 + i % 900)
                    .arg(123 + i % 900)
                    .arg(i)
                    .arg(fuel ? QStringLiteral("TAK") : QString())
                    .arg(fuel ? QStringLiteral("40,5") : QString())
                    .toUtf8();
    }
    return text;
}

double ImportOnce(const QString& file) {
    QElapsedTimer t;
    t.start();
    TcsvSheet sheet;
    QString error;
    if (ReadCsvFile(file, QLatin1Char(';'), sheet, error) != TcsvRead::Read)
        return -1;
    TcostImport import(*myDataBase);
    // date, registration, kind, net, VAT, gross, document number, fuel flag, litres
    QList<int> mapping(TcostImport::Labels().size(), -1);
    mapping[0] = 0, mapping[1] = 1, mapping[2] = 2, mapping[11] = 3, mapping[12] = 4, mapping[13] = 5,
    mapping[9] = 6, mapping[15] = 7, mapping[16] = 8;
    if (import.Verify(sheet, 1, mapping))
        return -1;
    const int written = import.Import();
    const double ms = t.nsecsElapsed() / 1e6;
    return written == ImportedRows ? ms : -1;
}

bool WriteFile(const QString& name, const QByteArray& text) {
    QFile out(name);
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
}

// A sheet as wide and as long as the import window takes.
QByteArray LargeSheet() {
    QByteArray line;
    for (int c = 0; c < LargeSheetColumns; ++c)
        line += (c ? ";" : "") + QByteArray::number(1000 + c);
    line += "\r\n";
    return line.repeated(LargeSheetRows);
}

// Loads the large sheet into the window, then times loading the one-line sheet in its place.
double ReplaceOnce(TfImportKoszty& window, const QString& large, const QString& small) {
    window.LoadFile(large);
    if (window.CSV->rowCount() != LargeSheetRows)
        return -1;
    QElapsedTimer t;
    t.start();
    window.LoadFile(small);
    const double ms = t.nsecsElapsed() / 1e6;
    return window.CSV->rowCount() == 1 ? ms : -1;
}

bool Report(const char* what, const QList<double>& ms, double goal) {
    if (ms.contains(-1)) {
        std::printf("%-40s FAILED\n", what);
        return false;
    }
    const double median = Figures::Median(ms);
    std::printf("%-40s %10.1f %10.1f %10.0f  %s\n", what, *std::min_element(ms.begin(), ms.end()), median,
                goal, median < goal ? "within the goal" : "ABOVE the goal");
    return median < goal;
}

} // namespace

int main(int argc, char** argv) {
    return ProgramStart::RunOnLargeCompany(argc, argv, [](ui::ScriptedHost& host, const QString& home) {
        if (!ShowEveryCost()) {
            std::fprintf(stderr, "the cost list of the large company did not show\n");
            return 1;
        }

        QList<double> exports;
        for (int run = 0; run < Runs; ++run)
            exports << ExportOnce(host, home + QStringLiteral("/koszty.csv"));

        const QString sheet = home + QStringLiteral("/import.csv");
        if (!WriteFile(sheet, CostSheet()))
            return 1;
        QList<double> imports;
        for (int run = 0; run < Runs; ++run)
            imports << ImportOnce(sheet);

        const QString large = home + QStringLiteral("/duzy.csv");
        const QString small = home + QStringLiteral("/jeden.csv");
        if (!WriteFile(large, LargeSheet()) || !WriteFile(small, "01-02-2026;WA 10000;Myjnia;100,00\r\n"))
            return 1;
        QList<double> replaces;
        for (int run = 0; run < Runs; ++run)
            replaces << ReplaceOnce(*fImportKoszty, large, small);

        std::printf("\n%-40s %10s %10s %10s\n", "", "min ms", "median ms", "goal ms");
        const bool ok = Report("export of the 100,000-row cost list", exports, ExportGoalMs) &
                        Report("import of 20,000 cost rows", imports, ImportGoalMs) &
                        Report("one-line sheet after 100,000 x 20", replaces, ReplaceGoalMs);
        return Figures::Verdict(ok);
    });
}
