// Creating a database with the sample company, as the first run does: the template tables copied, every
// one re-keyed with the new password and moved into place. Each run starts with no key derived, as a fresh
// process does; the goal is under two seconds.

#include "core/ApplicationForms.h"
#include "core/uDataBase.h"
#include "core/uDefinicje.h"
#include "core/uInfoForm.h"
#include "core/uWskazBaze.h"
#include "platform/engine/TableFile.h"
#include "support/Figures.h"
#include "support/ScriptedHost.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

namespace {

void CreateWithSample(benchmark::State& state) {
    QTemporaryDir home;
    qputenv("DROVANA_HOME", home.path().toUtf8());
    ui::ScriptedHost host;
    host.setFailureHandler([](const QString& what) {
        std::fprintf(stderr, "unexpected: %s\n", qPrintable(what));
        std::exit(2);
    });
    ui::ScriptedHostInstaller installer(host);
    InitTableNames();
    CreateForm(infoForm);
    TmyDataBase dm;
    myDataBase = &dm;
    TfWskazBaze dialog;

    int run = 0;
    int derived = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString folder = home.path() + QStringLiteral("/baza%1").arg(++run);
        QDir().mkpath(folder);
        engine::forgetDerivedKeys();
        const int before = engine::keyDerivationCount();
        state.ResumeTiming();
        if (!dialog.CreateDatabaseFiles(folder, true, false, QStringLiteral("nowe-haslo"))) {
            state.SkipWithError("the database was not created");
            break;
        }
        derived = engine::keyDerivationCount() - before;
    }
    state.counters["keys derived"] = derived;
    myDataBase = nullptr;
    FreeForms();
}

BENCHMARK(CreateWithSample)->Unit(benchmark::kMillisecond)->Iterations(Figures::Rounds(5));

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Figures::RunGoogleBenchmarks(argc, argv);
    return 0;
}
