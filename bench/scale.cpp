// Growth from 100,000 to 1,000,000 costs (the other registers in proportion): what a person waits for on
// each, side by side, in the same run. The costs page over every year (its first screen on the first visit,
// and the visit again after another page), the memory the program holds with it open, the cost list opened
// after a write, the CSV export of that list, the yearly statement of one vehicle and the cost report of a
// vehicle that has a fifth of the company's costs, and the Save of a cost added while the list is still
// being read. Goals: the first screen under 150 ms at 100,000 and under 25 ms at 1,000,000; under 250 MB
// with the page open and the yearly statement under 1.5 s at 1,000,000; the Save under 500 ms at both;
// every other figure growing at most 1.1 times as much as the same rows read through the raw SQLCipher API
// in the same process, printed beside it (no cliff of the program's own over what the files cost): the
// page visited again and the list opened after a write against as many first rows as the open reads, the
// CSV export against every row of the list, the cost report against the vehicle's costs. Besides, the heap
// just after the login with the deadline, odometer, stock and notes checks on and with all of them off:
// what the checks found may take at most 60 MB more, whatever the size of the company.
//
// The companies are written once and kept under the build folder (bench-scale/), for writing a million
// costs takes minutes; each company is measured in a fresh process of its own, as after a start, three
// times in turn with the other, and each figure is the median of its three: a load that comes and goes on
// the machine then weighs on both companies alike instead of on one of them. The visit again, mostly Qt's
// painting, is within each process the median of many visits.

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uProgramConfig.h"
#include "core/uTabele.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uMainKsiegowanie.h"
#include "mainwindow/uMainRaporty.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/MaskedDateEdit.h"
#include "reports/uKsiegowanie.h"
#include "support/Figures.h"
#include "support/ProgramStart.h"
#include "support/RawClient.h"
#include "support/ScriptedHost.h"
#include "support/TemplateCompany.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <string_view>

namespace {

const int Small = Figures::Sized(100000);
const int Large = Figures::Sized(1000000);
// A larger company measured for the heap at login only, when asked for (DROVANA_BENCH_HEAP_AT=3000000):
// writing it takes minutes and gigabytes.
const int HeapOnly = qEnvironmentVariableIntValue("DROVANA_BENCH_HEAP_AT");
const int Runs = Figures::Rounds(3);
// A visit again is mostly Qt's painting, whose time comes and goes from visit to visit.
const int VisitsAgain = Figures::Rounds(51);
const int Processes = Figures::Rounds(3);
constexpr int Year = 2024;
constexpr double GoalFirstScreenSmallMs = 150;
constexpr double GoalFirstScreenLargeMs = 25;
constexpr double GoalResidentLargeMb = 250;
constexpr double GoalStatementLargeMs = 1500;
constexpr double GoalGrowthOverRaw = 1.1;
constexpr double GoalChecksHeapMb = 60;
// A Save does not wait for the rest of a long list that is still being read.
constexpr double GoalSaveWhileReadingMs = 500;

// The figures in the order they are printed; those without a goal of their own are held to
// GoalGrowthOverRaw times the growth of their baseline, the figure of the same key with "_raw" after it.
struct Figure {
    const char* Key;
    const char* Title;
    const char* Unit;
    double GoalSmall; // 0: none
    double GoalLarge; // 0: growth at most GoalGrowthOverRaw times the baseline's
};
const Figure Shown[] = {
    {"first", "costs page, first screen", "ms", GoalFirstScreenSmallMs, GoalFirstScreenLargeMs},
    {"again", "costs page, visit again", "ms", 0, 0},
    {"resident", "resident memory, costs page open", "MB", 0, GoalResidentLargeMb},
    {"open", "cost list open after a write", "ms", 0, 0},
    {"csv", "CSV export of the cost list", "ms", 0, 0},
    {"statement", "yearly statement", "ms", 0, GoalStatementLargeMs},
    {"report", "koszty_p over a fifth of the costs", "ms", 0, 0},
    {"save", "Save of a cost while the list is read", "ms", GoalSaveWhileReadingMs, GoalSaveWhileReadingMs},
};

QString KeptHome(int costs) {
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-scale"))
        .absoluteFilePath(QStringLiteral("costs-%1").arg(costs));
}

void Print(const char* key, double value) {
    std::printf("figure %s %.3f\n", key, value);
    std::fflush(stdout);
}

// The first vehicle of the filters; every year, or the given one.
void ChooseFirstVehicle(TfMain& main, int year) {
    main.SBRaportyClick();
    main.findChild<QComboBox*>("CBPojazd")->setCurrentIndex(1);
    main.CBPojazdChange();
    auto* years = main.findChild<QComboBox*>("CBcurrentYear");
    years->setCurrentIndex(year ? years->findText(QString::number(year)) : 0);
    main.findChild<QComboBox*>("CBCurrentMonth")->setCurrentIndex(0);
    main.CBCurrentMonthChange();
}

// --- the child: one company in a fresh process

// Heap in use, malloc's arenas and its mapped blocks, in MB.
double HeapMb() {
    malloc_trim(0);
    const struct mallinfo2 m = mallinfo2();
    return double(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

// The checks run after the login's first paint, stored in the settings the session reads.
void SetLoginChecks(bool on) {
    LoadSettings();
    ProgramConfig.sprawdzajTerminy = ProgramConfig.sprawdzajPrzebieg = ProgramConfig.sprawdzajNotatki =
        ProgramConfig.cbMAGAZYN = on;
    SaveSettings();
}

// Gives the first vehicle a fifth of the company's costs, once.
int Prepare(TfMain& main, int costs) {
    ChooseFirstVehicle(main, 0);
    ProgramStart::GiveFirstVehicleCosts(main, costs / 5);
    return 0;
}

// The cost list as it stands, read through the raw SQLCipher API on a connection of its own with the
// engine's settings: the reading underneath, the baseline of a figure's growth. A new one starts with its
// cache empty, as the engine's is after a write; a write of the engine's connection empties it again.
class RawCostList {
public:
    RawCostList()
        : raw_(RawClient::Settings::Engine, *costs().database(), costs(),
               TemplateCompany::templatePassword()) {}
    // Reads the list's rows, up to rows of them.
    double readMs(int rows = INT_MAX) {
        return Figures::Milliseconds([&] { raw_.step(rows); });
    }
    static engine::Query& costs() { return myDataBase->Query(QStringLiteral("DBFKoszty")); }

private:
    RawClient raw_;
};

double VisitCosts(TfMain& main) {
    return Figures::Milliseconds([&] {
        main.OpenPage("IKoszty");
        main.repaint();
    });
}

// The costs page opened anew and at once a cost added, while the rest of the list is still being read:
// from the press of Save until the list stands on the new cost. It is dated on the company's first day, so
// that the list finds it among its first rows; a cost dated last would have the whole list read to be
// stood on.
double SaveWhileReading(ui::ScriptedHost& host, TfMain& main) {
    ChooseFirstVehicle(main, 0);
    main.findChild<QComboBox*>("CBPojazd")->setCurrentIndex(0); // every vehicle
    main.CBPojazdChange();
    main.SBPojazdyClick();
    ProgramStart::Exec(QStringLiteral("UPDATE koszty SET UWAGI = UWAGI WHERE IDKOSZT = 1"));
    main.OpenPage("IKoszty");
    engine::Query& costs = myDataBase->Query(QStringLiteral("DBFKoszty"));
    if (!costs.canFetchMore())
        return -1;
    QElapsedTimer save;
    host.expectDialog(QStringLiteral("fKoszty"), [&](QDialog& d) {
        d.findChild<ui::MaskedDateEdit*>(QStringLiteral("fDATA"))->setText(DateIntToText(20190101, true));
        auto* vehicle = d.findChild<ui::DBLookupComboBox*>(QStringLiteral("fNRREJ"));
        vehicle->setCurrentIndex(0);
        emit vehicle->activated(0);
        save.start();
        host.clickButton(d, QStringLiteral("SpeedButton4"));
    });
    main.SBDodajClick();
    const double ms = save.isValid() ? double(save.elapsed()) : -1;
    const qint64 added = ProgramStart::Scalar(QStringLiteral("SELECT MAX(IDKOSZT) FROM koszty"));
    return costs.fieldByName(QStringLiteral("IDKOSZT")).asInteger() == added ? ms : -1;
}

int Measure(ui::ScriptedHost& host, TfMain& main, const QString& home) {
    // The costs page over every year, the vehicle filter off.
    main.SBPojazdyClick();
    main.findChild<QComboBox*>("CBcurrentYear")->setCurrentIndex(0);
    main.CBCurrentMonthChange();
    Print("first", VisitCosts(main));
    if (main.findChild<ui::DBGrid*>("KosztyGrid")->model()->rowCount() == 0)
        return 5;
    // A visit again reads no row where a client that keeps none reads the first screen anew: as many rows
    // as the first visit read. The medians of many visits in this process: a few would show the painting's
    // noise rather than the growth. The raw connection is closed before the memory is measured.
    QList<double> again, againRaw, open, openRaw, statement;
    {
        RawCostList raw;
        const int firstRows = RawCostList::costs().fetchedCount();
        for (int visit = 0; visit < VisitsAgain; ++visit) {
            main.SBPojazdyClick();
            again << VisitCosts(main);
            againRaw << raw.readMs(firstRows);
        }
    }
    Print("again", Figures::Median(again));
    Print("again_raw", Figures::Median(againRaw));
    // The page as it stands a moment later, every row of the list read.
    while (myDataBase->Query(QStringLiteral("DBFKoszty")).canFetchMore())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents(); // what the end of the read gives back
    Print("resident", Figures::ResidentMb());

    // The open reads the first batch; the raw client as many rows after the same write.
    {
        RawCostList raw;
        for (int run = 0; run < Runs; ++run) {
            ProgramStart::Exec(QStringLiteral("UPDATE koszty SET UWAGI = UWAGI WHERE IDKOSZT = 1"));
            open << Figures::Milliseconds([] { myDataBase->OpenList(QStringLiteral("DBFKoszty")); });
            openRaw << raw.readMs(RawCostList::costs().fetchedCount());
        }
    }
    Print("open", Figures::Median(open));
    Print("open_raw", Figures::Median(openRaw));

    const QString file = home + QStringLiteral("/koszty.csv");
    QFile::remove(file);
    host.expectSaveFileName(file);
    host.expectDialog(QStringLiteral("infoForm"), [](QDialog& d) { d.close(); });
    const double csv = Figures::Milliseconds([&] { main.SBcsvClick(); });
    if (QFileInfo(file).size() == 0)
        return 6;
    QFile::remove(file);
    Print("csv", csv);
    Print("csv_raw", RawCostList().readMs());

    ChooseFirstVehicle(main, Year);
    for (int run = 0; run < Runs; ++run) {
        const double ms = ProgramStart::MsUntilDialog(host, QStringLiteral("fKsiegowanie"),
                                                      [&] { ShowYearlyStatement(main); });
        if (ms < 0 || !fKsiegowanie || fKsiegowanie->Cell(TfKsiegowanie::Przebieg, 1).isEmpty())
            return 7;
        statement << ms;
    }
    Print("statement", Figures::Median(statement));

    ChooseFirstVehicle(main, 0);
    const double report = ProgramStart::MsUntilDialog(
        host, QStringLiteral("reportPreview"), [&] { RunReport(main, "SpeedButton3"); },
        [](QDialog& d) { return !static_cast<report::PreviewWindow&>(d).preparedReport().pages.empty(); });
    if (report < 0)
        return 8;
    Print("report", report);
    myDataBase->OpenList(QStringLiteral("DBFKoszty")); // as the report read it, the vehicle's costs
    Print("report_raw", RawCostList().readMs());

    QList<double> save;
    for (int run = 0; run < Runs; ++run) {
        const double ms = SaveWhileReading(host, main);
        if (ms < 0)
            return 9;
        save << ms;
    }
    Print("save", Figures::Median(save));
    return 0;
}

int RunChild(int argc, char** argv) {
    const QByteArray mode = argv[1];
    const bool prepare = mode == "--prepare";
    const int costs = QByteArray(argv[2]).toInt();
    ui::Application app(argc, argv);
    // The heap at login, with the checks of that child (the measuring ones run with every check on, as a
    // new company does).
    const bool checks = mode != "--login-none";
    SetLoginChecks(checks);
    ui::ScriptedHost host;
    host.setFailureHandler([](const QString& what) {
        std::fprintf(stderr, "unexpected: %s\n", qPrintable(what));
        std::exit(2);
    });
    ui::ScriptedHostInstaller installer(host);
    if (!ProgramStart::LogIn(host))
        return 3;
    QElapsedTimer wait;
    wait.start();
    while (host.pendingSteps() > 0 && wait.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::processEvents(); // the program waits for the user now
    int code = 0;
    if (mode.startsWith("--login-"))
        Print(checks ? "heap_checks" : "heap_none", HeapMb());
    else
        code = prepare ? Prepare(*fMain, costs) : Measure(host, *fMain, qEnvironmentVariable("DROVANA_HOME"));
    FreeForms();
    SetLoginChecks(true);
    return code;
}

// --- the parent

// The kept company of that many costs, written now when it is not there whole or is of an older layout (a
// company the program upgrades at its first login is not what a new one is).
bool EnsureCompany(int costs) {
    const QString home = KeptHome(costs);
    const QString ready = home + QStringLiteral("/written");
    const QByteArray layout = UpgradeMarkerOf(LayoutVersion::Current).toUtf8();
    if (QFile written(ready); written.open(QIODevice::ReadOnly) && written.readAll() == layout)
        return true;
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    QElapsedTimer t;
    t.start();
    std::printf("writing the company of %d costs into %s ...\n", costs, qPrintable(home));
    std::fflush(stdout);
    if (!ProgramStart::InstallLargeCompany(home, QCoreApplication::applicationFilePath(), costs))
        return false;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DROVANA_HOME"), home);
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--prepare"), QString::number(costs)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return false;
    std::printf("written in %.0f s\n", t.elapsed() / 1000.0);
    QFile done(ready);
    return done.open(QIODevice::WriteOnly) && done.write(layout) == layout.size();
}

double KosztyMb(int costs) {
    QDirIterator files(KeptHome(costs), {QStringLiteral("koszty.DB")}, QDir::Files,
                       QDirIterator::Subdirectories);
    return files.hasNext() ? QFileInfo(files.next()).size() / 1e6 : 0;
}

bool MeasureCompany(const char* mode, int costs, QMap<QByteArray, QList<double>>& figures) {
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DROVANA_HOME"), KeptHome(costs));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(mode), QString::number(costs)});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "measuring the company of %d costs failed (exit %d)\n", costs, child.exitCode());
        return false;
    }
    for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        if (words.size() == 3 && words[0] == "figure")
            figures[words[1]].append(words[2].toDouble());
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (ProgramStart::IsGenerator(argc, argv))
        return ProgramStart::GenerateLargeCompany(argc, argv);
    if (argc == 3 && QByteArray(argv[1]).startsWith("--"))
        return RunChild(argc, argv);

    QCoreApplication app(argc, argv);
    QMap<QByteArray, QList<double>> small, large, heapOnly;
    for (const int costs : {Small, Large, HeapOnly})
        if (costs > 0 && !EnsureCompany(costs)) {
            std::fprintf(stderr, "writing the company of %d costs failed\n", costs);
            return 1;
        }
    std::printf("load before measuring %s\n", Figures::Load().constData());
    for (int process = 0; process < Processes; ++process)
        for (const char* mode : {"--measure", "--login-none", "--login-checks"})
            if (!MeasureCompany(mode, Small, small) || !MeasureCompany(mode, Large, large) ||
                (HeapOnly > 0 && mode != std::string_view("--measure") &&
                 !MeasureCompany(mode, HeapOnly, heapOnly)))
                return 1;

    std::printf("\nmedians of %d processes each\n%-36s %12d %12d %8s   %s\n", Processes, "", Small, Large,
                "ratio", "goal");
    bool within = true;
    const auto growth = [](double small, double large) { return small > 0 ? large / small : 0; };
    for (const Figure& f : Shown) {
        // A growth is judged against its baseline's in the same run: how the same rows cost more to read
        // underneath, for the page cache and the search of the B-trees grow faster than tenfold.
        const bool byGrowth = f.GoalLarge == 0;
        const QByteArray raw = QByteArray(f.Key) + "_raw";
        if (!small.contains(f.Key) || !large.contains(f.Key) ||
            (byGrowth && (!small.contains(raw) || !large.contains(raw)))) {
            std::printf("%-36s missing\n", f.Title);
            within = false;
            continue;
        }
        const double s = Figures::Median(small[f.Key]), l = Figures::Median(large[f.Key]),
                     ratio = growth(s, l);
        const double rs = byGrowth ? Figures::Median(small[raw]) : 0,
                     rl = byGrowth ? Figures::Median(large[raw]) : 0,
                     goalRatio = GoalGrowthOverRaw * growth(rs, rl);
        const bool ok =
            (f.GoalSmall == 0 || s < f.GoalSmall) && (byGrowth ? ratio <= goalRatio : l < f.GoalLarge);
        QByteArray goal;
        if (f.GoalSmall > 0)
            goal +=
                QStringLiteral("< %1 %2 at 100,000, ").arg(f.GoalSmall).arg(QLatin1String(f.Unit)).toUtf8();
        goal +=
            byGrowth
                ? QStringLiteral("ratio <= %1 (%2 x the raw growth)")
                      .arg(goalRatio, 0, 'f', 2)
                      .arg(GoalGrowthOverRaw)
                      .toUtf8()
                : QStringLiteral("< %1 %2 at 1,000,000").arg(f.GoalLarge).arg(QLatin1String(f.Unit)).toUtf8();
        std::printf("%-36s %9.2f %2s %9.2f %2s %7.2fx   %s%s\n", f.Title, s, f.Unit, l, f.Unit, ratio,
                    goal.constData(), ok ? "" : "   ABOVE");
        within = within && ok;
        if (byGrowth)
            std::printf("%-36s %9.2f ms %9.2f ms %7.2fx   baseline\n", "  the same rows, raw SQLCipher", rs,
                        rl, growth(rs, rl));
    }
    // The checks at login hold what they found, not the company.
    const auto heap = [](QMap<QByteArray, QList<double>>& f, const char* key) {
        return Figures::Median(f[key]);
    };
    const double checksSmall = heap(small, "heap_checks") - heap(small, "heap_none"),
                 checksLarge = heap(large, "heap_checks") - heap(large, "heap_none");
    const double checksHeapOnly =
        HeapOnly > 0 ? heap(heapOnly, "heap_checks") - heap(heapOnly, "heap_none") : 0;
    const bool heapOk = checksSmall <= GoalChecksHeapMb && checksLarge <= GoalChecksHeapMb &&
                        checksHeapOnly <= GoalChecksHeapMb;
    std::printf("%-36s %9.1f MB %9.1f MB\n", "heap at login, no check", heap(small, "heap_none"),
                heap(large, "heap_none"));
    std::printf("%-36s %9.1f MB %9.1f MB %8s   at most %.0f MB more than no check%s\n",
                "heap at login, every check", heap(small, "heap_checks"), heap(large, "heap_checks"), "",
                GoalChecksHeapMb, heapOk ? "" : "   ABOVE");
    if (HeapOnly > 0)
        std::printf(
            "heap at login at %d costs: %.1f MB with no check, %.1f MB with every check (%+.1f MB)%s\n",
            HeapOnly, heap(heapOnly, "heap_none"), heap(heapOnly, "heap_checks"), checksHeapOnly,
            checksHeapOnly <= GoalChecksHeapMb ? "" : "   ABOVE");
    within = within && heapOk;
    std::printf("koszty.DB: %.0f MB at %d, %.0f MB at %d\n", KosztyMb(Small), Small, KosztyMb(Large), Large);
    return Figures::Verdict(within);
}
