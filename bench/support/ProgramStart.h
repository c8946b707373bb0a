#pragma once

// Starting the program in a benchmark as a person does: the database registered in the settings, the
// forms created and ADMIN logged in through the scripted UI host.

#include "support/LargeCompany.h"

#include <QString>
#include <functional>

class QDialog;
class TfMain;
namespace ui {
class ScriptedHost;
}

namespace ProgramStart {

// Registers folder as the database of the settings under home ($DROVANA_HOME), with the template password
// stored for it.
void RegisterDatabase(const QString& home, const QString& folder);
// True when this process was started by InstallLargeCompany to write the company; GenerateLargeCompany
// then writes it and returns the exit code.
bool IsGenerator(int argc, char** argv);
int GenerateLargeCompany(int argc, char** argv);
// A database under home whose company is the large one of that many costs, written by generator (this
// benchmark started again as a generator, so that this process derives none of its keys), and registered.
bool InstallLargeCompany(const QString& home, const QString& generator, int costs = LargeCompany::Costs());
// Creates the program's forms, logs in as ADMIN and waits for the main window's first paint; atOk runs
// just before the login's OK is clicked. The tip of the day that follows is closed when it shows. False when
// the session did not start.
bool LogIn(ui::ScriptedHost& host, const std::function<void()>& atOk = {});
// What a benchmark over the large company starts with: the company installed under home, any unscripted
// wait for a person ending the process, ADMIN logged in and the tip of the day closed. The host must be
// installed already. False, told on standard error, when any of it failed.
bool StartOnLargeCompany(ui::ScriptedHost& host, const QString& home);
// The whole of a benchmark over the large company: offscreen unless a platform is set, the generator when
// this process was started as one, else the application and StartOnLargeCompany under a temporary home,
// then Measure with the installed host and that home. Returns the exit code.
int RunOnLargeCompany(int argc, char** argv,
                      const std::function<int(ui::ScriptedHost& host, const QString& home)>& Measure);

// Statements on the company database of the data module.
void Exec(const QString& sql);
qint64 Scalar(const QString& sql);
// The first vehicle of the main window's filter takes copies of other vehicles' costs until it has count
// costs of its own; gives its registration.
QString GiveFirstVehicleCosts(TfMain& main, qint64 count);
// Milliseconds from start until the dialog named dialog shows (it is closed then), or -1 when it did not
// show or shown, run on it before it closes, says it is not as wanted.
double MsUntilDialog(ui::ScriptedHost& host, const QString& dialog, const std::function<void()>& start,
                     const std::function<bool(QDialog&)>& shown = {});

} // namespace ProgramStart
